/*
 * Runs one live video window on top of VideoSubWin: it follows the play state, retries broken
 * streams, offers the context menu and turns mouse, wheel and drop input into signals. Audio, talk
 * and recording are asked for by signal, and their state returns through setters such as
 * setRecordState(), which bring flag, menu entry and title bar into line. initForm() creates the
 * timers and an empty menu; getMenu() fills it on first use, so lookups in m_mapActions allow for
 * missing entries. Encode parameters and point temperatures are requested asynchronously and reach
 * event() as replies matched by request handle. While m_bMarked is set, automatic reconnection and
 * much of the menu are off.
 */
#include "media/liveview/LiveViewVideoSubWin.h"

#include "media/title/SuspendedIconLabel.h"

#include "app/core/AppContext.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/startup/AppExit.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/thermal/ZRPClientInfraredManager.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

namespace {
constexpr int kStreamInfoMs = 1000;
constexpr int kRecordMarkMs = 1000;
// Compared with m_nAlarmCounter in slot_updateAlarmRect(), which lets the counter reach 11 before
// it ends the flashing.
constexpr int kAlarmTicks = 10;
constexpr int kMaximiseMs = 10000;
// The QEvent type number under which event() expects asynchronous replies; it lies in Qt's range
// for user events, which starts at 1000.
constexpr int kAsyncReplyEvent = 1003;

// These two keys identify menu entries but are not looked up as texts: keyText() builds their
// captions from one shared text and a digit.
const char *const kStream2Key = "TK_Secondarystream1";
const char *const kStream3Key = "TK_Secondarystream2";

// Gives the caption of a menu entry. The two secondary streams share one translated word and get
// "1" or "2" appended; other keys are translated as they stand.
QString keyText(const QString &key)
{
    if (key == QLatin1String(kStream2Key))
        return AppLanguageTr::text(QStringLiteral("TK_Secondarystream")) + QStringLiteral("1");
    if (key == QLatin1String(kStream3Key))
        return AppLanguageTr::text(QStringLiteral("TK_Secondarystream")) + QStringLiteral("2");
    return AppLanguageTr::text(key);
}
} // namespace

QVector<int> LiveViewVideoSubWin::windowTypes()
{
    return {1, 14, 23, 25, 39, 46};
}

LiveViewVideoSubWin::LiveViewVideoSubWin(QWidget *parent)
    : VideoSubWin(parent)
{
}

// Frees what has no Qt parent, namely the menu and the drag preview; the timers are children of
// the window and go with it.
LiveViewVideoSubWin::~LiveViewVideoSubWin()
{
    // slot_Record() may have registered this object as a quit task; the registration has to end
    // before the object does.
    if (m_bQuitGuard)
        unregisterAppQuitTask(this);
    if (m_pThermalTimer)
        m_pThermalTimer->stop();
    // The menu was created without a parent. Deleting it also deletes the submenus and the actions
    // that have it as their parent.
    delete m_pMenu;
    closeDragPreview();
}

void LiveViewVideoSubWin::initForm()
{
    VideoSubWin::initForm();
    // Creates and connects a timer just once, so a second initForm() call, or a reconnect timer
    // already made by startReconnectTimer(), does not lead to a double connection and a slot that
    // runs twice per tick.
    auto makeTimer = [this](QTimer *&timer, void (LiveViewVideoSubWin::*slot)()) {
        if (timer)
            return;
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, slot);
    };
    makeTimer(m_pStreamInfoTimer, &LiveViewVideoSubWin::slot_StreamInfoTimerOut);
    makeTimer(m_pRecordTimer, &LiveViewVideoSubWin::slot_recordIconTimerOut);
    makeTimer(m_pReconnectTimer, &LiveViewVideoSubWin::slot_reConnect);
    makeTimer(m_pAlarmTimer, &LiveViewVideoSubWin::slot_updateAlarmRect);
    // Unlike the other timers this one starts at once and keeps running;
    // slot_getThermalTemperature() decides on each tick whether there is anything to ask for. The
    // outer check keeps a repeated initForm() from restarting it.
    if (!m_pThermalTimer) {
        makeTimer(m_pThermalTimer, &LiveViewVideoSubWin::slot_getThermalTemperature);
        m_pThermalTimer->start(ThermalMs);
    }
    if (!m_pMenu)
        m_pMenu = new QMenu();
}

void LiveViewVideoSubWin::retranslateTexts()
{
    for (auto it = m_mapActions.constBegin(); it != m_mapActions.constEnd(); ++it)
        it.value()->setText(keyText(it.key()));
    if (m_pMenuRatio)
        m_pMenuRatio->setTitle(AppLanguageTr::text(QStringLiteral("TK_WindowRatio")));
    if (m_pMenuStream)
        m_pMenuStream->setTitle(AppLanguageTr::text(QStringLiteral("TK_StreamType")));
}

// ---- play state ----

void LiveViewVideoSubWin::setSelected(bool selected)
{
    // The base is called on a real change only, so selecting a selected window again costs no work
    // there.
    if (selected != m_bSelected)
        VideoSubWin::setSelected(selected);
}

