#pragma once
// The operation log: entries written by the clients (author from the session) and the log
// search by time range (both ends inclusive), keyword on the note and log type options,
// newest first and paged. Administrators see every entry, anyone else only their own,
// whatever user name the search carries.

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
