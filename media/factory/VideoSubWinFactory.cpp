#include "media/factory/VideoSubWinFactory.h"

#include "media/configpreview/DevConfigVideoSubWin.h"
#include "media/factory/FisheyeParamStore.h"
#include "media/factory/PlayerCommandPort.h"
#include "media/factory/VideoSubWinCreators.h"
#include "media/grid/MediaGridHooks.h"
#include "media/job/WorkThread.h"
#include "media/layoutbar/liveviewOperatorWinWidget.h"
#include "media/split/SplitModeWindowCount.h"
#include "media/util/TimeConvertHelper.h"
#include "media/window/FormPlayRect.h"
#include "media/window/VideoSubWin.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "widgets/layout/KtLayoutInfo.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int LogLiveStart = 16;
constexpr int LogLiveStop = 17;
constexpr int LogPlaybackStart = 20;
constexpr int LogPlaybackStop = 21;
constexpr int TalkEncoderType = 102;
constexpr qint64 RecordSizeLimitMb = 128;

// Windows a split mode shows (the two-window mode counts its two).
int windowsOfMode(int mode)
{
    return mode == 12 ? 2 : windowCountOfSplitMode(mode);
}

bool isPlayingState(int state)
{
    return state == 3 || state == 5 || state == 6 || state == 7 || state == 8;
}

ParlexChannel *cachedChannel(int channelId)
{
    return channelId > 0 ? ZrpClient::instance()->getChannelById(channelId) : nullptr;
}

QString showNameOf(const ParlexChannel *channel)
{
    return channel ? ZrpClient::instance()->getChannelShowName(channel->get_channel_uid())
                   : QString();
}

// A name from the platform used as one path element: no separators, no parent steps.
QString pathElement(const QString &name)
{
    QString out = name;
    out.replace(QLatin1Char('/'), QLatin1Char('_'));
    out.replace(QLatin1Char('\\'), QLatin1Char('_'));
    while (out.startsWith(QLatin1Char('.')))
        out[0] = QLatin1Char('_');
    return out;
}

// Device type that decides the correction of a channel: the device's own type, or the
// channel's type for a recorder's channel; 1 when the device is not cached.
int correctionTypeOf(const ParlexChannel *channel)
{
    const ParlexDevice *device = ZrpClient::instance()->getDevicesById(channel->get_device_id());
    const int type = device ? device->get_device_type_id() : 1;
    if (type == 2 || type == 5 || type == 10)
        return channel->get_channel_type_id();
    return type;
}

} // namespace

VideoSubWinFactory::VideoSubWinFactory(QWidget *parent)
    : QObject(parent)
    , m_pParentWidget(parent)
{
    const QString dataPath = AppConfigHelper::instance()->getAppDataPath();
    m_pFishEyeStore =
            FisheyeParamStore::create(QStringLiteral("%1/FishEyeConfig.xml").arg(dataPath));
}

VideoSubWinFactory::~VideoSubWinFactory() = default;

// ---- windows ----

VideoSubWin *VideoSubWinFactory::createSubWin(const int &type)
{
    VideoSubWin *win = VideoSubWinCreators::create(type, m_pParentWidget);
    if (!win) {
        qDebug() << "create subWin fail for type!" << type;
        return nullptr;
    }
    win->setFunctionId(type);
    return win;
}

int VideoSubWinFactory::createSubWins(const int &type, int first, int last)
{
    for (int id = first; id <= last; ++id) {
        VideoSubWin *win = createSubWin(type);
        if (!win)
            return -1;
        wireSubWin(win);
        win->setWinId(id);
        if (VideoSubWin *old = m_mapSubWins.value(id); old && old != win)
            old->deleteLater();
        m_mapSubWins.insert(id, win);
    }
    return 0;
}

