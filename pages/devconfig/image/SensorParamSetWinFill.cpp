// The image page's model: how a reply goes onto the controls, change detection and clearing.
// While a group is filled its controls' notifications are off, so filling never writes to
// the camera; they are connected again once the values stand.
#include "pages/devconfig/image/SensorParamSetWin.h"

#include "pages/devconfig/image/SensorSchemeWidget.h"
#include "pages/devconfig/image/SensorValueTexts.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "platform/parlex/generated/ParlexMiscMeta.h"
#include "ui_SensorParamSetWin.h"

#include "widgets/controls/KtSwitchControl.h"

#include <QIntValidator>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

namespace {
using Texts = SensorValueTexts;

// The items of a choice: one per allowed value, placed at the position of the value (past the
// end it is appended), each with its text; then the item at `current` is chosen.
void fillChoice(QComboBox *box, const std::vector<int> &allowed, Texts::Table table, int current)
{
    // The position of an item has to equal its value for the last line to pick the right one. That
    // holds for values rising from 0 without a gap: 0, 1, 2 land at 0, 1, 2. For the values 1 and
    // 2 the items land at 0 and 1, and the caller passes the mode minus one.
    box->clear();
    for (int value : allowed)
        box->insertItem(value, Texts::text(table, value));
    // Filling the empty box already made an item current, so the choice is set afterwards. A
    // `current` of -1 leaves the box with nothing chosen.
    box->setCurrentIndex(current);
}

using SensorIntSlot = void (SensorParamSetWin::*)(int);
using SensorBoolSlot = void (SensorParamSetWin::*)(bool);

// The page listens to each slider's position, each choice's index and each check box's click.
void connectSensorSliders(SensorParamSetWin *page,
                          std::initializer_list<std::pair<QSlider *, SensorIntSlot>> sliders)
{
    // valueChanged is emitted for moves made by the program as well as by the operator, so these
    // connections may be made only after the values are set. They are not unique: a fill that did
    // not disconnect first would have each move handled twice.
    for (const auto &s : sliders)
        QObject::connect(s.first, &QSlider::valueChanged, page, s.second);
}

void connectSensorChoices(SensorParamSetWin *page,
                          std::initializer_list<std::pair<QComboBox *, SensorIntSlot>> boxes)
{
    // As with the sliders, an index set by the program also emits this signal, so the boxes must
    // be filled before this call.
    for (const auto &b : boxes)
        QObject::connect(b.first, qOverload<int>(&QComboBox::currentIndexChanged), page, b.second);
}

void connectSensorChecks(SensorParamSetWin *page,
                         std::initializer_list<std::pair<QCheckBox *, SensorBoolSlot>> boxes)
{
    // clicked is emitted for the operator's clicks and not by setChecked, so setting a box from
    // the model does not reach the slot. The fills still disconnect first, to avoid a second
    // connection.
    for (const auto &b : boxes)
        QObject::connect(b.first, &QCheckBox::clicked, page, b.second);
}

// The page stops listening to the controls while they are filled.
void disconnectSensorControls(SensorParamSetWin *page, std::initializer_list<QObject *> controls)
{
    // Removes all connections from the control to the page, whatever the signal or slot.
    // Connections to other receivers stay, among them the ones a control uses internally.
    for (QObject *control : controls)
        QObject::disconnect(control, nullptr, page, nullptr);
}

// Puts one range onto a slider and its edit. A false `validator` leaves the edit with the
// validator it already has.
void fillRange(QSlider *slider, QLineEdit *edit, const ParlexParamRange &range,
               bool validator = true)
{
    // The range goes first because a slider clamps its value to the current range. Going from
    // 0..100 to 0..255 with a value of 200, setting the value first would leave the slider at 100.
    slider->setRange(range.get_min(), range.get_max());
    slider->setValue(range.get_value());
    // setText does not emit editingFinished, so the edits can stay connected while they are
    // filled.
    edit->setText(QString::number(range.get_value()));
    // With a validator in place the edit holds back editingFinished until its text is a number
    // within the limits, so the edit slots are not called for an empty or half-typed value. The
    // edit is the validator's parent and deletes it.
    if (validator)
        edit->setValidator(new QIntValidator(range.get_min(), range.get_max(), edit));
}

// For groups whose message has separate value, minimum and maximum fields. Note the argument
// order, value first: 50, 0, 100 means 50 within 0..100.
void fillRange(QSlider *slider, QLineEdit *edit, int value, int minimum, int maximum)
{
    ParlexParamRange range;
    range.set_value(value);
    range.set_min(minimum);
    range.set_max(maximum);
    fillRange(slider, edit, range);
}

// Only the value counts as a change. A value of 40 within 0..100 and 40 within 0..255 are taken as
// the same.
bool sameRange(const ParlexParamRange &a, const ParlexParamRange &b)
{
    return a.get_value() == b.get_value();
}
} // namespace

void SensorParamSetWin::setChannel(ParlexChannel *channel)
{
    // Only the id is kept, so the page does not depend on how long the channel object lives. A
    // null pointer leaves the earlier id in place; forgetTarget is the way to drop it.
    if (channel)
        m_nChannelId = channel->get_id();
}

void SensorParamSetWin::setDevice(ParlexDevice *device)
{
    // Null is ignored here too, so the page keeps its earlier device.
    if (device)
        m_nDeviceId = device->get_id();
}

void SensorParamSetWin::forgetTarget()
{
    // Id 0 stands for no target, the same state as in a new page. The parameters on show and both
    // stored copies are left as they are.
    m_nChannelId = 0;
    m_nDeviceId = 0;
}

QString SensorParamSetWin::hourText(int hour)
{
    return SensorValueTexts::hourText(hour);
}

int SensorParamSetWin::getSensorMode() const
{
    // Reads the control, not the model. The result is -1 while the box is empty, as after
    // clearSensorParam, so callers cannot count on 0 or 1 alone.
    return m_pUi->SensorModeCombox->currentIndex();
}

void SensorParamSetWin::setSensorModeDisabled(bool disabled)
{
    // The flag outlives this call: fillAll then shows mode 0 whatever the reply says, and
    // fillSensorMode and slot_SensorModeChanged keep the boxes locked because of it. Without it
    // the next reply would unlock them.
    m_bSensorModeDisabled = disabled;
    m_pUi->SensorModeCombox->setEnabled(!disabled);
    // Lifting the lock does not simply enable the scheme box: schemes can be chosen in mode 0
    // only, so the mode of the edited copy decides.
    if (disabled)
        m_pUi->SchemeComboBox->setEnabled(false);
    else
        m_pUi->SchemeComboBox->setEnabled(m_objCurSensorParam.sensor_mode == 0);
}

// Takes the pointer by reference so that the new timer lands in the member. The fills call it each
// time; the early return keeps both the timer and its one connection from being made again. The
// timer is neither started nor stopped here, and the page deletes it as its parent.
void SensorParamSetWin::ensureTimer(QTimer *&timer, void (SensorParamSetWin::*slot)())
{
    if (timer)
        return;
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, slot);
}

