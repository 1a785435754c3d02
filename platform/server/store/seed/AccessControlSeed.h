#pragma once
// The access-control terminals' data: persons on every terminal (device type 104) with the
// shared face pictures, and a month of punches per terminal.

class PlatformServer;

class AccessControlSeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
    /// Persons seeded on each terminal.
    static constexpr int PersonsPerTerminal = 12;
    /// Punches seeded on each terminal, spread over the last 30 days.
    static constexpr int PunchesPerTerminal = 90;
};
