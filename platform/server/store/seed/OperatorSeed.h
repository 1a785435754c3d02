#pragma once
// Demo data of the operators' desks: a saved layout or two per user over channels the user's
// role covers, and a few days of operation-log entries.

class PlatformServer;

class OperatorSeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
};
