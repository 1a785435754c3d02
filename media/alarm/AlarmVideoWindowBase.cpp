/*
 * Supplies the working half of an alarm video window: it creates the controls, wires them to the
 * grid player and keeps both in step. Clicks, menu choices and shortcut keys become signals that
 * the grid listens to, and the state numbers the grid sends back decide which controls are usable.
 * A click on pause or talk therefore changes nothing on screen until the grid answers. The play
 * type and the speed index are the shared state behind most of these decisions. A derived window
 * has to run the three build steps before it connects, translates or resets anything, because
 * those methods use the widgets without checking them.
 */
#include "media/alarm/AlarmVideoWindowBase.h"

#include "media/grid/FormPlayer.h"
#include "media/playback/PlaySpeedText.h"
#include "media/util/TimeConvertHelper.h"
#include "media/window/VideoSubWin.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/ui/CustomSlider.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {
// Speeds are positions in a list from 0 to 6, not factors. Normal speed, 3, sits in the middle and
// leaves three steps each way.
constexpr int kMaxSpeed = 6;
constexpr int kNormalSpeed = 3;
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kTalkPicture = QStringLiteral(":/images/default/liveview/video_interPhone.png");
const QString kTalkOnPicture =
        QStringLiteral(":/images/default/liveview/video_interPhone_pressed.png");
} // namespace

// No widget exists after this constructor. The derived constructor calls the build methods, so
// that it can choose the layout and the parent bars itself.
AlarmVideoWindowBase::AlarmVideoWindowBase(QWidget *parent, Qt::WindowFlags flags,
                                           unsigned spanSeconds)
    : KtDialog(parent, flags)
    , m_uSpanSeconds(spanSeconds)
{
    // Escape leaves the grid's full screen and never closes the window (doCancel).
    setClosesOnEscape(false);
}

AlarmVideoWindowBase::~AlarmVideoWindowBase() = default;

QString AlarmVideoWindowBase::videoText(const char *key)
{
    // The text is looked up on every call, so calling retranslateTexts again is enough to pick up
    // another language.
    return AppLanguageTr::text(QLatin1String(key));
}

QString AlarmVideoWindowBase::secondsText(unsigned seconds)
{
    // The helper fills dt through its parameter. A dt that stays invalid formats as an empty
    // string.
    QDateTime dt;
    TimeConvertHelper::instance()->secondsToDateTime(quint32(seconds), dt);
    return dt.toString(kTimeFormat);
}

QPushButton *AlarmVideoWindowBase::squareButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(32, 32);
    // Without focus a button can't swallow Space or Enter after a click, so key presses stay
    // available to the window's shortcuts.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel *AlarmVideoWindowBase::barLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFixedHeight(32);
    return l;
}

PlayerType AlarmVideoWindowBase::playerType() const
{
    // Everything that isn't live counts as playback, including the initial play type 0 before a
    // video has been opened.
    return m_nPlayType == PlayTypeLive ? PlayerTypeLive : PlayerTypePlayback;
}

// ---- building -----------------------------------------------------------------------------

void AlarmVideoWindowBase::buildTitleBar(QVBoxLayout *layout)
{
    m_pTitleBar = new QWidget(this);
    m_pTitleBar->setObjectName(QStringLiteral("widgetTitle"));
    auto *title = new QHBoxLayout(m_pTitleBar);
    title->setObjectName(QStringLiteral("horizontalLayout"));
    title->setContentsMargins(0, 0, 0, 0);
    m_pLabelIcon = new QLabel(m_pTitleBar);
    m_pLabelIcon->setObjectName(QStringLiteral("labelIcon"));
    m_pLabelIcon->setFixedSize(20, 20);
    m_pLabelTitle = new QLabel(m_pTitleBar);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pLabelTitle->setFixedHeight(20);
    m_pButtonClose = new QPushButton(m_pTitleBar);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setFixedSize(20, 20);
    title->addWidget(m_pLabelIcon);
    title->addWidget(m_pLabelTitle);
    // The stretch takes the spare width and pushes the close button to the right edge.
    title->addStretch(1);
    title->addWidget(m_pButtonClose);
    layout->addWidget(m_pTitleBar);
}