bool LiveViewVideoSubWin::refreshPlayStatus(const int &state, const int &error)
{
    // Negative states and repeats of the current state are dropped unless m_bForceRefresh asks for
    // the same state to be applied again. The return value tells the caller whether the state was
    // handled.
    if (!m_bForceRefresh && (state < 0 || state == m_nPlayState))
        return false;
    // A failure report without a code of its own (the end of a stream that already reported
    // its error) keeps that error: a final error must not turn into a retry, nor a retry
    // into a dead window.
    const bool failed = state == 0 || state == 4;
    // For example, state 4 with code 12 followed by state 0 with code 0 keeps 12, while going from
    // state 3 to state 4 with code 0 stores 0, because the window had not failed before.
    const bool wasFailed = m_nPlayState == 0 || m_nPlayState == 4;
    if (!(failed && wasFailed && error == 0))
        m_nErrorCode = error;
    // The flag is cleared before the signal goes out, so the message is sent once for each time it
    // was set.
    if (m_bConnectFailedPending) {
        m_bConnectFailedPending = false;
        emit isConnectServerFailed(false);
    }
    switch (state) {
    case 0:
    case 4:
        setPlayRectUpdatesEnabled(true);
        emit showNoVideoWidget(QStringLiteral("playing"));
        hideLoading();
        showErrorCode(m_nErrorCode);
        // Stored before stopPlay(), so that code run by that call already sees the failed state.
        m_nPlayState = state;
        // A retry needs both an unmarked window and an error that is not final. The broken stream
        // is stopped first and the timer started afterwards; in the other cases the error text
        // just stays on screen.
        if (!m_bMarked && !LiveWindowMath::isFinalPlayError(m_nErrorCode)) {
            stopPlay(0, false);
            qInfo() << "--------MEDIAPLAY_STATUS_ABNORMAL, Reconnect, winId = " << m_nWinId;
            startReconnectTimer();
        } else {
            qInfo() << "--------MEDIAPLAY_STATUS_ABNORMAL, unReconnect, winId = " << m_nWinId;
        }
        break;
    case 1:
        m_bForceRefresh = false;
        m_nPlayState = state;
        qInfo() << "--------MEDIAPLAY_STATUS_STOP, winId = " << m_nWinId;
        setPlayRectUpdatesEnabled(true);
        if (m_pSnapshotPathLabel)
            m_pSnapshotPathLabel->hide();
        hideErrorLabel();
        hideLoading();
        showNoVideoStyle();
        setTitleText(QString());
        // Temperature under the mouse ends with the picture it belongs to, so entry, flag and last
        // text are reset together and no old reading shows up over the next stream.
        if (QAction *action = m_mapActions.value(QStringLiteral("TK_OpenMouseTemperature")))
            action->setChecked(false);
        m_bMouseTemperature = false;
        m_strTemperature.clear();
        break;
    case 2:
        m_bForceRefresh = false;
        hideErrorLabel();
        qInfo() << "--------Connecting, winID = " << m_nWinId;
        setPlayRectUpdatesEnabled(true);
        if (m_pSnapshotPathLabel)
            m_pSnapshotPathLabel->hide();
        emit showNoVideoWidget(QStringLiteral("playing"));
        // Connecting is the one state handed on to the base class; the other branches set up the
        // display themselves.
        VideoSubWin::refreshPlayStatus(2, 0);
        m_nPlayState = state;
        break;
    case 9:
        m_bForceRefresh = false;
        showErrorText(AppLanguageTr::text(QStringLiteral("TK_Connecting")));
        qInfo() << "--------do not receive stream, winID = " << m_nWinId;
        setPlayRectUpdatesEnabled(true);
        if (m_pSnapshotPathLabel)
            m_pSnapshotPathLabel->hide();
        emit showNoVideoWidget(QStringLiteral("playing"));
        m_nPlayState = state;
        break;
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
        m_bForceRefresh = false;
        m_nPlayState = state;
        qInfo() << "--------MEDIAPLAY_STATUS_NORMAL, winId = " << m_nWinId;
        hideLoading();
        hideErrorLabel();
        emit showNoVideoWidget(QStringLiteral("playing"));
        // Updates of the play rectangle are off while video runs. The other branches turn them on
        // again before they show an error, a hint or the empty window.
        setPlayRectUpdatesEnabled(false);
        if (state == 3)
            emit setDecodeMode(m_nWinId);
        break;
    default:
        return false;
    }
    // Reached for handled states only, since an unknown state has already returned false. Just the
    // selected window reports, so other windows do not disturb whatever shows the selected one's
    // state.
    if (m_bSelected)
        emit sendPlayStatus(m_nWinId);
    return true;
}

void LiveViewVideoSubWin::stopReconnectTimer()
{
    if (m_pReconnectTimer && m_pReconnectTimer->isActive())
        m_pReconnectTimer->stop();
}

void LiveViewVideoSubWin::startReconnectTimer()
{
    // A stream may break before the window ran initForm: it reconnects all the same.
    if (!m_pReconnectTimer) {
        m_pReconnectTimer = new QTimer(this);
        connect(m_pReconnectTimer, &QTimer::timeout, this, &LiveViewVideoSubWin::slot_reConnect);
    }
    // A running timer is left alone: further failure reports must not keep pushing the retry back.
    if (!m_pReconnectTimer->isActive())
        m_pReconnectTimer->start(ReconnectMs);
}

void LiveViewVideoSubWin::slot_reConnect()
{
    // Makes the repeating timer act as a single shot. If the new attempt fails too,
    // refreshPlayStatus() starts it again, so retries go on at this interval until the stream
    // plays or a final error arrives.
    stopReconnectTimer();
    emit reconnect(m_nWinId, m_nChannelId, m_nStreamId);
}

// Tells whether a request to play the source should go ahead. A marked window or a different
// source is accepted at once; for the same source, state 3 gives false, state 2 gives true, and
// states 0 and 4 depend on the stored error.
bool LiveViewVideoSubWin::isPlayable(const QString &source)
{
    if (m_bMarked)
        return true;
    if (source != m_strPlaySource)
        return true;
    if (m_nPlayState == 3)
        return false;
    if (m_nPlayState != 0 && m_nPlayState != 4)
        return true;
    // A final error stays on screen: the same stream may be asked for again. Any other error
    // is retried by the reconnect timer.
    return LiveWindowMath::isFinalPlayError(m_nErrorCode);
}

void LiveViewVideoSubWin::setMarked(const bool &marked)
{
    m_bMarked = marked;
}

// ---- streams ----

void LiveViewVideoSubWin::switchStream(int streamId)
{
    if (m_nStreamId == streamId)
        return;
    // The id is stored at once, without waiting for the stream to change: the menu ticks the new
    // stream on its next refresh, and a second request for the same one is dropped by the check
    // above.
    m_nStreamId = streamId;
    PlayCtrlParam param;
    param.winId = m_nWinId;
    param.channelId = m_nChannelId;
    param.streamId = streamId;
    param.kind = 0;
    emit changeStream(param);
}

void LiveViewVideoSubWin::slot_stream1()
{
    switchStream(1);
}

void LiveViewVideoSubWin::slot_stream2()
{
    switchStream(2);
}

void LiveViewVideoSubWin::slot_stream3()
{
    switchStream(3);
}

// Shows the main stream while the window is maximised and returns to the earlier one afterwards.
// With stream 2, maximising stores 2 and switches to 1; restoring switches back to 2 and sets the
// memory to -1.
void LiveViewVideoSubWin::onWindowMaximised(bool maximised)
{
    if (maximised) {
        m_nStreamBeforeMax = m_nStreamId;
        if (m_nStreamId != 1)
            slot_stream1();
        return;
    }
    if (m_nStreamBeforeMax == m_nStreamId)
        return;
    // Only 2 and 3 lead to a switch. A stored -1 (no stream remembered) changes nothing, and if
    // the window was on 1 and the operator chose 2 while it was maximised, 2 stays.
    if (m_nStreamBeforeMax == 2)
        slot_stream2();
    else if (m_nStreamBeforeMax == 3)
        slot_stream3();
    m_nStreamBeforeMax = -1;
}

// ---- menu ----

QAction *LiveViewVideoSubWin::addEntry(QMenu *menu, const QString &key, bool checkable,
                                       void (LiveViewVideoSubWin::*slot)())
{
    // Keys are unique across the menu and its submenus: for a key already in the map the existing
    // action is returned and nothing is added to the menu passed in.
    QAction *action = m_mapActions.value(key);
    if (action)
        return action;
    action = new QAction(keyText(key), menu);
    action->setCheckable(checkable);
    // With a null slot the caller connects the returned action itself, as buildMenu() does for the
    // slots of VideoSubWin.
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    menu->addAction(action);
    m_mapActions.insert(key, action);
    return action;
}

