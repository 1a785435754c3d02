/*
 * Drives the PTZ panel of the selected channel: it turns buttons, slider and combos into requests
 * and applies the replies to its controls and lists. setSelectedWindow picks the channel and asks
 * for its abilities; that reply sets up the controls and requests presets and cruises, which fill
 * the combos and the editor. Requests take their values from the shared m_objPTZManager, so
 * fillHolder and the setters run before sendRequest. sendRequest files the handle with what should
 * follow, event() matches a reply to it, and handleReply decides the next step. A channel change
 * forgets the handles still due.
 */
#include "pages/liveview/ptz/PTZControlWidget.h"

#include "app/events/VarnokEvent.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "media/ptz/FormPTZBallWidget.h"
#include "media/ptz/KeyboardWidget.h"
#include "pages/liveview/ptz/PTZActionListWidget.h"
#include "platform/parlex/ParlexMessage.h"
#include "platform/parlex/generated/ParlexPtzMeta.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}

// Same cruise as the device keeps it: id, name and every step (preset, name, dwell time).
bool sameCruise(const ParlexTour &a, const ParlexTour &b)
{
    // The sizes are compared before the loop, so one index is valid in both lists. The order of
    // steps counts: the same steps in another order make a different cruise.
    if (a.get_id() != b.get_id() || a.get_name() != b.get_name() ||
        a.get_point_list().size() != b.get_point_list().size())
        return false;
    for (size_t i = 0; i < a.get_point_list().size(); ++i) {
        const ST_TourPoint &p = a.get_point_list()[i];
        const ST_TourPoint &q = b.get_point_list()[i];
        if (p.preset_number != q.preset_number || p.preset_name != q.preset_name ||
            p.dwell_time != q.dwell_time)
            return false;
    }
    return true;
}

} // namespace

PTZControlWidget::PTZControlWidget(QWidget *parent)
    : liveviewOperatorWinWidget(parent)
    , m_pSender(KtPTZRequestSender::defaultSender())
{
    // Creates the widgets without connecting them; the connections are made in initForm, which has
    // to run before the panel reacts to input.
    PTZPresetInfo::registerMetaTypes();
    buildUi();
}

PTZControlWidget::~PTZControlWidget() = default;

QPushButton *PTZControlWidget::makeButton(QWidget *parent, QHBoxLayout *layout, const char *name,
                                          int size)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(size, size);
    layout->addWidget(b);
    return b;
}

