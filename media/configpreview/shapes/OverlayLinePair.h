#pragma once

#include "media/configpreview/shapes/OverlayLine.h"

#include <QMetaType>

// Two lines drawn and edited together as one double line; of each only the coordinates and
// `oneWay` count.
struct OverlayLinePair
{
    OverlayLine first;
    OverlayLine second;
};

Q_DECLARE_METATYPE(OverlayLinePair)
