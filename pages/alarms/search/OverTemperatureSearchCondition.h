#pragma once

#include <QString>

// What the all-alarm search page hands to the over-temperature result page.
struct OverTemperatureSearchCondition
{
    QString strTime;
    int nProcessState = -99999;
    int nPersonGroupId = 1;
    QString strPersonGroupName;
    // 1: persons of the group only; 0: strangers as well.
    int nInGroup = 0;
};
