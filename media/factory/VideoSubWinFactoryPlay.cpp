/*
 * Starts live and recorded video in the grid's windows. The slots choose windows and fill a
 * PlayCtrlParam, and start() turns its window-to-channel map into one batch of player commands.
 * For each window start() settles the stream, fetches the URL, stops the old playback, stores the
 * new state on the window and queues a command. In that parameter flags[0] asks for a user log
 * entry, flags[1] records the pair in m_vecUsedPairs, kind 0 is live, and a stream id of 0 leaves
 * the choice to chooseStreamId.
 */
#include "media/factory/VideoSubWinFactory.h"

#include "media/factory/FactoryChannelLookup.h"
#include "media/factory/PlayerCommandPort.h"
#include "media/grid/MediaGridHooks.h"
#include "media/job/WorkThread.h"
#include "media/window/FormPlayRect.h"
#include "media/window/VideoSubWin.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>

using FactoryChannelLookup::cachedChannel;
using FactoryChannelLookup::correctionTypeOf;
using FactoryChannelLookup::showNameOf;

namespace {

// Options for writeUserLog: start() uses the first for kind 0 and the second for every other kind.
constexpr int LogLiveStart = 16;
constexpr int LogPlaybackStart = 20;

} // namespace

// ---- play start and stop ----

PlayerCommand VideoSubWinFactory::commandFor(VideoSubWin *win, int type) const
{
    // The window is dereferenced here, so callers must have ruled out null. Rectangle, URL, time
    // or speed are added by the caller, depending on the command type.
    PlayerCommand command;
    command.setCommandType(type);
    command.setWindow(win);
    command.setWindowHandle(win->getPlayRectWndHandle());
    command.setShowWindow(win->getPlayRect());
    return command;
}

int VideoSubWinFactory::sendCommands(const QVector<PlayerCommand> &commands, bool grid)
{
    return grid ? PlayerCommandPort::setGridControlPlayer(commands)
                : PlayerCommandPort::setControlPlayer(commands);
}

void VideoSubWinFactory::writeUserLog(int option, int channelId)
{
    // A channel that is not in the cache leaves no log entry.
    if (const ParlexChannel *channel = cachedChannel(channelId))
        MediaGridHooks::addUserLog(option, showNameOf(channel));
}

// Returns 1 or 2 and raises mainCount for every 1 it hands out, so the count carries over from
// window to window within a batch. A default stream of 1 or 2 in the login settings decides alone;
// the limit and the window size matter only for other values.
int VideoSubWinFactory::chooseStreamId(const int &winId, const int &channelId, int &mainCount)
{
    const int defaultStream = AppConfigHelper::instance()->getLoginConfig().DefaultStream;
    if (defaultStream == 1) {
        ++mainCount;
        return 1;
    }
    if (defaultStream == 2)
        return 2;
    // At four counted main streams the rest of the batch gets stream 2. With 3 already running in
    // mode 1, the next window can still get stream 1 and raises the count to 4.
    if (mainCount >= 4 || ZrpClient::instance()->isAccessProtocol3Channel(channelId))
        return 2;
    // In modes 0, 1 and 12 every window counts as large; in mode 4 only window 1 does, and in mode
    // 7 only window 12.
    const bool large = m_nSplitMode == 0 || m_nSplitMode == 1 || m_nSplitMode == 12 ||
            (m_nSplitMode == 4 && winId == 1) || (m_nSplitMode == 7 && winId == 12);
    if (!large)
        return 2;
    ++mainCount;
    return 1;
}

bool VideoSubWinFactory::isSubWinPlayable(int winId, const QString &url)
{
    const auto it = m_mapSubWins.constFind(winId);
    if (it == m_mapSubWins.constEnd())
        return false;
    // The map holds guarded pointers, so an entry can outlive its window and read as null.
    if (!it.value()) {
        qInfo() << "--------It has no VideoSubWin, winId = " << winId;
        return false;
    }
    return it.value()->isPlayable(url);
}

// Returns the open mode for the play command and sets the matching flag on the window: correction
// type 11 gives 1, type 9 gives 2. The early returns of 0 leave the window's flags as they were.
int VideoSubWinFactory::fisheyeOpenMode(VideoSubWin *win, int channelId, int kind)
{
    if (kind != 0 && kind != 1)
        return 0;
    if (!AppConfigHelper::instance()->isOpenGLUseable())
        return 0;
    const ParlexChannel *channel = cachedChannel(channelId);
    const int function = win->getFunctionId();
    if (!channel || (function != 1 && function != 2) || !win->isVisible())
        return 0;
    const int type = correctionTypeOf(channel);
    if (type == 11) {
        win->setFourEyeOpen(true);
        return 1;
    }
    if (type == 9) {
        win->setFishEyeOpen(true);
        return 2;
    }
    // A channel of any other type ends both correction views, so that none stays open from the
    // channel shown before.
    win->setFourEyeOpen(false);
    win->setFishEyeOpen(false);
    emit closeFourEye(win->getWinId());
    emit closeFishEye(win->getWinId());
    return 0;
}

