#pragma once

#include "media/configpreview/shapes/OverlayPoint.h"

#include <QMutex>

#include <vector>

// One mark of the shape engine: a point, a line, a rectangle or a polygon in overlay pixels,
// with the direction of a line (201 and 202 one way, 203 both ways) and the angle of a
// polygon's arrow. While it is being drawn it is open and its floating point follows the
// mouse. The vertex operations lock the shape's own mutex; a copy gets a mutex of its own.
class OverlayShape
{
public:
    static constexpr int DefaultMaxPoints = 32;
    static constexpr int LineSelected = 401;
    static constexpr int LineNotSelected = 410;
    static constexpr int DefaultColour = 0xffff00;
    static constexpr int DirectionLeft = 201;
    static constexpr int DirectionRight = 202;
    static constexpr int DirectionBoth = 203;
    static constexpr int NoVertex = 10000;
    // Constraints of a dragged end: keeps its x, keeps its y, none.
    static constexpr int KeepX = 501;
    static constexpr int KeepY = 502;
    static constexpr int NoConstraint = 510;
    // Offset sides: y + d, y - d, x - d, x + d, none.
    static constexpr int SideDown = 301;
    static constexpr int SideUp = 302;
    static constexpr int SideLeft = 303;
    static constexpr int SideRight = 304;
    static constexpr int SideNone = 310;

    OverlayShape() = default;
    OverlayShape(const OverlayShape &other);
    OverlayShape &operator=(const OverlayShape &other);

    // Back to a fresh open shape; the point limit stays.
    void reset();

    // Refused when the limit is 0 or reached, or a vertex lies at the same place.
    bool addPoint(const OverlayPoint &point);
    // Refused when the limit is 0 or the list is longer than the limit.
    bool replacePoints(const std::vector<OverlayPoint> &points);
    bool removePoint(int id);
    bool movePoint(int id, float x, float y);
    // Replaces the point with that id by `point` at the same position in the order.
    bool replacePoint(int id, const OverlayPoint &point);
    // KeepX sets the vertex's y to `value`, KeepY its x.
    bool setCoordinate(int id, float value, int constraint);
    void setFloating(float x, float y);
    OverlayPoint findPoint(int id) const;
    // Id of the first vertex strictly closer than r, else NoVertex.
    int vertexNear(float x, float y, float r) const;
    // Moves every vertex, and the floating point when set, d pixels toward `side`.
    void offset(int side, float d);
    bool firstPoint(OverlayPoint &point) const;
    bool lastPoint(OverlayPoint &point) const;
    void scale(float sx, float sy);

    int pointCount() const;
    // 0 to 4 for that many points, 5 for five or more.
    int pointCountClass() const;
    std::vector<OverlayPoint> vertices() const;

    bool closed = false;
    int id = 0;
    int maxPoints = DefaultMaxPoints;
    int lineState = LineNotSelected;
    int colour = DefaultColour;
    int direction = DirectionLeft;
    float angle = 1e-6f;
    OverlayPoint floating;
    std::vector<OverlayPoint> points;

private:
    void copyFields(const OverlayShape &other);

    mutable QMutex m_mutex;
};
