/*
 * Runs a grid of video windows: requests go by signal to a window factory, and the factory's
 * answers come back as slots or are passed on as signals. The first show calls initForm, which
 * creates the windows and makes these connections, so a request emitted earlier does not reach the
 * factory. Split, maximised and full-screen changes all end in layoutWindows, which works from
 * m_nSplitMode, m_bMaximized and m_nMaxWinId. A channel tour is planned in m_scanPlan and carried
 * out by a thread whose layouts return through a queued connection.
 */
#include "media/grid/FormPlayer.h"

#include "media/factory/VideoSubWinFactory.h"
#include "media/grid/GridTourThread.h"
#include "media/grid/MediaGridHooks.h"
#include "media/layoutbar/liveviewOperatorWinWidget.h"
#include "media/split/SplitModeWindowCount.h"
#include "media/window/VideoSubWin.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/QssFormatHelper.h"
#include "app/ui/FullScreenPart.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/pictureflow/PictureFlow.h"

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

FormPlayer::FormPlayer(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FormPlayer"));
    resize(400, 300);
    setWindowTitle(QString());
    setStyleSheet(QString());
    m_pFactory = new VideoSubWinFactory(this);
    m_pNotifyTimer = new QTimer(this);
    m_pNotifyTimer->setSingleShot(true);
}

FormPlayer::~FormPlayer() = default;

int FormPlayer::pairCountOfMode(int mode)
{
    // The layout bar's two-window mode has no grid size of its own.
    if (mode == 12)
        return 2;
    // A mode without a known window count is treated as a single window, so the result is at least
    // 1.
    const int count = windowCountOfSplitMode(mode);
    return count > 0 ? count : 1;
}

void FormPlayer::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    // Windows and connections are made once, on the first show. The flag also holds back
    // resizeEvent, which lays nothing out until it has fallen.
    if (!m_bFirstShow)
        return;
    m_bFirstShow = false;
    initForm();
    slot_setCurWndPos();
}

