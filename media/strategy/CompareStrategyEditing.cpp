/*
 * Holds stateless helpers that work on the controls and lists passed in. One group reads and
 * updates the library trees so that tabs do not claim the same library, another converts defence
 * times between record and schedule, and the rest build or fill form controls and manage the
 * strategy tabs.
 */
#include "media/strategy/CompareStrategyEditing.h"

#include "widgets/schedule/ScheduleTimeText.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>

#include <algorithm>

void CompareStrategyEditing::fillMailStrategies(QComboBox *combo,
                                                const std::vector<ST_MSGMailStrategy> &strategies,
                                                int mailId)
{
    combo->clear();
    int current = 0;
    for (const ST_MSGMailStrategy &s : strategies) {
        combo->addItem(QString::fromStdString(s.strategy.get_strategy_name()), s.strategy.get_id());
        // Should two strategies share the id, the last one wins.
        if (s.strategy.get_id() == mailId)
            current = combo->count() - 1;
    }
    if (combo->count() > 0)
        combo->setCurrentIndex(current);
}

// Appends to `ids` without clearing it, so the caller starts with an empty list or collects over
// several trees.
void CompareStrategyEditing::checkedLibraryIds(KtTreeViewSimplify *tree, std::vector<int> &ids)
{
    QVector<Node> nodes;
    tree->getCheckedItemData(nodes);
    for (const Node &node : qAsConst(nodes))
        ids.push_back(node.id);
}

void CompareStrategyEditing::uncheckedLibraryIds(KtTreeViewSimplify *tree, QVector<int> &ids)
{
    QVector<Node> nodes;
    tree->getAllItemData(nodes);
    // A disabled library is fixed by another tab's choice, so it does not count as free here.
    for (const Node &node : qAsConst(nodes))
        if (node.enabled && !node.checked)
            ids << node.id;
}

// `nodes` is a copy, so the caller's list keeps its own states. The `released` and `taken` lists
// are not combined on a library tab: as soon as `released` holds anything, `taken` is ignored.
void CompareStrategyEditing::updateLibraryStates(KtTreeViewSimplify *tree, QVector<Node> nodes,
                                                 const QVector<int> &taken,
                                                 const QVector<int> &released, bool noLibraryTab)
{
    for (Node &node : nodes) {
        if (noLibraryTab) {
            if (taken.contains(node.id)) {
                node.checked = true;
                node.enabled = false;
            } else {
                node.enabled = true;
            }
        } else if (!released.isEmpty()) {
            if (released.contains(node.id))
                node.enabled = true;
        } else if (taken.contains(node.id)) {
            node.checked = false;
            node.enabled = false;
        }
    }
    tree->updateItemData(nodes);
}

// Repeats within `ids` are dropped too: {1, 2} with {2, 3, 3} added becomes {1, 2, 3}.
void CompareStrategyEditing::addNewIds(QVector<int> &into, const std::vector<int> &ids)
{
    for (int id : ids)
        if (!into.contains(id))
            into << id;
}

void CompareStrategyEditing::addNewIds(QVector<int> &into, const QVector<int> &ids)
{
    for (int id : ids)
        if (!into.contains(id))
            into << id;
}

// A library that `shown` does not list keeps the checked state it had.
void CompareStrategyEditing::followCheckedStates(QVector<Node> &libraries,
                                                 const QVector<Node> &shown)
{
    for (Node &library : libraries) {
        for (const Node &node : shown)
            if (node.id == library.id) {
                library.checked = node.checked;
                break;
            }
        library.enabled = true;
    }
}

// Records hold begin and end as hour and minute text, the schedule holds seconds; the order of the
// sections is kept.
ScheduleTimeParam CompareStrategyEditing::scheduleOfSections(
        const std::vector<DefenceTimeSection> &sections)
{
    ScheduleTimeParam schedule;
    for (const DefenceTimeSection &section : sections)
        schedule.append(ScheduleTimeSegment {
                section.get_day(),
                hourMinuteTextToSeconds(QString::fromStdString(section.get_begin())),
                hourMinuteTextToSeconds(QString::fromStdString(section.get_end()))});
    return schedule;
}

