#include "pages/face/strategy/FaceCompareInfoDlg.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "media/strategy/CompareStrategyEditing.h"
#include "pages/face/library/FaceLibTr.h"
#include "platform/parlex/generated/ParlexCommonMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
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
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int kUnset = -99999;
constexpr int kPorts = 16;
constexpr int kMaxDurationFaceCompareInfoDlg = 999999;
const QString kDefaultDuration = QStringLiteral("5000");

// An integer field's value when its whole text is one within [low, high].
bool intIn(const QString &text, int low, int high, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && value >= low && value <= high;
}

} // namespace

FaceCompareInfoDlg::FaceCompareInfoDlg(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

void FaceCompareInfoDlg::buildForm()
{
    resize(615, 596);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(12);

    auto *libraryRow = new QHBoxLayout();
    m_pLabelGroupPerson = new QLabel(this);
    m_pLabelGroupPerson->setObjectName(QStringLiteral("labelGroupPerson"));
    m_pLabelGroupPerson->setFixedWidth(130);
    m_pLabelGroupPerson->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pTreeViewPersonGroup = new KtTreeViewSimplify(this);
    m_pTreeViewPersonGroup->setObjectName(QStringLiteral("treeViewPersonGroup"));
    libraryRow->addWidget(m_pLabelGroupPerson);
    libraryRow->addWidget(m_pTreeViewPersonGroup, 1);
    outer->addLayout(libraryRow, 1);

    m_pLabelTip = new QLabel(this);
    m_pLabelTip->setObjectName(QStringLiteral("labelTip"));
    m_pLabelTip->setContentsMargins(170, 0, 0, 0);
    outer->addWidget(m_pLabelTip);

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

    m_pLinkageGrid = new QGridLayout();
    m_pLinkageGrid->setContentsMargins(170, 0, 0, 0);
    m_pLinkageGrid->setHorizontalSpacing(12);
    m_pCheckBoxMail = new QCheckBox(this);
    m_pCheckBoxMail->setObjectName(QStringLiteral("checkBoxMail_2"));
    m_pComboBoxMail = new QComboBox(this);
    m_pComboBoxMail->setObjectName(QStringLiteral("comboBoxMail_2"));
    m_pComboBoxMail->setMaximumHeight(28);
    m_pComboBoxMailTemp = new QComboBox(this);
    m_pComboBoxMailTemp->setObjectName(QStringLiteral("comboBoxMailTempSwitch"));
    auto *mailRow = new QHBoxLayout();
    mailRow->addWidget(m_pComboBoxMail, 1);
    mailRow->addWidget(m_pComboBoxMailTemp);
    m_pLinkageGrid->addWidget(m_pCheckBoxMail, 1, 0);
    m_pLinkageGrid->addLayout(mailRow, 1, 1);

    m_pCheckBoxIOOutput = new QCheckBox(this);
    m_pCheckBoxIOOutput->setObjectName(QStringLiteral("checkBoxIOOutput_2"));
    m_pLinkageGrid->addWidget(m_pCheckBoxIOOutput, 2, 0);
    auto *cellsFirst = new QHBoxLayout();
    auto *cellsSecond = new QHBoxLayout();
    for (int i = 1; i <= kPorts; ++i) {
        auto *cell = new CellWidget(this);
        cell->setObjectName(QStringLiteral("cellWidget%1").arg(i));
        cell->setFixedSize(20, 20);
        (i <= 8 ? cellsFirst : cellsSecond)->addWidget(cell);
        m_listIOPortCells << cell;
    }
    cellsFirst->addStretch(1);
    m_pCellSpacer = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    cellsSecond->addItem(m_pCellSpacer);
    cellsSecond->addStretch(1);
    m_pLinkageGrid->addLayout(cellsFirst, 2, 1);
    m_pLinkageGrid->addLayout(cellsSecond, 3, 1);

    QHBoxLayout *durationRow = CompareStrategyEditing::durationRow(
            this, m_pLabelDuration, m_pComboBoxDuration, m_pLineEditDuration, m_pLabelMillisecond);
    m_pLinkageGrid->addWidget(m_pLabelDuration, 4, 0);
    m_pLinkageGrid->addLayout(durationRow, 4, 1);
    outer->addLayout(m_pLinkageGrid);

    outer->addLayout(CompareStrategyEditing::defenceTimeRow(this, m_pLabelDefenceTime,
                                                            m_pButtonDefenceTime));
    QMetaObject::connectSlotsByName(this);
}

void FaceCompareInfoDlg::initForm()
{
    BaseHelper::setWidgetStyle(m_pButtonDefenceTime, 0);
    m_pCheckBoxStrAlarmDlg->setStyleSheet(QStringLiteral(
            "QCheckBox::disabled:unchecked{background-color:rgb(20, 23, 28);color:rgb(118, "
            "121, 124)}"));
    for (int i = 0; i < m_listIOPortCells.size(); ++i) {
        CellWidget *cell = m_listIOPortCells.at(i);
        cell->hide();
        cell->setSelected(false);
        cell->setText(QString::number(i + 1));
    }
    connect(m_pSlider, &QSlider::valueChanged, this,
            &FaceCompareInfoDlg::slot_similarySliderChanged);
    connect(m_pLineEditSimilary, &QLineEdit::editingFinished, this,
            &FaceCompareInfoDlg::slot_lineEditSimilaryEditingFinished);
    for (QComboBox *combo : {m_pComboBoxAppPushTemp, m_pComboBoxMailTemp}) {
        combo->clear();
        combo->addItem(faceTr("TK_OverTemperaturePersonnel"), 2);
        combo->addItem(faceTr("TK_AllPerson"), 1);
    }
    m_bNewStrategy = true;
    m_listLibraryIds.clear();
    m_nStrategyId = 0;
    m_pLabelTip->setEnabled(false);
    m_pSlider->setRange(1, 100);
    m_pSlider->setValue(80);
    m_pLineEditSimilary->setText(QStringLiteral("80"));
    m_pLineEditSimilary->setValidator(new QIntValidator(1, 100, m_pLineEditSimilary));
    m_pLineEditSimilary->setAlignment(Qt::AlignCenter);

    m_pScheduleTimeWidget = new ScheduleTimeWidget(this);
    m_pScheduleTimeWidget->hide();
    connect(m_pScheduleTimeWidget, &ScheduleTimeWidget::signal_SaveTime, this,
            &FaceCompareInfoDlg::slot_SaveTime);
    m_objDefenceTime.clear();
    for (int day = 0; day < ScheduleTimeParam::DayCount; ++day)
        m_objDefenceTime.append(ScheduleTimeSegment {day, 0, ScheduleTimeParam::DaySeconds});
    m_pScheduleTimeWidget->setScheduleTime(m_objDefenceTime);

    m_pCheckBoxLibCompareResult->setChecked(true);
    loadLibraryTree();

    connectDurations(true);
    showDurationControls(false);
    m_pLineEditDuration->setPlaceholderText(faceTr("TK_InvalidDuration"));
    m_pLineEditDuration->setValidator(
            new QIntValidator(1, kMaxDurationFaceCompareInfoDlg, m_pLineEditDuration));
    m_pCellSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    retranslateTexts();
}

void FaceCompareInfoDlg::retranslateTexts()
{
    m_pLabelSimilary->setText(faceTr("TK_Similarity"));
    m_pLabelGroupPerson->setText(faceTr("TK_FaceLib"));
    m_pLabelTip->setText(faceTr("TK_RightClickMultiple"));
    m_pLabelLinkageScheme->setText(faceTr("TK_LinkageScheme"));
    m_pCheckBoxLibCompareResult->setText(faceTr("TK_ShowCompareResult"));
    m_pCheckBoxMail->setText(faceTr("TK_SendMail"));
    m_pCheckBoxIOOutput->setText(faceTr("TK_IOOutput"));
    m_pLabelDuration->setText(faceTr("TK_Duration"));
    m_pCheckBoxStrAlarmDlg->setText(faceTr("TK_TriggerAlarm"));
    m_pCheckBoxAppSubscribe->setText(faceTr("TK_AppSubscribe"));
    m_pLabelMillisecond->setText(faceTr("TK_Millisecond"));
    m_pLabelDefenceTime->setText(faceTr("TK_DefenceTime"));
    m_pButtonDefenceTime->setText(faceTr("TK_DefenceTime"));
}

bool FaceCompareInfoDlg::eventFilter(QObject *watched, QEvent *event)
{
    return BaseWidget::eventFilter(watched, event);
}

void FaceCompareInfoDlg::connectDurations(bool on)
{
    if (on) {
        connect(m_pComboBoxDuration, &QComboBox::currentTextChanged, this,
                &FaceCompareInfoDlg::slot_ioDurationComboxChanged, Qt::UniqueConnection);
        connect(m_pLineEditDuration, &QLineEdit::editingFinished, this,
                &FaceCompareInfoDlg::slot_ioDurationLineEditFinished, Qt::UniqueConnection);
    } else {
        disconnect(m_pComboBoxDuration, &QComboBox::currentTextChanged, this,
                   &FaceCompareInfoDlg::slot_ioDurationComboxChanged);
        disconnect(m_pLineEditDuration, &QLineEdit::editingFinished, this,
                   &FaceCompareInfoDlg::slot_ioDurationLineEditFinished);
    }
}

void FaceCompareInfoDlg::showDurationControls(bool show)
{
    m_pLabelDuration->setVisible(show);
    m_pComboBoxDuration->setVisible(show);
    m_pLineEditDuration->setVisible(show);
    m_pLabelMillisecond->setVisible(show);
}

void FaceCompareInfoDlg::loadLibraryTree()
{
    m_pTreeViewPersonGroup->clear();
    m_pTreeViewPersonGroup->setShowToolTip(true);
    m_pTreeViewPersonGroup->setCheckable(true);
    QVector<Node> nodes = ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
    for (Node &node : nodes) {
        if (m_bNewStrategy) {
            node.checked = true;
            node.enabled = true;
        } else if (!m_listLibraryIds.isEmpty() && m_listLibraryIds.contains(node.id)) {
            node.checked = true;
            node.enabled = true;
        }
        if (m_bStrangerStrategy)
            node.enabled = false;
    }
    if (!nodes.isEmpty()) {
        m_pTreeViewPersonGroup->appendItemData(nodes, true);
        m_pTreeViewPersonGroup->expandFirstLevel();
    }
    m_pTreeViewPersonGroup->setDragEnabled(true);
    m_pTreeViewPersonGroup->setMultiSelection(false);
}

void FaceCompareInfoDlg::slot_similarySliderChanged(int value)
{
    m_pLineEditSimilary->setText(QStringLiteral("%1").arg(value));
}

void FaceCompareInfoDlg::slot_lineEditSimilaryEditingFinished()
{
    const int value = m_pLineEditSimilary->text().toInt();
    m_pSlider->setValue(value);
    m_pLineEditSimilary->setText(QStringLiteral("%1").arg(m_pSlider->value()));
}

void FaceCompareInfoDlg::setIOOutputCount(int count)
{
    if (count > kPorts || count < 0)
        return;
    if (count == 0) {
        for (CellWidget *cell : qAsConst(m_listIOPortCells))
            cell->hide();
        showDurationControls(false);
        return;
    }
    showDurationControls(true);
    for (int i = 0; i < kPorts; ++i)
        m_listIOPortCells.at(i)->setVisible(i < count);
    if (m_mapPortDurations.isEmpty()) {
        connectDurations(false);
        for (int port = 1; port <= count; ++port) {
            m_pComboBoxDuration->addItem(QString::number(port));
            m_mapPortDurations.insert(port, kDefaultDuration);
        }
        if (m_pComboBoxDuration->count() > 0) {
            m_pComboBoxDuration->setCurrentIndex(0);
            m_pLineEditDuration->setText(
                    m_mapPortDurations.value(m_pComboBoxDuration->currentText().toInt()));
        }
        connectDurations(true);
    }
    if (count > 8)
        m_pCellSpacer->changeSize(20, 20, QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        m_pCellSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (layout())
        layout()->invalidate();
    const int mask = m_objEditStrategy.get_io_port();
    if (mask != kUnset)
        for (int i = 0; i < count; ++i)
            if (mask & (1 << i))
                m_listIOPortCells.at(i)->setSelected(true);
}

void FaceCompareInfoDlg::slot_ioDurationComboxChanged(const QString &port)
{
    CompareStrategyEditing::showPortDuration(m_pLineEditDuration, m_mapPortDurations, port);
}

void FaceCompareInfoDlg::slot_ioDurationLineEditFinished()
{
    CompareStrategyEditing::keepPortDuration(m_pComboBoxDuration, m_pLineEditDuration,
                                             m_mapPortDurations);
}

void FaceCompareInfoDlg::setMailStrategies(std::vector<ST_MSGMailStrategy> strategies)
{
    CompareStrategyEditing::fillMailStrategies(m_pComboBoxMail, strategies,
                                               m_objEditStrategy.get_mail_id());
}

void FaceCompareInfoDlg::setStrategy(ParlexArchiveCompareParam param)
{
    const ParlexAiCompareStrategy &s = param.get_strategy();
    m_bNewStrategy = false;
    m_nStrategyId = s.get_id();
    m_objEditStrategy = s;

    const int similarity = int(s.get_similarity());
    m_pLineEditSimilary->setText(QStringLiteral("%1").arg(similarity));
    m_pSlider->setValue(similarity);

    if (m_bStrangerStrategy) {
        m_pCheckBoxLibCompareResult->setChecked(s.get_show_stranger_info() != 0);
        m_pCheckBoxStrAlarmDlg->setChecked(s.get_trigger_stranger_alarm() != 0);
    } else {
        m_pCheckBoxLibCompareResult->setChecked(s.get_show_compare_info() != 0);
        m_pCheckBoxStrAlarmDlg->setChecked(s.get_trigger_compare_alarm() != 0);
    }
    m_pCheckBoxIOOutput->setChecked(s.get_trigger_io_alarm() == 1);
    m_pCheckBoxMail->setChecked(s.get_trigger_mail_alarm() == 1);

    const int mailIndex = m_pComboBoxMail->findData(s.get_mail_id());
    if (mailIndex >= 0)
        m_pComboBoxMail->setCurrentIndex(mailIndex);

    if (s.get_io_port() != kUnset)
        for (int i = 0; i < kPorts; ++i) {
            CellWidget *cell = m_listIOPortCells.at(i);
            if (!cell->isHidden() && (s.get_io_port() & (1 << i)))
                cell->setSelected(true);
        }

    if (!param.get_io_output_list().empty()) {
        connectDurations(false);
        m_pComboBoxDuration->clear();
        m_mapPortDurations.clear();
        for (const IoOutputParam &out : param.get_io_output_list()) {
            m_pComboBoxDuration->addItem(QString::number(out.get_port()));
            m_mapPortDurations.insert(out.get_port(),
                                      out.get_duration() < 1 ? kDefaultDuration
                                                             : QString::number(out.get_duration()));
        }
        m_pComboBoxDuration->setCurrentIndex(0);
        m_pLineEditDuration->setText(
                m_mapPortDurations.value(m_pComboBoxDuration->currentText().toInt()));
        connectDurations(true);
    }

    m_pCheckBoxAppSubscribe->setChecked(s.get_trigger_app_push() == 1);
    m_pComboBoxAppPushTemp->setCurrentIndex(s.get_app_temp_type() == 1 ? 1 : 0);
    m_pComboBoxMailTemp->setCurrentIndex(s.get_mail_temp_type() == 1 ? 1 : 0);

    m_objDefenceTime =
            CompareStrategyEditing::scheduleOfSections(param.get_defence_time_sections());
    m_pScheduleTimeWidget->setScheduleTime(m_objDefenceTime);

    for (const auto &entry : param.get_library_map())
        for (int id : entry.second)
            m_listLibraryIds << id;
    loadLibraryTree();
}

bool FaceCompareInfoDlg::getStrategy(bool &isNew, ParlexArchiveCompareParam &param)
{
    m_strInputError.clear();
    int duration = 0;
    if (!m_pLineEditDuration->isHidden() &&
        !intIn(m_pLineEditDuration->text(), 1, kMaxDurationFaceCompareInfoDlg, duration)) {
        m_strInputError = QStringLiteral("TK_InvalidDuration");
        return false;
    }
    // A duration typed but not yet confirmed belongs to the port shown.
    if (!m_pLineEditDuration->isHidden())
        slot_ioDurationLineEditFinished();
    // Every stored duration of a shown port must be valid too.
    for (int i = 0; i < kPorts; ++i) {
        if (m_listIOPortCells.at(i)->isHidden() || !m_mapPortDurations.contains(i + 1))
            continue;
        if (!intIn(m_mapPortDurations.value(i + 1), 1, kMaxDurationFaceCompareInfoDlg, duration)) {
            m_strInputError = QStringLiteral("TK_InvalidDuration");
            return false;
        }
    }
    int similarity = 0;
    if (!intIn(m_pLineEditSimilary->text(), 1, 100, similarity)) {
        m_strInputError = QStringLiteral("TK_InvalidSimilarity");
        return false;
    }
    const bool showResult = m_pCheckBoxLibCompareResult->isChecked();
    const bool alarm = m_pCheckBoxStrAlarmDlg->isChecked();

    ParlexAiCompareStrategy s;
    s.set_show_stranger(0);
    s.set_show_stranger_info(0);
    s.set_trigger_compare_alarm(0);
    s.set_trigger_expired_alarm(0);
    s.set_show_compare_info(0);
    s.set_trigger_stranger_alarm(0);
    s.set_similarity(float(similarity));
    if (!m_bNewStrategy)
        s.set_id(m_nStrategyId);

    int mask = 0;
    std::vector<IoOutputParam> outputs;
    for (int i = 0; i < kPorts; ++i) {
        CellWidget *cell = m_listIOPortCells.at(i);
        if (cell->isSelected())
            mask |= 1 << i;
        if (cell->isHidden())
            continue;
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
    if (m_bStrangerStrategy) {
        s.set_show_stranger_info(showResult ? 1 : 0);
        s.set_trigger_stranger_alarm(alarm ? 1 : 0);
        s.set_recognition_type(2);
    } else {
        s.set_show_compare_info(showResult ? 1 : 0);
        s.set_trigger_compare_alarm(alarm ? 1 : 0);
        s.set_recognition_type(1);
    }
    s.set_trigger_app_push(m_pCheckBoxAppSubscribe->isChecked() ? 1 : 0);
    if (m_bTemperatureMode) {
        s.set_app_temp_type(m_pComboBoxAppPushTemp->currentData().toInt());
        s.set_mail_temp_type(m_pComboBoxMailTemp->currentData().toInt());
    } else {
        s.set_app_temp_type(1);
        s.set_mail_temp_type(1);
    }

    const std::vector<DefenceTimeSection> sections =
            CompareStrategyEditing::sectionsOfSchedule(m_objDefenceTime);
    param.set_strategy(s);
    param.set_io_output_list(outputs);
    param.set_defence_time_sections(sections);
    isNew = m_bNewStrategy;
    return true;
}

void FaceCompareInfoDlg::markStored(int id)
{
    m_bNewStrategy = false;
    m_nStrategyId = id;
    m_objEditStrategy.set_id(id);
}

void FaceCompareInfoDlg::setStrangerStrategy(bool stranger)
{
    m_bStrangerStrategy = stranger;
    loadLibraryTree();
    m_pCheckBoxStrAlarmDlg->setText(faceTr("TK_TriggerAlarm"));
}

void FaceCompareInfoDlg::setTemperatureMode(bool on)
{
    m_bTemperatureMode = on;
    m_pComboBoxAppPushTemp->setVisible(on);
    m_pComboBoxMailTemp->setVisible(on);
}

void FaceCompareInfoDlg::getCheckedLibraryIds(std::vector<int> &ids)
{
    CompareStrategyEditing::checkedLibraryIds(m_pTreeViewPersonGroup, ids);
}

void FaceCompareInfoDlg::getUncheckedLibraryNodes(QVector<int> &ids)
{
    CompareStrategyEditing::uncheckedLibraryIds(m_pTreeViewPersonGroup, ids);
}

void FaceCompareInfoDlg::getAllLibraryNodes(QVector<Node> &nodes)
{
    m_pTreeViewPersonGroup->getAllItemData(nodes);
}

void FaceCompareInfoDlg::updateLibraryStates(QVector<Node> nodes, QVector<int> takenIds,
                                             QVector<int> releasedIds)
{
    CompareStrategyEditing::updateLibraryStates(m_pTreeViewPersonGroup, std::move(nodes), takenIds,
                                                releasedIds, m_bStrangerStrategy);
}

void FaceCompareInfoDlg::on_pushButtonDefenceTime_clicked()
{
    if (m_pScheduleTimeWidget->isHidden())
        m_pScheduleTimeWidget->showInCenter();
}

void FaceCompareInfoDlg::slot_SaveTime(ScheduleTimeParam schedule)
{
    if (!m_pScheduleTimeWidget->isHidden())
        m_pScheduleTimeWidget->hide();
    m_objDefenceTime = schedule;
}
