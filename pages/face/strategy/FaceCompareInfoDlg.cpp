#include "pages/face/strategy/FaceCompareInfoDlg.h"

#include "pages/face/library/FaceLibTr.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/helpers/NumberEdit.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

FaceCompareInfoDlg::FaceCompareInfoDlg(QWidget *parent)
    : CompareStrategyTab(parent)
{
    buildForm();
    initForm();
}

void FaceCompareInfoDlg::buildForm()
{
    resize(615, 596);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(12);

    m_pLabelGroupPerson = new QLabel(this);
    m_pLabelGroupPerson->setObjectName(QStringLiteral("labelGroupPerson"));
    outer->addLayout(buildLibraryRow(m_pLabelGroupPerson, QStringLiteral("treeViewPersonGroup")),
                     1);
    outer->addWidget(buildTip());

    auto *similarityRow = new QHBoxLayout();
    m_pLabelSimilary = new QLabel(this);
    m_pLabelSimilary->setObjectName(QStringLiteral("labelSimilary"));
    m_pLabelSimilary->setFixedWidth(100);
    m_pSlider = new QSlider(Qt::Horizontal, this);
    m_pSlider->setObjectName(QStringLiteral("horizontalSlider"));
    m_pSlider->setMinimumWidth(150);
    m_pLineEditSimilary = new QLineEdit(this);
    m_pLineEditSimilary->setObjectName(QStringLiteral("lineEditSimilary"));
    m_pLineEditSimilary->setFixedWidth(60);
    m_pLineEditSimilary->setMaximumHeight(28);
    m_pLabelUnit = new QLabel(QStringLiteral("%"), this);
    m_pLabelUnit->setObjectName(QStringLiteral("labelUnit"));
    similarityRow->addWidget(m_pLabelSimilary);
    similarityRow->addWidget(m_pSlider, 1);
    similarityRow->addWidget(m_pLineEditSimilary);
    similarityRow->addWidget(m_pLabelUnit);
    outer->addLayout(similarityRow);

    auto *linkageRow = new QHBoxLayout();
    linkageRow->setSpacing(30);
    m_pLabelLinkageScheme = new QLabel(this);
    m_pLabelLinkageScheme->setObjectName(QStringLiteral("labelLinkageScheme"));
    m_pLabelLinkageScheme->setFixedWidth(100);
    auto *spacerLabel = new QLabel(this);
    spacerLabel->setObjectName(QStringLiteral("label"));
    spacerLabel->setFixedWidth(10);
    m_pCheckBoxLibCompareResult = new QCheckBox(this);
    m_pCheckBoxLibCompareResult->setObjectName(QStringLiteral("checkBoxLibCompareResult"));
    m_pCheckBoxStrAlarmDlg = new QCheckBox(this);
    m_pCheckBoxStrAlarmDlg->setObjectName(QStringLiteral("checkBoxStrAlarmDlg"));
    m_pCheckBoxAppSubscribe = new QCheckBox(this);
    m_pCheckBoxAppSubscribe->setObjectName(QStringLiteral("checkBoxAppSubscribe"));
    m_pComboBoxAppPushTemp = new QComboBox(this);
    m_pComboBoxAppPushTemp->setObjectName(QStringLiteral("comboBoxAppPushTempSwitch"));
    linkageRow->addWidget(m_pLabelLinkageScheme);
    linkageRow->addWidget(spacerLabel);
    linkageRow->addWidget(m_pCheckBoxLibCompareResult);
    linkageRow->addWidget(m_pCheckBoxStrAlarmDlg);
    linkageRow->addWidget(m_pCheckBoxAppSubscribe);
    linkageRow->addWidget(m_pComboBoxAppPushTemp);
    linkageRow->addStretch(1);
    outer->addLayout(linkageRow);

    auto *grid = new QGridLayout();
    m_pComboBoxMailTemp = new QComboBox(this);
    m_pComboBoxMailTemp->setObjectName(QStringLiteral("comboBoxMailTempSwitch"));
    auto *mailRow = new QHBoxLayout();
    mailRow->addWidget(m_pComboBoxMailTemp);
    buildLinkageGrid(grid, 1,
                     {QStringLiteral("checkBoxMail_2"), QStringLiteral("comboBoxMail_2"),
                      QStringLiteral("checkBoxIOOutput_2"), QStringLiteral("cellWidget%1")},
                     mailRow);
    outer->addLayout(grid);
    outer->addLayout(buildDefenceTimeRow());
    QMetaObject::connectSlotsByName(this);
}

void FaceCompareInfoDlg::initForm()
{
    m_pCheckBoxStrAlarmDlg->setStyleSheet(QStringLiteral(
            "QCheckBox::disabled:unchecked{background-color:rgb(20, 23, 28);color:rgb(118, "
            "121, 124)}"));
    connect(m_pSlider, &QSlider::valueChanged, this,
            &FaceCompareInfoDlg::slot_similarySliderChanged);
    connect(m_pLineEditSimilary, &QLineEdit::editingFinished, this,
            &FaceCompareInfoDlg::slot_lineEditSimilaryEditingFinished);
    for (QComboBox *combo : {m_pComboBoxAppPushTemp, m_pComboBoxMailTemp}) {
        combo->clear();
        combo->addItem(faceTr("TK_OverTemperaturePersonnel"), 2);
        combo->addItem(faceTr("TK_AllPerson"), 1);
    }
    m_pSlider->setRange(1, 100);
    m_pSlider->setValue(80);
    m_pLineEditSimilary->setText(QStringLiteral("80"));
    // A number out of the range is taken and then put into it, shown changed, so that the
    // field and the slider never tell two values (a validator would leave "150" standing).
    NumberEdit::setRange(m_pLineEditSimilary, 1, 100);
    m_pLineEditSimilary->setAlignment(Qt::AlignCenter);
    initSharedForm();
    retranslateTexts();
}