void SensorParamSetWin::applySensorParam(const ParlexGetSensorParamResponseMessage &reply)
{
    // The fill reads this local copy, so its values stay put until the last group is done, even if
    // `reply` refers to one of the two members assigned below.
    const ParlexGetSensorParamResponseMessage copy(reply);
    // From now on retranslateTexts refills the controls after a language change; before the first
    // reply there is nothing to refill from.
    m_bInit = true;
    // Both copies start out equal, so isSensorParamChanged returns false right after a reply is
    // applied.
    m_objOrigSensorParam = copy;
    m_objCurSensorParam = copy;
    fillAll(copy);
}

// The common path for a new reply and for a language change. It takes the parameters as an
// argument and leaves the received copy alone, which is what allows retranslateTexts to pass the
// edited values through it.
void SensorParamSetWin::fillAll(const ParlexGetSensorParamResponseMessage &param)
{
    // While the mode is locked the page shows mode 0, and so no mask, even if the reply carries
    // mode 1.
    fillSensorMode(m_bSensorModeDisabled ? 0 : param.sensor_mode);
    connectValueEdits();
    fillTimeSegmentParam(param.time_segment, param.scheme_index);
    fillImageParam(param.image);
    fillSceneParam(param.scene);
    fillDayNightParam(param.day_night);
    fillEnhanceImageParam(param.image_enhance);
    fillExposureParam(param.exposure);
    fillNoiseReductionParam(param.noise_reduction);
    fillWhiteBalanceParam(param.white_balance);
    fillNodeColorModeParam(param.node_colour_mode);
    fillFFCControlParam(param.ffc_control);
}

void SensorParamSetWin::fillSensorMode(int mode)
{
    QComboBox *box = m_pUi->SensorModeCombox;
    // The box is emptied and refilled below, and each step can emit currentIndexChanged. Were the
    // slot still connected, a plain fill would send a request or emit signal_SensorModeSwitch.
    disconnect(box, nullptr, this, nullptr);
    box->clear();
    // Added in the order of the mode numbers, so the index of an item is the mode itself.
    box->addItem(Texts::text(Texts::SensorMode, 0));
    box->addItem(Texts::text(Texts::SensorMode, 1));
    box->setCurrentIndex(mode);
    m_pUi->SchemeComboBox->setEnabled(mode == 0 && !m_bSensorModeDisabled);
    m_pUi->SensorModeCombox->setEnabled(!m_bSensorModeDisabled);
    // slot_SensorModeChanged normally updates the mask and the scheme widget. It is disconnected
    // at this point, so both are brought up to date here.
    showMask(mode != 0);
    if (m_pSchemeWidget)
        m_pSchemeWidget->setSchemeSwitchMode(mode);
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SensorParamSetWin::slot_SensorModeChanged);
}

void SensorParamSetWin::connectValueEdits()
{
    // The edits are connected once for the life of the page. They are not in the lists the fills
    // disconnect, so connecting them on each fill would pile up connections, and one entry would
    // be handled several times.
    if (m_bValueEditsConnected)
        return;
    m_bValueEditsConnected = true;
    const Ui::SensorParamSetWin &ui = *m_pUi;
    const std::pair<QLineEdit *, void (SensorParamSetWin::*)()> edits[] = {
            {ui.BrightnessValue, &SensorParamSetWin::slot_BrightnessEditChanged},
            {ui.SharpnessValue, &SensorParamSetWin::slot_SharpnessEditChanged},
            {ui.SaturationValue, &SensorParamSetWin::slot_SaturationEditChanged},
            {ui.ContrastValue, &SensorParamSetWin::slot_ContrastEditChanged},
            {ui.GainValue, &SensorParamSetWin::slot_GainEditChanged},
            {ui.IrisSpeedValue, &SensorParamSetWin::slot_IrisSpeedEditChanged},
            {ui.RedGainValue, &SensorParamSetWin::slot_RedGainEditChanged},
            {ui.BlueGainValue, &SensorParamSetWin::slot_BlueGainEditChanged},
            {ui.TransiDNValue, &SensorParamSetWin::slot_TransiDNEditChanged},
            {ui.TransiNDValue, &SensorParamSetWin::slot_TransiNDEditChanged},
            {ui.DelayValue, &SensorParamSetWin::slot_DelayEditChanged},
            {ui.StrengthValue, &SensorParamSetWin::slot_StrengthEditChanged},
            {ui.TwoDMaxStrengthValue, &SensorParamSetWin::slot_TwoDMaxStrengthEditChanged},
            {ui.TwoDManStrengthValue, &SensorParamSetWin::slot_TwoDManStrengthEditChanged},
            {ui.ThreeDMaxStrengthValue, &SensorParamSetWin::slot_ThreeDMaxStrengthEditChanged},
            {ui.ThreeDManStrengthValue, &SensorParamSetWin::slot_ThreeDManStrengthEditChanged},
            {ui.WDRValue, &SensorParamSetWin::slot_WDREditChanged},
            {ui.HLCValue, &SensorParamSetWin::slot_HLCEditChanged},
            {ui.BLCValue, &SensorParamSetWin::slot_BLCEditChanged},
            {ui.DeFogValue, &SensorParamSetWin::slot_DeFogEditChanged}};
    // editingFinished comes on Enter or when the edit loses the focus, not on each key, so a
    // half-typed number is not acted on.
    for (const auto &edit : edits)
        connect(edit.first, &QLineEdit::editingFinished, this, edit.second);
}

void SensorParamSetWin::fillTimeSegmentParam(const ParlexTimeSegmentParam &segment, int scheme)
{
    Ui::SensorParamSetWin &ui = *m_pUi;
    QComboBox *const times[] = {ui.StartHour, ui.StartMinute, ui.EndHour, ui.EndMinute};
    // TimeUse and the scheme box are included because they are connected again at the end; leaving
    // one out would add a connection with each fill.
    disconnectSensorControls(this,
                             {ui.SchemeComboBox, ui.StartHour, ui.StartMinute, ui.EndHour,
                              ui.EndMinute, ui.TimeUse});

    ui.SchemeComboBox->clear();
    for (int s = 0; s <= 3; ++s)
        ui.SchemeComboBox->addItem(Texts::text(Texts::Scheme, s));
    // This is an index from 0 to 3. The box is filled afresh each time, so its texts also follow
    // the language.
    ui.SchemeComboBox->setCurrentIndex(scheme);
    // Records which scheme the segment on show belongs to. It is set by the fill and not by the
    // operator's choice, so it changes together with the times.
    m_nCurSchemeIndex = scheme;
    // Exactly 1 means in use; any other number leaves the box unchecked.
    ui.TimeUse->setChecked(segment.get_use() == 1);
    for (QComboBox *box : {ui.StartHour, ui.EndHour}) {
        box->clear();
        // There are 25 items, 0 to 24, so that a segment can end at 24. The index equals the hour.
        for (int hour = 0; hour <= 24; ++hour)
            box->addItem(Texts::hourText(hour));
    }
    for (QComboBox *box : {ui.StartMinute, ui.EndMinute}) {
        box->clear();
        // Six items in steps of ten: minute 30 stands at index 3. The message carries minutes, so
        // minuteToIndex has to translate them before they are used as an index.
        for (int minute = 0; minute <= 50; minute += 10)
            box->addItem(Texts::minuteText(minute));
    }
    ui.StartHour->setCurrentIndex(segment.get_start_hour());
    ui.StartMinute->setCurrentIndex(Texts::minuteToIndex(segment.get_start_minute()));
    ui.EndHour->setCurrentIndex(segment.get_end_hour());
    ui.EndMinute->setCurrentIndex(Texts::minuteToIndex(segment.get_end_minute()));

    connect(ui.SchemeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SensorParamSetWin::slot_SchemeSwitchChanged);
    // The four time boxes share one slot, since a change to one of them concerns the segment as a
    // whole.
    for (QComboBox *box : times)
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &SensorParamSetWin::slot_TimeChanged);
    connect(ui.TimeUse, &QCheckBox::clicked, this, &SensorParamSetWin::slot_TimeSwitchChanged);
}

