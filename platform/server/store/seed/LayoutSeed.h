#pragma once
// Demo layouts of both demo users: a 2 x 2 grid of their first four channels and a touring
// layout whose window 1 cycles through three channels every 10 s (polling code 2).

class PlatformServer;

class LayoutSeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
};