void FormPlayer::initForm()
{
    if (!m_pFactory)
        return;
    // Windows that exist already are kept; otherwise numbers from 1 to m_nWindowCount are
    // requested.
    if (m_pFactory->subWins().isEmpty())
        m_pFactory->createSubWins(m_nFunctionId, 1, m_nWindowCount);
    VideoSubWinFactory *f = m_pFactory;
    // With this flag Qt refuses a second identical connection between member functions, so one
    // request does not reach the factory twice. It cannot compare lambdas, which is why those
    // connections go without it.
    const auto unique = Qt::UniqueConnection;
    connect(this, &FormPlayer::stop, f, &VideoSubWinFactory::slot_stopVideo, unique);
    connect(this, &FormPlayer::stopAllPlayerVideo, f, &VideoSubWinFactory::slot_stopAllPlayerVideo,
            unique);
    connect(this, &FormPlayer::snapshoot, f, &VideoSubWinFactory::slot_snapShot, unique);
    // The slot is overloaded, so its parameter list has to be named; the empty one picks the
    // version without arguments.
    connect(this, &FormPlayer::ctrlRecord, f, qOverload<>(&VideoSubWinFactory::slot_ctrlRecord),
            unique);
    connect(this, &FormPlayer::continuePlay, f, &VideoSubWinFactory::slot_continuePlay, unique);
    connect(this, &FormPlayer::pause, f, &VideoSubWinFactory::slot_pauseVideo, unique);
    connect(this, &FormPlayer::frameForward, f, &VideoSubWinFactory::slot_playNextFrame, unique);
    connect(this, &FormPlayer::speedPlay, f, &VideoSubWinFactory::slot_speedPlay, unique);
    connect(this, &FormPlayer::restorePlay, f, &VideoSubWinFactory::slot_restorePlay, unique);
    connect(this, &FormPlayer::locateTime, f, &VideoSubWinFactory::slot_locateTime, unique);
    connect(this, &FormPlayer::dragTime, f, qOverload<ulong>(&VideoSubWinFactory::slot_dragTime),
            unique);
    connect(this, &FormPlayer::saveCurrentLayout, f, &VideoSubWinFactory::slot_saveCurrentLayout,
            unique);
    connect(this, &FormPlayer::volume, f, &VideoSubWinFactory::slot_volume, unique);
    connect(this, &FormPlayer::mouseMoveTitle, f, &VideoSubWinFactory::mouseMoveTitle, unique);
    connect(this, &FormPlayer::changeStream, f, &VideoSubWinFactory::slot_changeStreamPlay, unique);
    connect(this, &FormPlayer::startPlay, f, &VideoSubWinFactory::slot_startPlay, unique);
    connect(this, &FormPlayer::stopPlay, f, &VideoSubWinFactory::slot_stopPlay, unique);
    connect(this, &FormPlayer::doubleClickedPlay, f,
            qOverload<int, bool>(&VideoSubWinFactory::slot_doubleClickedPlay), unique);
    connect(this, &FormPlayer::sendSelectedLayout, f, &VideoSubWinFactory::slot_sendSelectedLayout,
            unique);
    connect(this, &FormPlayer::deleteChannel, f, &VideoSubWinFactory::slot_stopChannelId, unique);
    connect(this, &FormPlayer::alarmNotify, f, &VideoSubWinFactory::slot_alarmNotify, unique);
    connect(this, &FormPlayer::addUsedChannel, f, &VideoSubWinFactory::slot_addUsedChannel, unique);
    connect(this, &FormPlayer::addRecordData, f, &VideoSubWinFactory::slot_addRecordList, unique);
    connect(this, &FormPlayer::noRecordData, f, &VideoSubWinFactory::slot_noRecordList, unique);
    connect(this, &FormPlayer::queryError, f, &VideoSubWinFactory::slot_queryError, unique);
    connect(this, &FormPlayer::updateCurTime, f, &VideoSubWinFactory::slot_updateActionByCurTime,
            unique);
    connect(this, &FormPlayer::playWndVideo, f, &VideoSubWinFactory::slot_playWndVideo, unique);
    connect(this, &FormPlayer::moveNavigatiomWidget, f,
            &VideoSubWinFactory::slot_moveNavigatiomWidget, unique);
    connect(this, &FormPlayer::closeTemperatureCurve, f, &VideoSubWinFactory::closeTemperatureCurve,
            unique);

    connect(f, &VideoSubWinFactory::sendWarning, this, &FormPlayer::slot_sendWarning, unique);
    connect(f, &VideoSubWinFactory::snapshotTaken, this, &FormPlayer::slot_snapshotTaken, unique);
    connect(f, &VideoSubWinFactory::doubleclicked, this,
            &FormPlayer::slot_handleDoubleClickWinEvent, unique);
    connect(f, &VideoSubWinFactory::handleWndMax, this, &FormPlayer::slot_handleWndMax, unique);
    connect(f, &VideoSubWinFactory::clearLayoutData, this, &FormPlayer::slot_clearLayoutData,
            unique);
    connect(f, &VideoSubWinFactory::stopScanThread, this, &FormPlayer::slot_stopScanThread, unique);
    connect(f, &VideoSubWinFactory::stopScanThreadCount, this,
            &FormPlayer::slot_stopScanThreadCount, unique);
    connect(f, &VideoSubWinFactory::isConnectServerFailed, this,
            &FormPlayer::slot_isConnectServerFailed, unique);
    connect(f, &VideoSubWinFactory::cpuTooHighPrompt, this, &FormPlayer::slot_cpuTooHighPrompt,
            unique);
    connect(f, &VideoSubWinFactory::startFourEye, this, &FormPlayer::slot_startFourEye, unique);
    // winSelected is connected here and again further down as a forwarded signal. Qt calls
    // receivers in the order of connection, so the correction tools follow the selection before
    // the grid's own listeners hear of it.
    connect(f, &VideoSubWinFactory::winSelected, this, &FormPlayer::slot_windowSelect, unique);
    connect(f, &VideoSubWinFactory::startFishEye, this, &FormPlayer::slot_startFishEye, unique);

    // Joining a signal to a signal forwards it with no slot between, so listeners can connect to
    // the grid and need not know the factory.
    connect(f, &VideoSubWinFactory::ctrlTalkOpenSuccess, this, &FormPlayer::ctrlTalkOpenSuccess,
            unique);
    connect(f, &VideoSubWinFactory::resetSpeed, this, &FormPlayer::resetSpeed, unique);
    connect(f, &VideoSubWinFactory::fullScreen, this, &FormPlayer::fullScreen, unique);
    connect(f, &VideoSubWinFactory::refreshTimeFrame, this, &FormPlayer::refreshTimeFrame, unique);
    connect(f, &VideoSubWinFactory::closeAll, this, &FormPlayer::closeAll, unique);
    connect(f, &VideoSubWinFactory::close, this, &FormPlayer::close, unique);
    connect(f, &VideoSubWinFactory::saveLayoutResult, this, &FormPlayer::saveLayoutResult, unique);
    connect(f, &VideoSubWinFactory::showFisheyeMode, this, &FormPlayer::showFisheyeMode, unique);
    connect(f, &VideoSubWinFactory::fisheyeStatus, this, &FormPlayer::fisheyeStatus, unique);
    connect(f, &VideoSubWinFactory::sendOpenFileMode, this, &FormPlayer::sendOpenFileMode, unique);
    connect(f, &VideoSubWinFactory::playbackTime, this, &FormPlayer::playbackTime, unique);
    connect(f, &VideoSubWinFactory::refreshCtrlState, this, &FormPlayer::refreshCtrlState, unique);
    connect(f, &VideoSubWinFactory::happenError, this, &FormPlayer::happenError, unique);
    connect(f, &VideoSubWinFactory::readFileFinish, this, &FormPlayer::readFileFinish, unique);
    connect(f, &VideoSubWinFactory::winSelected, this, &FormPlayer::winSelected, unique);
    connect(f, &VideoSubWinFactory::openTemperatureCurve, this, &FormPlayer::openTemperatureCurve,
            unique);
    connect(f, &VideoSubWinFactory::initSuccess, this, &FormPlayer::initSuccess, unique);
    connect(f, &VideoSubWinFactory::closeFourEye, this,
            [this](int winId) { MediaGridHooks::closeFourEyeTool(this, winId); });
    connect(f, &VideoSubWinFactory::closeFishEye, this,
            [this](int winId) { MediaGridHooks::closeFishEyeTool(this, winId); });

    // Dropping the former connection first leaves exactly one alarm connection however often this
    // runs. The handle is kept so that doBeforeClose can cut it.
    disconnect(m_alarmConnection);
    m_alarmConnection = connect(ZrpClientAlarmManager::instance(),
                                &ZrpClientAlarmManager::signalAlarmNotifyReceived, this,
                                &FormPlayer::slot_alarmNotifyReceived);
    connect(m_pNotifyTimer, &QTimer::timeout, this, &FormPlayer::slot_userNotifyStopAllPlayer,
            unique);
    // The hook may return no thread; the tour code therefore tests m_pTourThread and shows plain
    // layouts without it. The connection is queued with the factory as its context, so a layout
    // sent by the thread is applied in the factory's thread, where its widgets live.
    if (!m_pTourThread) {
        m_pTourThread = MediaGridHooks::createTourThread(this);
        if (m_pTourThread)
            m_tourConnection = connect(
                    m_pTourThread.data(), &GridTourThread::sendSelectedLayout, f,
                    [f](QVector<QPair<int, int>> layout, const bool &clearScan) {
                        f->slot_sendSelectedLayout(layout, clearScan);
                    },
                    Qt::QueuedConnection);
    }
    // Key presses reach event(), and so the shortcuts, only when the grid can take the focus.
    setFocusPolicy(Qt::StrongFocus);
}

