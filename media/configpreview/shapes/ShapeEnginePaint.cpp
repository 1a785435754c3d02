// How the shape engine paints its shapes, by draw mode.
#include "media/configpreview/shapes/ShapeEngine.h"
#include "media/configpreview/shapes/ShapeGeometry.h"
#include "media/configpreview/shapes/ShapePainter.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace {
constexpr double kVertexRadius = 5.0;
// Room around a vertex circle for its outline and antialiasing.
constexpr double kSpriteMargin = 2.0;
constexpr double kCrossArm = 9.0;
// Measured from the start of the shaft, not from its tip; see paintArrowHead.
constexpr double kHeadBase = 20.0;
constexpr double kHeadHalfWidth = 5.0;

QPointF pointF(const OverlayPoint &point)
{
    return QPointF(double(point.x), double(point.y));
}

// A vertex mark (a filled circle with its outline) drawn once per pair of colours and pixel
// ratio, then copied: a polygon being dragged repaints dozens of them at every mouse move.
const QImage &vertexSprite(const QColor &fill, const QColor &line, qreal ratio)
{
    // The returned reference points into this cache, and a later call may clear or regrow it. Use
    // the image at once and do not hold it across another call.
    static QHash<QString, QImage> sprites;
    const QString key =
            QStringLiteral("%1|%2|%3").arg(fill.rgba(), 0, 16).arg(line.rgba(), 0, 16).arg(ratio);
    auto it = sprites.find(key);
    if (it != sprites.end())
        return *it;
    // Keeps the cache bounded: colours or pixel ratios that keep changing would otherwise add
    // images for as long as the program runs.
    if (sprites.size() > 64)
        sprites.clear();
    // The side is 2 * (5 + 2) = 14 logical pixels. At a pixel ratio of 2 the image holds 28 by 28
    // real pixels and still draws as 14 by 14.
    const int side = int(2 * (kVertexRadius + kSpriteMargin));
    QImage sprite(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    sprite.setDevicePixelRatio(ratio);
    // A new QImage has undefined content, so without this the corners around the circle would show
    // garbage.
    sprite.fill(Qt::transparent);
    QPainter painter(&sprite);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(line, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), kVertexRadius, kVertexRadius);
    // The painter has to let go of the image before the image is copied into the cache.
    painter.end();
    return *sprites.insert(key, sprite);
}

OverlayPoint midpoint(const OverlayPoint &a, const OverlayPoint &b)
{
    return OverlayPoint(float((double(a.x) + double(b.x)) / 2.0),
                        float((double(a.y) + double(b.y)) / 2.0));
}
} // namespace

// The colour is whatever LineBrush holds at the time. Callers that want another one set it first
// and return it to LawnGreen afterwards, or the lines that follow would change colour too. The
// painter must be present, which paint() checks.
void ShapeEngine::strokeLine(const OverlayPoint &from, const OverlayPoint &to, int width,
                             Qt::PenStyle style)
{
    QPainter *painter = m_pPainter->painter();
    QPen pen(m_pPainter->brush(ShapePainter::LineBrush).color(), width, style, Qt::FlatCap,
             Qt::MiterJoin);
    painter->setPen(pen);
    painter->drawLine(pointF(from), pointF(to));
}

void ShapeEngine::paintVertex(const OverlayPoint &point)
{
    QPainter *painter = m_pPainter->painter();
    m_pPainter->setBrushColour(ShapePainter::FillBrush, point.colour);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QImage &sprite = vertexSprite(m_pPainter->brush(ShapePainter::FillBrush).color(),
                                        m_pPainter->brush(ShapePainter::LineBrush).color(), ratio);
    // Half the sprite's side, so the circle's centre falls on the point: a vertex at (100,50)
    // places the image at (93,43).
    const double half = kVertexRadius + kSpriteMargin;
    painter->drawImage(QPointF(double(point.x) - half, double(point.y) - half), sprite);
}

