// The mouse gestures of the shape engine, by draw mode.
#include "media/configpreview/shapes/ShapeEngine.h"
#include "media/configpreview/shapes/ShapeGeometry.h"

#include <cmath>

namespace {
// Pick radius in pixels for finding the vertex a press has grabbed. The larger kNearRadius serves
// releases: a line or rectangle let go that close to a vertex already placed counts as a mere
// click.
constexpr float kHitRadius = 5.0f;
constexpr float kNearRadius = 10.0f;
// Measured along the line, while kMinimumSide is checked on each axis separately: a rectangle
// dragged 100 by 15 pixels is refused although its diagonal is long enough.
constexpr double kMinimumLine = 20.0;
constexpr float kMinimumSide = 20.0f;
} // namespace

// Works in three stages: the mode's own targets (a whole line, a polygon arrow), then a vertex to
// drag, then a first point for a new shape. A press that selects a line returns its id; otherwise
// 0 means the press was taken and NoHit that it started nothing.
int ShapeEngine::pressLeft(float x, float y)
{
    const OverlayPoint p(x, y);
    switch (m_nMode) {
    case ModeLine:
        resetAll();
        break;
    case ModeRectangle:
        // A finished rectangle stays in m_objCurrent with its four corners. The press only notes
        // where a replacement might start, so a click that is too short leaves the old rectangle
        // standing; releaseLeft decides.
        if (m_objCurrent.pointCount() == 4)
            m_objAnchor = OverlayPoint(x, y);
        else
            resetAll();
        break;
    case ModeDirectedLine:
    case ModeDoubleLine:
    case ModeAxisLine:
        // Both 0 and NoHit stand for no selection here, because a miss below stores NoHit in the
        // member. Neither is a line id, so neither may be deselected.
        if (m_nSelectedLine != 0 && m_nSelectedLine != NoHit) {
            m_objList.setLineState(m_nSelectedLine, OverlayShape::LineNotSelected);
            m_nSelectedLine = 0;
        }
        m_nSelectedLine = m_objList.lineHit(p);
        // A line hit ends the press, so in these modes a vertex can be grabbed only where lineHit
        // finds nothing.
        if (m_nSelectedLine != NoHit) {
            m_objList.setLineState(m_nSelectedLine, OverlayShape::LineSelected);
            return m_nSelectedLine;
        }
        break;
    case ModeArrowPolygon: {
        m_nHitShape = m_objList.arrowHit(p);
        OverlayShape turned;
        if (m_nHitShape != NoHit && m_objList.copyOut(m_nHitShape, turned)) {
            m_objCurrent = turned;
            // From here until the release the polygon lives only in m_objCurrent. A path that ends
            // the turn without adding it back to the list would lose it.
            m_objList.remove(m_nHitShape);
            ShapeGeometry::interiorPoint(m_objCurrent.vertices(), m_objArrowAnchor);
            m_bRotating = true;
            // The arrow is being turned: no vertex of another shape may take its place.
            return 0;
        }
        break;
    }
    default:
        break;
    }

    m_nHitShape = m_objList.vertexHit(x, y);
    if (m_nHitShape != NoHit) {
        OverlayShape hit;
        if (!m_objList.copyOut(m_nHitShape, hit))
            return NoHit;
        // A shape this mode cannot edit is left where it is, and so is what is being drawn.
        const int count = hit.pointCount();
        if (m_nMode == ModeRectangle)
            return NoHit;
        // Polygon modes leave single points and two-point lines alone; shapes of three or more
        // vertices can be dragged.
        if (polygonMode() && (count == 1 || count == 2))
            return NoHit;
        if (m_nMode == ModeDirectedLine && count != 2)
            return NoHit;
        m_objCurrent = hit;
        // The free axis is settled once, at the press. For a line from (10,50) to (90,50) the
        // constraint is KeepY, so a later move to (120,70) passes on only the 120.
        if (m_nMode == ModeAxisLine) {
            OverlayPoint first;
            OverlayPoint last;
            m_objCurrent.firstPoint(first);
            m_objCurrent.lastPoint(last);
            m_nLineConstraint = ShapeGeometry::nearlyHorizontal(first, last) ? OverlayShape::KeepY
                                                                             : OverlayShape::KeepX;
        }
        // Taking the shape out of the list also means that crosses() compares the dragged shape
        // with the others and not with its own old outline.
        m_objList.remove(m_nHitShape);
        m_nHitVertex = m_objCurrent.vertexNear(x, y, kHitRadius);
        // The vertex's starting position is kept for restoreDraggedVertex, so it has to be read
        // before the first move changes it.
        m_objAnchor = m_objCurrent.findPoint(m_nHitVertex);
        m_bEditing = true;
        return 0;
    }
    if (m_objCurrent.closed)
        return 0;
    // Polygon vertices are added on release, not on press, so a press that hit no vertex has
    // nothing to do in those modes.
    switch (m_nMode) {
    case ModePolygon:
    case ModeArrowPolygon:
    case ModeNone:
        return NoHit;
    case ModeDoubleLine:
        if ((ShapeGeometry::sideCode(m_objCurrent.vertices()) == OverlayShape::SideLeft &&
             x < DoubleLineOffset) ||
            !m_objList.isEmpty())
            return NoHit;
        break;
    case ModePoint:
        m_objCurrent.reset();
        break;
    default:
        break;
    }
    m_objCurrent.addPoint(OverlayPoint(x, y, m_nNextPointId));
    ++m_nNextPointId;
    return 0;
}

