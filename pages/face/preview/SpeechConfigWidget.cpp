/*
 * Shows one greeting rule in widgets and reads it back, with the stored rule as the base for
 * whatever the widgets do not cover. The owner sets stranger mode first, then the person groups,
 * then the used group ids, and last the rule, because each step reads what the earlier ones left.
 * getStrategy goes the other way, after the text check, and leaves the stored rule as it was. The
 * time dialog exists only after the first click on its button, and until then the stored time
 * sections stand for the schedule.
 */
#include "pages/face/preview/SpeechConfigWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "widgets/schedule/ScheduleTimeParam.h"
#include "widgets/schedule/ScheduleTimeText.h"
#include "widgets/schedule/ScheduleTimeWidget.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {
bool speechListHas(const std::vector<int> &ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Selects by item data, not by position. A value that no item carries leaves the current selection
// as it is, so a combo does not go blank over an unknown type.
void speechSelectData(QComboBox *combo, int data)
{
    const int index = combo->findData(data);
    if (index >= 0)
        combo->setCurrentIndex(index);
}
} // namespace

SpeechConfigWidget::SpeechConfigWidget(QWidget *parent)
    : BaseWidget(parent)
{
    // getStrategy starts from the stored rule, so a page that was never given a rule hands out
    // this id.
    m_objStored.strategy.set_id(-99999);
    setupForm();
    initForm();
}

SpeechConfigWidget::~SpeechConfigWidget() = default;

