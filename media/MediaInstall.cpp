#include "media/MediaInstall.h"

#include "media/configpreview/DevConfigVideoSubWin.h"
#include "media/factory/VideoSubWinCreators.h"
#include "media/split/SplitLayoutCalculator.h"

#include "app/core/MediaHooks.h"

void MediaInstall::install()
{
    MediaHooks::setSplitRectsCalculator(&SplitLayoutCalculator::calculateVector);
    // The configuration previews' window lives in this layer; no page registers it.
    VideoSubWinCreators::registerCreator(
            DevConfigVideoSubWin::WindowType,
            [](int, QWidget *parent) -> VideoSubWin * { return new DevConfigVideoSubWin(parent); });
}