void AlarmVideoWindowBase::buildPlayer(QVBoxLayout *layout)
{
    m_pPlayer = new FormPlayer(this);
    m_pPlayer->setObjectName(QStringLiteral("alarmWidgetPlayer"));
    // Stretch factor 1 gives the spare height to the grid, while the bars keep the height they
    // need.
    layout->addWidget(m_pPlayer, 1);
}

void AlarmVideoWindowBase::buildControls(QWidget *clipBar, QWidget *liveBar,
                                         const QString &totalText)
{
    // The parent chosen here matters more than the order: hiding a bar hides its controls with it.
    // That is also why there are two full-screen buttons, one for the clip bar and one for the
    // live bar.
    m_pSlider = new CustomSlider(clipBar);
    m_pSlider->setObjectName(QStringLiteral("horizontalSliderProgress"));
    m_pSlider->setOrientation(Qt::Horizontal);
    m_pButtonTalk = squareButton(liveBar, "pushButtonTalk");
    m_pButtonTalk->setIcon(QIcon(kTalkPicture));
    m_pButtonPlay = squareButton(clipBar, "pushButtonPlayVideo");
    m_pButtonPause = squareButton(clipBar, "pushButtonPause");
    m_pButtonSpeedDown = squareButton(clipBar, "pushButtonSpeedDown");
    // The first text has to agree with the initial speed index, which is 3 as well.
    m_pLabelSpeed = barLabel(clipBar, "labelSpeed", getPlaySpeedText(kNormalSpeed));
    m_pButtonSpeedUp = squareButton(clipBar, "pushButtonSpeedUp");
    m_pButtonDownload = squareButton(clipBar, "pushButtonDownloadVideo");
    m_pButtonStream = squareButton(clipBar, "pushButtonSelStreamType");
    m_pButtonFullScreen = squareButton(clipBar, "pushButtonFullScreen");
    m_pLabelCurrTime = barLabel(clipBar, "labelCurrTime", QStringLiteral("00:00:00"));
    m_pLabelSlash = barLabel(clipBar, "label", QStringLiteral("/"));
    m_pLabelTotalTime = barLabel(clipBar, "labelTotalTime", totalText);
    m_pButtonLiveFullScreen = squareButton(liveBar, "pushButtonLiveFullScreen");
}

