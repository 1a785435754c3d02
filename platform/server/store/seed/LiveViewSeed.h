#pragma once
// Demo data of the live view: the first recorder's channels carry the channel types of the
// analysis previews (14, 15, 16 and 18 in turn), so the device tree's filters differ.

class PlatformServer;

class LiveViewSeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
};