void FaceCompareInfoDlg::retranslateTexts()
{
    retranslateSharedTexts();
    m_pLabelSimilary->setText(faceTr("TK_Similarity"));
    m_pLabelGroupPerson->setText(faceTr("TK_FaceLib"));
    m_pCheckBoxStrAlarmDlg->setText(faceTr("TK_TriggerAlarm"));
    m_pCheckBoxAppSubscribe->setText(faceTr("TK_AppSubscribe"));
}

bool FaceCompareInfoDlg::eventFilter(QObject *watched, QEvent *event)
{
    return BaseWidget::eventFilter(watched, event);
}

QVector<Node> FaceCompareInfoDlg::libraryNodes() const
{
    return ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
}

void FaceCompareInfoDlg::expandLibraryTree()
{
    m_pTreeLibraries->expandFirstLevel();
}

void FaceCompareInfoDlg::slot_similarySliderChanged(int value)
{
    const QString text = QStringLiteral("%1").arg(value);
    if (m_pLineEditSimilary->text() == text)
        return;
    m_pLineEditSimilary->setText(text);
    // The slider's value is in the range: an earlier change note no longer applies.
    BaseWidget::markAdjustedInput(m_pLineEditSimilary, QString());
    m_pLineEditSimilary->setToolTip(NumberEdit::rangeText(1, 100));
}

void FaceCompareInfoDlg::slot_lineEditSimilaryEditingFinished()
{
    const int value = NumberEdit::clampShown(m_pLineEditSimilary, 1, 100);
    m_pSlider->setValue(value);
}

void FaceCompareInfoDlg::showStrategyFields(const ParlexAiCompareStrategy &s)
{
    const int similarity = int(s.get_similarity());
    m_pLineEditSimilary->setText(QStringLiteral("%1").arg(similarity));
    m_pSlider->setValue(similarity);
    if (isStrangerStrategy()) {
        m_pCheckBoxLibCompareResult->setChecked(s.get_show_stranger_info() != 0);
        m_pCheckBoxStrAlarmDlg->setChecked(s.get_trigger_stranger_alarm() != 0);
    } else {
        m_pCheckBoxLibCompareResult->setChecked(s.get_show_compare_info() != 0);
        m_pCheckBoxStrAlarmDlg->setChecked(s.get_trigger_compare_alarm() != 0);
    }
    m_pCheckBoxAppSubscribe->setChecked(s.get_trigger_app_push() == 1);
    m_pComboBoxAppPushTemp->setCurrentIndex(s.get_app_temp_type() == 1 ? 1 : 0);
    m_pComboBoxMailTemp->setCurrentIndex(s.get_mail_temp_type() == 1 ? 1 : 0);
}

bool FaceCompareInfoDlg::readStrategyFields(ParlexAiCompareStrategy &s)
{
    bool ok = false;
    const int similarity = m_pLineEditSimilary->text().trimmed().toInt(&ok);
    const bool similarityValid = ok && similarity >= 1 && similarity <= 100;
    if (!similarityValid)
        addInputError(QStringLiteral("TK_InvalidSimilarity"));
    s.set_similarity(float(similarity));
    const bool showResult = m_pCheckBoxLibCompareResult->isChecked();
    const bool alarm = m_pCheckBoxStrAlarmDlg->isChecked();
    if (isStrangerStrategy()) {
        s.set_show_stranger_info(showResult ? 1 : 0);
        s.set_trigger_stranger_alarm(alarm ? 1 : 0);
    } else {
        s.set_show_compare_info(showResult ? 1 : 0);
        s.set_trigger_compare_alarm(alarm ? 1 : 0);
    }
    s.set_trigger_app_push(m_pCheckBoxAppSubscribe->isChecked() ? 1 : 0);
    if (m_bTemperatureMode) {
        s.set_app_temp_type(m_pComboBoxAppPushTemp->currentData().toInt());
        s.set_mail_temp_type(m_pComboBoxMailTemp->currentData().toInt());
    } else {
        s.set_app_temp_type(1);
        s.set_mail_temp_type(1);
    }
    return similarityValid;
}

void FaceCompareInfoDlg::setStrangerStrategy(bool stranger)
{
    setNoLibraryTab(stranger);
}

void FaceCompareInfoDlg::showNoLibraryTab(bool)
{
    m_pCheckBoxStrAlarmDlg->setText(faceTr("TK_TriggerAlarm"));
}

void FaceCompareInfoDlg::setTemperatureMode(bool on)
{
    m_bTemperatureMode = on;
    m_pComboBoxAppPushTemp->setVisible(on);
    m_pComboBoxMailTemp->setVisible(on);
}
