// The image page's set requests: one group per "set_sensor_param", the header-only request of
// the sensor mode and scheme, commit and cancel. A request goes out only for a channel and
// its device; a group the camera refuses is reported and shows the camera's values again.
#include "pages/devconfig/image/SensorParamSetWin.h"

#include "pages/devconfig/image/SensorSchemeWidget.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "platform/parlex/generated/ParlexMiscMeta.h"
#include "ui_SensorParamSetWin.h"

#include "app/i18n/AppLanguageTr.h"
#include "serverlink/ZrpClient.h"
#include "widgets/controls/KtSwitchControl.h"

#include <QAtomicInt>
#include <QDebug>
#include <QListWidget>

namespace {
// The two counters are file-wide, so every instance of the page draws from the same numbers.
// Shutter and background have one each, so an operation on one does not advance the other.
QAtomicInt g_shutterCorrection(1);
QAtomicInt g_backgroundCorrection(1);

// Hands out the stored number and stores its successor, which gives 1 to 8 and then 1 again. After
// 8 is returned the counter holds 9; the next call finds that 9, falls back to 1 and leaves 2
// behind.
int nextOf(QAtomicInt &counter)
{
    int value = counter.loadRelaxed();
    // A stored 9 only marks the wrap and is not handed out itself; zero or a negative value also
    // restarts the run at 1.
    if (value >= 9 || value < 1)
        value = 1;
    counter.storeRelaxed(value + 1);
    return value;
}

// Gives the Qt::CheckState number, so a ticked box is 2 and an empty one 0. Groups whose flags are
// 1 and 0 must not use it; enhanceFromControls() writes its flags by hand for that reason.
int checkState(const QCheckBox *box)
{
    return box->isChecked() ? Qt::Checked : Qt::Unchecked;
}

// Takes the range by value and changes only its current value, so whatever else the range carries
// goes back to the camera as it was received.
ParlexParamRange withValue(ParlexParamRange range, int value)
{
    range.set_value(value);
    return range;
}
} // namespace

// Advances the count, so call it only when a shutter correction is really being requested;
// sendFFCControlParam() does so only for that button.
int SensorParamSetWin::nextShutterCorrection()
{
    return nextOf(g_shutterCorrection);
}

int SensorParamSetWin::nextBackgroundCorrection()
{
    return nextOf(g_backgroundCorrection);
}

// Puts both runs back to their start: the next correction of either kind is numbered 1 again.
void SensorParamSetWin::resetCorrectionCounters()
{
    g_shutterCorrection.storeRelaxed(1);
    g_backgroundCorrection.storeRelaxed(1);
}

// Fills the header that all requests here share: channel, device, command, scheme and sensor mode.
// On false the request has not been touched and must not be sent. Callers set their parameter kind
// and group record after it.
bool SensorParamSetWin::fillSetRequest(ParlexSetSensorParamRequestMessage &request) const
{
    // Looked up for each request: another operator may have removed the camera meanwhile,
    // and a removed camera's channels stay in the cache without a uid.
    ZrpClient *client = ZrpClient::instance();
    // An id of zero or less means nothing is selected and is not looked up; the null pointer then
    // fails the test below.
    const ParlexChannel *channel =
            m_nChannelId > 0 ? client->getChannelById(m_nChannelId) : nullptr;
    const ParlexDevice *device = m_nDeviceId > 0 ? client->getDevicesById(m_nDeviceId) : nullptr;
    // The channel must also belong to the selected device, otherwise the request would pair one
    // camera's channel uid with the device id of another.
    if (!channel || !device || channel->get_device_id() != device->get_id() ||
        channel->get_channel_uid().empty())
        return false;
    request.setChannelUID(channel->get_channel_uid());
    request.setCmd("set_sensor_param");
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.device_id = device->get_id();
    const int scheme = m_pUi->SchemeComboBox->currentIndex();
    // The box only decides whether a scheme applies; the number sent is m_nCurSchemeIndex. With
    // nothing chosen (index -1) or an entry past the fourth, scheme 0 goes out.
    request.scheme_index = scheme >= 0 && scheme <= 3 ? m_nCurSchemeIndex : 0;
    request.sensor_mode = m_pUi->SensorModeCombox->currentIndex();
    return true;
}

