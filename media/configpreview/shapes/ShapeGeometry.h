#pragma once

#include "media/configpreview/shapes/OverlayPoint.h"

#include <vector>

// The geometric tests of the shape engine, on overlay pixels (floats, products in double).
// Shapes are given by their vertex lists, so that the list can test its shapes without taking
// their locks.
class ShapeGeometry
{
public:
    struct Edge
    {
        OverlayPoint a;
        OverlayPoint b;
    };

    // (P - O) x (Q - O).
    static double cross(const OverlayPoint &o, const OverlayPoint &p, const OverlayPoint &q);
    static double distance(const OverlayPoint &a, const OverlayPoint &b);
    // p within the box spanned by A and B (edges included); a vertical or horizontal segment
    // takes any p less than a pixel off its line.
    static bool inBox(const OverlayPoint &p, const OverlayPoint &a, const OverlayPoint &b);
    // p on the two-point shape's line (the line hit).
    static bool onLine(const std::vector<OverlayPoint> &shape, const OverlayPoint &p);
    static bool segmentsCross(const OverlayPoint &a, const OverlayPoint &b, const OverlayPoint &c,
                              const OverlayPoint &d);
    // Consecutive vertex pairs, and the closing edge for three or more vertices.
    static std::vector<Edge> edges(const std::vector<OverlayPoint> &points);
    static bool shareEndpoint(const Edge &e, const Edge &f);
    // No two non-neighbouring edges cross (edges sharing an endpoint excepted).
    static bool isSimple(const std::vector<OverlayPoint> &shape);
    static bool shapesCross(const std::vector<OverlayPoint> &one,
                            const std::vector<OverlayPoint> &other);
    // Odd-even rule over the shape's vertices.
    static bool contains(const std::vector<OverlayPoint> &shape, const OverlayPoint &p);
    // A point inside a shape of three or more vertices, tried from the vertex averages.
    static bool interiorPoint(const std::vector<OverlayPoint> &shape, OverlayPoint &point);
    // The tip of a polygon's arrow: 30 pixels from the interior point along the angle (y up).
    static OverlayPoint polygonArrowTip(const OverlayPoint &centre, float angle);
    // The candidate arrow tips P and Q 30 pixels off the midpoint of a two-point line; with
    // `nearly`, the axis cases take lines less than 10 pixels off an axis.
    static void lineTips(const OverlayPoint &a, const OverlayPoint &b, OverlayPoint &p,
                         OverlayPoint &q, bool nearly = false);
    // The tips a line of that direction shows its arrows at (none, one or both).
    static std::vector<OverlayPoint> directionTips(const OverlayPoint &a, const OverlayPoint &b,
                                                   int direction);
    // 303 (left) or 304 (right) for one or two points, 310 otherwise.
    static int sideCode(const std::vector<OverlayPoint> &shape);
    static bool nearlyHorizontal(const OverlayPoint &a, const OverlayPoint &b);
    static bool nearlyVertical(const OverlayPoint &a, const OverlayPoint &b);
};
