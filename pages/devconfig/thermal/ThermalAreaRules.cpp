/*
 * Turns measuring rules into ten-cell table rows and back, and checks a rule set before it is
 * saved. rulesToRows and rowsToRules share the cell positions, so a change in one needs the same
 * change in the other. Points have no cell and are lost on the way through the table; checkRules
 * puts them back from the working rules or the drawn shape. It matches rules by position, not by
 * id, so the rows must keep the order of the working list.
 */
#include "pages/devconfig/thermal/ThermalAreaRules.h"

#include "pages/devconfig/DevConfigTr.h"

namespace thermal_area_rules {

namespace {

// Values are rounded on their way into the table: 0.956 is shown, and later read back, as 0.96.
// The decimal sign is a dot whatever the locale, which is what toFloat expects.
QString twoDecimalsOf(float value)
{
    return QString::number(double(value), 'f', 2);
}

KtTableThrmalData textCell(const QString &text, bool editable)
{
    KtTableThrmalData cell;
    cell.kind = KtTableThrmalData::Text;
    cell.text = text;
    cell.editable = editable;
    return cell;
}

KtTableThrmalData checkCell(const QString &text, bool ticked)
{
    KtTableThrmalData cell;
    cell.kind = KtTableThrmalData::CheckBox;
    cell.text = text;
    cell.ticked = ticked;
    return cell;
}

// The cell's text is the chosen key and the items map keys to captions, so a change of language
// leaves the value alone.
KtTableThrmalData comboCell(int value, const QMap<QString, QString> &items)
{
    KtTableThrmalData cell;
    cell.kind = KtTableThrmalData::ComboBox;
    cell.text = QString::number(value);
    cell.items = items;
    return cell;
}

// A decimal comma is not accepted: "1,5" reads as 0, which checkRules then rejects if it is the
// emissivity.
float realOf(const QString &text)
{
    return text.toFloat();
}

// Tests only the number of points: a line needs exactly two, a polygon with two fails, and a point
// rule may have none. The rectangle passes with whatever it has.
bool pointsFit(const ThermalAreaRule &rule)
{
    const size_t n = rule.get_points().size();
    switch (rule.get_area_type()) {
    case Point:
        return n <= 1;
    case Line:
        return n == 2;
    case Polygon:
        return n >= 3;
    default:
        return true;
    }
}

} // namespace

QMap<QString, QString> areaTypeItems(bool firstRow)
{
    if (firstRow)
        return {{QStringLiteral("3"), devConfigTr("TK_Rectangle")}};
    return {{QStringLiteral("1"), devConfigTr("TK_Point")},
            {QStringLiteral("2"), devConfigTr("TK_Line")},
            {QStringLiteral("4"), devConfigTr("TK_Polygon")}};
}

QMap<QString, QString> alarmTypeItems()
{
    return {{QStringLiteral("0"), devConfigTr("TK_TempDiffAlarm")},
            {QStringLiteral("1"), devConfigTr("TK_ThresholeAlarm")},
            {QStringLiteral("2"), devConfigTr("TK_SectionAlarm")}};
}

QList<KtThermalRow> rulesToRows(const std::vector<ThermalAreaRule> &rules)
{
    QList<KtThermalRow> rows;
    for (size_t i = 0; i < rules.size(); ++i) {
        const ThermalAreaRule &r = rules[i];
        const bool section = r.get_alarm_type() == SectionAlarm;
        KtThermalRow row;
        // The id has no column of its own and travels as the text of the first check box, from
        // which rowsToRules reads it back.
        row << checkCell(QString::number(r.get_id()), r.get_enable() != 0)
            << textCell(QString::fromStdString(r.get_name()), true)
            << comboCell(r.get_area_type(), areaTypeItems(i == 0))
            << comboCell(r.get_alarm_type(), alarmTypeItems())
            << textCell(twoDecimalsOf(r.get_warning_value()), !section)
            << textCell(twoDecimalsOf(r.get_alarm_value()), true)
            << textCell(twoDecimalsOf(r.get_alarm_value_max()), section)
            << textCell(twoDecimalsOf(r.get_emissivity()), true)
            << textCell(twoDecimalsOf(r.get_distance()), true)
            << checkCell(QString(), r.get_alarm_enable() != 0);
        rows << row;
    }
    return rows;
}

std::vector<ThermalAreaRule> rowsToRules(const QList<KtThermalRow> &rows)
{
    std::vector<ThermalAreaRule> rules;
    for (const KtThermalRow &row : rows) {
        // Ends the list instead of skipping the row, since a skipped row would shift the later
        // rules against the working rules they are matched with.
        if (row.size() < kColumns)
            break;
        ThermalAreaRule r;
        r.set_id(row.at(0).text.toInt());
        r.set_enable(row.at(0).ticked ? 1 : 0);
        r.set_name(row.at(1).text.toStdString());
        r.set_area_type(row.at(2).text.toInt());
        r.set_alarm_type(row.at(3).text.toInt());
        r.set_warning_value(realOf(row.at(4).text));
        r.set_alarm_value(realOf(row.at(5).text));
        r.set_alarm_value_max(realOf(row.at(6).text));
        r.set_emissivity(realOf(row.at(7).text));
        r.set_distance(realOf(row.at(8).text));
        r.set_alarm_enable(row.at(9).ticked ? 1 : 0);
        rules.push_back(r);
    }
    return rules;
}

const char *failureKey(int result)
{
    switch (result) {
    case NothingDrawn:
        return "TK_NoteDrawTempArea";
    case WarningNotBelowAlarm:
        return "TK_InvalidInfoTip";
    case EmissivityOutOfRange:
        return "TK_InvalidEmissionRate";
    case PointsDoNotFitType:
        return "TK_AreaTypeErrorTips";
    case PresetMissing:
        return "TK_SetPresetErrorTips";
    default:
        return nullptr;
    }
}

int checkRules(std::vector<ThermalAreaRule> &rules, std::vector<ThermalAreaRule> &working,
               int currentRow, const std::vector<QPolygonF> &shapes)
{
    for (size_t i = 0; i < rules.size(); ++i) {
        ThermalAreaRule &rule = rules[i];
        const int n = int(i);
        const bool inUse = rule.get_enable() != 0;
        // The working list may be shorter than the table; a rule beyond its end has no stored
        // points or type to take over.
        const bool hasWorking = i < working.size();
        // Row 0 is left out because its rectangle is not drawn, and -1 (nothing selected) equals
        // no index.
        if (currentRow != 0 && n == currentRow && inUse) {
            if (shapes.empty())
                return NothingDrawn;
            std::vector<std::pair<int, int>> points;
            // Only the first shape counts, and its coordinates are cut to whole numbers: 12.9
            // becomes 12.
            for (const QPointF &p : shapes.front())
                points.emplace_back(int(p.x()), int(p.y()));
            rule.set_points(points);
            // Keeps the new shape for later calls, when another row may be selected and this rule
            // takes its points from the working list.
            if (hasWorking)
                working[i].set_points(points);
        } else if (hasWorking) {
            rule.set_points(working[i].get_points());
        }
        if (!inUse && hasWorking)
            rule.set_area_type(working[i].get_area_type());
        // Compared in single precision, as the camera does.
        const float warning = rule.get_warning_value() * 100.0f;
        const float alarm = rule.get_alarm_value() * 100.0f;
        // Equal values fail as well: a warning of 30.00 with an alarm of 30.00 is refused. Section
        // alarms are exempt, as their warning cell is disabled.
        if (rule.get_alarm_type() != SectionAlarm && warning >= alarm)
            return WarningNotBelowAlarm;
        const float emissivity = rule.get_emissivity() * 100.0f;
        // Accepts 0.10 to 0.99, both included; 1.00 becomes 100 and fails. Like the comparison
        // above, it also applies to rules that are not in use.
        if (emissivity < 10.0f || emissivity > 99.0f)
            return EmissivityOutOfRange;
        // Has to follow the point assignment above; before it, the rules from the table would have
        // no points to count.
        if (inUse && !pointsFit(rule))
            return PointsDoNotFitType;
    }
    return Ok;
}

} // namespace thermal_area_rules