void SensorParamSetWin::fillImageParam(const ParlexImageParam &image)
{
    // The timer has to exist before the sliders are connected at the end, because their moves are
    // gathered on it.
    ensureTimer(m_pImageTimer, &SensorParamSetWin::slot_ImageTimerOut);
    Ui::SensorParamSetWin &ui = *m_pUi;
    disconnectSensorControls(
            this,
            {ui.BrightnessSlider, ui.SharpnessSlider, ui.SaturationSlider, ui.ContrastSlider});
    fillRange(ui.BrightnessSlider, ui.BrightnessValue, image.get_brightness_value(),
              image.get_brightness_minimum(), image.get_brightness_maximum());
    // The sharpness slider is fed from the message's "fourth" fields. isSensorParamChanged
    // compares the same field, so the two must stay in step if the mapping changes.
    fillRange(ui.SharpnessSlider, ui.SharpnessValue, image.get_fourth_value(),
              image.get_fourth_minimum(), image.get_fourth_maximum());
    fillRange(ui.SaturationSlider, ui.SaturationValue, image.get_saturation_value(),
              image.get_saturation_minimum(), image.get_saturation_maximum());
    fillRange(ui.ContrastSlider, ui.ContrastValue, image.get_contrast_value(),
              image.get_contrast_minimum(), image.get_contrast_maximum());
    connectSensorSliders(this,
                         {{ui.BrightnessSlider, &SensorParamSetWin::slot_BrightnessChanged},
                          {ui.SharpnessSlider, &SensorParamSetWin::slot_SharpnessChanged},
                          {ui.SaturationSlider, &SensorParamSetWin::slot_SaturationChanged},
                          {ui.ContrastSlider, &SensorParamSetWin::slot_ContrastChanged}});
}

void SensorParamSetWin::fillSceneParam(const ParlexSceneParam &scene)
{
    Ui::SensorParamSetWin &ui = *m_pUi;
    disconnectSensorControls(this, {ui.SceneComboBox, ui.MirrorComboBox, ui.AisleModeEnable});
    // Scene and mirror numbers are used directly as positions, so they depend on the order rule of
    // fillChoice.
    fillChoice(ui.SceneComboBox, scene.get_scene_choices(), Texts::Scene, scene.get_scene());
    fillChoice(ui.MirrorComboBox, scene.get_mirror_choices(), Texts::Mirror, scene.get_mirror());
    ui.AisleModeEnable->setChecked(scene.get_aisle_mode() != 0);
    // Both boxes call the same slot: the scene group goes out as one unit, whichever of them
    // changed.
    connectSensorChoices(this,
                         {{ui.SceneComboBox, &SensorParamSetWin::slot_SceneParamChanged},
                          {ui.MirrorComboBox, &SensorParamSetWin::slot_SceneParamChanged}});
    connectSensorChecks(this, {{ui.AisleModeEnable, &SensorParamSetWin::slot_AisleModeClicked}});
}

void SensorParamSetWin::fillDayNightParam(const ParlexDayNightParam &dayNight)
{
    ensureTimer(m_pDayNightTimer, &SensorParamSetWin::slot_DayNightTimerOut);
    Ui::SensorParamSetWin &ui = *m_pUi;
    // All controls that are connected at the end are listed here. A slider missing from this list
    // would start a write as soon as fillRange moves it.
    disconnectSensorControls(this,
                             {ui.DNSetComboBox, ui.IRLedCheckBox, ui.IRLEDComboBox,
                              ui.TransiDNSlider, ui.TransiNDSlider, ui.DelaySlider,
                              ui.StrengthSlider, ui.DNTimeHour, ui.DNTimeMinute, ui.NDTimeHour,
                              ui.NDTimeMinute});

    fillChoice(ui.DNSetComboBox, dayNight.get_mode_choices(), Texts::DayNightMode,
               dayNight.get_mode());
    // The lamp modes count from 1 and the items from 0, hence the minus one: mode 2 selects the
    // second item, at index 1.
    fillChoice(ui.IRLEDComboBox, dayNight.get_ir_led_mode_choices(), Texts::AutoManual,
               dayNight.get_ir_led_mode() - 1);
    // The rows on show depend on the mode, so they are set here directly; the slot that follows a
    // mode change is disconnected at this point.
    applyDayNightRows(dayNight.get_mode());
    fillRange(ui.TransiDNSlider, ui.TransiDNValue, dayNight.get_day_to_night_threshold());
    fillRange(ui.TransiNDSlider, ui.TransiNDValue, dayNight.get_night_to_day_threshold());
    fillRange(ui.DelaySlider, ui.DelayValue, dayNight.get_delay());
    fillChoice(ui.DNTimeHour, dayNight.get_day_to_night_hour_choices(), Texts::SwitchHour,
               dayNight.get_day_to_night_hour());
    fillChoice(ui.NDTimeHour, dayNight.get_night_to_day_hour_choices(), Texts::SwitchHour,
               dayNight.get_night_to_day_hour());
    // The minute items stand at their index (value / 10).
    for (const std::pair<QComboBox *, const std::vector<int> *> &minutes :
         {std::make_pair(ui.DNTimeMinute, &dayNight.get_day_to_night_minute_choices()),
          std::make_pair(ui.NDTimeMinute, &dayNight.get_night_to_day_minute_choices())}) {
        // Minute 40 goes to position 4. As in fillChoice, this needs the choices to rise from 0
        // without a gap, because a position past the end is only appended.
        minutes.first->clear();
        for (int value : *minutes.second)
            minutes.first->insertItem(value / 10, Texts::minuteText(value));
    }
    ui.DNTimeMinute->setCurrentIndex(Texts::minuteToIndex(dayNight.get_day_to_night_minute()));
    ui.NDTimeMinute->setCurrentIndex(Texts::minuteToIndex(dayNight.get_night_to_day_minute()));

    const int irEnable = dayNight.get_ir_led_enable();
    // -1 means the camera reports no lamp control, so the switch, its mode and the strength all
    // disappear. This is different from 0, where the lamp is there but switched off and the rows
    // stay on show.
    if (irEnable == -1) {
        setRowVisible({ui.IRLedCheckBox, ui.IRLEDComboBox}, ui.spacerIRLED, false);
        setRowVisible({ui.StrengthText, ui.StrengthSlider, ui.StrengthValue}, ui.spacerStrength,
                      false);
    } else {
        // Shown explicitly, because an earlier reply with -1 may have hidden the row.
        setRowVisible({ui.IRLedCheckBox, ui.IRLEDComboBox}, ui.spacerIRLED, true);
        ui.IRLedCheckBox->setChecked(irEnable != 0);
        const ParlexParamRange &strength = dayNight.get_ir_strength();
        // Passing false leaves the edit's validator alone, unlike the other edits of this group,
        // which get a new one with the limits of this reply.
        fillRange(ui.StrengthSlider, ui.StrengthValue, strength, false);
        // Mode and switch act separately: mode 1 hides the strength row, while a lamp that is off
        // only greys it out. With mode 2 and the lamp off the row is visible but cannot be used.
        setRowVisible({ui.StrengthText, ui.StrengthSlider, ui.StrengthValue}, ui.spacerStrength,
                      dayNight.get_ir_led_mode() != 1);
        setRowEnabled({ui.StrengthText, ui.StrengthSlider, ui.StrengthValue}, irEnable != 0);
    }

    connectSensorChoices(this,
                         {{ui.DNSetComboBox, &SensorParamSetWin::slot_DayNightModeChanged},
                          {ui.IRLEDComboBox, &SensorParamSetWin::slot_InfraRedModeChanged}});
    connectSensorChecks(this, {{ui.IRLedCheckBox, &SensorParamSetWin::slot_InfraRedEnabled}});
    connectSensorSliders(this,
                         {{ui.TransiDNSlider, &SensorParamSetWin::slot_TransiDNChanged},
                          {ui.TransiNDSlider, &SensorParamSetWin::slot_TransiNDChanged},
                          {ui.DelaySlider, &SensorParamSetWin::slot_DelayChanged},
                          {ui.StrengthSlider, &SensorParamSetWin::slot_StrengthChanged}});
    // The hour and minute boxes of both switching times share a slot; the lamp and mode boxes have
    // their own because they also change which rows can be used.
    for (QComboBox *box : {ui.DNTimeHour, ui.DNTimeMinute, ui.NDTimeHour, ui.NDTimeMinute})
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &SensorParamSetWin::slot_DayNightParamChanged);
}