// Serves three gestures, tested in this order: drawing, dragging a vertex, turning an arrow. While
// drawing, only the floating end follows the mouse; the vertices stay as they are until the
// release.
void ShapeEngine::move(float x, float y, int width)
{
    if (m_nMode == ModePoint)
        return;
    if (m_nMode == ModeOpenSquare) {
        m_fCursorX = x;
        m_fCursorY = y;
        m_fCursorSize = float(width);
    }
    if (!m_objCurrent.closed && m_objCurrent.pointCount() > 0) {
        if (m_nMode == ModeDoubleLine) {
            // The second line will lie DoubleLineOffset to that side, so the floating end stops
            // where it would leave the overlay. With a width of 640 and the side on the right, x =
            // 590 is ignored because 590 + 60 exceeds 640.
            const int side = ShapeGeometry::sideCode(m_objCurrent.vertices());
            if ((side == OverlayShape::SideLeft && x < DoubleLineOffset) ||
                (side == OverlayShape::SideRight && x + DoubleLineOffset > float(width)))
                return;
        }
        m_objCurrent.setFloating(x, y);
        return;
    }
    if (m_bEditing) {
        const std::vector<OverlayPoint> points = m_objCurrent.vertices();
        // The test looks at the shape as the previous move left it. A move that causes a crossing
        // is therefore applied, the following ones are ignored, and the release puts the vertex
        // back to its anchor.
        if (polygonMode() && (!ShapeGeometry::isSimple(points) || m_objList.crosses(m_objCurrent)))
            return;
        if (m_nMode == ModeDoubleLine && m_objList.crosses(m_objCurrent))
            return;
        if (m_nMode == ModeAxisLine) {
            if (m_nLineConstraint == OverlayShape::KeepX)
                m_objCurrent.setCoordinate(m_nHitVertex, y, OverlayShape::KeepX);
            else if (m_nLineConstraint == OverlayShape::KeepY)
                m_objCurrent.setCoordinate(m_nHitVertex, x, OverlayShape::KeepY);
            return;
        }
        m_objCurrent.movePoint(m_nHitVertex, x, y);
        return;
    }
    if (m_bRotating)
        m_objCurrent.angle = float(std::atan2(double(m_objArrowAnchor.y) - double(y),
                                              double(x) - double(m_objArrowAnchor.x)));
}

// Depends on m_nHitVertex and m_objAnchor from the press, so it must run before the release clears
// the hit vertex.
void ShapeEngine::restoreDraggedVertex()
{
    m_objCurrent.movePoint(m_nHitVertex, m_objAnchor.x, m_objAnchor.y);
}

