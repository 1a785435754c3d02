#include "pages/devconfig/analysis/forms/FormIntelligentWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/devconfig/analysis/forms/FormIntelligentWidgetUi.h"
#include "widgets/controls/KtSwitchControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace form_intelligent_widget {

QString formTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QString targetTypeText(int code)
{
    switch (code) {
    case 0:
        return formTr("TK_PersonOrCar");
    case 1:
        return formTr("TK_Person");
    case 2:
        return formTr("TK_Car");
    default:
        return QString();
    }
}

} // namespace form_intelligent_widget

FormIntelligentWidget::FormIntelligentWidget(QWidget *parent)
    : BaseWidget(parent)
    , m_pUi(new FormIntelligentWidgetUi)
{
    m_pUi->setupUi(this);
}

FormIntelligentWidget::~FormIntelligentWidget() = default;

void FormIntelligentWidget::initForm()
{
    FormIntelligentWidgetUi *ui = m_pUi.get();
    ui->widgetTargetType->hide();
    ui->widgetMinPeople->hide();
    ui->widgetMaxPeople->hide();
    ui->widgetMinSize->hide();
    ui->widgetMaxSize->hide();
    ui->labelCrossingTime->setText(form_intelligent_widget::formTr("TK_CrossingTime"));
    const QRegularExpression digits(QStringLiteral("[0-9]{1,9}"));
    for (QLineEdit *edit : {ui->lineEditMinSize, ui->lineEditMaxSize, ui->lineEditMinPeoples,
                            ui->lineEditMaxPeoples, ui->lineEditTime, ui->lineEditCrossingTime})
        edit->setValidator(new QRegularExpressionValidator(digits, this));
    BaseHelper::setWidgetStyle(ui->line, 12);
    BaseHelper::setWidgetStyle(ui->line_2, 12);
    BaseHelper::setWidgetStyle(ui->pushButtonClearRegion, 0);
    BaseHelper::setWidgetStyle(ui->pushButtonDeployed, 0);
    retranslateTexts();
    connect(ui->widgetLimitType, &KtSwitchControl::toggled, this,
            &FormIntelligentWidget::slot_switchLimitType);
    connect(ui->widgetLimitSize, &KtSwitchControl::toggled, this,
            &FormIntelligentWidget::slot_switchLimitSize);
    connect(ui->widgetLimitPeoples, &KtSwitchControl::toggled, this,
            &FormIntelligentWidget::slot_switchLimitPeoples);
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::activated), this,
            &FormIntelligentWidget::slot_activated);
    connect(ui->pushButtonClearRegion, &QPushButton::clicked, this,
            &FormIntelligentWidget::clearRegion);
    connect(ui->pushButtonDeployed, &QPushButton::clicked, this, &FormIntelligentWidget::deployed);
}

void FormIntelligentWidget::retranslateTexts()
{
    retranslateBaseTexts();
}

void FormIntelligentWidget::retranslateBaseTexts()
{
    namespace f = form_intelligent_widget;
    FormIntelligentWidgetUi *ui = m_pUi.get();
    ui->labelOpening->setText(f::formTr("TK_Use"));
    ui->labelLimitType->setText(f::formTr("TK_LimitType"));
    ui->label_5->setText(f::formTr("TK_Type"));
    ui->labelLimitSize->setText(f::formTr("TK_LimitSize"));
    ui->label_3->setText(f::formTr("TK_MinSize"));
    ui->label_4->setText(f::formTr("TK_MaxSize"));
    ui->labelLimitPeoples->setText(f::formTr("TK_LimitPeoples"));
    ui->label->setText(f::formTr("TK_MinPeoples"));
    ui->label_2->setText(f::formTr("TK_MaxPeoples"));
    ui->labelPathJudgment->setText(f::formTr("TK_PathJudgment"));
    ui->labelUploadInfo->setText(f::formTr("TK_UploadInfo"));
    ui->labelCrossingTime->setText(f::formTr("TK_CrossingTime"));
    ui->pushButtonClearRegion->setText(f::formTr("TK_ClearArea"));
    ui->pushButtonDeployed->setText(f::formTr("TK_DefenceTime"));
    const QVariant code = ui->comboBoxLimitTargetType->currentData();
    fillTargetTypes();
    if (code.isValid())
        selectTargetType(code.toInt());
}

