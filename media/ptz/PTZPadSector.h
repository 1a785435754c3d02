#pragma once

#include <QPixmap>
#include <QRect>

// One sector of the PTZ direction pad: 0 the centre, 1 to 8 the arrows clockwise from down.
struct PTZPadSector
{
    int number = 0;
    // Where the sector was drawn at the last paint, in widget coordinates.
    QRect rect;
    // The image shown now (normal, disabled, hover or pressed).
    QPixmap image;
};
