#pragma once

#include <QString>

#include <string>
#include <vector>

// What the all-alarm search page hands to a server, device or channel alarm result page.
struct AlarmSearchCondition
{
    // Begin and end time ("yyyy-MM-dd HH:mm:ss") joined by "~".
    QString strTime;
    // Processing state to match; -99999 for all.
    int nProcessState = -99999;
    // Device-name keyword, possibly empty.
    QString strDevName;
    std::vector<int> vecAlarmTypes;
    // Channel uids; empty means no channel restriction.
    std::vector<std::string> vecUids;
    // 1 server, 2 device, 3 channel alarms.
    int nAlarmCategory = 2;
};