void VideoSubWinFactory::wireSubWin(VideoSubWin *win)
{
    connect(win, &VideoSubWin::playAllFileVideo, this, &VideoSubWinFactory::slot_playAllFileVideo);
    connect(win, &VideoSubWin::doubleclicked, this, &VideoSubWinFactory::slot_handleDoubleclicked);
    connect(win, &VideoSubWin::selectWindow, this, &VideoSubWinFactory::slot_selectWindow);
    connect(win, &VideoSubWin::stop, this, &VideoSubWinFactory::slot_stopVideo);
    connect(win, &VideoSubWin::isSkipTime, this, &VideoSubWinFactory::slot_isSkipTime);
    connect(win, &VideoSubWin::stopAllPlayerVideo, this,
            &VideoSubWinFactory::slot_stopAllPlayerVideo);
    connect(win, &VideoSubWin::play, this, &VideoSubWinFactory::slot_playChannelId);
    connect(win, &VideoSubWin::zoomIn, this, &VideoSubWinFactory::slot_zoomInVideo);
    connect(win, &VideoSubWin::restoreVideo, this, &VideoSubWinFactory::slot_restoreVideo);
    connect(win, &VideoSubWin::playAudio, this, &VideoSubWinFactory::slot_setPlayAudio);
    connect(win, &VideoSubWin::videoStretch, this, &VideoSubWinFactory::slot_videoStretch);
    connect(win, &VideoSubWin::sendPlayStatus, this, &VideoSubWinFactory::slot_sendPlayStatus);
    connect(win, &VideoSubWin::reconnect, this, &VideoSubWinFactory::slot_reconnect);
    connect(win, &VideoSubWin::changeStream, this, &VideoSubWinFactory::slot_changeStream);
    connect(win, &VideoSubWin::changeDrawVideoFlag, this,
            &VideoSubWinFactory::slot_setDrawVideoFlag);
    connect(win, &VideoSubWin::ctrlTalk, this, &VideoSubWinFactory::slot_ctrlTalk);
    connect(win, &VideoSubWin::ctrlRecord, this,
            qOverload<int, bool>(&VideoSubWinFactory::slot_ctrlRecord));
    connect(win, &VideoSubWin::clearContinuitySnapshootState, this,
            &VideoSubWinFactory::slot_clearContinuitySnapshootState);
    connect(win, &VideoSubWin::continuitySnapshoot, this,
            &VideoSubWinFactory::slot_continuitySnapshoot);
    connect(win, &VideoSubWin::snapshoot, this, &VideoSubWinFactory::slot_snapShot);
    connect(win, &VideoSubWin::speedPlay, this, &VideoSubWinFactory::slot_wndSpeedPlay);
    connect(win, &VideoSubWin::pauseVideo, this, &VideoSubWinFactory::slot_wndPauseVideo);
    connect(win, &VideoSubWin::locateTime, this, &VideoSubWinFactory::slot_locateTime);
    connect(win, &VideoSubWin::initSuccess, this, &VideoSubWinFactory::slot_countInitSuccess);
    connect(win, &VideoSubWin::playerRefresh, this, &VideoSubWinFactory::slot_playerRefresh);
    connect(win, &VideoSubWin::signal_start3D, this, &VideoSubWinFactory::slot_start3D);
    connect(win, &VideoSubWin::mouseWheelCtrlSize, this,
            &VideoSubWinFactory::slot_mouseWheelCtrlSize);
    connect(win, &VideoSubWin::sendFourEyeDisplayMode, this,
            &VideoSubWinFactory::slot_changeFourEyeDisplayMode);
    connect(win, &VideoSubWin::sendAutoCurise, this, &VideoSubWinFactory::slot_setAutoCurise);
    connect(win, &VideoSubWin::sendWindowViewPort, this,
            &VideoSubWinFactory::slot_setWindowViewPort);
    connect(win, &VideoSubWin::sendMouseButtonOperation, this,
            &VideoSubWinFactory::slot_mouseButtonOperation);
    connect(win, &VideoSubWin::sendMouseDragOperation, this,
            &VideoSubWinFactory::slot_mouseDragOperation);
    connect(win, &VideoSubWin::sendMouseScrollOperation, this,
            &VideoSubWinFactory::slot_mouseScrollOperation);
    connect(win, &VideoSubWin::sendFishEyeMountMode, this,
            &VideoSubWinFactory::slot_changeFishEyeMountMode);
    connect(win, &VideoSubWin::sendFishEyeDisplayMode, this,
            &VideoSubWinFactory::slot_changeFishEyeDisplayMode);
    connect(win, &VideoSubWin::exchangeStartId, this, &VideoSubWinFactory::slot_exchangeStartId);
    connect(win, &VideoSubWin::exchangeEndPos, this, &VideoSubWinFactory::slot_exchangeEndPos);

    connect(win, &VideoSubWin::sendWarning, this, &VideoSubWinFactory::sendWarning);
    connect(win, &VideoSubWin::closeAll, this, &VideoSubWinFactory::closeAll);
    connect(win, &VideoSubWin::close, this, &VideoSubWinFactory::close);
    connect(win, &VideoSubWin::fullScreen, this, &VideoSubWinFactory::fullScreen);
    connect(win, &VideoSubWin::stopScanThreadCount, this, &VideoSubWinFactory::stopScanThreadCount);
    connect(win, &VideoSubWin::isConnectServerFailed, this,
            &VideoSubWinFactory::isConnectServerFailed);
    connect(win, &VideoSubWin::playbackTime, this, &VideoSubWinFactory::playbackTime);
    connect(win, &VideoSubWin::happenError, this, &VideoSubWinFactory::happenError);
    connect(win, &VideoSubWin::readFileFinish, this, &VideoSubWinFactory::readFileFinish);
    connect(win, &VideoSubWin::handleWndMax, this, &VideoSubWinFactory::handleWndMax);
    connect(win, &VideoSubWin::openTemperatureCurve, this,
            &VideoSubWinFactory::openTemperatureCurve);
    connect(win, &VideoSubWin::startFourEye, this, &VideoSubWinFactory::startFourEye);
    connect(win, &VideoSubWin::closeFourEye, this, &VideoSubWinFactory::closeFourEye);
    connect(win, &VideoSubWin::refreshCtrlState, this, &VideoSubWinFactory::refreshCtrlState);
    connect(win, &VideoSubWin::startFishEye, this, &VideoSubWinFactory::startFishEye);
    connect(win, &VideoSubWin::closeFishEye, this, &VideoSubWinFactory::closeFishEye);
    connect(win, &VideoSubWin::selectLine, this, &VideoSubWinFactory::selectLine);

    connect(this, &VideoSubWinFactory::layoutMode, win, &VideoSubWin::slot_setLayoutMode);
    connect(this, &VideoSubWinFactory::closeTemperatureCurve, win,
            &VideoSubWin::slot_closeTemperatureCurve);
}

void VideoSubWinFactory::addSubWin(const int &winId, VideoSubWin *win)
{
    m_mapSubWins.insert(winId, win);
}

void VideoSubWinFactory::destroyAllSubWins()
{
    m_listListeners.clear();
    slot_stopAllPlayerVideo(PlayerTypeLive, true, false);
    for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins))
        delete win.data();
    m_mapSubWins.clear();
}

VideoSubWin *VideoSubWinFactory::getSubWin(int winId) const
{
    return m_mapSubWins.value(winId);
}

int VideoSubWinFactory::getChannelIdByWinId(const int &winId) const
{
    VideoSubWin *win = getSubWin(winId);
    return win ? win->getChannelId() : 0;
}

int VideoSubWinFactory::getWinIdByChannelId(const int &channelId) const
{
    for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it) {
        if (!it.value())
            return 0;
        if (it.value()->getChannelId() == channelId)
            return it.key();
    }
    return 0;
}

int VideoSubWinFactory::getSelectedWinId() const
{
    for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it)
        if (it.value() && it.value()->isSelected())
            return it.key();
    return -1;
}

VideoSubWin *VideoSubWinFactory::selectedSubWin(const char *caller) const
{
    const int winId = getSelectedWinId();
    if (winId <= 0) {
        if (caller)
            qDebug() << "-----------" << caller << ", winID = " << winId;
        return nullptr;
    }
    return getSubWin(winId);
}

bool VideoSubWinFactory::getSubWinGeometry(int winId, QRect &rect) const
{
    const auto it = m_mapSubWins.constFind(winId);
    if (it == m_mapSubWins.constEnd())
        return true;
    if (!it.value())
        return false;
    rect = VideoSubWin::geometryRect(it.value());
    return true;
}

bool VideoSubWinFactory::getSubWinPlayRect(int winId, QRect &rect) const
{
    const auto it = m_mapSubWins.constFind(winId);
    if (it == m_mapSubWins.constEnd())
        return true;
    if (!it.value())
        return false;
    rect = VideoSubWin::playAreaRect(it.value());
    return true;
}

int VideoSubWinFactory::countFreeSubWins() const
{
    const int count = m_nSplitMode >= 0 && m_nSplitMode <= 12 ? windowsOfMode(m_nSplitMode) : 0;
    int free = 0;
    for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it) {
        if (it.key() > count)
            break;
        if (it.value() && !it.value()->isInUse())
            ++free;
    }
    return free;
}

int VideoSubWinFactory::nextFreeSubWin(const int &fromId) const
{
    const int count = m_nSplitMode >= 0 && m_nSplitMode <= 12 ? windowsOfMode(m_nSplitMode) : 0;
    for (auto it = m_mapSubWins.lowerBound(fromId); it != m_mapSubWins.constEnd(); ++it) {
        if (it.key() > count)
            break;
        if (it.value() && !it.value()->isInUse())
            return it.key();
    }
    return 0;
}

