#pragma once

class PlatformServer;

// The plate alarm search of the all-alarm search page: one page of plate comparison alarms
// (newest first) by processing state, alarm types, time range and plate library. Library 2
// stands for every plate library; another library takes its sub-libraries along. Each record
// carries the alarm as it stands now (so processing shows in the next search), the analysis
// server holding the snapshot, the matched library entry, the plate text and picture. Only
// alarms of channels the caller's role covers are listed.
class PlateAlarmHandlers
{
public:
    static constexpr int kAllLibraries = 2;
    static constexpr int kMaxPageSize = 1000;

    static void install(PlatformServer &server);
};
