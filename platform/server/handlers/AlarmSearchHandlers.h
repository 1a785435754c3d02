#pragma once
// Searches of the analysis alarms and the mail strategies:
//  - over-temperature alarms by person group (1 = every group), processing state, in-group flag
//    (1 persons of the group, 0 strangers, anything else both) and time range;
//  - face-comparison alarms by person group, processing state, alarm types and time range;
//    both only for alarms on channels the caller's role covers, newest first, paged; a query by
//    alarm id answers that alarm alone (or an empty page);
//  - the mail strategies, listed for the caller (administrators see every one), and their
//    deletion by id: a strategy in use answers -6173 and nothing is deleted.
// Installed after AlarmRecordHandlers, whose two queries it answers in full.

#include <QString>

#include <string>

class PlatformServer;

class AlarmSearchHandlers
{
public:
    static void install(PlatformServer &server);

    static constexpr int MaxPageSize = 500;
    /// A strategy that may not be deleted.
    static constexpr int StrategyInUse = -6173;

    /// A time bound of an alarm search ("yyyy-MM-dd HH:mm:ss", trimmed into `out`): empty when
    /// not given; false when it is not a time.
    static bool timeBound(const std::string &text, QString &out);
};