void ShapeEngine::paintCross(const OverlayPoint &point)
{
    const float arm = float(kCrossArm);
    strokeLine(OverlayPoint(point.x, point.y + arm), OverlayPoint(point.x, point.y - arm));
    strokeLine(OverlayPoint(point.x + arm, point.y), OverlayPoint(point.x - arm, point.y));
}

// A closed shape is drawn from its vertices alone, as a dot, a line or an outline. An open one
// also uses the floating mouse position.
void ShapeEngine::paintPlain(const OverlayShape &shape)
{
    const std::vector<OverlayPoint> points = shape.vertices();
    if (points.empty())
        return;
    if (shape.closed) {
        if (points.size() == 1) {
            paintVertex(points.front());
            return;
        }
        if (points.size() == 2) {
            if (shape.lineState == OverlayShape::LineSelected) {
                m_pPainter->setBrushColour(ShapePainter::LineBrush, ShapePainter::Red);
                strokeLine(points.front(), points.back(), 3);
                // Set back before the vertices are painted, since paintVertex takes its outline
                // colour from the same brush: a selected line is red but its end marks keep their
                // usual outline.
                m_pPainter->setBrushColour(ShapePainter::LineBrush, ShapePainter::LawnGreen);
            } else {
                strokeLine(points.front(), points.back(), 2);
            }
            paintVertex(points.front());
            paintVertex(points.back());
            return;
        }
        // The outline runs through the whole pixels of the vertices.
        QPolygon outline;
        outline.reserve(int(points.size()));
        for (const OverlayPoint &point : points)
            outline.append(QPoint(int(point.x), int(point.y)));
        QPainter *painter = m_pPainter->painter();
        painter->setPen(QPen(m_pPainter->brush(ShapePainter::LineBrush).color(), 2, Qt::SolidLine,
                             Qt::FlatCap, Qt::MiterJoin));
        // Leaves the inside of the polygon unfilled, whatever brush the painter had before.
        painter->setBrush(Qt::NoBrush);
        painter->drawPolygon(outline, Qt::OddEvenFill);
        for (const OverlayPoint &point : points)
            paintVertex(point);
        return;
    }
    // Being drawn: the outline closes through the mouse position.
    const OverlayPoint &floating = shape.floating;
    if (points.size() == 1) {
        // Nothing is shown for a lone first point until a mouse move has supplied the other end.
        if (floating.isEmpty())
            return;
        paintVertex(points.front());
        strokeLine(points.front(), floating);
        return;
    }
    // Starting at the mouse closes the outline: vertices A, B and C give mouse to A, A to B, B to
    // C, and the last stroke runs from C back to the mouse.
    OverlayPoint previous = floating;
    for (const OverlayPoint &point : points) {
        paintVertex(point);
        strokeLine(previous, point);
        previous = point;
    }
    strokeLine(points.back(), floating);
}

// The two strokes run from the tip back to points 20 pixels along the shaft from its start. For a
// shaft from (0,0) to (60,0) they end at (20,5) and (20,-5).
void ShapeEngine::paintArrowHead(const OverlayPoint &from, const OverlayPoint &tip)
{
    const double dx = double(tip.x) - double(from.x);
    const double dy = double(tip.y) - double(from.y);
    const double length = std::sqrt(dx * dx + dy * dy);
    // A shaft of no length has no direction, and the divisions below would be by zero.
    if (length <= 0.0)
        return;
    const double ux = dx / length;
    const double uy = dy / length;
    const double bx = double(from.x) + kHeadBase * ux;
    const double by = double(from.y) + kHeadBase * uy;
    // The head's two ends lie across the shaft, 5 pixels on either side of its base.
    const OverlayPoint left(float(bx - kHeadHalfWidth * uy), float(by + kHeadHalfWidth * ux));
    const OverlayPoint right(float(bx + kHeadHalfWidth * uy), float(by - kHeadHalfWidth * ux));
    strokeLine(tip, left);
    strokeLine(tip, right);
}