void AlarmVideoWindowBase::connectControls()
{
    // Qt doesn't merge repeated connections. A second round would run each slot twice per click,
    // and slot_fullScreen, being a toggle, would enter and leave full screen at once.
    if (m_bConnected)
        return;
    m_bConnected = true;
    using Self = AlarmVideoWindowBase;
    // Several of these slots are virtual. The connection names the base method, but the call
    // reaches the derived window's override.
    connect(m_pButtonClose, &QPushButton::clicked, this, &Self::slot_close);
    connect(m_pButtonDownload, &QPushButton::clicked, this, &Self::slot_download);
    connect(m_pButtonPause, &QPushButton::clicked, this, &Self::slot_pause);
    connect(m_pButtonPlay, &QPushButton::clicked, this, &Self::slot_play);
    connect(m_pButtonFullScreen, &QPushButton::clicked, this, &Self::slot_fullScreen);
    connect(m_pButtonLiveFullScreen, &QPushButton::clicked, this, &Self::slot_fullScreen);
    connect(m_pButtonSpeedDown, &QPushButton::clicked, this, &Self::slot_speedDown);
    connect(m_pButtonSpeedUp, &QPushButton::clicked, this, &Self::slot_speedUp);
    connect(m_pButtonStream, &QPushButton::clicked, this, &Self::slot_showStreamTypeWidget);
    connect(m_pButtonTalk, &QPushButton::clicked, this, &Self::on_pushButtonTalk_clicked);
    connect(m_pSlider, &CustomSlider::sliderClicked, this, &Self::slot_getTime);

    // From the grid to the window: requests made inside the grid, its state reports and its
    // errors. The lockscreen signal is simply passed on to this window's own signal.
    FormPlayer *grid = m_pPlayer;
    connect(grid, &FormPlayer::lockscreen, this, &Self::lockscreen);
    connect(grid, &FormPlayer::fullScreen, this, &Self::slot_fullScreen);
    connect(grid, &FormPlayer::sendMousePos, this, &Self::slot_sendMousePos);
    connect(grid, &FormPlayer::hideWnd, this, &Self::slot_hideWnd);
    connect(grid, &FormPlayer::showWnd, this, &Self::slot_showWnd);
    connect(grid, &FormPlayer::refreshCtrlState, this, &Self::slot_refreshCtrlState);
    connect(grid, &FormPlayer::readFileFinish, this, &Self::slot_readFileFinish);
    connect(grid, &FormPlayer::happenError, this, &Self::slot_happenError);
    connect(grid, &FormPlayer::ctrlTalkOpenSuccess, this, &Self::ctrlTalkOpenSuccess);

    // From the window to the grid: the slots emit these signals and never call the grid's playback
    // methods directly.
    connect(this, &Self::speedPlay, grid, &FormPlayer::speedPlay);
    connect(this, &Self::locateTime, grid, &FormPlayer::locateTime);
    connect(this, &Self::pause, grid, &FormPlayer::pause);
    connect(this, &Self::continuePlay, grid, &FormPlayer::continuePlay);
    connect(this, &Self::playWndVideo, grid, &FormPlayer::playWndVideo);
    // The lambda re-emits the request as the grid's own signal. With the grid as context object,
    // the connection ends when the grid is destroyed.
    connect(this, &Self::stopAllPlayerVideo, grid,
            [grid](PlayerType type) { emit grid->stopAllPlayerVideo(type); });
    connect(this, &Self::fullScreen, grid, &FormPlayer::slot_setFullScreen);
}

void AlarmVideoWindowBase::retranslateTexts()
{
    m_pButtonClose->setToolTip(videoText("TK_Close"));
    m_pButtonDownload->setToolTip(videoText("TK_DownLoad"));
    m_pButtonPause->setToolTip(videoText("TK_Pause"));
    m_pButtonPlay->setToolTip(videoText("TK_Play"));
    m_pButtonSpeedDown->setToolTip(videoText("TK_SlowPlay"));
    m_pButtonSpeedUp->setToolTip(videoText("TK_FastPlay"));
    // The full-screen text depends on the current state, so a language change during full screen
    // still offers the way out.
    const QString full =
            videoText(m_pPlayer->isFullScreen() ? "TK_ExitFullScreen" : "TK_FullScreen");
    m_pButtonFullScreen->setToolTip(full);
    m_pButtonLiveFullScreen->setToolTip(full);
    // The radio buttons are null until the stream menu has been opened for the first time.
    if (m_pRadioMain)
        m_pRadioMain->setText(videoText("TK_Mainstream"));
    if (m_pRadioSub)
        m_pRadioSub->setText(videoText("TK_Secondarystream"));
}

// ---- control states and speeds ------------------------------------------------------------

void AlarmVideoWindowBase::resetSpeed()
{
    // Resets the index and the display but emits no speedPlay. Both speed buttons come on because
    // 3 is at neither end; a caller that wants them off must apply state 1 afterwards, as initForm
    // does.
    m_nSpeedIndex = kNormalSpeed;
    m_pLabelSpeed->setText(getPlaySpeedText(m_nSpeedIndex));
    m_pButtonSpeedDown->setEnabled(true);
    m_pButtonSpeedUp->setEnabled(true);
}

void AlarmVideoWindowBase::setSliderEnabledStyled(bool enabled)
{
    // Passes on real changes only, so repeated reports of the same state don't touch the slider.
    if (m_pSlider->isSliderEnable() != enabled)
        m_pSlider->setSliderEnable(enabled);
}

