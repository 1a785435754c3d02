#include "media/configpreview/shapes/ShapeGeometry.h"

#include "media/configpreview/shapes/OverlayShape.h"

#include <QPolygonF>

#include <cmath>

namespace {
constexpr double kGeometryEpsilon = 1e-6;
constexpr double kCrossTolerance = 100.0;
constexpr double kLineTolerance = 200.0;
constexpr double kTipDistance = 30.0;
constexpr float kSideLimit = 60.0f;
constexpr float kNearlyAxis = 10.0f;

OverlayPoint averageOf(const std::vector<OverlayPoint> &points, const std::vector<int> &indices)
{
    double x = 0.0;
    double y = 0.0;
    for (int index : indices) {
        x += double(points[size_t(index)].x);
        y += double(points[size_t(index)].y);
    }
    const double n = double(indices.size());
    return OverlayPoint(float(x / n), float(y / n));
}
} // namespace

double ShapeGeometry::cross(const OverlayPoint &o, const OverlayPoint &p, const OverlayPoint &q)
{
    return (double(p.x) - double(o.x)) * (double(q.y) - double(o.y)) -
            (double(q.x) - double(o.x)) * (double(p.y) - double(o.y));
}

double ShapeGeometry::distance(const OverlayPoint &a, const OverlayPoint &b)
{
    const double dx = double(a.x) - double(b.x);
    const double dy = double(a.y) - double(b.y);
    return std::sqrt(dx * dx + dy * dy);
}

bool ShapeGeometry::inBox(const OverlayPoint &p, const OverlayPoint &a, const OverlayPoint &b)
{
    const double minX = std::min(double(a.x), double(b.x));
    const double maxX = std::max(double(a.x), double(b.x));
    const double minY = std::min(double(a.y), double(b.y));
    const double maxY = std::max(double(a.y), double(b.y));
    if (maxX - minX < kGeometryEpsilon && std::fabs(double(p.x) - double(a.x)) < 1.0)
        return true;
    if (maxY - minY < kGeometryEpsilon && std::fabs(double(p.y) - double(a.y)) < 1.0)
        return true;
    return double(p.x) >= minX && double(p.x) <= maxX && double(p.y) >= minY && double(p.y) <= maxY;
}

bool ShapeGeometry::onLine(const std::vector<OverlayPoint> &points, const OverlayPoint &p)
{
    if (points.size() != 2)
        return false;
    return std::fabs(cross(points[0], p, points[1])) < kLineTolerance &&
            inBox(p, points[0], points[1]);
}

bool ShapeGeometry::segmentsCross(const OverlayPoint &a, const OverlayPoint &b,
                                  const OverlayPoint &c, const OverlayPoint &d)
{
    const double d1 = cross(c, a, d);
    const double d2 = cross(c, b, d);
    const double d3 = cross(a, b, c);
    const double d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    if (std::fabs(d1) <= kCrossTolerance && inBox(a, c, d))
        return true;
    if (std::fabs(d2) <= kCrossTolerance && inBox(b, c, d))
        return true;
    if (std::fabs(d3) <= kCrossTolerance && inBox(c, a, b))
        return true;
    return std::fabs(d4) <= kCrossTolerance && inBox(d, a, b);
}

std::vector<ShapeGeometry::Edge> ShapeGeometry::edges(const std::vector<OverlayPoint> &points)
{
    std::vector<Edge> list;
    if (points.size() < 2)
        return list;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        list.push_back({points[i], points[i + 1]});
    if (points.size() >= 3)
        list.push_back({points.back(), points.front()});
    return list;
}

bool ShapeGeometry::shareEndpoint(const Edge &e, const Edge &f)
{
    return e.a.samePlace(f.a) || e.a.samePlace(f.b) || e.b.samePlace(f.a) || e.b.samePlace(f.b);
}

bool ShapeGeometry::isSimple(const std::vector<OverlayPoint> &shape)
{
    const std::vector<Edge> list = edges(shape);
    for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = i + 2; j < list.size(); ++j) {
            if (segmentsCross(list[i].a, list[i].b, list[j].a, list[j].b) &&
                !shareEndpoint(list[i], list[j]))
                return false;
        }
    }
    return true;
}

bool ShapeGeometry::shapesCross(const std::vector<OverlayPoint> &one,
                                const std::vector<OverlayPoint> &other)
{
    const std::vector<Edge> mine = edges(one);
    const std::vector<Edge> theirs = edges(other);
    for (const Edge &e : mine)
        for (const Edge &f : theirs)
            if (segmentsCross(e.a, e.b, f.a, f.b))
                return true;
    return false;
}