void VideoSubWinFactory::start(const PlayCtrlParam &param)
{
    // Live batches count on from the main streams already running, whereas kind 1 begins at zero.
    int mainCount = param.kind == 1 ? 0 : WorkThread::getPlayStatistics().liveMainJobs;
    const bool liveKind = param.kind == 0;
    QVector<PlayerCommand> commands;
    for (auto it = param.windowChannels.constBegin(); it != param.windowChannels.constEnd(); ++it) {
        const int winId = it.key();
        const int channelId = it.value();
        // A stream given by the caller bypasses chooseStreamId and with it the limit on main
        // streams.
        const int streamId =
                param.streamId > 0 ? param.streamId : chooseStreamId(winId, channelId, mainCount);
        QString url;
        // The time texts go in the order begin, end, current, which is text2, text3, text1. Live
        // requests pass them empty.
        ZrpClient::instance()->getPlayUrl(
                url, channelId, streamId, liveKind ? QString() : param.text2,
                liveKind ? QString() : param.text3, liveKind ? QString() : param.text1, param.kind);
        if (url.isEmpty()) {
            qInfo() << "-----------VideoSubWinFactory::play, strPath is NULL, winId =" << winId
                    << ", channelID =" << channelId;
            emit isConnectServerFailed(true);
            // The other windows of the batch still start.
            continue;
        }
        if (!isSubWinPlayable(winId, url)) {
            // Gives back the place chooseStreamId counted for this window, so a later window of
            // the batch can have it.
            if (streamId == 1)
                --mainCount;
            continue;
        }
        VideoSubWin *win = getSubWin(winId);
        PlayCtrlParam stopParam = param;
        stopParam.winId = winId;
        // A start stops its window first: that is a stop of its own only when the window
        // played another channel (a seek or a new segment logged "Stop playback" each time).
        stopParam.flags[0] = param.flags[0] && win && win->getChannelId() > 0 &&
                win->getChannelId() != channelId && win->getPlayState() != 1;
        // Has to run before the setters below: until then the window still describes the old
        // playback, and the comparison above needs the old channel.
        stopVideo(stopParam);

        PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_START);
        command.setWindowId(winId);
        const QRect area = VideoSubWin::playAreaRect(win);
        command.setRect(area.x(), area.y(), area.width(), area.height());
        command.setMediaPath(url.toUtf8());
        command.setStartJobFlag(param.flags[3]);
        command.setGridFeedFlag(param.flags[4]);
        command.setStreamFlag(param.flags[5]);
        command.setOpenMode(fisheyeOpenMode(win, channelId, param.kind));

        if (param.flags[0])
            writeUserLog(liveKind ? LogLiveStart : LogPlaybackStart, channelId);

        win->setChannelId(channelId);
        win->setStreamType(streamId);
        win->setPlaySource(url);
        win->setInUse(true);
        win->setStretchChecked(
                AppConfigHelper::instance()->getLiveStreamConfig().FullScreenProportion);
        const int function = win->getFunctionId();
        if (function == 1 || function == 14 || function == 46 || function == 23 || function == 25 ||
            function == 39 || function == 2)
            win->setTitleShown(AppConfigHelper::instance()->getLoginConfig().ShowVideoTitle);
        // Stops the scan for this window when a live picture is started with flags[1] set.
        if (param.flags[1] && liveKind)
            emit stopScanThread(winId, channelId);
        commands.append(command);
        if (!liveKind)
            m_setPlaybackStarted.insert(winId);
        // The URL carries the stream password: log the window, channel and stream only.
        qInfo() << "---------------VideoSubWinFactory::start, winId = " << winId
                << ", channelID = " << win->getChannelId() << ", stream = " << streamId
                << ", kind = " << param.kind << " begin to play!";
        // Checked for duplicates because restarting the same channel in the same window, for
        // example with another stream, would otherwise list the pair twice.
        if (param.flags[1]) {
            const QPair<int, int> pair(channelId, winId);
            if (!m_vecUsedPairs.contains(pair))
                m_vecUsedPairs.append(pair);
        }
    }
    // Every window was skipped, so there is nothing to send.
    if (commands.isEmpty())
        return;
    // The whole batch goes out in one call, through the grid port if param.keep() says so.
    const int ret = sendCommands(commands, param.keep());
    if (ret != 0) {
        qCritical() << "play failed!, nRet = " << ret;
        return;
    }
    // Correction parameters follow only after the port has returned 0 for the batch.
    for (auto it = param.windowChannels.constBegin(); it != param.windowChannels.constEnd(); ++it)
        applyFisheyeParam(it.key(), it.value());
}

