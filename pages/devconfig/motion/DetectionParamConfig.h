#pragma once

#include "widgets/schedule/ScheduleTimeParam.h"
#include "widgets/schedule/ScheduleTimeWidget.h"

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexDevparams.h"

#include <QPointer>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The settings half of the motion-detection tab: on or off, the alarm interval, the
// sensitivity (1 to 10) and the weekly arming schedule, plus a button that clears the cells
// marked on the preview's motion grid. The dialog fills the page from the device's reply and
// reads it to save. The schedule the page gives is the one confirmed with OK: a schedule
// dialog closed without OK changes nothing.
class DetectionParamConfig : public BaseWidget
{
    Q_OBJECT
public:
    explicit DetectionParamConfig(QWidget *parent = nullptr);

    void showMotionParam(const ParlexGetVideoMotionResponseMessage &reply);
    bool isMotionDetectionEnabled() const;
    int getAlarmInterval() const;
    int getSensitivity() const;
    void getScheduleTime(ScheduleTimeParam &schedule) const;

    QCheckBox *usingCheckBox() const { return m_pUsingCheckBox; }
    QLineEdit *alarmIntervalEdit() const { return m_pAlmIntervalValue; }
    QSlider *sensitivitySlider() const { return m_pSensitivitySlider; }
    QLineEdit *sensitivityEdit() const { return m_pSensitivityValue; }
    QPushButton *clearAreaButton() const { return m_pClearAreaButton; }
    QPushButton *scheduleButton() const { return m_pBFTimeButton; }
    ScheduleTimeWidget *scheduleDialog() const { return m_pScheduleDialog; }

    void initForm() override;
    void retranslateTexts() override;

public slots:
    void slot_SaveTime(ScheduleTimeParam schedule);

signals:
    void signal_ClearArea(bool checked);

private slots:
    void scheduleTimeSlot(bool checked = false);
    void sensitivitySliderChangeSlot(int value);
    void slot_SensitivityTextEdit();

private:
    void buildForm();

    QCheckBox *m_pUsingCheckBox = nullptr;
    QFrame *m_pLine = nullptr;
    QFrame *m_pLine2 = nullptr;
    QLabel *m_pAlmIntervalLabel = nullptr;
    QLineEdit *m_pAlmIntervalValue = nullptr;
    QLabel *m_pUnitLabel = nullptr;
    QLabel *m_pSensitivityLabel = nullptr;
    QSlider *m_pSensitivitySlider = nullptr;
    QLineEdit *m_pSensitivityValue = nullptr;
    QPushButton *m_pClearAreaButton = nullptr;
    QPushButton *m_pBFTimeButton = nullptr;
    QWidget *m_pLinkageWidget = nullptr;
    ScheduleTimeParam m_objSchedule;
    QPointer<ScheduleTimeWidget> m_pScheduleDialog;
};