// The one way out for the requests built here. It logs and reports a refusal but leaves the
// controls alone; on false the caller has to refill its own group, since only the caller knows
// which one it was. The group text is used for the log only.
bool SensorParamSetWin::sendGroup(ParlexSetSensorParamRequestMessage &request, const char *group)
{
    if (sendSetRequest(request))
        return true;
    qWarning() << "SensorParamSetWin::sendGroup() the camera refused" << group;
    reportRefusedSet(AppLanguageTr::text(QStringLiteral("TK_ModifyFailed")));
    return false;
}

// Sends the shared header without choosing a parameter kind or attaching a group, so only the mode
// and scheme in it matter. Nothing is refilled on a refusal, as no group record was involved.
void SensorParamSetWin::sendHeaderOnly()
{
    ParlexSetSensorParamRequestMessage request;
    if (!fillSetRequest(request)) {
        qWarning() << "SensorParamSetWin::sendHeaderOnly() no channel: nothing sent";
        return;
    }
    sendGroup(request, "the sensor mode");
}

// ---- control values ----

ParlexImageParam SensorParamSetWin::imageFromControls() const
{
    // Starting from the working copy keeps the fields that have no control on the page, which
    // would otherwise go out with default values. The other groups with a camera record follow the
    // same pattern.
    ParlexImageParam image = m_objCurSensorParam.image;
    image.set_brightness_value(m_pUi->BrightnessSlider->value());
    // The sharpness slider travels in the field called fourth value; there is no separate
    // sharpness setter in use here.
    image.set_fourth_value(m_pUi->SharpnessSlider->value());
    image.set_saturation_value(m_pUi->SaturationSlider->value());
    image.set_contrast_value(m_pUi->ContrastSlider->value());
    return image;
}

// Mirror and scene are sent as plain box indexes, so the order of entries in both boxes is part of
// the protocol and must not be rearranged.
ParlexSceneParam SensorParamSetWin::sceneFromControls() const
{
    ParlexSceneParam scene = m_objCurSensorParam.scene;
    scene.set_mirror(m_pUi->MirrorComboBox->currentIndex());
    scene.set_scene(m_pUi->SceneComboBox->currentIndex());
    scene.set_aisle_mode(checkState(m_pUi->AisleModeEnable));
    return scene;
}

// Builds the whole day and night group, including rows that the current mode hides, so hidden
// thresholds and times are sent with their present control values.
ParlexDayNightParam SensorParamSetWin::dayNightFromControls() const
{
    const Ui::SensorParamSetWin &ui = *m_pUi;
    ParlexDayNightParam dayNight = m_objCurSensorParam.day_night;
    // The minute boxes step by ten: index 3 becomes minute 30 and index 5 minute 50. No selection
    // (-1) or an index above 5 becomes minute 0.
    auto minuteOf = [](int index) { return index > 5 || index < 0 ? 0 : 10 * index; };
    dayNight.set_mode(ui.DNSetComboBox->currentIndex());
    // Only the value inside the range record is replaced. slot_TransiDNChanged() and
    // slot_TransiNDChanged() keep this threshold above the night to day one.
    dayNight.set_day_to_night_threshold(
            withValue(dayNight.get_day_to_night_threshold(), ui.TransiDNSlider->value()));
    dayNight.set_night_to_day_threshold(
            withValue(dayNight.get_night_to_day_threshold(), ui.TransiNDSlider->value()));
    dayNight.set_delay(withValue(dayNight.get_delay(), ui.DelaySlider->value()));
    // A stored -1 is kept as it is, so the check box cannot turn it into 0 or 2.
    if (dayNight.get_ir_led_enable() != -1)
        dayNight.set_ir_led_enable(checkState(ui.IRLedCheckBox));
    // The modes count from 1 while the box counts from 0, so the first entry is sent as 1 and the
    // second as 2.
    dayNight.set_ir_led_mode(ui.IRLEDComboBox->currentIndex() + 1);
    dayNight.set_ir_strength(withValue(dayNight.get_ir_strength(), ui.StrengthSlider->value()));
    dayNight.set_day_to_night_hour(ui.DNTimeHour->currentIndex());
    dayNight.set_day_to_night_minute(minuteOf(ui.DNTimeMinute->currentIndex()));
    dayNight.set_night_to_day_hour(ui.NDTimeHour->currentIndex());
    dayNight.set_night_to_day_minute(minuteOf(ui.NDTimeMinute->currentIndex()));
    return dayNight;
}