std::vector<DefenceTimeSection> CompareStrategyEditing::sectionsOfSchedule(
        const ScheduleTimeParam &schedule)
{
    std::vector<DefenceTimeSection> sections;
    for (const ScheduleTimeSegment &segment : schedule) {
        DefenceTimeSection section;
        section.set_day(segment.day);
        section.set_begin(secondsToHourMinuteText(segment.start).toStdString());
        section.set_end(secondsToHourMinuteText(segment.end).toStdString());
        sections.push_back(section);
    }
    return sections;
}

// The widgets belong to `parent`, but the returned row has no owner until the caller adds it to a
// layout. `label` is not part of the row.
QHBoxLayout *CompareStrategyEditing::durationRow(QWidget *parent, QLabel *&label, QComboBox *&ports,
                                                 QLineEdit *&duration, QLabel *&unit)
{
    label = new QLabel(parent);
    label->setObjectName(QStringLiteral("labelDuration"));
    label->setAlignment(Qt::AlignCenter);
    ports = new QComboBox(parent);
    ports->setObjectName(QStringLiteral("comboBoxDuration"));
    ports->setMaximumHeight(28);
    duration = new QLineEdit(parent);
    duration->setObjectName(QStringLiteral("lineEditDuration"));
    duration->setMaximumHeight(28);
    unit = new QLabel(parent);
    unit->setObjectName(QStringLiteral("labelMillisecond"));
    auto *row = new QHBoxLayout();
    row->addWidget(ports);
    row->addWidget(duration);
    row->addWidget(unit);
    row->addStretch(1);
    return row;
}

void CompareStrategyEditing::showPortDuration(QLineEdit *duration,
                                              const QMap<int, QString> &durations,
                                              const QString &port)
{
    // With nothing kept, the field's present text stays. Otherwise a port without an entry clears
    // the field, since value() then gives an empty string.
    if (durations.isEmpty())
        return;
    duration->setText(durations.value(port.toInt()));
}

void CompareStrategyEditing::keepPortDuration(const QComboBox *ports, const QLineEdit *duration,
                                              QMap<int, QString> &durations)
{
    const QString port = ports->currentText();
    // An empty text means that no port is selected; toInt would turn it into 0 and store the
    // duration under a port that was not chosen.
    if (!port.isEmpty())
        durations.insert(port.toInt(), duration->text());
}

QHBoxLayout *CompareStrategyEditing::defenceTimeRow(QWidget *parent, QLabel *&label,
                                                    QPushButton *&button)
{
    auto *row = new QHBoxLayout();
    label = new QLabel(parent);
    label->setObjectName(QStringLiteral("labelDefenceTime"));
    label->setFixedWidth(130);
    button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("pushButtonDefenceTime"));
    button->setMinimumSize(90, 28);
    row->addWidget(label);
    row->addWidget(button);
    row->addStretch(1);
    return row;
}

// Strategies with equal ids may end up in any order, as std::sort is not stable.
void CompareStrategyEditing::sortById(std::vector<ParlexArchiveCompareParam> &strategies)
{
    std::sort(strategies.begin(), strategies.end(),
              [](const ParlexArchiveCompareParam &a, const ParlexArchiveCompareParam &b) {
                  return a.get_strategy().get_id() < b.get_strategy().get_id();
              });
}

// With 4 tabs the adding tab is 3, so 0 to 2 can be removed; afterwards the adding tab is at 2,
// which is `countBefore - 2`. removeTab does not delete the page, so that is left to the caller.
void CompareStrategyEditing::removeStrategyTab(QTabWidget *tabs, int index, int countBefore)
{
    if (index < 0 || index > countBefore - 2 || countBefore != tabs->count())
        return;
    tabs->removeTab(index);
    tabs->setCurrentIndex(0);
    tabs->setTabEnabled(countBefore - 2, true);
    tabs->update();
}
