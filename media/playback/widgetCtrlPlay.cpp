/*
 * Builds the row of playback controls, turns clicks into signals, and takes the resulting play
 * state back through slot_refreshCtrlState, which sets the enabled buttons and picks Play or
 * Pause. Direction, play state and speed index are file statics: a change made through one bar is
 * read by all, but only the bar handling the call updates its own label and buttons. The
 * constructor creates and connects the widgets; initForm has to follow to fill in the texts and
 * put the controls in their starting state. The two popup menus and the batch dialog are created
 * on first use and then kept.
 */
#include "media/playback/widgetCtrlPlay.h"

#include "media/playback/PlaySpeedText.h"
#include "media/split/SplitModeWindowCount.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <iterator>

namespace {
// Process-wide playback settings shared by every bar, window and the window factory.
bool s_bForward = true;
// The code here treats 1 as stopped and 3 as playing; the value is replaced by whatever
// slot_refreshCtrlState receives.
int s_nPlayState = 1;
// Index into getPlaySpeedText: 3 is "1x". Forward play uses 0 to 6 and reverse play 9 to 11, so
// the index has to change together with s_bForward.
int s_nSpeedIndex = 3;

// Returns a reference so that the setter can assign through it. The function-local static is
// constructed on the first call, so a creator can be registered at any time, even during static
// initialisation.
widgetCtrlPlay::BatchBackupCreator &batchBackupCreator()
{
    static widgetCtrlPlay::BatchBackupCreator s_creator;
    return s_creator;
}

// Key under which the stream choice is read from and written to AppContext; the menu and both
// stream slots have to use the same one.
constexpr int kPlaybackStreamKey = 0;

// One radio button of the time-span menu; textKey is kept so that the button can be translated
// again later.
struct SpanChoice
{
    const char *objectName;
    const char *textKey;
    ulong seconds;
};

// The order is a contract: timeMenu pairs entry i with spanSlots[i], and retranslateTexts pairs it
// with m_timeButtons[i]. A new entry needs its slot at the same position. The last entry is the
// one checked at first.
const SpanChoice kSpans[] = {
        {"FifteenMin", "TK_FifteenMinute", 900}, {"ThirtyMin", "TK_ThirtyMinute", 1800},
        {"OneHour", "TK_OneHour", 3600},         {"FourHour", "TK_FourHour", 14400},
        {"EightHour", "TK_EightHour", 28800},    {"TwelveHour", "TK_TwelveHour", 43200},
        {"OneDay", "TK_OneDay", 86400},
};

QString barText(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}

// The object name equals the Ui member name, and the fixed 40 x 40 size is what popupAbove counts
// on when it places a menu by the middle of a button.
QPushButton *makeBarButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(40, 40);
    return button;
}
} // namespace

// Has to run before initForm for the batch button to appear, because its visibility is decided
// there once. An empty function counts as no creator.
void widgetCtrlPlay::setBatchBackupCreator(BatchBackupCreator creator)
{
    batchBackupCreator() = std::move(creator);
}

bool widgetCtrlPlay::hasBatchBackupCreator()
{
    return bool(batchBackupCreator());
}

bool widgetCtrlPlay::isForwardPlay()
{
    return s_bForward;
}

int widgetCtrlPlay::getPlayState()
{
    return s_nPlayState;
}

int widgetCtrlPlay::getSpeedIndex()
{
    return s_nSpeedIndex;
}

// Touches only the statics and emits nothing; a bar that already exists keeps its label and button
// states until resetSpeed or slot_refreshCtrlState runs on it.
void widgetCtrlPlay::resetSharedState()
{
    s_bForward = true;
    s_nPlayState = 1;
    s_nSpeedIndex = 3;
}