void FormPlayer::doCancel()
{
    // Full screen: Escape leaves it. Otherwise the grid is a part of its window (a page, the
    // alarm video dialog), whose Escape it is.
    if (m_bFullScreen)
        emit fullScreen();
    else
        BaseWidget::doCancel();
}

// Each pair is a channel and its window number. The list is cut at the first window beyond the
// current split, which relies on rising window numbers: with four windows and pairs for windows 1,
// 3, 5 and 6, the loop stops at index 2 and two pairs remain.
QVector<QPair<int, int>> FormPlayer::getWindowChannels()
{
    QVector<QPair<int, int>> pairs =
            m_pFactory ? m_pFactory->getWindowChannels() : QVector<QPair<int, int>>();
    const int count = pairCountOfMode(m_nSplitMode);
    for (int i = 0; i < pairs.size(); ++i) {
        if (pairs.at(i).second > count) {
            pairs.resize(i);
            break;
        }
    }
    return pairs;
}

void FormPlayer::doBeforeClose()
{
    // Both connections are cut before the windows go, so that no new tour step or alarm is passed
    // to windows being destroyed.
    disconnect(m_tourConnection);
    disconnect(m_alarmConnection);
    if (m_pFactory)
        m_pFactory->destroyAllSubWins();
}

VideoSubWin *FormPlayer::getSubWin(int windowId) const
{
    return m_pFactory ? m_pFactory->getSubWin(windowId) : nullptr;
}

// Created on first request, which is why other methods test m_pPictureFlow before using it. As a
// Qt::Tool it is a window of its own, so its geometry is set in global coordinates, and being
// transparent for input it lets the mouse through to the video below.
PictureFlow *FormPlayer::getPictureFlow()
{
    if (!m_pPictureFlow) {
        m_pPictureFlow = new PictureFlow(this);
        m_pPictureFlow->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint |
                                       Qt::WindowTransparentForInput);
        m_pPictureFlow->setAttribute(Qt::WA_TranslucentBackground);
        if (!layout())
            new QHBoxLayout(this);
        layout()->addWidget(m_pPictureFlow);
        m_pPictureFlow->hide();
    }
    return m_pPictureFlow;
}

