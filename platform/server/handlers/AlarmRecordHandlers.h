#pragma once
// The analysis alarms read one by one or by page: over-temperature and face-comparison alarms
// filtered by alarm id and processing state, newest first. An id that is not stored answers an
// empty page, never another alarm.

class PlatformServer;

class AlarmRecordHandlers
{
public:
    static void install(PlatformServer &server);

    /// Largest page a query answers.
    static constexpr int MaxPageSize = 500;
};