widgetCtrlPlay::widgetCtrlPlay(QWidget *parent)
    : BaseWidget(parent)
    , m_pUi(std::make_unique<Ui>())
{
    // Has to come first: until buildForm has run, the Ui pointers used by the next call and by the
    // connections are null.
    buildForm();
    // The layout buttons stay disabled until slot_setLayoutButtonEnabled reports how many windows
    // are ready.
    setLayoutButtonsEnabled(false);
    const Ui &u = *m_pUi;
    connect(u.pushButtonBackPlay, &QPushButton::clicked, this, &widgetCtrlPlay::slot_backPlay);
    connect(u.pushButtonPlay, &QPushButton::clicked, this, &widgetCtrlPlay::slot_play);
    connect(u.pushButtonPause, &QPushButton::clicked, this, &widgetCtrlPlay::slot_pause);
    connect(u.pushButtonStop, &QPushButton::clicked, this, &widgetCtrlPlay::slot_stop);
    connect(u.pushButtonNextFrame, &QPushButton::clicked, this, &widgetCtrlPlay::slot_nextFrame);
    connect(u.pushButtonBackward30S, &QPushButton::clicked, this,
            &widgetCtrlPlay::slot_backward30s);
    connect(u.pushButtonForward30S, &QPushButton::clicked, this, &widgetCtrlPlay::slot_forward30s);
    connect(u.pushButtonSpeedDown, &QPushButton::clicked, this, &widgetCtrlPlay::slot_speedDown);
    connect(u.pushButtonSpeedUp, &QPushButton::clicked, this, &widgetCtrlPlay::slot_speedUp);
    connect(u.pushButtonOneLayout, &QPushButton::clicked, this, &widgetCtrlPlay::slot_oneLayout);
    connect(u.pushButtonFourLayout, &QPushButton::clicked, this, &widgetCtrlPlay::slot_fourLayout);
    connect(u.pushButtonNineLayout, &QPushButton::clicked, this, &widgetCtrlPlay::slot_nineLayout);
    connect(u.pushButtonSixteenLayout, &QPushButton::clicked, this,
            &widgetCtrlPlay::slot_sixteenLayout);
    connect(u.pushButtonFullScreen, &QPushButton::clicked, this, &widgetCtrlPlay::slot_fullScreen);
    connect(u.pushButtonCut, &QPushButton::clicked, this, &widgetCtrlPlay::slot_cut);
    connect(u.pushButtonCutApply, &QPushButton::clicked, this, &widgetCtrlPlay::slot_cutApply);
    connect(u.pushButtonCutCancel, &QPushButton::clicked, this, &widgetCtrlPlay::slot_cutCancel);
    connect(u.pushButtonTime, &QPushButton::clicked, this, &widgetCtrlPlay::slot_showTimeWidget);
    connect(u.pushButtonSelStreamType, &QPushButton::clicked, this,
            &widgetCtrlPlay::slot_showStreamTypeWidget);
    connect(u.pushButtonBatchBackup, &QPushButton::clicked, this,
            &widgetCtrlPlay::slot_batchBackup);
}

// The Ui struct holds plain pointers, so destroying it deletes no widget; the widgets go with
// their Qt parents.
widgetCtrlPlay::~widgetCtrlPlay() = default;

