#pragma once

#include <QString>

#include <vector>

// What the all-alarm search page hands to the face-comparison and licence-plate result pages.
struct GroupAlarmSearchCondition
{
    QString strTime;
    int nProcessState = -99999;
    // Person group (1 = root) or plate library (2 = default).
    int nGroupId = 1;
    QString strGroupName;
    std::vector<int> vecAlarmTypes;
};