void PTZControlWidget::buildUi()
{
    setObjectName(QStringLiteral("PTZControlWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(301, 487);
    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(10);
    m_ui.verticalLayout->setContentsMargins(0, 20, m_ui.verticalLayout->contentsMargins().right(),
                                            m_ui.verticalLayout->contentsMargins().bottom());

    auto *row1 = new QHBoxLayout();
    row1->setObjectName(QStringLiteral("horizontalLayout_6"));
    row1->setSpacing(5);
    row1->addStretch();
    m_ui.ptzBallWidget = new FormPTZBallWidget(this);
    m_ui.ptzBallWidget->setObjectName(QStringLiteral("ptzBallWidget"));
    m_ui.ptzBallWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_ui.ptzBallWidget->setMinimumHeight(150);
    row1->addWidget(m_ui.ptzBallWidget, 1);
    row1->addStretch();
    m_ui.verticalLayout->addLayout(row1, 1);

    auto *row2 = new QHBoxLayout();
    row2->setObjectName(QStringLiteral("horizontalLayout"));
    row2->setSpacing(5);
    row2->setContentsMargins(0, 0, 10, 0);
    m_ui.horizontalSlider = new QSlider(Qt::Horizontal, this);
    m_ui.horizontalSlider->setObjectName(QStringLiteral("horizontalSlider"));
    m_ui.horizontalSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_ui.lineEdit = new QLineEdit(this);
    m_ui.lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_ui.lineEdit->setMaximumWidth(30);
    row2->addWidget(m_ui.horizontalSlider);
    row2->addWidget(m_ui.lineEdit);
    m_ui.verticalLayout->addLayout(row2);

    m_ui.label = new QLabel(this);
    m_ui.label->setObjectName(QStringLiteral("label"));
    m_ui.verticalLayout->addWidget(m_ui.label);

    auto *row4 = new QHBoxLayout();
    row4->setObjectName(QStringLiteral("horizontalLayout_2"));
    row4->setSpacing(0);
    row4->setContentsMargins(0, 0, 0, 0);
    m_ui.pushButtonAmplifier = makeButton(this, row4, "pushButtonAmplifier", 32);
    m_ui.pushButtonShrink = makeButton(this, row4, "pushButtonShrink", 32);
    m_ui.pushButtonRingPlus = makeButton(this, row4, "pushButtonRingPlus", 32);
    m_ui.pushButtonRingReduce = makeButton(this, row4, "pushButtonRingReduce", 32);
    m_ui.pushButtonPerifocus = makeButton(this, row4, "pushButtonPerifocus", 32);
    m_ui.pushButtonAfocal = makeButton(this, row4, "pushButtonAfocal", 32);
    m_ui.verticalLayout->addLayout(row4);

    auto *row5 = new QHBoxLayout();
    row5->setObjectName(QStringLiteral("horizontalLayout_3"));
    row5->setSpacing(5);
    row5->setContentsMargins(0, 0, 0, 0);
    m_ui.pushButtonFocus = makeButton(this, row5, "pushButtonFocus", 32);
    m_ui.pushButtonNorth = makeButton(this, row5, "pushButtonNorth", 32);
    m_ui.pushButtonBrush = makeButton(this, row5, "pushButtonBrush", 32);
    m_ui.pushButtonLight = makeButton(this, row5, "pushButtonLight", 32);
    row5->addStretch();
    m_ui.verticalLayout->addLayout(row5);

    auto *row6 = new QHBoxLayout();
    row6->setObjectName(QStringLiteral("horizontalLayout_4"));
    row6->setSpacing(5);
    row6->setContentsMargins(0, 5, 10, 0);
    m_ui.comboBoxFunction = new QComboBox(this);
    m_ui.comboBoxFunction->setObjectName(QStringLiteral("comboBoxFunction"));
    row6->addWidget(m_ui.comboBoxFunction, 1);
    m_ui.pushButtonKeyboard = makeButton(this, row6, "pushButtonKeyboard", 32);
    m_ui.verticalLayout->addLayout(row6);

    m_ui.widgetPtzEdit = new QWidget(this);
    m_ui.widgetPtzEdit->setObjectName(QStringLiteral("widgetPtzEdit"));
    auto *row7 = new QHBoxLayout(m_ui.widgetPtzEdit);
    row7->setObjectName(QStringLiteral("horizontalLayout_5"));
    // Only the left margin is set to 0; the other three keep the values the style gave the layout.
    row7->setContentsMargins(0, row7->contentsMargins().top(), row7->contentsMargins().right(),
                             row7->contentsMargins().bottom());
    m_ui.comboBoxSubFunction = new QComboBox(m_ui.widgetPtzEdit);
    m_ui.comboBoxSubFunction->setObjectName(QStringLiteral("comboBoxSubFunction"));
    row7->addWidget(m_ui.comboBoxSubFunction, 1);
    m_ui.pushButtonReply = makeButton(m_ui.widgetPtzEdit, row7, "pushButtonReply", 24);
    m_ui.pushButtonStopCruise = makeButton(m_ui.widgetPtzEdit, row7, "pushButtonStopCruise", 24);
    m_ui.pushButtonEdited = makeButton(m_ui.widgetPtzEdit, row7, "pushButtonEdited", 24);
    m_ui.pushButtonDel = makeButton(m_ui.widgetPtzEdit, row7, "pushButtonDel", 24);
    m_ui.verticalLayout->addWidget(m_ui.widgetPtzEdit);

    m_ui.widgetPTZActionList = new PTZActionListWidget(this);
    m_ui.widgetPTZActionList->setObjectName(QStringLiteral("widgetPTZActionList"));
    m_ui.verticalLayout->addWidget(m_ui.widgetPTZActionList);
    m_ui.verticalLayout->addItem(
            new QSpacerItem(20, 79, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void PTZControlWidget::setRequestSender(KtPTZRequestSender *sender)
{
    // Null brings back the default sender, so m_pSender can be used elsewhere without a null test
    // as long as the default exists.
    m_pSender = sender ? sender : KtPTZRequestSender::defaultSender();
}

void PTZControlWidget::initForm()
{
    m_ui.pushButtonKeyboard->hide();
    retranslateTexts();
    m_ui.lineEdit->setText(QStringLiteral("1"));
    m_ui.widgetPTZActionList->hide();
    m_objPTZManager.setReceiver(this);

    // With UniqueConnection a second initForm adds no duplicate links, which would otherwise send
    // a command twice for one press.
    const auto unique = Qt::UniqueConnection;
    connect(m_ui.ptzBallWidget, &FormPTZBallWidget::controlDirection, this,
            &PTZControlWidget::slot_controlDirection, unique);
    connect(this, &PTZControlWidget::signal_stopHorizontalRotation, m_ui.ptzBallWidget,
            &FormPTZBallWidget::slot_stopHorizontalRotation, unique);
    // These buttons act while held: pressed starts the command and released goes to the shared
    // slot_allEndCommand, which sends the stop code the press left behind. A button whose slot
    // leaves -1, such as North, sends nothing on release.
    const std::pair<QPushButton *, void (PTZControlWidget::*)()> held[] = {
            {m_ui.pushButtonAmplifier, &PTZControlWidget::slot_amplifier},
            {m_ui.pushButtonShrink, &PTZControlWidget::slot_shrink},
            {m_ui.pushButtonRingPlus, &PTZControlWidget::slot_ringPlus},
            {m_ui.pushButtonRingReduce, &PTZControlWidget::slot_ringReduce},
            {m_ui.pushButtonPerifocus, &PTZControlWidget::slot_perifocus},
            {m_ui.pushButtonAfocal, &PTZControlWidget::slot_afocal},
            {m_ui.pushButtonFocus, &PTZControlWidget::slot_focus},
            {m_ui.pushButtonNorth, &PTZControlWidget::slot_north},
    };
    for (const auto &h : held) {
        connect(h.first, &QPushButton::pressed, this, h.second, unique);
        connect(h.first, &QPushButton::released, this, &PTZControlWidget::slot_allEndCommand,
                unique);
    }
    connect(m_ui.pushButtonBrush, &QPushButton::clicked, this, &PTZControlWidget::slot_brush,
            unique);
    connect(m_ui.pushButtonLight, &QPushButton::clicked, this, &PTZControlWidget::slot_light,
            unique);
    connect(m_ui.horizontalSlider, &QSlider::valueChanged, this,
            &PTZControlWidget::slot_changeSlider, unique);
    connect(m_ui.lineEdit, &QLineEdit::editingFinished, this,
            &PTZControlWidget::slot_changeLineEdit, unique);
    connect(m_ui.pushButtonKeyboard, &QPushButton::clicked, this, &PTZControlWidget::slot_keyboard,
            unique);
    connect(m_ui.pushButtonReply, &QPushButton::clicked, this, &PTZControlWidget::slot_reply,
            unique);
    connect(m_ui.pushButtonEdited, &QPushButton::clicked, this, &PTZControlWidget::slot_Edit,
            unique);
    connect(m_ui.pushButtonDel, &QPushButton::clicked, this, &PTZControlWidget::slot_Delete,
            unique);
    connect(m_ui.pushButtonStopCruise, &QPushButton::clicked, this,
            &PTZControlWidget::slot_StopCruise, unique);
    // An entry of the function combo stands for the function it names.
    disconnect(m_ui.comboBoxFunction, nullptr, this, nullptr);
    // Qt cannot apply UniqueConnection to a lambda, hence the disconnect before it. The entry's
    // data is used because the position varies: on a camera with cruises but no presets, index 0
    // carries function 1. An index of -1 is passed on as it is and ends up in the log.
    connect(m_ui.comboBoxFunction, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                slot_functionIndexChanged(
                        index < 0 ? index : m_ui.comboBoxFunction->itemData(index).toInt());
            });
    connect(m_ui.comboBoxSubFunction, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PTZControlWidget::slot_subFunctionIndexChanged, unique);
    connect(m_ui.widgetPTZActionList, &PTZActionListWidget::saveData, this,
            &PTZControlWidget::slot_saveData, unique);
    connect(m_ui.widgetPTZActionList, &PTZActionListWidget::signal_DelData, this,
            &PTZControlWidget::slot_delData, unique);
    connect(m_ui.widgetPTZActionList, &PTZActionListWidget::quitUi, this,
            &PTZControlWidget::slot_quitUi, unique);
    updateControlsEnabled();
    emit sendServer(this);
}

void PTZControlWidget::retranslateTexts()
{
    const std::pair<QPushButton *, const char *> tips[] = {
            {m_ui.pushButtonAmplifier, "TK_Amplifier"},
            {m_ui.pushButtonShrink, "TK_Shrink"},
            {m_ui.pushButtonRingPlus, "TK_RingPlus"},
            {m_ui.pushButtonRingReduce, "TK_RingReduce"},
            {m_ui.pushButtonPerifocus, "TK_Perifocus"},
            {m_ui.pushButtonAfocal, "TK_Afocal"},
            {m_ui.pushButtonFocus, "TK_Focus"},
            {m_ui.pushButtonNorth, "TK_North"},
            {m_ui.pushButtonBrush, "TK_Brush"},
            {m_ui.pushButtonLight, "TK_Light"},
            {m_ui.pushButtonKeyboard, "TK_Keyboard"},
            {m_ui.pushButtonReply, "TK_Apply"},
            {m_ui.pushButtonEdited, "TK_Edit"},
            {m_ui.pushButtonDel, "TK_Delete"},
            {m_ui.pushButtonStopCruise, "TK_Stop"},
    };
    for (const auto &t : tips)
        t.first->setToolTip(text(t.second));
    // The entry texts depend on the language, so the combo is rebuilt. The selected position is
    // noted first and set again if the rebuilt combo still has it.
    const int previous = m_ui.comboBoxFunction->currentIndex();
    fillFunctionCombo();
    if (previous >= 0 && previous < m_ui.comboBoxFunction->count())
        m_ui.comboBoxFunction->setCurrentIndex(previous);
}

// ---- requests ----

bool PTZControlWidget::fillHolder()
{
    // Loads the current channel's uid, device id and channel id into m_objPTZManager. It returns
    // false when no channel is set or the sender cannot resolve it, and the manager then keeps its
    // former values, so callers must not send after a false result.
    QString uid;
    int deviceId = 0;
    if (m_nChannelId <= 0 || !m_pSender->channelOf(m_nChannelId, uid, deviceId))
        return false;
    m_objPTZManager.setChannelUid(uid);
    m_objPTZManager.setDeviceId(deviceId);
    m_objPTZManager.setChannelId(m_nChannelId);
    return true;
}

long PTZControlWidget::sendRequest(KtPTZRequestSender::Request kind)
{
    // For requests without a follow-up: the empty PendingRequest carries neither a cruise to add
    // nor one to restore.
    return sendRequest(kind, PendingRequest());
}

long PTZControlWidget::sendRequest(KtPTZRequestSender::Request kind, PendingRequest pending)
{
    // The kind is written here, so callers fill in just the follow-up cruises. The entry has to be
    // filed before the reply event is handled, because event() drops a reply whose handle it does
    // not find.
    pending.kind = kind;
    const long handle = m_pSender->send(kind, &m_objPTZManager);
    m_hashPending.insert(handle, std::move(pending));
    return handle;
}

bool PTZControlWidget::mayControl() const
{
    // Three conditions have to hold: a channel is selected, its ability reply reported PTZ, and
    // the sender grants control. Since a channel change zeroes the abilities, this stays false
    // until the new channel's ability reply has arrived.
    return m_nChannelId > 0 && m_arrAbility[AbilityPTZ] != 0 && m_pSender->mayControl(m_nChannelId);
}

// Sends one action code and remembers the code that ends it, or -1 if nothing has to be sent on
// release. Values such as the index or the 3D parameters must already be in m_objPTZManager.
void PTZControlWidget::sendControl(int action, int stopCode)
{
    // Every command needs a steerable channel and the operator's PTZ privilege on it.
    if (!mayControl() || !fillHolder()) {
        showToast("TK_CtrlDirectionFail", KtMessageBoxFlowDownWidget::MessageWarning);
        // A refused press must leave no stop code, or the release would send a stop for a movement
        // that did not start.
        m_nPendingStopCode = -1;
        return;
    }
    m_objPTZManager.setAction(action);
    sendRequest(KtPTZRequestSender::RequestControl);
    m_nPendingStopCode = stopCode;
}

void PTZControlWidget::showToast(const char *key, int type)
{
    // The type arrives as an int and is cast back, so it has to be one of the MessageType values.
    KtMessageBoxFlowDownWidget::showMessage(
            text(key), this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
}

// ---- the selected window ----

void PTZControlWidget::setSelectedWindow(const int &channelId, const int &playState,
                                         const bool &marked)
{
    // Play states 0, 1, 2 and 4, a marked window or a channel id of 0 or less make the panel
    // inoperable. The former channel and its lists stay in place, so selecting that window again
    // in the same state needs no new requests.
    if (channelId <= 0 || playState == 0 || playState == 1 || playState == 2 || playState == 4 ||
        marked) {
        m_bOperable = false;
        return;
    }
    m_bOperable = true;
    // Channel 7 in state 3 selected twice in a row ends here the second time, and its abilities
    // are not requested again.
    if (channelId == m_nChannelId && playState == m_nPlayState) {
        m_bRefreshOnShow = false;
        return;
    }
    // Noted before the members are overwritten. A new play state on the same channel requests the
    // abilities again but keeps lists, open editor and replies still due.
    const bool channelChanged = channelId != m_nChannelId;
    m_nChannelId = channelId;
    m_nPlayState = playState;
    if (channelChanged) {
        // The replies still due belong to the channel left behind; its abilities, presets
        // and cruises do not apply to the new one.
        m_objPTZManager.clearPendingReplies();
        m_hashPending.clear();
        m_arrAbility.fill(0);
        m_vecPresets.clear();
        m_vecCruises.clear();
        m_nPendingStopCode = -1;
        // An editor left open belongs to the channel left behind: it closes unsaved.
        m_ui.widgetPTZActionList->hide();
        m_ui.widgetPtzEdit->show();
        // The controls stay off until the new channel's ability reply arrives. With the abilities
        // zeroed above, fillFunctionCombo finds no function to offer and empties both combos.
        setControlsEnabled(false);
        fillFunctionCombo();
    }
    if (!fillHolder())
        return;
    sendRequest(KtPTZRequestSender::RequestAbility);
    // A hidden panel makes a note to ask again when it is shown, which showEvent does once.
    if (!isVisible())
        m_bRefreshOnShow = true;
}

void PTZControlWidget::showEvent(QShowEvent *event)
{
    // The flag is cleared before sending, so one selection made while hidden causes one extra
    // request, not one per showing.
    if (m_bOperable && m_bRefreshOnShow) {
        m_bRefreshOnShow = false;
        if (fillHolder())
            sendRequest(KtPTZRequestSender::RequestAbility);
    }
    QWidget::showEvent(event);
}

void PTZControlWidget::start3D(const int &, const int &, QVector<int> params)
{
    // The parameters go into the manager first because sendControl sends what it holds. Action 59
    // has no matching stop code.
    m_objPTZManager.setParams(std::move(params));
    sendControl(59, -1);
}

// ---- abilities ----

void PTZControlWidget::getPTZAbilityData(const ParlexPTZAbilityResponseMessage *message)
{
    if (!message) {
        qDebug() << "PTZControlWidget::getPTZAbilityData, message is NULL!";
        return;
    }
    const ParlexPTZAbilityResponseMessage &m = *message;
    emit signal_3dPtzEnable(m_nChannelId, m.positioning_3d > 0);
    // The order must match the Ability constants, because m_arrAbility is read by those indices
    // elsewhere. Moving or leaving out an entry, including one this class does not read, would
    // shift the meaning of those after it.
    const int values[AbilityCount] = {m.ptz,
                                      m.positioning_3d,
                                      m.light,
                                      m.wiper,
                                      m.member5,
                                      m.member6,
                                      m.presets,
                                      m.member8,
                                      m.member9,
                                      m.preset_limit,
                                      m.members11_14[0],
                                      m.members11_14[1],
                                      m.members11_14[2],
                                      m.members11_14[3],
                                      m.cruises,
                                      m.lowest_cruise_id,
                                      m.highest_cruise_id,
                                      m.cruise_limit,
                                      m.members19_23[0],
                                      m.members19_23[1],
                                      m.members19_23[2],
                                      m.members19_23[3],
                                      m.members19_23[4],
                                      m.lowest_speed,
                                      m.highest_speed};
    std::copy(std::begin(values), std::end(values), m_arrAbility.begin());
    // Runs after the copy because it decides from the new abilities, not from the zeros left by
    // the channel change.
    updateControlsEnabled();

    QSlider *slider = m_ui.horizontalSlider;
    const int low = m_arrAbility[AbilityLowestSpeed];
    const int high = m_arrAbility[AbilityHighestSpeed];
    {
        // Blocked signals keep slot_changeSlider from running for the intermediate values, so the
        // text field and the manager's speed are set by hand below.
        const QSignalBlocker block(slider);
        // Both limits must be positive, or the range falls back to 1 to 64 with value 50. QSlider
        // clamps the starting value: limits 1 and 8 give the range 2 to 8, and 32 becomes 8.
        if (low > 0 && high > 0) {
            slider->setRange(low + 1, high);
            slider->setValue(32);
        } else {
            slider->setRange(1, 64);
            slider->setValue(50);
        }
        slider->setSingleStep(8);
    }
    // The validator takes the slider's new range. With it set, QLineEdit emits editingFinished
    // only for text it accepts, so slot_changeLineEdit gets numbers the slider can hold.
    m_ui.lineEdit->setValidator(
            new QIntValidator(slider->minimum(), slider->maximum(), m_ui.lineEdit));
    m_ui.lineEdit->setText(QString::number(slider->value()));
    m_objPTZManager.setSpeed(slider->value());

    fillFunctionCombo();
    if (!fillHolder())
        return;
    // A list is requested just when its ability is exactly 1. Both requests may be under way
    // together; each has its own handle, so the order of the replies does not matter for matching
    // them.
    if (m_arrAbility[AbilityPresets] == 1)
        sendRequest(KtPTZRequestSender::RequestPresets);
    if (m_arrAbility[AbilityCruises] == 1)
        sendRequest(KtPTZRequestSender::RequestTours);
}

void PTZControlWidget::setControlsEnabled(bool enabled)
{
    // Remembered so that code which turns on a single control later, such as slot_quitUi or
    // showPresetFunction, does not enable it on a locked panel.
    m_bControlsEnabled = enabled;
    m_ui.ptzBallWidget->setPadEnabled(enabled);
    for (QWidget *w : std::initializer_list<QWidget *> {m_ui.pushButtonAmplifier,
                                                        m_ui.pushButtonShrink,
                                                        m_ui.pushButtonRingPlus,
                                                        m_ui.pushButtonRingReduce,
                                                        m_ui.pushButtonPerifocus,
                                                        m_ui.pushButtonAfocal,
                                                        m_ui.pushButtonFocus,
                                                        m_ui.pushButtonNorth,
                                                        m_ui.pushButtonBrush,
                                                        m_ui.pushButtonLight,
                                                        m_ui.horizontalSlider,
                                                        m_ui.pushButtonKeyboard,
                                                        m_ui.pushButtonReply,
                                                        m_ui.pushButtonEdited,
                                                        m_ui.comboBoxFunction,
                                                        m_ui.comboBoxSubFunction,
                                                        m_ui.widgetPTZActionList,
                                                        m_ui.pushButtonDel,
                                                        m_ui.lineEdit,
                                                        m_ui.pushButtonStopCruise})
        w->setEnabled(enabled);
}

void PTZControlWidget::updateControlsEnabled()
{
    // The failure flag works once: it locks the panel now and is cleared, so the next call decides
    // by mayControl again.
    if (m_bAbilityFailed) {
        m_bAbilityFailed = false;
        setControlsEnabled(false);
        return;
    }
    const bool state = mayControl();
    // The common state goes first and the exceptions below narrow it. In the reverse order this
    // call would switch controls back on that the camera does not support.
    setControlsEnabled(state);
    // The function area goes off just when both presets and cruises are missing; with one of them
    // present the combos stay usable.
    if (m_arrAbility[AbilityPresets] != 1 && m_arrAbility[AbilityCruises] != 1) {
        for (QWidget *w : std::initializer_list<QWidget *> {
                     m_ui.comboBoxFunction, m_ui.comboBoxSubFunction, m_ui.pushButtonReply,
                     m_ui.pushButtonEdited, m_ui.pushButtonDel, m_ui.pushButtonStopCruise})
            w->setEnabled(false);
    }
    // Light and wiper too need the privilege, not only the camera's support.
    m_ui.pushButtonBrush->setEnabled(state && m_arrAbility[AbilityWiper] == 1);
    m_ui.pushButtonLight->setEnabled(state && m_arrAbility[AbilityLight] == 1);
}

// ---- commands ----

void PTZControlWidget::slot_controlDirection(const int &code)
{
    // Unlike sendControl, this also needs an operable window and enabled controls, and it leaves
    // m_nPendingStopCode alone. The pad's code goes out as received.
    if (m_nChannelId > 0 && m_bOperable && m_bControlsEnabled && mayControl() && fillHolder()) {
        m_objPTZManager.setAction(code);
        sendRequest(KtPTZRequestSender::RequestControl);
        return;
    }
    showToast("TK_CtrlDirectionFail", KtMessageBoxFlowDownWidget::MessageWarning);
}

void PTZControlWidget::slot_ringPlus()
{
    // Pressing sends 0 and stores 1; releasing lets slot_allEndCommand send the 1. The other held
    // buttons follow the same pattern with their own pair of codes.
    sendControl(0, 1);
}

void PTZControlWidget::slot_ringReduce()
{
    sendControl(2, 3);
}

void PTZControlWidget::slot_perifocus()
{
    sendControl(4, 5);
}

void PTZControlWidget::slot_afocal()
{
    sendControl(6, 7);
}

void PTZControlWidget::slot_amplifier()
{
    sendControl(9, 10);
}

void PTZControlWidget::slot_shrink()
{
    sendControl(11, 12);
}

void PTZControlWidget::slot_focus()
{
    sendControl(57, 58);
}

void PTZControlWidget::slot_north()
{
    // There is no stop code, so slot_allEndCommand returns early on release. The rotation signal
    // is therefore emitted here.
    sendControl(60, -1);
    emit signal_stopHorizontalRotation();
}

void PTZControlWidget::slot_StopCruise()
{
    sendControl(45, -1);
}

void PTZControlWidget::slot_allEndCommand()
{
    // Nothing is waiting if the press was refused or its command has no stop code.
    if (m_nPendingStopCode < 0)
        return;
    const int code = m_nPendingStopCode;
    // The code is cleared before sending, so a second release cannot send the same stop again. As
    // a channel change also clears it, a stop meant for one channel does not reach the next.
    m_nPendingStopCode = -1;
    // This asks for fillHolder but not mayControl: a movement already started can still be stopped
    // after the control permission is gone.
    if (fillHolder()) {
        m_objPTZManager.setAction(code);
        sendRequest(KtPTZRequestSender::RequestControl);
    }
    emit signal_stopHorizontalRotation();
}

void PTZControlWidget::slot_light(bool)
{
    // The state of each camera's light is its own: a click on another camera starts from
    // that camera's last command.
    if (!mayControl()) {
        showToast("TK_CtrlDirectionFail", KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    const int channel = m_nChannelId;
    // value() gives false for a channel without an entry, so the first click sends 53 and the
    // second 54. The state is what this panel last sent, not something the device reported.
    const bool on = m_hashLightOn.value(channel);
    // The waiting stop code is passed through unchanged, because sendControl would otherwise
    // overwrite it and a button still held would lose its stop.
    sendControl(on ? 54 : 53, m_nPendingStopCode);
    m_hashLightOn.insert(channel, !on);
}

void PTZControlWidget::slot_brush(bool)
{
    if (!mayControl()) {
        showToast("TK_CtrlDirectionFail", KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    // Works like the light with its own map: 55 on the first click for a channel, 56 on the next.
    // The channel id is the key, so switching cameras keeps their states apart.
    const int channel = m_nChannelId;
    const bool on = m_hashWiperOn.value(channel);
    sendControl(on ? 56 : 55, m_nPendingStopCode);
    m_hashWiperOn.insert(channel, !on);
}

void PTZControlWidget::slot_changeSlider(int value)
{
    // setText does not emit editingFinished, so this does not call back into slot_changeLineEdit.
    m_ui.lineEdit->setText(QString::number(value));
    m_objPTZManager.setSpeed(value);
}

void PTZControlWidget::slot_changeLineEdit()
{
    // The slider limits the number to its range, and text that is not a number counts as 0 and
    // becomes the minimum. The speed is then read from the slider, not from the text, so the
    // manager gets the limited value.
    m_ui.horizontalSlider->setValue(m_ui.lineEdit->text().toInt());
    m_objPTZManager.setSpeed(m_ui.horizontalSlider->value());
}

void PTZControlWidget::slot_keyboard()
{
    // Created on first use and kept as a child of the panel, so later clicks show the same widget
    // again.
    if (!m_pKeyboard)
        m_pKeyboard = new KeyboardWidget(this);
    if (m_pKeyboard->isVisible())
        return;
    const QPoint p = m_ui.pushButtonKeyboard->mapToGlobal(QPoint(0, 0));
    // The position is in screen coordinates, 25 pixels right of the button and 40 above its top: a
    // 32 pixel wide button at (100, 300) puts the keyboard at (157, 260).
    m_pKeyboard->move(p.x() + m_ui.pushButtonKeyboard->width() + 25, p.y() - 40);
    m_pKeyboard->show();
}

// ---- presets and cruises ----

void PTZControlWidget::fillFunctionCombo()
{
    QComboBox *combo = m_ui.comboBoxFunction;
    // Clearing and adding would report index changes halfway through. With the signals blocked,
    // the closing call to slot_functionIndexChanged fills the second combo once for the final
    // selection.
    const QSignalBlocker block(combo);
    combo->clear();
    const QIcon icon(QStringLiteral(":/images/default/liveview/presetS.png"));
    if (m_arrAbility[AbilityPresets] == 1)
        combo->addItem(icon, text("TK_Preset"), 0);
    if (m_arrAbility[AbilityCruises] == 1)
        combo->addItem(icon, text("TK_Cruise"), 1);
    // Keeps the function in use if it is still offered, else takes the first entry. With only
    // cruises supported and m_nFunction at 0, findData gives -1, entry 0 is chosen and its data 1
    // leads to the cruises.
    const int at = combo->findData(m_nFunction);
    combo->setCurrentIndex(at >= 0 ? at : 0);
    // Without a function there is nothing to list, so the second combo is emptied too, with its
    // signals blocked.
    if (combo->count() == 0) {
        const QSignalBlocker blockEntries(m_ui.comboBoxSubFunction);
        m_ui.comboBoxSubFunction->clear();
        return;
    }
    slot_functionIndexChanged(combo->currentData().toInt());
}

void PTZControlWidget::slot_functionIndexChanged(int function)
{
    if (function == 0)
        showPresetFunction();
    else if (function == 1)
        showCruiseFunction();
    else
        qDebug() << "Select the index of PTZ combobox is invalid, index is " << function;
}

void PTZControlWidget::showPresetFunction()
{
    // This combo's signals are not blocked: clear reports -1, and the first added entry becomes
    // current and reports 0, so slot_subFunctionIndexChanged runs during the refill.
    QComboBox *combo = m_ui.comboBoxSubFunction;
    combo->clear();
    // Set before entries are added, because the slot run by the first one checks m_nFunction to
    // decide whether the index means a preset.
    m_nFunction = 0;
    for (const PTZPresetInfo &p : qAsConst(m_vecPresets))
        combo->addItem(p.name, p.number);
    m_ui.pushButtonStopCruise->hide();
    m_ui.pushButtonEdited->setEnabled(m_bControlsEnabled);
    m_ui.pushButtonDel->show();
    // Selects the preset that slot_quitUi asked for. If the list is too short for it, the flag
    // stays set and the next refill tries again: index 3 waits while there are 2 entries.
    if (m_bRestorePreset && m_nPresetToRestore < combo->count()) {
        m_bRestorePreset = false;
        combo->setCurrentIndex(m_nPresetToRestore);
    }
}

int PTZControlWidget::highestCruiseId() const
{
    const int low = m_arrAbility[AbilityLowestCruise];
    const int high = m_arrAbility[AbilityHighestCruise];
    // When both bounds are 0 the range comes from the cruise limit: a limit of 8 gives 7 as the
    // highest id. A limit of 0 gives -1, and the loop in showCruiseFunction then adds nothing.
    if (low == 0 && high == 0)
        return m_arrAbility[AbilityCruiseLimit] - 1;
    return high;
}

void PTZControlWidget::showCruiseFunction()
{
    QComboBox *combo = m_ui.comboBoxSubFunction;
    {
        const QSignalBlocker block(combo);
        combo->clear();
    }
    // The steps of a cruise refer to presets, so editing stays off while no preset is known.
    if (m_vecPresets.isEmpty())
        m_ui.pushButtonEdited->setEnabled(false);
    else
        m_ui.pushButtonEdited->setEnabled(m_bControlsEnabled);
    m_ui.pushButtonDel->hide();
    m_ui.pushButtonStopCruise->show();
    // Keeps the refill from reaching slot_subFunctionIndexChanged, which would overwrite
    // m_nSelectedEntry with 0 before it is restored below.
    const QSignalBlocker block(combo);
    m_nFunction = 1;
    std::vector<ParlexTour> cruises;
    const int low = m_arrAbility[AbilityLowestCruise];
    const int high = highestCruiseId();
    // Lists each id in the range, stored or not, and stops after 256 entries whatever bounds the
    // device reports. The label is the id plus one: ids 0 to 7 appear as 1 to 8, and a cruise with
    // id 2 and a name appears as 3 followed by that name.
    for (int id = low; id <= high && id - low < 256; ++id) {
        QString entry = QString::number(id + 1);
        ParlexTour cruise;
        cruise.set_id(id);
        for (const ParlexTour &stored : m_vecCruises) {
            if (stored.get_id() == id && !stored.get_name().empty()) {
                cruise = stored;
                entry += QLatin1Char(' ') + QString::fromStdString(stored.get_name());
                break;
            }
        }
        // The cruise id travels with the entry; Apply runs only a stored (named) cruise.
        combo->addItem(entry, id);
        cruises.push_back(cruise);
    }
    // The list now has one cruise per entry, nameless ones filling the free ids, so an entry's
    // position is also its position in m_vecCruises. slot_Edit relies on this when it passes
    // m_nSelectedEntry to the editor.
    m_vecCruises = cruises;
    if (m_nSelectedEntry >= 0 && m_nSelectedEntry < combo->count())
        combo->setCurrentIndex(m_nSelectedEntry);
}

void PTZControlWidget::slot_subFunctionIndexChanged(int index)
{
    // A cleared combo reports -1; returning here keeps the former selection for the refill that
    // follows.
    if (index < 0) {
        qDebug() << "index is less than 0!";
        return;
    }
    m_nSelectedEntry = index;
    if (m_nFunction == 0 && index < m_vecPresets.size()) {
        // After a save the refilled combo reports entry 0, which would move the editor away from
        // the saved preset. The flag swallows that one report and is then cleared, so the user's
        // next choice counts again.
        if (!m_bJustSaved)
            m_nEditorPreset = index;
        m_bJustSaved = false;
    }
}

void PTZControlWidget::slot_reply()
{
    if (!fillHolder())
        return;
    emit signal_stopHorizontalRotation();
    QComboBox *combo = m_ui.comboBoxSubFunction;
    const QVariant data = combo->currentData();
    // An empty combo has no current data, so there is nothing to run.
    if (!data.isValid())
        return;
    // The entry's data is a preset number, not a position. It is checked against m_vecPresets
    // because slot_Delete removes a preset there before the combo is refilled, so the entry may
    // outlive its preset.
    if (m_nFunction == 0) {
        const int number = data.toInt();
        bool known = false;
        for (const PTZPresetInfo &p : qAsConst(m_vecPresets))
            known = known || p.number == number;
        if (!known)
            return;
        // The index has to be in the manager before sendControl, which sends the manager's
        // content. Presets go out with action 33 and cruises with 44, both without a stop code.
        m_objPTZManager.setIndex(number);
        sendControl(33, -1);
    } else {
        const int id = data.toInt();
        for (const ParlexTour &c : m_vecCruises) {
            // Nameless cruises are the fillers made by showCruiseFunction; the device has nothing
            // to run for them.
            if (c.get_id() == id && !c.get_name().empty()) {
                m_objPTZManager.setIndex(id);
                sendControl(44, -1);
                return;
            }
        }
    }
}

void PTZControlWidget::slot_Delete()
{
    QComboBox *combo = m_ui.comboBoxSubFunction;
    // Only presets are deleted here; cruises go through the editor's Clear button and
    // slot_delData.
    if (m_vecPresets.isEmpty() || m_nFunction != 0 || !combo->currentData().isValid() ||
        !mayControl())
        return;
    const int number = combo->currentData().toInt();
    for (int i = 0; i < m_vecPresets.size(); ++i) {
        if (m_vecPresets.at(i).number != number)
            continue;
        if (!fillHolder())
            return;
        m_objPTZManager.setIndex(number);
        // The name is copied out before removeAt drops the entry. The combo is not touched here:
        // it is refilled when the reply arrives, from the shortened list or from one read back
        // after a failure.
        m_objPTZManager.setPresetName(m_vecPresets.at(i).name);
        sendRequest(KtPTZRequestSender::RequestDelPreset);
        m_vecPresets.removeAt(i);
        return;
    }
}

void PTZControlWidget::slot_Edit()
{
    PTZActionListWidget *list = m_ui.widgetPTZActionList;
    if (list->isVisible())
        return;
    // Locked until slot_quitUi, so the user cannot switch m_nFunction while an editor is open;
    // slot_saveData uses it to tell which kind of data it gets.
    m_ui.comboBoxFunction->setEnabled(false);
    m_ui.widgetPtzEdit->hide();
    list->initForm();
    if (m_nFunction == 0) {
        m_ui.pushButtonStopCruise->hide();
        m_ui.pushButtonDel->show();
        // The editor has to exist before its limit and data are set, because both setters do
        // nothing without one.
        list->openEditor(PTZActionListWidget::PresetEditor);
        list->setEditorMaxCount(m_arrAbility[AbilityPresetLimit]);
        list->setEditorData(m_nEditorPreset, QVariant::fromValue(m_vecPresets));
        list->show();
    } else {
        m_ui.pushButtonStopCruise->show();
        list->show();
        list->openEditor(PTZActionListWidget::CruiseEditor);
        list->setEditorMaxCount(m_arrAbility[AbilityCruiseLimit]);
        // Key -100 carries the presets. They go in ahead of the cruises, whose steps refer to them
        // by number; the next call's key is the position of the selected cruise.
        list->setEditorData(-100, QVariant::fromValue(m_vecPresets));
        list->setEditorData(m_nSelectedEntry, QVariant::fromValue<ParlexTourList>(m_vecCruises));
    }
}

void PTZControlWidget::slot_saveData(const int &index, QVariant data)
{
    if (index < 0 || !data.isValid() || !mayControl())
        return;
    if (index > 0)
        m_nEditorPreset = index - 1;
    m_bJustSaved = true;
    if (m_nFunction == 0) {
        const presetList list = data.value<presetList>();
        if (list.isEmpty())
            return;
        // The editor hands over its whole list, and index is the number of the preset to save. If
        // no entry has that number, the last one is taken.
        PTZPresetInfo preset = list.last();
        for (const PTZPresetInfo &p : list) {
            if (p.number == index) {
                preset = p;
                break;
            }
        }
        // An unnamed preset gets the translated word plus its number, the same form setPresetList
        // uses for presets the device returns without a name.
        if (preset.name.isEmpty())
            preset.name = text("TK_Preset") + QString::number(preset.number);
        // The local list takes the preset before the device answers, replacing the entry with that
        // number or adding a new one. If the request is refused, handleReply reads the list from
        // the device again.
        bool replaced = false;
        for (PTZPresetInfo &p : m_vecPresets) {
            if (p.number == preset.number) {
                p = preset;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            m_vecPresets.append(preset);
        // The editor opens again on the saved preset: its place in the list, not its number.
        for (int i = 0; i < m_vecPresets.size(); ++i)
            if (m_vecPresets.at(i).number == preset.number)
                m_nEditorPreset = i;
        if (!fillHolder())
            return;
        m_objPTZManager.setPresetName(preset.name);
        m_objPTZManager.setIndex(preset.number);
        m_objPTZManager.setPresetFlag(1);
        sendRequest(KtPTZRequestSender::RequestAddPreset);
        return;
    }
    ParlexTour edited = data.value<ParlexTour>();
    std::optional<ParlexTour> stored;
    // A nameless filler does not count as stored, so saving a cruise on a free id skips the
    // deletion and goes straight to sendAddTour.
    for (const ParlexTour &c : m_vecCruises) {
        if (c.get_id() == edited.get_id() && !c.get_name().empty()) {
            stored = c;
            break;
        }
    }
    // An unchanged cruise is turned down here, since sending it would delete and add the same
    // data.
    if (sameCruise(stored.value_or(ParlexTour()), edited)) {
        showToast("TK_CuriseExists", KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    // A cruise without a name counts as not stored throughout this class, so it gets a default
    // name before it is sent.
    if (edited.get_name().empty())
        edited.set_name((text("TK_Cruise") + QString::number(edited.get_id())).toStdString());
    if (!fillHolder())
        return;
    if (stored) {
        // The device replaces a cruise in two steps: the new one goes in only once the old
        // one is gone, and the old one is put back if the new one is refused.
        ST_TourParam param;
        param.cruise_id = stored->get_id();
        param.cruise_name = stored->get_name();
        m_objPTZManager.setTourParams({param});
        // Both cruises travel with the deletion's handle. When it succeeds, handleReply adds the
        // edited one and passes the old one along; if that addition fails, the old one is added
        // again.
        PendingRequest pending;
        pending.addAfter = edited;
        pending.restoreOnFailure = stored;
        sendRequest(KtPTZRequestSender::RequestDelTour, pending);
        return;
    }
    sendAddTour(edited, std::nullopt);
}

// Used for a first save and for the follow-up steps in handleReply. The cruise in restore is put
// back if this addition fails; nullopt ends the chain, so a failed restore does not start another.
void PTZControlWidget::sendAddTour(const ParlexTour &tour, std::optional<ParlexTour> restore)
{
    if (!fillHolder())
        return;
    m_objPTZManager.setTourId(tour.get_id());
    m_objPTZManager.setTourName(QString::fromStdString(tour.get_name()));
    m_objPTZManager.setTourPoints(tour.get_point_list());
    PendingRequest pending;
    pending.restoreOnFailure = std::move(restore);
    sendRequest(KtPTZRequestSender::RequestAddTour, pending);
}

void PTZControlWidget::slot_delData(QVariant data)
{
    // The preset editor's Clear arrives here too, but its data has another type and is ignored.
    // The exact type is tested because canConvert would also accept types that merely convert.
    if (!data.isValid() || !data.canConvert<ParlexTour>() ||
        data.userType() != qMetaTypeId<ParlexTour>() || !mayControl())
        return;
    const ParlexTour cruise = data.value<ParlexTour>();
    // A nameless cruise is not stored on the device, so there is nothing to delete.
    if (cruise.get_name().empty() || !fillHolder())
        return;
    ST_TourParam param;
    param.cruise_id = cruise.get_id();
    param.cruise_name = cruise.get_name();
    m_objPTZManager.setTourParams({param});
    // Sent without a follow-up, so a successful reply ends with the success message instead of an
    // addition.
    sendRequest(KtPTZRequestSender::RequestDelTour);
}

void PTZControlWidget::slot_quitUi(int id)
{
    m_ui.comboBoxFunction->setEnabled(m_bControlsEnabled);
    m_ui.widgetPtzEdit->show();
    m_ui.widgetPTZActionList->hide();
    if (!fillHolder())
        return;
    // Cruises are read again from the device, and the reply refills the combo through
    // showCruiseFunction.
    if (m_nFunction == 1) {
        sendRequest(KtPTZRequestSender::RequestTours);
        return;
    }
    // The selection is made twice: now, in the entries already shown, and again in
    // showPresetFunction after the reply has rebuilt the combo and moved it to entry 0.
    m_bRestorePreset = true;
    m_nPresetToRestore = id;
    if (id >= 0 && id < m_ui.comboBoxSubFunction->count())
        m_ui.comboBoxSubFunction->setCurrentIndex(id);
    sendRequest(KtPTZRequestSender::RequestPresets);
}

void PTZControlWidget::setPresetList(const ParlexGetPTZPresetResponseMessage &message)
{
    m_vecPresets.clear();
    for (const ST_PTZPreset &p : message.presets) {
        QString name = QString::fromStdString(p.name);
        if (name.isEmpty())
            name = text("TK_Preset") + QString::number(p.preset_number);
        m_vecPresets.append(PTZPresetInfo(p.flag, p.preset_number, name));
    }
    // Presets come on display whichever function was shown, and m_nFunction becomes 0. The
    // function combo is then moved to match with its signals blocked, since a report would fill
    // the second combo again.
    showPresetFunction();
    const int at = m_ui.comboBoxFunction->findData(0);
    if (at >= 0) {
        const QSignalBlocker block(m_ui.comboBoxFunction);
        m_ui.comboBoxFunction->setCurrentIndex(at);
    }
}

void PTZControlWidget::refreshPresetEditor()
{
    // The combo is refilled first, while m_bJustSaved may still protect m_nEditorPreset, and the
    // editor then opens on that position. If no editor exists, both editor calls do nothing.
    showPresetFunction();
    m_ui.widgetPTZActionList->setEditorMaxCount(m_arrAbility[AbilityPresetLimit]);
    m_ui.widgetPTZActionList->setEditorData(m_nEditorPreset, QVariant::fromValue(m_vecPresets));
}

// ---- replies ----

bool PTZControlWidget::event(QEvent *event)
{
    if (!event) {
        qDebug() << "PTZControlWidget::event, event is NULL!";
        return false;
    }
    // Everything but the replies keeps the base's handling (texts follow the language).
    if (event->type() != QEvent::Type(kZRPAsyncMessageRecvEventType))
        return liveviewOperatorWinWidget::event(event);
    auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(event);
    if (!reply)
        return liveviewOperatorWinWidget::event(event);
    event->accept();
    const long handle = reply->getRequestHandle();
    // Only the answers to this panel's requests for the current channel count.
    if (!m_objPTZManager.takePendingReply(handle) || !m_hashPending.contains(handle)) {
        qDebug() << "PTZControlWidget::event drops a stale reply, handle" << handle;
        return true;
    }
    // The entry is taken out as a copy before it is handled, because handleReply may send new
    // requests that add to the same container.
    const PendingRequest pending = m_hashPending.take(handle);
    handleReply(pending, reply->getResponse(), reply->getResultCode());
    return true;
}

void PTZControlWidget::handleReply(const PendingRequest &pending, ParlexMessage *response, int code)
{
    using R = KtPTZRequestSender;
    // No response object means the request went unanswered, whatever its kind. The ability request
    // then locks the controls, while the changing requests have to find out or repair what the
    // device holds.
    if (!response) {
        qDebug() << "PTZControlWidget::event respMsg is NULL" << code;
        showToast("TK_SDKTimeout", KtMessageBoxFlowDownWidget::MessageError);
        if (pending.kind == R::RequestAbility) {
            m_bAbilityFailed = true;
            updateControlsEnabled();
        } else if (pending.kind == R::RequestAddTour && pending.restoreOnFailure) {
            // The old cruise was deleted for this one: put it back.
            sendAddTour(*pending.restoreOnFailure, std::nullopt);
        } else if (pending.kind == R::RequestDelTour || pending.kind == R::RequestAddTour ||
                   pending.kind == R::RequestDelPreset) {
            // What the device holds now is unknown: read it again.
            if (fillHolder())
                sendRequest(pending.kind == R::RequestDelPreset ? R::RequestPresets
                                                                : R::RequestTours);
        }
        return;
    }
    const auto warn = KtMessageBoxFlowDownWidget::MessageWarning;
    switch (pending.kind) {
    case R::RequestAbility: {
        auto *m = dynamic_cast<ParlexPTZAbilityResponseMessage *>(response);
        // The result code and the message type both have to fit: code 0 with another message class
        // counts as a failure. The other cases apply the same double test.
        if (code == 0 && m) {
            getPTZAbilityData(m);
            return;
        }
        qDebug() << "ParlexPTZAbilityResponseMessage::event fail, ResultCode = " << code;
        KtMessageBoxFlowDownWidget::showMessage(ZRPErrorCodeTranslator::instance()->translate(code),
                                                this, warn);
        m_bOperable = true;
        // updateControlsEnabled uses up this flag and locks the controls, even if the abilities of
        // an earlier reply would allow them.
        m_bAbilityFailed = true;
        updateControlsEnabled();
        return;
    }
    case R::RequestControl:
        // Success stays silent, as a held button alone causes two of these replies; only a failure
        // is shown.
        if (code != 0 || !dynamic_cast<ParlexPTZCtrlResponseMessage *>(response)) {
            qDebug() << "ParlexPTZCtrlResponseMessage::event fail, ResultCode = " << code;
            showToast("TK_CtrlDirectionFail", warn);
        }
        return;
    case R::RequestAddPreset:
        if (code == 0 && dynamic_cast<ParlexAddPTZPresetResponseMessage *>(response)) {
            showToast("TK_AddSuccess", KtMessageBoxFlowDownWidget::MessageSuccess);
            // The list has held the preset since slot_saveData, so the combo and the editor are
            // refilled from memory without another request.
            refreshPresetEditor();
            return;
        }
        qDebug() << "ParlexAddPTZPresetResponseMessage::event fail, ResultCode = " << code;
        showToast("TK_AddPTZFail", warn);
        // The list showed the preset before the reply: read back what the device holds.
        if (fillHolder())
            sendRequest(R::RequestPresets);
        return;
    case R::RequestPresets:
        if (code == 0) {
            // A failed reading leaves the former list as it was; it is replaced only by a complete
            // reply.
            if (auto *m = dynamic_cast<ParlexGetPTZPresetResponseMessage *>(response)) {
                setPresetList(*m);
                return;
            }
        }
        qDebug() << "ParlexGetPTZPresetResponseMessage::event fail, ResultCode = " << code;
        showToast("TK_getPTZFail", warn);
        return;
    case R::RequestDelPreset:
        if (code == 0 && dynamic_cast<ParlexDelPTZPresetResponseMessage *>(response)) {
            showToast("TK_DeleteSuccess", KtMessageBoxFlowDownWidget::MessageSuccess);
            refreshPresetEditor();
            return;
        }
        qDebug() << "ParlexDelPTZPresetResponseMessage::event fail, ResultCode = " << code;
        showToast("TK_delPTZFail", warn);
        // The preset left the list before the reply: read back what the device holds.
        if (fillHolder())
            sendRequest(R::RequestPresets);
        return;
    case R::RequestTours:
        if (code == 0) {
            if (auto *m = dynamic_cast<ParlexGetPTZTourResponseMessage *>(response)) {
                m_vecCruises = m->cruises;
                // The cruises are kept even while presets are shown. showCruiseFunction then adds
                // the fillers later, when the user switches the function.
                if (m_nFunction == 1)
                    showCruiseFunction();
                return;
            }
        }
        qDebug() << "ParlexGetPTZTourResponseMessage::event fail, ResultCode = " << code;
        showToast("TK_getCruiseFail", warn);
        return;
    case R::RequestDelTour:
        if (code == 0 && dynamic_cast<ParlexDelPTZTourResponseMessage *>(response)) {
            // This deletion was the first half of a replacement, so no success message is shown
            // yet and the addition goes out with the old cruise as its fallback.
            if (pending.addAfter) {
                sendAddTour(*pending.addAfter, pending.restoreOnFailure);
                return;
            }
            showToast("TK_DeleteSuccess", KtMessageBoxFlowDownWidget::MessageSuccess);
            return;
        }
        // The device refused the deletion, so the edited cruise is not sent and the old one needs
        // no restoring.
        qDebug() << "ParlexDelPTZTourResponseMessage::event fail, ResultCode = " << code;
        showToast("TK_DeleteFailed", warn);
        return;
    case R::RequestAddTour:
        if (code == 0 && dynamic_cast<ParlexAddPTZTourResponseMessage *>(response)) {
            showToast("TK_AddSuccess", KtMessageBoxFlowDownWidget::MessageSuccess);
        } else {
            qDebug() << "ParlexAddPTZTourResponseMessage::event fail, ResultCode = " << code;
            showToast("TK_AddFailed", warn);
            // The old cruise was deleted for this one: put it back.
            if (pending.restoreOnFailure) {
                // Returning skips the reading below; the reply to this restoring request leads
                // there instead. As it carries no fallback, a second failure also ends in reading
                // the cruises again.
                sendAddTour(*pending.restoreOnFailure, std::nullopt);
                return;
            }
        }
        if (fillHolder())
            sendRequest(R::RequestTours);
        return;
    }
}

#include "moc_PTZControlWidget.cpp"
