/*
 * Runs one video window: it gives out the native handle of its play rectangle, turns player events
 * into a window state and dresses the window to match. Play, stop, zoom and snapshot wishes leave
 * as signals. Player events enter through event(), handlePlayStateEvent translates them to
 * m_nPlayState values, and refreshPlayStatus switches the loading sign, error label, style and Qt
 * painting. That state then steers the mouse, show, resize and stream-information code. The title
 * bar, stream information, snapshot label and snapshot timer do not exist until initForm has run,
 * so their pointers are tested before use.
 */
#include "media/window/VideoSubWin.h"

#include "app/events/NestedEventLoop.h"
#include "media/manager/ObserverManage.h"
#include "media/streaminfo/StreamInfoTextWidget.h"
#include "media/title/videoTitleWidget.h"
#include "media/window/FormPlayRect.h"

#include "serverlink/CuZRPClientManager.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "widgets/dialog/KtLoaddingWidget.h"

#include "app/core/AppContext.h"
#include "app/events/PlayStateChangeEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/QssFormatHelper.h"

#include "platform/parlex/generated/ParlexDevparams.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace {
constexpr int kSnapshotPathShowMs = 1000;

// Requests of the video windows go out through the device-parameter manager.
CuZRPClientManager *windowRequests()
{
    return ZRPClientDeviceParamManager::instance();
}
} // namespace

VideoSubWin::VideoSubWin(QWidget *parent)
    : BaseWidget(parent)
    , m_pUi(std::make_unique<Ui>())
{
    // Registration lets signals carry these types through queued connections, which copy their
    // arguments by way of the meta-type system.
    qRegisterMetaType<PlayCtrlParam>("PlayCtrlParam");
    qRegisterMetaType<PlayerType>("PlayerType");
    setFunctionId(1);
    setObjectName(QStringLiteral("VideoSubWin"));
    resize(400, 300);
    setStyleSheet(QStringLiteral("background-color: transparent;"));
    m_pUi->verticalLayout = new QVBoxLayout(this);
    m_pUi->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pUi->verticalLayout->setSpacing(0);
    // The margin of one pixel keeps the play rectangle clear of the outermost pixels, where
    // paintEvent draws the selection border.
    m_pUi->verticalLayout->setContentsMargins(1, 1, 1, 1);
    m_pUi->playRectWidget = new FormPlayRect(this);
    m_pUi->verticalLayout->addWidget(m_pUi->playRectWidget);
    m_pPlayRect = m_pUi->playRectWidget;
    connect(this, &VideoSubWin::showNoVideoWidget, m_pPlayRect,
            &FormPlayRect::slot_showNoVideoWidget);
    // This has to follow the connect above; emitted earlier, it would leave the play rectangle
    // without its first style.
    emit showNoVideoWidget(QStringLiteral("unSelected"));
    m_pLoading = new KtLoaddingWidget(m_pPlayRect, false);
    m_pLoading->hide();
    m_pErrorLabel = new QLabel(m_pPlayRect);
    m_pErrorLabel->setObjectName(QStringLiteral("ErrorShowLabel"));
    m_pErrorLabel->setAlignment(Qt::AlignCenter);
    m_pErrorLabel->setAttribute(Qt::WA_TranslucentBackground);
    m_pErrorLabel->hide();
}

VideoSubWin::~VideoSubWin() = default;

void VideoSubWin::set3DSupported(bool v)
{
    m_b3DPossible = v;
    setCursor(Qt::ArrowCursor);
}

// Just stores the figures. They reach the overlay when applyStreamInfoTexts runs, after the next
// successful encode-parameter reply.
void VideoSubWin::setStreamValues(int bitRate, int width, int height, int frameRate, int codecType)
{
    m_nBitRate = bitRate;
    m_nWidth = width;
    m_nHeight = height;
    m_nFrameRate = frameRate;
    m_nCodecType = codecType;
}

qint64 VideoSubWin::getPlayRectWndHandle()
{
    // internalWinId reports the present handle without creating one, while winId creates the
    // native window if there is none. Reading them in this order lets the log show whether the
    // handle came into being or changed here.
    const qint64 before = qint64(m_pPlayRect->internalWinId());
    const qint64 handle = qint64(m_pPlayRect->winId());
    qDebug() << "--------VideoSubWin::getPlayRectWndHandle, nWinID = " << m_nWinId
             << ", hwnd = " << handle << ", before change winId = " << before;
    return handle;
}

void VideoSubWin::setPlayRectUpdatesEnabled(bool enabled)
{
    m_pPlayRect->setPlayUpdatesEnabled(enabled);
}

// A text given before initForm has built the title bar is dropped here. The channel name survives
// because setChannelId also keeps it in m_strTitleText, which initForm applies to the new title
// bar.
void VideoSubWin::setTitleText(const QString &text)
{
    if (m_pTitleWidget)
        m_pTitleWidget->setTitleText(text);
}

