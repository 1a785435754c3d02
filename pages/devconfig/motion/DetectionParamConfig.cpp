/*
 * Builds the motion-detection settings form and keeps its sensitivity slider and edit in step.
 * showMotionParam fills the controls from a device reply, and the getters read them back; the
 * sensitivity comes from the edit, not from the slider. The schedule takes a separate path:
 * slot_SaveTime stores it in m_objSchedule, which getScheduleTime returns and scheduleTimeSlot
 * passes on when the dialog is opened. Clearing the area is only forwarded as a signal, as the
 * form holds no grid.
 */
#include "pages/devconfig/motion/DetectionParamConfig.h"

#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/DevConfigUi.h"
#include "widgets/schedule/ScheduleTimeWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

DetectionParamConfig::DetectionParamConfig(QWidget *parent)
    : BaseWidget(parent)
{
    ScheduleTimeParam::registerMetaType();
    // Must precede initForm, which styles, labels and connects the widgets created here.
    buildForm();
    initForm();
}

void DetectionParamConfig::buildForm()
{
    setObjectName(QStringLiteral("DetectionParamConfig"));
    resize(388, 480);
    auto *vertical = new QVBoxLayout(this);
    auto *use = new QHBoxLayout;
    m_pUsingCheckBox = new QCheckBox(this);
    m_pUsingCheckBox->setObjectName(QStringLiteral("UsingCheckBox"));
    use->addWidget(m_pUsingCheckBox);
    use->addStretch();
    vertical->addLayout(use);
    m_pLine = devConfigSeparator(this, "line");
    vertical->addWidget(m_pLine);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(20, 0, 0, 0);
    m_pAlmIntervalLabel = new QLabel(this);
    m_pAlmIntervalLabel->setObjectName(QStringLiteral("AlmIntervalLabel"));
    m_pAlmIntervalValue = new QLineEdit(this);
    m_pAlmIntervalValue->setObjectName(QStringLiteral("AlmIntervalValue"));
    m_pUnitLabel = new QLabel(this);
    m_pUnitLabel->setObjectName(QStringLiteral("unitLabel"));
    m_pUnitLabel->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_pAlmIntervalLabel, 0, 0);
    grid->addWidget(m_pAlmIntervalValue, 0, 1);
    grid->addWidget(m_pUnitLabel, 0, 2);
    // The expanding spacer in column 3 takes the spare width, so the label, edit and unit stay
    // together on the left.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    // Alarm linkage (output, recording, upload, mail) belongs to other screens; the form
    // keeps its row hidden.
    m_pLinkageWidget = new QWidget(this);
    m_pLinkageWidget->setObjectName(QStringLiteral("AlarmLinkageWidget"));
    // Spans the three columns of the rows around it. While the widget is hidden, the layout gives
    // it no space.
    grid->addWidget(m_pLinkageWidget, 1, 0, 1, 3);
    m_pSensitivityLabel = new QLabel(this);
    m_pSensitivityLabel->setObjectName(QStringLiteral("SensitivityLabel"));
    m_pSensitivitySlider = new QSlider(Qt::Horizontal, this);
    m_pSensitivitySlider->setObjectName(QStringLiteral("SensitivitySlider"));
    m_pSensitivityValue = new QLineEdit(this);
    m_pSensitivityValue->setObjectName(QStringLiteral("SensitivityValue"));
    m_pSensitivityValue->setMaximumWidth(30);
    grid->addWidget(m_pSensitivityLabel, 2, 0);
    grid->addWidget(m_pSensitivitySlider, 2, 1);
    grid->addWidget(m_pSensitivityValue, 2, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
    vertical->addLayout(grid);
    m_pLine2 = devConfigSeparator(this, "line_2");
    vertical->addWidget(m_pLine2);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 0, 0, 0);
    m_pClearAreaButton = new QPushButton(this);
    m_pClearAreaButton->setObjectName(QStringLiteral("ClearAreaButton"));
    m_pClearAreaButton->setMinimumSize(80, 28);
    m_pBFTimeButton = new QPushButton(this);
    m_pBFTimeButton->setObjectName(QStringLiteral("BFTimeButton"));
    m_pBFTimeButton->setMinimumSize(80, 28);
    buttons->addWidget(m_pClearAreaButton);
    buttons->addWidget(m_pBFTimeButton);
    buttons->addStretch();
    vertical->addLayout(buttons);
    // Takes the spare height, so the controls stay at the top when the page is taller than the
    // form.
    vertical->addStretch();
}

