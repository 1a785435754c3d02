/*
 * Keeps the vertices of one shape in drawing order and edits them by point id. A lookup takes the
 * first vertex with the id; when there is none, the edits change nothing and return false. The
 * mutex is held for one call at a time, so a lookup followed by an edit is two separate steps for
 * other threads.
 */
#include "media/configpreview/shapes/OverlayShape.h"

#include <QMutexLocker>

#include <cmath>

OverlayShape::OverlayShape(const OverlayShape &other)
{
    copyFields(other);
}

OverlayShape &OverlayShape::operator=(const OverlayShape &other)
{
    if (this != &other)
        copyFields(other);
    return *this;
}

// A QMutex cannot be copied, so copying goes field by field. A field added to the class must be
// added here too, or copies silently lose it.
void OverlayShape::copyFields(const OverlayShape &other)
{
    closed = other.closed;
    id = other.id;
    maxPoints = other.maxPoints;
    lineState = other.lineState;
    colour = other.colour;
    direction = other.direction;
    angle = other.angle;
    floating = other.floating;
    points = other.points;
}

void OverlayShape::reset()
{
    QMutexLocker lock(&m_mutex);
    closed = false;
    id = 0;
    lineState = LineNotSelected;
    colour = DefaultColour;
    direction = DirectionLeft;
    angle = 1e-6f;
    floating.x = 0.0f;
    floating.y = 0.0f;
    points.clear();
}

bool OverlayShape::addPoint(const OverlayPoint &point)
{
    QMutexLocker lock(&m_mutex);
    // With the default limit of 32, a shape that holds 32 points refuses the next one.
    if (maxPoints <= 0 || int(points.size()) >= maxPoints)
        return false;
    for (const OverlayPoint &vertex : points)
        if (vertex.samePlace(point))
            return false;
    points.push_back(point);
    return true;
}

// Takes the list as it is, unlike addPoint(): points at the same place are kept, and an empty list
// is accepted and empties the shape.
bool OverlayShape::replacePoints(const std::vector<OverlayPoint> &list)
{
    QMutexLocker lock(&m_mutex);
    if (maxPoints <= 0 || int(list.size()) > maxPoints)
        return false;
    points = list;
    return true;
}

bool OverlayShape::removePoint(int pointId)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = points.begin(); it != points.end(); ++it) {
        if (it->id == pointId) {
            points.erase(it);
            return true;
        }
    }
    return false;
}

bool OverlayShape::movePoint(int pointId, float x, float y)
{
    QMutexLocker lock(&m_mutex);
    for (OverlayPoint &vertex : points) {
        if (vertex.id == pointId) {
            vertex.x = x;
            vertex.y = y;
            return true;
        }
    }
    return false;
}

bool OverlayShape::replacePoint(int pointId, const OverlayPoint &point)
{
    QMutexLocker lock(&m_mutex);
    for (OverlayPoint &vertex : points) {
        if (vertex.id == pointId) {
            // The id is overwritten along with the rest, so from here on the vertex is found under
            // point.id and no longer under pointId.
            vertex = point;
            return true;
        }
    }
    return false;
}

bool OverlayShape::setCoordinate(int pointId, float value, int constraint)
{
    QMutexLocker lock(&m_mutex);
    for (OverlayPoint &vertex : points) {
        if (vertex.id != pointId)
            continue;
        if (constraint == KeepX)
            vertex.y = value;
        else if (constraint == KeepY)
            vertex.x = value;
        // True means that the vertex exists: with NoConstraint neither coordinate changes, yet the
        // call succeeds.
        return true;
    }
    return false;
}

void OverlayShape::setFloating(float x, float y)
{
    QMutexLocker lock(&m_mutex);
    floating.x = x;
    floating.y = y;
}

OverlayPoint OverlayShape::findPoint(int pointId) const
{
    QMutexLocker lock(&m_mutex);
    for (const OverlayPoint &vertex : points)
        if (vertex.id == pointId)
            return vertex;
    // The default point has id 0, which vertices do not carry, so callers can tell a miss by the
    // id.
    return OverlayPoint();
}

int OverlayShape::vertexNear(float x, float y, float r) const
{
    QMutexLocker lock(&m_mutex);
    for (const OverlayPoint &vertex : points) {
        const double dx = double(vertex.x) - double(x);
        const double dy = double(vertex.y) - double(y);
        // For a vertex at (3, 4) and a position of (0, 0) the distance is 5: r = 5 misses, r = 6
        // hits. The first match in drawing order wins, even if a later vertex is nearer.
        if (std::sqrt(dx * dx + dy * dy) < double(r))
            return vertex.id;
    }
    return NoVertex;
}

void OverlayShape::offset(int side, float d)
{
    QMutexLocker lock(&m_mutex);
    auto shift = [side, d](OverlayPoint &point) {
        switch (side) {
        case SideDown:
            point.y += d;
            break;
        case SideUp:
            point.y -= d;
            break;
        case SideLeft:
            point.x -= d;
            break;
        case SideRight:
            point.x += d;
            break;
        default:
            break;
        }
    };
    for (OverlayPoint &vertex : points)
        shift(vertex);
    // A floating point at the origin counts as not set; shifting it would turn it into one that
    // looks set.
    if (!floating.isEmpty())
        shift(floating);
}

bool OverlayShape::firstPoint(OverlayPoint &point) const
{
    QMutexLocker lock(&m_mutex);
    // On an empty shape `point` keeps the caller's value.
    if (points.empty())
        return false;
    point = points.front();
    return true;
}

bool OverlayShape::lastPoint(OverlayPoint &point) const
{
    QMutexLocker lock(&m_mutex);
    if (points.empty())
        return false;
    point = points.back();
    return true;
}

void OverlayShape::scale(float sx, float sy)
{
    QMutexLocker lock(&m_mutex);
    for (OverlayPoint &vertex : points) {
        vertex.x *= sx;
        vertex.y *= sy;
    }
}

int OverlayShape::pointCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(points.size());
}

int OverlayShape::pointCountClass() const
{
    // No lock is taken here: pointCount() locks the mutex, which is not recursive, so holding it
    // already would deadlock.
    const int count = pointCount();
    return count >= 5 ? 5 : count;
}

std::vector<OverlayPoint> OverlayShape::vertices() const
{
    QMutexLocker lock(&m_mutex);
    // The caller gets a copy and can walk through it without holding the lock.
    return points;
}
