#include "media/strategy/CompareStrategyTab.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "media/strategy/CompareStrategyEditing.h"
#include "platform/parlex/generated/ParlexCommonMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "widgets/controls/CellWidget.h"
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

#include <algorithm>

namespace compare_strategy_tab {

constexpr int kUnset = -99999;
const QString kDefaultDuration = QStringLiteral("5000");

QString tr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// An integer field's value when its whole text is one within [low, high].
bool intIn(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= low && value <= high;
}

} // namespace compare_strategy_tab

CompareStrategyTab::CompareStrategyTab(QWidget *parent)
    : BaseWidget(parent)
{
}

CompareStrategyTab::~CompareStrategyTab() = default;

QLayout *CompareStrategyTab::buildLibraryRow(QLabel *label, const QString &treeName)
{
    auto *row = new QHBoxLayout();
    label->setFixedWidth(130);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pTreeLibraries = new KtTreeViewSimplify(this);
    m_pTreeLibraries->setObjectName(treeName);
    row->addWidget(label);
    row->addWidget(m_pTreeLibraries, 1);
    return row;
}

QLabel *CompareStrategyTab::buildTip()
{
    m_pLabelTip = new QLabel(this);
    m_pLabelTip->setObjectName(QStringLiteral("labelTip"));
    m_pLabelTip->setContentsMargins(170, 0, 0, 0);
    return m_pLabelTip;
}

