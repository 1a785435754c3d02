#pragma once
// The operation log: entries written by the clients (author from the session) and the log
// search by time range, user, keyword and log type options, newest first and paged. Users
// other than administrators see only their own entries.

class PlatformServer;

class OperationLogHandlers
{
public:
    static void install(PlatformServer &server);

    /// Largest page a search answers.
    static constexpr int MaxPageSize = 1000;
    /// Longest note kept; longer ones are cut.
    static constexpr int MaxNoteLength = 1024;
};