// The flags here are 1 and 0, unlike the check states of the scene and noise groups. Anti-shake
// has a flag but no level. Levels are sent even while their switch is off, so a disabled slider
// keeps its setting.
ParlexEnhanceImageParam SensorParamSetWin::enhanceFromControls() const
{
    const Ui::SensorParamSetWin &ui = *m_pUi;
    ParlexEnhanceImageParam enhance = m_objCurSensorParam.image_enhance;
    enhance.set_wdr_enable(ui.WDRCheckBox->isChecked() ? 1 : 0);
    enhance.set_hlc_enable(ui.HLCCheckBox->isChecked() ? 1 : 0);
    enhance.set_blc_enable(ui.BLCCheckBox->isChecked() ? 1 : 0);
    enhance.set_defog_enable(ui.DeFogCheckBox->isChecked() ? 1 : 0);
    enhance.set_anti_shake_enable(ui.AntiCheckBox->isChecked() ? 1 : 0);
    enhance.set_wdr_level(withValue(enhance.get_wdr_level(), ui.WDRSlider->value()));
    enhance.set_hlc_level(withValue(enhance.get_hlc_level(), ui.HLCSlider->value()));
    enhance.set_blc_level(withValue(enhance.get_blc_level(), ui.BLCSlider->value()));
    enhance.set_defog_level(withValue(enhance.get_defog_level(), ui.DeFogSlider->value()));
    return enhance;
}

// The mode, shutter and iris boxes are sent by index; only the meter mode needs a translation.
ParlexExposureParam SensorParamSetWin::exposureFromControls() const
{
    const Ui::SensorParamSetWin &ui = *m_pUi;
    ParlexExposureParam exposure = m_objCurSensorParam.exposure;
    const int meter = ui.MererComboBox->currentIndex();
    // The third entry of the box stands for protocol value 4, so indexes 0, 1, 2 are sent as 0, 1,
    // 4. Filling the box from a record needs the reverse step.
    exposure.set_meter_mode(meter == 2 ? 4 : meter);
    exposure.set_exposure_mode(ui.ExposureComboBox->currentIndex());
    exposure.set_shutter(ui.ShutterComboBox->currentIndex());
    exposure.set_iris(ui.IrisComboBox->currentIndex());
    // One slider feeds two fields, the plain gain value and the current value of the maximum gain
    // range, so both always leave here equal.
    exposure.set_gain_value(ui.GainSlider->value());
    exposure.set_maximum_gain(withValue(exposure.get_maximum_gain(), ui.GainSlider->value()));
    exposure.set_iris_speed(withValue(exposure.get_iris_speed(), ui.IrisSpeedSlider->value()));
    return exposure;
}

// Sends the maximum and manual strengths of both filters whatever the mode, although
// applyNoiseRows() shows only one strength row for each filter.
ParlexNoiseReductionParam SensorParamSetWin::noiseFromControls() const
{
    const Ui::SensorParamSetWin &ui = *m_pUi;
    ParlexNoiseReductionParam noise = m_objCurSensorParam.noise_reduction;
    // As with the infrared mode, the box index is shifted by one: the entry at index 0 is sent as
    // mode 1.
    noise.set_f_2_d_mode(ui.TwoDComboBox->currentIndex() + 1);
    // The switch is sent as 2 or 0 here, not as 1 or 0.
    noise.set_f_2_d_enable(checkState(ui.TwoDCheckBox));
    noise.set_f_3_d_mode(ui.ThreeDComboBox->currentIndex() + 1);
    noise.set_f_3_d_enable(checkState(ui.ThreeDCheckBox));
    noise.set_f_2_d_maximum_strength(
            withValue(noise.get_f_2_d_maximum_strength(), ui.TwoDMaxStrengthSlider->value()));
    noise.set_f_3_d_maximum_strength(
            withValue(noise.get_f_3_d_maximum_strength(), ui.ThreeDMaxStrengthSlider->value()));
    noise.set_f_2_d_manual_strength(
            withValue(noise.get_f_2_d_manual_strength(), ui.TwoDManStrengthSlider->value()));
    noise.set_f_3_d_manual_strength(
            withValue(noise.get_f_3_d_manual_strength(), ui.ThreeDManStrengthSlider->value()));
    return noise;
}

