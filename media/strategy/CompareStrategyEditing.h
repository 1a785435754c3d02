#pragma once

#include "widgets/schedule/ScheduleTimeParam.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <vector>

class KtTreeViewSimplify;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// What the face and plate comparison strategy editors do alike with their controls: the mail
// strategy list, the library tree of one strategy tab, its defence time and the tabs of the
// editor (the last tab adds a strategy tab and is never removed).
class CompareStrategyEditing
{
public:
    // Lists the mail strategies by name (id as item data); the one with `mailId` becomes
    // current, else the first.
    static void fillMailStrategies(QComboBox *combo,
                                   const std::vector<ST_MSGMailStrategy> &strategies, int mailId);

    // The ids of the libraries checked in the tree.
    static void checkedLibraryIds(KtTreeViewSimplify *tree, std::vector<int> &ids);
    // The ids of the libraries offered (enabled) but not checked.
    static void uncheckedLibraryIds(KtTreeViewSimplify *tree, QVector<int> &ids);
    // Shows `nodes` with what the other tabs hold: on the tab of the strategy for what is in no
    // library (`noLibraryTab`) the libraries `taken` elsewhere are checked and fixed; on a
    // library tab those `released` elsewhere become free, else those `taken` are unchecked
    // and fixed.
    static void updateLibraryStates(KtTreeViewSimplify *tree, QVector<Node> nodes,
                                    const QVector<int> &taken, const QVector<int> &released,
                                    bool noLibraryTab);

    // Adds to `into` each id it does not hold yet.
    static void addNewIds(QVector<int> &into, const std::vector<int> &ids);
    static void addNewIds(QVector<int> &into, const QVector<int> &ids);
    // Each library takes the checked state the same library has in `shown`, and is offered.
    static void followCheckedStates(QVector<Node> &libraries, const QVector<Node> &shown);

    // The defence time a strategy record carries, and the record's sections of a schedule.
    static ScheduleTimeParam scheduleOfSections(const std::vector<DefenceTimeSection> &sections);
    static std::vector<DefenceTimeSection> sectionsOfSchedule(const ScheduleTimeParam &schedule);

    // The alarm output duration controls of a strategy tab, made on `parent`: the row holds the
    // port list, the duration field and its unit; `label` goes where the caller puts it.
    static QHBoxLayout *durationRow(QWidget *parent, QLabel *&label, QComboBox *&ports,
                                    QLineEdit *&duration, QLabel *&unit);
    // Shows the duration kept for the output `port` (none while nothing is kept).
    static void showPortDuration(QLineEdit *duration, const QMap<int, QString> &durations,
                                 const QString &port);
    // Keeps the duration typed for the port the list shows.
    static void keepPortDuration(const QComboBox *ports, const QLineEdit *duration,
                                 QMap<int, QString> &durations);
    // The defence time label and the button that opens the schedule, in one row.
    static QHBoxLayout *defenceTimeRow(QWidget *parent, QLabel *&label, QPushButton *&button);

    // Orders strategies by id, the order the editor's tabs show them in.
    static void sortById(std::vector<ParlexArchiveCompareParam> &strategies);

    // Removes strategy tab `index` when the tab widget still has `countBefore` tabs and the
    // index is not the adding tab; the first tab becomes current and the adding tab usable.
    static void removeStrategyTab(QTabWidget *tabs, int index, int countBefore);
};