void SensorParamSetWin::fillEnhanceImageParam(const ParlexEnhanceImageParam &enhance)
{
    ensureTimer(m_pImageEnhanceTimer, &SensorParamSetWin::slot_ImageEnhanceTimerOut);
    Ui::SensorParamSetWin &ui = *m_pUi;
    disconnectSensorControls(this,
                             {ui.WDRCheckBox, ui.HLCCheckBox, ui.BLCCheckBox, ui.DeFogCheckBox,
                              ui.AntiCheckBox, ui.WDRSlider, ui.HLCSlider, ui.BLCSlider,
                              ui.DeFogSlider});
    // Any number other than 0 counts as on. The flags are kept in variables because each of them
    // also decides whether other controls can be used.
    const bool wdr = enhance.get_wdr_enable() != 0;
    const bool hlc = enhance.get_hlc_enable() != 0;
    const bool blc = enhance.get_blc_enable() != 0;
    const bool defog = enhance.get_defog_enable() != 0;
    ui.WDRCheckBox->setChecked(wdr);
    ui.HLCCheckBox->setChecked(hlc);
    ui.BLCCheckBox->setChecked(blc);
    ui.DeFogCheckBox->setChecked(defog);
    ui.AntiCheckBox->setChecked(enhance.get_anti_shake_enable() != 0);
    // The levels are filled even for a switch that is off, so the row already holds the camera's
    // value when it becomes usable.
    fillRange(ui.WDRSlider, ui.WDRValue, enhance.get_wdr_level());
    fillRange(ui.HLCSlider, ui.HLCValue, enhance.get_hlc_level());
    fillRange(ui.BLCSlider, ui.BLCValue, enhance.get_blc_level());
    fillRange(ui.DeFogSlider, ui.DeFogValue, enhance.get_defog_level());
    setRowEnabled({ui.WDRSlider, ui.WDRValue}, wdr);
    setRowEnabled({ui.HLCSlider, ui.HLCValue}, hlc);
    setRowEnabled({ui.BLCSlider, ui.BLCValue}, blc);
    setRowEnabled({ui.DeFogSlider, ui.DeFogValue}, defog);
    // HLC and BLC exclude each other: while one is on, the check box of the other is greyed out.
    // With HLC on and BLC off, HLC has to be switched off before BLC can be chosen.
    ui.BLCCheckBox->setEnabled(!hlc);
    ui.HLCCheckBox->setEnabled(!blc);
    // setChecked does not emit clicked, so the calls above could not reach these slots in any
    // case; they are connected here because the disconnect at the top removed them.
    connectSensorChecks(this,
                        {{ui.WDRCheckBox, &SensorParamSetWin::slot_WdrCheckStateChanged},
                         {ui.HLCCheckBox, &SensorParamSetWin::slot_HlcCheckStateChanged},
                         {ui.BLCCheckBox, &SensorParamSetWin::slot_BlcCheckStateChanged},
                         {ui.DeFogCheckBox, &SensorParamSetWin::slot_DefogCheckStateChanged},
                         {ui.AntiCheckBox, &SensorParamSetWin::slot_AntiShakeCheckStateChanged}});
    connectSensorSliders(this,
                         {{ui.WDRSlider, &SensorParamSetWin::slot_WdrValueChanged},
                          {ui.HLCSlider, &SensorParamSetWin::slot_HlcValueChanged},
                          {ui.BLCSlider, &SensorParamSetWin::slot_BlcValueChanged},
                          {ui.DeFogSlider, &SensorParamSetWin::slot_DefogValueChanged}});
}

