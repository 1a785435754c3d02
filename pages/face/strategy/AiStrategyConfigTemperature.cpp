// The temperature thresholds tab of AiStrategyConfig.

#include "pages/face/strategy/AiStrategyConfig.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/QssFormatHelper.h"
#include "pages/face/library/FaceLibTr.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QDebug>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <cmath>

namespace {

// Rich text of one colour (the unit labels).
QString colorText(const QString &text, const QColor &color)
{
    return QStringLiteral("<html><head><style>font{color:%1;}</style></head><body><font>%2</font>"
                          "</body></html>")
            .arg(color.name(), text);
}

QLabel *unitLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(10);
    l->setMaximumWidth(15);
    return l;
}

QLineEdit *field(QWidget *parent, const char *name, int width)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFixedWidth(width);
    return e;
}

QLabel *formLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

QWidget *AiStrategyConfig::buildTemperatureTab()
{
    auto *tab = new QWidget();
    tab->setObjectName(QStringLiteral("tabTemperature"));
    auto *form = new QFormLayout(tab);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_pLabelLowAlarm = formLabel(tab, "labelLowTemperatureAlarm");
    auto *switchRow = new QHBoxLayout();
    switchRow->setSpacing(10);
    m_pSwitchLowAlarm = new KtSwitchControl(tab);
    m_pSwitchLowAlarm->setObjectName(QStringLiteral("widgetSnapRecognitionSetting"));
    m_pSwitchLowAlarm->setFixedWidth(40);
    m_pButtonTips = new QPushButton(tab);
    m_pButtonTips->setObjectName(QStringLiteral("pushButtonTips"));
    m_pButtonTips->setMaximumSize(16, 16);
    m_pButtonTips->setIcon(QIcon(QStringLiteral(":/images/default/sys/drop_help.png")));
    switchRow->addWidget(m_pSwitchLowAlarm);
    switchRow->addWidget(m_pButtonTips);
    switchRow->addSpacing(20);
    switchRow->addStretch(1);
    form->addRow(m_pLabelLowAlarm, switchRow);

    auto pair = [](QLineEdit *edit, QLabel *unit) {
        auto *row = new QHBoxLayout();
        row->addWidget(edit);
        row->addWidget(unit);
        row->addStretch(1);
        return row;
    };
    m_pLabelLower = formLabel(tab, "labelLowerTempThreshold");
    m_pLineEditLower = field(tab, "lineEditLowerThreshold", 150);
    m_pLabelTemp1 = unitLabel(tab, "labelTemp1");
    form->addRow(m_pLabelLower, pair(m_pLineEditLower, m_pLabelTemp1));
    m_pLabelUpper = formLabel(tab, "labelOverTempThreshold");
    m_pLineEditUpper = field(tab, "lineEditOverThreshold", 150);
    m_pLabelTemp2 = unitLabel(tab, "labelTemp2");
    form->addRow(m_pLabelUpper, pair(m_pLineEditUpper, m_pLabelTemp2));
    m_pLabelInterval = formLabel(tab, "labelAlarmInterval");
    m_pLineEditInterval = field(tab, "lineEditAlarmInterval", 150);
    m_pTimeUnitLabel = new QLabel(tab);
    m_pTimeUnitLabel->setObjectName(QStringLiteral("TimeUnitLabel"));
    form->addRow(m_pLabelInterval, pair(m_pLineEditInterval, m_pTimeUnitLabel));
    m_pLabelNormal = formLabel(tab, "labelNormalTemperature");
    auto *normalRow = new QHBoxLayout();
    m_pLineEditMin = field(tab, "lineEditMin", 50);
    m_pLabelTemp3 = unitLabel(tab, "labelTemp3");
    auto *tilde = new QLabel(QStringLiteral("~"), tab);
    tilde->setObjectName(QStringLiteral("label_10"));
    tilde->setAlignment(Qt::AlignCenter);
    tilde->setMinimumWidth(10);
    tilde->setMaximumWidth(15);
    m_pLineEditMax = field(tab, "lineEditMax", 50);
    m_pLabelTemp4 = unitLabel(tab, "labelTemp4");
    normalRow->addWidget(m_pLineEditMin);
    normalRow->addWidget(m_pLabelTemp3);
    normalRow->addWidget(tilde);
    normalRow->addWidget(m_pLineEditMax);
    normalRow->addWidget(m_pLabelTemp4);
    normalRow->addStretch(1);
    form->addRow(m_pLabelNormal, normalRow);

    auto *saveRow = new QHBoxLayout();
    saveRow->setContentsMargins(120, 40, 0, 0);
    m_pButtonSave = new QPushButton(tab);
    m_pButtonSave->setObjectName(QStringLiteral("pushButtonSave"));
    m_pButtonSave->setMinimumSize(80, 28);
    saveRow->addWidget(m_pButtonSave);
    saveRow->addStretch(1);
    form->addRow(saveRow);

    m_pLineEditInterval->setValidator(new QIntValidator(1, 60, m_pLineEditInterval));
    for (QLineEdit *e : {m_pLineEditLower, m_pLineEditUpper, m_pLineEditMin, m_pLineEditMax})
        e->setValidator(new QDoubleValidator(e));
    return tab;
}