void VideoSubWin::setTitleAudioState(bool on)
{
    if (m_pTitleWidget)
        m_pTitleWidget->setAudioState(on);
}

void VideoSubWin::setTitleIntercomState(bool on)
{
    if (m_pTitleWidget)
        m_pTitleWidget->setIntercomState(on);
}

void VideoSubWin::setTitleRecordState(bool on)
{
    if (m_pTitleWidget)
        m_pTitleWidget->setRecordState(on);
}

void VideoSubWin::setTitleAudioEnabled(bool enabled)
{
    if (m_pTitleWidget)
        m_pTitleWidget->audioButton()->setEnabled(enabled);
}

void VideoSubWin::setTitleIntercomEnabled(bool enabled)
{
    if (m_pTitleWidget)
        m_pTitleWidget->intercomButton()->setEnabled(enabled);
}

void VideoSubWin::setTitleRecordEnabled(bool enabled)
{
    if (m_pTitleWidget)
        m_pTitleWidget->recordButton()->setEnabled(enabled);
}

void VideoSubWin::showErrorCode(const int &code)
{
    showErrorText(ZRPErrorCodeTranslator::instance()->translate(code));
}

// Blank text is ignored and leaves the label as it was. The full text is stored because the label
// itself holds a shortened copy, which layoutErrorLabel must work out again for each new size.
void VideoSubWin::showErrorText(const QString &text)
{
    if (!m_pErrorLabel || text.trimmed().isEmpty())
        return;
    m_strErrorText = text;
    layoutErrorLabel();
    m_pErrorLabel->show();
}

// Fits the label to the play rectangle and shortens the stored text with an ellipsis at the right.
// The label is resized first because the shortening depends on its width.
void VideoSubWin::layoutErrorLabel()
{
    m_pErrorLabel->resize(m_pPlayRect->size());
    m_pErrorLabel->move(0, 0);
    const QFontMetrics metrics(m_pErrorLabel->font());
    m_pErrorLabel->setText(
            metrics.elidedText(m_strErrorText, Qt::ElideRight, m_pErrorLabel->width()));
    // The tooltip carries the full message when it was cut; otherwise it is emptied so that an
    // older message does not linger.
    m_pErrorLabel->setToolTip(metrics.horizontalAdvance(m_strErrorText) > m_pErrorLabel->width()
                                      ? m_strErrorText
                                      : QString());
}

void VideoSubWin::hideErrorLabel()
{
    // isHidden reports the label's own flag, not whether it is on screen. The label is therefore
    // hidden even while a parent is hidden, and does not come back when that parent is shown.
    if (m_pErrorLabel && !m_pErrorLabel->isHidden())
        m_pErrorLabel->hide();
}

void VideoSubWin::hideStreamInfo()
{
    if (m_pStreamInfo && !m_pStreamInfo->isHidden())
        m_pStreamInfo->hide();
}

void VideoSubWin::hideLoading()
{
    if (m_pLoading && !m_pLoading->isHidden())
        m_pLoading->stopLoadding();
}

// Fits the overlays to the current size. During playback Qt's painting of the play rectangle is
// off, so it is turned on for the changes and then put back; a rectangle that was already painting
// is left alone.
void VideoSubWin::refreshOverlays()
{
    const bool wasOff = !m_pPlayRect->playUpdatesEnabled();
    if (wasOff)
        m_pPlayRect->setPlayUpdatesEnabled(true);
    if (m_pErrorLabel && !m_pErrorLabel->isHidden())
        layoutErrorLabel();
    // The path label sits at screen coordinates worked out for the old geometry, so it is hidden
    // rather than moved.
    if (m_pSnapshotPathLabel)
        m_pSnapshotPathLabel->hide();
    if (m_pLoading && !m_pLoading->isHidden())
        m_pLoading->moveToParentCenter();
    if (wasOff)
        m_pPlayRect->setPlayUpdatesEnabled(false);
}

// Asks for a stop by signal and changes no state here. Kind 1 also sets the clear-state flag, so
// the factory shows the window as stopped; kind 0 leaves the look of the window to the caller.
void VideoSubWin::stopPlay(const int &kind, const bool &keep)
{
    PlayCtrlParam param;
    param.winId = m_nWinId;
    param.kind = kind;
    param.setClearState(kind == 1);
    param.setKeep(keep);
    emit stop(param);
}

void VideoSubWin::placeAndShow(const QRect &rect)
{
    setGeometry(rect);
    show();
}

// Gives the area inside the one-pixel border in the window's own coordinates: a window of 400 by
// 300 yields (1, 1, 398, 298). A null window yields a null rectangle.
QRect VideoSubWin::playAreaRect(QWidget *window)
{
    return window ? QRect(1, 1, window->width() - 2, window->height() - 2) : QRect();
}

QRect VideoSubWin::geometryRect(QWidget *window)
{
    return window ? window->geometry() : QRect();
}

// An empty channel list sends nothing.
void VideoSubWin::emitPlayAllFileVideo(QVector<int> channels, bool flag)
{
    if (!channels.isEmpty())
        emit playAllFileVideo(m_nWinId, channels, flag);
}

