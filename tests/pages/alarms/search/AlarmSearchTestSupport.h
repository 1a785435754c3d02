#pragma once
// What the alarm search tests share: a range that holds every seeded alarm and the alarm type
// codes of a range of type flags, as the platform lists them.

#include "serverlink/alarms/ZrpClientAlarmManager.h"

#include <vector>
#include <QString>

namespace alarm_search_test {

inline QString wholeRange()
{
    return QStringLiteral("2000-01-01 00:00:00~2100-01-01 00:00:00");
}

inline std::vector<int> typeCodes(int flagFrom, int flagTo)
{
    std::vector<ParlexAlarmType> types;
    ZrpClientAlarmManager::instance()->getParlexTypes(types);
    std::vector<int> codes;
    for (const ParlexAlarmType &t : types)
        if (t.get_type_flag() >= flagFrom && t.get_type_flag() <= flagTo)
            codes.push_back(t.get_alarm_type_code());
    return codes;
}

} // namespace alarm_search_test