int ShapeEngine::releaseLeft(float x, float y)
{
    OverlayPoint s(x, y, m_nNextPointId);
    switch (m_nMode) {
    case ModePoint:
        // A point taken out by a press on it goes back as it was.
        m_objList.clear();
        m_objList.add(m_objCurrent);
        m_bEditing = false;
        m_nHitVertex = 0;
        m_nHitShape = 0;
        return 0;
    case ModeLine:
        m_objList.clear();
        if (m_objCurrent.vertexNear(x, y, kNearRadius) != OverlayShape::NoVertex) {
            m_objCurrent.reset();
            return 0;
        }
        m_objCurrent.addPoint(s);
        m_objCurrent.closed = true;
        m_objList.add(m_objCurrent);
        return 0;
    case ModeRectangle: {
        // Drawing over an existing rectangle: only when both sides reach the minimum is the old
        // one dropped. The new one is then seeded with corner 1 and next id 2, so the code below
        // treats it like a first rectangle.
        if (m_objCurrent.pointCount() == 4) {
            if (std::fabs(x - m_objAnchor.x) < kMinimumSide ||
                std::fabs(y - m_objAnchor.y) < kMinimumSide)
                return 0;
            m_objCurrent.reset();
            OverlayPoint corner = m_objAnchor;
            corner.id = 1;
            m_objCurrent.addPoint(corner);
            m_nNextPointId = 2;
        }
        if (m_objCurrent.pointCount() != 4) {
            m_objList.clear();
            if (m_objCurrent.vertexNear(x, y, kNearRadius) != OverlayShape::NoVertex) {
                m_objCurrent.reset();
                return 0;
            }
        }
        const OverlayPoint c = m_objCurrent.findPoint(1);
        if (m_objCurrent.pointCount() == 0 || std::fabs(x - c.x) < kMinimumSide ||
            std::fabs(y - c.y) < kMinimumSide) {
            m_objCurrent.reset();
            return 0;
        }
        // The corners go round the outline so that it does not cross itself: from (10,10) to
        // (110,60) they are (10,10), (110,10), (110,60) and (10,60).
        m_objCurrent.addPoint(OverlayPoint(x, c.y, m_nNextPointId));
        m_objCurrent.addPoint(OverlayPoint(x, y, ++m_nNextPointId));
        m_objCurrent.addPoint(OverlayPoint(c.x, y, ++m_nNextPointId));
        m_objCurrent.closed = true;
        m_objList.add(m_objCurrent);
        return 0;
    }
    case ModeOpenSquare:
        return 0;
    default:
        break;
    }

    if (!m_objCurrent.closed) {
        if (polygonMode()) {
            if (m_objList.contains(s))
                return 0;
            // The new vertex is tried on the real shape and taken off again by its id if the
            // outline then crosses itself or another. The id counter advances only when the vertex
            // stays.
            m_objCurrent.addPoint(s);
            if (ShapeGeometry::isSimple(m_objCurrent.vertices()) &&
                !m_objList.crosses(m_objCurrent))
                ++m_nNextPointId;
            else
                m_objCurrent.removePoint(m_nNextPointId);
            return 0;
        }
        OverlayPoint first;
        if (!m_objCurrent.firstPoint(first))
            return 0;
        if (ShapeGeometry::distance(s, first) < kMinimumLine) {
            m_objCurrent.reset();
            return 0;
        }
        switch (m_nMode) {
        case ModeAxisLine: {
            const bool horizontal = ShapeGeometry::nearlyHorizontal(first, s);
            const bool vertical = ShapeGeometry::nearlyVertical(first, s);
            // A slanted line is dropped. One that passes is straightened exactly, so an end at
            // (90,52) accepted as horizontal from (10,50) becomes (90,50).
            if (!horizontal && !vertical) {
                m_objCurrent.reset();
                return 0;
            }
            if (horizontal)
                s.y = first.y;
            else
                s.x = first.x;
            m_objCurrent.addPoint(s);
            ++m_nNextPointId;
            m_objCurrent.closed = true;
            m_objCurrent.direction = m_nDirection;
            m_objCurrent.id = m_nNextShapeId;
            m_objList.add(m_objCurrent);
            ++m_nNextShapeId;
            m_objCurrent.reset();
            return 0;
        }
        case ModeDirectedLine: {
            m_objCurrent.addPoint(s);
            ++m_nNextPointId;
            m_objCurrent.closed = true;
            m_objCurrent.id = m_nNextShapeId;
            m_objList.add(m_objCurrent);
            m_nSelectedLine = m_nNextShapeId;
            m_objList.setLineState(m_nSelectedLine, OverlayShape::LineSelected);
            ++m_nNextShapeId;
            m_objCurrent.reset();
            return m_objList.size();
        }
        case ModeDoubleLine: {
            // One drag makes two lines with consecutive ids, the second being the first shifted
            // sideways. Counting from 1 they get 1 and 2, and paintConnectors tells the two apart
            // by odd and even.
            if (ShapeGeometry::nearlyHorizontal(first, s)) {
                m_objCurrent.reset();
                return 0;
            }
            m_objCurrent.addPoint(s);
            ++m_nNextPointId;
            m_objCurrent.closed = true;
            m_objCurrent.id = m_nNextShapeId++;
            m_objList.add(m_objCurrent);
            m_objCurrent.offset(ShapeGeometry::sideCode(m_objCurrent.vertices()), DoubleLineOffset);
            m_objCurrent.id = m_nNextShapeId++;
            m_objList.add(m_objCurrent);
            m_objCurrent.reset();
            return 0;
        }
        default:
            return 0;
        }
    }

    if (m_bEditing) {
        const std::vector<OverlayPoint> points = m_objCurrent.vertices();
        if (polygonMode() && (!ShapeGeometry::isSimple(points) || m_objList.crosses(m_objCurrent)))
            restoreDraggedVertex();
        else if (m_nMode == ModeDoubleLine && m_objList.crosses(m_objCurrent))
            restoreDraggedVertex();
        else if (m_nMode == ModeAxisLine && points.size() >= 2 &&
                 points.front().samePlace(points.back())) {
            // A line dragged onto its other end keeps the end where the drag began.
            m_objCurrent.replacePoint(m_nHitVertex, m_objAnchor);
            m_nLineConstraint = OverlayShape::NoConstraint;
        }
        m_objList.add(m_objCurrent);
        m_bEditing = false;
        m_nHitVertex = 0;
        m_nHitShape = 0;
        m_objCurrent.reset();
        return 0;
    }
    if (m_bRotating) {
        // Takes the angle from the release position. The width of 0 has no effect, since the
        // turning branch of move does not read it.
        move(x, y, 0);
        m_objList.add(m_objCurrent);
        m_nHitShape = 0;
        m_objCurrent.reset();
        m_bRotating = false;
    }
    return 0;
}