QString AiStrategyConfig::wrapTipText(QString text)
{
    if (!text.contains(QLatin1Char(' '))) {
        const int lines = text.length() / 20;
        for (int i = 0; i < lines; ++i)
            text.insert(20 + 21 * i, QLatin1Char('\n'));
        return text;
    }
    QString result;
    QString buffer;
    for (const QString &part : text.split(QLatin1Char(' '))) {
        buffer += part;
        if (buffer.length() > 30) {
            buffer += QLatin1Char('\n');
            result += buffer;
            buffer.clear();
        }
        buffer += QLatin1Char(' ');
    }
    return result + buffer;
}

float AiStrategyConfig::toCelsius(float value, int unit)
{
    return unit == 1 ? float((value - 32.0f) / 1.8) : value;
}

void AiStrategyConfig::retranslateTemperature()
{
    m_pLabelLowAlarm->setText(faceTr("TK_LowTemperatureAbnormalAlarm"));
    m_pLabelLower->setText(faceTr("TK_LowerTempThreshold"));
    m_pLabelUpper->setText(faceTr("TK_OverTempThreshold"));
    m_pLabelInterval->setText(faceTr("TK_AlarmInterval"));
    m_pLabelNormal->setText(faceTr("TK_NormalTemperature"));
    m_pButtonSave->setText(faceTr("TK_Apply"));
    const QColor color = QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_2"));
    const QString unit =
            temperatureUnit() == 1 ? QStringLiteral("\u00b0F") : QStringLiteral("\u00b0C");
    for (QLabel *l : {m_pLabelTemp1, m_pLabelTemp2, m_pLabelTemp3, m_pLabelTemp4})
        l->setText(colorText(unit, color));
    m_pTimeUnitLabel->setText(colorText(QStringLiteral("S"), color));
    m_pButtonTips->setToolTip(wrapTipText(faceTr("TK_LowTemperatureAbnormalAlarmTips")));
}

int AiStrategyConfig::temperatureUnit() const
{
    if (m_nTemperatureUnit >= 0)
        return m_nTemperatureUnit;
    return AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit;
}

void AiStrategyConfig::setTemperatureUnit(int unit)
{
    m_nTemperatureUnit = unit;
    if (m_bTextsReady)
        retranslateTemperature();
}

void AiStrategyConfig::loadTemperatureParams()
{
    ParlexGetTemperatureParamResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->getTemperatureParam(response)) {
        toast(ai->getErrorString(), KtMessageBoxFlowDownWidget::MessageWarning);
        qWarning() << "getTemperatureParam failed!";
        return;
    }
    m_nTemperatureParamId = response.id;
    m_pLineEditInterval->setText(QString::number(response.alarm_interval));
    // Kept as loaded: a field left as shown sends this value, not the shortened text.
    m_fThresholds[0] = response.lower_threshold;
    m_fThresholds[1] = response.upper_threshold;
    m_fThresholds[2] = response.normal_minimum;
    m_fThresholds[3] = response.normal_maximum;
    for (int i = 0; i < 4; ++i)
        m_strThresholdTexts[i] =
                ZRPClientAIManager::temperatureToText(m_fThresholds[i], false, temperatureUnit());
    restoreThresholdTexts();
    m_pSwitchLowAlarm->setToggle(response.low_temperature_alarm != 1);
}

void AiStrategyConfig::restoreThresholdTexts()
{
    m_pLineEditLower->setText(m_strThresholdTexts[0]);
    m_pLineEditUpper->setText(m_strThresholdTexts[1]);
    m_pLineEditMin->setText(m_strThresholdTexts[2]);
    m_pLineEditMax->setText(m_strThresholdTexts[3]);
}