void VideoSubWin::emitDrawVideoFlag(bool flag)
{
    emit changeDrawVideoFlag(m_nWinId, flag);
}

void VideoSubWin::showNoVideoStyle()
{
    emit showNoVideoWidget(m_bSelected ? QStringLiteral("selected") : QStringLiteral("unSelected"));
}

// The selected and unselected looks of the play rectangle apply while the window is stopped (state
// 1). In other states just the border changes, which update() repaints.
void VideoSubWin::setSelected(bool selected)
{
    m_bSelected = selected;
    if (m_nPlayState == 1)
        showNoVideoStyle();
    update();
}

void VideoSubWin::setWinVisible(bool visible)
{
    QWidget::setVisible(visible);
}

// Enters a new play state and returns true, or returns false for a negative or unchanged state.
// Repeated player events therefore do not restart the loading sign or send another stop. A state
// without a case is still stored and still returns true.
bool VideoSubWin::refreshPlayStatus(const int &state, const int &error)
{
    if (state < 0 || state == m_nPlayState)
        return false;
    // Stored before the signals below go out, so a handler that calls back with the same state
    // finds it unchanged and returns at once.
    m_nPlayState = state;
    switch (state) {
    case 0:
    case 4:
        m_pPlayRect->setPlayUpdatesEnabled(true);
        emit showNoVideoWidget(QStringLiteral("playing"));
        hideLoading();
        showErrorCode(error);
        // Kind 0 leaves the clear-state flag off, so this stop does not ask the factory to show
        // the window as stopped and the error text can stay in view.
        stopPlay(0, false);
        break;
    case 1:
        qDebug() << "--------VideoSubWin::refreshPlayStatus: player has stopped, winID = "
                 << m_nWinId;
        // Painting must be back on before the style changes, or Qt could not draw the picture for
        // a stopped window.
        m_pPlayRect->setPlayUpdatesEnabled(true);
        hideErrorLabel();
        hideLoading();
        showNoVideoStyle();
        setTitleText(QString());
        break;
    case 2:
        hideErrorLabel();
        m_pPlayRect->setPlayUpdatesEnabled(true);
        emit showNoVideoWidget(QStringLiteral("playing"));
        if (!m_pLoading)
            m_pLoading = new KtLoaddingWidget(m_pPlayRect, false);
        m_pLoading->startLoadding();
        break;
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
        hideLoading();
        hideErrorLabel();
        emit showNoVideoWidget(QStringLiteral("playing"));
        // From here on the player library draws into the native window; Qt's painting goes off so
        // that it does not paint over the video.
        m_pPlayRect->setPlayUpdatesEnabled(false);
        break;
    default:
        break;
    }
    return true;
}

// Sends the same request as stopPlay(0, false), then puts on the no-video look at once without
// touching m_nPlayState.
void VideoSubWin::stopVideo()
{
    PlayCtrlParam param;
    param.winId = m_nWinId;
    param.kind = 0;
    // Must be cleared explicitly, because a fresh PlayCtrlParam has this flag set.
    param.setClearState(false);
    param.setKeep(false);
    emit stop(param);
    showNoVideoStyle();
}

void VideoSubWin::resetWindowState()
{
    if (m_bAudioOpen)
        slot_startAudio();
}

// False just for the source that is already playing here in state 3. The same source in another
// state, or a different source, may be started.
bool VideoSubWin::isPlayable(const QString &source)
{
    return !(source == m_strPlaySource && m_nPlayState == 3);
}

void VideoSubWin::showSnapshotPath(const char *path)
{
    if (!m_pSnapshotPathLabel)
        return;
    // The label is a window of its own and needs screen coordinates. For a window 400 wide it gets
    // a width of 390 and a height of 80, starting 5 pixels right of and 10 below the window's
    // corner; qMax keeps the width of a very narrow window from going negative.
    m_pSnapshotPathLabel->setGeometry(
            QRect(mapToGlobal(QPoint(5, 10)), QSize(qMax(0, width() - 10), 80)));
    m_pSnapshotPathLabel->setMinimumWidth(qMax(0, m_pPlayRect->width() - 10));
    m_pSnapshotPathLabel->setMaximumWidth(qMax(0, m_pPlayRect->width() - 10));
    m_pSnapshotPathLabel->setText(AppLanguageTr::text(QStringLiteral("TK_CaptureSuccess")) +
                                  QString::fromUtf8(path ? path : ""));
    m_pSnapshotPathLabel->show();
    QTimer::singleShot(kSnapshotPathShowMs, this, &VideoSubWin::slot_hideSnapShootPathLabel);
}

void VideoSubWin::slot_close()
{
    m_bInUse = false;
}