void SensorParamSetWin::fillExposureParam(const ParlexExposureParam &exposure)
{
    ensureTimer(m_pExposureTimer, &SensorParamSetWin::slot_ExposureTimerOut);
    Ui::SensorParamSetWin &ui = *m_pUi;
    disconnectSensorControls(this,
                             {ui.ExposureComboBox, ui.MererComboBox, ui.ShutterComboBox,
                              ui.IrisComboBox, ui.GainSlider, ui.IrisSpeedSlider});
    fillChoice(ui.ExposureComboBox, exposure.get_exposure_mode_choices(), Texts::ExposureMode,
               exposure.get_exposure_mode());
    // Meter mode 4 has no items for 2 and 3 before it. With the choices 0, 1 and 4, fillChoice
    // appends 4 at position 2, so that index is chosen instead of 4.
    fillChoice(ui.MererComboBox, exposure.get_meter_mode_choices(), Texts::MeterMode,
               exposure.get_meter_mode() == 4 ? 2 : exposure.get_meter_mode());
    fillChoice(ui.ShutterComboBox, exposure.get_shutter_choices(), Texts::Shutter,
               exposure.get_shutter());
    // Not done with fillChoice, because iris values without a text are left out here instead of
    // appearing as blank items.
    ui.IrisComboBox->clear();
    for (int value : exposure.get_iris_choices()) {
        const QString text = Texts::text(Texts::Iris, value);
        if (!text.isEmpty())
            ui.IrisComboBox->insertItem(value, text);
    }
    ui.IrisComboBox->setCurrentIndex(exposure.get_iris());
    // The slider stands for the maximum gain; its position goes out as both gain fields.
    fillRange(ui.GainSlider, ui.GainValue, exposure.get_maximum_gain());
    fillRange(ui.IrisSpeedSlider, ui.IrisSpeedValue, exposure.get_iris_speed());
    // The iris speed can be changed in iris mode 1 only; in the others the row stays visible but
    // grey.
    setRowEnabled({ui.IrisSpeedText, ui.IrisSpeedSlider, ui.IrisSpeedValue},
                  exposure.get_iris() == 1);
    for (QComboBox *box :
         {ui.ExposureComboBox, ui.MererComboBox, ui.ShutterComboBox, ui.IrisComboBox})
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &SensorParamSetWin::slot_ExposureParamChanged);
    connectSensorSliders(this,
                         {{ui.GainSlider, &SensorParamSetWin::slot_MaxGainChanged},
                          {ui.IrisSpeedSlider, &SensorParamSetWin::slot_IrisSpeedChanged}});
    // The iris box was already connected to slot_ExposureParamChanged in the loop above, so it now
    // has two slots. Qt calls them in the order they were connected: first the general exposure
    // slot, then slot_IrisChanged. Changing the order of these statements changes that too.
    connectSensorChoices(this, {{ui.IrisComboBox, &SensorParamSetWin::slot_IrisChanged}});
}

void SensorParamSetWin::fillNoiseReductionParam(const ParlexNoiseReductionParam &noise)
{
    ensureTimer(m_pNoiseReductionTimer, &SensorParamSetWin::slot_NoiseReductionTimerOut);
    Ui::SensorParamSetWin &ui = *m_pUi;
    disconnectSensorControls(this,
                             {ui.TwoDCheckBox, ui.ThreeDCheckBox, ui.TwoDComboBox,
                              ui.ThreeDComboBox, ui.TwoDMaxStrengthSlider, ui.TwoDManStrengthSlider,
                              ui.ThreeDMaxStrengthSlider, ui.ThreeDManStrengthSlider});
    const bool twoD = noise.get_f_2_d_enable() != 0;
    const bool threeD = noise.get_f_3_d_enable() != 0;
    ui.TwoDCheckBox->setChecked(twoD);
    ui.ThreeDCheckBox->setChecked(threeD);
    // The modes count from 1, so mode 1 selects index 0 and mode 2 index 1. A mode of 0 gives -1,
    // and the box shows no choice.
    fillChoice(ui.TwoDComboBox, noise.get_f_2_d_mode_choices(), Texts::AutoManual,
               noise.get_f_2_d_mode() - 1);
    fillChoice(ui.ThreeDComboBox, noise.get_f_3_d_mode_choices(), Texts::AutoManual,
               noise.get_f_3_d_mode() - 1);
    // The mode box follows its own switch, so 2D can be locked while 3D is in use.
    ui.TwoDComboBox->setEnabled(twoD);
    ui.ThreeDComboBox->setEnabled(threeD);
    // The maximum and the manual strength are both filled whatever the mode is, so a later change
    // of mode finds the camera's value in the row it brings up.
    fillRange(ui.TwoDMaxStrengthSlider, ui.TwoDMaxStrengthValue,
              noise.get_f_2_d_maximum_strength());
    fillRange(ui.TwoDManStrengthSlider, ui.TwoDManStrengthValue, noise.get_f_2_d_manual_strength());
    fillRange(ui.ThreeDMaxStrengthSlider, ui.ThreeDMaxStrengthValue,
              noise.get_f_3_d_maximum_strength());
    fillRange(ui.ThreeDManStrengthSlider, ui.ThreeDManStrengthValue,
              noise.get_f_3_d_manual_strength());
    // The first argument picks the group, false for 2D and true for 3D. The second is the mode as
    // an index: 1 becomes 0, 2 becomes 1, and anything else becomes -1 for no known mode. For 2D
    // switched on in mode 2 the call is applyNoiseRows(false, 1, true).
    applyNoiseRows(false, noise.get_f_2_d_mode() == 1 ? 0 : (noise.get_f_2_d_mode() == 2 ? 1 : -1),
                   twoD);
    applyNoiseRows(true, noise.get_f_3_d_mode() == 1 ? 0 : (noise.get_f_3_d_mode() == 2 ? 1 : -1),
                   threeD);
    connectSensorChoices(this,
                         {{ui.TwoDComboBox, &SensorParamSetWin::slot_2dModeChanged},
                          {ui.ThreeDComboBox, &SensorParamSetWin::slot_3dModeChanged}});
    connectSensorChecks(this,
                        {{ui.TwoDCheckBox, &SensorParamSetWin::slot_2dCheckStateChanged},
                         {ui.ThreeDCheckBox, &SensorParamSetWin::slot_3dCheckStateChanged}});
    connectSensorSliders(
            this,
            {{ui.TwoDMaxStrengthSlider, &SensorParamSetWin::slot_2dMaxStrengthChanged},
             {ui.TwoDManStrengthSlider, &SensorParamSetWin::slot_2dManStrengthChanged},
             {ui.ThreeDMaxStrengthSlider, &SensorParamSetWin::slot_3dMaxStrengthChanged},
             {ui.ThreeDManStrengthSlider, &SensorParamSetWin::slot_3dManStrengthChanged}});
}

