#pragma once

#include "media/configpreview/shapes/OverlayShape.h"

#include <QMutex>

#include <vector>

// The finished shapes of the shape engine, in insertion order (the order of painting, hit
// testing and reading back), at most `maxShapes` of them. Each operation locks the list;
// the shapes' own mutexes are never taken while the list is locked.
class ShapeList
{
public:
    static constexpr int DefaultMaxShapes = 4;
    static constexpr int NoShape = 10000;

    ShapeList() = default;
    ShapeList(const ShapeList &) = delete;
    ShapeList &operator=(const ShapeList &) = delete;

    void setMaxShapes(int count);
    int maxShapes() const;

    // Refused when the limit is 0 or reached.
    bool add(const OverlayShape &shape);
    void clear();
    void remove(int id);
    bool copyOut(int id, OverlayShape &shape) const;
    void setLineState(int id, int state);
    // Gives the first shape that line state and returns its id; 0 for an empty list.
    int selectFirst(int state);
    // Id of the first shape with a vertex closer than 5 pixels, else NoShape.
    int vertexHit(float x, float y) const;
    // Id of the first two-point shape the point lies on, else NoShape.
    int lineHit(const OverlayPoint &p) const;
    // Id of the first shape whose polygon arrow tip is closer than 5 pixels, else NoShape.
    int arrowHit(const OverlayPoint &p) const;
    bool contains(const OverlayPoint &p) const;
    bool crosses(const OverlayShape &shape) const;
    bool setDirection(int id, int direction);
    void scale(float sx, float sy);

    std::vector<OverlayShape> shapes() const;
    int size() const;
    bool isEmpty() const { return size() == 0; }

private:
    mutable QMutex m_mutex;
    int m_nMaxShapes = DefaultMaxShapes;
    std::vector<OverlayShape> m_vecShapes;
};