void SpeechConfigWidget::setupForm()
{
    setObjectName(QStringLiteral("SpeechConfigWidget"));
    resize(638, 484);
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setContentsMargins(15, 20, 15, 0);
    m_ui.gridLayout = new QGridLayout();
    m_ui.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_ui.gridLayout->setHorizontalSpacing(15);
    m_ui.gridLayout->setVerticalSpacing(20);
    m_ui.gridLayout->setContentsMargins(30, 0, 30, 0);
    outer->addLayout(m_ui.gridLayout, 0, 0);
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto check = [this](const char *name) {
        auto *c = new QCheckBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    m_ui.personFaceLabel = label("personFaceLabel");
    m_ui.treeViewPersonGroup = new KtTreeViewSimplify(this);
    m_ui.treeViewPersonGroup->setObjectName(QStringLiteral("treeViewPersonGroup"));
    m_ui.gridLayout->addWidget(m_ui.personFaceLabel, 0, 0, Qt::AlignTop);
    m_ui.gridLayout->addWidget(m_ui.treeViewPersonGroup, 0, 1, 1, 3);

    m_ui.speechLabel = label("speechLabel");
    m_ui.nameCheckBox = check("nameCheckBox");
    m_ui.timeCheckBox = check("timeCheckBox");
    m_ui.tempCheckBox = check("tempCheckBox");
    m_ui.tempComboBox = new QComboBox(this);
    m_ui.tempComboBox->setObjectName(QStringLiteral("tempComboBox"));
    m_ui.tempComboBox->setMinimumSize(80, 30);
    auto *row1 = new QHBoxLayout();
    row1->addWidget(m_ui.nameCheckBox);
    row1->addWidget(m_ui.timeCheckBox);
    row1->addWidget(m_ui.tempCheckBox);
    row1->addWidget(m_ui.tempComboBox);
    row1->addStretch();
    m_ui.gridLayout->addWidget(m_ui.speechLabel, 1, 0);
    m_ui.gridLayout->addLayout(row1, 1, 1, 1, 3);

    m_ui.speechLabel_2 = label("speechLabel_2");
    m_ui.tempCheckBox_2 = check("tempCheckBox_2");
    m_ui.tempComboBox_2 = new QComboBox(this);
    m_ui.tempComboBox_2->setObjectName(QStringLiteral("tempComboBox_2"));
    m_ui.tempComboBox_2->setMinimumSize(150, 30);
    m_ui.contentCheckBox = check("contentCheckBox");
    m_ui.lineEdit = new QLineEdit(this);
    m_ui.lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_ui.lineEdit->setMinimumSize(150, 30);
    m_ui.lineEdit->setMaximumWidth(180);
    auto *row2 = new QHBoxLayout();
    row2->addWidget(m_ui.tempCheckBox_2);
    row2->addWidget(m_ui.tempComboBox_2);
    row2->addWidget(m_ui.contentCheckBox);
    row2->addWidget(m_ui.lineEdit);
    row2->addStretch();
    m_ui.gridLayout->addWidget(m_ui.speechLabel_2, 2, 0);
    m_ui.gridLayout->addLayout(row2, 2, 1, 1, 3);

    m_ui.speechTimeLabel = label("speechTimeLabel");
    m_ui.timePushButton = new QPushButton(this);
    m_ui.timePushButton->setObjectName(QStringLiteral("timePushButton"));
    m_ui.timePushButton->setMinimumSize(130, 30);
    m_ui.timePushButton->setMaximumWidth(150);
    m_ui.gridLayout->addWidget(m_ui.speechTimeLabel, 3, 0);
    m_ui.gridLayout->addWidget(m_ui.timePushButton, 3, 1, Qt::AlignLeft);
    connect(m_ui.timePushButton, &QPushButton::clicked, this,
            &SpeechConfigWidget::on_timePushButton_clicked);
}

void SpeechConfigWidget::initForm()
{
    // The item data 1 to 3 is the temperature type that the rule stores. The texts start empty and
    // retranslateTexts fills them by position, so a change of language leaves data and selection
    // alone.
    for (QComboBox *combo : {m_ui.tempComboBox, m_ui.tempComboBox_2}) {
        combo->addItem(QString(), 1);
        combo->addItem(QString(), 2);
        combo->addItem(QString(), 3);
    }
    // A page starts as one for registered persons. These three belong to stranger mode, and
    // setStrangerMode swaps them in.
    m_ui.tempCheckBox_2->hide();
    m_ui.tempComboBox_2->hide();
    m_ui.speechLabel_2->hide();
    BaseHelper::setWidgetStyle(m_ui.timePushButton, 0);
    retranslateTexts();
}

QString SpeechConfigWidget::shownSpeech(const std::string &content) const
{
    const QString text = QString::fromStdString(content);
    // Two texts are kept in the rule as translation keys and are shown in the current language;
    // any other text is shown exactly as stored.
    if (text == QLatin1String("TK_VisitorHello") || text == QLatin1String("TK_Hello"))
        return AppLanguageTr::text(text);
    return text;
}

void SpeechConfigWidget::retranslateTexts()
{
    m_ui.personFaceLabel->setText(AppLanguageTr::text(QStringLiteral("TK_FaceLib")));
    m_ui.speechLabel->setText(AppLanguageTr::text(QStringLiteral("TK_Speech")));
    m_ui.speechLabel_2->setText(AppLanguageTr::text(QStringLiteral("TK_Speech")));
    m_ui.nameCheckBox->setText(AppLanguageTr::text(QStringLiteral("TK_Name")));
    m_ui.timeCheckBox->setText(AppLanguageTr::text(QStringLiteral("TK_Time")));
    m_ui.speechTimeLabel->setText(AppLanguageTr::text(QStringLiteral("TK_SpeechTime")));
    m_ui.timePushButton->setText(AppLanguageTr::text(QStringLiteral("TK_TimeSet")));
    // The order must follow the item data set in initForm: the first key names type 1, the last
    // one type 3.
    const QStringList keys {QStringLiteral("TK_AllTempSpeech"), QStringLiteral("TK_OverTempSpeech"),
                            QStringLiteral("TK_AbnormalTemp")};
    for (QComboBox *combo : {m_ui.tempComboBox, m_ui.tempComboBox_2})
        for (int i = 0; i < keys.size() && i < combo->count(); ++i)
            combo->setItemText(i, AppLanguageTr::text(keys.at(i)));
    // Taken from the stored rule and not from the edit, so that a stored key comes out in the new
    // language.
    m_ui.lineEdit->setText(shownSpeech(m_objStored.strategy.get_speech_content()));
}

// Only the speech edit is checked, and only while its box is ticked: with the box clear, an empty
// or overlong text does not stop a save.
bool SpeechConfigWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    if (edit != m_ui.lineEdit || !m_ui.contentCheckBox->isChecked())
        return true;
    const QString text = edit->text();
    if (text.isEmpty()) {
        error = AppLanguageTr::text(QStringLiteral("TK_SpeechNotEmpty"));
        return false;
    }
    // True means that the text is refused here, the opposite sense of the length check below.
    if (checkSpecialChar(text, error))
        return false;
    return checkStringLength(text, error, 0, kMaxSpeechLength);
}

