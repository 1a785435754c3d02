#pragma once

#include "media/manager/ShareCtrlParam.h"

// Command for a four-eye window's show mode (command 100).
struct FoureyeCtrlParam : ShareCtrlParam
{
    qint32 showMode = 0;
};
