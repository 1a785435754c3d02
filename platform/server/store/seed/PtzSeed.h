#pragma once
// Demo data of the PTZ panel: the second speed dome holds two presets and a cruise between
// them, and the operators may steer it; they see the third dome but may not steer it.

class PlatformServer;

class PtzSeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
};