// No position comes with this call, so a drag ends with the last one move applied, after the same
// crossing tests as in releaseLeft for polygons and double lines.
void ShapeEngine::releaseOutside()
{
    if (m_bEditing) {
        const std::vector<OverlayPoint> points = m_objCurrent.vertices();
        if (polygonMode() && (!ShapeGeometry::isSimple(points) || m_objList.crosses(m_objCurrent)))
            restoreDraggedVertex();
        else if (m_nMode == ModeDoubleLine && m_objList.crosses(m_objCurrent))
            restoreDraggedVertex();
        m_objList.add(m_objCurrent);
    } else if (m_bRotating) {
        // A turned arrow let go outside keeps the angle it had last.
        m_objList.add(m_objCurrent);
        m_bRotating = false;
        m_nHitShape = 0;
        m_objCurrent.reset();
        return;
    }
    // Also drops a directed or double line that was only half drawn. A polygon still being drawn
    // is kept, so its next vertex can follow when the mouse returns.
    if (m_bEditing || m_nMode == ModeDirectedLine || m_nMode == ModeDoubleLine) {
        m_bEditing = false;
        m_nHitVertex = 0;
        m_nHitShape = 0;
        m_objCurrent.reset();
    }
}

void ShapeEngine::pressRight(float x, float y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    if (m_nSelectedLine != 0) {
        m_objList.setLineState(m_nSelectedLine, OverlayShape::LineNotSelected);
        m_nSelectedLine = 0;
    }
    if (m_objCurrent.pointCount() == 1 || m_nMode == ModeLine)
        m_objCurrent.reset();
    // Only a polygon being drawn is closed: one being dragged or turned stays with its gesture.
    if (polygonMode() && !m_objCurrent.closed && m_objCurrent.pointCount() >= 3) {
        m_objCurrent.closed = true;
        m_objCurrent.id = m_nNextShapeId;
        // With a limit of one shape the new polygon replaces the old one, which must go first to
        // make room.
        if (m_objList.maxShapes() == 1)
            m_objList.clear();
        m_objList.add(m_objCurrent);
        ++m_nNextShapeId;
        m_objCurrent.reset();
    }
}

// In these two modes the right button wipes the whole drawing, not just the shape in progress.
void ShapeEngine::releaseRight(float x, float y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    if (m_nMode == ModeRectangle || m_nMode == ModeAxisLine)
        resetAll();
}