void LiveViewVideoSubWin::buildMenu()
{
    // The entries are created once; a filled map means the menu is ready. m_pMenu must exist here,
    // which getMenu() checks first.
    if (!m_mapActions.isEmpty())
        return;
    QMenu *menu = m_pMenu;
    addEntry(menu, QStringLiteral("TK_Close"), false, &LiveViewVideoSubWin::slot_close);
    addEntry(menu, QStringLiteral("TK_CloseAll"), false, &LiveViewVideoSubWin::slot_closeAll);
    menu->addSeparator();
    addEntry(menu, QStringLiteral("TK_StartAudio"), true, &LiveViewVideoSubWin::slot_startAudio);
    addEntry(menu, QStringLiteral("TK_StartIntercom"), true, &LiveViewVideoSubWin::slot_intercom);
    addEntry(menu, QStringLiteral("TK_StartRecord"), true, &LiveViewVideoSubWin::slot_Record);
    addEntry(menu, QStringLiteral("TK_Snapshoot"), false, &LiveViewVideoSubWin::slot_snapshoot);
    addEntry(menu, QStringLiteral("TK_ContinuouslySnapshoot"), true,
             &LiveViewVideoSubWin::slot_continuouslySnapshoot);
    menu->addSeparator();

    m_pMenuRatio = menu->addMenu(AppLanguageTr::text(QStringLiteral("TK_WindowRatio")));
    auto *ratioGroup = new QActionGroup(m_pMenuRatio);
    ratioGroup->setExclusive(true);
    QAction *defaultRatio = addEntry(m_pMenuRatio, QStringLiteral("TK_DefultRatio"), true, nullptr);
    connect(defaultRatio, &QAction::triggered, this, &VideoSubWin::slot_defultRatio);
    // The window's own full-screen entry uses the same key: keep the ratio one apart.
    auto *stretch = new QAction(AppLanguageTr::text(QStringLiteral("TK_FullScreen")), m_pMenuRatio);
    stretch->setCheckable(true);
    connect(stretch, &QAction::triggered, this, &VideoSubWin::slot_stretch);
    m_pMenuRatio->addAction(stretch);
    // Entered by hand because this action bypasses addEntry(); setStretchChecked() finds it under
    // this key.
    m_mapActions.insert(QStringLiteral("TK_FullScreenRatio"), stretch);
    ratioGroup->addAction(defaultRatio);
    ratioGroup->addAction(stretch);
    const bool fullProportion =
            AppConfigHelper::instance()->getLiveStreamConfig().FullScreenProportion;
    // The configured ratio is just the starting tick. Later changes come through
    // setStretchChecked(), and the exclusive group keeps the two entries from being ticked
    // together.
    stretch->setChecked(fullProportion);
    defaultRatio->setChecked(!fullProportion);

    addEntry(menu, QStringLiteral("TK_ShowTitle"), true, &LiveViewVideoSubWin::slot_showTitle);
    addEntry(menu, QStringLiteral("TK_StreamInfo"), true, &LiveViewVideoSubWin::slot_streamInfo);
    m_pMenuStream = menu->addMenu(AppLanguageTr::text(QStringLiteral("TK_StreamType")));
    auto *streamGroup = new QActionGroup(m_pMenuStream);
    streamGroup->setExclusive(true);
    streamGroup->addAction(addEntry(m_pMenuStream, QStringLiteral("TK_Mainstream"), true,
                                    &LiveViewVideoSubWin::slot_stream1));
    streamGroup->addAction(addEntry(m_pMenuStream, QLatin1String(kStream2Key), true,
                                    &LiveViewVideoSubWin::slot_stream2));
    streamGroup->addAction(addEntry(m_pMenuStream, QLatin1String(kStream3Key), true,
                                    &LiveViewVideoSubWin::slot_stream3));
    menu->addSeparator();
    QAction *restore = addEntry(menu, QStringLiteral("TK_Restore"), false, nullptr);
    connect(restore, &QAction::triggered, this, &VideoSubWin::slot_restoreWindow);
    addEntry(menu, QStringLiteral("TK_Start3D"), true, &LiveViewVideoSubWin::slot_start3D);
    addEntry(menu, QStringLiteral("TK_FullScreen"), true, &LiveViewVideoSubWin::slot_fullscreen);
    QAction *hardware = addEntry(menu, QStringLiteral("TK_HardwareAcceleration"), true, nullptr);
    connect(hardware, &QAction::triggered, this, &VideoSubWin::slot_hardwareAcceleration);
    addEntry(menu, QStringLiteral("TK_OpenMouseTemperature"), true,
             &LiveViewVideoSubWin::slot_openMouseTemperature);
    addEntry(menu, QStringLiteral("TK_ShowAreaTemperature"), true,
             &LiveViewVideoSubWin::slot_showAreaTemperature);
    QAction *panorama = addEntry(menu, QStringLiteral("TK_PanoramaTool"), false, nullptr);
    connect(panorama, &QAction::triggered, this, &VideoSubWin::startFourEye);
    QAction *fisheye = addEntry(menu, QStringLiteral("TK_FisheyeTool"), false, nullptr);
    connect(fisheye, &QAction::triggered, this, &VideoSubWin::startFishEye);
}

// Brings the entries into line with the window's flags before the menu is shown. setChecked() does
// not emit triggered(), so ticking an entry here does not run its slot.
void LiveViewVideoSubWin::refreshMenuStates()
{
    const bool playing = isPlaying();
    const bool touring = m_bMarked;
    // A checked value of -1 leaves the tick alone, 0 clears it and other positive values set it;
    // an entry that does not exist is passed over.
    auto set = [this](const char *key, bool enabled, int checked = -1) {
        QAction *action = m_mapActions.value(QLatin1String(key));
        if (!action)
            return;
        action->setEnabled(enabled);
        if (checked >= 0)
            action->setChecked(checked != 0);
    };
    set("TK_StartAudio", !touring && playing && m_bTalkSupported, m_bAudioOpen);
    set("TK_StartIntercom", !touring && playing && m_bTalkSupported, m_bTalking);
    set("TK_StartRecord", !touring && playing, m_bRecording);
    // The title bar buttons follow the same conditions as the three menu entries above, so both
    // offer the same actions.
    setTitleAudioEnabled(!touring && playing && m_bTalkSupported);
    setTitleIntercomEnabled(!touring && playing && m_bTalkSupported);
    setTitleRecordEnabled(!touring && playing);
    set("TK_Snapshoot", playing);
    set("TK_ContinuouslySnapshoot", !touring && playing, m_bContinuousSnapshot);
    if (m_pMenuRatio)
        m_pMenuRatio->setEnabled(!touring && playing);
    set("TK_ShowTitle", m_nPlayState != 1, m_bShowTitle);
    set("TK_StreamInfo", playing, m_bStreamInfo);
    if (m_pMenuStream)
        m_pMenuStream->setEnabled(playing && !touring);
    set("TK_Mainstream", true, m_nStreamId == 1);
    set(kStream2Key, true, m_nStreamId == 2);
    set(kStream3Key, true, m_nStreamId == 3);
    set("TK_Restore", m_bZoomed);
    const bool can3D = m_b3DPossible && !touring && playing;
    set("TK_Start3D", can3D, m_b3DOpen);
    // If 3-D positioning stops being possible while it is on, it is switched off here. Otherwise
    // mouseReleaseEvent() would go on taking left releases as 3-D commands, with the entry
    // disabled and no way to leave the mode from the menu.
    if (!can3D && m_b3DOpen) {
        m_b3DOpen = false;
        setCursor(Qt::ArrowCursor);
    }
    set("TK_FullScreen", true, m_bGridFullScreen);
    set("TK_HardwareAcceleration", playing,
        AppConfigHelper::instance()->getLoginConfig().HardwareAcceleration);
    // The two temperature ticks show the flags only while the function is usable. On another
    // channel the entries appear unticked, although the flags themselves are left as they are.
    const bool thermalUsable = playing && isThermalChannel() && !touring;
    for (const char *key : {"TK_OpenMouseTemperature", "TK_ShowAreaTemperature"}) {
        QAction *action = m_mapActions.value(QLatin1String(key));
        if (!action)
            continue;
        const bool flag = QLatin1String(key) == QLatin1String("TK_OpenMouseTemperature")
                ? m_bMouseTemperature
                : m_bTemperatureCurve;
        action->setEnabled(thermalUsable);
        action->setChecked(thermalUsable && flag);
    }
    set("TK_PanoramaTool", m_bFourEye);
    set("TK_FisheyeTool", m_bFishEye);
    // The entries whose texts are set on every build.
    for (const char *key : {"TK_Start3D", "TK_FullScreen", "TK_HardwareAcceleration"})
        if (QAction *action = m_mapActions.value(QLatin1String(key)))
            action->setText(AppLanguageTr::text(QLatin1String(key)));
}