void AlarmVideoWindowBase::applyControlState(int state)
{
    // Stored before the switch, so playState() also returns numbers that have no case below; those
    // leave the controls as they are.
    m_nPlayState = state;
    auto showPause = [this](bool pause) {
        m_pButtonPause->setVisible(pause);
        m_pButtonPlay->setVisible(!pause);
    };
    switch (state) {
    case 1:
        // Stopped: the clip buttons go off and the slider returns to the start of its span.
        // Whichever of play and pause was visible stays visible, but greyed out.
        m_pButtonPlay->setEnabled(false);
        m_pButtonPause->setEnabled(false);
        m_pButtonDownload->setEnabled(false);
        m_pButtonStream->setEnabled(false);
        m_pButtonSpeedDown->setEnabled(false);
        m_pButtonSpeedUp->setEnabled(false);
        m_pSlider->setRange(0, int(m_uSpanSeconds));
        m_pSlider->setValue(0);
        setSliderEnabledStyled(false);
        break;
    case 3:
    case 8:
        m_pButtonPlay->setEnabled(true);
        m_pButtonPause->setEnabled(true);
        showPause(true);
        m_pButtonDownload->setEnabled(true);
        m_pButtonStream->setEnabled(true);
        // A speed change (8) leaves the speed buttons alone, since slot_speedUp and slot_speedDown
        // have already set them. For playing (3) they are worked out from the index: at 6, faster
        // is off and slower is on.
        if (state == 3) {
            m_pButtonSpeedDown->setEnabled(m_nSpeedIndex > 0);
            m_pButtonSpeedUp->setEnabled(m_nSpeedIndex < kMaxSpeed);
        }
        setSliderEnabledStyled(true);
        break;
    case 5:
    case 7:
        m_pButtonPlay->setEnabled(true);
        m_pButtonPause->setEnabled(true);
        showPause(false);
        // Download and stream choice are offered while the clip runs, not while it is paused or
        // stepping.
        m_pButtonDownload->setEnabled(false);
        m_pButtonStream->setEnabled(false);
        // Paused (5) turns both speed buttons off whatever the index is. Stepping (7) keeps them
        // on, except at the end of the list.
        m_pButtonSpeedDown->setEnabled(state == 7 && m_nSpeedIndex > 0);
        m_pButtonSpeedUp->setEnabled(state == 7 && m_nSpeedIndex < kMaxSpeed);
        if (state == 7)
            setSliderEnabledStyled(true);
        else
            m_pSlider->setEnabled(true);
        break;
    default:
        break;
    }
}

void AlarmVideoWindowBase::slot_refreshCtrlState(int state)
{
    // In live view the clip controls aren't in use, so the report is dropped whole and
    // m_nPlayState keeps its earlier value too.
    if (m_nPlayType == PlayTypeLive)
        return;
    applyControlState(state);
}

void AlarmVideoWindowBase::slot_play()
{
    // Play resumes a clip that is already loaded; it can't start one. Playing and stopped are
    // refused, the other states go on.
    if (m_nPlayState == 3) {
        qDebug() << "It is playing!";
        return;
    }
    if (m_nPlayState == 1) {
        qDebug() << "now it is stopped, you can not use play button!";
        return;
    }
    // Resuming returns the display to normal speed. The swap from play to pause follows later,
    // when the grid reports its new state.
    resetSpeed();
    emit continuePlay(true);
}

void AlarmVideoWindowBase::slot_pause()
{
    // The play state isn't changed here. The buttons swap once the grid reports the pause through
    // slot_refreshCtrlState.
    emit pause(true);
}

void AlarmVideoWindowBase::slot_speedDown()
{
    // One step slower always leaves room to go faster, so the other button is released first.
    if (!m_pButtonSpeedUp->isEnabled())
        m_pButtonSpeedUp->setEnabled(true);
    if (m_nSpeedIndex <= 0)
        return;
    --m_nSpeedIndex;
    // Going from 1 to 0 reaches the slowest speed: the button turns off, and 0 is still shown and
    // sent.
    if (m_nSpeedIndex == 0)
        m_pButtonSpeedDown->setEnabled(false);
    m_pLabelSpeed->setText(getPlaySpeedText(m_nSpeedIndex));
    // The grid receives the index, not a speed factor.
    emit speedPlay(m_nSpeedIndex, true);
}