void VideoSubWinFactory::setWindowPlayState(int winId, const int &state, const int &kind)
{
    VideoSubWin *win = getSubWin(winId);
    if (!win)
        return;
    // State 1 of a live window also drops its URL and channel. A playback window keeps its
    // channel, which slot_locateTime needs to start it again from state 1.
    win->refreshPlayStatus(state, 0);
    if (state == 1 && kind == 0) {
        win->clearPlaySource();
        win->setPlaySource(QString());
        win->setChannelId(0);
    }
}

// winId goes in as the number to search after and comes out as the last window bound. With windows
// 2 and 5 free, winId 0 and channels 10, 11, 12, it warns, binds 10 to 2 and 11 to 5, and leaves
// winId at 5. If the search fails midway winId ends at zero or below, which is why callers test it
// before selecting. True means that binding was attempted, not that every channel got a window.
bool VideoSubWinFactory::bindFreeWindows(const QVector<int> &channels, int free,
                                         PlayCtrlParam &param, int &winId)
{
    // Also warns when no window is free at all; the channels that do fit are still started.
    if (channels.size() > free)
        emit sendWarning(AppLanguageTr::text(QStringLiteral("TK_NoFreeWindow")));
    if (free <= 0)
        return false;
    for (int i = 0; i < qMin(channels.size(), free); ++i) {
        winId = nextFreeSubWin(winId + 1);
        if (winId <= 0)
            break;
        param.windowChannels.insert(winId, channels.at(i));
    }
    return true;
}

void VideoSubWinFactory::playChannels(const QVector<int> &channels, const bool &writeLog,
                                      const bool &tour, const int &streamId)
{
    if (channels.isEmpty())
        return;
    PlayCtrlParam param;
    int winId = 0;
    if (!bindFreeWindows(channels, countFreeSubWins(), param, winId))
        return;
    // The parameter is complete before start(), and selection follows it, so the last window bound
    // ends up selected.
    param.flags[0] = writeLog;
    param.flags[1] = tour;
    param.streamId = streamId;
    start(param);
    if (winId > 0)
        selectWindow(winId, false);
}

void VideoSubWinFactory::slot_startPlay(QVector<int> channels, bool writeLog)
{
    // "Play all" of a device or an organization: a channel the grid already shows stays where
    // it is and takes no second window.
    QVector<int> missing;
    // Repeats within the request are dropped too: for 4, 4, 9 with 9 already shown, only 4 is
    // started.
    for (int channel : qAsConst(channels))
        if (getWinIdByChannelId(channel) <= 0 && !missing.contains(channel))
            missing.append(channel);
    if (missing.isEmpty()) {
        if (!channels.isEmpty())
            emit sendWarning(AppLanguageTr::text(QStringLiteral("TK_ChannelsAlreadyShown")));
        return;
    }
    playChannels(missing, writeLog, true, 0);
}

void VideoSubWinFactory::slot_changeStreamPlay(int streamId, int channelId, bool writeLog)
{
    // Opens the channel in a free window with the given stream; a window already showing it is
    // neither looked up nor changed.
    playChannels({channelId}, writeLog, true, streamId);
}

void VideoSubWinFactory::slot_playAllFileVideo(int wndId, QVector<int> channels, bool selected)
{
    // The window number counts only for a single channel; several channels go to free windows, and
    // an empty list ends in playChannels.
    if (channels.size() != 1) {
        playChannels(channels, true, true, 0);
        return;
    }
    int winId = wndId;
    // 0 means the selected window, or window 1 if none is selected; -1 means window 1. Other
    // numbers are taken as they are and must belong to an existing window.
    if (wndId == 0) {
        winId = getSelectedWinId();
        if (winId <= 0)
            winId = 1;
    } else if (wndId == -1) {
        winId = 1;
    }
    if (!getSubWin(winId))
        return;
    PlayCtrlParam param;
    param.windowChannels.insert(winId, channels.first());
    param.flags[0] = true;
    param.flags[1] = true;
    start(param);
    if (selected)
        selectWindow(winId, false);
}

