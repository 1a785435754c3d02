#pragma once
// The operators' saved live-view layouts: each user's own, listed with their windows and
// the channel uid of each window entry (several entries of one window are its tour, in
// order); added, changed and deleted by their owner. Names are unique per user.

class PlatformServer;

class LayoutHandlers
{
public:
    static void install(PlatformServer &server);

    /// Answer (as the new id, or as the code of a change) to a name the user already has.
    static constexpr int LayoutNameTaken = -3230;
    /// Windows a layout may hold (the largest split).
    static constexpr int MaxWindows = 64;
    /// Channels one window may tour.
    static constexpr int MaxChannelsPerWindow = 5;
    /// Kind under which the windows of a layout are stored, keyed by the layout id.
    static const char *const WindowsKind;
};