// Prepares the menu for showing; null until initForm() has run. The encode request goes out last
// because its reply, which arrives later through event(), narrows the stream entries that
// refreshMenuStates() has just enabled.
QMenu *LiveViewVideoSubWin::getMenu()
{
    if (!m_pMenu)
        return nullptr;
    buildMenu();
    refreshMenuStates();
    if (!m_bMarked)
        requestVideoEncodeParams();
    return m_pMenu;
}

// Limits the stream entries to those the channel has. A count of 2 leaves the main and first
// secondary stream enabled and unticks and disables the third; a count outside 1 to 3 changes
// nothing.
void LiveViewVideoSubWin::applyStreamCount(int count)
{
    QAction *s1 = m_mapActions.value(QStringLiteral("TK_Mainstream"));
    QAction *s2 = m_mapActions.value(QLatin1String(kStream2Key));
    QAction *s3 = m_mapActions.value(QLatin1String(kStream3Key));
    // The entries exist only after buildMenu(); a count that comes without them has nothing to act
    // on.
    if (!s1 || !s2 || !s3)
        return;
    auto off = [](QAction *action) {
        action->setChecked(false);
        action->setEnabled(false);
    };
    switch (count) {
    case 1:
        s1->setEnabled(true);
        off(s2);
        off(s3);
        break;
    case 2:
        s1->setEnabled(true);
        s2->setEnabled(true);
        off(s3);
        break;
    case 3:
        s1->setEnabled(true);
        s2->setEnabled(true);
        s3->setEnabled(true);
        break;
    default:
        break;
    }
}

// Asks for the channel's stream list. The request needs the channel's uid and the device's server
// id, both from the client's caches, so it is silently dropped when either record is missing.
void LiveViewVideoSubWin::requestVideoEncodeParams()
{
    if (m_nChannelId <= 0)
        return;
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelById(m_nChannelId);
    if (!channel)
        return;
    const ParlexDevice *device = client->getDevicesById(channel->get_device_id());
    if (!device)
        return;
    ParlexGetVideoEncodeParamRequestMessage request;
    request.setChannelUID(channel->get_channel_uid());
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.device_id = device->get_id();
    // Only the newest handle is remembered. A reply to an earlier request, perhaps for the channel
    // shown before, no longer matches and is refused by handleEncodeReply().
    m_nEncodeRequest =
            ZRPClientDeviceParamManager::instance()->getVideoEncodeParamAsync(request, this);
}

// ---- audio, talk, recording, snapshots ----

void LiveViewVideoSubWin::setTalkState(const bool &talking)
{
    // The flag changes here and not in slot_intercom(), which merely sends a request. A click
    // toggles the checkable entry by itself, so setting the tick here also corrects it when the
    // request had a different outcome.
    m_bTalking = talking;
    if (QAction *action = m_mapActions.value(QStringLiteral("TK_StartIntercom")))
        action->setChecked(talking);
    setTitleIntercomState(talking);
}

void LiveViewVideoSubWin::onAudioStateChanged(const bool &on)
{
    // As with talk, this is the point where the audio flag changes; slot_startAudio() derives its
    // next request from it.
    m_bAudioOpen = on;
    if (QAction *action = m_mapActions.value(QStringLiteral("TK_StartAudio")))
        action->setChecked(on);
    setTitleAudioState(on);
}

void LiveViewVideoSubWin::setRecordState(const bool &recording)
{
    m_bRecording = recording;
    if (QAction *action = m_mapActions.value(QStringLiteral("TK_StartRecord")))
        action->setChecked(recording);
    setTitleRecordState(recording);
    if (recording) {
        // The timer moves the mark to the window's corner once a second. It may be missing if
        // initForm() has not run; the mark is still created and shown.
        if (m_pRecordTimer && !m_pRecordTimer->isActive())
            m_pRecordTimer->start(kRecordMarkMs);
        if (!m_pRecordMark) {
            m_pRecordMark = new SuspendedIconLabel(this);
            m_pRecordMark->setFixedSize(20, 20);
            m_pRecordMark->setObjectName(QStringLiteral("suspendedIconLabel"));
        }
        m_pRecordMark->show();
        if (!m_pRecordMark->isBlinking())
            m_pRecordMark->startBlink(kRecordMarkMs);
        return;
    }
    if (m_pRecordTimer)
        m_pRecordTimer->stop();
    if (m_pRecordMark) {
        m_pRecordMark->hide();
        m_pRecordMark->stopBlink();
        // Deletion is left to the event loop while the pointer is cleared at once, so
        // updateRecordMarkPosition() and hideRecordMark() skip the mark and the next recording
        // creates a new one.
        m_pRecordMark->deleteLater();
        m_pRecordMark = nullptr;
    }
}

void LiveViewVideoSubWin::setContinuousSnapshotState(const bool &on)
{
    m_bContinuousSnapshot = on;
    if (QAction *action = m_mapActions.value(QStringLiteral("TK_ContinuouslySnapshoot")))
        action->setChecked(on);
}

void LiveViewVideoSubWin::setStretchChecked(const bool &stretched)
{
    if (QAction *action = m_mapActions.value(QStringLiteral("TK_FullScreenRatio")))
        action->setChecked(stretched);
    if (QAction *action = m_mapActions.value(QStringLiteral("TK_DefultRatio")))
        action->setChecked(!stretched);
}

void LiveViewVideoSubWin::slot_startAudio()
{
    // The request is the opposite of the current state. It is sent only if there is a control to
    // ask from: a built menu entry or a title bar.
    if (m_mapActions.contains(QStringLiteral("TK_StartAudio")) || m_pTitleWidget)
        emit playAudio(m_nWinId, !m_bAudioOpen);
}

void LiveViewVideoSubWin::slot_intercom()
{
    if (m_mapActions.contains(QStringLiteral("TK_StartIntercom")) || m_pTitleWidget)
        emit ctrlTalk(m_nWinId, !m_bTalking);
}

// Asks for recording to start or stop and keeps the quit task in step. The task is registered
// before a start and removed before a stop, so leaving the application during a recording reaches
// onAppQuit().
void LiveViewVideoSubWin::slot_Record()
{
    if (m_bRecording) {
        if (m_bQuitGuard)
            unregisterAppQuitTask(this);
        m_bQuitGuard = false;
    } else if (!m_bQuitGuard) {
        // m_bQuitGuard prevents a second registration when the slot is used again before
        // setRecordState() has confirmed the start.
        registerAppQuitTask(this);
        m_bQuitGuard = true;
    }
    emit ctrlRecord(m_nWinId, !m_bRecording);
}