void VideoSubWinFactory::slot_devPlay(int streamId, QVector<int> channels)
{
    if (channels.isEmpty())
        return;
    // Window 1 stays as it is.
    PlayCtrlParam param;
    // The search begins at winId + 1, so starting from 1 makes window 2 the first candidate. The
    // count passed below is one lower to match: with 4 free windows at most 3 channels are
    // started.
    int winId = 1;
    if (!bindFreeWindows(channels, countFreeSubWins() - 1, param, winId))
        return;
    param.flags[0] = false;
    param.flags[1] = false;
    param.streamId = streamId;
    start(param);
    if (winId > 1)
        selectWindow(winId, false);
}

void VideoSubWinFactory::slot_doubleClickedPlay(int streamId, int channelId)
{
    // With fewer than two free windows, window 2 is reused, and start() stops what it was playing.
    // Otherwise the search begins at 2, which leaves window 1 alone.
    int winId = countFreeSubWins() < 2 ? 2 : nextFreeSubWin(2);
    if (winId <= 0)
        winId = 2;
    if (!getSubWin(winId) || channelId <= 0)
        return;
    PlayCtrlParam param;
    param.windowChannels.insert(winId, channelId);
    param.flags[0] = false;
    param.flags[1] = false;
    param.streamId = streamId;
    start(param);
    selectWindow(winId, false);
}

void VideoSubWinFactory::slot_doubleClickedPlay(int channelId, bool writeLog)
{
    // A fixed window is used even if it is busy. Without one the first free window is taken, and
    // window 1 is reused when none is free; a fixed number of zero or below is refused.
    int winId = m_bFixedWindow ? m_nFixedWinId : nextFreeSubWin(1);
    if (!m_bFixedWindow && winId <= 0)
        winId = 1;
    if (winId <= 0) {
        qWarning() << "nWinID is equal or less than zero.";
        return;
    }
    if (!getSubWin(winId) || channelId <= 0)
        return;
    PlayCtrlParam param;
    param.windowChannels.insert(winId, channelId);
    param.flags[0] = writeLog;
    param.flags[1] = true;
    start(param);
    selectWindow(winId, false);
}

void VideoSubWinFactory::slot_changeStream(PlayCtrlParam p)
{
    if (p.channelId <= 0) {
        qDebug() << "ChannelId is NULL!";
        return;
    }
    int target = p.winId;
    if (target <= 0) {
        target = getSelectedWinId();
        if (target <= 0)
            target = 1;
    }
    // Only channel, stream, kind and the three time texts are carried over from p; its flags are
    // not.
    PlayCtrlParam param;
    param.windowChannels.insert(target, p.channelId);
    param.streamId = p.streamId;
    param.kind = p.kind;
    param.text1 = p.text1;
    param.text2 = p.text2;
    param.text3 = p.text3;
    param.winId = target;
    start(param);
}

void VideoSubWinFactory::slot_playChannelId(PlayCtrlParam p)
{
    if (p.winId <= 0) {
        qWarning() << "-----winId <= 0, it has not found idle window";
        return;
    }
    VideoSubWin *win = getSubWin(p.winId);
    if (!win)
        return;
    if (win->getChannelId() <= 0) {
        qWarning() << "-----nChannelId <= 0, it has not found the window";
        return;
    }
    selectWindow(p.winId, false);
    // Starts from a copy of p to keep its times, stream and other flags. The channel comes from
    // the window itself, so any map or channel id in p is ignored.
    PlayCtrlParam param = p;
    param.windowChannels.clear();
    param.windowChannels.insert(p.winId, win->getChannelId());
    param.flags[1] = false;
    param.kind = 1;
    start(param);
}

void VideoSubWinFactory::slot_playWndVideo(int winId, int channelId, int type, QString currTime,
                                           QString beginTime, QString endTime, int streamId)
{
    if (winId <= 0) {
        qDebug() << "-----winId <= 0, it has not found idle window";
        return;
    }
    if (channelId <= 0) {
        qDebug() << "-----nChannelId <= 0, it has not found the window";
        return;
    }
    PlayCtrlParam param;
    param.windowChannels.insert(winId, channelId);
    param.streamId = streamId;
    // Type 32 ignores the three times and leaves the kind at its default; every other type starts
    // recorded video at currTime between beginTime and endTime.
    if (type != 32) {
        param.flags[1] = false;
        param.kind = 1;
        param.text1 = currTime;
        param.text2 = beginTime;
        param.text3 = endTime;
    }
    start(param);
}