bool AiStrategyConfig::readThreshold(QLineEdit *edit, int index, float &celsius)
{
    const QString text = edit->text().trimmed();
    if (text == m_strThresholdTexts[index]) {
        celsius = m_fThresholds[index];
        return true;
    }
    bool ok = false;
    const float value = text.toFloat(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    celsius = toCelsius(value, temperatureUnit());
    return true;
}

bool AiStrategyConfig::checkThresholds()
{
    float v[4];
    QLineEdit *edits[] = {m_pLineEditLower, m_pLineEditUpper, m_pLineEditMin, m_pLineEditMax};
    for (int i = 0; i < 4; ++i)
        if (!readThreshold(edits[i], i, v[i]))
            return false;
    return v[0] < v[2] && v[2] < v[3] && v[3] < v[1];
}

void AiStrategyConfig::on_pushButtonSave_clicked()
{
    // The thresholds on their way: Save takes nothing until the answer came.
    const SubmitWait::Scope waiting(m_pTemperatureWait);
    if (!waiting.started())
        return;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (m_nTemperatureParamId < 1) {
        // Nothing was loaded: saving would write values the platform never gave.
        toast(faceTr("TK_TemperatureNotLoaded"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    QLineEdit *edits[] = {m_pLineEditLower, m_pLineEditUpper, m_pLineEditMin, m_pLineEditMax};
    QLabel *labels[] = {m_pLabelLower, m_pLabelUpper, m_pLabelNormal, m_pLabelNormal};
    // Every field is checked: one toast names all that hold no number, the first gets focus.
    QStringList problems;
    QLineEdit *firstBad = nullptr;
    const auto refuse = [&problems, &firstBad](QLineEdit *edit, const QString &problem) {
        if (!problems.contains(problem))
            problems << problem;
        if (!firstBad)
            firstBad = edit;
    };
    float values[4];
    for (int i = 0; i < 4; ++i)
        if (!readThreshold(edits[i], i, values[i]))
            refuse(edits[i], labels[i]->text() + QStringLiteral(": ") + faceTr("TK_InputNumber"));
    bool intervalOk = false;
    const int interval = m_pLineEditInterval->text().trimmed().toInt(&intervalOk);
    if (!intervalOk || interval < 1 || interval > 60)
        refuse(m_pLineEditInterval,
               m_pLabelInterval->text() + QStringLiteral(": ") + faceTr("TK_InputNumber") +
                       QStringLiteral(" 1-60"));
    if (!problems.isEmpty()) {
        toast(problems.join(QLatin1Char('\n')), KtMessageBoxFlowDownWidget::MessageWarning);
        firstBad->setFocus();
        return;
    }
    if (!checkThresholds()) {
        const QString lower = AppLanguageTr::text(QStringLiteral("TK_LowerTempThreshold"));
        const QString normal = AppLanguageTr::text(QStringLiteral("TK_NormalTemperature"));
        const QString upper = AppLanguageTr::text(QStringLiteral("TK_OverTempThreshold"));
        m_pRangeDialog->showMessage(AppLanguageTr::text(QStringLiteral("TK_TmpRange")) +
                                            AppLanguageTr::text(QStringLiteral("TK_Error")),
                                    lower + QStringLiteral(" < ") + normal + QStringLiteral("1") +
                                            QStringLiteral(" < ") + normal + QStringLiteral("2") +
                                            QStringLiteral(" < ") + upper,
                                    KtMessageDialog::Warning);
        restoreThresholdTexts();
        return;
    }
    ParlexSetTemperatureParamRequestMessage request;
    request.id = m_nTemperatureParamId;
    request.lower_threshold = values[0];
    request.upper_threshold = values[1];
    request.normal_minimum = values[2];
    request.normal_maximum = values[3];
    request.alarm_interval = interval;
    request.low_temperature_alarm = m_pSwitchLowAlarm->isToggled() ? 2 : 1;
    if (!ai->setTemperatureParam(request)) {
        toast(ai->getErrorString(), KtMessageBoxFlowDownWidget::MessageWarning);
        qWarning() << "setTemperatureParam failed!";
        return;
    }
    // What the platform holds now, as the fields show it.
    for (int i = 0; i < 4; ++i) {
        m_fThresholds[i] = values[i];
        m_strThresholdTexts[i] = edits[i]->text().trimmed();
    }
    toast(faceTr("TK_ModifySuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
}