void AlarmVideoWindowBase::slot_speedUp()
{
    if (!m_pButtonSpeedDown->isEnabled())
        m_pButtonSpeedDown->setEnabled(true);
    // Mirrors slot_speedDown at the upper end: from 5 the index becomes 6, the button turns off
    // and 6 is sent. A further call stops here, so the index can't leave the list.
    if (m_nSpeedIndex >= kMaxSpeed)
        return;
    ++m_nSpeedIndex;
    if (m_nSpeedIndex == kMaxSpeed)
        m_pButtonSpeedUp->setEnabled(false);
    m_pLabelSpeed->setText(getPlaySpeedText(m_nSpeedIndex));
    emit speedPlay(m_nSpeedIndex, true);
}

// ---- full screen --------------------------------------------------------------------------

void AlarmVideoWindowBase::slot_fullScreen()
{
    // A toggle based on the grid's own state, so the buttons, the shortcut, Escape and the grid's
    // request can't disagree about which way to go.
    const bool full = !m_pPlayer->isFullScreen();
    m_pPlayer->setFullScreen(full);
    // Lets a derived window react before the fullScreen signal goes out to the grid and other
    // listeners.
    fullScreenChanged(full);
    // Updates the button that belongs to the current play type. The other one gets its text from
    // the next retranslateTexts.
    QPushButton *button =
            m_nPlayType == PlayTypeLive ? m_pButtonLiveFullScreen : m_pButtonFullScreen;
    button->setToolTip(videoText(full ? "TK_ExitFullScreen" : "TK_FullScreen"));
    emit fullScreen(full);
}

void AlarmVideoWindowBase::doCancel()
{
    // The check is needed because slot_fullScreen toggles: without it, Escape would also enter
    // full screen.
    if (m_pPlayer->isFullScreen())
        slot_fullScreen();
}

QRect AlarmVideoWindowBase::floatingBarGeometry(const QRect &screenGeometry, int gridWidth,
                                                int gridHeight, int barHeight)
{
    // The full-screen grid covers its screen: the bar lies along its bottom, from the
    // screen's own left edge, whichever screen that is.
    const int top = gridHeight - barHeight;
    // A grid that has no width yet borrows the screen's. Example: a screen at x 1920, 1920 by
    // 1080, with a grid of that size and a bar 32 high gives top 1048 and the rectangle (1920,
    // 1048, 1920, 32).
    const int width = gridWidth > 0 ? gridWidth : screenGeometry.width();
    return QRect(screenGeometry.left(), screenGeometry.top() + top, width, barHeight);
}

// ---- talk-back ----------------------------------------------------------------------------

void AlarmVideoWindowBase::on_pushButtonTalk_clicked()
{
    // Fetched anew on each click and remembered, so closeTalk addresses the same window later. The
    // request asks for the opposite of the last confirmed talk state.
    m_pTalkWindow = m_pPlayer->getSubWin(1);
    if (m_pTalkWindow)
        emit m_pTalkWindow->ctrlTalk(1, !m_bTalkOpen);
}

void AlarmVideoWindowBase::ctrlTalkOpenSuccess(bool open)
{
    // Flag and icon follow the grid's answer, not the click. A request that is never confirmed
    // leaves both as they were.
    m_bTalkOpen = open;
    m_pButtonTalk->setIcon(QIcon(open ? kTalkOnPicture : kTalkPicture));
}

void AlarmVideoWindowBase::closeTalk()
{
    // Does nothing if no talk-back is open or if the grid's window is already gone, since the weak
    // pointer is null by then. The flag isn't cleared here.
    if (m_bTalkOpen && m_pTalkWindow)
        emit m_pTalkWindow->ctrlTalk(1, false);
}

// ---- stream menu --------------------------------------------------------------------------