void SensorParamSetWin::fillWhiteBalanceParam(const ParlexWhiteBalanceParam &whiteBalance)
{
    ensureTimer(m_pWhiteBalanceTimer, &SensorParamSetWin::slot_WhiteBalanceTimerOut);
    Ui::SensorParamSetWin &ui = *m_pUi;
    disconnectSensorControls(this, {ui.WBModeComboBox, ui.RedGainSlider, ui.BlueGainSlider});
    // Manual (9) stands at index 5, after the five fixed modes.
    ui.WBModeComboBox->clear();
    // With the choices 0, 1, 2, 3, 4 and 9, the last one lands at position 5. The text is still
    // looked up by the value 9, not by the position.
    for (int value : whiteBalance.get_mode_choices())
        ui.WBModeComboBox->insertItem(value == 9 ? 5 : value,
                                      Texts::text(Texts::WhiteBalance, value));
    const int mode = whiteBalance.get_mode();
    // The same mapping as for the items. Code that reads this box back has to undo it, since index
    // 5 stands for mode 9.
    ui.WBModeComboBox->setCurrentIndex(mode == 9 ? 5 : mode);
    fillRange(ui.RedGainSlider, ui.RedGainValue, whiteBalance.get_red_gain());
    fillRange(ui.BlueGainSlider, ui.BlueGainValue, whiteBalance.get_blue_gain());
    // The two gains have an effect in manual mode only, so their rows are greyed out for the fixed
    // modes while still showing the camera's values.
    setRowEnabled({ui.RedGainText, ui.RedGainSlider, ui.RedGainValue, ui.BlueGainText,
                   ui.BlueGainSlider, ui.BlueGainValue},
                  mode == 9);
    connectSensorChoices(this,
                         {{ui.WBModeComboBox, &SensorParamSetWin::slot_WhiteBalanceParamChanged}});
    connectSensorSliders(this,
                         {{ui.RedGainSlider, &SensorParamSetWin::slot_RedGainChanged},
                          {ui.BlueGainSlider, &SensorParamSetWin::slot_BlueGainChanged}});
}

void SensorParamSetWin::fillNodeColorModeParam(const ParlexNodeColorModeParam &colour)
{
    Ui::SensorParamSetWin &ui = *m_pUi;
    // The row pointer is null if the list has fewer rows, so each use below is guarded.
    QListWidgetItem *row = ui.listWidget->item(PseudoColorRow);
    // A palette of -1 marks a camera without this group. Both its widget and its navigation row
    // are hidden, and nothing else is filled, so the early return also leaves the present
    // connections alone.
    if (colour.get_palette() == -1) {
        if (row)
            row->setHidden(true);
        ui.PseudoColorWidget->hide();
        return;
    }
    if (row) {
        row->setHidden(false);
        // The record is kept in the list item itself; initNavigationList carries it over when a
        // language change rebuilds the list.
        row->setData(RecordRole, QVariant::fromValue(colour));
    }
    ui.PseudoColorWidget->show();
    disconnectSensorControls(this, {ui.PseudoColorModeComboBox, ui.TempShowSwitch});
    ui.PseudoColorModeComboBox->clear();
    // Unlike fillChoice, the items are appended in the order received and found again by their
    // data, so the palette values may have gaps. A value without a text is left out.
    for (int value : colour.get_palette_choices()) {
        const QString text = Texts::text(Texts::Palette, value);
        if (!text.isEmpty())
            ui.PseudoColorModeComboBox->addItem(text, value);
    }
    // If the camera's palette is not among the items, the box stays on the first one, which became
    // current when it was added.
    const int index = ui.PseudoColorModeComboBox->findData(colour.get_palette());
    if (index >= 0)
        ui.PseudoColorModeComboBox->setCurrentIndex(index);
    // The switch always reports its state: it is set before it is listened to.
    ui.TempShowSwitch->setToggle(colour.get_temperature_strip() == 1);
    connect(ui.PseudoColorModeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SensorParamSetWin::slot_PseudoColorChanged);
    connect(ui.TempShowSwitch, &KtSwitchControl::toggled, this,
            &SensorParamSetWin::slot_TempShowSwitchChanged);
}

void SensorParamSetWin::fillFFCControlParam(const ParlexFFCControlParam &ffc)
{
    Ui::SensorParamSetWin &ui = *m_pUi;
    // Both buttons are enabled first, because an earlier reply may have disabled them; the checks
    // further down switch off the ones this camera lacks.
    ui.CorrectionShutterPushButton->setEnabled(true);
    ui.CorrectionBackgroundPushButton->setEnabled(true);
    QListWidgetItem *row = ui.listWidget->item(FFCRow);
    // As with the palette, -1 means that the group is absent, and the fill ends here.
    if (ffc.get_control_mode() == -1) {
        if (row)
            row->setHidden(true);
        ui.FFCWidget->hide();
        return;
    }
    if (row) {
        row->setHidden(false);
        row->setData(RecordRole, QVariant::fromValue(ffc));
    }
    ui.FFCWidget->show();
    // Here -1 concerns one function only: the group stays, but the button for that correction
    // cannot be pressed.
    if (ffc.get_background_correction_operation() == -1)
        ui.CorrectionBackgroundPushButton->setEnabled(false);
    if (ffc.get_shutter_correction_operation() == -1)
        ui.CorrectionShutterPushButton->setEnabled(false);
    disconnectSensorControls(this,
                             {ui.CorrectionShutterPushButton, ui.CorrectionBackgroundPushButton,
                              ui.FFCIntervalTimeSlider, ui.FFCIntervalTempSlider,
                              ui.ControlComboBox});
    // The items come from retranslateTexts, with the mode as data, and are not rebuilt here. An
    // unknown mode leaves the box on its earlier choice.
    const int index = ui.ControlComboBox->findData(ffc.get_control_mode());
    if (index >= 0)
        ui.ControlComboBox->setCurrentIndex(index);
    const ParlexParamRange &time = ffc.get_interval_time();
    // The slider keeps its limits in order by itself: if the new maximum lies below the old
    // minimum, the minimum moves along. From 50..100 to 5..10 the steps give 10..10 and then
    // 5..10. The value must follow both, or it would be clamped to an old limit.
    ui.FFCIntervalTimeSlider->setMaximum(time.get_max());
    ui.FFCIntervalTimeSlider->setMinimum(time.get_min());
    ui.FFCIntervalTimeSlider->setValue(time.get_value());
    // The text is read back from the slider and so shows the clamped value. With a maximum of 100,
    // a received 500 appears as 100 in both places.
    ui.FFCIntervalTimeValue->setText(QString::number(ui.FFCIntervalTimeSlider->value()));
    const ParlexParamRange &temperature = ffc.get_interval_temperature();
    ui.FFCIntervalTempSlider->setMaximum(temperature.get_max());
    ui.FFCIntervalTempSlider->setMinimum(temperature.get_min());
    ui.FFCIntervalTempSlider->setValue(temperature.get_value());
    ui.FFCIntervalTempValue->setText(QString::number(ui.FFCIntervalTempSlider->value()));
    // Both correction buttons lead to the same slot.
    connect(ui.CorrectionShutterPushButton, &QPushButton::clicked, this,
            &SensorParamSetWin::slot_FFCOprateButton);
    connect(ui.CorrectionBackgroundPushButton, &QPushButton::clicked, this,
            &SensorParamSetWin::slot_FFCOprateButton);
    // valueChanged goes to the overload with the value, and the sliderReleased connections below
    // go to the one without arguments. A move by keyboard or wheel emits valueChanged but no
    // sliderReleased.
    connect(ui.FFCIntervalTimeSlider, &QSlider::valueChanged, this,
            qOverload<int>(&SensorParamSetWin::slot_FFCIntervalTimeChanged));
    connect(ui.FFCIntervalTempSlider, &QSlider::valueChanged, this,
            qOverload<int>(&SensorParamSetWin::slot_FFCIntervalTempChanged));
    connect(ui.FFCIntervalTimeSlider, &QSlider::sliderReleased, this,
            qOverload<>(&SensorParamSetWin::slot_FFCIntervalTimeChanged));
    connect(ui.FFCIntervalTempSlider, &QSlider::sliderReleased, this,
            qOverload<>(&SensorParamSetWin::slot_FFCIntervalTempChanged));
    connect(ui.ControlComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SensorParamSetWin::slot_ControllModeChanged);
}