void FormIntelligentWidget::fillTargetTypes()
{
    QComboBox *box = m_pUi->comboBoxLimitTargetType;
    box->clear();
    for (int code = m_nTargetMin; code <= m_nTargetMax; ++code)
        box->addItem(form_intelligent_widget::targetTypeText(code), code);
}

void FormIntelligentWidget::selectTargetType(int code)
{
    QComboBox *box = m_pUi->comboBoxLimitTargetType;
    const int index = box->findData(code);
    // A code outside the camera's range selects its first offered code.
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

void FormIntelligentWidget::setParam(const IntelligentAnalysisAbility &a,
                                     const QVector<IntelligentAnalysisParam> &rules)
{
    if (rules.isEmpty()) {
        qDebug() << "Get param isNULL";
        return;
    }
    FormIntelligentWidgetUi *ui = m_pUi.get();
    ui->widgetOpen->setVisible(a.bUse);
    ui->line->setVisible(a.bUse);
    ui->widgetType->setVisible(a.stLimitType.bSupport);
    ui->widgetTargetType->setVisible(a.stTargetType.bSupport);
    ui->widgetSize->setVisible(a.bLimitSize);
    m_bLimitSize = a.bLimitSize;
    ui->widgetMinSize->setVisible(a.stMinSize.bSupport);
    ui->widgetMaxSize->setVisible(a.stMaxSize.bSupport);
    ui->widgetMinPeople->setVisible(a.stMinPeoples.bSupport);
    ui->widgetMaxPeople->setVisible(a.stMaxPeoples.bSupport);
    ui->widgetTime->setVisible(a.stStayTime.bSupport);
    ui->widgetCrossingTime->setVisible(a.stCrossingTime.bSupport);
    ui->widgetPeoples->setVisible(a.bLimitPeoples);
    ui->widgetPath->setVisible(a.bPathJudgment);
    ui->widgetUpLoadInfo->setVisible(a.bUploadInfo);
    m_nMinSizeMin = a.stMinSize.nMin;
    m_nMinSizeMax = a.stMinSize.nMax;
    m_nMaxSizeMin = a.stMaxSize.nMin;
    m_nMaxSizeMax = a.stMaxSize.nMax;
    m_nMinPeoplesMin = a.stMinPeoples.nMin;
    m_nMinPeoplesMax = a.stMinPeoples.nMax;
    m_nMaxPeoplesMin = a.stMaxPeoples.nMin;
    m_nMaxPeoplesMax = a.stMaxPeoples.nMax;
    m_nStayTimeMin = a.stStayTime.nMin;
    m_nStayTimeMax = a.stStayTime.nMax;
    m_nCrossingTimeMin = a.stCrossingTime.nMin;
    m_nCrossingTimeMax = a.stCrossingTime.nMax;
    m_bTargetType = a.stTargetType.bSupport;
    m_nTargetMin = a.stTargetType.nMin;
    m_nTargetMax = a.stTargetType.nMax;
    const bool anyRow = a.stLimitType.bSupport || a.stTargetType.bSupport || a.bLimitSize ||
            a.stMinSize.bSupport || a.stMaxSize.bSupport || a.stMinPeoples.bSupport ||
            a.stMaxPeoples.bSupport || a.stStayTime.bSupport || a.stCrossingTime.bSupport ||
            a.bLimitPeoples || a.bPathJudgment || a.bUploadInfo;
    ui->line_2->setVisible(anyRow);
    fillTargetTypes();

    const IntelligentAnalysisParam &rule = rules.first();
    ui->widgetUploadInfo->setToggle(rule.bUploadInfo);
    ui->checkBox->setChecked(rule.stCommon.bEnable);
    if (rule.vecRegion.isEmpty())
        return;
    const IntelligentRegionParam &area = rule.vecRegion.first();
    ui->widgetLimitType->setToggle(area.bLimitType);
    selectTargetType(area.nTargetType);
    ui->widgetLimitSize->setToggle(area.bLimitSize);
    ui->lineEditMinSize->setText(QString::number(area.nMinSize));
    ui->lineEditMaxSize->setText(QString::number(area.nMaxSize));
    ui->widgetLimitPeoples->setToggle(area.bLimitPeoples);
    ui->lineEditMinPeoples->setText(QString::number(area.nMinPeoples));
    ui->lineEditMaxPeoples->setText(QString::number(area.nMaxPeoples));
    ui->lineEditTime->setText(QString::number(area.nStayTime));
    ui->widgetPathJudgment->setToggle(area.bPathJudgment);
    ui->lineEditCrossingTime->setText(QString::number(area.nCrossingTime));
}

bool FormIntelligentWidget::takeNumber(QLineEdit *edit, int min, int max, int &value)
{
    // An empty edit and a value outside the range both show the range as placeholder.
    bool ok = false;
    const int number = edit->text().toInt(&ok);
    QString message;
    if (edit->text().isEmpty() || !ok || !checkNumberRange(min, max, number, message)) {
        refuseInput(edit,
                    form_intelligent_widget::formTr("TK_NumberRand") +
                            QStringLiteral(" %1-%2").arg(min).arg(max));
        return false;
    }
    value = number;
    return true;
}

bool FormIntelligentWidget::getParam(IntelligentAnalysisParam &param, QString &error)
{
    FormIntelligentWidgetUi *ui = m_pUi.get();
    param.bUploadInfo = ui->widgetUploadInfo->isToggled();
    param.stCommon.bEnable = ui->checkBox->isChecked();
    IntelligentRegionParam area;
    area.bLimitType = ui->widgetLimitType->isToggled();
    const QComboBox *types = ui->comboBoxLimitTargetType;
    area.nTargetType = types->currentIndex() >= 0 ? types->currentData().toInt() : -1;
    area.bLimitSize = ui->widgetLimitSize->isToggled();
    if (m_nMinSizeMax >= 1 && m_nMaxSizeMax >= 1) {
        if (!takeNumber(ui->lineEditMinSize, m_nMinSizeMin, m_nMinSizeMax, area.nMinSize) ||
            !takeNumber(ui->lineEditMaxSize, m_nMaxSizeMin, m_nMaxSizeMax, area.nMaxSize))
            return false;
        if (area.nMinSize > area.nMaxSize) {
            error = form_intelligent_widget::formTr("TK_MinSizeBigMaxSize");
            return false;
        }
    }
    area.bLimitPeoples = ui->widgetLimitPeoples->isToggled();
    if (m_nMinPeoplesMax >= 1 && m_nMaxPeoplesMax >= 1) {
        if (!takeNumber(ui->lineEditMinPeoples, m_nMinPeoplesMin, m_nMinPeoplesMax,
                        area.nMinPeoples) ||
            !takeNumber(ui->lineEditMaxPeoples, m_nMaxPeoplesMin, m_nMaxPeoplesMax,
                        area.nMaxPeoples))
            return false;
        if (area.nMinPeoples > area.nMaxPeoples) {
            error = form_intelligent_widget::formTr("TK_MinPersonBigMaxPerson");
            return false;
        }
    }
    if (m_nStayTimeMax >= 1 &&
        !takeNumber(ui->lineEditTime, m_nStayTimeMin, m_nStayTimeMax, area.nStayTime))
        return false;
    area.bPathJudgment = ui->widgetPathJudgment->isToggled();
    if (m_nCrossingTimeMax >= 1 &&
        !takeNumber(ui->lineEditCrossingTime, m_nCrossingTimeMin, m_nCrossingTimeMax,
                    area.nCrossingTime))
        return false;
    param.vecRegion.append(area);
    return true;
}

void FormIntelligentWidget::setDirections(const bool &show, const bool &bidirectional)
{
    QComboBox *box = m_pUi->comboBox;
    box->setVisible(show);
    if (!show)
        return;
    box->clear();
    box->addItem(form_intelligent_widget::formTr("TK_Reverse"), 0);
    box->addItem(form_intelligent_widget::formTr("TK_Forward"), 1);
    if (bidirectional)
        box->addItem(form_intelligent_widget::formTr("TK_Bidirectional"), 2);
    box->setCurrentIndex(0);
    box->setEnabled(false);
}

void FormIntelligentWidget::setDirectionEnabled(const bool &enabled)
{
    m_pUi->comboBox->setEnabled(enabled);
}

void FormIntelligentWidget::selectDirection(const int &index)
{
    if (index >= 0 && index < m_pUi->comboBox->count())
        m_pUi->comboBox->setCurrentIndex(index);
}

void FormIntelligentWidget::setClearButtonText(const QString &text)
{
    m_pUi->pushButtonClearRegion->setText(text);
}

void FormIntelligentWidget::setLinesVisible(const bool &visible)
{
    m_pUi->line->setVisible(visible);
    m_pUi->line_2->setVisible(visible);
}

void FormIntelligentWidget::setLimitTypeVisible(const bool &visible)
{
    m_pUi->widgetType->setVisible(visible);
}

void FormIntelligentWidget::setSizeVisible(const bool &visible)
{
    m_pUi->widgetSize->setVisible(visible);
}

void FormIntelligentWidget::setSizeRangeVisible(const bool &visible)
{
    m_pUi->widgetMinSize->setVisible(visible);
    m_pUi->widgetMaxSize->setVisible(visible);
}

void FormIntelligentWidget::setPeoplesVisible(const bool &visible)
{
    m_pUi->widgetPeoples->setVisible(visible);
}

void FormIntelligentWidget::setTimeVisible(const bool &visible)
{
    m_pUi->widgetTime->setVisible(visible);
}

void FormIntelligentWidget::setPathVisible(const bool &visible)
{
    m_pUi->widgetPath->setVisible(visible);
}

void FormIntelligentWidget::setUploadInfoVisible(const bool &visible)
{
    m_pUi->widgetUpLoadInfo->setVisible(visible);
}

void FormIntelligentWidget::setCrossingTimeVisible(const bool &visible)
{
    m_pUi->widgetCrossingTime->setVisible(visible);
}

void FormIntelligentWidget::setClearButtonVisible(const bool &visible)
{
    m_pUi->pushButtonClearRegion->setVisible(visible);
}

void FormIntelligentWidget::setParamAreaVisible(const bool &visible)
{
    m_pUi->widget->setVisible(visible);
    m_pUi->widgetCtrl->setVisible(visible);
}

void FormIntelligentWidget::setTimeLabel(const QString &text)
{
    m_pUi->labelTime->setText(text);
}

void FormIntelligentWidget::slot_switchLimitType()
{
    m_pUi->widgetTargetType->setVisible(m_pUi->widgetLimitType->isToggled());
}

void FormIntelligentWidget::slot_switchLimitSize()
{
    if (!m_bLimitSize)
        return;
    setSizeRangeVisible(m_pUi->widgetLimitSize->isToggled());
}

void FormIntelligentWidget::slot_switchLimitPeoples()
{
    const bool on = m_pUi->widgetLimitPeoples->isToggled();
    m_pUi->widgetMinPeople->setVisible(on);
    m_pUi->widgetMaxPeople->setVisible(on);
}

void FormIntelligentWidget::slot_activated(int index)
{
    emit currentIndexChanged(index);
}
