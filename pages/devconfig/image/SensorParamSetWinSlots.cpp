// The image page's live changes: slider and number pairs, the 300 ms group timers, modes and
// switches that show, hide, enable or disable rows, and the day/night threshold coupling.
#include "pages/devconfig/image/SensorParamSetWin.h"

#include "ui_SensorParamSetWin.h"

#include <QTimer>

#include <array>

// ---- helpers ----

void SensorParamSetWin::sliderMoved(QLineEdit *edit, int value, QTimer *timer)
{
    // The number follows the slider at once, while sending waits for the timer, so dragging stays
    // smooth without a request for every step.
    edit->setText(QString::number(value));
    // A running timer is not restarted. With moves at 0, 100 and 250 ms, one request leaves at
    // about 300 ms and carries the last position, as the controls are read only then. Restarting
    // would hold back all requests until the drag ended. A null timer means the number is updated
    // and nothing is scheduled.
    if (timer && !timer->isActive())
        timer->start(TimerMs);
}

// Takes a typed number over to the slider and sends the group at once, without the timer. The send
// function is passed in because several boxes share one group.
void SensorParamSetWin::editFinished(QLineEdit *edit, QSlider *slider,
                                     void (SensorParamSetWin::*send)())
{
    bool ok = false;
    const int value = edit->text().toInt(&ok, 10);
    // Text that is no whole number, is empty or overflows an int counts as 0. For a slider that
    // ends at 100, typing 250 gives 100 in both slider and box.
    slider->setValue(ok ? value : 0);
    // The slider keeps to its range: the box shows what the slider took.
    edit->setText(QString::number(slider->value()));
    (this->*send)();
}