// Creates the widgets in their left-to-right order but sets no translated text, which is left to
// retranslateTexts. Each widget is parented to the bar or to frameCut, so Qt deletes it.
void widgetCtrlPlay::buildForm()
{
    Ui &u = *m_pUi;
    // A name given before the form is built is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("widgetCtrlPlay"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1040, 74);
    u.horizontalLayout_4 = new QHBoxLayout(this);
    u.horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    u.horizontalLayout_4->setSpacing(3);
    u.horizontalLayout_4->setContentsMargins(0, 8, 0, 8);
    QHBoxLayout *row = u.horizontalLayout_4;
    u.pushButtonBackPlay = makeBarButton(this, "pushButtonBackPlay");
    u.pushButtonPlay = makeBarButton(this, "pushButtonPlay");
    u.pushButtonPause = makeBarButton(this, "pushButtonPause");
    u.pushButtonStop = makeBarButton(this, "pushButtonStop");
    u.pushButtonNextFrame = makeBarButton(this, "pushButtonNextFrame");
    u.pushButtonBackward30S = makeBarButton(this, "pushButtonBackward30S");
    u.pushButtonForward30S = makeBarButton(this, "pushButtonForward30S");
    u.pushButtonSpeedDown = makeBarButton(this, "pushButtonSpeedDown");
    for (QPushButton *b : {u.pushButtonBackPlay, u.pushButtonPlay, u.pushButtonPause,
                           u.pushButtonStop, u.pushButtonNextFrame, u.pushButtonBackward30S,
                           u.pushButtonForward30S, u.pushButtonSpeedDown})
        row->addWidget(b);
    u.labelSpeed = new QLabel(this);
    u.labelSpeed->setObjectName(QStringLiteral("labelSpeed"));
    u.labelSpeed->setMinimumSize(0, 0);
    u.labelSpeed->setAlignment(Qt::AlignCenter);
    row->addWidget(u.labelSpeed);
    u.pushButtonSpeedUp = makeBarButton(this, "pushButtonSpeedUp");
    u.pushButtonOneLayout = makeBarButton(this, "pushButtonOneLayout");
    u.pushButtonFourLayout = makeBarButton(this, "pushButtonFourLayout");
    u.pushButtonNineLayout = makeBarButton(this, "pushButtonNineLayout");
    u.pushButtonSixteenLayout = makeBarButton(this, "pushButtonSixteenLayout");
    u.pushButtonFullScreen = makeBarButton(this, "pushButtonFullScreen");
    for (QPushButton *b :
         {u.pushButtonSpeedUp, u.pushButtonOneLayout, u.pushButtonFourLayout,
          u.pushButtonNineLayout, u.pushButtonSixteenLayout, u.pushButtonFullScreen})
        row->addWidget(b);
    // Created without a parent; addLayout below hands it over to the main row.
    u.horizontalLayout_2 = new QHBoxLayout();
    u.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    u.horizontalLayout_2->setSpacing(0);
    u.pushButtonCut = makeBarButton(this, "pushButtonCut");
    u.pushButtonSelStreamType = makeBarButton(this, "pushButtonSelStreamType");
    u.horizontalLayout_2->addWidget(u.pushButtonCut);
    u.horizontalLayout_2->addWidget(u.pushButtonSelStreamType);
    row->addLayout(u.horizontalLayout_2);
    // Holds the cancel and apply buttons of clip mode. It sits right after the cut and stream
    // buttons because slot_cut swaps it in for them and endCutMode swaps it out.
    u.frameCut = new QFrame(this);
    u.frameCut->setObjectName(QStringLiteral("frameCut"));
    u.frameCut->setFrameShape(QFrame::StyledPanel);
    u.frameCut->setFrameShadow(QFrame::Raised);
    u.frameCut->setFixedHeight(40);
    u.horizontalLayout = new QHBoxLayout(u.frameCut);
    u.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    u.horizontalLayout->setContentsMargins(0, 0, 0, 5);
    u.labelCut = new QLabel(u.frameCut);
    u.labelCut->setObjectName(QStringLiteral("labelCut"));
    u.pushButtonCutCancel = makeBarButton(u.frameCut, "pushButtonCutCancel");
    u.pushButtonCutApply = makeBarButton(u.frameCut, "pushButtonCutApply");
    u.horizontalLayout->addWidget(u.labelCut);
    u.horizontalLayout->addWidget(u.pushButtonCutCancel);
    u.horizontalLayout->addWidget(u.pushButtonCutApply);
    row->addWidget(u.frameCut);
    u.pushButtonBatchBackup = makeBarButton(this, "pushButtonBatchBackup");
    row->addWidget(u.pushButtonBatchBackup);
    // The expanding spacer takes up the free width and so pushes the time label and its button to
    // the right edge.
    row->addItem(new QSpacerItem(367, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    u.labelTime = new QLabel(this);
    u.labelTime->setObjectName(QStringLiteral("labelTime"));
    row->addWidget(u.labelTime);
    u.pushButtonTime = makeBarButton(this, "pushButtonTime");
    row->addWidget(u.pushButtonTime);
}

void widgetCtrlPlay::initForm()
{
    retranslateTexts();
    // Play and Pause act as one control with one of them shown at a time; the bar starts with
    // Pause.
    m_pUi->pushButtonPlay->hide();
    m_pUi->frameCut->hide();
    // The batch download dialog comes from the download feature; without it there is nothing
    // to open.
    m_pUi->pushButtonBatchBackup->setVisible(hasBatchBackupCreator());
    // The order matters: resetSpeed enables both speed buttons, and disableTransport then disables
    // them again if the shared state is stopped. Swapped, the speed buttons would stay clickable
    // with nothing playing.
    resetSpeed();
    disableTransport(false);
}

void widgetCtrlPlay::retranslateTexts()
{
    const Ui &u = *m_pUi;
    u.pushButtonBackPlay->setToolTip(barText("TK_BackPlay"));
    u.pushButtonPlay->setToolTip(barText("TK_Play"));
    u.pushButtonPause->setToolTip(barText("TK_Pause"));
    u.pushButtonStop->setToolTip(barText("TK_Stop"));
    u.pushButtonSpeedDown->setToolTip(barText("TK_SlowPlay"));
    u.pushButtonNextFrame->setToolTip(barText("TK_NextFrame"));
    u.pushButtonForward30S->setToolTip(barText("TK_Forward30S"));
    u.pushButtonBackward30S->setToolTip(barText("TK_Backward30S"));
    u.pushButtonSpeedUp->setToolTip(barText("TK_FastPlay"));
    u.pushButtonOneLayout->setToolTip(barText("TK_OneLayout"));
    u.pushButtonFourLayout->setToolTip(barText("TK_FourLayout"));
    u.pushButtonNineLayout->setToolTip(barText("TK_NineLayout"));
    u.pushButtonSixteenLayout->setToolTip(barText("TK_SixteenLayout"));
    u.pushButtonFullScreen->setToolTip(barText("TK_FullScreen"));
    u.pushButtonCut->setToolTip(barText("TK_Cut"));
    u.pushButtonBatchBackup->setToolTip(barText("TK_BatchBackup"));
    u.pushButtonCutApply->setToolTip(barText("TK_Apply"));
    u.pushButtonCutCancel->setToolTip(barText("TK_Cancel"));
    u.labelTime->setText(barText("TK_TimeInterval"));
    // The list is empty until timeMenu has run, so the loop does nothing before that; the menu
    // reads the current texts itself when it is built.
    for (int i = 0; i < m_timeButtons.size(); ++i)
        m_timeButtons.at(i)->setText(barText(kSpans[i].textKey));
    // Holds either no buttons or both, main stream first, as streamTypeMenu fills it.
    if (m_streamButtons.size() == 2) {
        m_streamButtons.at(0)->setText(barText("TK_Mainstream"));
        m_streamButtons.at(1)->setText(barText("TK_Secondarystream"));
    }
}

// Changes only the tooltip and emits nothing, so it can be called in answer to fullScreen without
// causing a loop.
void widgetCtrlPlay::setFullScreenState(bool fullScreen)
{
    m_pUi->pushButtonFullScreen->setToolTip(fullScreen ? barText("TK_ExitFullScreen")
                                                       : barText("TK_FullScreen"));
}

void widgetCtrlPlay::setLayoutButtonsVisible(bool visible)
{
    const Ui &u = *m_pUi;
    for (QPushButton *b : {u.pushButtonOneLayout, u.pushButtonFourLayout, u.pushButtonNineLayout,
                           u.pushButtonSixteenLayout})
        b->setVisible(visible);
}

// Returns direction and speed to forward 1x and enables both speed buttons, since index 3 lies
// between the ends 0 and 6. No signal is sent, so a caller that needs the players to follow has to
// emit one itself, as slot_play and slot_restoreSpeed do.
void widgetCtrlPlay::resetSpeed()
{
    s_bForward = true;
    s_nSpeedIndex = 3;
    m_pUi->labelSpeed->setText(getPlaySpeedText(s_nSpeedIndex));
    m_pUi->pushButtonSpeedDown->setEnabled(true);
    m_pUi->pushButtonSpeedUp->setEnabled(true);
}

// Passes `enabled` straight to the buttons, so false is what disables them. It acts only in state
// 1: a bar set up while the shared state is 3 keeps its buttons usable.
void widgetCtrlPlay::disableTransport(bool enabled)
{
    if (s_nPlayState != 1)
        return;
    const Ui &u = *m_pUi;
    for (QPushButton *b : {u.pushButtonBackPlay, u.pushButtonPlay, u.pushButtonPause,
                           u.pushButtonStop, u.pushButtonNextFrame, u.pushButtonForward30S,
                           u.pushButtonBackward30S, u.pushButtonSpeedUp, u.pushButtonSpeedDown})
        b->setEnabled(enabled);
}

// Switches to reverse at the slowest reverse step, index 9 or "-2x". Speed down is disabled
// because 9 is the lower end.
void widgetCtrlPlay::slot_backPlay()
{
    // Stays disabled until slot_refreshCtrlState brings state 3 or 5; resetSpeed does not enable
    // it.
    m_pUi->pushButtonBackPlay->setEnabled(false);
    if (!s_bForward)
        return;
    // Direction and index are set before the signal, so a receiver that reads isForwardPlay or
    // getSpeedIndex gets the new values.
    s_bForward = false;
    s_nSpeedIndex = 9;
    m_pUi->pushButtonSpeedDown->setEnabled(false);
    m_pUi->pushButtonSpeedUp->setEnabled(true);
    m_pUi->labelSpeed->setText(getPlaySpeedText(s_nSpeedIndex));
    emit speedPlay(s_nSpeedIndex, false);
}

// In forward direction this resumes, and states 3 and 1 are turned away because there is nothing
// to resume. In reverse there is no state check: the click means going back to forward play, even
// while state 3 is playing.
void widgetCtrlPlay::slot_play()
{
    if (s_bForward) {
        if (s_nPlayState == 3) {
            qDebug() << "It is playing!";
            return;
        }
        if (s_nPlayState == 1) {
            qDebug() << "now it is stopped, you can not use play button!";
            return;
        }
    } else {
        m_pUi->pushButtonSpeedDown->setEnabled(true);
    }
    // Runs before continuePlay so that receivers already read forward and index 3. A speed chosen
    // earlier is dropped: pausing at "4x" and pressing Play continues at "1x".
    resetSpeed();
    emit continuePlay(false);
    m_pUi->pushButtonPlay->hide();
    m_pUi->pushButtonPause->show();
}

// Leaves the buttons alone; Play replaces Pause once slot_refreshCtrlState is called with state 5
// or 7.
void widgetCtrlPlay::slot_pause()
{
    emit pause(false);
}

void widgetCtrlPlay::slot_stop()
{
    emit stop();
}

// Sends the current direction along, so in reverse the receiver gets false.
void widgetCtrlPlay::slot_nextFrame()
{
    emit frameForward(s_bForward);
}

// The argument is a signed offset in seconds, not a point in time.
void widgetCtrlPlay::slot_backward30s()
{
    emit locateTime(-30);
}

void widgetCtrlPlay::slot_forward30s()
{
    emit locateTime(30);
}

// Climbs one step within the current direction: forward 3, 4, 5, 6 ("1x" to "8x"), reverse 9, 10,
// 11 ("-2x" to "-8x"). In reverse a higher index is therefore also faster.
void widgetCtrlPlay::slot_speedUp()
{
    // Moving away from the lower end makes speed down possible again.
    if (!m_pUi->pushButtonSpeedDown->isEnabled())
        m_pUi->pushButtonSpeedDown->setEnabled(true);
    const int top = s_bForward ? 6 : 11;
    // The disabled button alone is not enough: state 3 enables both speed buttons whatever the
    // index is. Without this check a forward index of 6 would become 7, which is labelled "1x".
    if (s_nSpeedIndex >= top)
        return;
    ++s_nSpeedIndex;
    if (s_nSpeedIndex == top)
        m_pUi->pushButtonSpeedUp->setEnabled(false);
    m_pUi->labelSpeed->setText(getPlaySpeedText(s_nSpeedIndex));
    emit speedPlay(s_nSpeedIndex, false);
}

// Mirror of slot_speedUp: forward ends at 0 ("1/8x"), reverse at 9 ("-2x"). It slows down in both
// directions and never crosses from one to the other; from 11 it goes to 10, "-4x".
void widgetCtrlPlay::slot_speedDown()
{
    if (!m_pUi->pushButtonSpeedUp->isEnabled())
        m_pUi->pushButtonSpeedUp->setEnabled(true);
    const int bottom = s_bForward ? 0 : 9;
    // Stops a reverse index of 9 from slipping to 8, which belongs to neither range.
    if (s_nSpeedIndex <= bottom)
        return;
    --s_nSpeedIndex;
    if (s_nSpeedIndex == bottom)
        m_pUi->pushButtonSpeedDown->setEnabled(false);
    m_pUi->labelSpeed->setText(getPlaySpeedText(s_nSpeedIndex));
    emit speedPlay(s_nSpeedIndex, false);
}

void widgetCtrlPlay::setLayoutButtonsEnabled(bool enabled)
{
    const Ui &u = *m_pUi;
    for (QPushButton *b : {u.pushButtonOneLayout, u.pushButtonFourLayout, u.pushButtonNineLayout,
                           u.pushButtonSixteenLayout})
        b->setEnabled(enabled);
}

// Asks the grid for a layout and locks the layout buttons when more windows are needed than are
// ready. With 1 window ready and a mode that needs 4, the count drops to 0 and the buttons stay
// disabled until slot_setLayoutButtonEnabled is called; with 16 ready, a smaller mode switches at
// once.
void widgetCtrlPlay::selectLayout(int mode)
{
    if (m_nInitWndCount < windowCountOfSplitMode(mode)) {
        // The grid has to create more windows first; it reports back when they are ready.
        m_nInitWndCount = 0;
        setLayoutButtonsEnabled(false);
    }
    // The lock above comes before the signal because a directly connected receiver may report back
    // during the emit; locking afterwards would undo that report. Choosing the current mode again
    // emits nothing.
    if (mode != m_nCurLayoutMode) {
        m_nCurLayoutMode = mode;
        emit selectedLayoutMode(mode);
    }
}

void widgetCtrlPlay::slot_oneLayout()
{
    selectLayout(0);
}

void widgetCtrlPlay::slot_fourLayout()
{
    selectLayout(1);
}

// The argument is a split mode, not a window count: this button uses 5 and the sixteen-window
// button 6.
void widgetCtrlPlay::slot_nineLayout()
{
    selectLayout(5);
}

void widgetCtrlPlay::slot_sixteenLayout()
{
    selectLayout(6);
}

// The grid's answer to selectLayout. The count is stored as given and decides whether the next
// layout change has to lock the buttons again.
void widgetCtrlPlay::slot_setLayoutButtonEnabled(int readyCount, bool enabled)
{
    m_nInitWndCount = readyCount;
    setLayoutButtonsEnabled(enabled);
}

void widgetCtrlPlay::slot_setLayoutButtonEnabled(int readyCount)
{
    slot_setLayoutButtonEnabled(readyCount, true);
}

void widgetCtrlPlay::slot_fullScreen()
{
    emit fullScreen();
}

// Enters clip mode, which ends through slot_cutApply, slot_cutCancel or slot_resetState. The
// stream button is hidden too, so the stream type cannot be changed from the bar while a clip is
// being marked.
void widgetCtrlPlay::slot_cut()
{
    m_pUi->pushButtonCut->hide();
    m_pUi->pushButtonSelStreamType->hide();
    m_pUi->frameCut->show();
    emit cutRecord();
}

// Only restores the buttons and emits nothing, so slot_resetState can call it when clip mode was
// never entered.
void widgetCtrlPlay::endCutMode()
{
    m_pUi->pushButtonCut->show();
    m_pUi->pushButtonSelStreamType->show();
    m_pUi->frameCut->hide();
}

// The stream type goes with the signal, while the clip range does not; the receiver has to know
// the range itself.
void widgetCtrlPlay::slot_cutApply()
{
    emit startDownload(m_nStreamType);
    endCutMode();
}

void widgetCtrlPlay::slot_cutCancel()
{
    emit clearhotvideo();
    endCutMode();
}

// Shared end of the seven span slots: shows the chosen text beside the button and announces the
// span in seconds, for example 4 hours as 14400.
void widgetCtrlPlay::applySpan(const char *labelKey, ulong seconds)
{
    m_pUi->labelTime->setText(barText(labelKey));
    emit spantime(seconds);
}

void widgetCtrlPlay::slot_fifteenMinute()
{
    applySpan("TK_FifteenMinute", 900);
}

void widgetCtrlPlay::slot_thirtyMinute()
{
    applySpan("TK_ThirtyMinute", 1800);
}

void widgetCtrlPlay::slot_oneHour()
{
    applySpan("TK_OneHour", 3600);
}

void widgetCtrlPlay::slot_fourHour()
{
    applySpan("TK_FourHour", 14400);
}

void widgetCtrlPlay::slot_eightHour()
{
    applySpan("TK_EightHour", 28800);
}

void widgetCtrlPlay::slot_twelveHour()
{
    applySpan("TK_TwelveHour", 43200);
}

// The full day shows the general TK_TimeInterval caption, the same one retranslateTexts sets at
// the start, instead of the radio button's own TK_OneDay.
void widgetCtrlPlay::slot_oneDay()
{
    applySpan("TK_TimeInterval", 86400);
}

QMenu *widgetCtrlPlay::timeMenu()
{
    // The object name serves as the cache key. If it differed from the name set below, each call
    // would build another menu and refill m_timeButtons.
    if (auto *menu = findChild<QMenu *>(QStringLiteral("TimeMenu")))
        return menu;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TimeMenu"));
    auto *action = new QWidgetAction(menu);
    auto *widget = new QWidget(menu);
    widget->setObjectName(QStringLiteral("TimeWidget"));
    auto *layout = new QHBoxLayout(widget);
    layout->setSpacing(20);
    layout->setContentsMargins(10, 5, 10, 5);
    auto *group = new QButtonGroup(widget);
    group->setExclusive(true);
    using Slot = void (widgetCtrlPlay::*)();
    // Same order as kSpans, since the loop uses one index for both.
    const Slot spanSlots[] = {
            &widgetCtrlPlay::slot_fifteenMinute, &widgetCtrlPlay::slot_thirtyMinute,
            &widgetCtrlPlay::slot_oneHour,       &widgetCtrlPlay::slot_fourHour,
            &widgetCtrlPlay::slot_eightHour,     &widgetCtrlPlay::slot_twelveHour,
            &widgetCtrlPlay::slot_oneDay};
    m_timeButtons.clear();
    for (int i = 0; i < int(std::size(kSpans)); ++i) {
        auto *button = new QRadioButton(barText(kSpans[i].textKey), widget);
        button->setObjectName(QString::fromLatin1(kSpans[i].objectName));
        group->addButton(button);
        layout->addWidget(button);
        // clicked is sent for user clicks but not for setChecked, so preselecting a button below
        // emits no spantime.
        connect(button, &QRadioButton::clicked, this, spanSlots[i]);
        m_timeButtons.append(button);
    }
    // Matches the caption shown at the start, which stands for the full day.
    m_timeButtons.last()->setChecked(true);
    action->setDefaultWidget(widget);
    menu->addAction(action);
    return menu;
}

// Built once and found again by name, like timeMenu. The first build also loads the stored stream
// choice into m_nStreamType.
QMenu *widgetCtrlPlay::streamTypeMenu()
{
    if (auto *menu = findChild<QMenu *>(QStringLiteral("StreamTypeMenu")))
        return menu;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("StreamTypeMenu"));
    auto *action = new QWidgetAction(menu);
    auto *widget = new QWidget(menu);
    widget->setObjectName(QStringLiteral("StreamTypeWidget"));
    auto *layout = new QVBoxLayout(widget);
    layout->setSpacing(20);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *group = new QButtonGroup(widget);
    group->setExclusive(true);
    auto *main = new QRadioButton(barText("TK_Mainstream"), widget);
    main->setObjectName(QStringLiteral("Stream1"));
    auto *sub = new QRadioButton(barText("TK_Secondarystream"), widget);
    sub->setObjectName(QStringLiteral("Stream2"));
    for (QRadioButton *b : {main, sub}) {
        group->addButton(b);
        layout->addWidget(b);
    }
    connect(main, &QRadioButton::clicked, this, &widgetCtrlPlay::slot_toMainstream);
    connect(sub, &QRadioButton::clicked, this, &widgetCtrlPlay::slot_toSecondarystream);
    m_streamButtons = {main, sub};
    m_nStreamType = AppContext::instance()->getStreamType(kPlaybackStreamKey);
    // A stored value other than 1 or 2 leaves both buttons unchecked. setChecked does not trigger
    // the stream slots, so nothing is written back to AppContext here.
    if (m_nStreamType == 1)
        main->setChecked(true);
    else if (m_nStreamType == 2)
        sub->setChecked(true);
    action->setDefaultWidget(widget);
    menu->addAction(action);
    return menu;
}

// Places the menu so that its bottom meets the top of the button and its right edge the button's
// middle, 20 of 40 pixels. A 300 x 50 menu opens at (-280, -50) relative to the button. exec
// returns only when the menu has closed.
void widgetCtrlPlay::popupAbove(QMenu *menu, QPushButton *button)
{
    const QSize size = menu->sizeHint();
    menu->exec(button->mapToGlobal(QPoint(20 - size.width(), -size.height())));
}

void widgetCtrlPlay::slot_showTimeWidget()
{
    popupAbove(timeMenu(), m_pUi->pushButtonTime);
}

void widgetCtrlPlay::slot_showStreamTypeWidget()
{
    popupAbove(streamTypeMenu(), m_pUi->pushButtonSelStreamType);
}

// Updates both the copy that slot_cutApply sends and the shared setting; the two have to change
// together. No signal is emitted, so the choice counts from the next download.
void widgetCtrlPlay::slot_toMainstream()
{
    m_nStreamType = 1;
    AppContext::instance()->setStreamType(kPlaybackStreamKey, 1);
}

void widgetCtrlPlay::slot_toSecondarystream()
{
    m_nStreamType = 2;
    AppContext::instance()->setStreamType(kPlaybackStreamKey, 2);
}

// Creates the dialog on the first click and reuses it afterwards. If the creator returns null, the
// pointer stays null and the next click tries again.
void widgetCtrlPlay::slot_batchBackup()
{
    if (!m_pBatchBackup) {
        if (!hasBatchBackupCreator())
            return;
        m_pBatchBackup = batchBackupCreator()(this);
        if (!m_pBatchBackup)
            return;
    }
    // Called by name because the bar knows the dialog only as a QWidget. invokeMethod returns
    // false when there is no such invokable method, and the plain show() takes over.
    if (!QMetaObject::invokeMethod(m_pBatchBackup, "showDialog"))
        m_pBatchBackup->show();
}

// Brings the buttons in line with a reported play state. The value is stored before the switch, so
// a state without a case, such as 2, is still returned by getPlayState although no button changes.
void widgetCtrlPlay::slot_refreshCtrlState(int state)
{
    s_nPlayState = state;
    const Ui &u = *m_pUi;
    auto enable = [](std::initializer_list<QPushButton *> buttons, bool on) {
        for (QPushButton *b : buttons)
            b->setEnabled(on);
    };
    switch (state) {
    case 1:
        enable({u.pushButtonBackPlay, u.pushButtonPlay, u.pushButtonPause, u.pushButtonStop,
                u.pushButtonNextFrame, u.pushButtonForward30S, u.pushButtonBackward30S,
                u.pushButtonSpeedUp, u.pushButtonSpeedDown},
               false);
        break;
    // Also enables the reverse button that slot_backPlay disabled, and both speed buttons even at
    // an end of the range; the speed slots check the limits themselves.
    case 3:
        enable({u.pushButtonPlay, u.pushButtonPause, u.pushButtonBackPlay, u.pushButtonStop,
                u.pushButtonNextFrame, u.pushButtonBackward30S, u.pushButtonForward30S,
                u.pushButtonSpeedUp, u.pushButtonSpeedDown},
               true);
        u.pushButtonPlay->hide();
        u.pushButtonPause->show();
        break;
    // Resuming, stopping and reversing remain possible, while frame step, 30-second jumps and
    // speed changes are blocked.
    case 5:
        enable({u.pushButtonPlay, u.pushButtonPause, u.pushButtonStop, u.pushButtonBackPlay}, true);
        enable({u.pushButtonNextFrame, u.pushButtonBackward30S, u.pushButtonForward30S,
                u.pushButtonSpeedUp, u.pushButtonSpeedDown},
               false);
        u.pushButtonPlay->show();
        u.pushButtonPause->hide();
        break;
    // States 7 and 8 differ only in showing Play or Pause. Neither touches the reverse, 30-second
    // and speed buttons, so these keep their earlier setting: coming straight from 5, the
    // 30-second buttons stay disabled.
    case 7:
        enable({u.pushButtonPlay, u.pushButtonPause, u.pushButtonStop, u.pushButtonNextFrame},
               true);
        u.pushButtonPlay->show();
        u.pushButtonPause->hide();
        break;
    case 8:
        enable({u.pushButtonPlay, u.pushButtonPause, u.pushButtonStop, u.pushButtonNextFrame},
               true);
        u.pushButtonPlay->hide();
        u.pushButtonPause->show();
        break;
    default:
        break;
    }
}

// Resets speed and clip mode on the bar without any signal; the play state and the Play or Pause
// choice are left as they are.
void widgetCtrlPlay::slot_resetState()
{
    resetSpeed();
    endCutMode();
}

// Shows Pause at once, without waiting for a state report, and emits restorePlay last so that
// receivers already read forward and index 3.
void widgetCtrlPlay::slot_restoreSpeed()
{
    resetSpeed();
    m_pUi->pushButtonPlay->hide();
    m_pUi->pushButtonPause->show();
    emit restorePlay();
}

#include "moc_widgetCtrlPlay.cpp"
