#include "media/factory/VideoSubWinFactory.h"

#include "media/factory/FactoryChannelLookup.h"
#include "media/factory/PlayerCommandPort.h"
#include "media/window/VideoSubWin.h"

#include "serverlink/ZrpClient.h"

#include <QDebug>

using FactoryChannelLookup::cachedChannel;
using FactoryChannelLookup::correctionTypeOf;

namespace {

constexpr int LogLiveStop = 17;
constexpr int LogPlaybackStop = 21;

} // namespace

int VideoSubWinFactory::stopVideo(const PlayCtrlParam &param)
{
    int winId = param.winId;
    if (winId <= 0) {
        qDebug() << "------------WinId is less than 0, it will choose selected window";
        winId = getSelectedWinId();
        if (winId <= 0) {
            qDebug() << "------------WinId is less than 0, it has problem";
            return 0;
        }
    }
    VideoSubWin *win = getSubWin(winId);
    if (!win)
        return 0;
    if (win->getPlayState() != 1) {
        win->stopReconnectTimer();
        win->resetWindowState();
    }
    const bool live = param.kind == 0;
    // A playback channel logs its stop once, and only when it was started: the windows stay
    // bound through seeks, new segments and gaps, and are stopped again with the others.
    if (param.flags[0] && (live || m_setPlaybackStarted.remove(winId)))
        writeUserLog(live ? LogLiveStop : LogPlaybackStop, win->getChannelId());
    win->resetPlayTime();
    PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_STOP);
    command.setStreamFlag(param.flags[5]);
    if (param.flags[1] && live)
        emit stopScanThread(winId, -1);
    const int ret = sendCommands({command}, param.keep());
    if (ret != 0) {
        qDebug() << "stop window failed!, nRet = " << ret;
        return ret;
    }
    if (param.clearState()) {
        setWindowPlayState(winId, 1, param.kind);
        if (live) {
            emit clearLayoutData();
            if (param.flags[1]) {
                for (int i = 0; i < m_vecUsedPairs.size(); ++i) {
                    if (m_vecUsedPairs.at(i).second == winId) {
                        m_vecUsedPairs.removeAt(i);
                        break;
                    }
                }
            }
        } else if (param.kind == 1) {
            bool allStopped = true;
            for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it) {
                if (!it.value() || it.key() <= 0) {
                    allStopped = false;
                    break;
                }
                if (it.value()->getPlayState() != 1) {
                    allStopped = false;
                    break;
                }
            }
            if (allStopped)
                emit refreshCtrlState(1);
        }
    }
    return ret;
}

void VideoSubWinFactory::slot_stopVideo(PlayCtrlParam param)
{
    stopVideo(param);
}

void VideoSubWinFactory::slot_stopAllPlayerVideo(PlayerType kind, bool clearState, bool writeLog)
{
    if (kind == PlayerTypeLive) {
        emit stopScanThread(-1, 0);
        emit closeAll();
    }
    const QList<int> ids = m_mapSubWins.keys();
    for (int id : ids) {
        VideoSubWin *win = getSubWin(id);
        if (!win) {
            qDebug() << "pVideoSubWin is NULL, it can be impossible!";
            continue;
        }
        if (kind != PlayerTypePlayback)
            win->setInUse(false);
        PlayCtrlParam param;
        param.winId = id;
        param.flags[0] = writeLog;
        param.setClearState(clearState);
        param.kind = kind;
        stopVideo(param);
    }
    if (kind != PlayerTypePlayback)
        return;
    clearPlaybackData(clearState);
    // Stopped for good (the page stops or closes playback): every window is free again. A
    // stop that keeps the state (a new query range) keeps the windows for their channels.
    if (clearState)
        for (int id : ids)
            if (VideoSubWin *win = getSubWin(id); win && win->getChannelId() > 0)
                releasePlaybackWindow(id);
}

void VideoSubWinFactory::slot_stopChannelId(QVector<int> channels)
{
    for (int channelId : qAsConst(channels)) {
        const int winId = getWinIdByChannelId(channelId);
        if (winId <= 0) {
            qWarning() << "It need stop channelId = 0, error!";
            continue;
        }
        PlayCtrlParam param;
        param.winId = winId;
        param.flags[0] = true;
        param.flags[1] = false;
        param.kind = 1;
        stopVideo(param);
        removeChannelRecords(channelId);
        // The window no longer shows the channel: the next channel checked may take it,
        // rather than a window past the split that nobody sees.
        releasePlaybackWindow(winId);
    }
    // The channels left are handed the play time again over their own recordings: when the
    // channel gone was the one playing and the others wait in a gap, nothing would report a
    // time any more and they would wait for good; now they move on to their next recording.
    if (!channels.isEmpty() && m_ulCurrTime != 0)
        slot_updateActionByCurTime(false, int(uint(m_ulCurrTime)));
}

void VideoSubWinFactory::releasePlaybackWindow(int winId)
{
    m_setPlaybackStarted.remove(winId);
    VideoSubWin *win = getSubWin(winId);
    if (!win)
        return;
    win->clearPlaySource();
    win->setPlaySource(QString());
    win->setChannelId(0);
    win->setInUse(false);
}

void VideoSubWinFactory::slot_stopPlay(QVector<int> channels)
{
    for (int channelId : qAsConst(channels)) {
        if (channelId <= 0) {
            qWarning() << "ChannelID is no more than 0";
            continue;
        }
        const QList<int> ids = m_mapSubWins.keys();
        for (int id : ids) {
            VideoSubWin *win = getSubWin(id);
            if (!win) {
                qWarning() << "pVideoSubWin is NULL";
                return;
            }
            if (win->getChannelId() != channelId)
                continue;
            if (id <= 0) {
                qWarning() << "It need stop channelId = 0, error!";
                continue;
            }
            if (win->isMarked())
                continue;
            win->setInUse(false);
            PlayCtrlParam param;
            param.winId = id;
            param.flags[0] = true;
            stopVideo(param);
        }
    }
}

void VideoSubWinFactory::slot_reconnect(int winId, int channelId, int streamId)
{
    VideoSubWin *win = getSubWin(winId);
    if (!win || channelId <= 0 || win->getChannelId() != channelId)
        return;
    const int state = win->getPlayState();
    if (state != 0 && state != 4)
        return;
    QString url;
    ZrpClient::instance()->getPlayUrl(url, channelId, streamId, QString(), QString(), QString(), 0);
    // The request ran the event loop: the window is looked up again, and one that went or
    // shows another channel now is left alone.
    win = getSubWin(winId);
    if (!win || win->getChannelId() != channelId)
        return;
    if (url.isEmpty()) {
        qWarning() << "VideoSubWinFactory::slot_reconnect, the connection is broken, winId ="
                   << winId << ", channelID =" << channelId;
        win->setReconnecting(true);
        win->refreshPlayStatus(0, -4011);
        return;
    }
    PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_START);
    const QRect area = VideoSubWin::playAreaRect(win);
    command.setRect(area.x(), area.y(), area.width(), area.height());
    command.setMediaPath(url.toUtf8());
    int openMode = 0;
    const ParlexChannel *channel = cachedChannel(channelId);
    if (channel && correctionTypeOf(channel) == 9) {
        win->setFishEyeOpen(true);
        openMode = 2;
    } else {
        win->setFishEyeOpen(false);
        emit closeFishEye(winId);
    }
    command.setOpenMode(openMode);
    const int ret = PlayerCommandPort::setControlPlayer({command});
    if (ret != 0) {
        qInfo() << "VideoSubWinFactory::slot_reconnect fail, nRet = " << ret;
        return;
    }
    applyFisheyeParam(winId, channelId);
}