// Reacts to the deletion of a device if the window's channel belongs to it. The signal names the
// device and not its channels, so they are fetched and searched for the window's own.
void VideoSubWin::slot_signalDeviceInfoChanged(ParlexDevice device, ParlexOperatorType kind)
{
    if (kind != PARLEX_OPERATOR_DELETE || m_nChannelId <= 0)
        return;
    std::vector<ParlexChannel> channels;
    ZrpClient::instance()->getChannelsOfDevice(device.get_id(), channels);
    for (const ParlexChannel &channel : channels) {
        if (channel.get_id() == m_nChannelId) {
            slot_close();
            return;
        }
    }
}

// Binds the window to a channel. An id of 0 or less clears the binding and the title, the current
// id changes nothing, and an id the client does not know leaves the previous binding in place. For
// a new channel that is not marked, the audio ability is requested; the answer arrives later in
// handleAsyncReply and sets m_bTalkSupported.
void VideoSubWin::setChannelId(const int &id)
{
    if (id <= 0) {
        m_nChannelState = -1;
        m_nChannelId = 0;
        m_bTalkSupported = false;
        m_strTitleText.clear();
        setTitleText(QString());
        return;
    }
    if (id == m_nChannelId)
        return;
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelById(id);
    if (!channel)
        return;
    m_nChannelId = id;
    m_strTitleText = QString::fromStdString(channel->get_channel_name());
    setTitleText(m_strTitleText);
    m_nChannelState = channel->get_channel_state();
    if (isMarked()) {
        m_bTalkSupported = false;
        return;
    }
    const ParlexDevice *device = client->getDevicesById(channel->get_device_id());
    if (!device)
        return;
    ParlexGetAudioEncodeAbilityRequestMessage request;
    request.setChannelUID(channel->get_channel_uid());
    request.setCMUID(std::to_string(device->get_cmu_id()));
    // The handle is kept so that handleAsyncReply can tell the answer to this request from answers
    // to others.
    m_nPendingRequest = windowRequests()->sendAsyncMessage(request, this, 0);
}

// Shows the overlay while information is switched on, the window plays in state 3, is visible and
// lies in the active top-level window; otherwise hides it. Each call also places the overlay again
// and, if no request is open, asks for the encode parameters. The texts are not touched here but
// when the reply arrives.
void VideoSubWin::updateStreamInfo(int streamId)
{
    QWidget *top = window();
    if (!m_bStreamInfo || m_nPlayState != 3 || !top || !top->isActiveWindow() || !isVisible()) {
        hideStreamInfo();
        return;
    }
    if (!m_pStreamInfo)
        return;
    m_pStreamInfo->show();
    positionStreamInfo();
    // A window narrower than MinBitRateWidth has no room for both texts, so the bit rate is left
    // out.
    m_pStreamInfo->setSecondLabelVisible(width() >= MinBitRateWidth);
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelById(m_nChannelId);
    if (!channel)
        return;
    const ParlexDevice *device = client->getDevicesById(channel->get_device_id());
    if (!device)
        return;
    // One request at a time; its answer comes back as an event, so a slow platform never
    // holds up the GUI thread.
    if (m_nStreamInfoRequest != 0)
        return;
    ParlexGetVideoEncodeParamRequestMessage request;
    request.setChannelUID(channel->get_channel_uid());
    request.setCMUID(std::to_string(device->get_cmu_id()));
    m_nStreamInfoStream = streamId;
    m_nStreamInfoRequest = windowRequests()->sendAsyncMessage(request, this, 0);
    if (m_nStreamInfoRequest == 0)
        qWarning() << "getVideoEncodeParam fail";
}

void VideoSubWin::applyStreamInfoTexts()
{
    if (!m_pStreamInfo)
        return;
    // For 1920 by 1080 at 25 frames this gives the codec text followed by (1920*1080*25fps). The
    // bit rate begins with four spaces, which set it apart from the first text.
    const QString first = AppTranslationHelper::getCodecText(m_nCodecType) +
            QStringLiteral("(%1*%2*%3fps)").arg(m_nWidth).arg(m_nHeight).arg(m_nFrameRate);
    const QString second = QStringLiteral("    %1 Kbps").arg(m_nBitRate);
    m_pStreamInfo->setSplitMode(m_nSplitMode);
    QFont font;
    font.setPointSize(30);
    font.setWeight(75);
    // Unchanged texts are skipped, which spares the overlay a new layout on each reply.
    if (m_pStreamInfo->firstText() != first) {
        m_pStreamInfo->setTextFont(font);
        m_pStreamInfo->setFirstText(first);
    }
    if (m_pStreamInfo->secondText() != second) {
        m_pStreamInfo->setTextFont(font);
        m_pStreamInfo->setSecondText(second);
    }
}

void VideoSubWin::positionTitle()
{
    if (!m_pTitleWidget)
        return;
    // The buttons are brought up to date here because the title bar is placed just before it is
    // shown, so they match the window's current abilities.
    m_pTitleWidget->setFishEyeAvailable(m_bFishEye);
    m_pTitleWidget->setFourEyeAvailable(m_bFourEye);
    m_pTitleWidget->set3DEnabled(m_b3DPossible);
    m_pTitleWidget->set3DState(m_b3DOpen);
    m_pTitleWidget->resize(qMax(0, width() - 2), TitleHeight);
    // The title bar is positioned on the screen, not inside this widget, so the window's corner is
    // mapped first; the extra pixel keeps the border visible.
    m_pTitleWidget->move(mapToGlobal(QPoint(0, 0)) + QPoint(1, 1));
}

