/*
 * Converts between the percent records of the overlay protocol and the pixel shapes in m_objList,
 * and keeps the shapes in proportion when the overlay changes size. The set methods check each
 * record, number its points and shape from two running counters, and append the result as a closed
 * shape. They add to what the list holds, so a caller that wants to replace the shapes clears
 * first. The get methods work on the list's shapes and write them back in percent. rescale()
 * relies on the reference size last stored by setPolygons() or by itself.
 */
#include "media/configpreview/shapes/ShapeEngine.h"

#include <QDebug>

#include <cmath>

namespace {
constexpr double kZero = 1e-6;

bool nearZero(double value)
{
    return std::fabs(value) <= kZero;
}

// A percent coordinate a record may carry: a number within the picture.
bool validPercent(double value)
{
    return std::isfinite(value) && value >= 0.0 && value <= 100.0;
}

bool validLine(const OverlayLine &line)
{
    return validPercent(line.x1) && validPercent(line.y1) && validPercent(line.x2) &&
            validPercent(line.y2);
}

// bothWays wins over oneWay where it is allowed; double lines pass false and so ignore it. A
// oneWay other than 1 falls back to DirectionLeft.
int directionOf(const OverlayLine &line, bool withBothWays)
{
    if (withBothWays && line.bothWays)
        return OverlayShape::DirectionBoth;
    if (line.oneWay == 1)
        return OverlayShape::DirectionRight;
    return OverlayShape::DirectionLeft;
}
} // namespace

ShapeEngine::ShapeEngine() = default;

// 100 pixels on a width of 400 give 25 percent, and toPixels() turns 25 back into 100. The size
// must not be 0; the get methods return early in that case.
double ShapeEngine::toPercent(float pixels, int size)
{
    float ratio = pixels / float(size);
    ratio = ratio * 100.0f;
    return double(ratio);
}

float ShapeEngine::toPixels(double percent, int size)
{
    return float(double(size) * percent / 100.0);
}

bool ShapeEngine::setDirection(int direction)
{
    if (m_nMode == ModePolygon || m_nMode == ModeNone)
        return false;
    // Only the engine's own direction changes here; lines already in the list keep theirs until
    // setLineDirection() is called.
    m_nDirection = direction;
    return true;
}

bool ShapeEngine::setLineDirection(int id, int direction)
{
    if (m_nMode == ModePolygon || m_nMode == ModeNone || m_objList.isEmpty())
        return false;
    return m_objList.setDirection(id, direction);
}

void ShapeEngine::resetAll()
{
    // The counters may restart only because the list is emptied in the same call; otherwise new
    // shapes would repeat ids still in use.
    m_nNextPointId = 1;
    m_nNextShapeId = 1;
    m_nHitVertex = 0;
    m_nHitShape = 0;
    m_bEditing = false;
    m_bRotating = false;
    m_objCurrent.reset();
    m_objList.clear();
}

int ShapeEngine::clear(bool all)
{
    if (all) {
        resetAll();
        return 0;
    }
    // Without `all`, only the selected line goes, and only in the two line modes. In
    // ModeDirectedLine the selection then moves to what selectFirst() returns; the other paths
    // return 0.
    if ((m_nMode != ModeDirectedLine && m_nMode != ModeAxisLine) || m_nSelectedLine == NoHit)
        return 0;
    m_objList.remove(m_nSelectedLine);
    if (m_nMode != ModeDirectedLine)
        return 0;
    m_nSelectedLine = m_objList.selectFirst(OverlayShape::LineSelected);
    return m_nSelectedLine;
}

OverlayShape ShapeEngine::lineShape(const OverlayLine &line, int width, int height)
{
    OverlayShape shape;
    shape.closed = true;
    // The point counter advances even when addPoint() refuses the point. A line whose ends
    // coincide therefore keeps one vertex, and getLines() later skips it, as it wants exactly two.
    shape.addPoint(
            OverlayPoint(toPixels(line.x1, width), toPixels(line.y1, height), m_nNextPointId++));
    shape.addPoint(
            OverlayPoint(toPixels(line.x2, width), toPixels(line.y2, height), m_nNextPointId++));
    return shape;
}

