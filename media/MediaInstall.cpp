#include "media/MediaInstall.h"

#include "media/split/SplitLayoutCalculator.h"

#include "app/core/MediaHooks.h"

void MediaInstall::install()
{
    MediaHooks::setSplitRectsCalculator(&SplitLayoutCalculator::calculateVector);
}