// Sends the same request as slot_Record(), the opposite of the current state, which during a
// recording means stop. The quit task registration is not touched here.
void LiveViewVideoSubWin::onAppQuit(const bool &quit)
{
    Q_UNUSED(quit)
    emit ctrlRecord(m_nWinId, !m_bRecording);
}

void LiveViewVideoSubWin::slot_snapshoot()
{
    emit snapshoot();
}

void LiveViewVideoSubWin::slot_continuouslySnapshoot()
{
    if (!m_mapActions.contains(QStringLiteral("TK_ContinuouslySnapshoot")))
        return;
    // Sent before both starting and stopping, so the earlier snapshot state is cleared before a
    // new series is announced.
    emit clearContinuitySnapshootState();
    if (m_bContinuousSnapshot) {
        stopContinuousSnapshot();
    } else {
        emit continuitySnapshoot();
        startContinuousSnapshot();
    }
}

void LiveViewVideoSubWin::slot_streamInfo()
{
    m_bStreamInfo = !m_bStreamInfo;
    if (QAction *action = m_mapActions.value(QStringLiteral("TK_StreamInfo")))
        action->setChecked(m_bStreamInfo);
    // Without the timer, which means before initForm(), the choice is recorded but nothing is
    // displayed.
    if (!m_pStreamInfoTimer)
        return;
    if (m_bStreamInfo) {
        // The first information appears after one full interval, since the timer is started
        // without an immediate update.
        m_pStreamInfoTimer->start(kStreamInfoMs);
    } else {
        hideStreamInfo();
        m_pStreamInfoTimer->stop();
    }
}

void LiveViewVideoSubWin::slot_StreamInfoTimerOut()
{
    updateStreamInfo(m_nStreamId);
}

void LiveViewVideoSubWin::slot_showTitle()
{
    m_bShowTitle = !m_bShowTitle;
    if (QAction *action = m_mapActions.value(QStringLiteral("TK_ShowTitle")))
        action->setChecked(m_bShowTitle);
}

void LiveViewVideoSubWin::slot_fullscreen()
{
    emit fullScreen();
}

// ---- close and reset ----

void LiveViewVideoSubWin::resetWindowState()
{
    // Both close signals go out while the mode flags are still set; the flags and display modes
    // are cleared further down, after the other functions have been ended.
    if (m_bFourEye)
        emit closeFourEye(m_nWinId);
    if (m_bFishEye)
        emit closeFishEye(m_nWinId);
    // These slots toggle, so each is called only while its function is on and thereby asks for it
    // to go off. Without the checks, closing a silent window would switch its audio on.
    if (m_bAudioOpen)
        slot_startAudio();
    if (m_bTalking)
        slot_intercom();
    if (m_bRecording)
        slot_Record();
    if (m_bContinuousSnapshot &&
        m_mapActions.contains(QStringLiteral("TK_ContinuouslySnapshoot"))) {
        emit clearContinuitySnapshootState();
        stopContinuousSnapshot();
    }
    if (m_bStreamInfo)
        slot_streamInfo();
    // Repeats the steps of slot_openMouseTemperature(), which toggles as well and here turns the
    // function off.
    if (m_bMouseTemperature) {
        emit videoStretch(m_nWinId, true);
        toggleMouseTemperature();
    }
    if (m_bTemperatureCurve) {
        if (QAction *action = m_mapActions.value(QStringLiteral("TK_ShowAreaTemperature")))
            action->setChecked(false);
        m_bTemperatureCurve = false;
        // The same signal serves opening and closing the curve. It is sent after the flag has been
        // cleared.
        emit openTemperatureCurve(m_nChannelId);
    }
    if (m_bFourEye) {
        m_bFourEye = false;
        m_nFourEyeDisplayMode = 0;
        m_bAutoCruise = false;
    }
    if (m_bFishEye) {
        m_bFishEye = false;
        m_nFishEyeMountMode = 0;
        m_nFishEyeDisplayMode = 0;
    }
    // The resolutions belong to the streams of the channel being closed; kept, they would be used
    // to map mouse positions for the next one.
    m_vecResolutions.clear();
}

void LiveViewVideoSubWin::slot_close()
{
    VideoSubWin::slot_close();
    resetWindowState();
    PlayCtrlParam param;
    param.flags[0] = true;
    param.winId = m_nWinId;
    param.kind = 0;
    // Sent last, so that the requests to end audio, talk and recording precede the one that stops
    // the stream.
    emit stop(param);
}

void LiveViewVideoSubWin::slot_closeAll()
{
    emit stopAllPlayerVideo(PlayerType(0), true, true);
}

// ---- fisheye and four-eye ----

void LiveViewVideoSubWin::slot_changeFishEyeMountMode(int mode)
{
    m_nFishEyeMountMode = mode;
    emit sendFishEyeMountMode(mode);
}

void LiveViewVideoSubWin::slot_changeFishEyeDisplayMode(int mount, int mode)
{
    m_nFishEyeMountMode = mount;
    m_nFishEyeDisplayMode = mode;
    emit sendFishEyeDisplayMode(mount, mode);
}

void LiveViewVideoSubWin::slot_changeFourEyeMode(int mode)
{
    m_nFourEyeDisplayMode = mode;
    // The hand cursor shows that the picture can be dragged; mode 0 brings the arrow back.
    setCursor(mode != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    emit sendFourEyeDisplayMode(mode);
}

void LiveViewVideoSubWin::slot_sendAutoCurise(bool on)
{
    m_bAutoCruise = on;
    emit sendAutoCurise(on);
}

// ---- mouse: exchange, 3-D, fisheye ----

void LiveViewVideoSubWin::slot_start3D()
{
    m_b3DOpen = !m_b3DOpen;
    setCursor(m_b3DOpen ? Qt::CrossCursor : Qt::ArrowCursor);
}

void LiveViewVideoSubWin::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Exchanging windows by a long press is available for these function ids only; elsewhere
        // m_bPressArmed stays false.
        if (getFunctionId() == 1 || getFunctionId() == 14 || getFunctionId() == 46) {
            m_bPressArmed = true;
            m_bMovedSincePress = false;
            m_timePress.start();
            m_ptPress = event->pos();
            // This single shot cannot be cancelled, so slot_longPress() checks for itself whether
            // the press it belongs to still counts.
            QTimer::singleShot(LongPressMs, this, &LiveViewVideoSubWin::slot_longPress);
        }
        // Kept apart from m_ptPress, which is set only for the function ids above, because
        // release3D() needs a start point in every window.
        if (m_b3DOpen)
            m_pt3DPress = event->pos();
        if (m_bFishEye || m_bFourEye) {
            emit sendMouseDragOperation(event->pos());
            emit sendMouseButtonOperation(0, 1, event->pos());
        }
    }
    // The base still gets the press, since at this point it may yet become a click, a zoom
    // selection or an exchange.
    VideoSubWin::mousePressEvent(event);
}

