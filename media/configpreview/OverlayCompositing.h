#pragma once

// Whether a translucent top-level window shows what lies under it. On X11 that takes a
// compositing manager (the owner of the "_NET_WM_CM_S<screen>" selection): without one the
// server draws such a window as if it were opaque, so an overlay that is nearly transparent
// hides the video under it. Other platforms blend by themselves.
class OverlayCompositing
{
public:
    // Asks the X server each time (a compositing manager may come and go); true away from X11.
    static bool windowsBlend();
};
