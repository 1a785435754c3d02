#include "pages/plates/strategy/LicensePlateInfoDlg.h"

#include "media/strategy/CompareStrategyEditing.h"
#include "pages/plates/PlatesTr.h"
#include "platform/parlex/generated/ParlexCommonMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"

#include "app/style/BaseHelper.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/CellWidget.h"
#include "widgets/schedule/ScheduleTimeText.h"
#include "widgets/schedule/ScheduleTimeWidget.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace plate_info_dlg {

constexpr int kUnsetValue = -99999;
const QString kDefaultOutputDuration = QStringLiteral("5000");

} // namespace plate_info_dlg

LicensePlateInfoDlg::LicensePlateInfoDlg(QWidget *parent)
    : BaseWidget(parent)
{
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

    auto *libraryRow = new QHBoxLayout();
    auto *labelColumn = new QVBoxLayout();
    m_pLabelLicensePlate = new QLabel(this);
    m_pLabelLicensePlate->setObjectName(QStringLiteral("labelLicensePlate"));
    m_pLabelLicensePlate->setFixedWidth(130);
    labelColumn->addWidget(m_pLabelLicensePlate);
    labelColumn->addStretch(1);
    m_pTreeViewLicensePlateGroup = new KtTreeViewSimplify(this);
    m_pTreeViewLicensePlateGroup->setObjectName(QStringLiteral("treeViewLicensePlateGroup"));
    libraryRow->addLayout(labelColumn);
    libraryRow->addWidget(m_pTreeViewLicensePlateGroup, 1);
    outer->addLayout(libraryRow, 1);

    m_pLabelTip = new QLabel(this);
    m_pLabelTip->setObjectName(QStringLiteral("labelTip"));
    m_pLabelTip->setContentsMargins(170, 0, 0, 0);
    outer->addWidget(m_pLabelTip);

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
    grid->setContentsMargins(170, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    m_pCheckBoxMail = new QCheckBox(this);
    m_pCheckBoxMail->setObjectName(QStringLiteral("checkBoxMail"));
    m_pComboBoxMail = new QComboBox(this);
    m_pComboBoxMail->setObjectName(QStringLiteral("comboBoxMail"));
    m_pComboBoxMail->setMaximumHeight(28);
    grid->addWidget(m_pCheckBoxMail, 0, 0);
    grid->addWidget(m_pComboBoxMail, 0, 1);

    m_pCheckBoxIOOutput = new QCheckBox(this);
    m_pCheckBoxIOOutput->setObjectName(QStringLiteral("checkBoxIOOutput"));
    grid->addWidget(m_pCheckBoxIOOutput, 1, 0);
    auto *firstCells = new QHBoxLayout();
    auto *secondCells = new QHBoxLayout();
    for (int i = 1; i <= OutputCells; ++i) {
        auto *cell = new CellWidget(this);
        cell->setObjectName(QStringLiteral("cellWidget_%1").arg(i));
        cell->setFixedSize(20, 20);
        (i <= 8 ? firstCells : secondCells)->addWidget(cell);
        m_vecOutputCells << cell;
    }
    firstCells->addStretch(1);
    m_pCellSpacer = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    secondCells->addItem(m_pCellSpacer);
    secondCells->addStretch(1);
    grid->addLayout(firstCells, 1, 1);
    grid->addLayout(secondCells, 2, 1);

    QHBoxLayout *durationRow = CompareStrategyEditing::durationRow(
            this, m_pLabelDuration, m_pComboBoxDuration, m_pLineEditDuration, m_pLabelMillisecond);
    grid->addWidget(m_pLabelDuration, 3, 0);
    grid->addLayout(durationRow, 3, 1);
    outer->addLayout(grid);

    outer->addLayout(CompareStrategyEditing::defenceTimeRow(this, m_pLabelDefenceTime,
                                                            m_pButtonDefenceTime));
    QMetaObject::connectSlotsByName(this);
}

void LicensePlateInfoDlg::initForm()
{
    using namespace plate_info_dlg;
    BaseHelper::setWidgetStyle(m_pButtonDefenceTime, 0);
    m_pCheckBoxIOOutput->setStyleSheet(QStringLiteral(
            "QCheckBox::disabled:unchecked{background-color:rgb(20, 23, 28);color:rgb(118, "
            "121, 124)}"));
    m_pComboBoxAlm->clear();
    m_pComboBoxAlm->addItem(plateTr("TK_ExpiredLicensePlateAlarm"));
    m_pComboBoxAlm->addItem(plateTr("TK_PlateIdentifiedAlarm"));
    m_vecLibraryIds.clear();
    m_nStrategyId = 0;
    m_pLabelTip->setEnabled(false);
    initOutputCells();

    m_pScheduleTimeWidget = new ScheduleTimeWidget(this);
    m_pScheduleTimeWidget->hide();
    connect(m_pScheduleTimeWidget, &ScheduleTimeWidget::signal_SaveTime, this,
            &LicensePlateInfoDlg::slot_SaveTime);
    m_objScheduleTime.clear();
    for (int day = 0; day < ScheduleTimeParam::DayCount; ++day)
        m_objScheduleTime.append(ScheduleTimeSegment {day, 0, ScheduleTimeParam::DaySeconds});
    m_pScheduleTimeWidget->setScheduleTime(m_objScheduleTime);

    m_pCheckBoxLibCompareResult->setChecked(true);
    m_pCheckBoxLibAlarm->setChecked(true);
    loadLibraryTree();
    connectDurations(true);
    showDurationControls(false);
    m_pCellSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pLineEditDuration->setPlaceholderText(plateTr("TK_InvalidDuration"));
    m_pLineEditDuration->setValidator(new QIntValidator(1, MaxDuration, m_pLineEditDuration));
    retranslateTexts();
}

void LicensePlateInfoDlg::retranslateTexts()
{
    m_pLabelLicensePlate->setText(plateTr("TK_LicensePlateLib"));
    m_pLabelTip->setText(plateTr("TK_RightClickMultiple"));
    m_pLabelLinkageScheme->setText(plateTr("TK_LinkageScheme"));
    m_pCheckBoxLibCompareResult->setText(plateTr("TK_ShowCompareResult"));
    m_pCheckBoxMail->setText(plateTr("TK_SendMail"));
    m_pCheckBoxIOOutput->setText(plateTr("TK_IOOutput"));
    m_pLabelDuration->setText(plateTr("TK_Duration"));
    m_pLabelMillisecond->setText(plateTr("TK_Millisecond"));
    m_pLabelDefenceTime->setText(plateTr("TK_DefenceTime"));
    m_pButtonDefenceTime->setText(plateTr("TK_DefenceTime"));
    m_pCheckBoxLibAlarm->setText(m_bUnregistered ? plateTr("TK_NoPutInLibAlm") : QString());
    if (m_pComboBoxAlm->count() == 2) {
        m_pComboBoxAlm->setItemText(0, plateTr("TK_ExpiredLicensePlateAlarm"));
        m_pComboBoxAlm->setItemText(1, plateTr("TK_PlateIdentifiedAlarm"));
    }
    m_pLineEditDuration->setPlaceholderText(plateTr("TK_InvalidDuration"));
}

void LicensePlateInfoDlg::initOutputCells()
{
    for (int i = 0; i < m_vecOutputCells.size(); ++i) {
        CellWidget *cell = m_vecOutputCells.at(i);
        cell->hide();
        cell->setSelected(false);
        cell->setText(QString::number(i + 1));
    }
}

void LicensePlateInfoDlg::connectDurations(bool on)
{
    if (on) {
        connect(m_pComboBoxDuration, &QComboBox::currentTextChanged, this,
                &LicensePlateInfoDlg::slot_ioDurationComboxChanged, Qt::UniqueConnection);
        connect(m_pLineEditDuration, &QLineEdit::editingFinished, this,
                &LicensePlateInfoDlg::slot_ioDurationLineEditFinished, Qt::UniqueConnection);
    } else {
        disconnect(m_pComboBoxDuration, &QComboBox::currentTextChanged, this,
                   &LicensePlateInfoDlg::slot_ioDurationComboxChanged);
        disconnect(m_pLineEditDuration, &QLineEdit::editingFinished, this,
                   &LicensePlateInfoDlg::slot_ioDurationLineEditFinished);
    }
}

void LicensePlateInfoDlg::showDurationControls(bool show)
{
    m_pLabelDuration->setVisible(show);
    m_pComboBoxDuration->setVisible(show);
    m_pLineEditDuration->setVisible(show);
    m_pLabelMillisecond->setVisible(show);
}

void LicensePlateInfoDlg::setUnregisteredPage(bool unregistered)
{
    m_bUnregistered = unregistered;
    m_pCheckBoxLibAlarm->setText(unregistered ? plateTr("TK_NoPutInLibAlm") : QString());
    m_pComboBoxAlm->setVisible(!unregistered);
    loadLibraryTree();
}

void LicensePlateInfoDlg::loadLibraryTree()
{
    m_pTreeViewLicensePlateGroup->clear();
    m_pTreeViewLicensePlateGroup->setShowToolTip(true);
    m_pTreeViewLicensePlateGroup->setCheckable(true);
    QVector<Node> nodes = ZRPClientAIManager::instance()->getLicensePlateGroupTreeNodes();
    for (Node &node : nodes) {
        if (m_bNewStrategy) {
            node.checked = true;
            node.enabled = true;
        } else if (std::find(m_vecLibraryIds.begin(), m_vecLibraryIds.end(), node.id) !=
                   m_vecLibraryIds.end()) {
            node.checked = true;
            node.enabled = true;
        }
        if (m_bUnregistered)
            node.enabled = false;
    }
    if (!nodes.isEmpty()) {
        m_pTreeViewLicensePlateGroup->appendItemData(nodes, true);
        m_pTreeViewLicensePlateGroup->expandAllNodes();
    }
    m_pTreeViewLicensePlateGroup->setDragEnabled(true);
    m_pTreeViewLicensePlateGroup->setMultiSelection(false);
}

void LicensePlateInfoDlg::selectCellsOfMask(int mask)
{
    if (mask == plate_info_dlg::kUnsetValue)
        return;
    for (int i = 0; i < OutputCells; ++i) {
        CellWidget *cell = m_vecOutputCells.at(i);
        if (!cell->isHidden() && (mask & (1 << i)))
            cell->setSelected(true);
    }
}

void LicensePlateInfoDlg::setAlarmOutCount(int count)
{
    using namespace plate_info_dlg;
    // A device reports what it has; the page shows at most its 16 cells, and never a cell the
    // device lacks, whatever count came before.
    count = qBound(0, count, int(OutputCells));
    m_nAlarmOutCount = count;
    for (int i = 0; i < OutputCells; ++i) {
        CellWidget *cell = m_vecOutputCells.at(i);
        cell->setVisible(i < count);
        if (i >= count)
            cell->setSelected(false);
    }
    if (count == 0) {
        showDurationControls(false);
        return;
    }
    showDurationControls(true);
    connectDurations(false);
    // The port list follows the shown cells; durations already set stay.
    const QString shown = m_pComboBoxDuration->currentText();
    m_pComboBoxDuration->clear();
    for (int port = 1; port <= count; ++port) {
        m_pComboBoxDuration->addItem(QString::number(port));
        if (!m_mapOutputDuration.contains(port))
            m_mapOutputDuration.insert(port, kDefaultOutputDuration);
    }
    const int keep = m_pComboBoxDuration->findText(shown);
    m_pComboBoxDuration->setCurrentIndex(keep >= 0 ? keep : 0);
    m_pLineEditDuration->setText(
            m_mapOutputDuration.value(m_pComboBoxDuration->currentText().toInt()));
    connectDurations(true);
    if (count > 8)
        m_pCellSpacer->changeSize(20, 20, QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        m_pCellSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (layout())
        layout()->invalidate();
    selectCellsOfMask(m_objStrategy.get_io_port());
}

void LicensePlateInfoDlg::setMailStrategies(std::vector<ST_MSGMailStrategy> strategies)
{
    CompareStrategyEditing::fillMailStrategies(m_pComboBoxMail, strategies,
                                               m_objStrategy.get_mail_id());
}

void LicensePlateInfoDlg::setStrategy(ParlexArchiveCompareParam strategy)
{
    using namespace plate_info_dlg;
    const ParlexAiCompareStrategy &s = strategy.get_strategy();
    m_bNewStrategy = false;
    m_nStrategyId = s.get_id();
    m_objStrategy = s;

    if (m_bUnregistered) {
        m_pCheckBoxLibCompareResult->setChecked(s.get_show_stranger_info() == 1);
        m_pCheckBoxLibAlarm->setChecked(s.get_trigger_stranger_alarm() == 1);
    } else {
        m_pCheckBoxLibCompareResult->setChecked(s.get_show_compare_info() != kUnsetValue &&
                                                s.get_show_compare_info() != 0);
        if (s.get_trigger_compare_alarm() == 1) {
            m_pCheckBoxLibAlarm->setChecked(true);
            m_pComboBoxAlm->setCurrentIndex(1);
        } else if (s.get_trigger_expired_alarm() == 1) {
            m_pCheckBoxLibAlarm->setChecked(true);
            m_pComboBoxAlm->setCurrentIndex(0);
        } else {
            m_pCheckBoxLibAlarm->setChecked(false);
        }
    }
    m_pCheckBoxIOOutput->setChecked(s.get_trigger_io_alarm() == 1);
    m_pCheckBoxMail->setChecked(s.get_trigger_mail_alarm() == 1);
    const int mail = m_pComboBoxMail->findData(s.get_mail_id());
    if (mail >= 0)
        m_pComboBoxMail->setCurrentIndex(mail);
    selectCellsOfMask(s.get_io_port());

    if (!strategy.get_io_output_list().empty()) {
        connectDurations(false);
        m_pComboBoxDuration->clear();
        m_mapOutputDuration.clear();
        for (const IoOutputParam &out : strategy.get_io_output_list()) {
            // Only the ports the device has are offered; stored ones beyond keep no entry.
            if (m_nAlarmOutCount > 0 && out.get_port() > m_nAlarmOutCount)
                continue;
            m_pComboBoxDuration->addItem(QString::number(out.get_port()));
            m_mapOutputDuration.insert(out.get_port(),
                                       out.get_duration() < 1
                                               ? kDefaultOutputDuration
                                               : QString::number(out.get_duration()));
        }
        // Ports shown without a stored duration take the default.
        for (int port = 1; port <= m_nAlarmOutCount; ++port)
            if (!m_mapOutputDuration.contains(port)) {
                m_pComboBoxDuration->addItem(QString::number(port));
                m_mapOutputDuration.insert(port, kDefaultOutputDuration);
            }
        m_pComboBoxDuration->setCurrentIndex(0);
        m_pLineEditDuration->setText(
                m_mapOutputDuration.value(m_pComboBoxDuration->currentText().toInt()));
        connectDurations(true);
    }

    m_objScheduleTime =
            CompareStrategyEditing::scheduleOfSections(strategy.get_defence_time_sections());
    m_pScheduleTimeWidget->setScheduleTime(m_objScheduleTime);

    m_vecLibraryIds.clear();
    for (const auto &entry : strategy.get_library_map())
        m_vecLibraryIds.insert(m_vecLibraryIds.end(), entry.second.begin(), entry.second.end());
    loadLibraryTree();
}

bool LicensePlateInfoDlg::getStrategy(bool &isNew, ParlexArchiveCompareParam &strategy)
{
    using namespace plate_info_dlg;
    if (!m_pLineEditDuration->isHidden()) {
        bool ok = false;
        const int duration = m_pLineEditDuration->text().trimmed().toInt(&ok);
        if (!ok || duration < 1 || duration > MaxDuration)
            return false;
        // A duration typed but not yet confirmed belongs to the port shown.
        slot_ioDurationLineEditFinished();
    }
    ParlexAiCompareStrategy s;
    s.set_similarity(80.0f);
    s.set_strategy_type(3);
    s.set_show_stranger(0);
    s.set_show_stranger_info(0);
    s.set_show_compare_info(0);
    s.set_trigger_compare_alarm(0);
    s.set_trigger_stranger_alarm(0);
    s.set_trigger_expired_alarm(0);
    const bool result = m_pCheckBoxLibCompareResult->isChecked();
    const bool alarm = m_pCheckBoxLibAlarm->isChecked();
    if (m_bUnregistered) {
        s.set_trigger_stranger_alarm(alarm ? 1 : 0);
        s.set_show_stranger_info(result ? 1 : 0);
    } else {
        s.set_show_compare_info(result ? 1 : 0);
        if (m_pComboBoxAlm->currentIndex() == 0)
            s.set_trigger_expired_alarm(alarm ? 1 : 0);
        else
            s.set_trigger_compare_alarm(alarm ? 1 : 0);
    }
    if (!m_bNewStrategy)
        s.set_id(m_nStrategyId);

    // Only the cells shown (the device's outputs) are read and sent.
    int mask = 0;
    std::vector<IoOutputParam> outputs;
    for (int i = 0; i < OutputCells; ++i) {
        CellWidget *cell = m_vecOutputCells.at(i);
        if (cell->isHidden())
            continue;
        if (cell->isSelected())
            mask |= 1 << i;
        IoOutputParam out;
        out.set_port(i + 1);
        out.set_duration(m_mapOutputDuration.isEmpty()
                                 ? kUnsetValue
                                 : m_mapOutputDuration.value(i + 1, QStringLiteral("0")).toInt());
        out.set_selected(cell->isSelected());
        outputs.push_back(out);
    }
    s.set_mail_id(m_pComboBoxMail->count() > 0 ? m_pComboBoxMail->currentData().toInt() : 0);
    s.set_io_port(mask);
    s.set_trigger_mail_alarm(m_pCheckBoxMail->isChecked() ? 1 : 0);
    s.set_trigger_io_alarm(m_pCheckBoxIOOutput->isChecked() ? 1 : 0);
    s.set_recognition_type(m_bUnregistered ? 2 : 1);

    const std::vector<DefenceTimeSection> sections =
            CompareStrategyEditing::sectionsOfSchedule(m_objScheduleTime);
    strategy.set_strategy(s);
    strategy.set_io_output_list(outputs);
    strategy.set_defence_time_sections(sections);
    isNew = m_bNewStrategy;
    return true;
}

void LicensePlateInfoDlg::markStored(int id)
{
    m_bNewStrategy = false;
    m_nStrategyId = id;
    m_objStrategy.set_id(id);
}

void LicensePlateInfoDlg::getCheckedLibraryIds(std::vector<int> &ids)
{
    CompareStrategyEditing::checkedLibraryIds(m_pTreeViewLicensePlateGroup, ids);
}

void LicensePlateInfoDlg::getUncheckedLibraryIds(QVector<int> &ids)
{
    CompareStrategyEditing::uncheckedLibraryIds(m_pTreeViewLicensePlateGroup, ids);
}

void LicensePlateInfoDlg::getAllLibraryNodes(QVector<Node> &nodes)
{
    m_pTreeViewLicensePlateGroup->getAllItemData(nodes);
}

void LicensePlateInfoDlg::refreshLibraryStates(QVector<Node> nodes, QVector<int> taken,
                                               QVector<int> free)
{
    CompareStrategyEditing::updateLibraryStates(m_pTreeViewLicensePlateGroup, std::move(nodes),
                                                taken, free, m_bUnregistered);
}

void LicensePlateInfoDlg::on_pushButtonDefenceTime_clicked()
{
    if (m_pScheduleTimeWidget->isHidden())
        m_pScheduleTimeWidget->showInCenter();
}

void LicensePlateInfoDlg::slot_SaveTime(ScheduleTimeParam schedule)
{
    if (!m_pScheduleTimeWidget->isHidden())
        m_pScheduleTimeWidget->hide();
    m_objScheduleTime = schedule;
}

void LicensePlateInfoDlg::slot_ioDurationComboxChanged(const QString &port)
{
    CompareStrategyEditing::showPortDuration(m_pLineEditDuration, m_mapOutputDuration, port);
}

void LicensePlateInfoDlg::slot_ioDurationLineEditFinished()
{
    CompareStrategyEditing::keepPortDuration(m_pComboBoxDuration, m_pLineEditDuration,
                                             m_mapOutputDuration);
}