void LiveViewVideoSubWin::slot_longPress()
{
    // Drops shots that no longer fit: button released, or moved during a zoom selection. The time
    // check catches a shot left over from an earlier click: a second press restarts m_timePress,
    // so the first press's shot finds a short time and gives up.
    if (!m_bPressArmed || m_bMovedSincePress || m_timePress.elapsed() <= LongPressMinMs)
        return;
    m_bExchangeDrag = true;
    setCursor(Qt::OpenHandCursor);
    // The source window is announced now; the target follows from the position sent by
    // mouseReleaseEvent().
    emit exchangeStartId(m_nWinId);
    showDragPreview(m_ptPress);
}

// Creates the floating picture on the first call of a drag and merely moves it on later ones, so
// the picture stays the one taken at the start.
void LiveViewVideoSubWin::showDragPreview(const QPoint &pos)
{
    if (!m_pDragPreview) {
        m_pDragPreview =
                new QLabel(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
        m_pDragPreview->setWindowOpacity(0.95);
        // The label lies under the cursor; without this attribute it could take the mouse events
        // that the drag depends on.
        m_pDragPreview->setAttribute(Qt::WA_TransparentForMouseEvents);
        // One pixel is left out on each side, which keeps the window's painted frame out of the
        // picture.
        const QPoint origin = mapToGlobal(QPoint(1, 1));
        const QSize grabbed(qMax(1, width() - 2), qMax(1, height() - 2));
        // Half the grabbed size is the fallback: a window of 640 by 360 is grabbed as 638 by 358
        // and gives a preview of 319 by 179.
        int w = grabbed.width() / 2;
        int h = grabbed.height() / 2;
        // With known window rectangles, half the smallest width and half the smallest height are
        // used, each found separately: 400 by 300 and 600 by 200 give a preview of 200 by 100.
        if (!m_mapWindowRects.isEmpty()) {
            int minW = INT_MAX;
            int minH = INT_MAX;
            for (const QRect &rect : qAsConst(m_mapWindowRects)) {
                minW = qMin(minW, rect.width());
                minH = qMin(minH, rect.height());
            }
            w = qMax(1, minW / 2);
            h = qMax(1, minH / 2);
        }
        // The picture is cut from the screen, with the origin made relative to that screen. On a
        // second screen that begins at x 1920, a window at x 2000 is grabbed from x 80.
        QPixmap picture;
        // Without a screen to grab (no display grab) the preview stays blank.
        if (QScreen *screen = QGuiApplication::screenAt(origin))
            picture = screen->grabWindow(0, origin.x() - screen->geometry().x(),
                                         origin.y() - screen->geometry().y(), grabbed.width(),
                                         grabbed.height());
        if (!picture.isNull())
            m_pDragPreview->setPixmap(
                    picture.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_pDragPreview->resize(w, h);
    }
    m_pDragPreview->move(mapToGlobal(pos));
    m_pDragPreview->show();
}

// Clearing the pointer lets the next drag take a fresh picture. Without a preview the call does
// nothing, so the destructor, hideEvent() and the release can each use it.
void LiveViewVideoSubWin::closeDragPreview()
{
    if (!m_pDragPreview)
        return;
    m_pDragPreview->close();
    delete m_pDragPreview;
    m_pDragPreview = nullptr;
}

void LiveViewVideoSubWin::mouseMoveEvent(QMouseEvent *event)
{
    // A move during a zoom selection makes the press a drag, and slot_longPress() then leaves it
    // alone.
    if (m_bZoomSelecting)
        m_bMovedSincePress = true;
    if (m_bExchangeDrag) {
        // Horizontal and vertical distance are added. With a drag distance of 10 the threshold is
        // 5, so 3 pixels across and 2 down are enough for the preview to follow.
        if ((event->pos() - m_ptPress).manhattanLength() >= QApplication::startDragDistance() - 5)
            showDragPreview(event->pos());
        // During an exchange the move goes no further, so it neither stretches a zoom selection
        // nor updates the temperature position.
        return;
    }
    setCursor(m_b3DOpen ? Qt::CrossCursor : Qt::ArrowCursor);
    if ((m_bFishEye || m_bFourEye) && (event->buttons() & Qt::LeftButton))
        emit sendMouseDragOperation(event->pos());
    if (isPlaying() && m_bMouseTemperature) {
        // The visible temperature was measured at the old position, so it is hidden as soon as the
        // mouse moves.
        if (QToolTip::isVisible())
            QToolTip::hideText();
        m_ptMouse = event->pos();
    }
    VideoSubWin::mouseMoveEvent(event);
}

void LiveViewVideoSubWin::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bPressArmed = false;
        // An exchange comes before the other uses of the left button, 3-D included.
        if (m_bExchangeDrag) {
            m_bExchangeDrag = false;
            setCursor(Qt::ArrowCursor);
            // The base does not see this release, so the selection begun by the press is cleared
            // here; otherwise it would remain open.
            m_bZoomSelecting = false;
            m_bZoomRectDrawn = false;
            closeDragPreview();
            m_timePress.restart();
            // The position is converted to the parent's coordinates, in which sibling windows lie,
            // so that the window under the cursor can be found.
            emit exchangeEndPos(mapToParent(event->pos()));
            return;
        }
        if (m_b3DOpen) {
            release3D(event);
            return;
        }
        if (m_bFishEye || m_bFourEye)
            emit sendMouseButtonOperation(0, 0, event->pos());
    }
    VideoSubWin::mouseReleaseEvent(event);
}

// Ends a 3-D drag: press point, release point and window size are turned into a command. The zoom
// selection flags are cleared here because mouseReleaseEvent() returns without calling the base.
void LiveViewVideoSubWin::release3D(QMouseEvent *event)
{
    setCursor(Qt::CrossCursor);
    m_pt3DRelease = event->pos();
    emit signal_start3D(
            m_nWinId,
            LiveWindowMath::compute3DCommand(m_pt3DPress, m_pt3DRelease, width(), height()));
    if (getPlayRect())
        setZoomRectDrawn(false);
    // Only the horizontal distance counts. With a drag distance of 10, moving 15 pixels across
    // hides the stream information, provided the state is none of 0, 1, 2 and 4.
    const int dragged = qAbs(m_pt3DRelease.x() - m_pt3DPress.x());
    if (dragged >= QApplication::startDragDistance() + 5 && m_nPlayState != 0 &&
        m_nPlayState != 1 && m_nPlayState != 2 && m_nPlayState != 4)
        hideStreamInfo();
    m_bZoomSelecting = false;
    m_bZoomRectDrawn = false;
}

void LiveViewVideoSubWin::wheelEvent(QWheelEvent *event)
{
    if (!(m_bFishEye || m_bFourEye))
        return;
    // The viewport goes ahead of the scroll step, so the position in the next signal can be judged
    // against the current window size.
    emit sendWindowViewPort(rect());
    // Qt reports 120 for one notch of a usual wheel, and the integer division drops smaller parts:
    // 240 gives 2 steps, 60 gives 0.
    emit sendMouseScrollOperation(event->angleDelta().y() / 120, event->position().toPoint());
}

void LiveViewVideoSubWin::resizeEvent(QResizeEvent *event)
{
    // Both overlays are placed for the old size. The recording mark returns at the new corner on
    // the next tick of m_pRecordTimer.
    hideStreamInfo();
    hideRecordMark();
    if (m_bFishEye || m_bFourEye)
        emit sendWindowViewPort(rect());
    VideoSubWin::resizeEvent(event);
}