void VideoSubWinFactory::slot_selectWindow(int winId)
{
    selectWindow(winId, true);
}

int VideoSubWinFactory::selectWindow(int winId, bool notify)
{
    for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it) {
        VideoSubWin *win = it.value();
        if (!win)
            return 0;
        if (it.key() != winId) {
            win->setSelected(false);
            continue;
        }
        win->setSelected(true);
        if (notify)
            notifyListeners(win);
        const ParlexChannel *channel = cachedChannel(win->getChannelId());
        emit winSelected(channel ? QString::fromStdString(channel->get_channel_uid()) : QString());
    }
    return 1;
}

void VideoSubWinFactory::slot_handleDoubleclicked(int winId)
{
    selectWindow(winId, true);
    emit doubleclicked(winId);
}

void VideoSubWinFactory::slot_sendPlayStatus(int winId)
{
    VideoSubWin *win = getSubWin(winId);
    if (win && win->isSelected())
        notifyListeners(win);
}

void VideoSubWinFactory::addListener(liveviewOperatorWinWidget *listener)
{
    if (listener && !m_listListeners.contains(listener))
        m_listListeners.append(listener);
}

void VideoSubWinFactory::notifyListeners(VideoSubWin *win)
{
    if (!win)
        return;
    for (const auto &listener : qAsConst(m_listListeners))
        if (listener)
            listener->setSelectedWindow(win->getChannelId(), win->getPlayState(), win->isMarked());
}

void VideoSubWinFactory::setMarkedWindows(const QVector<int> &winIds, bool mark)
{
    clearMarks();
    for (int id : winIds)
        if (VideoSubWin *win = getSubWin(id))
            win->setMarked(mark);
}

void VideoSubWinFactory::clearMarks()
{
    for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins)) {
        if (!win)
            return;
        win->setMarked(false);
    }
}

void VideoSubWinFactory::hideAllSubWins()
{
    for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins))
        if (win)
            win->setWinVisible(false);
}

void VideoSubWinFactory::setSubWinGeometries(const QMap<int, QRect> &rects)
{
    for (auto it = rects.constBegin(); it != rects.constEnd(); ++it)
        if (VideoSubWin *win = getSubWin(it.key()))
            win->placeAndShow(it.value());
}

void VideoSubWinFactory::setFullScreen(bool full)
{
    for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins))
        if (win)
            win->setFullScreenState(full);
}

void VideoSubWinFactory::switchMaximizedStream(const int &winId, bool mainStream)
{
    if (VideoSubWin *win = getSubWin(winId))
        win->switchMaximizedStream(mainStream);
}

void VideoSubWinFactory::setFixedWindow(const bool &fixed, const int &winId)
{
    m_bFixedWindow = fixed;
    m_nFixedWinId = winId;
}

DevConfigVideoSubWin *VideoSubWinFactory::configSubWin() const
{
    return qobject_cast<DevConfigVideoSubWin *>(getSubWin(1));
}

void VideoSubWinFactory::createDrawOverlay(bool shapes)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->createDrawOverlay(shapes);
}

void VideoSubWinFactory::clearRegion(bool all)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->clearRegion(all);
}

void VideoSubWinFactory::setDrawMode(int mode)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->setDrawMode(mode);
}

void VideoSubWinFactory::setMaxShapeCount(int count)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->setMaxShapeCount(count);
}

void VideoSubWinFactory::setMaxPointCount(int count)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->setMaxPointCount(count);
}

void VideoSubWinFactory::setLineDirection(int id, int direction)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->setLineDirection(id, direction);
}

void VideoSubWinFactory::getSelectedCells(std::vector<int> &cells)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->getSelectedCells(cells);
}

void VideoSubWinFactory::setSelectedCells(std::vector<int> cells)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->setSelectedCells(std::move(cells));
}

void VideoSubWinFactory::getDoubleLines(std::vector<OverlayLinePair> &pairs)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->getDoubleLines(pairs);
}

void VideoSubWinFactory::getLines(std::vector<OverlayLine> &lines)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->getLines(lines);
}

void VideoSubWinFactory::getPolygons(std::vector<QPolygonF> &polygons)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->getPolygons(polygons);
}

void VideoSubWinFactory::setDoubleLines(const std::vector<OverlayLinePair> &pairs)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->setDoubleLines(pairs);
}

void VideoSubWinFactory::setLines(const std::vector<OverlayLine> &lines)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->setLines(lines);
}

void VideoSubWinFactory::setPolygons(const std::vector<QPolygonF> &polygons)
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->setPolygons(polygons);
}

void VideoSubWinFactory::fitOverlay()
{
    if (DevConfigVideoSubWin *win = configSubWin())
        win->fitOverlay();
}

void VideoSubWinFactory::slot_alarmNotify(int channelId)
{
    if (channelId <= 0)
        return;
    bool first = true;
    for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins)) {
        if (!win || win->getChannelId() != channelId)
            continue;
        win->startAlarmRectTimer();
        if (first)
            win->popupAlarmMaximize();
        first = false;
    }
}

void VideoSubWinFactory::slot_moveNavigatiomWidget()
{
    for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins)) {
        if (!win)
            return;
        win->placeSideIcon();
        if (win->isStreamInfoShown())
            win->positionStreamInfo();
    }
}

void VideoSubWinFactory::slot_countInitSuccess()
{
    ++m_nStartedWins;
    const int count = windowsOfMode(m_nSplitMode);
    if (m_nStartedWins >= count)
        emit initSuccess(count);
}

void VideoSubWinFactory::slot_start3D(int winId, QVector<int> vt)
{
    for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it) {
        if (!it.value())
            return;
        if (it.key() != winId)
            continue;
        for (const auto &listener : qAsConst(m_listListeners))
            if (listener)
                listener->start3D(it.value()->getChannelId(), it.value()->getPlayState(), vt);
        return;
    }
}

QVector<QPair<int, int>> VideoSubWinFactory::getWindowChannels() const
{
    QVector<QPair<int, int>> pairs;
    for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it)
        if (it.value() && it.value()->getChannelId() > 0)
            pairs.append(qMakePair(it.value()->getChannelId(), it.key()));
    return pairs;
}

// ---- play start and stop ----

PlayerCommand VideoSubWinFactory::commandFor(VideoSubWin *win, int type) const
{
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
    if (const ParlexChannel *channel = cachedChannel(channelId))
        MediaGridHooks::addUserLog(option, showNameOf(channel));
}