void VideoSubWin::positionStreamInfo()
{
    if (!m_pStreamInfo)
        return;
    m_pStreamInfo->resize(qMax(0, width() - 2), StreamInfoHeight);
    // Starts at the window's lower left corner and goes up by the overlay's height, so its lower
    // edge meets that of the window.
    m_pStreamInfo->move(mapToGlobal(QPoint(0, height())) + QPoint(1, -StreamInfoHeight));
}

// Opens the menu if the last press lay inside the window, so a release whose press began elsewhere
// opens none. Without an event the cursor position is used. popup() returns at once and does not
// wait for a choice.
void VideoSubWin::popupContextMenu(QMouseEvent *event)
{
    if (!rect().contains(QPoint(m_nPressX, m_nPressY)))
        return;
    QMenu *menu = getMenu();
    if (menu && !menu->isEmpty())
        menu->popup(event ? event->globalPos() : QCursor::pos());
}

void VideoSubWin::startContinuousSnapshot()
{
    if (!m_pSnapshotTimer || m_pSnapshotTimer->isActive())
        return;
    const int seconds = AppConfigHelper::instance()->getLiveStreamConfig().CaptureInterval;
    // A configured interval of 5 seconds becomes 5000 ms; zero or a negative value falls back to
    // DefaultSnapshotMs.
    m_pSnapshotTimer->start(seconds > 0 ? seconds * 1000 : DefaultSnapshotMs);
    setContinuousSnapshotState(true);
    // Called directly so that the first picture is taken now and not after a whole interval. The
    // slot does nothing while m_bContinuousSnapshot is false, so the state has to be set before
    // this call.
    slot_continuouslySnapshootTimer();
}

void VideoSubWin::stopContinuousSnapshot()
{
    if (!m_pSnapshotTimer || !m_pSnapshotTimer->isActive())
        return;
    m_pSnapshotTimer->stop();
    setContinuousSnapshotState(false);
}

// Skips the picture while the navigation window that contains this one is minimised. The timer
// keeps running, so snapshots resume by themselves once that window is restored.
void VideoSubWin::slot_continuouslySnapshootTimer()
{
    if (!m_bContinuousSnapshot)
        return;
    QVector<QWidget *> parents;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        parents.append(w);
    QWidget *navigation = nullptr;
    for (QWidget *candidate : AppContext::instance()->getNavigationWindows()) {
        if (parents.contains(candidate)) {
            navigation = candidate;
            break;
        }
    }
    if (navigation && navigation->isMinimized())
        return;
    emit continuitySnapshoot();
}

void VideoSubWin::slot_hardwareAcceleration()
{
    // While observers are still being notified the switch is refused with a warning, so one change
    // of decode mode does not start in the middle of another.
    if (ObserverManage::instance()->isNotifying()) {
        emit sendWarning(AppLanguageTr::text(QStringLiteral("TK_DecodeModeChanging")));
        return;
    }
    AppConfigHelper *config = AppConfigHelper::instance();
    // The whole login configuration is read, one field is flipped and everything is written back,
    // which keeps the other settings.
    AppConfigLogin login = config->getLoginConfig();
    login.HardwareAcceleration = !login.HardwareAcceleration;
    config->setLoginConfig(login);
}

void VideoSubWin::slot_hideSnapShootPathLabel()
{
    if (m_pSnapshotPathLabel)
        m_pSnapshotPathLabel->hide();
}

// Keeps the split mode for the stream-information overlay and sends the style name again:
// "playing" in each state but 1, otherwise the look that fits the selection.
void VideoSubWin::slot_setLayoutMode(int p_nLayoutMode)
{
    m_nSplitMode = p_nLayoutMode;
    if (m_nPlayState != 1)
        emit showNoVideoWidget(QStringLiteral("playing"));
    else
        showNoVideoStyle();
}

void VideoSubWin::slot_stretch()
{
    emit videoStretch(m_nWinId, true);
}

void VideoSubWin::slot_defultRatio()
{
    if (m_bStretched)
        toggleStretch();
    emit videoStretch(m_nWinId, false);
}

void VideoSubWin::slot_restoreWindow()
{
    m_bZoomed = false;
    emit restoreVideo();
}