// Records the state and tells the factory, but moves nothing; slot_setFullScreen changes the
// geometry. The flag decides what Escape does and whether a resize moves the picture overlay.
void FormPlayer::setFullScreen(bool full)
{
    m_bFullScreen = full;
    if (m_pFactory)
        m_pFactory->setFullScreen(full);
}

// Callers make sure that the factory exists. All windows are hidden before the new rectangles are
// applied, so that windows of the former split do not stay on top of the new one.
void FormPlayer::layoutWindows(const QRect &area)
{
    QMap<int, QRect> rects;
    if (m_bMaximized) {
        // Mode 0 yields a rectangle for window 1, which is then handed to the maximised window.
        // With window 5 maximised the map ends up with the single key 5.
        m_pFactory->calcLayoutRects(0, area, rects);
        const QRect first = rects.value(1);
        rects.clear();
        rects.insert(m_nMaxWinId, first);
    } else {
        m_pFactory->calcLayoutRects(m_nSplitMode, area, rects);
    }
    m_mapWindowRects = rects;
    m_pFactory->hideAllSubWins();
    m_pFactory->setSubWinGeometries(m_mapWindowRects);
    m_pFactory->resizePlayers(m_mapWindowRects);
}

void FormPlayer::slot_setCurWndPos()
{
    if (!m_pFactory)
        return;
    layoutWindows(QRect(QPoint(0, 0), size()));
}

// Also serves to leave the maximised state: the current mode is ignored only when no window is
// maximised.
void FormPlayer::slot_setLayout(int p_nLayoutModel)
{
    if (!m_bMaximized && p_nLayoutModel == m_nSplitMode)
        return;
    // Done before m_nMaxWinId is cleared, since the number is needed to switch that window's
    // stream back.
    if (m_bMaximized && m_nMaxWinId > 0 && m_pFactory)
        m_pFactory->switchMaximizedStream(m_nMaxWinId, false);
    m_bMaximized = false;
    m_nMaxWinId = 0;
    if (m_pFactory)
        m_pFactory->setFixedWindow(false, 0);
    m_nSplitMode = p_nLayoutModel;
    slot_setCurWndPos();
}

// The split is set before the channels go out, so the windows named in the pairs are already laid
// out when the factory gets them.
void FormPlayer::setLayoutWithChannels(int mode, const QVector<QPair<int, int>> &pairs)
{
    if (m_bMaximized || mode != m_nSplitMode)
        slot_setLayout(mode);
    emit sendSelectedLayout(pairs, false);
}

void FormPlayer::setLayoutWithChannelsChecked(int mode, const QVector<QPair<int, int>> &pairs,
                                              bool start, int pollingTime)
{
    if (start) {
        setLayoutWithChannels(mode, pairs);
        // The time is in seconds: 30 starts a countdown of 30000 ms. Starting a running timer
        // again restarts its countdown, and when it runs out slot_userNotifyStopAllPlayer ends the
        // live view. With 0 or less no countdown is started.
        if (pollingTime > 0)
            m_pNotifyTimer->start(pollingTime * 1000);
        return;
    }
    QVector<int> channels;
    for (const auto &pair : pairs)
        channels.append(pair.first);
    emit stopPlay(channels);
    QVector<int> shown;
    const QVector<QPair<int, int>> windowPairs = getWindowChannels();
    for (const auto &pair : windowPairs)
        shown.append(pair.first);
    // Sorting and dropping repeats lets the lists be compared as sets: 7, 3, 7 and 3, 7 both
    // become 3, 7.
    auto normalise = [](QVector<int> &list) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    };
    normalise(channels);
    normalise(shown);
    if (channels == shown)
        emit sendUserNotifyEnd();
}

// The first call enlarges winId and the next one restores the split. When restoring, winId is
// ignored and the window recorded in m_nMaxWinId is used. Mode 0 is left alone because it is
// itself the layout used for a maximised window.
void FormPlayer::toggleMaximized(int winId)
{
    if (!m_pFactory || m_nSplitMode == 0)
        return;
    if (m_bMaximized) {
        m_bMaximized = false;
    } else {
        m_bMaximized = true;
        m_nMaxWinId = winId;
    }
    // Kept in a local for the calls below; m_nMaxWinId must stay set through layoutWindows, which
    // reads it while maximised, and is cleared only at the end of a restore.
    const int target = m_nMaxWinId;
    layoutWindows(QRect(QPoint(0, 0), size()));
    m_pFactory->setFixedWindow(m_bMaximized, target);
    m_pFactory->switchMaximizedStream(target, m_bMaximized);
    if (!m_bMaximized)
        m_nMaxWinId = 0;
}