int VideoSubWinFactory::chooseStreamId(const int &winId, const int &channelId, int &mainCount)
{
    const int defaultStream = AppConfigHelper::instance()->getLoginConfig().DefaultStream;
    if (defaultStream == 1) {
        ++mainCount;
        return 1;
    }
    if (defaultStream == 2)
        return 2;
    if (mainCount >= 4 || ZrpClient::instance()->isAccessProtocol3Channel(channelId))
        return 2;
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
    if (!it.value()) {
        qInfo() << "--------It has no VideoSubWin, winId = " << winId;
        return false;
    }
    return it.value()->isPlayable(url);
}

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
    win->setFourEyeOpen(false);
    win->setFishEyeOpen(false);
    emit closeFourEye(win->getWinId());
    emit closeFishEye(win->getWinId());
    return 0;
}

void VideoSubWinFactory::start(const PlayCtrlParam &param)
{
    int mainCount = param.kind == 1 ? 0 : WorkThread::getPlayStatistics().liveMainJobs;
    const bool liveKind = param.kind == 0;
    QVector<PlayerCommand> commands;
    for (auto it = param.windowChannels.constBegin(); it != param.windowChannels.constEnd(); ++it) {
        const int winId = it.key();
        const int channelId = it.value();
        const int streamId =
                param.streamId > 0 ? param.streamId : chooseStreamId(winId, channelId, mainCount);
        QString url;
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
        if (param.flags[1] && liveKind)
            emit stopScanThread(winId, channelId);
        commands.append(command);
        if (!liveKind)
            m_setPlaybackStarted.insert(winId);
        // The URL carries the stream password: log the window, channel and stream only.
        qInfo() << "---------------VideoSubWinFactory::start, winId = " << winId
                << ", channelID = " << win->getChannelId() << ", stream = " << streamId
                << ", kind = " << param.kind << " begin to play!";
        if (param.flags[1]) {
            const QPair<int, int> pair(channelId, winId);
            if (!m_vecUsedPairs.contains(pair))
                m_vecUsedPairs.append(pair);
        }
    }
    if (commands.isEmpty())
        return;
    const int ret = sendCommands(commands, param.keep());
    if (ret != 0) {
        qCritical() << "play failed!, nRet = " << ret;
        return;
    }
    for (auto it = param.windowChannels.constBegin(); it != param.windowChannels.constEnd(); ++it)
        applyFisheyeParam(it.key(), it.value());
}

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

void VideoSubWinFactory::setWindowPlayState(int winId, const int &state, const int &kind)
{
    VideoSubWin *win = getSubWin(winId);
    if (!win)
        return;
    win->refreshPlayStatus(state, 0);
    if (state == 1 && kind == 0) {
        win->clearPlaySource();
        win->setPlaySource(QString());
        win->setChannelId(0);
    }
}

void VideoSubWinFactory::playChannels(const QVector<int> &channels, const bool &writeLog,
                                      const bool &tour, const int &streamId)
{
    if (channels.isEmpty())
        return;
    const int free = countFreeSubWins();
    if (channels.size() > free)
        emit sendWarning(AppLanguageTr::text(QStringLiteral("TK_NoFreeWindow")));
    if (free == 0)
        return;
    const int n = qMin(channels.size(), free);
    PlayCtrlParam param;
    int winId = 0;
    for (int i = 0; i < n; ++i) {
        winId = nextFreeSubWin(winId + 1);
        if (winId <= 0)
            break;
        param.windowChannels.insert(winId, channels.at(i));
    }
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
    playChannels({channelId}, writeLog, true, streamId);
}

void VideoSubWinFactory::slot_playAllFileVideo(int wndId, QVector<int> channels, bool selected)
{
    if (channels.size() != 1) {
        playChannels(channels, true, true, 0);
        return;
    }
    int winId = wndId;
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
    const int free = countFreeSubWins() - 1;
    if (channels.size() > free)
        emit sendWarning(AppLanguageTr::text(QStringLiteral("TK_NoFreeWindow")));
    if (free <= 0)
        return;
    PlayCtrlParam param;
    int winId = 1;
    for (int i = 0; i < qMin(channels.size(), free); ++i) {
        winId = nextFreeSubWin(winId + 1);
        if (winId <= 0)
            break;
        param.windowChannels.insert(winId, channels.at(i));
    }
    param.flags[0] = false;
    param.flags[1] = false;
    param.streamId = streamId;
    start(param);
    if (winId > 1)
        selectWindow(winId, false);
}

void VideoSubWinFactory::slot_doubleClickedPlay(int streamId, int channelId)
{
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
    if (type != 32) {
        param.flags[1] = false;
        param.kind = 1;
        param.text1 = currTime;
        param.text2 = beginTime;
        param.text3 = endTime;
    }
    start(param);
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

// ---- player commands ----

void VideoSubWinFactory::controlAll(int type, int state, bool alarm, int value, const char *what)
{
    QVector<PlayerCommand> commands;
    for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it) {
        VideoSubWin *win = it.value();
        if (!win)
            continue;
        if (it.key() <= 0 || win->getChannelId() <= 0) {
            qDebug() << "-----------" << what << ", winID or ChannelID is less than 0";
            continue;
        }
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
    controlAll(COMMAND_TYPE_PLAY_STEP, 7, true, flag ? 1 : 0, "playNextFrame");
}

void VideoSubWinFactory::slot_speedPlay(int speed, bool alarm)
{
    controlAll(COMMAND_TYPE_PLAY_SPEED, 8, alarm, speed, "speedPlay");
}

void VideoSubWinFactory::slot_restorePlay()
{
    controlAll(COMMAND_TYPE_PLAY_RESTORE, 0, true, 0, "restorePlay");
}

void VideoSubWinFactory::slot_wndPauseVideo(int winId)
{
    if (winId <= 0) {
        qDebug() << "-----------pauseVideo, winID = " << winId;
        return;
    }
    VideoSubWin *win = getSubWin(winId);
    if (!win)
        return;
    QVector<PlayerCommand> commands;
    if (isPlayingState(win->getPlayState())) {
        commands.append(commandFor(win, COMMAND_TYPE_PLAY_PAUSE));
        win->setPlayState(5);
    }
    if (const int ret = PlayerCommandPort::setControlPlayer(commands))
        qDebug() << "pauseVideo setControlPlayer is failed!, nRet = " << ret;
}

void VideoSubWinFactory::slot_wndSpeedPlay(int winId, int speed)
{
    if (winId <= 0) {
        qDebug() << "-----------speedPlay, winID = " << winId;
        return;
    }
    VideoSubWin *win = getSubWin(winId);
    if (!win)
        return;
    QVector<PlayerCommand> commands;
    if (isPlayingState(win->getPlayState())) {
        PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_SPEED);
        command.setSpeedIndex(speed);
        commands.append(command);
        win->setPlayState(8);
    }
    if (const int ret = PlayerCommandPort::setControlPlayer(commands))
        qDebug() << "speedPlay setControlPlayer is failed!, nRet = " << ret;
}