ParlexWhiteBalanceParam SensorParamSetWin::whiteBalanceFromControls() const
{
    const Ui::SensorParamSetWin &ui = *m_pUi;
    ParlexWhiteBalanceParam whiteBalance = m_objCurSensorParam.white_balance;
    const int mode = ui.WBModeComboBox->currentIndex();
    // The sixth entry is protocol mode 9; indexes 0 to 4 are sent unchanged. Index 5 is also the
    // one entry for which slot_WhiteBalanceParamChanged() enables the two gain sliders.
    whiteBalance.set_mode(mode == 5 ? 9 : mode);
    whiteBalance.set_red_gain(withValue(whiteBalance.get_red_gain(), ui.RedGainSlider->value()));
    whiteBalance.set_blue_gain(withValue(whiteBalance.get_blue_gain(), ui.BlueGainSlider->value()));
    return whiteBalance;
}

// Starts from an empty record, not the working copy, because sendTimeSegmentParam() copies just
// these five fields onto the stored segment. A field added here must be copied there too.
ParlexTimeSegmentParam SensorParamSetWin::timeSegmentFromControls() const
{
    const Ui::SensorParamSetWin &ui = *m_pUi;
    ParlexTimeSegmentParam segment;
    segment.set_use(ui.TimeUse->isChecked() ? 1 : 0);
    segment.set_start_hour(ui.StartHour->currentIndex());
    // The minute boxes step by ten, so index 4 means minute 40.
    segment.set_start_minute(10 * ui.StartMinute->currentIndex());
    segment.set_end_hour(ui.EndHour->currentIndex());
    segment.set_end_minute(10 * ui.EndMinute->currentIndex());
    return segment;
}

// ---- the groups ----
//
// Each send writes the group's controls into the working copy only when the camera took
// them; a refused group is filled again from the working copy, which still holds what the
// camera has.

void SensorParamSetWin::sendImageParam()
{
    ParlexSetSensorParamRequestMessage request;
    // Without a valid channel and device the group is dropped without a message, and the controls
    // stay as the user left them.
    if (!fillSetRequest(request))
        return;
    request.parameter_kind = KindImage;
    // The record is built once and kept in the request, so the working copy later receives exactly
    // what was sent and not a second reading of the controls.
    request.image_param = imageFromControls();
    if (sendGroup(request, "the image"))
        m_objCurSensorParam.image = request.image_param;
    else
        fillImageParam(m_objCurSensorParam.image);
}

void SensorParamSetWin::sendSceneParam()
{
    ParlexSetSensorParamRequestMessage request;
    if (!fillSetRequest(request))
        return;
    request.parameter_kind = KindScene;
    request.setSceneParam(sceneFromControls());
    // Mirror, scene and aisle mode share this request, so a refusal of one puts all three controls
    // back.
    if (sendGroup(request, "the scene"))
        m_objCurSensorParam.scene = request.scene_param;
    else
        fillSceneParam(m_objCurSensorParam.scene);
}

void SensorParamSetWin::sendDayNightParam()
{
    ParlexSetSensorParamRequestMessage request;
    if (!fillSetRequest(request))
        return;
    request.parameter_kind = KindDayNight;
    request.setDayNightParam(dayNightFromControls());
    // On a refusal the thresholds, times and infrared settings all go back together, whichever of
    // them was changed.
    if (sendGroup(request, "day and night"))
        m_objCurSensorParam.day_night = request.day_night_param;
    else
        fillDayNightParam(m_objCurSensorParam.day_night);
}

void SensorParamSetWin::sendEnhanceImageParam()
{
    ParlexSetSensorParamRequestMessage request;
    if (!fillSetRequest(request))
        return;
    request.parameter_kind = KindEnhance;
    request.setEnhanceImageParam(enhanceFromControls());
    if (sendGroup(request, "the image enhancement"))
        m_objCurSensorParam.image_enhance = request.enhance_image_param;
    else
        fillEnhanceImageParam(m_objCurSensorParam.image_enhance);
}

void SensorParamSetWin::sendExposureParam()
{
    ParlexSetSensorParamRequestMessage request;
    if (!fillSetRequest(request))
        return;
    request.parameter_kind = KindExposure;
    request.setExposureParam(exposureFromControls());
    if (sendGroup(request, "the exposure"))
        m_objCurSensorParam.exposure = request.exposure_param;
    else
        fillExposureParam(m_objCurSensorParam.exposure);
}

