/*
 * Builds one tab of the plate strategy form on top of CompareStrategyTab, whose helpers provide
 * the library row, tip, linkage grid and defence time row, while the code here adds the result and
 * alarm controls. The constructor creates the widgets first and then fills in texts and defaults.
 * showStrategyFields and readStrategyFields are a mirrored pair: both branch on isUnregisteredPage
 * to choose the stranger fields or the compare fields. Both also depend on the order of the two
 * alarm combo entries set in initForm.
 */
#include "pages/plates/strategy/LicensePlateInfoDlg.h"

#include "pages/plates/PlatesTr.h"

#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace plate_info_dlg {

// A field holding this value counts as not set; showStrategyFields shows it unchecked, just like
// 0.
constexpr int kUnsetValue = -99999;

} // namespace plate_info_dlg

LicensePlateInfoDlg::LicensePlateInfoDlg(QWidget *parent)
    : CompareStrategyTab(parent)
{
    // Must run before initForm, which uses the widgets created here without null checks. A virtual
    // call from a constructor stops at this class, so a subclass's own initForm would not run.
    buildForm();
    initForm();
}

LicensePlateInfoDlg::~LicensePlateInfoDlg() = default;

void LicensePlateInfoDlg::buildForm()
{
    setObjectName(QStringLiteral("LicensePlateInfoDlg"));
    resize(558, 605);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(12);

    m_pLabelLicensePlate = new QLabel(this);
    m_pLabelLicensePlate->setObjectName(QStringLiteral("labelLicensePlate"));
    // Stretch 1 gives spare height to the library row.
    outer->addLayout(
            buildLibraryRow(m_pLabelLicensePlate, QStringLiteral("treeViewLicensePlateGroup")), 1);
    outer->addWidget(buildTip());

    auto *linkageRow = new QHBoxLayout();
    linkageRow->setSpacing(30);
    m_pLabelLinkageScheme = new QLabel(this);
    m_pLabelLinkageScheme->setObjectName(QStringLiteral("labelLinkageScheme"));
    m_pLabelLinkageScheme->setMinimumWidth(138);
    m_pCheckBoxLibCompareResult = new QCheckBox(this);
    m_pCheckBoxLibCompareResult->setObjectName(QStringLiteral("checkBoxLibCompareResult"));
    auto *alarmPair = new QHBoxLayout();
    alarmPair->setSpacing(3);
    m_pCheckBoxLibAlarm = new QCheckBox(this);
    m_pCheckBoxLibAlarm->setObjectName(QStringLiteral("checkBoxLibAlarm"));
    m_pComboBoxAlm = new QComboBox(this);
    m_pComboBoxAlm->setObjectName(QStringLiteral("comboBoxAlm"));
    m_pComboBoxAlm->setMaximumHeight(28);
    alarmPair->addWidget(m_pCheckBoxLibAlarm);
    alarmPair->addWidget(m_pComboBoxAlm);
    linkageRow->addWidget(m_pLabelLinkageScheme);
    linkageRow->addWidget(m_pCheckBoxLibCompareResult);
    linkageRow->addLayout(alarmPair);
    linkageRow->addStretch(1);
    outer->addLayout(linkageRow);

    auto *grid = new QGridLayout();
    buildLinkageGrid(grid, 0,
                     {QStringLiteral("checkBoxMail"), QStringLiteral("comboBoxMail"),
                      QStringLiteral("checkBoxIOOutput"), QStringLiteral("cellWidget_%1")});
    outer->addLayout(grid);
    outer->addLayout(buildDefenceTimeRow());
    // Stays last, because it finds child widgets by object name and ignores those created or named
    // later.
    QMetaObject::connectSlotsByName(this);
}

void LicensePlateInfoDlg::initForm()
{
    m_pCheckBoxIOOutput->setStyleSheet(QStringLiteral(
            "QCheckBox::disabled:unchecked{background-color:rgb(20, 23, 28);color:rgb(118, "
            "121, 124)}"));
    // The order is fixed: index 0 is the expired alarm and index 1 the identified alarm. Showing
    // and reading a strategy work by index, so swapping the entries would swap the alarms.
    m_pComboBoxAlm->clear();
    m_pComboBoxAlm->addItem(plateTr("TK_ExpiredLicensePlateAlarm"));
    m_pComboBoxAlm->addItem(plateTr("TK_PlateIdentifiedAlarm"));
    // The alarm box starts checked; showStrategyFields replaces this once a strategy is shown.
    m_pCheckBoxLibAlarm->setChecked(true);
    initSharedForm();
    retranslateTexts();
}

