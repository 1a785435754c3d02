#pragma once
// The operation log's tables and history: the log types, the log type options under the ids
// the clients write, a few organization changes of the administrator, and on request
// (setting Seed/LogEntries) a large generated log for searches of realistic size.

class PlatformServer;

class OperationLogSeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);

    /// Upper bound of Seed/LogEntries.
    static constexpr int MaxGeneratedEntries = 2000000;
};