void SensorParamSetWin::sendNoiseReductionParam()
{
    ParlexSetSensorParamRequestMessage request;
    if (!fillSetRequest(request))
        return;
    request.parameter_kind = KindNoiseReduction;
    request.setNoiseReductionParam(noiseFromControls());
    if (sendGroup(request, "the noise reduction"))
        m_objCurSensorParam.noise_reduction = request.noise_reduction_param;
    else
        fillNoiseReductionParam(m_objCurSensorParam.noise_reduction);
}

void SensorParamSetWin::sendWhiteBalanceParam()
{
    ParlexSetSensorParamRequestMessage request;
    if (!fillSetRequest(request))
        return;
    request.parameter_kind = KindWhiteBalance;
    request.setWhiteBalanceParam(whiteBalanceFromControls());
    if (sendGroup(request, "the white balance"))
        m_objCurSensorParam.white_balance = request.white_balance_param;
    else
        fillWhiteBalanceParam(m_objCurSensorParam.white_balance);
}

// Works from the record attached to the list row and not from the working copy, and sends nothing
// while that row is absent or hidden.
void SensorParamSetWin::sendNodeColorModeParam()
{
    QListWidgetItem *row = m_pUi->listWidget->item(PseudoColorRow);
    if (!row || row->isHidden())
        return;
    ParlexSetSensorParamRequestMessage request;
    if (!fillSetRequest(request))
        return;
    request.parameter_kind = KindPseudoColor;
    // A row without a stored record yields a default-constructed one here, because that is what
    // QVariant returns when it cannot convert.
    ParlexNodeColorModeParam colour = row->data(RecordRole).value<ParlexNodeColorModeParam>();
    // The palette number is the entry's data, not its position, so the entries can be reordered
    // without changing what is sent.
    colour.set_palette(m_pUi->PseudoColorModeComboBox->currentData().toInt());
    // The switch is encoded as 1 for on and 2 for off; 0 is not sent from here.
    colour.set_temperature_strip(m_pUi->TempShowSwitch->isToggled() ? 1 : 2);
    request.setNodeColorModeParam(colour);
    if (sendGroup(request, "the pseudo colour"))
        m_objCurSensorParam.node_colour_mode = colour;
    else
        fillNodeColorModeParam(m_objCurSensorParam.node_colour_mode);
}

// Serves both the settings and the two correction buttons. Which of them is meant is read from
// sender(), so the slots must call this directly; a queued or delayed call would lose the button
// and send settings only.
void SensorParamSetWin::sendFFCControlParam()
{
    QListWidgetItem *row = m_pUi->listWidget->item(FFCRow);
    if (!row || row->isHidden())
        return;
    ParlexSetSensorParamRequestMessage request;
    if (!fillSetRequest(request))
        return;
    request.parameter_kind = KindFFC;
    ParlexFFCControlParam ffc = row->data(RecordRole).value<ParlexFFCControlParam>();
    ffc.set_control_mode(m_pUi->ControlComboBox->currentData().toInt());
    ffc.set_interval_temperature(
            withValue(ffc.get_interval_temperature(), m_pUi->FFCIntervalTempSlider->value()));
    ffc.set_interval_time(
            withValue(ffc.get_interval_time(), m_pUi->FFCIntervalTimeSlider->value()));
    // Both operations are first set to -1, overwriting any number left in the row's record. A
    // slider or mode change then cannot repeat an earlier correction.
    ffc.set_shutter_correction_operation(-1);
    ffc.set_background_correction_operation(-1);
    // At most one operation gets a number. Each press takes the next in its run, so two presses in
    // a row differ, for example 3 and then 4, and after 8 comes 1.
    if (sender() == m_pUi->CorrectionBackgroundPushButton)
        ffc.set_background_correction_operation(nextBackgroundCorrection());
    else if (sender() == m_pUi->CorrectionShutterPushButton)
        ffc.set_shutter_correction_operation(nextShutterCorrection());
    request.setFFCControlParam(ffc);
    if (sendGroup(request, "the FFC control"))
        m_objCurSensorParam.ffc_control = ffc;
    else
        fillFFCControlParam(m_objCurSensorParam.ffc_control);
}