int ShapeEngine::setLines(const std::vector<OverlayLine> &lines, int width, int height)
{
    if (lines.empty())
        return -1;
    if (width <= 0 || height <= 0) {
        qWarning() << "ShapeEngine::setLines() no lines on an overlay of size" << width << height;
        return m_nSelectedLine;
    }
    int made = 0;
    for (const OverlayLine &line : lines) {
        // A record of zeros is an unused slot and is passed over without a warning, but it still
        // counts in lines.size() below.
        if (nearZero(line.x1) && nearZero(line.y1) && nearZero(line.x2) && nearZero(line.y2))
            continue;
        if (!validLine(line)) {
            qWarning() << "ShapeEngine::setLines() line outside the picture left out:" << line.x1
                       << line.y1 << line.x2 << line.y2;
            continue;
        }
        OverlayShape shape = lineShape(line, width, height);
        shape.direction = directionOf(line, true);
        // Ids are drawn only for accepted lines, so skipped records leave no gaps: three records
        // with a bad second one get 1 and 2 after a reset.
        shape.id = m_nNextShapeId++;
        m_objList.add(shape);
        ++made;
    }
    // The selection moves only if every record became a line. After a reset, three good records
    // get ids 1 to 3, so `made` is also the id of the last line; with one skipped, the earlier
    // selection stays.
    if (made == int(lines.size())) {
        m_objList.setLineState(made, OverlayShape::LineSelected);
        m_nSelectedLine = made;
    }
    return m_nSelectedLine;
}

void ShapeEngine::setLinePairs(const std::vector<OverlayLinePair> &pairs, int width, int height)
{
    if (width <= 0 || height <= 0) {
        if (!pairs.empty())
            qWarning() << "ShapeEngine::setLinePairs() no lines on an overlay of size" << width
                       << height;
        return;
    }
    auto emptyLine = [](const OverlayLine &line) {
        return nearZero(line.x1) && nearZero(line.y1) && nearZero(line.x2);
    };
    for (const OverlayLinePair &pair : pairs) {
        // The second line decides whether the pair exists; an empty first line alone does not drop
        // it.
        if (emptyLine(pair.second))
            continue;
        if (!validLine(pair.second) || (!emptyLine(pair.first) && !validLine(pair.first))) {
            qWarning() << "ShapeEngine::setLinePairs() double line outside the picture left out";
            continue;
        }
        OverlayShape first;
        // An empty first line still enters the list, as a closed shape without points.
        // getLinePairs() reads the list two by two, so leaving it out would shift every pair after
        // it.
        first.closed = true;
        if (!emptyLine(pair.first))
            first = lineShape(pair.first, width, height);
        first.direction = directionOf(pair.first, false);
        OverlayShape second = lineShape(pair.second, width, height);
        second.direction = directionOf(pair.second, false);
        first.id = m_nNextShapeId++;
        second.id = m_nNextShapeId++;
        m_objList.add(first);
        m_objList.add(second);
    }
}

void ShapeEngine::setPolygons(const std::vector<QPolygonF> &polygons, int width, int height)
{
    if (polygons.empty())
        return;
    if (width <= 0 || height <= 0) {
        qWarning() << "ShapeEngine::setPolygons() no polygons on an overlay of size" << width
                   << height;
        return;
    }
    // Records which overlay size the pixels below belong to, so that rescale() can work out its
    // factors later.
    m_fRefWidth = float(width);
    m_fRefHeight = float(height);
    for (const QPolygonF &polygon : polygons) {
        if (polygon.isEmpty())
            continue;
        bool inside = true;
        // One bad point rejects the whole polygon, as dropping just that point would change its
        // outline.
        for (const QPointF &point : polygon)
            inside = inside && validPercent(point.x()) && validPercent(point.y());
        if (!inside) {
            qWarning() << "ShapeEngine::setPolygons() polygon outside the picture left out:"
                       << polygon;
            continue;
        }
        OverlayShape shape;
        shape.closed = true;
        // A device region longer than what the mouse may draw is kept whole.
        if (polygon.size() > shape.maxPoints) {
            qDebug() << "ShapeEngine::setPolygons() region of" << polygon.size()
                     << "points kept whole";
            // The limit has to be raised before replacePoints(), which refuses a longer list: a
            // region of 40 points would fail against the default 32 and be added empty.
            shape.maxPoints = polygon.size();
        }
        std::vector<OverlayPoint> points;
        points.reserve(size_t(polygon.size()));
        for (const QPointF &point : polygon)
            points.emplace_back(toPixels(point.x(), width), toPixels(point.y(), height),
                                m_nNextPointId++);
        // replacePoints() keeps repeated points, for example a last point equal to the first,
        // where addPoint() would refuse them.
        shape.replacePoints(points);
        shape.id = m_nNextShapeId++;
        m_objList.add(shape);
    }
}

void ShapeEngine::writeLine(const OverlayShape &shape, OverlayLine &line, int width,
                            int height) const
{
    OverlayPoint first;
    OverlayPoint last;
    // An empty shape would leave both points at 0, 0; the callers check for two vertices first.
    shape.firstPoint(first);
    shape.lastPoint(last);
    line.x1 = toPercent(first.x, width);
    line.y1 = toPercent(first.y, height);
    line.x2 = toPercent(last.x, width);
    line.y2 = toPercent(last.y, height);
}