bool SpeechConfigWidget::getStrategy(ST_MSGVoiceBroadcastStrategy &out)
{
    // On failure the caller's rule has not been touched yet.
    if (!checkLineEdit(m_ui.lineEdit))
        return false;
    // The copy carries over what the page has no control for, such as the id; the steps below
    // overwrite only what can be edited here.
    out = m_objStored;
    out.person_group_ids.clear();
    QVector<Node> checked;
    m_ui.treeViewPersonGroup->getCheckedItemData(checked);
    for (const Node &node : qAsConst(checked))
        out.person_group_ids.push_back(node.id);
    // No dialog means that the schedule was never opened, so the copied sections stay. Once it
    // exists, its segments replace them all, and an empty schedule leaves no sections.
    if (m_pTimeDialog) {
        ScheduleTimeParam schedule;
        m_pTimeDialog->getScheduleTime(schedule);
        out.time_sections.clear();
        for (const ScheduleTimeSegment &segment : qAsConst(schedule)) {
            DefenceTimeSection section;
            section.set_day(segment.day);
            section.set_begin(secondsToHourMinuteText(segment.start).toStdString());
            section.set_end(secondsToHourMinuteText(segment.end).toStdString());
            out.time_sections.push_back(section);
        }
    }
    ParlexAiCompareVoiceBroadcastStrategy &s = out.strategy;
    // The flags are stored as 2 for on and 1 for off, and setStrategy ticks a box only for 2. A
    // ticked name and a clear time therefore give 2 and 1.
    s.set_show_name(m_ui.nameCheckBox->isChecked() ? 2 : 1);
    s.set_show_content(m_ui.contentCheckBox->isChecked() ? 2 : 1);
    s.set_speech_content(m_ui.lineEdit->text().toStdString());
    s.set_show_time(m_ui.timeCheckBox->isChecked() ? 2 : 1);
    // Both kinds of page have their own temperature controls; the hidden pair must not be read, as
    // the user cannot change it.
    QCheckBox *temp = m_bStranger ? m_ui.tempCheckBox_2 : m_ui.tempCheckBox;
    QComboBox *type = m_bStranger ? m_ui.tempComboBox_2 : m_ui.tempComboBox;
    s.set_show_temperature(temp->isChecked() ? 2 : 1);
    s.set_temperature_type(type->currentData().toInt());
    return true;
}

void SpeechConfigWidget::setStrategy(const ST_MSGVoiceBroadcastStrategy &rule, int mode)
{
    const ParlexAiCompareVoiceBroadcastStrategy &s = rule.strategy;
    m_ui.nameCheckBox->setChecked(s.get_show_name() == 2);
    m_ui.timeCheckBox->setChecked(s.get_show_time() == 2);
    m_ui.contentCheckBox->setChecked(s.get_show_content() == 2);
    // Both temperature pairs are filled, so the visible one is right in either mode.
    m_ui.tempCheckBox->setChecked(s.get_show_temperature() == 2);
    m_ui.tempCheckBox_2->setChecked(s.get_show_temperature() == 2);
    speechSelectData(m_ui.tempComboBox, s.get_temperature_type());
    speechSelectData(m_ui.tempComboBox_2, s.get_temperature_type());
    m_ui.lineEdit->setText(shownSpeech(s.get_speech_content()));
    m_objStored = rule;
    // Comes last and works on the nodes already in the tree, so setPersonGroups has to run before
    // a rule is set.
    applyGroupChecks(rule.person_group_ids, mode);
}