void CompareStrategyTab::buildLinkageGrid(QGridLayout *grid, int row, const ControlNames &names,
                                          QLayout *mailRow)
{
    grid->setContentsMargins(170, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    m_pCheckBoxMail = new QCheckBox(this);
    m_pCheckBoxMail->setObjectName(names.mailBox);
    m_pComboBoxMail = new QComboBox(this);
    m_pComboBoxMail->setObjectName(names.mailCombo);
    m_pComboBoxMail->setMaximumHeight(28);
    grid->addWidget(m_pCheckBoxMail, row, 0);
    if (mailRow) {
        if (auto *box = qobject_cast<QBoxLayout *>(mailRow))
            box->insertWidget(0, m_pComboBoxMail, 1);
        grid->addLayout(mailRow, row, 1);
    } else {
        grid->addWidget(m_pComboBoxMail, row, 1);
    }

    m_pCheckBoxIOOutput = new QCheckBox(this);
    m_pCheckBoxIOOutput->setObjectName(names.outputBox);
    grid->addWidget(m_pCheckBoxIOOutput, row + 1, 0);
    auto *firstCells = new QHBoxLayout();
    auto *secondCells = new QHBoxLayout();
    for (int i = 1; i <= OutputCells; ++i) {
        auto *cell = new CellWidget(this);
        cell->setObjectName(names.cellFormat.arg(i));
        cell->setFixedSize(20, 20);
        (i <= 8 ? firstCells : secondCells)->addWidget(cell);
        m_vecOutputCells << cell;
    }
    firstCells->addStretch(1);
    m_pCellSpacer = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    secondCells->addItem(m_pCellSpacer);
    secondCells->addStretch(1);
    grid->addLayout(firstCells, row + 1, 1);
    grid->addLayout(secondCells, row + 2, 1);

    QHBoxLayout *durations = CompareStrategyEditing::durationRow(
            this, m_pLabelDuration, m_pComboBoxDuration, m_pLineEditDuration, m_pLabelMillisecond);
    grid->addWidget(m_pLabelDuration, row + 3, 0);
    grid->addLayout(durations, row + 3, 1);
}

QLayout *CompareStrategyTab::buildDefenceTimeRow()
{
    return CompareStrategyEditing::defenceTimeRow(this, m_pLabelDefenceTime, m_pButtonDefenceTime);
}

void CompareStrategyTab::initSharedForm()
{
    BaseHelper::setWidgetStyle(m_pButtonDefenceTime, 0);
    for (int i = 0; i < m_vecOutputCells.size(); ++i) {
        CellWidget *cell = m_vecOutputCells.at(i);
        cell->hide();
        cell->setSelected(false);
        cell->setText(QString::number(i + 1));
    }
    m_pLabelTip->setEnabled(false);

    m_pScheduleTimeWidget = new ScheduleTimeWidget(this);
    m_pScheduleTimeWidget->hide();
    connect(m_pScheduleTimeWidget, &ScheduleTimeWidget::signal_SaveTime, this,
            &CompareStrategyTab::slot_SaveTime);
    m_objDefenceTime.clear();
    for (int day = 0; day < ScheduleTimeParam::DayCount; ++day)
        m_objDefenceTime.append(ScheduleTimeSegment {day, 0, ScheduleTimeParam::DaySeconds});
    m_pScheduleTimeWidget->setScheduleTime(m_objDefenceTime);

    m_pCheckBoxLibCompareResult->setChecked(true);
    loadLibraryTree();
    connectDurations(true);
    showDurationControls(false);
    m_pCellSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pLineEditDuration->setValidator(new QIntValidator(1, MaxDuration, m_pLineEditDuration));
}

void CompareStrategyTab::retranslateSharedTexts()
{
    using compare_strategy_tab::tr;
    m_pLabelTip->setText(tr("TK_RightClickMultiple"));
    m_pLabelLinkageScheme->setText(tr("TK_LinkageScheme"));
    m_pCheckBoxLibCompareResult->setText(tr("TK_ShowCompareResult"));
    m_pCheckBoxMail->setText(tr("TK_SendMail"));
    m_pCheckBoxIOOutput->setText(tr("TK_IOOutput"));
    m_pLabelDuration->setText(tr("TK_Duration"));
    m_pLabelMillisecond->setText(tr("TK_Millisecond"));
    m_pLabelDefenceTime->setText(tr("TK_DefenceTime"));
    m_pButtonDefenceTime->setText(tr("TK_DefenceTime"));
    m_pLineEditDuration->setPlaceholderText(tr("TK_InvalidDuration"));
}

void CompareStrategyTab::connectDurations(bool on)
{
    if (on) {
        connect(m_pComboBoxDuration, &QComboBox::currentTextChanged, this,
                &CompareStrategyTab::slot_ioDurationComboxChanged, Qt::UniqueConnection);
        connect(m_pLineEditDuration, &QLineEdit::editingFinished, this,
                &CompareStrategyTab::slot_ioDurationLineEditFinished, Qt::UniqueConnection);
    } else {
        disconnect(m_pComboBoxDuration, &QComboBox::currentTextChanged, this,
                   &CompareStrategyTab::slot_ioDurationComboxChanged);
        disconnect(m_pLineEditDuration, &QLineEdit::editingFinished, this,
                   &CompareStrategyTab::slot_ioDurationLineEditFinished);
    }
}

void CompareStrategyTab::showDurationControls(bool show)
{
    m_pLabelDuration->setVisible(show);
    m_pComboBoxDuration->setVisible(show);
    m_pLineEditDuration->setVisible(show);
    m_pLabelMillisecond->setVisible(show);
}

void CompareStrategyTab::setNoLibraryTab(bool noLibrary)
{
    m_bNoLibraryTab = noLibrary;
    showNoLibraryTab(noLibrary);
    loadLibraryTree();
}

void CompareStrategyTab::loadLibraryTree()
{
    m_pTreeLibraries->clear();
    m_pTreeLibraries->setShowToolTip(true);
    m_pTreeLibraries->setCheckable(true);
    QVector<Node> nodes = libraryNodes();
    for (Node &node : nodes) {
        if (m_bNewStrategy) {
            node.checked = true;
            node.enabled = true;
        } else if (std::find(m_vecLibraryIds.begin(), m_vecLibraryIds.end(), node.id) !=
                   m_vecLibraryIds.end()) {
            node.checked = true;
            node.enabled = true;
        }
        if (m_bNoLibraryTab)
            node.enabled = false;
    }
    if (!nodes.isEmpty()) {
        m_pTreeLibraries->appendItemData(nodes, true);
        expandLibraryTree();
    }
    m_pTreeLibraries->setDragEnabled(true);
    m_pTreeLibraries->setMultiSelection(false);
}

void CompareStrategyTab::selectCellsOfMask(int mask)
{
    if (mask == compare_strategy_tab::kUnset)
        return;
    for (int i = 0; i < OutputCells; ++i) {
        CellWidget *cell = m_vecOutputCells.at(i);
        if (!cell->isHidden() && (mask & (1 << i)))
            cell->setSelected(true);
    }
}

void CompareStrategyTab::setOutputCount(int count)
{
    using compare_strategy_tab::kDefaultDuration;
    // A device reports what it has; the tab shows at most its 16 cells, and never a cell the
    // device lacks, whatever count came before.
    count = qBound(0, count, int(OutputCells));
    m_nOutputCount = count;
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
    // A duration typed but not yet confirmed stays with its port.
    if (!m_pLineEditDuration->isHidden())
        slot_ioDurationLineEditFinished();
    showDurationControls(true);
    connectDurations(false);
    // The port list follows the shown cells; durations already set stay.
    const QString shown = m_pComboBoxDuration->currentText();
    m_pComboBoxDuration->clear();
    for (int port = 1; port <= count; ++port) {
        m_pComboBoxDuration->addItem(QString::number(port));
        if (!m_mapPortDurations.contains(port))
            m_mapPortDurations.insert(port, kDefaultDuration);
    }
    const int keep = m_pComboBoxDuration->findText(shown);
    m_pComboBoxDuration->setCurrentIndex(keep >= 0 ? keep : 0);
    m_pLineEditDuration->setText(
            m_mapPortDurations.value(m_pComboBoxDuration->currentText().toInt()));
    connectDurations(true);
    if (count > 8)
        m_pCellSpacer->changeSize(20, 20, QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        m_pCellSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (layout())
        layout()->invalidate();
    selectCellsOfMask(m_objStrategy.get_io_port());
}

void CompareStrategyTab::setMailStrategies(std::vector<ST_MSGMailStrategy> strategies)
{
    CompareStrategyEditing::fillMailStrategies(m_pComboBoxMail, strategies,
                                               m_objStrategy.get_mail_id());
}

void CompareStrategyTab::showDurations(const std::vector<IoOutputParam> &outputs)
{
    using compare_strategy_tab::kDefaultDuration;
    if (outputs.empty())
        return;
    connectDurations(false);
    m_pComboBoxDuration->clear();
    m_mapPortDurations.clear();
    for (const IoOutputParam &out : outputs) {
        // Only the ports the device has are offered; stored ones beyond keep no entry.
        if (m_nOutputCount > 0 && out.get_port() > m_nOutputCount)
            continue;
        m_pComboBoxDuration->addItem(QString::number(out.get_port()));
        m_mapPortDurations.insert(out.get_port(),
                                  out.get_duration() < 1 ? kDefaultDuration
                                                         : QString::number(out.get_duration()));
    }
    // Ports shown without a stored duration take the default.
    for (int port = 1; port <= m_nOutputCount; ++port)
        if (!m_mapPortDurations.contains(port)) {
            m_pComboBoxDuration->addItem(QString::number(port));
            m_mapPortDurations.insert(port, kDefaultDuration);
        }
    m_pComboBoxDuration->setCurrentIndex(0);
    m_pLineEditDuration->setText(
            m_mapPortDurations.value(m_pComboBoxDuration->currentText().toInt()));
    connectDurations(true);
}

void CompareStrategyTab::setStrategy(ParlexArchiveCompareParam param)
{
    const ParlexAiCompareStrategy &s = param.get_strategy();
    m_bNewStrategy = false;
    m_nStrategyId = s.get_id();
    m_objStrategy = s;

    showStrategyFields(s);
    m_pCheckBoxIOOutput->setChecked(s.get_trigger_io_alarm() == 1);
    m_pCheckBoxMail->setChecked(s.get_trigger_mail_alarm() == 1);
    const int mail = m_pComboBoxMail->findData(s.get_mail_id());
    if (mail >= 0)
        m_pComboBoxMail->setCurrentIndex(mail);
    selectCellsOfMask(s.get_io_port());
    showDurations(param.get_io_output_list());

    m_objDefenceTime =
            CompareStrategyEditing::scheduleOfSections(param.get_defence_time_sections());
    m_pScheduleTimeWidget->setScheduleTime(m_objDefenceTime);

    m_vecLibraryIds.clear();
    for (const auto &entry : param.get_library_map())
        m_vecLibraryIds.insert(m_vecLibraryIds.end(), entry.second.begin(), entry.second.end());
    loadLibraryTree();
}

bool CompareStrategyTab::readDurations()
{
    using compare_strategy_tab::intIn;
    if (m_pLineEditDuration->isHidden())
        return true;
    if (!intIn(m_pLineEditDuration->text(), 1, MaxDuration))
        return false;
    // A duration typed but not yet confirmed belongs to the port shown.
    slot_ioDurationLineEditFinished();
    // Every stored duration of a shown port must be valid too.
    for (int i = 0; i < OutputCells; ++i) {
        if (m_vecOutputCells.at(i)->isHidden() || !m_mapPortDurations.contains(i + 1))
            continue;
        if (!intIn(m_mapPortDurations.value(i + 1), 1, MaxDuration))
            return false;
    }
    return true;
}

bool CompareStrategyTab::getStrategy(bool &isNew, ParlexArchiveCompareParam &param)
{
    using compare_strategy_tab::kUnset;
    m_listInputErrors.clear();
    if (!readDurations())
        addInputError(QStringLiteral("TK_InvalidDuration"));
    ParlexAiCompareStrategy s;
    s.set_show_stranger(0);
    s.set_show_stranger_info(0);
    s.set_show_compare_info(0);
    s.set_trigger_compare_alarm(0);
    s.set_trigger_stranger_alarm(0);
    s.set_trigger_expired_alarm(0);
    const bool fieldsRead = readStrategyFields(s);
    if (!fieldsRead || !m_listInputErrors.isEmpty())
        return false;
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
        out.set_duration(m_mapPortDurations.isEmpty()
                                 ? kUnset
                                 : m_mapPortDurations.value(i + 1, QStringLiteral("0")).toInt());
        out.set_selected(cell->isSelected());
        outputs.push_back(out);
    }
    s.set_mail_id(m_pComboBoxMail->count() > 0 ? m_pComboBoxMail->currentData().toInt() : 0);
    s.set_io_port(mask);
    s.set_trigger_mail_alarm(m_pCheckBoxMail->isChecked() ? 1 : 0);
    s.set_trigger_io_alarm(m_pCheckBoxIOOutput->isChecked() ? 1 : 0);
    s.set_recognition_type(m_bNoLibraryTab ? 2 : 1);

    param.set_strategy(s);
    param.set_io_output_list(outputs);
    param.set_defence_time_sections(CompareStrategyEditing::sectionsOfSchedule(m_objDefenceTime));
    isNew = m_bNewStrategy;
    return true;
}

void CompareStrategyTab::markStored(int id)
{
    m_bNewStrategy = false;
    m_nStrategyId = id;
    m_objStrategy.set_id(id);
}

void CompareStrategyTab::getCheckedLibraryIds(std::vector<int> &ids)
{
    CompareStrategyEditing::checkedLibraryIds(m_pTreeLibraries, ids);
}

void CompareStrategyTab::getUncheckedLibraryIds(QVector<int> &ids)
{
    CompareStrategyEditing::uncheckedLibraryIds(m_pTreeLibraries, ids);
}

void CompareStrategyTab::getAllLibraryNodes(QVector<Node> &nodes)
{
    m_pTreeLibraries->getAllItemData(nodes);
}

void CompareStrategyTab::updateLibraryStates(QVector<Node> nodes, QVector<int> taken,
                                             QVector<int> released)
{
    CompareStrategyEditing::updateLibraryStates(m_pTreeLibraries, std::move(nodes), taken, released,
                                                m_bNoLibraryTab);
}

void CompareStrategyTab::on_pushButtonDefenceTime_clicked()
{
    if (m_pScheduleTimeWidget->isHidden())
        m_pScheduleTimeWidget->showInCenter();
}

void CompareStrategyTab::slot_SaveTime(ScheduleTimeParam schedule)
{
    if (!m_pScheduleTimeWidget->isHidden())
        m_pScheduleTimeWidget->hide();
    m_objDefenceTime = schedule;
}

void CompareStrategyTab::slot_ioDurationComboxChanged(const QString &port)
{
    CompareStrategyEditing::showPortDuration(m_pLineEditDuration, m_mapPortDurations, port);
}

void CompareStrategyTab::slot_ioDurationLineEditFinished()
{
    CompareStrategyEditing::keepPortDuration(m_pComboBoxDuration, m_pLineEditDuration,
                                             m_mapPortDurations);
}