void VideoSubWinFactory::slot_locateTime(int winId, ulong time, ulong beginSegment,
                                         ulong endSegment)
{
    QVector<PlayerCommand> commands;
    const auto it = m_mapSubWins.constFind(winId);
    if (it != m_mapSubWins.constEnd()) {
        VideoSubWin *win = it.value();
        if (!win || win->getChannelId() <= 0 || !win->isInUse())
            return;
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
            win->setLocateSequence(int(now + 1));
        }
    }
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
    if (!win)
        return;
    PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_ZOOMIN);
    command.setRect(x, y, w, h);
    if (const int ret = PlayerCommandPort::setControlPlayer({command}))
        qWarning() << "VideoSubWinFactory::slot_zoomInVideo failed, nRet = " << ret;
}

void VideoSubWinFactory::slot_restoreVideo()
{
    if (VideoSubWin *win = selectedSubWin())
        PlayerCommandPort::setControlPlayer({commandFor(win, COMMAND_TYPE_PLAY_ZOOMRESTORE)});
}

void VideoSubWinFactory::resizePlayers(const QMap<int, QRect> &windows)
{
    QVector<PlayerCommand> commands;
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
        std::printf("Video Stretch failed for window ID: %d!\n", winId);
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
        closeAllSound();
        closeAllTalk();
    }
    if (VideoSubWin *win = getSubWin(winId))
        talkControl(win, !talk);
}

QString VideoSubWinFactory::recordFolderOf(const QString &recordPath, const QString &showName,
                                           const QDateTime &now)
{
    QString folder = recordPath;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + pathElement(showName) + QLatin1Char('/') +
            now.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString VideoSubWinFactory::snapshotPathOf(const QString &folder, const QString &channelUid,
                                           const QDateTime &now)
{
    QString path = folder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + pathElement(channelUid) + QLatin1Char('_') +
            now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".jpg");
}

void VideoSubWinFactory::slot_ctrlRecord(int winId, bool record)
{
    VideoSubWin *win = winId > 0 ? getSubWin(winId) : nullptr;
    if (!win || win->getChannelId() <= 0)
        return;
    QVector<PlayerCommand> commands;
    if (record) {
        if (win->isRecording())
            return;
        const ParlexChannel *channel = cachedChannel(win->getChannelId());
        if (!channel) {
            qInfo() << "The Point of Channel is NULL";
            return;
        }
        const QString name = showNameOf(channel);
        if (name.trimmed().isEmpty()) {
            qInfo() << "name is NULL";
            return;
        }
        PlayerCommand command = commandFor(win, COMMAND_TYPE_RECORD_START);
        command.setRecordFolder(recordFolderOf(AppContext::instance()->getRecordPath(), name,
                                               QDateTime::currentDateTime()));
        command.setRecordName(QString::fromStdString(channel->get_channel_name()));
        command.setRecordSizeLimit(RecordSizeLimitMb);
        commands.append(command);
    } else {
        if (!win->isRecording())
            return;
        commands.append(commandFor(win, COMMAND_TYPE_RECORD_STOP));
    }
    // The player answers a record command that did not start or stop the recording with its
    // failure, so only a zero answer changes the window's state.
    const int ret = PlayerCommandPort::setControlPlayer(commands);
    if (ret == 0)
        win->setRecordState(record);
    else
        qWarning() << "VideoSubWinFactory::slot_ctrlRecord failed, nRet = " << ret;
}

void VideoSubWinFactory::slot_ctrlRecord()
{
    const int winId = getSelectedWinId();
    if (VideoSubWin *win = winId > 0 ? getSubWin(winId) : nullptr)
        slot_ctrlRecord(winId, !win->isRecording());
}

void VideoSubWinFactory::showSubWinSnapshotPath(int winId, const char *path)
{
    if (VideoSubWin *win = getSubWin(winId))
        win->showSnapshotPath(path);
}

void VideoSubWinFactory::slot_snapShot()
{
    VideoSubWin *win = selectedSubWin("slot_snapShot");
    if (!win)
        return;
    const int winId = win->getWinId();
    const QString folder = AppConfigHelper::instance()->getFilePathConfig().PictureSavePath;
    if (!QDir().mkpath(folder)) {
        qWarning() << "VideoSubWinFactory::slot_snapShot mkpath failed!" << folder;
        return;
    }
    const ParlexChannel *channel = cachedChannel(win->getChannelId());
    if (!channel)
        return;
    const QString path = snapshotPathOf(folder, QString::fromStdString(channel->get_channel_uid()),
                                        QDateTime::currentDateTime());
    PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_SNAPSHOT);
    command.setSnapshotPath(path.toUtf8());
    command.setPictureFormat("JPG");
    const bool ok = PlayerCommandPort::setControlPlayer({command}) == 0;
    if (ok)
        showSubWinSnapshotPath(winId, path.toUtf8().constData());
    // Said over the grid too: where the picture went, or that there is none.
    emit snapshotTaken(ok, ok ? QDir::toNativeSeparators(path) : QString());
}

void VideoSubWinFactory::slot_continuitySnapshoot()
{
    for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it) {
        VideoSubWin *win = it.value();
        if (!win || !win->isContinuousSnapshotting())
            continue;
        if (!win->isVisible())
            return;
        const QString folder = AppConfigHelper::instance()->getFilePathConfig().PictureSavePath;
        if (!QDir().mkpath(folder)) {
            qWarning() << "VideoSubWinFactory::slot_snapShot mkpath failed!" << folder;
            return;
        }
        const ParlexChannel *channel = cachedChannel(win->getChannelId());
        if (!channel)
            return;
        const QString path =
                snapshotPathOf(folder, QString::fromStdString(channel->get_channel_uid()),
                               QDateTime::currentDateTime());
        PlayerCommand command = commandFor(win, COMMAND_TYPE_PLAY_SNAPSHOT);
        command.setSnapshotPath(path.toUtf8());
        if (PlayerCommandPort::setControlPlayer({command}) == 0)
            showSubWinSnapshotPath(it.key(), path.toUtf8().constData());
        return;
    }
}

