/*
 * Sends the display, sound and talk commands of the windows to the player and mirrors the result
 * in the windows. Sound, talk and stretch state follow the player: they switch to the new value
 * only when PlayerCommandPort answers 0. Sound and talk exclude each other, so turning one on
 * first closes the other in the whole page, and that closing has to come before the start command.
 */
#include "media/factory/VideoSubWinFactory.h"

#include "media/factory/PlayerCommandPort.h"
#include "media/window/VideoSubWin.h"

#include "serverlink/ZRPErrorCodeTranslator.h"

#include <QDebug>

namespace {

constexpr int TalkEncoderType = 102;

} // namespace

void VideoSubWinFactory::resizePlayers(const QMap<int, QRect> &windows)
{
    QVector<PlayerCommand> commands;
    // Only the keys of the map are used; the rectangle sent is the one playAreaRect gives for the
    // window. All windows go out in one call, and ids without a window are left out.
    for (auto it = windows.constBegin(); it != windows.constEnd(); ++it) {
        VideoSubWin *win = getSubWin(it.key());
        if (!win)
            continue;
        PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_RESIZEWND);
        const QRect area = VideoSubWin::playAreaRect(win);
        command.setRect(area.x(), area.y(), area.width(), area.height());
        commands.append(command);
    }
    if (!commands.isEmpty())
        PlayerCommandPort::setControlPlayer(commands);
}

void VideoSubWinFactory::slot_playerRefresh(bool grid, int winId)
{
    VideoSubWin *win = winId > 0 ? getSubWin(winId) : nullptr;
    if (!win)
        return;
    PlayerCommand command;
    command.setCommandType(COMMAND_TYPE_PLAY_RESHOW);
    command.setWindow(win);
    if (const int ret = sendCommands({command}, grid))
        qWarning() << "VideoSubWinFactory::slot_playerRefresh failed, nRet = " << ret;
}

void VideoSubWinFactory::slot_videoStretch(int winId, bool stretch)
{
    VideoSubWin *win = getSubWin(winId);
    if (!win)
        return;
    PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_STRETCH);
    command.setStretchFlag(stretch);
    if (PlayerCommandPort::setControlPlayer({command}) == 0)
        win->setStretchChecked(stretch);
    else
        qWarning() << "VideoSubWinFactory::slot_videoStretch failed for window" << winId;
}

void VideoSubWinFactory::slot_setDrawVideoFlag(int winId, bool flag)
{
    VideoSubWin *win = winId > 0 ? getSubWin(winId) : nullptr;
    if (!win)
        return;
    PlayerCommand command;
    command.setCommandType(COMMAND_TYPE_PLAY_DRAWFLAG);
    command.setWindow(win);
    command.setDrawVideoFlag(flag);
    PlayerCommandPort::setControlPlayer({command});
}

void VideoSubWinFactory::slot_volume(int volume)
{
    VideoSubWin *win = selectedSubWin();
    if (!win)
        return;
    PlayerCommand command = commandFor(win, COMMAND_TYPE_SOUND_VOLUME);
    command.setVolume(volume);
    PlayerCommandPort::setControlPlayer({command});
}

void VideoSubWinFactory::openSound(const int &winId)
{
    VideoSubWin *win = getSubWin(winId);
    if (!win || win->isAudioOpen())
        return;
    if (PlayerCommandPort::setControlPlayer({commandFor(win, COMMAND_TYPE_SOUND_START)}) == 0)
        win->onAudioStateChanged(true);
}

void VideoSubWinFactory::closeSound(const int &winId)
{
    VideoSubWin *win = getSubWin(winId);
    if (!win || !win->isAudioOpen())
        return;
    if (PlayerCommandPort::setControlPlayer({commandFor(win, COMMAND_TYPE_SOUND_STOP)}) == 0)
        win->onAudioStateChanged(false);
}

void VideoSubWinFactory::closeAllSound()
{
    // The loop runs over a copy of the ids and looks the window up anew, so a change to the map
    // while a sound is being closed cannot upset it.
    const QList<int> ids = m_mapSubWins.keys();
    for (int id : ids)
        if (id > 0 && getSubWin(id) && getSubWin(id)->isAudioOpen())
            closeSound(id);
}

int VideoSubWinFactory::slot_setPlayAudio(int winId, bool audio)
{
    if (winId <= 0)
        return 0;
    if (audio)
        closeAllTalk();
    // One pass in id order leaves sound on winId alone: with sound on 1 and a call for 2, window 1
    // is closed, 2 opened and 3 left silent. With audio false, winId is closed along with the
    // others. Windows in play state 1 keep what they have. The 1 returned says that the pass ran,
    // not that the player opened the sound.
    const QList<int> ids = m_mapSubWins.keys();
    for (int id : ids) {
        VideoSubWin *win = getSubWin(id);
        if (!win || win->getPlayState() == 1)
            continue;
        if (id == winId && audio)
            openSound(id);
        else
            closeSound(id);
    }
    return 1;
}

int VideoSubWinFactory::talkControl(VideoSubWin *win, const bool &close)
{
    if (!win)
        return 0;
    QVector<PlayerCommand> commands;
    // A command goes out only for a real change; closing a silent window or starting a talking one
    // returns 0 at once. That lets closeAllTalk call this for windows that are not talking, or are
    // null.
    const bool talking = win->isTalking();
    if (close && talking) {
        commands.append(commandFor(win, COMMAND_TYPE_TALK_STOP));
    } else if (!close && !talking) {
        PlayerCommand command = commandFor(win, COMMAND_TYPE_TALK_START);
        command.setTalkEncoderType(TalkEncoderType);
        commands.append(command);
    } else {
        return 0;
    }
    const int ret = PlayerCommandPort::setControlPlayer(commands);
    if (ret == 0) {
        win->setTalkState(!close);
        emit ctrlTalkOpenSuccess(!close);
        return 0;
    }
    // A refused command leaves the window in the state it had before: still talking after a failed
    // stop, silent after a failed start.
    if (close) {
        emit sendWarning(ZRPErrorCodeTranslator::instance()->translate(-10009));
        win->setTalkState(true);
    } else {
        emit sendWarning(
                ZRPErrorCodeTranslator::instance()->translate(ret == ErrHeadset ? -10007 : -10008));
        win->setTalkState(false);
    }
    return ret;
}

void VideoSubWinFactory::closeAllTalk()
{
    const QList<int> ids = m_mapSubWins.keys();
    for (int id : ids)
        if (id > 0)
            talkControl(getSubWin(id), true);
}

void VideoSubWinFactory::slot_ctrlTalk(int winId, bool talk)
{
    if (winId <= 0)
        return;
    if (talk) {
        // Closing all talk includes winId itself, so a window already talking is stopped and then
        // started again. If that stop fails, it still counts as talking and talkControl sends no
        // start.
        closeAllSound();
        closeAllTalk();
    }
    if (VideoSubWin *win = getSubWin(winId))
        talkControl(win, !talk);
}
