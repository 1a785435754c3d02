#pragma once

#include <QPoint>
#include <QRect>

// Where a global point lies against a window frame with a border of width b.
struct EdgeHit
{
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;

    bool topLeft() const { return left && top; }
    bool bottomLeft() const { return left && bottom; }
    bool topRight() const { return right && top; }
    bool bottomRight() const { return right && bottom; }
    bool onEdges() const { return left || right || top || bottom; }
    void reset() { left = right = top = bottom = false; }

    // Edges are x <= px <= x + b and x + w - b <= px <= x + w (and the same vertically).
    static EdgeHit compute(const QPoint &global, const QRect &frame, int border)
    {
        EdgeHit hit;
        const int x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
        hit.left = global.x() >= x && global.x() <= x + border;
        hit.right = global.x() >= x + w - border && global.x() <= x + w;
        hit.top = global.y() >= y && global.y() <= y + border;
        hit.bottom = global.y() >= y + h - border && global.y() <= y + h;
        return hit;
    }
};