void VideoSubWinFactory::slot_clearContinuitySnapshootState()
{
    const int selected = getSelectedWinId();
    for (auto it = m_mapSubWins.constBegin(); it != m_mapSubWins.constEnd(); ++it) {
        if (!it.value() || it.key() == selected)
            continue;
        it.value()->setContinuousSnapshotFlag(false);
        it.value()->stopContinuousSnapshot();
    }
}

void VideoSubWinFactory::slot_mouseWheelCtrlSize(int winId, double angle, QPoint delta, QPoint pos)
{
    VideoSubWin *win = getSubWin(winId);
    if (!win)
        return;
    PlayerCommand command;
    command.setCommandType(COMMAND_TYPE_PLAY_WHEEL);
    command.setWindow(win);
    command.setWindowHandle(win->getPlayRectWndHandle());
    command.setWheelAngle(angle);
    command.setWheelDeltaPoint(qMakePair(delta.x(), delta.y()));
    command.setCursorPosition(qMakePair(pos.x(), pos.y()));
    if (PlayerCommandPort::setControlPlayer({command}) != 0)
        std::printf("slot_mouseWheelCtrlSize failed for window ID: %d!\n", winId);
}

// ---- fisheye, four-eye and shared mouse control ----

void VideoSubWinFactory::applyFisheyeParam(const int &winId, const int &channelId)
{
    if (winId <= 0 || channelId <= 0 || !m_pFishEyeStore)
        return;
    m_pFishEyeStore->createXML();
    FisheyeCtrlParam saved;
    if (!m_pFishEyeStore->read(channelId, saved) || saved.reserved < 0)
        return;
    VideoSubWin *win = getSubWin(winId);
    if (!win || !win->isFishEyeOpen())
        return;
    win->setFishEyeMountMode(saved.mountType);
    win->setFishEyeDisplayMode(saved.showMode);
    saved.commandType = COMMAND_TYPE_SET_FISHEYE_PARAM;
    saved.window = win;
    QVector<FisheyeCtrlParam> params {saved};
    if (const int ret = PlayerCommandPort::setFisheyeControl(params))
        qInfo() << "setFisheyeControl for COMMAND_TYPE_SET_FISHEYE_PARAM failed, nRet = " << ret;
}

void VideoSubWinFactory::saveFisheyeParam(VideoSubWin *win)
{
    if (!win || !m_pFishEyeStore || win->getChannelId() <= 0)
        return;
    FisheyeCtrlParam query;
    query.commandType = COMMAND_TYPE_GET_FISHEYE_PARAM;
    query.window = win;
    QVector<FisheyeCtrlParam> params {query};
    const int ret = PlayerCommandPort::setFisheyeControl(params);
    if (ret != 0 || params.isEmpty()) {
        qInfo() << "setFisheyeControl for COMMAND_TYPE_GET_FISHEYE_PARAM failed, nRet = " << ret;
        return;
    }
    m_pFishEyeStore->createXML();
    FisheyeCtrlParam block = params.first();
    block.reserved = win->getChannelId();
    block.window = nullptr;
    m_pFishEyeStore->write(block);
}

bool VideoSubWinFactory::shareControl(const ShareCtrlParam &param, const char *command)
{
    if (const int ret = PlayerCommandPort::setShareControl({param})) {
        qInfo() << "setShareControl for" << command << "failed, nRet = " << ret;
        return false;
    }
    return true;
}

bool VideoSubWinFactory::fisheyeControl(const FisheyeCtrlParam &param, const char *command)
{
    QVector<FisheyeCtrlParam> params {param};
    if (const int ret = PlayerCommandPort::setFisheyeControl(params)) {
        qInfo() << "setFisheyeControl for" << command << "failed, nRet = " << ret;
        return false;
    }
    return true;
}

void VideoSubWinFactory::slot_changeFishEyeMountMode(int mount)
{
    VideoSubWin *win = selectedSubWin("slot_changeFishEyeMountMode");
    if (!win)
        return;
    FisheyeCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_FISHEYE_MOUNTTYPE;
    param.window = win;
    param.mountType = mount;
    param.showMode = -1;
    if (fisheyeControl(param, "COMMAND_TYPE_PLAY_FISHEYE_MOUNTTYPE"))
        saveFisheyeParam(win);
}

void VideoSubWinFactory::slot_changeFishEyeDisplayMode(int mount, int show)
{
    VideoSubWin *win = selectedSubWin("slot_changeFishEyeDisplayMode");
    if (!win)
        return;
    FisheyeCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_FISHEYE_LAYOUTMODE;
    param.window = win;
    param.mountType = mount;
    param.showMode = show;
    if (fisheyeControl(param, "COMMAND_TYPE_PLAY_FISHEYE_LAYOUTMODE"))
        saveFisheyeParam(win);
}

void VideoSubWinFactory::slot_changeFourEyeDisplayMode(int mode)
{
    VideoSubWin *win = selectedSubWin("slot_changeFourEyeDisplayMode");
    if (!win)
        return;
    FoureyeCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_FOUREYE_SHOWMODE;
    param.window = win;
    param.showMode = mode;
    PlayerCommandPort::setFoureyeControl({param});
}

void VideoSubWinFactory::slot_setAutoCurise(bool on)
{
    VideoSubWin *win = selectedSubWin("slot_changeFourEyeAutoCurise");
    if (!win)
        return;
    ShareCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_AUTOCRUISE;
    param.window = win;
    param.autoCruise = on ? 1 : 0;
    if (shareControl(param, "COMMAND_TYPE_PLAY_AUTOCRUISE"))
        saveFisheyeParam(win);
}

void VideoSubWinFactory::slot_setWindowViewPort(QRect rect)
{
    auto *win = qobject_cast<VideoSubWin *>(sender());
    if (!win)
        return;
    if (win->getWinId() <= 0) {
        qDebug() << "-----------slot_setWindowViewPort, winID = " << win->getWinId();
        return;
    }
    ShareCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_RESIZE;
    param.window = win;
    param.x = rect.x();
    param.y = rect.y();
    param.width = rect.width();
    param.height = rect.height();
    if (shareControl(param, "COMMAND_TYPE_PLAY_RESIZE"))
        saveFisheyeParam(win);
}

void VideoSubWinFactory::slot_mouseButtonOperation(int button, int action, QPoint pos)
{
    VideoSubWin *win = selectedSubWin("slot_mouseButtonOperation");
    if (!win)
        return;
    ShareCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_MOUSE_CLICK;
    param.window = win;
    param.button = button;
    param.action = action;
    param.x = pos.x();
    param.y = pos.y();
    if (shareControl(param, "COMMAND_TYPE_PLAY_MOUSE_CLICK"))
        saveFisheyeParam(win);
}

