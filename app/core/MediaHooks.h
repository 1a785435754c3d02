#pragma once

#include <QRect>
#include <QVector>

#include <functional>

// Filled by media: the window rectangles of a split mode for an area of width x height at
// (0, 0), used by AppContext. Without it the rectangles are left as they are.
class MediaHooks
{
public:
    using SplitRectsCalculator =
            std::function<void(int splitMode, int width, int height, QVector<QRect> &rects)>;

    static void setSplitRectsCalculator(SplitRectsCalculator calc);
    static void calcSplitRects(int splitMode, int width, int height, QVector<QRect> &rects);
};
