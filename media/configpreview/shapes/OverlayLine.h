#pragma once

#include <QMetaType>

// One directed line of an overlay, in percent (0 to 100) of the overlay's width and height.
// `oneWay` is 0 for direction 201 and 1 for 202; `bothWays` is true for 203.
struct OverlayLine
{
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    int oneWay = 0;
    bool bothWays = false;
};

Q_DECLARE_METATYPE(OverlayLine)