void VideoSubWinFactory::slot_mouseDragOperation(QPoint pos)
{
    VideoSubWin *win = selectedSubWin("slot_mouseDragOperation");
    if (!win)
        return;
    qDebug() << "-----------slot_mouseDragOperation," << pos;
    ShareCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_MOUSE_DRAG;
    param.window = win;
    param.x = pos.x();
    param.y = pos.y();
    shareControl(param, "COMMAND_TYPE_PLAY_MOUSE_DRAG");
}

void VideoSubWinFactory::slot_mouseScrollOperation(int delta, QPoint pos)
{
    VideoSubWin *win = selectedSubWin("slot_mouseScrollOperation");
    if (!win)
        return;
    ShareCtrlParam param;
    param.commandType = COMMAND_TYPE_PLAY_MOUSE_SCROLL;
    param.window = win;
    param.wheelDelta = delta;
    param.x = pos.x();
    param.y = pos.y();
    if (shareControl(param, "COMMAND_TYPE_PLAY_MOUSE_SCROLL"))
        saveFisheyeParam(win);
}

// ---- layouts, window exchange and tours ----

QMap<int, QRect> &VideoSubWinFactory::calcLayoutRects(const int &mode, const QRect &area,
                                                      QMap<int, QRect> &rects)
{
    if (mode != m_nSplitMode) {
        m_nSplitMode = mode;
        emit layoutMode(mode);
    }
    rects.clear();
    QVector<QRect> list;
    AppContext::getSplitRects(mode, area, list);
    for (int i = 0; i < list.size(); ++i)
        rects.insert(i + 1, list.at(i));
    m_mapLayoutRects = rects;
    return rects;
}

void VideoSubWinFactory::slot_exchangeStartId(int winId)
{
    m_nExchangeStartId = winId;
    if (VideoSubWin *win = getSubWin(winId))
        win->setLayoutRects(m_mapLayoutRects);
}

void VideoSubWinFactory::slot_exchangeEndPos(QPoint pos)
{
    if (m_mapLayoutRects.size() <= 1)
        return;
    int target = 0;
    for (auto it = m_mapLayoutRects.constBegin(); it != m_mapLayoutRects.constEnd(); ++it) {
        if (it.value().contains(pos)) {
            target = it.key();
            break;
        }
    }
    if (target == 0)
        return;
    m_nExchangeTargetId = target;
    const int startId = m_nExchangeStartId;
    if (startId <= 0 || target == startId)
        return;
    VideoSubWin *startWin = getSubWin(startId);
    VideoSubWin *targetWin = getSubWin(target);
    if (!startWin || !targetWin)
        return;
    startWin->setWinId(target);
    startWin->placeAndShow(m_mapLayoutRects.value(target));
    targetWin->setWinId(startId);
    targetWin->placeAndShow(m_mapLayoutRects.value(startId));
    m_mapSubWins.insert(target, startWin);
    m_mapSubWins.insert(startId, targetWin);

    const int startChannel = startWin->getChannelId();
    const int targetChannel = targetWin->getChannelId();
    const QPair<int, int> oldTarget(targetChannel, target);
    const QPair<int, int> oldStart(startChannel, startId);
    int removed = 0;
    for (int i = 0; i < m_vecUsedPairs.size();) {
        const QPair<int, int> &pair = m_vecUsedPairs.at(i);
        if (pair == oldTarget || pair == oldStart) {
            m_vecUsedPairs.removeAt(i);
            ++removed;
            continue;
        }
        if (removed >= 2)
            break;
        ++i;
    }
    if (startChannel > 0)
        m_vecUsedPairs.append(qMakePair(startChannel, target));
    if (targetChannel > 0)
        m_vecUsedPairs.append(qMakePair(targetChannel, startId));
}

void VideoSubWinFactory::slot_sendSelectedLayout(QVector<QPair<int, int>> layout, bool clearScan)
{
    // A window that keeps its channel in the new layout keeps playing: it is not stopped.
    QSet<QPair<int, int>> kept;
    for (const QPair<int, int> &pair : qAsConst(layout)) {
        VideoSubWin *win = getSubWin(pair.second);
        if (win && !win->isMarked() && win->getChannelId() == pair.first &&
            m_vecUsedPairs.contains(pair))
            kept.insert(pair);
    }
    const QVector<QPair<int, int>> used = m_vecUsedPairs;
    for (const QPair<int, int> &pair : used) {
        if (kept.contains(pair))
            continue;
        PlayCtrlParam param;
        param.winId = pair.second;
        param.flags[1] = clearScan;
        param.kind = 0;
        stopVideo(param);
    }
    playLayout(layout, clearScan);
    m_vecUsedPairs = layout;
}

void VideoSubWinFactory::playLayout(const QVector<QPair<int, int>> &layout, const bool &tour)
{
    PlayCtrlParam param;
    for (const QPair<int, int> &pair : layout) {
        const auto it = m_mapSubWins.constFind(pair.second);
        if (it == m_mapSubWins.constEnd())
            continue;
        VideoSubWin *win = it.value();
        if (!win)
            return;
        if (!win->isMarked()) {
            const int state = win->getPlayState();
            if (state == 0 || state == 4 || state == 9 || win->getChannelId() == pair.first)
                continue;
        }
        param.windowChannels.insert(pair.second, pair.first);
    }
    if (param.windowChannels.isEmpty())
        return;
    param.flags[1] = tour;
    start(param);
}

void VideoSubWinFactory::slot_saveCurrentLayout(int layoutMode, QString layoutName)
{
    emit stopScanThread(-1, 0);
    KtLayoutInfo layout;
    layout.setName(layoutName.toUtf8());
    layout.setDivisionModel(layoutMode);
    layout.setPollingTime(0);
    if (m_vecUsedPairs.isEmpty()) {
        emit saveLayoutResult(ErrNoUsedPair);
        return;
    }
    QVector<LayoutinfoStruct> windows;
    for (const QPair<int, int> &pair : qAsConst(m_vecUsedPairs)) {
        LayoutinfoStruct entry;
        entry.channelId = pair.first;
        entry.windowIndex = pair.second;
        windows.append(entry);
    }
    layout.setWindows(windows);
    emit saveLayoutResult(MediaGridHooks::addLayout(layout));
}

void VideoSubWinFactory::slot_addUsedChannel(QVector<int> channels)
{
    for (int channelId : qAsConst(channels)) {
        for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins)) {
            if (win && !win->isInUse()) {
                win->setInUse(true);
                win->setChannelId(channelId);
                break;
            }
        }
    }
}

// ---- record segments of playback ----