// Compares the received copy with the edited one, group by group, and returns at the first
// difference. The sensor mode, the scheme index, the limits of the ranges and the lists of choices
// are not compared, so a difference there does not count as a change. A new editable field has to
// be added here or its edits go unnoticed.
bool SensorParamSetWin::isSensorParamChanged() const
{
    const ParlexGetSensorParamResponseMessage a(m_objOrigSensorParam);
    const ParlexGetSensorParamResponseMessage b(m_objCurSensorParam);
    const ParlexTimeSegmentParam &ta = a.time_segment;
    const ParlexTimeSegmentParam &tb = b.time_segment;
    if (ta.get_use() != tb.get_use() || ta.get_start_hour() != tb.get_start_hour() ||
        ta.get_start_minute() != tb.get_start_minute() || ta.get_end_hour() != tb.get_end_hour() ||
        ta.get_end_minute() != tb.get_end_minute())
        return true;
    const ParlexImageParam &ia = a.image;
    const ParlexImageParam &ib = b.image;
    // "fourth" is the sharpness, as in fillImageParam. These are plain numbers, so they are
    // compared directly and not through sameRange.
    if (ia.get_brightness_value() != ib.get_brightness_value() ||
        ia.get_fourth_value() != ib.get_fourth_value() ||
        ia.get_saturation_value() != ib.get_saturation_value() ||
        ia.get_contrast_value() != ib.get_contrast_value())
        return true;
    if (a.scene.get_scene() != b.scene.get_scene() ||
        a.scene.get_mirror() != b.scene.get_mirror() ||
        a.scene.get_aisle_mode() != b.scene.get_aisle_mode())
        return true;
    const ParlexDayNightParam &da = a.day_night;
    const ParlexDayNightParam &db = b.day_night;
    if (da.get_mode() != db.get_mode() ||
        da.get_day_to_night_hour() != db.get_day_to_night_hour() ||
        da.get_day_to_night_minute() != db.get_day_to_night_minute() ||
        da.get_night_to_day_hour() != db.get_night_to_day_hour() ||
        da.get_night_to_day_minute() != db.get_night_to_day_minute() ||
        !sameRange(da.get_delay(), db.get_delay()) ||
        !sameRange(da.get_day_to_night_threshold(), db.get_day_to_night_threshold()) ||
        !sameRange(da.get_night_to_day_threshold(), db.get_night_to_day_threshold()) ||
        da.get_ir_led_enable() != db.get_ir_led_enable() ||
        da.get_ir_led_mode() != db.get_ir_led_mode() ||
        !sameRange(da.get_ir_strength(), db.get_ir_strength()))
        return true;
    const ParlexEnhanceImageParam &ea = a.image_enhance;
    const ParlexEnhanceImageParam &eb = b.image_enhance;
    // A level counts even while its switch is off: two copies with WDR off but levels 10 and 20
    // differ.
    if (ea.get_wdr_enable() != eb.get_wdr_enable() || ea.get_hlc_enable() != eb.get_hlc_enable() ||
        ea.get_blc_enable() != eb.get_blc_enable() ||
        ea.get_defog_enable() != eb.get_defog_enable() ||
        ea.get_anti_shake_enable() != eb.get_anti_shake_enable() ||
        !sameRange(ea.get_wdr_level(), eb.get_wdr_level()) ||
        !sameRange(ea.get_hlc_level(), eb.get_hlc_level()) ||
        !sameRange(ea.get_blc_level(), eb.get_blc_level()) ||
        !sameRange(ea.get_defog_level(), eb.get_defog_level()))
        return true;
    const ParlexExposureParam &xa = a.exposure;
    const ParlexExposureParam &xb = b.exposure;
    if (xa.get_meter_mode() != xb.get_meter_mode() ||
        xa.get_exposure_mode() != xb.get_exposure_mode() || xa.get_shutter() != xb.get_shutter() ||
        !sameRange(xa.get_maximum_gain(), xb.get_maximum_gain()) ||
        xa.get_iris() != xb.get_iris() || !sameRange(xa.get_iris_speed(), xb.get_iris_speed()))
        return true;
    const ParlexNoiseReductionParam &na = a.noise_reduction;
    const ParlexNoiseReductionParam &nb = b.noise_reduction;
    if (na.get_f_2_d_enable() != nb.get_f_2_d_enable() ||
        na.get_f_3_d_enable() != nb.get_f_3_d_enable() ||
        na.get_f_2_d_mode() != nb.get_f_2_d_mode() || na.get_f_3_d_mode() != nb.get_f_3_d_mode() ||
        !sameRange(na.get_f_2_d_maximum_strength(), nb.get_f_2_d_maximum_strength()) ||
        !sameRange(na.get_f_2_d_manual_strength(), nb.get_f_2_d_manual_strength()) ||
        !sameRange(na.get_f_3_d_maximum_strength(), nb.get_f_3_d_maximum_strength()) ||
        !sameRange(na.get_f_3_d_manual_strength(), nb.get_f_3_d_manual_strength()))
        return true;
    const ParlexWhiteBalanceParam &wa = a.white_balance;
    const ParlexWhiteBalanceParam &wb = b.white_balance;
    if (wa.get_mode() != wb.get_mode() || !sameRange(wa.get_red_gain(), wb.get_red_gain()) ||
        !sameRange(wa.get_blue_gain(), wb.get_blue_gain()))
        return true;
    // For a camera without this group both copies hold a palette of -1, so this part finds no
    // difference.
    if (a.node_colour_mode.get_palette() != b.node_colour_mode.get_palette() ||
        a.node_colour_mode.get_temperature_strip() != b.node_colour_mode.get_temperature_strip())
        return true;
    const ParlexFFCControlParam &fa = a.ffc_control;
    const ParlexFFCControlParam &fb = b.ffc_control;
    // The correction numbers are compared as well, so a copy with a new number counts as changed
    // even if the mode and both intervals are the same.
    return fa.get_control_mode() != fb.get_control_mode() ||
            !sameRange(fa.get_interval_time(), fb.get_interval_time()) ||
            !sameRange(fa.get_interval_temperature(), fb.get_interval_temperature()) ||
            fa.get_shutter_correction_operation() != fb.get_shutter_correction_operation() ||
            fa.get_background_correction_operation() != fb.get_background_correction_operation();
}