void ShapeEngine::paintDirected(const OverlayShape &shape)
{
    const std::vector<OverlayPoint> points = shape.vertices();
    if (points.size() != 2)
        return;
    // Painted from a copy marked closed, so paintPlain takes its two-point branch without changing
    // the caller's shape.
    OverlayShape line = shape;
    line.closed = true;
    paintPlain(line);
    const OverlayPoint m = midpoint(points.front(), points.back());
    // One shaft and head for each tip the direction yields, all starting at the line's middle.
    for (const OverlayPoint &tip :
         ShapeGeometry::directionTips(points.front(), points.back(), shape.direction)) {
        strokeLine(m, tip);
        paintArrowHead(m, tip);
    }
}

void ShapeEngine::paintPolygonArrow(const OverlayShape &shape)
{
    OverlayPoint centre;
    if (!ShapeGeometry::interiorPoint(shape.vertices(), centre))
        return;
    // move() turns the arrow about this same member. Each polygon painted overwrites it, but
    // paint() handles m_objCurrent after the listed ones, so during a turn it ends up with the
    // centre of the polygon being turned.
    m_objArrowAnchor = centre;
    const OverlayPoint tip = ShapeGeometry::polygonArrowTip(centre, shape.angle);
    paintVertex(centre);
    strokeLine(centre, tip);
    paintArrowHead(centre, tip);
}

// Short red ticks at the top and left edges show where the first point lies: for (120,80) they run
// from (120,0) to (120,5) and from (0,80) to (3,80).
void ShapeEngine::paintGuideMarks(const OverlayPoint &point)
{
    m_pPainter->setBrushColour(ShapePainter::LineBrush, ShapePainter::Red);
    strokeLine(OverlayPoint(point.x, 0.0f), OverlayPoint(point.x, 5.0f), 2, Qt::DotLine);
    strokeLine(OverlayPoint(0.0f, point.y), OverlayPoint(3.0f, point.y), 2, Qt::DotLine);
    m_pPainter->setBrushColour(ShapePainter::LineBrush, ShapePainter::LawnGreen);
}

void ShapeEngine::paintConnectors()
{
    // The connector of a double line runs from the odd line's arrow tip to the even line's
    // middle.
    auto anchorOf = [](const OverlayShape &shape, OverlayPoint &point) {
        const std::vector<OverlayPoint> points = shape.vertices();
        if (points.size() != 2)
            return false;
        const OverlayPoint m = midpoint(points.front(), points.back());
        if (shape.id % 2 == 0) {
            point = m;
            return true;
        }
        OverlayPoint p;
        OverlayPoint q;
        ShapeGeometry::lineTips(points.front(), points.back(), p, q, true);
        const bool axis = ShapeGeometry::nearlyVertical(points.front(), points.back()) ||
                ShapeGeometry::nearlyHorizontal(points.front(), points.back());
        if (shape.direction == OverlayShape::DirectionBoth) {
            point = axis ? q : p;
            return true;
        }
        const double turn = ShapeGeometry::cross(points.front(), p, q);
        if (turn == 0.0)
            point = m;
        else if ((turn > 0) == (shape.direction == OverlayShape::DirectionLeft))
            point = p;
        else
            point = q;
        return true;
    };
    // Lines are paired by their place in the copy, 0 with 1, 2 with 3, so partners must be
    // neighbours. A last line without a partner gets no connector.
    for (size_t i = 0; i + 1 < m_vecPaintCopy.size(); i += 2) {
        OverlayPoint from;
        OverlayPoint to;
        if (!anchorOf(m_vecPaintCopy[i], from) || !anchorOf(m_vecPaintCopy[i + 1], to))
            continue;
        if (m_vecPaintCopy[i].id % 2 == 0)
            std::swap(from, to);
        m_pPainter->setBrushColour(ShapePainter::LineBrush, ShapePainter::Yellow);
        strokeLine(from, to, 2, Qt::DashDotDotLine);
        m_pPainter->setBrushColour(ShapePainter::LineBrush, ShapePainter::LawnGreen);
    }
}