// Builds the parts that the constructor leaves out. It may run more than once: each part is
// created when its pointer is null, and the device signal is connected uniquely.
void VideoSubWin::initForm()
{
    // Pending events are handled before the null checks. If one of them leads back into initForm,
    // the parts built there are found below and not made twice.
    NestedEventLoop::processEvents();
    if (!m_pSnapshotTimer) {
        m_pSnapshotTimer = new QTimer(this);
        connect(m_pSnapshotTimer, &QTimer::timeout, this,
                &VideoSubWin::slot_continuouslySnapshootTimer);
    }
    if (!m_pTitleWidget) {
        m_pTitleWidget = new videoTitleWidget(this);
        // A channel may have been set before the title bar existed; its name was kept for this
        // moment.
        m_pTitleWidget->setTitleText(m_strTitleText);
        connect(m_pTitleWidget, &videoTitleWidget::closeVideo, this, &VideoSubWin::slot_close);
        connect(m_pTitleWidget, &videoTitleWidget::startRecord, this, &VideoSubWin::slot_Record);
        connect(m_pTitleWidget, &videoTitleWidget::openAudio, this, &VideoSubWin::slot_startAudio);
        connect(m_pTitleWidget, &videoTitleWidget::startIntercom, this,
                &VideoSubWin::slot_intercom);
        connect(m_pTitleWidget, &videoTitleWidget::start3D, this, &VideoSubWin::slot_start3D);
        connect(m_pTitleWidget, &videoTitleWidget::startFourEye, this, &VideoSubWin::startFourEye);
        connect(m_pTitleWidget, &videoTitleWidget::startFishEye, this, &VideoSubWin::startFishEye);
        connect(m_pTitleWidget, &videoTitleWidget::startSnap, this, &VideoSubWin::slot_snapshoot);
    }
    if (!m_pStreamInfo)
        m_pStreamInfo = StreamInfoTextWidget::create(this);
    if (!m_pSnapshotPathLabel) {
        m_pSnapshotPathLabel = new QLabel(m_pPlayRect);
        m_pSnapshotPathLabel->setObjectName(QStringLiteral("SnapShootPathLabel"));
        m_pSnapshotPathLabel->adjustSize();
        m_pSnapshotPathLabel->setWordWrap(true);
        // These flags turn the child label into a top-level window, which is why showSnapshotPath
        // places it in screen coordinates. The play rectangle remains its parent and deletes it.
        m_pSnapshotPathLabel->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint |
                                             Qt::CustomizeWindowHint);
        m_pSnapshotPathLabel->setAttribute(Qt::WA_TranslucentBackground);
        m_pSnapshotPathLabel->hide();
    }
    // Without UniqueConnection another run of initForm would add a second connection, and one
    // signal would call the slot twice.
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &VideoSubWin::slot_signalDeviceInfoChanged, Qt::UniqueConnection);
    setMouseTracking(true);
    setAcceptDrops(true);
}

void VideoSubWin::doAfterWidgetShow()
{
    initForm();
    emit initSuccess();
}

// Sorts the custom events. Play states end here, while play times and grid results go on to the
// base class after they are handled. An asynchronous reply stops here if handleAsyncReply returns
// true.
bool VideoSubWin::event(QEvent *event)
{
    if (!event) {
        qWarning() << "VideoSubWin::event, event is NULL!";
        return false;
    }
    const int type = event->type();
    if (type == kPlayStateChangeEventType ||
        event->type() == VarnokEvent::registeredPlayStateType()) {
        handlePlayStateEvent(event);
        return true;
    }
    if (type == kPlayTimeChangeEventType || event->type() == VarnokEvent::registeredPlayTimeType())
        managerPlaybackTime(event);
    else if (event->type() == VarnokEvent::registeredGridLocateType())
        managerGridLocateSuccess(event);
    else if (type == kZRPAsyncMessageRecvEventType && handleAsyncReply(event))
        return true;
    return BaseWidget::event(event);
}

// Translates player states to window states: 2 stays 2, 5 becomes 3, 7 and 13 become 0, and 3, 11
// and 12 become 4. Player state 5 thus enters refreshPlayStatus as 3, which hides the loading sign
// and hands painting to the player.
void VideoSubWin::handlePlayStateEvent(QEvent *event)
{
    auto *stateEvent = dynamic_cast<PlayStateChangeEvent *>(event);
    if (!stateEvent) {
        qWarning() << "VideoSubWin::event PlayStateChange is NULL!";
        return;
    }
    const int playerState = stateEvent->m_nState;
    int state = -1;
    int error = 0;
    switch (playerState) {
    case 2:
        state = 2;
        break;
    case 3:
        state = 4;
        // A failed opening that brings no code of its own is reported as ErrOpenFailed, so the
        // user still gets a message.
        error = stateEvent->m_nCode != 0 ? stateEvent->m_nCode : ErrOpenFailed;
        break;
    case 5:
        state = 3;
        break;
    case 6:
        // Player state 6 carries statistics in the order bit rate, width, height, frame rate and
        // codec. It is no change of state, hence the early return.
        setStreamValues(stateEvent->m_nStatistics[0], stateEvent->m_nStatistics[1],
                        stateEvent->m_nStatistics[2], stateEvent->m_nStatistics[3],
                        stateEvent->m_nStatistics[4]);
        return;
    case 7:
    case 13:
        state = 0;
        error = stateEvent->m_nCode;
        break;
    case 11:
        state = 4;
        error = stateEvent->m_nCode;
        break;
    case 12:
        state = 4;
        break;
    default:
        // The state remains -1, which refreshPlayStatus rejects, so an unknown value leaves the
        // window unchanged.
        qWarning() << "VideoSubWin::event unknown play state" << playerState << m_nWinId;
        break;
    }
    // A stopped window ignores the last words of its old stream, except that no decoding
    // capacity was left for it.
    if (m_nPlayState == 1 && (state == 0 || (state == 4 && error != ErrNoDecodeCapacity)))
        return;
    // A stream can change state while the window is hidden; drawing is switched off again so that
    // it does not draw for a window nobody sees.
    if (!isVisible())
        emit changeDrawVideoFlag(m_nWinId, false);
    qDebug() << "Play state = " << playerState << ", nError = " << error << ", winId = " << m_nWinId
             << ", currPlayState = " << m_nPlayState;
    refreshPlayStatus(state, error);
}