void VideoSubWinFactory::insertRecordSegment(const QPair<uint, uint> &segment,
                                             QVector<QPair<uint, uint>> &list)
{
    const uint a = segment.first;
    const uint b = segment.second;
    if (list.isEmpty()) {
        list.append(segment);
        return;
    }
    for (int i = 0; i < list.size(); ++i) {
        QPair<uint, uint> &p = list[i];
        const quint64 b1 = quint64(b) + 1;
        if (b1 < p.first) {
            list.insert(i, segment);
            return;
        }
        if (b1 == p.first || b == p.first) {
            p.first = qMin(a, p.first);
            return;
        }
        if (b <= p.second) {
            if (a < p.first)
                p.first = a;
            return;
        }
        if (quint64(a) > quint64(p.second) + 1)
            continue;
        if (a < p.first)
            p.first = a;
        p.second = b;
        while (i + 1 < list.size()) {
            const QPair<uint, uint> q = list.at(i + 1);
            if (b1 < q.first)
                return;
            if (b1 == q.first || b <= q.second) {
                list[i].second = q.second;
                list.removeAt(i + 1);
                return;
            }
            list.removeAt(i + 1);
        }
        return;
    }
    list.append(segment);
}

void VideoSubWinFactory::mergeRecordSegments(const QVector<QPair<uint, uint>> &segments)
{
    if (m_vecRecordSegments.isEmpty()) {
        m_vecRecordSegments = segments;
        return;
    }
    for (const QPair<uint, uint> &segment : segments)
        insertRecordSegment(segment, m_vecRecordSegments);
}

void VideoSubWinFactory::rebuildRecordSegments()
{
    for (auto it = m_mapChannelRecordSegments.constBegin();
         it != m_mapChannelRecordSegments.constEnd(); ++it)
        if (it.key() > 0)
            mergeRecordSegments(it.value());
}

void VideoSubWinFactory::setChannelRecordSegments(const int &channelId,
                                                  const QVector<QPair<uint, uint>> &segments)
{
    const int winId = getWinIdByChannelId(channelId);
    if (VideoSubWin *win = winId > 0 ? getSubWin(winId) : nullptr)
        win->setRecordSegments(segments);
}

void VideoSubWinFactory::removeChannelRecords(const int &channelId)
{
    m_mapChannelRecordSegments.remove(channelId);
    m_vecRecordSegments.clear();
    rebuildRecordSegments();
    const int winId = getWinIdByChannelId(channelId);
    if (VideoSubWin *win = winId > 0 ? getSubWin(winId) : nullptr) {
        win->clearPlaySource();
        win->clearRecordTimes();
    }
}

void VideoSubWinFactory::clearPlaybackData(const bool &clearState)
{
    m_vecRecordSegments.clear();
    m_mapChannelRecordSegments.clear();
    for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins)) {
        if (!win || win->getChannelId() <= 0)
            continue;
        if (clearState)
            win->clearPlaySource();
        win->clearRecordTimes();
    }
}

void VideoSubWinFactory::recordSegmentsFromList(const QVector<RecordList> &records,
                                                QVector<QPair<uint, uint>> &segments)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    for (const RecordList &record : records) {
        const QDateTime begin = QDateTime::fromString(record.beginTime, format);
        const QDateTime end = QDateTime::fromString(record.endTime, format);
        if (!begin.isValid() || !end.isValid())
            continue;
        const uint b = TimeConvertHelper::instance()->dateTimeToSeconds(begin);
        const uint e = TimeConvertHelper::instance()->dateTimeToSeconds(end);
        if (e >= b)
            insertRecordSegment(qMakePair(b, e), segments);
    }
}

void VideoSubWinFactory::slot_addRecordList(ulong currTime, QVector<RecordList> records)
{
    if (records.isEmpty())
        return;
    const QString uid = records.first().channelUid.trimmed();
    if (uid.isEmpty())
        return;
    const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(uid.toStdString());
    if (!channel || channel->get_id() < 1)
        return;
    const int channelId = channel->get_id();
    m_ulCurrTime = currTime;
    QVector<QPair<uint, uint>> segments;
    recordSegmentsFromList(records, segments);
    m_mapChannelRecordSegments.insert(channelId, segments);
    mergeRecordSegments(segments);
    setChannelRecordSegments(channelId, segments);
    for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins)) {
        if (!win)
            return;
        if (win->getChannelId() == channelId) {
            win->setRecordRange(false, MediaGridHooks::isPlayForward(), true, m_ulCurrTime,
                                m_vecRecordSegments);
            return;
        }
    }
}

void VideoSubWinFactory::slot_isSkipTime(int recordBegin, int recordEnd)
{
    qint64 skip = 0;
    if (MediaGridHooks::isPlayForward()) {
        const qint64 t = qint64(uint(recordEnd)) + 1;
        for (const QPair<uint, uint> &segment : qAsConst(m_vecRecordSegments)) {
            if (segment.first <= t && t <= segment.second)
                break;
            if (segment.first > t) {
                skip = segment.first;
                break;
            }
        }
    } else {
        const qint64 t = qint64(uint(recordBegin)) - 1;
        bool inside = false;
        for (const QPair<uint, uint> &segment : qAsConst(m_vecRecordSegments)) {
            if (segment.first <= t && t <= segment.second) {
                inside = true;
                break;
            }
            if (segment.second < t)
                skip = segment.second;
        }
        if (inside)
            skip = 0;
    }
    if (skip > 0) {
        qDebug() << "--------channels need to skip, nCurrTime = " << skip;
        slot_updateActionByCurTime(false, int(skip));
    }
}

void VideoSubWinFactory::slot_updateActionByCurTime(bool locate, int time)
{
    // The loop may run into the event loop (a start waits for its player); a time that
    // arrives meanwhile must not take the windows still to come elsewhere.
    const ulong currTime = ulong(uint(time));
    m_ulCurrTime = currTime;
    if (m_vecRecordSegments.isEmpty())
        return;
    for (const QPointer<VideoSubWin> &win : qAsConst(m_mapSubWins)) {
        if (!win || win->getChannelId() <= 0)
            continue;
        const int channelId = win->getChannelId();
        const auto it = m_mapChannelRecordSegments.constFind(channelId);
        if (it == m_mapChannelRecordSegments.constEnd()) {
            qWarning() << "The record time for nChannelId = " << channelId << " is not exists";
            continue;
        }
        if (it.value().isEmpty()) {
            qDebug() << "The size of vecRecordTimeParam is empty";
            continue;
        }
        win->setRecordRange(locate, MediaGridHooks::isPlayForward(), false, currTime,
                            m_vecRecordSegments);
    }
}

void VideoSubWinFactory::slot_queryError(QString error, QString channelUid)
{
    Q_UNUSED(error)
    Q_UNUSED(channelUid)
}

#include "moc_VideoSubWinFactory.cpp"