// Paints the listed shapes first, then the one being drawn or dragged on top, and the connectors
// last. Does nothing until a painter is set and active.
void ShapeEngine::paint()
{
    if (!m_pPainter || !m_pPainter->painter())
        return;
    m_vecPaintCopy = m_objList.shapes();
    QPainter *painter = m_pPainter->painter();

    // The square goes beneath the shapes, with its top left corner at the cursor and the width
    // last given to move() as its side.
    if (m_nMode == ModeOpenSquare) {
        painter->setPen(QPen(m_pPainter->brush(ShapePainter::LineBrush).color(), 2));
        painter->setBrush(m_pPainter->brush(ShapePainter::AreaBrush));
        painter->drawRect(QRectF(double(m_fCursorX), double(m_fCursorY), double(m_fCursorSize),
                                 double(m_fCursorSize)));
        painter->setBrush(Qt::NoBrush);
    }

    for (const OverlayShape &shape : m_vecPaintCopy) {
        const int count = shape.pointCount();
        switch (m_nMode) {
        case ModePoint: {
            OverlayPoint first;
            if (shape.firstPoint(first))
                paintCross(first);
            break;
        }
        case ModeLine:
            if (count == 2)
                paintPlain(shape);
            break;
        case ModeRectangle:
            if (count == 4)
                paintPlain(shape);
            break;
        case ModePolygon:
        case ModeAxisLine:
        case ModeOpenSquare:
            if (count >= 3)
                paintPlain(shape);
            break;
        case ModeDirectedLine:
        case ModeDoubleLine:
        case ModeOpenArrow:
            paintDirected(shape);
            break;
        case ModeArrowPolygon:
            paintPlain(shape);
            paintPolygonArrow(shape);
            break;
        default:
            paintPlain(shape);
            break;
        }
    }

    const int count = m_objCurrent.pointCount();
    if (count > 0) {
        const bool lineMode = m_nMode == ModeDirectedLine || m_nMode == ModeDoubleLine ||
                m_nMode == ModeOpenArrow;
        // A dragged line is out of the list, so it is painted here with its arrows. In the double
        // line mode it also joins the copy, or its partner would lose the connector during the
        // drag.
        if (lineMode && m_bEditing) {
            paintDirected(m_objCurrent);
            if (m_nMode == ModeDoubleLine)
                m_vecPaintCopy.push_back(m_objCurrent);
        } else if (m_nMode == ModeDoubleLine) {
            paintPlain(m_objCurrent);
            OverlayShape second = m_objCurrent;
            // Previews the second line with the same offset that releaseLeft will apply.
            second.offset(ShapeGeometry::sideCode(second.vertices()), DoubleLineOffset);
            paintPlain(second);
        } else if (m_nMode == ModeAxisLine || m_nMode == ModeOpenSquare) {
            if (count == 1) {
                OverlayPoint first;
                m_objCurrent.firstPoint(first);
                paintGuideMarks(first);
            }
            paintPlain(m_objCurrent);
        } else if (m_nMode == ModeArrowPolygon) {
            paintPlain(m_objCurrent);
            paintPolygonArrow(m_objCurrent);
        } else if (m_nMode == ModePoint) {
            OverlayPoint first;
            m_objCurrent.firstPoint(first);
            paintCross(first);
        } else if (m_nMode == ModeRectangle) {
            // While a first rectangle is being dragged it has a single corner, so nothing shows
            // until the release adds the other three.
            if (count == 4)
                paintPlain(m_objCurrent);
        } else {
            paintPlain(m_objCurrent);
        }
    }

    // Has to come after the dragged line was appended to m_vecPaintCopy above.
    if (m_nMode == ModeDoubleLine)
        paintConnectors();
}