void FormPlayer::slot_handleDoubleClickWinEvent(int winId)
{
    toggleMaximized(winId);
}

void FormPlayer::slot_handleWndMax(int p_nWinID, bool p_bHasWinBig)
{
    // The sender states whether it believes a window is enlarged. A request that disagrees with
    // the grid is dropped, because toggling would then go the wrong way: false while a window is
    // maximised changes nothing.
    if (p_bHasWinBig != m_bMaximized)
        return;
    toggleMaximized(p_nWinID);
}

// Takes one of three ways. Without a factory or when blocked, it only hides the picture overlay;
// in place, it only shows or hides the overlay over the grid; otherwise the grid becomes a
// frameless window and is resized.
void FormPlayer::slot_setFullScreen(bool p_bFullScreen)
{
    if (!m_pFactory || m_bFullScreenBlocked) {
        if (m_pPictureFlow)
            m_pPictureFlow->hide();
        return;
    }
    if (m_bInPlaceFullScreen) {
        if (p_bFullScreen) {
            if (m_pPictureFlow) {
                m_pPictureFlow->setGeometry(QRect(mapToGlobal(QPoint(0, 0)), size()));
                m_pPictureFlow->show();
            }
        } else if (m_pPictureFlow) {
            m_pPictureFlow->hide();
        }
        return;
    }
    if (m_pTourThread && m_pTourThread->isRunning())
        m_pTourThread->restartDwell();
    // Changing window flags hides a visible widget, which is why the way into full screen needs
    // show() after the geometry is set.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    QRect screenRect;
    if (!p_bFullScreen) {
        emit showWnd();
        setGeometry(m_rectSaved);
    } else {
        emit hideWnd();
        // Must be read before the grid is enlarged, because leaving full screen restores this
        // rectangle.
        m_rectSaved = geometry();
        // Picks the screen under the middle of the grid, then the primary screen, and a fixed 1280
        // by 720 area when Qt reports neither.
        QScreen *screen = QGuiApplication::screenAt(mapToGlobal(rect().center()));
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        screenRect = screen ? screen->geometry() : QRect(0, 0, 1280, 720);
        setGeometry(screenRect);
        show();
    }
    // Qt holds back resize events while a widget is hidden, so the layout cannot be left to
    // resizeEvent here.
    layoutWindows(QRect(QPoint(0, 0), size()));
    // Escape in the full-screen grid leaves it, whichever of its windows has the focus.
    FullScreenPart::follow(this, p_bFullScreen, [this] {
        // Tested when Escape arrives, not when the handler is installed, so a key that comes after
        // full screen has ended does nothing.
        if (m_bFullScreen)
            emit fullScreen();
    });
    if (!p_bFullScreen) {
        if (m_pPictureFlow)
            m_pPictureFlow->hide();
    } else if (m_pPictureFlow) {
        // Leaves 50 pixels free above and below: on a screen 1080 high that starts at 0, the
        // overlay is 980 high and ends at 1030. The lower bound keeps the height from going
        // negative on a screen under 100 high.
        m_pPictureFlow->setGeometry(screenRect.x(), 50, screenRect.width(),
                                    qMax(0, screenRect.height() - 100));
        m_pPictureFlow->show();
    }
}

void FormPlayer::resizeEvent(QResizeEvent *event)
{
    // In-place full screen leaves the grid inside its page, and the overlay, a separate window,
    // does not follow a resize by itself.
    if (!m_bFullScreenBlocked && m_bInPlaceFullScreen && m_bFullScreen && m_pPictureFlow) {
        m_pPictureFlow->setGeometry(QRect(mapToGlobal(QPoint(0, 0)), size()));
        m_pPictureFlow->show();
    }
    BaseWidget::resizeEvent(event);
    // The windows fill the grid whatever resized it (a page's body made full screen, say),
    // not only when the split or the shell asks.
    if (m_pFactory && !m_bFirstShow && event->oldSize() != event->size())
        layoutWindows(QRect(QPoint(0, 0), size()));
}

void FormPlayer::paintEvent(QPaintEvent *event)
{
    // A grid that is a window of its own (full screen) paints the page's dark background under
    // its empty windows, as they look inside the page, not the window system's light grey.
    if (isWindow()) {
        // Black stands in when the style lookup gives an invalid colour.
        const QColor page =
                QssFormatHelper::instance()->getColor(QStringLiteral("$background_color_2"));
        QPainter painter(this);
        painter.fillRect(rect(), page.isValid() ? page : QColor(Qt::black));
    }
    BaseWidget::paintEvent(event);
}

void FormPlayer::mouseMoveEvent(QMouseEvent *event)
{
    emit sendMousePos(event->pos().y());
    BaseWidget::mouseMoveEvent(event);
}