// Matches a reply to one of two open requests by its handle: encode parameters or audio ability.
// True means the event ends here, false lets the base class see it too.
bool VideoSubWin::handleAsyncReply(QEvent *event)
{
    auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(event);
    if (!reply)
        return false;
    const long handle = reply->getRequestHandle();
    if (m_nStreamInfoRequest != 0 && handle == m_nStreamInfoRequest) {
        // Cleared before the result is checked, so a failed or empty answer does not block later
        // requests from updateStreamInfo.
        m_nStreamInfoRequest = 0;
        auto *response =
                dynamic_cast<ParlexGetVideoEncodeParamResponseMessage *>(reply->getResponse());
        if (reply->getResultCode() != 0 || !response) {
            qWarning() << "getVideoEncodeParam fail" << reply->getResultCode();
            return true;
        }
        if (response->get().empty()) {
            qWarning() << "getVideoEncodeParam is empty";
            return true;
        }
        // The texts come from the values the play job reports for this window.
        if (m_pStreamInfo && !m_pStreamInfo->isHidden())
            applyStreamInfoTexts();
        return true;
    }
    // An answer to an earlier request, for example for the channel shown before, is logged and
    // dropped so that it cannot set the talk ability of the current one.
    if (handle != m_nPendingRequest) {
        qWarning() << "VideoSubWin::event reqHandle mis match!" << m_nPendingRequest << " "
                   << handle;
        return true;
    }
    ParlexMessage *response = reply->getResponse();
    if (!response) {
        qWarning() << "VideoSubWin::event respMsg is NULL" << reply->getResultCode();
        return true;
    }
    if (response->getClassName() == "ParlexGetAudioEncodeAbilityResponseMessage") {
        if (auto *ability = dynamic_cast<ParlexGetAudioEncodeAbilityResponseMessage *>(response))
            m_bTalkSupported = ability->ability_value;
    }
    // The audio-ability reply is passed on even after its value has been taken.
    return false;
}

// Adds 5 pixels to the system's drag distance, so a slightly shaky click does not zoom. With a
// drag distance of 10 the zoom starts at a width of 15.
int VideoSubWin::zoomDragMinimum()
{
    return QApplication::startDragDistance() + 5;
}

void VideoSubWin::mousePressEvent(QMouseEvent *event)
{
    // The press point is kept for each button: it is the fixed corner of the zoom rectangle and
    // also the point popupContextMenu tests.
    m_nPressX = event->pos().x();
    m_nPressY = event->pos().y();
    if (!m_pTitleWidget)
        return;
    // A press on the visible title bar belongs to the title bar and must not start a zoom or
    // select the window. Its position is on the screen, so it is mapped into this window before
    // the comparison.
    if (m_bShowTitle && m_pTitleWidget->isVisible() &&
        QRect(mapFromGlobal(m_pTitleWidget->pos()), m_pTitleWidget->size())
                .contains(event->pos())) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // The rectangle of an earlier drag is dropped, or a plain click could zoom to it again on
        // release.
        m_rectZoom = QRect();
        m_bZoomSelecting = true;
    }
    // A press on an unselected window asks for its selection by signal instead of going to the
    // base class.
    if (m_bSelected)
        QWidget::mousePressEvent(event);
    else
        emit selectWindow(m_nWinId);
}

// Spans the rectangle between the press point and the pointer in whichever direction the drag
// goes. A press at (100, 80) and a pointer at (60, 120) give left 60, top 80, width 40 and height
// 40. Leaving the window, or entering the title strip while titles are on, empties it, so a
// release there does not zoom.
void VideoSubWin::updateZoomRect(int x, int y)
{
    const int top = m_bShowTitle ? TitleHeight : 0;
    if (x < 0 || y < top || x > width() || y > height())
        m_rectZoom = QRect();
    else
        m_rectZoom = QRect(qMin(m_nPressX, x), qMin(m_nPressY, y), qAbs(x - m_nPressX),
                           qAbs(y - m_nPressY));
    m_bZoomRectDrawn = true;
    // The frame is drawn once the drag is wide enough, zooming is allowed and neither the four-eye
    // nor the fish-eye view is on.
    if (!m_bFourEye && !m_bFishEye && m_bZoomAllowed && m_rectZoom.width() >= zoomDragMinimum()) {
        m_bZoomed = true;
        m_pPlayRect->showZoomRect(m_rectZoom);
    }
}