void DetectionParamConfig::initForm()
{
    m_pLinkageWidget->hide();
    BaseHelper::setWidgetStyle(m_pClearAreaButton, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pBFTimeButton, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(m_pLine2, BaseHelper::StyleFrameCutLine);
    retranslateTexts();
    // Set before the slider is connected. A new slider stands at 0, so this range moves it to 1,
    // and a connected slot would write that 1 into the edit before any device value has arrived.
    m_pSensitivitySlider->setRange(1, 10);
    connect(m_pBFTimeButton, &QPushButton::clicked, this, &DetectionParamConfig::scheduleTimeSlot);
    // Connects signal to signal, so a click leaves this class as signal_ClearArea with the
    // button's checked flag.
    connect(m_pClearAreaButton, &QPushButton::clicked, this,
            &DetectionParamConfig::signal_ClearArea);
    connect(m_pSensitivitySlider, &QSlider::valueChanged, this,
            &DetectionParamConfig::sensitivitySliderChangeSlot);
    // Fires on Return or when the edit loses focus, not on each key, so a half-typed number isn't
    // corrected while the operator is typing.
    connect(m_pSensitivityValue, &QLineEdit::editingFinished, this,
            &DetectionParamConfig::slot_SensitivityTextEdit);
}

// Touches only captions, so it can run again without losing values that were entered.
void DetectionParamConfig::retranslateTexts()
{
    m_pUsingCheckBox->setText(devConfigTr("TK_Use"));
    m_pAlmIntervalLabel->setText(devConfigTr("TK_AlarmInterval"));
    m_pUnitLabel->setText(devConfigTr("TK_Second"));
    m_pSensitivityLabel->setText(devConfigTr("TK_Sensitivity"));
    m_pClearAreaButton->setText(devConfigTr("TK_ClearArea"));
    m_pBFTimeButton->setText(devConfigTr("TK_DefenceTime"));
}

void DetectionParamConfig::showMotionParam(const ParlexGetVideoMotionResponseMessage &reply)
{
    m_pAlmIntervalValue->setText(QString::number(reply.alarm_interval));
    // The slider must be set before the edit, because its change slot writes the edit too. For a
    // device value of 15 the slider stops at 10 and may write "10", and the next statement then
    // puts "15" in the edit. In the other order the edit could end up at 10.
    m_pSensitivitySlider->setValue(reply.sensitivity);
    // A device value outside 1 to 10 is shown as it is; the slider keeps to its range.
    m_pSensitivityValue->setText(QString::number(reply.sensitivity));
    m_pUsingCheckBox->setChecked(reply.enable);
}

bool DetectionParamConfig::isMotionDetectionEnabled() const
{
    return m_pUsingCheckBox->isChecked();
}

int DetectionParamConfig::getAlarmInterval() const
{
    return devConfigEditNumber(m_pAlmIntervalValue);
}

// Reads the edit, so a device value beyond the slider's range comes back as it was shown.
int DetectionParamConfig::getSensitivity() const
{
    return devConfigEditNumber(m_pSensitivityValue);
}

void DetectionParamConfig::getScheduleTime(ScheduleTimeParam &schedule) const
{
    // Only what the operator confirmed: a dialog closed without OK still holds unconfirmed
    // cells in its grid, and those are not the schedule.
    schedule = m_objSchedule;
}

void DetectionParamConfig::slot_SaveTime(ScheduleTimeParam schedule)
{
    // Stored first, so getScheduleTime is right whether or not a dialog exists. m_pScheduleDialog
    // is a QPointer and turns null when the dialog is destroyed, which makes the test below enough
    // before using it.
    m_objSchedule = schedule;
    if (m_pScheduleDialog)
        m_pScheduleDialog->setScheduleTime(schedule);
}

// Hands over the stored schedule together with the dialog pointer, so the confirmed times are the
// starting point.
void DetectionParamConfig::scheduleTimeSlot(bool checked)
{
    Q_UNUSED(checked)
    devConfigOpenSchedule(this, m_pScheduleDialog, m_objSchedule);
}

// Setting the text from code doesn't raise editingFinished, so this can't loop back into
// slot_SensitivityTextEdit.
void DetectionParamConfig::sensitivitySliderChangeSlot(int value)
{
    m_pSensitivityValue->setText(QString::number(value));
}

// Accepts a typed number from 1 to 10 and passes it to the slider; anything else is replaced by
// the slider's current value. With the slider at 4, typing "0", "11" or "abc" brings back "4".
void DetectionParamConfig::slot_SensitivityTextEdit()
{
    bool ok = false;
    const int value = m_pSensitivityValue->text().toInt(&ok, 10);
    if (!ok || value <= 0 || value > 10) {
        m_pSensitivityValue->setText(QString::number(m_pSensitivitySlider->value()));
        return;
    }
    // The slider's change writes the edit again, so "07" reads 7.
    m_pSensitivitySlider->setValue(value);
    // Needed when the number equals the slider's value: typing "07" with the slider at 7 changes
    // nothing there, so no signal comes and only this line rewrites the edit as "7".
    m_pSensitivityValue->setText(QString::number(m_pSensitivitySlider->value()));
}
