/*
 * Controls playback that is already running: pause, resume, step, speed, seek, drag and zoom. The
 * methods build PlayerCommand objects with commandFor and pass them to PlayerCommandPort, for all
 * windows, one numbered window or the selected one. Pause, resume, step, speed and the drag over
 * all windows reach only windows whose state passes isPlayingState. slot_locateTime can also fall
 * back to start() when a window has to be opened anew.
 */
#include "media/factory/VideoSubWinFactory.h"

#include "media/factory/PlayerCommandPort.h"
#include "media/util/TimeConvertHelper.h"
#include "media/window/VideoSubWin.h"

#include <QDateTime>
#include <QDebug>

namespace {

// State 5, which a pause sets, belongs here; without it a paused window could not be resumed,
// stepped or dragged.
bool isPlayingState(int state)
{
    return state == 3 || state == 5 || state == 6 || state == 7 || state == 8;
}

} // namespace

// ---- player commands ----

void VideoSubWinFactory::controlAll(int type, int state, bool alarm, int value, const char *what)
{
    // One pass collects a command for each window that qualifies, and a single call sends them. A
    // state of 0 means that neither the windows nor the control bar change state; value is the
    // speed index or the step flag, depending on type.
    QVector<PlayerCommand> commands;
    for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it) {
        VideoSubWin *win = it.value();
        if (!win)
            continue;
        if (it.key() <= 0 || win->getChannelId() <= 0) {
            qDebug() << "-----------" << what << ", winID or ChannelID is less than 0";
            continue;
        }
        // Windows with no recording at the current time are left out, unless the caller sets alarm
        // or the command is a restore.
        if (type != COMMAND_TYPE_PLAY_RESTORE && !alarm && !win->isInRecordRange(m_ulCurrTime)) {
            qDebug() << "--------m_nCurrTime = " << m_ulCurrTime
                     << " is not in valid record segment";
            continue;
        }
        if (!isPlayingState(win->getPlayState()))
            continue;
        PlayerCommand command = commandFor(win, type);
        if (type == COMMAND_TYPE_PLAY_STEP)
            command.setStepFlag(value != 0);
        if (type == COMMAND_TYPE_PLAY_SPEED)
            command.setSpeedIndex(value);
        // Set while collecting, before the port has answered; refreshCtrlState below waits for a
        // result of 0.
        if (state > 0)
            win->setPlayState(state);
        commands.append(command);
    }
    const int ret = PlayerCommandPort::setControlPlayer(commands);
    if (ret != 0) {
        qDebug() << what << "setControlPlayer is failed!, nRet = " << ret;
        return;
    }
    if (state > 0)
        emit refreshCtrlState(state);
}

void VideoSubWinFactory::slot_continuePlay(bool alarm)
{
    controlAll(COMMAND_TYPE_PLAY_CONTINUE, 3, alarm, 0, "continuePlay");
}

void VideoSubWinFactory::slot_pauseVideo(bool alarm)
{
    controlAll(COMMAND_TYPE_PLAY_PAUSE, 5, alarm, 0, "pauseVideo");
}

void VideoSubWinFactory::slot_playNextFrame(bool flag)
{
    // Passes true for alarm, so stepping is not tied to the recorded range.
    controlAll(COMMAND_TYPE_PLAY_STEP, 7, true, flag ? 1 : 0, "playNextFrame");
}

void VideoSubWinFactory::slot_speedPlay(int speed, bool alarm)
{
    controlAll(COMMAND_TYPE_PLAY_SPEED, 8, alarm, speed, "speedPlay");
}

void VideoSubWinFactory::slot_restorePlay()
{
    // State 0 keeps each window's play state and sends no refreshCtrlState.
    controlAll(COMMAND_TYPE_PLAY_RESTORE, 0, true, 0, "restorePlay");
}

void VideoSubWinFactory::controlOneWindow(int winId, int type, int state, int speed,
                                          const char *what)
{
    if (winId <= 0) {
        qDebug() << "-----------" << what << ", winID = " << winId;
        return;
    }
    VideoSubWin *win = getSubWin(winId);
    if (!win)
        return;
    QVector<PlayerCommand> commands;
    // Unlike controlAll, this tests neither the channel nor the recorded range, and it does not
    // emit refreshCtrlState. A window that is not playing leaves the list empty and keeps its
    // state.
    if (isPlayingState(win->getPlayState())) {
        PlayerCommand command = commandFor(win, type);
        if (type == COMMAND_TYPE_PLAY_SPEED)
            command.setSpeedIndex(speed);
        commands.append(command);
        win->setPlayState(state);
    }
    if (const int ret = PlayerCommandPort::setControlPlayer(commands))
        qDebug() << what << "setControlPlayer is failed!, nRet = " << ret;
}