// True for states other than failed (0 and 4), stopped (1) and loading (2), so zooming needs a
// picture to work on.
static bool isStreamShowing(int state)
{
    return state != 0 && state != 1 && state != 2 && state != 4;
}

void VideoSubWin::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->pos();
    if (m_bZoomSelecting && isStreamShowing(m_nPlayState))
        updateZoomRect(pos.x(), pos.y());
    if (m_pTitleWidget) {
        // The title bar appears while the pointer is in the top strip of a window that is not
        // stopped, and goes when it leaves. It is placed anew before each show because the window
        // may have moved since.
        if (pos.x() > 0 && pos.x() < width() && pos.y() > 0 && pos.y() < TitleHeight &&
            m_bShowTitle && m_nPlayState != 1) {
            positionTitle();
            m_pTitleWidget->show();
        } else {
            m_pTitleWidget->hide();
        }
    }
    if (!m_bZoomSelecting)
        event->ignore();
    QWidget::mouseMoveEvent(event);
}

// Ends a zoom drag or opens the context menu. The selection flags are reset on each path, so the
// next press starts afresh.
void VideoSubWin::mouseReleaseEvent(QMouseEvent *event)
{
    // A right release during a left drag cancels the drag and opens no menu; the left release that
    // follows finds no selection and does not zoom.
    if (m_bZoomSelecting && event->button() == Qt::RightButton) {
        m_bZoomRectDrawn = false;
        m_bZoomSelecting = false;
        return;
    }
    m_pPlayRect->setZoomRectVisible(false);
    if (event->button() == Qt::RightButton) {
        popupContextMenu(event);
    } else if (event->button() == Qt::LeftButton && m_bZoomSelecting &&
               m_rectZoom.width() >= zoomDragMinimum() && isStreamShowing(m_nPlayState)) {
        m_bZoomSelecting = false;
        // The signal carries the rectangle in this window's coordinates as left, top, width and
        // height.
        if (m_bZoomAllowed)
            emit zoomIn(m_rectZoom.left(), m_rectZoom.top(), m_rectZoom.width(),
                        m_rectZoom.height());
        hideStreamInfo();
    }
    m_bZoomRectDrawn = false;
    m_bZoomSelecting = false;
}

void VideoSubWin::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit doubleclicked(m_nWinId);
        // Runs after the signal, so that if a receiver has already resized the window, the
        // overlays are fitted to the new size.
        refreshOverlays();
    }
}

void VideoSubWin::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    QPen pen(QssFormatHelper::instance()->getColor(
            m_bSelected ? QStringLiteral("$border_color_3") : QStringLiteral("$border_color_1")));
    pen.setWidth(1);
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.setPen(pen);
    // A one-pixel pen covers one pixel more than the size given to drawRect. For a window of 400
    // by 300, passing 399 and 299 puts the right and lower lines on the last visible pixels.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void VideoSubWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refreshOverlays();
    // In states 6 and 7 the player is asked to refresh, since Qt does not repaint the play
    // rectangle itself while its updates are off.
    if (m_nPlayState == 6 || m_nPlayState == 7)
        emit playerRefresh(false, m_nWinId);
}

void VideoSubWin::showEvent(QShowEvent *event)
{
    // The first show merely repaints the window. Later ones may meet a running stream and need the
    // steps below.
    if (m_bFirstShowOnly) {
        m_bFirstShowOnly = false;
        update();
    } else if (m_nPlayState == 3 || (m_nPlayState >= 5 && m_nPlayState <= 8)) {
        // Painting is switched on for the refresh and off again afterwards, because in these
        // states the play rectangle belongs to the player.
        m_pPlayRect->setPlayUpdatesEnabled(true);
        update();
        if (m_nPlayState >= 5 && m_nPlayState <= 7)
            emit playerRefresh(false, m_nWinId);
        m_pPlayRect->setPlayUpdatesEnabled(false);
    }
    // Counterpart of the false sent by hideEvent: drawing resumes when the window is back.
    emit changeDrawVideoFlag(m_nWinId, true);
    BaseWidget::showEvent(event);
}

void VideoSubWin::hideEvent(QHideEvent *event)
{
    // The stream information and the title bar are placed on the screen in their own right, so
    // they are hidden here explicitly and do not stay behind without their window.
    hideStreamInfo();
    if (m_pTitleWidget && !m_pTitleWidget->isHidden())
        m_pTitleWidget->hide();
    hideSideIcon();
    emit changeDrawVideoFlag(m_nWinId, false);
    BaseWidget::hideEvent(event);
}

#include "moc_VideoSubWin.cpp"
