#include "media/factory/VideoSubWinFactory.h"

#include "media/factory/FactoryChannelLookup.h"
#include "media/factory/FisheyeParamStore.h"
#include "media/factory/VideoSubWinCreators.h"
#include "media/layoutbar/liveviewOperatorWinWidget.h"
#include "media/split/SplitModeWindowCount.h"
#include "media/window/VideoSubWin.h"

#include "app/settings/AppConfigHelper.h"

#include <QDebug>
#include <QWidget>

using FactoryChannelLookup::cachedChannel;

namespace {

// Windows a split mode shows (the two-window mode counts its two).
int windowsOfMode(int mode)
{
    return mode == 12 ? 2 : windowCountOfSplitMode(mode);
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

VideoSubWin *VideoSubWinFactory::getSubWinByChannelId(const int &channelId) const
{
    const int winId = getWinIdByChannelId(channelId);
    return winId > 0 ? getSubWin(winId) : nullptr;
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

#include "moc_VideoSubWinFactory.cpp"
