#pragma once

// Where and how one slide of the strip is drawn: slide index (out of range: nothing),
// turn about the vertical axis (1024 per full turn; 0 faces the viewer), centre x
// relative to the middle of the view and depth, both fixed-point pixels, and blend
// (256 as is, 0 not drawn, between: towards the background colour).
struct SlidePlacement
{
    int slideIndex = 0;
    int angle = 0;
    int cx = 0;
    int cy = 0;
    int blend = 256;
};