void VideoSubWinFactory::slot_wndPauseVideo(int winId)
{
    controlOneWindow(winId, COMMAND_TYPE_PLAY_PAUSE, 5, 0, "pauseVideo");
}

void VideoSubWinFactory::slot_wndSpeedPlay(int winId, int speed)
{
    controlOneWindow(winId, COMMAND_TYPE_PLAY_SPEED, 8, speed, "speedPlay");
}

// Seeks in one window in one of two ways. A window with a live connection gets a locate command;
// one with a broken connection or in state 1 is started again through start() with the three times
// as text.
void VideoSubWinFactory::slot_locateTime(int winId, ulong time, ulong beginSegment,
                                         ulong endSegment)
{
    QVector<PlayerCommand> commands;
    const auto it = m_mapSubWins.constFind(winId);
    if (it != m_mapSubWins.constEnd()) {
        VideoSubWin *win = it.value();
        if (!win || win->getChannelId() <= 0 || !win->isInUse())
            return;
        // While the window is still connecting the request is dropped, not queued.
        if (win->getPlayState() == 2) {
            qDebug() << "winId = " << winId << " is at connecting";
            return;
        }
        const int channelId = win->getChannelId();
        if (win->isConnectionBroken() || win->getPlayState() == 1) {
            auto text = [](ulong seconds) {
                QDateTime dt;
                TimeConvertHelper::instance()->secondsToDateTime(quint32(seconds), dt);
                return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            };
            const QString t = text(time), b = text(beginSegment), e = text(endSegment);
            // All three times must have converted, since an invalid QDateTime gives an empty
            // string; otherwise no start is made.
            if (!t.isEmpty() && !b.isEmpty() && !e.isEmpty()) {
                qDebug() << "------ready to play, ChannelId = " << channelId
                         << ", WinID = " << winId << ", CurrTime = " << t << ", BeginTime = " << b
                         << ", EndTime = " << e;
                PlayCtrlParam param;
                param.windowChannels.insert(winId, channelId);
                param.flags[1] = false;
                param.kind = 1;
                param.text1 = t;
                param.text2 = b;
                param.text3 = e;
                start(param);
            }
        } else {
            qDebug() << "------VideoSubWinFactory::slot_locateTime, ChannelId = " << channelId
                     << ", WinID = " << winId << ", locate time = " << time;
            PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_LOCATE);
            command.setTimeSeconds(int(time));
            commands.append(command);
            const quint32 now =
                    TimeConvertHelper::instance()->dateTimeToSeconds(QDateTime::currentDateTime());
            // The sequence value is the present second plus one, taken from the clock and not from
            // the time sought.
            win->setLocateSequence(int(now + 1));
        }
    }
    // The restart path and an unknown window arrive here with an empty list; the speed is reset
    // whenever the port returns 0.
    if (PlayerCommandPort::setControlPlayer(commands) == 0)
        emit resetSpeed();
}

void VideoSubWinFactory::slot_dragTime(ulong time)
{
    QVector<PlayerCommand> commands;
    for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it) {
        if (it.key() <= 0) {
            qDebug() << "-----------locateTime, winID = " << it.key();
            continue;
        }
        VideoSubWin *win = it.value();
        // Channel and recorded range are not checked here, so a drag reaches every window in a
        // playing state.
        if (!win || !isPlayingState(win->getPlayState()))
            continue;
        PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_DRAG);
        command.setTimeSeconds(int(time));
        commands.append(command);
    }
    PlayerCommandPort::setControlPlayer(commands);
}

void VideoSubWinFactory::slot_dragTime(int winId, ulong time, ulong begin, ulong end)
{
    QVector<PlayerCommand> commands;
    // Addresses one window through the grid port and does not look at its play state. The slice
    // gives the segment's begin and end along with the target time.
    if (VideoSubWin *win = getSubWin(winId)) {
        PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_GRIDLOCATE);
        command.setTimeSeconds(int(time));
        command.setSlice(int(begin), int(end));
        commands.append(command);
    }
    PlayerCommandPort::setGridControlPlayer(commands);
}

void VideoSubWinFactory::slot_zoomInVideo(int x, int y, int w, int h)
{
    VideoSubWin *win = selectedSubWin();
    // Zoom applies to the selected window only; with none selected nothing is sent.
    if (!win)
        return;
    PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_ZOOMIN);
    command.setRect(x, y, w, h);
    if (const int ret = PlayerCommandPort::setControlPlayer({command}))
        qWarning() << "VideoSubWinFactory::slot_zoomInVideo failed, nRet = " << ret;
}

void VideoSubWinFactory::slot_restoreVideo()
{
    // Undoes the zoom for the window selected now, which need not be the one that was zoomed.
    if (VideoSubWin *win = selectedSubWin())
        PlayerCommandPort::setControlPlayer({commandFor(win, COMMAND_TYPE_PLAY_ZOOMRESTORE)});
}