// Shows or hides a row together with the spacer that belongs to it. Pass a null spacer for a row
// that has none.
void SensorParamSetWin::setRowVisible(std::initializer_list<QWidget *> row, QSpacerItem *spacer,
                                      bool visible)
{
    for (QWidget *widget : row)
        widget->setVisible(visible);
    // A spacer is not a widget and cannot be hidden, so it is shrunk to nothing; otherwise a
    // hidden row would leave a gap of 20 pixels.
    if (spacer) {
        if (visible)
            spacer->changeSize(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        else
            spacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
}

// Disabling greys the row out but keeps its values, and the group sends still read them.
void SensorParamSetWin::setRowEnabled(std::initializer_list<QWidget *> row, bool enabled)
{
    for (QWidget *widget : row)
        widget->setEnabled(enabled);
}

// Mode 0 shows the two thresholds and the delay, mode 3 the two switching times, and any other
// mode hides both sets. The numbers are positions in the mode box, so its order has to match.
void SensorParamSetWin::applyDayNightRows(int mode)
{
    Ui::SensorParamSetWin &ui = *m_pUi;
    setRowVisible({ui.TransiDNText, ui.TransiDNSlider, ui.TransiDNValue}, ui.spacerTransiDN,
                  mode == 0);
    setRowVisible({ui.TransiNDText, ui.TransiNDSlider, ui.TransiNDValue}, ui.spacerTransiND,
                  mode == 0);
    setRowVisible({ui.DelayText, ui.DelaySlider, ui.DelayValue}, ui.spacerDelay, mode == 0);
    setRowVisible({ui.DNTimeText, ui.DNTimeHour, ui.DNPunctuation, ui.DNTimeMinute},
                  ui.spacerDNTime, mode == 3);
    setRowVisible({ui.NDTimeText, ui.NDTimeHour, ui.NDPunctuation, ui.NDTimeMinute},
                  ui.spacerNDTime, mode == 3);
}

// Shows one of the two strength rows of a filter: the maximum for mode index 0, the manual one
// above 0. The callers here pass only 0 or 1, having folded all later entries into 1.
void SensorParamSetWin::applyNoiseRows(bool threeD, int modeIndex, bool enabled)
{
    Ui::SensorParamSetWin &ui = *m_pUi;
    // Rows held by value: a braced list chosen by a conditional would not outlive the
    // statement that chose it.
    using Row = std::array<QWidget *, 3>;
    const Row maxRow = threeD
            ? Row {ui.ThreeDMaxStrengthText, ui.ThreeDMaxStrengthSlider, ui.ThreeDMaxStrengthValue}
            : Row {ui.TwoDMaxStrengthText, ui.TwoDMaxStrengthSlider, ui.TwoDMaxStrengthValue};
    const Row manRow = threeD
            ? Row {ui.ThreeDManStrengthText, ui.ThreeDManStrengthSlider, ui.ThreeDManStrengthValue}
            : Row {ui.TwoDManStrengthText, ui.TwoDManStrengthSlider, ui.TwoDManStrengthValue};
    QSpacerItem *maxSpacer = threeD ? ui.spacerThreeDMaxStrength : ui.spacerTwoDMaxStrength;
    QSpacerItem *manSpacer = threeD ? ui.spacerThreeDManStrength : ui.spacerTwoDManStrength;
    setRowVisible({maxRow[0], maxRow[1], maxRow[2]}, maxSpacer, modeIndex == 0);
    setRowVisible({manRow[0], manRow[1], manRow[2]}, manSpacer, modeIndex > 0);
    // Only the visible row is enabled or disabled. The hidden one keeps its old state until a mode
    // change makes it active and sets it.
    const Row &active = modeIndex == 0 ? maxRow : manRow;
    setRowEnabled({active[0], active[1], active[2]}, enabled);
}

// ---- slider and number pairs ----

void SensorParamSetWin::slot_BrightnessChanged(int value)
{
    // The four image sliders share one timer, so moving two of them within its run gives a single
    // request with both values.
    sliderMoved(m_pUi->BrightnessValue, value, m_pImageTimer);
}

void SensorParamSetWin::slot_SharpnessChanged(int value)
{
    sliderMoved(m_pUi->SharpnessValue, value, m_pImageTimer);
}

void SensorParamSetWin::slot_SaturationChanged(int value)
{
    sliderMoved(m_pUi->SaturationValue, value, m_pImageTimer);
}

void SensorParamSetWin::slot_ContrastChanged(int value)
{
    sliderMoved(m_pUi->ContrastValue, value, m_pImageTimer);
}

void SensorParamSetWin::slot_MaxGainChanged(int value)
{
    // Gain and iris speed share the exposure timer, because both belong to the exposure record.
    sliderMoved(m_pUi->GainValue, value, m_pExposureTimer);
}

void SensorParamSetWin::slot_IrisSpeedChanged(int value)
{
    sliderMoved(m_pUi->IrisSpeedValue, value, m_pExposureTimer);
}

void SensorParamSetWin::slot_RedGainChanged(int value)
{
    // Red and blue gain go out together through the white balance timer.
    sliderMoved(m_pUi->RedGainValue, value, m_pWhiteBalanceTimer);
}

void SensorParamSetWin::slot_BlueGainChanged(int value)
{
    sliderMoved(m_pUi->BlueGainValue, value, m_pWhiteBalanceTimer);
}

void SensorParamSetWin::slot_TransiDNChanged(int value)
{
    // Day to night stays above night to day.
    if (value <= m_pUi->TransiNDSlider->value()) {
        // With night to day at 30, dragging this slider down to 25 sets it to 31. If setValue()
        // brings the slot in again, 31 passes the test, so the correction does not repeat itself.
        value = m_pUi->TransiNDSlider->value() + 1;
        m_pUi->TransiDNSlider->setValue(value);
    }
    // Uses the corrected value, so the box shows 31 and not the 25 that was dragged to.
    sliderMoved(m_pUi->TransiDNValue, value, m_pDayNightTimer);
}

void SensorParamSetWin::slot_TransiNDChanged(int value)
{
    // The mirror of the rule above: with day to night at 50, a move to 50 or beyond puts this
    // slider at 49. The slider being moved gives way; the other threshold stays.
    if (value >= m_pUi->TransiDNSlider->value()) {
        value = m_pUi->TransiDNSlider->value() - 1;
        m_pUi->TransiNDSlider->setValue(value);
    }
    sliderMoved(m_pUi->TransiNDValue, value, m_pDayNightTimer);
}

void SensorParamSetWin::slot_DelayChanged(int value)
{
    sliderMoved(m_pUi->DelayValue, value, m_pDayNightTimer);
}

void SensorParamSetWin::slot_StrengthChanged(int value)
{
    sliderMoved(m_pUi->StrengthValue, value, m_pDayNightTimer);
}

void SensorParamSetWin::slot_2dMaxStrengthChanged(int value)
{
    // All four strength sliders of both filters use the noise reduction timer, as one record holds
    // them.
    sliderMoved(m_pUi->TwoDMaxStrengthValue, value, m_pNoiseReductionTimer);
}

void SensorParamSetWin::slot_2dManStrengthChanged(int value)
{
    sliderMoved(m_pUi->TwoDManStrengthValue, value, m_pNoiseReductionTimer);
}

void SensorParamSetWin::slot_3dMaxStrengthChanged(int value)
{
    sliderMoved(m_pUi->ThreeDMaxStrengthValue, value, m_pNoiseReductionTimer);
}

void SensorParamSetWin::slot_3dManStrengthChanged(int value)
{
    sliderMoved(m_pUi->ThreeDManStrengthValue, value, m_pNoiseReductionTimer);
}

void SensorParamSetWin::slot_WdrValueChanged(int value)
{
    // The four level sliders share the enhancement timer; the switches beside them send at once.
    sliderMoved(m_pUi->WDRValue, value, m_pImageEnhanceTimer);
}

void SensorParamSetWin::slot_HlcValueChanged(int value)
{
    sliderMoved(m_pUi->HLCValue, value, m_pImageEnhanceTimer);
}

void SensorParamSetWin::slot_BlcValueChanged(int value)
{
    sliderMoved(m_pUi->BLCValue, value, m_pImageEnhanceTimer);
}

void SensorParamSetWin::slot_DefogValueChanged(int value)
{
    sliderMoved(m_pUi->DeFogValue, value, m_pImageEnhanceTimer);
}

void SensorParamSetWin::slot_BrightnessEditChanged()
{
    editFinished(m_pUi->BrightnessValue, m_pUi->BrightnessSlider,
                 &SensorParamSetWin::sendImageParam);
}

void SensorParamSetWin::slot_SharpnessEditChanged()
{
    editFinished(m_pUi->SharpnessValue, m_pUi->SharpnessSlider, &SensorParamSetWin::sendImageParam);
}

void SensorParamSetWin::slot_SaturationEditChanged()
{
    editFinished(m_pUi->SaturationValue, m_pUi->SaturationSlider,
                 &SensorParamSetWin::sendImageParam);
}

void SensorParamSetWin::slot_ContrastEditChanged()
{
    editFinished(m_pUi->ContrastValue, m_pUi->ContrastSlider, &SensorParamSetWin::sendImageParam);
}

void SensorParamSetWin::slot_GainEditChanged()
{
    // The box and the slider lead to the same exposure record, in which this value fills both gain
    // fields.
    editFinished(m_pUi->GainValue, m_pUi->GainSlider, &SensorParamSetWin::sendExposureParam);
}

void SensorParamSetWin::slot_IrisSpeedEditChanged()
{
    editFinished(m_pUi->IrisSpeedValue, m_pUi->IrisSpeedSlider,
                 &SensorParamSetWin::sendExposureParam);
}

void SensorParamSetWin::slot_RedGainEditChanged()
{
    editFinished(m_pUi->RedGainValue, m_pUi->RedGainSlider,
                 &SensorParamSetWin::sendWhiteBalanceParam);
}

void SensorParamSetWin::slot_BlueGainEditChanged()
{
    editFinished(m_pUi->BlueGainValue, m_pUi->BlueGainSlider,
                 &SensorParamSetWin::sendWhiteBalanceParam);
}

void SensorParamSetWin::slot_TransiDNEditChanged()
{
    // Where the new slider position breaks the order of the two thresholds, the change slot moves
    // it. editFinished() reads the slider back before sending, so the box and the request carry
    // the corrected number.
    editFinished(m_pUi->TransiDNValue, m_pUi->TransiDNSlider,
                 &SensorParamSetWin::sendDayNightParam);
}

void SensorParamSetWin::slot_TransiNDEditChanged()
{
    editFinished(m_pUi->TransiNDValue, m_pUi->TransiNDSlider,
                 &SensorParamSetWin::sendDayNightParam);
}

void SensorParamSetWin::slot_DelayEditChanged()
{
    editFinished(m_pUi->DelayValue, m_pUi->DelaySlider, &SensorParamSetWin::sendDayNightParam);
}

void SensorParamSetWin::slot_StrengthEditChanged()
{
    editFinished(m_pUi->StrengthValue, m_pUi->StrengthSlider,
                 &SensorParamSetWin::sendDayNightParam);
}

void SensorParamSetWin::slot_TwoDMaxStrengthEditChanged()
{
    editFinished(m_pUi->TwoDMaxStrengthValue, m_pUi->TwoDMaxStrengthSlider,
                 &SensorParamSetWin::sendNoiseReductionParam);
}

void SensorParamSetWin::slot_TwoDManStrengthEditChanged()
{
    editFinished(m_pUi->TwoDManStrengthValue, m_pUi->TwoDManStrengthSlider,
                 &SensorParamSetWin::sendNoiseReductionParam);
}

void SensorParamSetWin::slot_ThreeDMaxStrengthEditChanged()
{
    editFinished(m_pUi->ThreeDMaxStrengthValue, m_pUi->ThreeDMaxStrengthSlider,
                 &SensorParamSetWin::sendNoiseReductionParam);
}

void SensorParamSetWin::slot_ThreeDManStrengthEditChanged()
{
    editFinished(m_pUi->ThreeDManStrengthValue, m_pUi->ThreeDManStrengthSlider,
                 &SensorParamSetWin::sendNoiseReductionParam);
}

void SensorParamSetWin::slot_WDREditChanged()
{
    // A typed level is sent together with the switches as they stand.
    editFinished(m_pUi->WDRValue, m_pUi->WDRSlider, &SensorParamSetWin::sendEnhanceImageParam);
}

void SensorParamSetWin::slot_HLCEditChanged()
{
    editFinished(m_pUi->HLCValue, m_pUi->HLCSlider, &SensorParamSetWin::sendEnhanceImageParam);
}

void SensorParamSetWin::slot_BLCEditChanged()
{
    editFinished(m_pUi->BLCValue, m_pUi->BLCSlider, &SensorParamSetWin::sendEnhanceImageParam);
}

void SensorParamSetWin::slot_DeFogEditChanged()
{
    editFinished(m_pUi->DeFogValue, m_pUi->DeFogSlider, &SensorParamSetWin::sendEnhanceImageParam);
}

// ---- timers ----

void SensorParamSetWin::slot_ImageTimerOut()
{
    // Stopping makes each run of the timer a single shot. It also lets sliderMoved() start a new
    // run, since that function leaves an active timer alone. The other timer slots work the same
    // way.
    m_pImageTimer->stop();
    sendImageParam();
}

void SensorParamSetWin::slot_ExposureTimerOut()
{
    // Stopped before the send, so the timer cannot fire again for a change that is already on its
    // way.
    m_pExposureTimer->stop();
    sendExposureParam();
}

void SensorParamSetWin::slot_WhiteBalanceTimerOut()
{
    m_pWhiteBalanceTimer->stop();
    sendWhiteBalanceParam();
}

void SensorParamSetWin::slot_DayNightTimerOut()
{
    // By now both thresholds have passed through their change slots, so the request reads a
    // settled pair.
    m_pDayNightTimer->stop();
    sendDayNightParam();
}

void SensorParamSetWin::slot_NoiseReductionTimerOut()
{
    // Reads the controls now and not when the timer was started, so the latest strengths are sent.
    m_pNoiseReductionTimer->stop();
    sendNoiseReductionParam();
}

void SensorParamSetWin::slot_ImageEnhanceTimerOut()
{
    m_pImageEnhanceTimer->stop();
    sendEnhanceImageParam();
}

// ---- choices, switches and buttons ----

void SensorParamSetWin::slot_ExposureParamChanged(int index)
{
    // The index is not needed: exposureFromControls() reads the boxes themselves, which already
    // hold the new choice. The same holds for the other slots that ignore their argument.
    Q_UNUSED(index)
    sendExposureParam();
}

void SensorParamSetWin::slot_IrisChanged(int index)
{
    // The iris speed can be set only for the second entry of the iris box. For other entries its
    // slider is greyed out, but its value still goes out with the group.
    setRowEnabled({m_pUi->IrisSpeedText, m_pUi->IrisSpeedSlider, m_pUi->IrisSpeedValue},
                  index == 1);
    sendExposureParam();
}

void SensorParamSetWin::slot_WhiteBalanceParamChanged(int index)
{
    Ui::SensorParamSetWin &ui = *m_pUi;
    // The gains can be edited only for index 5, the entry that whiteBalanceFromControls() sends as
    // mode 9.
    setRowEnabled({ui.RedGainText, ui.RedGainSlider, ui.RedGainValue, ui.BlueGainText,
                   ui.BlueGainSlider, ui.BlueGainValue},
                  index == 5);
    sendWhiteBalanceParam();
}

void SensorParamSetWin::slot_DayNightModeChanged(int index)
{
    // The rows are switched before the request goes out; if the camera refuses, the refill that
    // follows works on the group as a whole.
    applyDayNightRows(index);
    sendDayNightParam();
}

void SensorParamSetWin::slot_DayNightParamChanged(int index)
{
    Q_UNUSED(index)
    sendDayNightParam();
}

void SensorParamSetWin::slot_InfraRedEnabled(bool on)
{
    // The strength row follows the switch: it can be edited only while infrared is on.
    setRowEnabled({m_pUi->StrengthText, m_pUi->StrengthSlider, m_pUi->StrengthValue}, on);
    // Must come before the send, because the request takes the flag from this check box and not
    // from the argument.
    m_pUi->IRLedCheckBox->setChecked(on);
    sendDayNightParam();
}

void SensorParamSetWin::slot_InfraRedModeChanged(int index)
{
    // The first infrared mode, sent as 1, hides the strength row completely, while switching
    // infrared off only greys it out.
    setRowVisible({m_pUi->StrengthText, m_pUi->StrengthSlider, m_pUi->StrengthValue},
                  m_pUi->spacerStrength, index != 0);
    sendDayNightParam();
}

void SensorParamSetWin::slot_2dCheckStateChanged(bool on)
{
    // With the filter off its mode cannot be chosen either, which is why slot_2dModeChanged() may
    // treat the filter as on.
    m_pUi->TwoDComboBox->setEnabled(on);
    // The box index is folded to 0 or 1, the two cases applyNoiseRows() tells apart: maximum
    // strength or manual strength.
    applyNoiseRows(false, m_pUi->TwoDComboBox->currentIndex() == 0 ? 0 : 1, on);
    sendNoiseReductionParam();
}

void SensorParamSetWin::slot_3dCheckStateChanged(bool on)
{
    m_pUi->ThreeDComboBox->setEnabled(on);
    applyNoiseRows(true, m_pUi->ThreeDComboBox->currentIndex() == 0 ? 0 : 1, on);
    sendNoiseReductionParam();
}

void SensorParamSetWin::slot_2dModeChanged(int index)
{
    // Passes true because the mode box is enabled only while the filter is on. The row that has
    // just become visible may still be disabled from before, so it has to be enabled here.
    applyNoiseRows(false, index == 0 ? 0 : 1, true);
    sendNoiseReductionParam();
}

void SensorParamSetWin::slot_3dModeChanged(int index)
{
    // Same reasoning as for the 2D filter, with the first argument choosing the 3D rows.
    applyNoiseRows(true, index == 0 ? 0 : 1, true);
    sendNoiseReductionParam();
}

void SensorParamSetWin::slot_NoiseReductionParamChanged(int index)
{
    Q_UNUSED(index)
    sendNoiseReductionParam();
}

void SensorParamSetWin::slot_WdrCheckStateChanged(bool on)
{
    setRowEnabled({m_pUi->WDRSlider, m_pUi->WDRValue}, on);
    sendEnhanceImageParam();
}

void SensorParamSetWin::slot_HlcCheckStateChanged(bool on)
{
    setRowEnabled({m_pUi->HLCSlider, m_pUi->HLCValue}, on);
    // Only one of HLC and BLC can be ticked by the user: switching one on locks the other box, and
    // switching it off frees it again. The locked box keeps its state, which is still sent.
    m_pUi->BLCCheckBox->setEnabled(!on);
    sendEnhanceImageParam();
}

void SensorParamSetWin::slot_BlcCheckStateChanged(bool on)
{
    setRowEnabled({m_pUi->BLCSlider, m_pUi->BLCValue}, on);
    // The other half of the mutual lock; change both slots together or one direction will stay
    // open.
    m_pUi->HLCCheckBox->setEnabled(!on);
    sendEnhanceImageParam();
}

void SensorParamSetWin::slot_DefogCheckStateChanged(bool on)
{
    // Defog has no partner to lock, so only its own slider and number follow the switch.
    setRowEnabled({m_pUi->DeFogSlider, m_pUi->DeFogValue}, on);
    sendEnhanceImageParam();
}

void SensorParamSetWin::slot_AntiShakeCheckStateChanged(bool on)
{
    Q_UNUSED(on)
    sendEnhanceImageParam();
}

void SensorParamSetWin::slot_SceneParamChanged(int index)
{
    // Mirror, scene and aisle mode are all read from their controls, so any of them can lead here.
    Q_UNUSED(index)
    sendSceneParam();
}

void SensorParamSetWin::slot_AisleModeClicked(bool on)
{
    Q_UNUSED(on)
    sendSceneParam();
}

void SensorParamSetWin::slot_PseudoColorChanged(int index)
{
    // Does nothing further when the pseudo colour row is hidden, as the send checks that itself.
    Q_UNUSED(index)
    sendNodeColorModeParam();
}

void SensorParamSetWin::slot_TempShowSwitchChanged(bool on)
{
    Q_UNUSED(on)
    sendNodeColorModeParam();
}

void SensorParamSetWin::slot_ControllModeChanged(int index)
{
    Q_UNUSED(index)
    sendFFCControlParam();
}

void SensorParamSetWin::slot_FFCOprateButton(bool checked)
{
    // The direct call matters: sendFFCControlParam() asks sender() which correction button was
    // pressed, and that answer holds only while this slot is running.
    Q_UNUSED(checked)
    sendFFCControlParam();
}

void SensorParamSetWin::slot_FFCIntervalTimeChanged(int value)
{
    // This overload only keeps the number in step with the slider. No timer is involved, so
    // nothing is sent until the overload without an argument runs.
    m_pUi->FFCIntervalTimeValue->setText(QString::number(value));
}

void SensorParamSetWin::slot_FFCIntervalTimeChanged()
{
    // Reads the slider itself, since this overload receives no value, and sends the finished
    // setting at once.
    m_pUi->FFCIntervalTimeValue->setText(QString::number(m_pUi->FFCIntervalTimeSlider->value()));
    sendFFCControlParam();
}

void SensorParamSetWin::slot_FFCIntervalTempChanged(int value)
{
    // As with the interval time, following the slider and sending are split between the two
    // overloads.
    m_pUi->FFCIntervalTempValue->setText(QString::number(value));
}

void SensorParamSetWin::slot_FFCIntervalTempChanged()
{
    // The number is brought up to date before the send. On a refusal the refill from the working
    // copy then has the last word.
    m_pUi->FFCIntervalTempValue->setText(QString::number(m_pUi->FFCIntervalTempSlider->value()));
    sendFFCControlParam();
}

void SensorParamSetWin::slot_TimeChanged(int index)
{
    // The five time controls are read afresh, so a change of one hour or minute sends the complete
    // segment.
    Q_UNUSED(index)
    // The page's own segment belongs to the scheme it shows.
    sendTimeSegmentParam(m_nCurSchemeIndex, timeSegmentFromControls());
}

void SensorParamSetWin::slot_TimeSwitchChanged(bool on)
{
    // Switching the segment off still sends its start and end times, with the use flag at 0, so
    // they are kept for the next time it is switched on.
    Q_UNUSED(on)
    sendTimeSegmentParam(m_nCurSchemeIndex, timeSegmentFromControls());
}