// Compares the key's text with the configured shortcuts and returns true when one was used. The
// tests run in order, so if two shortcuts are set to the same keys the earlier one wins.
bool FormPlayer::handleShortcut(QKeyEvent *event)
{
    const QString text = AppContext::keyEventToText(event);
    // A key without text must not go on to the comparisons, where it would match a shortcut that
    // is set to nothing.
    if (text.trimmed().isEmpty())
        return false;
    AppContext *context = AppContext::instance();
    if (text == context->getPreviewFullScreenShortcut()) {
        emit fullScreen();
        event->accept();
        return true;
    }
    if (text == context->getCaptureShortcut()) {
        emit snapshoot();
        event->accept();
        return true;
    }
    if (text == context->getRecordingShortcut()) {
        emit ctrlRecord();
        event->accept();
        return true;
    }
    if (text == context->getLockScreenShortcut()) {
        emit lockscreen();
        return true;
    }
    return false;
}

bool FormPlayer::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Returning true consumes the key, so a grid that is hidden or in an inactive window
        // neither acts on it nor passes it to its parent.
        if (!isActiveWindow() || !isVisible())
            return true;
        if (handleShortcut(key))
            return true;
        // Comes after the shortcuts, so a shortcut set to Escape takes precedence over leaving
        // full screen.
        if (key->key() == Qt::Key_Escape) {
            key->accept();
            doCancel();
            return true;
        }
        return BaseWidget::event(event);
    }
    // The correction tools float as windows of their own, which Qt does not hide together with
    // this widget, so they are closed here. Changing the window flags for full screen hides a
    // visible grid and therefore passes here too.
    if (event->type() == QEvent::Hide) {
        MediaGridHooks::closeFourEyeTool(this, -1);
        MediaGridHooks::closeFishEyeTool(this, -1);
    }
    return BaseWidget::event(event);
}

// ---- channel tour ----

void FormPlayer::slot_sendSelectedLayout(QVector<LayoutinfoStruct> p_vecChannel, int p_nLayoutMode,
                                         int p_nPollingTime)
{
    // Compares position by position, so the same windows in another order count as a change.
    auto sameWindows = [this](const QVector<LayoutinfoStruct> &windows) {
        if (windows.size() != m_vecLayoutWindows.size())
            return false;
        for (int i = 0; i < windows.size(); ++i)
            if (windows.at(i).channelId != m_vecLayoutWindows.at(i).channelId ||
                windows.at(i).windowIndex != m_vecLayoutWindows.at(i).windowIndex ||
                windows.at(i).channelUid != m_vecLayoutWindows.at(i).channelUid)
                return false;
        return true;
    };
    // A repeated request is dropped, as going on would reset a tour that is already running. An
    // empty list is never treated as a repeat, so it can still clear the layout.
    if (!p_vecChannel.isEmpty() && sameWindows(p_vecChannel) && p_nLayoutMode == m_nSplitMode &&
        p_nPollingTime == m_scanPlan.dwell())
        return;
    if (!m_pFactory)
        return;
    slot_setLayout(p_nLayoutMode);
    m_vecLayoutWindows = p_vecChannel;
    m_scanPlan.fill(p_nPollingTime, p_vecChannel);
    QVector<int> touring;
    // tourWindows stands first because it fills the list of windows to mark. A tour also needs a
    // positive dwell time and a thread; otherwise the plan is shown as a still layout.
    const bool tour = m_scanPlan.tourWindows(touring) && p_nPollingTime > 0 && m_pTourThread;
    emit refreshScanButtonState(tour, p_nPollingTime);
    // The former tour and its marks are cleared before the new ones are set, so windows that no
    // longer tour do not keep their mark.
    if (m_pTourThread)
        m_pTourThread->resetTour();
    m_pFactory->clearMarks();
    if (tour) {
        m_pFactory->setMarkedWindows(touring, true);
        m_pTourThread->setPlan(m_scanPlan.dwell(), m_scanPlan.channelsByWindow());
        m_pTourThread->setOn(true);
        // A thread still running simply takes over the new plan; only an idle one is started.
        if (!m_pTourThread->isRunning())
            m_pTourThread->startTour();
        return;
    }
    emit sendSelectedLayout(m_scanPlan.firstChannels(), false);
}

void FormPlayer::slot_clearLayoutData()
{
    // With the remembered windows gone, the next request differs even if it names the same
    // channels, so it is carried out and not dropped as a repeat.
    m_vecLayoutWindows.clear();
}