void LicensePlateInfoDlg::retranslateTexts()
{
    retranslateSharedTexts();
    m_pLabelLicensePlate->setText(plateTr("TK_LicensePlateLib"));
    // On a library page the box has no text of its own, since the combo beside it names the alarm.
    m_pCheckBoxLibAlarm->setText(isUnregisteredPage() ? plateTr("TK_NoPutInLibAlm") : QString());
    // Texts are replaced in place so that the chosen index survives a language change; refilling
    // the combo would lose it. The count check skips a combo that does not hold both entries.
    if (m_pComboBoxAlm->count() == 2) {
        m_pComboBoxAlm->setItemText(0, plateTr("TK_ExpiredLicensePlateAlarm"));
        m_pComboBoxAlm->setItemText(1, plateTr("TK_PlateIdentifiedAlarm"));
    }
}

QVector<Node> LicensePlateInfoDlg::libraryNodes() const
{
    return ZRPClientAIManager::instance()->getLicensePlateGroupTreeNodes();
}

void LicensePlateInfoDlg::expandLibraryTree()
{
    m_pTreeLibraries->expandAllNodes();
}

// Plates found in no library have a single kind of alarm, so the combo is hidden and the check box
// carries the text instead.
void LicensePlateInfoDlg::showNoLibraryTab(bool unregistered)
{
    m_pCheckBoxLibAlarm->setText(unregistered ? plateTr("TK_NoPutInLibAlm") : QString());
    m_pComboBoxAlm->setVisible(!unregistered);
}

void LicensePlateInfoDlg::showStrategyFields(const ParlexAiCompareStrategy &s)
{
    using namespace plate_info_dlg;
    // The stranger flags count as set only when exactly 1. The return leaves the combo alone, as
    // it has no meaning on this page.
    if (isUnregisteredPage()) {
        m_pCheckBoxLibCompareResult->setChecked(s.get_show_stranger_info() == 1);
        m_pCheckBoxLibAlarm->setChecked(s.get_trigger_stranger_alarm() == 1);
        return;
    }
    // For example, -99999 and 0 both leave the box unchecked, while 1 checks it.
    m_pCheckBoxLibCompareResult->setChecked(s.get_show_compare_info() != kUnsetValue &&
                                            s.get_show_compare_info() != 0);
    // The combo can show one alarm only, so the compare alarm wins when both flags are 1.
    if (s.get_trigger_compare_alarm() == 1) {
        m_pCheckBoxLibAlarm->setChecked(true);
        m_pComboBoxAlm->setCurrentIndex(1);
    } else if (s.get_trigger_expired_alarm() == 1) {
        m_pCheckBoxLibAlarm->setChecked(true);
        m_pComboBoxAlm->setCurrentIndex(0);
    } else {
        // With neither alarm set, the combo keeps its current entry.
        m_pCheckBoxLibAlarm->setChecked(false);
    }
}

// Writes the plate-specific fields into the given strategy. Nothing read here can be invalid, so
// the result is always true.
bool LicensePlateInfoDlg::readStrategyFields(ParlexAiCompareStrategy &s)
{
    s.set_similarity(80.0f);
    // Type 3 is the one PlateStrategyRequests asks for and PlateCameraList looks for; another
    // value would hide the strategy from both.
    s.set_strategy_type(3);
    const bool result = m_pCheckBoxLibCompareResult->isChecked();
    const bool alarm = m_pCheckBoxLibAlarm->isChecked();
    if (isUnregisteredPage()) {
        s.set_trigger_stranger_alarm(alarm ? 1 : 0);
        s.set_show_stranger_info(result ? 1 : 0);
    } else {
        s.set_show_compare_info(result ? 1 : 0);
        // Index 0 goes to the expired flag and index 1 to the compare flag, as in
        // showStrategyFields.
        if (m_pComboBoxAlm->currentIndex() == 0)
            s.set_trigger_expired_alarm(alarm ? 1 : 0);
        else
            s.set_trigger_compare_alarm(alarm ? 1 : 0);
    }
    return true;
}