// Unlike the other sends, takes its scheme and values from the caller, so a segment can be sent
// for a scheme other than the one shown on the page.
void SensorParamSetWin::sendTimeSegmentParam(int scheme, const ParlexTimeSegmentParam &segment)
{
    // Tested before the scheme, so a page without a channel returns quietly and does not log a
    // scheme warning.
    if (m_nChannelId <= 0 || m_nDeviceId <= 0)
        return;
    // The segment belongs to the scheme it was edited for.
    if (scheme < 0 || scheme > 3) {
        qWarning() << "SensorParamSetWin::sendTimeSegmentParam() no scheme" << scheme
                   << ": nothing sent";
        return;
    }
    ParlexSetSensorParamRequestMessage request;
    if (!fillSetRequest(request))
        return;
    // Must follow fillSetRequest(), which has just written the page's own scheme into this field.
    request.scheme_index = scheme;
    request.parameter_kind = KindTimeSegment;
    ParlexTimeSegmentParam record = m_objCurSensorParam.time_segment;
    record.set_use(segment.get_use());
    record.set_start_hour(segment.get_start_hour());
    record.set_start_minute(segment.get_start_minute());
    record.set_end_hour(segment.get_end_hour());
    record.set_end_minute(segment.get_end_minute());
    request.setTimeSegmentParam(record);
    if (sendGroup(request, "the time segment")) {
        // The working copy describes the current scheme only. If scheme 2 is sent while scheme 0
        // is current, an accepted segment is not stored here and a refused one refills nothing.
        if (scheme == m_nCurSchemeIndex)
            m_objCurSensorParam.time_segment = record;
    } else if (scheme == m_nCurSchemeIndex) {
        fillTimeSegmentParam(m_objCurSensorParam.time_segment, m_nCurSchemeIndex);
    }
}

// ---- commit, cancel and the sensor mode ----

void SensorParamSetWin::commitSensorParam()
{
    // From here on cancelSensorParam() returns to these values. Groups the camera refused are not
    // in the working copy, so they are not committed either.
    m_objOrigSensorParam = m_objCurSensorParam;
    if (m_pSchemeWidget) {
        // The widget numbers its schemes 1 to 4, while sendTimeSegmentParam() takes 0 to 3.
        // Without a widget the four stored segments stay as they were.
        m_pSchemeWidget->getSchemeParam(m_objSchemeTimeSegment1, 1);
        m_pSchemeWidget->getSchemeParam(m_objSchemeTimeSegment2, 2);
        m_pSchemeWidget->getSchemeParam(m_objSchemeTimeSegment3, 3);
        m_pSchemeWidget->getSchemeParam(m_objSchemeTimeSegment4, 4);
    }
}

// Undoes live changes by showing the last committed values and sending every group again. The
// camera has already taken the changes one by one, so restoring the controls alone would not be
// enough.
void SensorParamSetWin::cancelSensorParam()
{
    // A separate copy keeps the committed values fixed while the calls below rewrite the page and
    // its records; the scheme and segment are read from it afterwards.
    const ParlexGetSensorParamResponseMessage received(m_objOrigSensorParam);
    // Has to come before the sends, because each group is built from what the controls show at
    // that moment.
    applySensorParam(received);
    // The mode and scheme go out ahead of the groups.
    sendHeaderOnly();
    sendTimeSegmentParam(received.scheme_index, received.time_segment);
    sendImageParam();
    sendSceneParam();
    sendExposureParam();
    sendWhiteBalanceParam();
    sendDayNightParam();
    sendNoiseReductionParam();
    sendEnhanceImageParam();
    sendNodeColorModeParam();
    sendFFCControlParam();
    // Taken after the last send, so the next cancel starts from the working copy as the accepted
    // and refused groups left it.
    m_objOrigSensorParam = m_objCurSensorParam;
    m_nCurSchemeIndex = m_pUi->SchemeComboBox->currentIndex();
}

// Changes the mode from code, without the box's own change slot running, and then sends the
// header-only request once.
void SensorParamSetWin::switchSensorMode(int mode)
{
    QComboBox *box = m_pUi->SensorModeCombox;
    // Drops every connection from the box to this page, whatever the signal. Only the one made
    // below comes back, so another connection added elsewhere would be lost after the first call.
    disconnect(box, nullptr, this, nullptr);
    // Has to precede sendHeaderOnly(), which reads the mode from this box.
    box->setCurrentIndex(mode);
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SensorParamSetWin::slot_SensorModeChanged);
    // The scheme box is locked for every mode, including 0; the mask is shown only for modes other
    // than 0.
    m_pUi->SchemeComboBox->setEnabled(false);
    showMask(mode != 0);
    sendHeaderOnly();
}
