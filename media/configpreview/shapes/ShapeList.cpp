#include "media/configpreview/shapes/ShapeList.h"

#include "media/configpreview/shapes/ShapeGeometry.h"

#include <QMutexLocker>

namespace {
constexpr double kListHitRadius = 5.0;
}

void ShapeList::setMaxShapes(int count)
{
    QMutexLocker lock(&m_mutex);
    m_nMaxShapes = count;
}

int ShapeList::maxShapes() const
{
    QMutexLocker lock(&m_mutex);
    return m_nMaxShapes;
}

bool ShapeList::add(const OverlayShape &shape)
{
    QMutexLocker lock(&m_mutex);
    if (m_nMaxShapes <= 0 || int(m_vecShapes.size()) >= m_nMaxShapes)
        return false;
    m_vecShapes.push_back(shape);
    return true;
}

void ShapeList::clear()
{
    QMutexLocker lock(&m_mutex);
    m_vecShapes.clear();
}

void ShapeList::remove(int id)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_vecShapes.begin(); it != m_vecShapes.end(); ++it) {
        if (it->id == id) {
            m_vecShapes.erase(it);
            return;
        }
    }
}

bool ShapeList::copyOut(int id, OverlayShape &shape) const
{
    QMutexLocker lock(&m_mutex);
    for (const OverlayShape &listed : m_vecShapes) {
        if (listed.id == id) {
            shape = listed;
            return true;
        }
    }
    return false;
}

void ShapeList::setLineState(int id, int state)
{
    QMutexLocker lock(&m_mutex);
    for (OverlayShape &listed : m_vecShapes) {
        if (listed.id == id) {
            listed.lineState = state;
            return;
        }
    }
}

int ShapeList::selectFirst(int state)
{
    QMutexLocker lock(&m_mutex);
    if (m_vecShapes.empty())
        return 0;
    m_vecShapes.front().lineState = state;
    return m_vecShapes.front().id;
}

int ShapeList::vertexHit(float x, float y) const
{
    QMutexLocker lock(&m_mutex);
    const OverlayPoint p(x, y);
    for (const OverlayShape &listed : m_vecShapes)
        for (const OverlayPoint &vertex : listed.points)
            if (ShapeGeometry::distance(vertex, p) < kListHitRadius)
                return listed.id;
    return NoShape;
}

int ShapeList::lineHit(const OverlayPoint &p) const
{
    QMutexLocker lock(&m_mutex);
    for (const OverlayShape &listed : m_vecShapes)
        if (ShapeGeometry::onLine(listed.points, p))
            return listed.id;
    return NoShape;
}

int ShapeList::arrowHit(const OverlayPoint &p) const
{
    QMutexLocker lock(&m_mutex);
    for (const OverlayShape &listed : m_vecShapes) {
        OverlayPoint centre;
        if (!ShapeGeometry::interiorPoint(listed.points, centre))
            continue;
        if (ShapeGeometry::distance(ShapeGeometry::polygonArrowTip(centre, listed.angle), p) <
            kListHitRadius)
            return listed.id;
    }
    return NoShape;
}

bool ShapeList::contains(const OverlayPoint &p) const
{
    QMutexLocker lock(&m_mutex);
    for (const OverlayShape &listed : m_vecShapes)
        if (ShapeGeometry::contains(listed.points, p))
            return true;
    return false;
}

bool ShapeList::crosses(const OverlayShape &shape) const
{
    const std::vector<OverlayPoint> points = shape.vertices();
    QMutexLocker lock(&m_mutex);
    for (const OverlayShape &listed : m_vecShapes)
        if (ShapeGeometry::shapesCross(points, listed.points))
            return true;
    return false;
}

bool ShapeList::setDirection(int id, int direction)
{
    QMutexLocker lock(&m_mutex);
    for (OverlayShape &listed : m_vecShapes) {
        if (listed.id == id) {
            listed.direction = direction;
            return true;
        }
    }
    return false;
}

void ShapeList::scale(float sx, float sy)
{
    QMutexLocker lock(&m_mutex);
    for (OverlayShape &listed : m_vecShapes) {
        for (OverlayPoint &vertex : listed.points) {
            vertex.x *= sx;
            vertex.y *= sy;
        }
    }
}

std::vector<OverlayShape> ShapeList::shapes() const
{
    QMutexLocker lock(&m_mutex);
    return m_vecShapes;
}

int ShapeList::size() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_vecShapes.size());
}