// Called after the plan was edited. While some window still has a tour the thread gets the changed
// plan, without being switched on, so a paused tour is not resumed; otherwise the tour ends.
void FormPlayer::refreshTour()
{
    QVector<int> touring;
    if (m_scanPlan.tourWindows(touring) && m_scanPlan.dwell() > 0 && m_pTourThread) {
        m_pTourThread->setPlan(m_scanPlan.dwell(), m_scanPlan.channelsByWindow());
        m_pFactory->setMarkedWindows(touring, true);
        return;
    }
    stopTour();
}

// The button state and the marks are reset even when no thread is running, so the display agrees
// with a tour that never started.
void FormPlayer::stopTour()
{
    if (m_pTourThread && m_pTourThread->isRunning()) {
        m_pTourThread->resetTour();
        m_scanPlan.clear();
    }
    emit refreshScanButtonState(false, 0);
    if (m_pFactory)
        m_pFactory->clearMarks();
}

// A positive window number changes that window alone: window 3 with channel 12 keeps 12, and with
// channel 0 gets an empty list. Zero or a negative number ends the whole tour.
void FormPlayer::slot_stopScanThread(int p_nWinId, int p_nChannelId)
{
    if (!m_pTourThread) {
        qDebug() << "scan thread is null!";
        return;
    }
    if (p_nWinId > 0) {
        // A window the operator stopped (no channel) leaves the tour; one given a channel
        // keeps that channel.
        m_scanPlan.setWindowChannels(
                p_nWinId, p_nChannelId > 0 ? QVector<int> {p_nChannelId} : QVector<int>());
        refreshTour();
        return;
    }
    stopTour();
}

// p_nCount has two meanings. With p_bWndCount it is a number of windows and must equal the length
// of the list: 3 with channels 5, 8, 9 fills windows 1, 2 and 3. Without it, it is a window
// number: 4 with channel 7 gives window 4 that channel, and further channels are ignored. Other
// input leaves the plan unchanged and is only logged.
void FormPlayer::slot_stopScanThreadCount(int p_nCount, bool p_bWndCount,
                                          QVector<int> p_vecChannelId)
{
    if (!p_vecChannelId.isEmpty() && p_nCount > 0) {
        if (p_bWndCount) {
            if (p_nCount == p_vecChannelId.size()) {
                for (int i = 0; i < p_nCount; ++i)
                    m_scanPlan.setWindowChannels(i + 1, QVector<int> {p_vecChannelId.at(i)});
                refreshTour();
                return;
            }
        } else {
            m_scanPlan.setWindowChannels(p_nCount, QVector<int> {p_vecChannelId.first()});
            refreshTour();
            return;
        }
    }
    qDebug() << "Droped count of windows don't equal the count of channels!";
}

// Switches a running tour on or off without ending its thread; the thread itself is started by
// slot_sendSelectedLayout.
void FormPlayer::slot_startScan(bool p_bStart)
{
    if (m_pTourThread && m_pTourThread->isRunning())
        m_pTourThread->setOn(p_bStart);
    else
        qDebug() << "scan thread having started!";
}

void FormPlayer::slot_upLoop()
{
    // Needs the tour to be running and switched on, so a paused tour is not moved by hand.
    if (m_pTourThread && m_pTourThread->isRunning() && m_pTourThread->isOn())
        m_pTourThread->step(-1);
    else
        qDebug() << "scan thread having started!";
}

void FormPlayer::slot_downLoop()
{
    // Same conditions as slot_upLoop, but with 0 as the step argument where that slot passes -1.
    if (m_pTourThread && m_pTourThread->isRunning() && m_pTourThread->isOn())
        m_pTourThread->step(0);
    else
        qDebug() << "scan thread having started!";
}

// ---- tools and messages ----

void FormPlayer::slot_startFourEye()
{
    // Without a factory the number is -1, and no window is looked up for a number below 1. The
    // tool is shown only if the selected window has its four-eye mode open.
    const int winId = m_pFactory ? m_pFactory->getSelectedWinId() : -1;
    VideoSubWin *win = winId > 0 ? m_pFactory->getSubWin(winId) : nullptr;
    if (!win || !win->isFourEyeOpen()) {
        qDebug() << "-----------slot_startFourEye, winID = " << winId;
        return;
    }
    MediaGridHooks::showFourEyeTool(this, win);
}

void FormPlayer::slot_startFishEye()
{
    // The same steps as slot_startFourEye, with the fisheye state as the condition.
    const int winId = m_pFactory ? m_pFactory->getSelectedWinId() : -1;
    VideoSubWin *win = winId > 0 ? m_pFactory->getSubWin(winId) : nullptr;
    if (!win || !win->isFishEyeOpen()) {
        qDebug() << "-----------slot_startFishEye, winID = " << winId;
        return;
    }
    MediaGridHooks::showFishEyeTool(this, win);
}

