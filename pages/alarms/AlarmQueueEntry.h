#pragma once

#include <QVariant>

// One alarm waiting in the processing queue: its category (type flag), the record (an alarm
// record, or a comparison notification for over-temperature alarms pushed as such) and the
// owner's mark for a live alarm (privilege check, live video instead of the recording).
struct AlarmQueueEntry
{
    int kind = 0;
    QVariant data;
    bool realAlarm = false;
    int alarmId = 0; // read once from the record
};