// Decides each node by itself. For a registered page in mode 1 with ids {3} and used {3, 7}, group
// 3 is checked and free, 7 is unchecked and locked, and 5 is unchecked and free. In mode 0 with
// ids {3}, group 3 is unchecked and locked, and every other group is checked and free.
void SpeechConfigWidget::applyGroupStates(QVector<Node> &nodes, const std::vector<int> &ids,
                                          int mode, bool stranger, const std::vector<int> &used)
{
    for (Node &node : nodes) {
        const bool listed = speechListHas(ids, node.id);
        // Tested before the used groups: a group of the rule itself stays free to edit even when
        // the used list names it too.
        if (listed && mode == 1) {
            node.checked = true;
            node.enabled = true;
        } else if (listed && stranger) {
            // In mode 0 the stranger page shows a group named elsewhere as covered, but locked.
            node.checked = true;
            node.enabled = false;
        } else if (listed) {
            node.checked = false;
            node.enabled = false;
        } else if (mode == 0 || (stranger && ids.empty())) {
            // A stranger rule that names no group counts as covering all of them, whatever the
            // mode.
            node.checked = true;
            node.enabled = true;
        } else {
            node.checked = false;
            node.enabled = !speechListHas(used, node.id);
        }
    }
}

// Nodes are read from the tree, changed as a copy and written back. The used ids serve one call
// only, so setUsedGroupIds must be called again before the next setStrategy that depends on them.
void SpeechConfigWidget::applyGroupChecks(const std::vector<int> &ids, int mode)
{
    QVector<Node> nodes;
    m_ui.treeViewPersonGroup->getAllItemData(nodes);
    applyGroupStates(nodes, ids, mode, m_bStranger, m_vecUsedGroupIds);
    m_ui.treeViewPersonGroup->updateItemData(nodes);
    m_vecUsedGroupIds.clear();
}

void SpeechConfigWidget::setStrangerMode(bool stranger)
{
    // setPersonGroups, applyGroupChecks and getStrategy all read this flag, so the mode has to be
    // set before them.
    m_bStranger = stranger;
    m_ui.nameCheckBox->hide();
    m_ui.timeCheckBox->hide();
    m_ui.speechLabel->hide();
    m_ui.tempCheckBox->hide();
    m_ui.tempComboBox->hide();
    m_ui.speechLabel_2->show();
    m_ui.tempCheckBox_2->show();
    m_ui.tempComboBox_2->show();
    // The groups of the stranger page are there to be seen; the user cannot change them.
    m_ui.treeViewPersonGroup->setEnabled(false);
}

// Replaces the whole tree, so earlier checks are lost and the rule has to be set again afterwards.
// The nodes are copied because the stranger page checks them all, while the caller's list must
// stay unchanged.
void SpeechConfigWidget::setPersonGroups(const QVector<Node> &groups)
{
    KtTreeViewSimplify *tree = m_ui.treeViewPersonGroup;
    tree->clear();
    tree->setShowToolTip(true);
    tree->setCheckable(true);
    QVector<Node> nodes = groups;
    if (m_bStranger)
        for (Node &node : nodes) {
            node.checked = true;
            node.enabled = true;
        }
    if (!nodes.isEmpty()) {
        tree->appendItemData(nodes, true);
        tree->expandFirstLevel();
    }
    tree->setDragEnabled(true);
    tree->setMultiSelection(false);
}

// Adds to the list without clearing it, so that a caller can gather the groups of several pages in
// one list.
void SpeechConfigWidget::appendCheckedGroupIds(std::vector<int> &ids)
{
    QVector<Node> checked;
    m_ui.treeViewPersonGroup->getCheckedItemData(checked);
    for (const Node &node : qAsConst(checked))
        ids.push_back(node.id);
}

void SpeechConfigWidget::on_timePushButton_clicked()
{
    // Made once and kept as a child of the page, so Qt deletes it together with the page.
    if (!m_pTimeDialog)
        m_pTimeDialog = new ScheduleTimeWidget(this);
    ScheduleTimeParam schedule;
    // Each click fills the dialog from the stored rule, turning the hour and minute texts into
    // seconds; getStrategy converts them back.
    for (const DefenceTimeSection &section : m_objStored.time_sections)
        schedule.append(ScheduleTimeSegment {
                section.get_day(),
                hourMinuteTextToSeconds(QString::fromStdString(section.get_begin())),
                hourMinuteTextToSeconds(QString::fromStdString(section.get_end()))});
    m_pTimeDialog->setScheduleTime(schedule);
    m_pTimeDialog->show();
}

#include "moc_SpeechConfigWidget.cpp"
