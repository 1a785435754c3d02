#pragma once

#include "pages/devconfig/thermal/KtTableThrmalData.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <vector>
#include <QPolygonF>

// The measuring rules of a thermal channel as table rows and back, and the checks a rule set
// passes before it is saved. Free functions, so that they can be checked without the page.
namespace thermal_area_rules {

constexpr int kColumns = 10;

enum AreaType { Point = 1, Line = 2, Rectangle = 3, Polygon = 4 };
enum AlarmType { TempDiffAlarm = 0, ThresholdAlarm = 1, SectionAlarm = 2 };

// Results of checkRules (0 when the rules may be saved).
enum Result {
    Ok = 0,
    NothingDrawn = -1, ///< the selected rule is in use and nothing is drawn
    WarningNotBelowAlarm = -2,
    EmissivityOutOfRange = -3,
    PointsDoNotFitType = -4,
    PresetMissing = -5,
};

// Area-type items of a row (key -> translated text): the first row offers the rectangle only,
// every other row point, line and polygon; and the alarm-type items.
QMap<QString, QString> areaTypeItems(bool firstRow);
QMap<QString, QString> alarmTypeItems();

// Each rule as ten cells, in list order.
QList<KtThermalRow> rulesToRows(const std::vector<ThermalAreaRule> &rules);
// Rules read back from rows; a row with fewer than ten cells ends the list. Texts that are no
// number read as 0; the points stay empty.
std::vector<ThermalAreaRule> rowsToRules(const QList<KtThermalRow> &rows);

// The translation key of a result's failure tip; null for Ok.
const char *failureKey(int result);

// Checks `rules` (read from the table) in order and completes their points: the rule in row
// `currentRow` (not the first) takes the first drawn shape when it is in use, every other
// rule the points of its working rule; a rule not in use keeps its working area type. The
// current rule's points are also stored in `working`. Returns the first failure, else Ok.
int checkRules(std::vector<ThermalAreaRule> &rules, std::vector<ThermalAreaRule> &working,
               int currentRow, const std::vector<QPolygonF> &shapes);

} // namespace thermal_area_rules