void FormPlayer::slot_windowSelect(QString channelUid)
{
    Q_UNUSED(channelUid)
    // A shown tool follows the selected window: the tool hooks decide whether one is shown.
    const int winId = m_pFactory ? m_pFactory->getSelectedWinId() : -1;
    // The window comes from the factory's selection and not from the signal's channel, so a window
    // without a channel is handled as well.
    VideoSubWin *win = winId > 0 ? m_pFactory->getSubWin(winId) : nullptr;
    if (!win)
        return;
    // The two modes are tested separately, so moving from a four-eye window to a fisheye window
    // closes one tool and shows the other.
    if (win->isFourEyeOpen())
        MediaGridHooks::showFourEyeTool(this, win);
    else
        MediaGridHooks::closeFourEyeTool(this, winId);
    if (win->isFishEyeOpen())
        MediaGridHooks::showFishEyeTool(this, win);
    else
        MediaGridHooks::closeFishEyeTool(this, winId);
}

void FormPlayer::slot_3dPtzEnable(int channelId, bool bFlag)
{
    if (!m_pFactory)
        return;
    // Goes through all windows without stopping at a match, since one channel may be open in
    // several. The pointer test skips windows that have been deleted.
    for (const QPointer<VideoSubWin> &win : m_pFactory->subWins())
        if (win && win->getChannelId() == channelId)
            win->set3DSupported(bFlag);
}

void FormPlayer::slot_receiveServer(liveviewOperatorWinWidget *p_pObjServer)
{
    if (m_pFactory)
        m_pFactory->addListener(p_pObjServer);
}

void FormPlayer::slot_alarmNotifyReceived(ParlexAlarmMessage alarmMessage, int count)
{
    Q_UNUSED(count)
    if (!isVisible())
        return;
    // Alarms name a channel by its uid, while the windows work with numeric ids. An unknown uid is
    // still passed on, with id 0.
    const ParlexChannel *channel = ZrpClient::instance()->getChannelByUid(alarmMessage.get_uid());
    emit alarmNotify(channel ? channel->get_id() : 0);
}

void FormPlayer::slot_cpuTooHighPrompt()
{
    KtMessageBoxFlowDownWidget::showMessage(AppLanguageTr::text(QStringLiteral("TK_CupTooHigh")),
                                            this, KtMessageBoxFlowDownWidget::MessageWarning);
}

void FormPlayer::slot_isConnectServerFailed(bool p_bIsFailed)
{
    // The same signal reports failure and recovery: true puts the error up and false takes it down
    // again.
    if (p_bIsFailed)
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::text(QStringLiteral("TK_ConnectServiceFailed")), this,
                KtMessageBoxFlowDownWidget::MessageError);
    else
        KtMessageBoxFlowDownWidget::hideMessage();
}

void FormPlayer::slot_sendWarning(QString p_strText)
{
    // Every text that comes here is a refusal or a failure (no free window, a talk that did
    // not start or stop): it is shown as a warning, never with the success picture.
    KtMessageBoxFlowDownWidget::showMessage(p_strText, this,
                                            KtMessageBoxFlowDownWidget::MessageWarning);
}

void FormPlayer::slot_snapshotTaken(bool ok, QString path)
{
    if (ok)
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::text(QStringLiteral("TK_CaptureSuccess")) + path, this,
                KtMessageBoxFlowDownWidget::MessageSuccess);
    else
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::text(QStringLiteral("TK_CaptureFailed")), this,
                KtMessageBoxFlowDownWidget::MessageWarning);
}

void FormPlayer::slot_saveCurrentLayout(QString p_strLayoutName)
{
    // m_nSplitMode keeps the split even while one window is maximised, so the layout is saved with
    // its real mode.
    emit saveCurrentLayout(m_nSplitMode, p_strLayoutName);
}

void FormPlayer::slot_browseRecord(ulong p_ulTime)
{
    emit dragTime(p_ulTime);
}

void FormPlayer::slot_moveNavigatiomWidget()
{
    emit moveNavigatiomWidget();
}

void FormPlayer::slot_stopAllPlayer()
{
    // The request names live players only, the same one that is sent when the countdown runs out.
    emit stopAllPlayerVideo(PlayerTypeLive, true, false);
}

void FormPlayer::slot_userNotifyStopAllPlayer()
{
    // The timer has already stopped when it calls this, but a direct call may come during the
    // countdown; stopping it prevents a second end. The players are told to stop before the end is
    // announced.
    m_pNotifyTimer->stop();
    emit stopAllPlayerVideo(PlayerTypeLive, true, false);
    emit sendUserNotifyEnd();
}

#include "moc_FormPlayer.cpp"