void LiveViewVideoSubWin::hideEvent(QHideEvent *event)
{
    // The preview is a window of its own without a parent, so it would stay on screen after this
    // window is hidden.
    closeDragPreview();
    VideoSubWin::hideEvent(event);
}

void LiveViewVideoSubWin::enterEvent(QEvent *event)
{
    m_bMouseInside = true;
    VideoSubWin::enterEvent(event);
}

void LiveViewVideoSubWin::leaveEvent(QEvent *event)
{
    m_bMouseInside = false;
    if (QToolTip::isVisible())
        QToolTip::hideText();
    VideoSubWin::leaveEvent(event);
}

// Sets from outside what the enter, leave and move events record; the temperature request and its
// tooltip depend on these values.
void LiveViewVideoSubWin::setMouseInside(bool inside, const QPoint &pos)
{
    m_bMouseInside = inside;
    m_ptMouse = pos;
}

// ---- drops from the device tree ----

void LiveViewVideoSubWin::dragEnterEvent(QDragEnterEvent *event)
{
    // The dragged tree nodes travel in the colour entry of the mime data, where dropEvent() reads
    // them as a list, so its presence is the test for an acceptable drag.
    if (event->mimeData() && event->mimeData()->hasColor())
        event->acceptProposedAction();
    else
        event->ignore();
}

void LiveViewVideoSubWin::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData() && event->mimeData()->hasColor())
        event->acceptProposedAction();
    else
        event->ignore();
}

void LiveViewVideoSubWin::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event ? event->mimeData() : nullptr;
    if (!data || !data->hasColor())
        return;
    hideStreamInfo();
    hideRecordMark();
    const QVariantList list = data->colorData().toList();
    QVector<int> ids;
    for (const QVariant &item : list) {
        // Entries that do not hold a Node are skipped one by one; the rest of the list is still
        // used.
        if (!item.canConvert<Node>())
            continue;
        const Node node = item.value<Node>();
        if (!ZrpClient::isPlayableTreeItem(node.uid, node.type, node.count))
            continue;
        // Map, group and member nodes carry no channel record.
        if (node.type >= Node::KindMap)
            continue;
        // The record is an untyped pointer and the cast checks nothing, so the test of the node's
        // kind has to come before it.
        const auto *channel = static_cast<const ParlexChannel *>(node.record);
        if (!channel)
            continue;
        if (channel->get_channel_state() == 2 || channel->get_channel_state() == 7)
            continue;
        // Channels are kept in the order of the dragged list, and one that cannot play does not
        // hold back the others.
        ids.append(channel->get_id());
    }
    if (ids.isEmpty()) {
        // An organization, a device with several channels or a channel that cannot play:
        // nothing plays, and the operator is told what a window takes.
        if (!list.isEmpty())
            emit sendWarning(AppLanguageTr::text(QStringLiteral("TK_DropChannelHint")));
        return;
    }
    // The meaning of the first argument depends on the second: one channel sends this window's id
    // with false, three channels send 3 with true. The stop request precedes the play request
    // below.
    if (ids.size() == 1)
        emit stopScanThreadCount(m_nWinId, false, ids);
    else
        emit stopScanThreadCount(ids.size(), true, ids);
    emit playAllFileVideo(m_nWinId, ids, true);
    event->acceptProposedAction();
}

// ---- thermal ----

bool LiveViewVideoSubWin::isThermalChannel() const
{
    // Both records are looked up on each call, so the answer follows a change of channel. A
    // missing channel or device counts as not thermal.
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelById(m_nChannelId);
    if (!channel)
        return false;
    const ParlexDevice *device = client->getDevicesById(channel->get_device_id());
    return device && device->get_device_type_id() == ThermalDeviceType;
}

void LiveViewVideoSubWin::toggleMouseTemperature()
{
    m_bMouseTemperature = !m_bMouseTemperature;
    if (QAction *action = m_mapActions.value(QStringLiteral("TK_OpenMouseTemperature")))
        action->setChecked(m_bMouseTemperature);
}

void LiveViewVideoSubWin::slot_openMouseTemperature()
{
    emit videoStretch(m_nWinId, true);
    toggleMouseTemperature();
}

void LiveViewVideoSubWin::slot_showAreaTemperature()
{
    m_bTemperatureCurve = !m_bTemperatureCurve;
    if (QAction *action = m_mapActions.value(QStringLiteral("TK_ShowAreaTemperature")))
        action->setChecked(m_bTemperatureCurve);
    emit openTemperatureCurve(m_nChannelId);
}

void LiveViewVideoSubWin::slot_closeTemperatureCurve(int channelId)
{
    Q_UNUSED(channelId)
    slot_closeThermalTemperature();
}

void LiveViewVideoSubWin::slot_closeThermalTemperature()
{
    // For a curve that was closed elsewhere: tick and flag are cleared without sending
    // openTemperatureCurve(), because there is nothing left to close.
    QAction *action = m_mapActions.value(QStringLiteral("TK_ShowAreaTemperature"));
    if (!action)
        return;
    action->setChecked(false);
    m_bTemperatureCurve = false;
}

bool LiveViewVideoSubWin::mapToStreamPoint(const QPoint &point, QPoint *out) const
{
    return LiveWindowMath::mapToStreamPoint(point, width(), height(), m_nChannelId, m_nStreamId,
                                            m_vecResolutions, out);
}

void LiveViewVideoSubWin::slot_getThermalTemperature()
{
    // Polled by m_pThermalTimer. The cheap flags are tested first, and the cache lookups of
    // isThermalChannel() run only when the mouse is inside a playing window with the function on.
    if (!isPlaying() || !m_bMouseTemperature || !m_bMouseInside || m_bMarked || m_nChannelId <= 0 ||
        !isThermalChannel())
        return;
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelById(m_nChannelId);
    if (!channel)
        return;
    const ParlexDevice *device = client->getDevicesById(channel->get_device_id());
    if (!device)
        return;
    QPoint point;
    // A position that cannot be mapped into the stream has no temperature. The old text is dropped
    // so that the tooltip does not show a reading from another point.
    if (!mapToStreamPoint(m_ptMouse, &point)) {
        m_strTemperature.clear();
        return;
    }
    ParlexGetThermalPointTemperatureRequestMessage request;
    request.setChannelUid(channel->get_channel_uid());
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.device_id = device->get_id();
    request.x = point.x();
    request.y = point.y();
    // Each tick replaces the handle, so a slow answer for an earlier mouse position no longer
    // matches and is not displayed.
    m_nThermalRequest =
            ZRPClientInfraredManager::instance()->getThermalTemperatureAsync(request, this);
}