// Silences in one step the controls that the separate fills connect. A control that is added to a
// fill has to be added here too, otherwise clearSensorParam would run its slot while emptying it.
// The value edits are not included: setText does not trigger them, and they are connected just
// once.
void SensorParamSetWin::disconnectGroupControls()
{
    Ui::SensorParamSetWin &ui = *m_pUi;
    disconnectSensorControls(this,
                             {ui.SchemeComboBox,
                              ui.StartHour,
                              ui.StartMinute,
                              ui.EndHour,
                              ui.EndMinute,
                              ui.TimeUse,
                              ui.BrightnessSlider,
                              ui.SharpnessSlider,
                              ui.SaturationSlider,
                              ui.ContrastSlider,
                              ui.SceneComboBox,
                              ui.MirrorComboBox,
                              ui.AisleModeEnable,
                              ui.DNSetComboBox,
                              ui.IRLedCheckBox,
                              ui.IRLEDComboBox,
                              ui.TransiDNSlider,
                              ui.TransiNDSlider,
                              ui.DelaySlider,
                              ui.StrengthSlider,
                              ui.DNTimeHour,
                              ui.DNTimeMinute,
                              ui.NDTimeHour,
                              ui.NDTimeMinute,
                              ui.WDRCheckBox,
                              ui.HLCCheckBox,
                              ui.BLCCheckBox,
                              ui.DeFogCheckBox,
                              ui.AntiCheckBox,
                              ui.WDRSlider,
                              ui.HLCSlider,
                              ui.BLCSlider,
                              ui.DeFogSlider,
                              ui.ExposureComboBox,
                              ui.MererComboBox,
                              ui.ShutterComboBox,
                              ui.IrisComboBox,
                              ui.GainSlider,
                              ui.IrisSpeedSlider,
                              ui.TwoDCheckBox,
                              ui.ThreeDCheckBox,
                              ui.TwoDComboBox,
                              ui.ThreeDComboBox,
                              ui.TwoDMaxStrengthSlider,
                              ui.TwoDManStrengthSlider,
                              ui.ThreeDMaxStrengthSlider,
                              ui.ThreeDManStrengthSlider,
                              ui.WBModeComboBox,
                              ui.RedGainSlider,
                              ui.BlueGainSlider,
                              ui.SensorModeCombox,
                              ui.PseudoColorModeComboBox,
                              ui.TempShowSwitch,
                              ui.ControlComboBox,
                              ui.CorrectionShutterPushButton,
                              ui.CorrectionBackgroundPushButton,
                              ui.FFCIntervalTimeSlider,
                              ui.FFCIntervalTempSlider});
}

void SensorParamSetWin::clearSensorParam()
{
    // With both copies equal, isSensorParamChanged returns false, so a cleared page does not
    // report unsaved edits. The edited values themselves are kept.
    m_objOrigSensorParam = m_objCurSensorParam;
    // Has to come before any control is touched. Emptying a box or narrowing a slider emits change
    // signals, and with the slots connected those would be handled as the operator's changes. The
    // controls stay disconnected until the next fill connects them again.
    disconnectGroupControls();
    Ui::SensorParamSetWin &ui = *m_pUi;
    // An empty box has index -1, which updateMaskForMode treats as masked the next time the page
    // is shown or resized.
    ui.SensorModeCombox->clear();
    ui.SchemeComboBox->clear();
    m_objSchemeTimeSegment1 = ParlexTimeSegmentParam();
    m_objSchemeTimeSegment2 = ParlexTimeSegmentParam();
    m_objSchemeTimeSegment3 = ParlexTimeSegmentParam();
    m_objSchemeTimeSegment4 = ParlexTimeSegmentParam();
    // An existing scheme widget was given its segments when it was made, so resetting the members
    // is not enough; the empty segments are handed over again.
    if (m_pSchemeWidget) {
        m_pSchemeWidget->setScheme1Param(m_objSchemeTimeSegment1);
        m_pSchemeWidget->setScheme2Param(m_objSchemeTimeSegment2);
        m_pSchemeWidget->setScheme3Param(m_objSchemeTimeSegment3);
        m_pSchemeWidget->setScheme4Param(m_objSchemeTimeSegment4);
    }
    const std::pair<QSlider *, QLineEdit *> sliders[] = {
            {ui.BrightnessSlider, ui.BrightnessValue},
            {ui.SharpnessSlider, ui.SharpnessValue},
            {ui.SaturationSlider, ui.SaturationValue},
            {ui.ContrastSlider, ui.ContrastValue},
            {ui.GainSlider, ui.GainValue},
            {ui.IrisSpeedSlider, ui.IrisSpeedValue},
            {ui.RedGainSlider, ui.RedGainValue},
            {ui.BlueGainSlider, ui.BlueGainValue},
            {ui.TransiDNSlider, ui.TransiDNValue},
            {ui.TransiNDSlider, ui.TransiNDValue},
            {ui.DelaySlider, ui.DelayValue},
            {ui.TwoDMaxStrengthSlider, ui.TwoDMaxStrengthValue},
            {ui.TwoDManStrengthSlider, ui.TwoDManStrengthValue},
            {ui.ThreeDMaxStrengthSlider, ui.ThreeDMaxStrengthValue},
            {ui.ThreeDManStrengthSlider, ui.ThreeDManStrengthValue},
            {ui.WDRSlider, ui.WDRValue},
            {ui.HLCSlider, ui.HLCValue},
            {ui.BLCSlider, ui.BLCValue},
            {ui.DeFogSlider, ui.DeFogValue}};
    for (const auto &pair : sliders) {
        // A range of 0..0 leaves the slider nowhere to go until the next fill sets real limits.
        pair.first->setRange(0, 0);
        pair.first->setValue(0);
        pair.second->setText(QStringLiteral("0"));
    }
    // The noise, day/night and exposure choices go as well, because each fill rebuilds them from
    // the camera's own lists.
    for (QComboBox *box : {ui.SceneComboBox, ui.MirrorComboBox, ui.ExposureComboBox,
                           ui.MererComboBox, ui.ShutterComboBox, ui.IrisComboBox, ui.WBModeComboBox,
                           ui.DNSetComboBox, ui.IRLEDComboBox, ui.DNTimeHour, ui.DNTimeMinute,
                           ui.NDTimeHour, ui.NDTimeMinute, ui.TwoDComboBox, ui.ThreeDComboBox})
        box->clear();
    for (QCheckBox *box : {ui.AisleModeEnable, ui.WDRCheckBox, ui.HLCCheckBox, ui.BLCCheckBox,
                           ui.DeFogCheckBox, ui.AntiCheckBox})
        box->setChecked(false);
    // The level rows are greyed out to match the switches just cleared, since the slots that
    // normally do this are disconnected. fillEnhanceImageParam enables them again as the next
    // reply requires.
    setRowEnabled({ui.WDRSlider, ui.WDRValue, ui.HLCSlider, ui.HLCValue, ui.BLCSlider, ui.BLCValue,
                   ui.DeFogSlider, ui.DeFogValue},
                  false);
}