void AlarmVideoWindowBase::slot_showStreamTypeWidget()
{
    // Built on first use and then kept, so the radio buttons hold their choice between openings.
    if (!m_pStreamMenu) {
        m_pStreamMenu = new QMenu(this);
        m_pStreamMenu->setObjectName(QStringLiteral("StreamTypeMenu"));
        auto *box = new QWidget(m_pStreamMenu);
        box->setObjectName(QStringLiteral("StreamTypeWidget"));
        auto *layout = new QVBoxLayout(box);
        layout->setSpacing(20);
        layout->setContentsMargins(10, 10, 10, 10);
        auto *group = new QButtonGroup(box);
        group->setExclusive(true);
        m_pRadioMain = new QRadioButton(videoText("TK_Mainstream"), box);
        m_pRadioMain->setObjectName(QStringLiteral("Stream1"));
        m_pRadioSub = new QRadioButton(videoText("TK_Secondarystream"), box);
        m_pRadioSub->setObjectName(QStringLiteral("Stream2"));
        group->addButton(m_pRadioMain);
        group->addButton(m_pRadioSub);
        layout->addWidget(m_pRadioMain);
        layout->addWidget(m_pRadioSub);
        // The stored choice is read once, when the menu is built. A value other than 2 shows the
        // main stream as checked.
        m_nStreamType = AppContext::instance()->getStreamType(1);
        (m_nStreamType == 2 ? m_pRadioSub : m_pRadioMain)->setChecked(true);
        // The clicked signal comes from the user, not from setChecked, so the preselection above
        // isn't written back to the settings.
        connect(m_pRadioMain, &QRadioButton::clicked, this,
                &AlarmVideoWindowBase::slot_toMainstream);
        connect(m_pRadioSub, &QRadioButton::clicked, this,
                &AlarmVideoWindowBase::slot_toSecondarystream);
        auto *action = new QWidgetAction(m_pStreamMenu);
        // The action takes ownership of the box and shows it as the menu's single entry.
        action->setDefaultWidget(box);
        m_pStreamMenu->addAction(action);
    }
    // A menu that hasn't been shown yet has no real size, so the hint is used instead.
    const QSize size = m_pStreamMenu->sizeHint();
    // Opens upwards from the button. A menu of 120 by 90 is moved by (-100, -90): its bottom meets
    // the button's top and its right edge lies 20 pixels inside the button.
    m_pStreamMenu->popup(m_pButtonStream->mapToGlobal(QPoint(20 - size.width(), -size.height())));
}

void AlarmVideoWindowBase::slot_toMainstream()
{
    // Kept in the member for the next download and in AppContext for later windows. The clip being
    // played isn't restarted.
    m_nStreamType = 1;
    AppContext::instance()->setStreamType(1, 1);
}

void AlarmVideoWindowBase::slot_toSecondarystream()
{
    m_nStreamType = 2;
    AppContext::instance()->setStreamType(1, 2);
}

// ---- keyboard -----------------------------------------------------------------------------

bool AlarmVideoWindowBase::takeShortcutKey(QEvent *event)
{
    // Other event types go back to the caller untouched. The cast further down relies on this
    // check.
    if (event->type() != QEvent::KeyPress)
        return false;
    if (!isActiveWindow() || !isVisible())
        return true;
    auto *key = static_cast<QKeyEvent *>(event);
    const QString text = AppContext::keyEventToText(key).trimmed();
    // A key without text ends here. It also means that a shortcut stored as an empty string can
    // never match below.
    if (text.isEmpty())
        return true;
    AppContext *context = AppContext::instance();
    // Reloaded on each key press that gets this far, so changed shortcuts work without reopening
    // the window.
    context->loadShortcutConfig();
    // The configured shortcuts are compared before Escape, so they win if they produce the same
    // text.
    if (text == context->getPreviewFullScreenShortcut()) {
        event->accept();
        slot_fullScreen();
        return true;
    }
    if (text == context->getLockScreenShortcut()) {
        emit lockscreen();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        event->accept();
        doCancel();
        return true;
    }
    // An ordinary key: the caller decides what happens to it.
    return false;
}

#include "moc_AlarmVideoWindowBase.cpp"
