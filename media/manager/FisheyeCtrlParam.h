#pragma once

#include "media/manager/ShareCtrlParam.h"

// Command for a fisheye window (90, 91, 107, 108); 108 writes the player's rectify parameters
// back into the record.
struct FisheyeCtrlParam : ShareCtrlParam
{
    static constexpr int RectifyBytes = 96;

    qint32 reserved = -1;
    qint32 mountType = -1;
    qint32 showMode = -1;
    unsigned char rectify[RectifyBytes] = {};
};