// Takes the replies to both of this class's requests, encode parameters and point temperature.
// True means the event is used up; false sends it on to VideoSubWin::event().
bool LiveViewVideoSubWin::handleEncodeReply(QEvent *event)
{
    // The event number alone does not prove the class, so the cast is checked.
    auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(event);
    if (!reply)
        return false;
    ParlexMessage *message = reply->getResponse();
    const long handle = reply->getRequestHandle();
    if (!message) {
        // Only the replies this class asked for are taken here; a missing message of another
        // request is left to the base.
        if (handle != 0 && (handle == m_nEncodeRequest || handle == m_nThermalRequest)) {
            qDebug() << "ParlexResponseMessage return NULL";
            return true;
        }
        return false;
    }
    if (auto *encode = dynamic_cast<ParlexGetVideoEncodeParamResponseMessage *>(message)) {
        // The base may have sent a request of the same kind, or the reply may be outdated; both
        // are recognised by the handle and passed on.
        if (handle != m_nEncodeRequest)
            return false;
        // Cleared before the result code is looked at, so a failed request counts as answered too.
        m_nEncodeRequest = 0;
        if (reply->getResultCode() != 0) {
            qDebug() << "ParlexGetVideoEncodeParamResponseMessage::event fail, ResultCode = "
                     << reply->getResultCode();
            return true;
        }
        const std::vector<ParlexVideoEncodeChannel> &streams = encode->get();
        applyStreamCount(static_cast<int>(streams.size()));
        // The sizes are needed only to map the mouse to stream pixels for a temperature request,
        // so they are stored for thermal channels alone. The old list is replaced, not extended.
        if (isPlaying() && isThermalChannel() && !m_bMarked) {
            m_vecResolutions.clear();
            for (const ParlexVideoEncodeChannel &s : streams)
                m_vecResolutions.append(
                        {m_nChannelId, s.get_stream_id(), s.get_width(), s.get_height()});
        }
        return true;
    }
    if (auto *point = dynamic_cast<ParlexGetThermalPointTemperatureResponseMessage *>(message)) {
        if (handle != m_nThermalRequest)
            return false;
        m_nThermalRequest = 0;
        if (reply->getResultCode() != 0) {
            qDebug() << "ParlexGetThermalPointTemperatureResponseMessage::event fail, ResultCode = "
                     << reply->getResultCode();
            return true;
        }
        float celsius = point->temperature_value;
        // Unit 1 is converted from Fahrenheit: 212 becomes (212 - 32) / 1.8 = 100 degrees Celsius.
        // Other units are taken as Celsius already.
        if (point->unit == 1)
            celsius = (celsius - 32.0f) / 1.8f;
        m_strTemperature = ZRPClientAIManager::temperatureToText(celsius, true);
        return true;
    }
    return false;
}

bool LiveViewVideoSubWin::event(QEvent *event)
{
    if (!event) {
        qDebug() << "LiveViewVideoSubWin::event, event is NULL!";
        return false;
    }
    // The tooltip shows the last temperature received; no request is made here. Under the same
    // conditions as the polling it is displayed, otherwise a visible one is removed, and the base
    // gets the event in both cases.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (isPlaying() && m_bMouseTemperature && m_bMouseInside && !m_bMarked &&
            isThermalChannel())
            QToolTip::showText(help->globalPos(), m_strTemperature, this);
        else {
            QToolTip::hideText();
            event->ignore();
        }
        return VideoSubWin::event(event);
    }
    // A reply that handleEncodeReply() does not claim falls through to the base, which may be
    // waiting for it.
    if (static_cast<int>(event->type()) == kAsyncReplyEvent && handleEncodeReply(event))
        return true;
    return VideoSubWin::event(event);
}

// ---- alarm ----

void LiveViewVideoSubWin::startAlarmFlash()
{
    // The settings are read again first, so a change made since the last alarm takes effect with
    // this one.
    AppContext::instance()->refreshAlarmConfig();
    if (!AppContext::instance()->isAlarmFlicker() || !m_pAlarmTimer)
        return;
    // A further alarm during the flashing neither restarts the timer nor resets the counter.
    if (!m_pAlarmTimer->isActive())
        m_pAlarmTimer->start(AlarmTickMs);
}

void LiveViewVideoSubWin::slot_updateAlarmRect()
{
    // Starting from 1, ten ticks raise the counter to 11 and the next one resets it to 1 and stops
    // the timer. Even values are red, which gives five flashes. Reaching play state 1 ends them
    // early.
    if (m_nAlarmCounter > kAlarmTicks || m_nPlayState == 1) {
        m_nAlarmCounter = 1;
        if (m_pAlarmTimer)
            m_pAlarmTimer->stop();
    } else {
        ++m_nAlarmCounter;
    }
    // Also called after the timer has stopped: paintEvent() then finds it inactive and leaves the
    // frame out, which removes the last one.
    drawAlarmFrame();
}

QColor LiveViewVideoSubWin::alarmFrameColor() const
{
    if (m_nAlarmCounter % 2 == 0)
        return QColor(214, 54, 61);
    // On odd counts the frame takes one of two colours by selection, so a selected window remains
    // recognisable between the red flashes.
    return m_bSelected ? QColor(39, 97, 162) : QColor(39, 42, 51);
}

void LiveViewVideoSubWin::drawAlarmFrame()
{
    // The play surface covers the inside; the one-pixel frame around it is ours to paint.
    update();
}

void LiveViewVideoSubWin::paintEvent(QPaintEvent *event)
{
    // The base paints first; in the other order it could cover the frame.
    VideoSubWin::paintEvent(event);
    if (!m_pAlarmTimer || !m_pAlarmTimer->isActive())
        return;
    QPainter painter(this);
    painter.setPen(alarmFrameColor());
    // Qt draws a rectangle with a one-pixel pen one pixel wider and higher than given, so a width
    // of 100 is passed as 99 to stay inside the window.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void LiveViewVideoSubWin::maximiseOnAlarm()
{
    AppContext *context = AppContext::instance();
    context->refreshAlarmConfig();
    if (!context->isAlarmMaximise())
        return;
    emit handleWndMax(m_nWinId, false);
    refreshOverlays();
    int delayMs = kMaximiseMs;
    // A configured delay counts for at least one second: 0 gives 1000 ms and 5 gives 5000 ms.
    // Without the setting the window stays large for kMaximiseMs.
    if (context->isAlarmDelay())
        delayMs = qMax(1, context->getAlarmDelaySeconds()) * 1000;
    // This window is the receiver of the single shot, so Qt does not call the slot if the window
    // has been destroyed by then.
    QTimer::singleShot(delayMs, this, &LiveViewVideoSubWin::slot_delayCancelMaximum);
}

void LiveViewVideoSubWin::slot_delayCancelMaximum()
{
    emit handleWndMax(m_nWinId, true);
    refreshOverlays();
}

// ---- recording mark ----

void LiveViewVideoSubWin::slot_recordIconTimerOut()
{
    updateRecordMarkPosition();
}

void LiveViewVideoSubWin::updateRecordMarkPosition()
{
    if (!m_pRecordMark)
        return;
    // The mark is 20 pixels wide and starts 26 left of the right edge, which leaves a gap of 6
    // pixels on the right as well as at the top. In a window 400 wide it covers 374 to 394.
    const QPoint corner = mapToGlobal(QPoint(width(), 0)) + QPoint(-26, 6);
    // A mark that is a window of its own is placed in screen coordinates, a child in those of this
    // window.
    m_pRecordMark->move(m_pRecordMark->isWindow() ? corner : mapFromGlobal(corner));
    // Brings back a mark hidden by a resize or a drop, and keeps it hidden while the window itself
    // is not visible.
    m_pRecordMark->setVisible(isVisible());
}

void LiveViewVideoSubWin::hideRecordMark()
{
    // The mark is only hidden, not destroyed, so its timer can show it again while recording goes
    // on.
    if (m_pRecordMark)
        m_pRecordMark->hide();
}

#include "moc_LiveViewVideoSubWin.cpp"