void ShapeEngine::getLines(std::vector<OverlayLine> &lines, int width, int height) const
{
    const std::vector<OverlayShape> list = m_objList.shapes();
    // Without shapes or a valid size, `lines` keeps its old content. It is cleared only once there
    // are shapes to look at.
    if (list.empty() || width <= 0 || height <= 0)
        return;
    lines.clear();
    int previousOneWay = 0;
    for (const OverlayShape &shape : list) {
        if (shape.pointCount() != 2)
            continue;
        OverlayLine line;
        writeLine(shape, line, width, height);
        if (shape.direction == OverlayShape::DirectionBoth) {
            line.bothWays = true;
            // A line that goes both ways repeats the oneWay of the line written before it:
            // directions 202, 203 give 1, 1, while a leading 203 gives 0. setLines() looks at
            // bothWays first, so this value does not affect the way back.
            line.oneWay = previousOneWay;
        } else {
            line.oneWay = shape.direction == OverlayShape::DirectionRight ? 1 : 0;
        }
        previousOneWay = line.oneWay;
        lines.push_back(line);
    }
}

void ShapeEngine::getLinePairs(std::vector<OverlayLinePair> &pairs, int width, int height) const
{
    const std::vector<OverlayShape> list = m_objList.shapes();
    if (list.empty() || width <= 0 || height <= 0)
        return;
    pairs.clear();
    int previousFirst = 0;
    int previousSecond = 0;
    auto oneWayOf = [](int direction, int previous) {
        if (direction == OverlayShape::DirectionLeft)
            return 0;
        if (direction == OverlayShape::DirectionRight)
            return 1;
        // Any other direction repeats the previous value, tracked separately for the first and
        // second lines.
        return previous;
    };
    // A shape left without a partner at the end is not written: five shapes give at most two
    // pairs.
    for (size_t i = 0; i + 1 < list.size(); i += 2) {
        const OverlayShape &first = list[i];
        const OverlayShape &second = list[i + 1];
        if (second.pointCount() != 2)
            continue;
        OverlayLinePair pair;
        // A first line without two points stays at zeros, which setLinePairs() reads as empty
        // again.
        if (first.pointCount() == 2)
            writeLine(first, pair.first, width, height);
        writeLine(second, pair.second, width, height);
        pair.first.oneWay = previousFirst = oneWayOf(first.direction, previousFirst);
        pair.second.oneWay = previousSecond = oneWayOf(second.direction, previousSecond);
        pairs.push_back(pair);
    }
}

void ShapeEngine::getPolygons(std::vector<QPolygonF> &polygons, int width, int height) const
{
    const std::vector<OverlayShape> list = m_objList.shapes();
    if (list.empty() || width <= 0 || height <= 0)
        return;
    polygons.clear();
    for (const OverlayShape &shape : list) {
        const std::vector<OverlayPoint> points = shape.vertices();
        // Only empty shapes are skipped; the number of points is not checked otherwise, so a line
        // in the list also comes out, as a polygon of two points.
        if (points.empty())
            continue;
        QPolygonF polygon;
        polygon.reserve(int(points.size()));
        for (const OverlayPoint &point : points)
            polygon.append(QPointF(toPercent(point.x, width), toPercent(point.y, height)));
        polygons.push_back(polygon);
    }
}

void ShapeEngine::rescale(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    if (float(width) == m_fRefWidth && float(height) == m_fRefHeight)
        return;
    // While no reference size is known there is nothing to scale from, so the call only records
    // the size.
    if (m_fRefWidth > 0.0f && m_fRefHeight > 0.0f) {
        const float sx = float(width) / m_fRefWidth;
        const float sy = float(height) / m_fRefHeight;
        // From 400 x 300 to 800 x 300, sx is 2 and sy is 1: a vertex at (100, 150) moves to (200,
        // 150) and stays at 25 and 50 percent.
        m_objList.scale(sx, sy);
        // The anchors and the current shape take the same factors as the list, so they keep their
        // place relative to the stored shapes.
        m_objAnchor.x *= sx;
        m_objAnchor.y *= sy;
        m_objArrowAnchor.x *= sx;
        m_objArrowAnchor.y *= sy;
        m_objCurrent.scale(sx, sy);
    }
    // Stored after the scaling: set earlier, both factors would come out as 1 and the shapes would
    // not move.
    m_fRefWidth = float(width);
    m_fRefHeight = float(height);
}