bool ShapeGeometry::contains(const std::vector<OverlayPoint> &points, const OverlayPoint &p)
{
    if (points.size() < 3)
        return false;
    QPolygonF polygon;
    polygon.reserve(int(points.size()));
    for (const OverlayPoint &vertex : points)
        polygon.append(QPointF(double(vertex.x), double(vertex.y)));
    return polygon.containsPoint(QPointF(double(p.x), double(p.y)), Qt::OddEvenFill);
}

bool ShapeGeometry::interiorPoint(const std::vector<OverlayPoint> &points, OverlayPoint &point)
{
    const int n = int(points.size());
    if (n < 3)
        return false;
    std::vector<std::vector<int>> candidates;
    std::vector<int> all;
    for (int i = 0; i < n; ++i)
        all.push_back(i);
    candidates.push_back(all);
    for (int k = n - 1; k >= 3; --k)
        candidates.emplace_back(all.begin(), all.begin() + k);
    for (int j = 4; j <= n; ++j)
        candidates.push_back({0, 1, j - 1});
    for (const std::vector<int> &indices : candidates) {
        const OverlayPoint candidate = averageOf(points, indices);
        if (contains(points, candidate)) {
            point = candidate;
            return true;
        }
    }
    return false;
}

OverlayPoint ShapeGeometry::polygonArrowTip(const OverlayPoint &centre, float angle)
{
    return OverlayPoint(float(double(centre.x) + kTipDistance * std::cos(double(angle))),
                        float(double(centre.y) - kTipDistance * std::sin(double(angle))));
}

void ShapeGeometry::lineTips(const OverlayPoint &a, const OverlayPoint &b, OverlayPoint &p,
                             OverlayPoint &q, bool nearly)
{
    const double mx = (double(a.x) + double(b.x)) / 2.0;
    const double my = (double(a.y) + double(b.y)) / 2.0;
    const double dx = double(b.x) - double(a.x);
    const double dy = double(b.y) - double(a.y);
    const bool vertical = nearly ? nearlyVertical(a, b) : std::fabs(dx) < kGeometryEpsilon;
    const bool horizontal = nearly ? nearlyHorizontal(a, b) : std::fabs(dy) < kGeometryEpsilon;
    if (vertical) {
        p = OverlayPoint(float(mx + kTipDistance), float(my));
        q = OverlayPoint(float(mx - kTipDistance), float(my));
        return;
    }
    if (horizontal) {
        p = OverlayPoint(float(mx), float(my + kTipDistance));
        q = OverlayPoint(float(mx), float(my - kTipDistance));
        return;
    }
    const double length = std::sqrt(dx * dx + dy * dy);
    // The unit normal of the line; P is the tip with the larger x.
    double nx = -dy / length;
    double ny = dx / length;
    if (nx < 0) {
        nx = -nx;
        ny = -ny;
    }
    p = OverlayPoint(float(mx + kTipDistance * nx), float(my + kTipDistance * ny));
    q = OverlayPoint(float(mx - kTipDistance * nx), float(my - kTipDistance * ny));
}

std::vector<OverlayPoint> ShapeGeometry::directionTips(const OverlayPoint &a, const OverlayPoint &b,
                                                       int direction)
{
    OverlayPoint p;
    OverlayPoint q;
    lineTips(a, b, p, q);
    const double turn = cross(a, p, q);
    std::vector<OverlayPoint> tips;
    if (direction == OverlayShape::DirectionBoth) {
        if (turn != 0.0) {
            tips.push_back(p);
            tips.push_back(q);
        }
        return tips;
    }
    if (turn > 0)
        tips.push_back(direction == OverlayShape::DirectionLeft ? p : q);
    else if (turn < 0)
        tips.push_back(direction == OverlayShape::DirectionLeft ? q : p);
    return tips;
}

int ShapeGeometry::sideCode(const std::vector<OverlayPoint> &points)
{
    if (points.size() == 1)
        return points[0].x > kSideLimit ? OverlayShape::SideLeft : OverlayShape::SideRight;
    if (points.size() == 2)
        return points[0].x > kSideLimit && points[1].x > kSideLimit ? OverlayShape::SideLeft
                                                                    : OverlayShape::SideRight;
    return OverlayShape::SideNone;
}

bool ShapeGeometry::nearlyHorizontal(const OverlayPoint &a, const OverlayPoint &b)
{
    return std::fabs(a.y - b.y) < kNearlyAxis;
}

bool ShapeGeometry::nearlyVertical(const OverlayPoint &a, const OverlayPoint &b)
{
    return std::fabs(a.x - b.x) < kNearlyAxis;
}
