#include "app/core/MediaHooks.h"

namespace {

MediaHooks::SplitRectsCalculator &mediaSplitRects()
{
    static MediaHooks::SplitRectsCalculator f;
    return f;
}

} // namespace

void MediaHooks::setSplitRectsCalculator(SplitRectsCalculator calc)
{
    mediaSplitRects() = std::move(calc);
}

void MediaHooks::calcSplitRects(int splitMode, int width, int height, QVector<QRect> &rects)
{
    if (mediaSplitRects())
        mediaSplitRects()(splitMode, width, height, rects);
}
