#pragma once
// The temporary library's strangers: records over the first cameras, some seen once, some
// often, in the last week, with their pictures on one or both analysis servers.

class PlatformServer;

class TempLibrarySeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
    static constexpr int Records = 12;
};
