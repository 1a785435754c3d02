#pragma once
// Alarm searches over the stored alarms (types, keyword, time range, ids, source uids and
// processing state; newest first, paged) and the alarms an operator marks processed.

class PlatformServer;

class AlarmHandlers
{
public:
    static void install(PlatformServer &server);

    /// Largest page a search answers.
    static constexpr int MaxPageSize = 1000;
};
