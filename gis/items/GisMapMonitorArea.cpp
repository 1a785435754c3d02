/*
 * Draws the pie between a centre item and two handle items, reading their positions afresh at each
 * paint, so a caller only has to request an update after moving them. The angles come from
 * pieAngles, which iconRotation shares, so the painted slice and the computed icon direction
 * agree. Painting also turns the centre item when one of the points has changed.
 */
#include "gis/items/GisMapMonitorArea.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QPainter>

GisMapMonitorArea::GisMapMonitorArea(QWidget *view, QGraphicsItem *centre, QGraphicsItem *first,
                                     QGraphicsItem *second)
    : m_pView(view)
    , m_pCentre(centre)
    , m_pFirst(first)
    , m_pSecond(second)
{
    // Presses on the sector go through to the items below it.
    setAcceptedMouseButtons(Qt::NoButton);
    if (auto *graphicsView = qobject_cast<QGraphicsView *>(view)) {
        if (graphicsView->scene())
            graphicsView->scene()->addItem(this);
    }
}

QRectF GisMapMonitorArea::boundingRect() const
{
    if (!m_pCentre || !m_pFirst || !m_pSecond || !m_pView)
        return QRectF();
    // The rectangle follows the view's size, not the sector's. A view of 800 x 600 gives left
    // -500, top -400, width 900 and height 700.
    const int w = m_pView->width();
    const int h = m_pView->height();
    return QRectF(-(w / 2) - 100, -(h / 2) - 100, w + 100, h + 100);
}

// The bounds depend on the widget's size, which the scene does not watch, so a change has to be
// announced through this call.
void GisMapMonitorArea::refreshGeometry()
{
    if (m_pCentre && m_pFirst && m_pSecond)
        prepareGeometryChange();
}

void GisMapMonitorArea::pieAngles(const QPointF &centre, const QPointF &first,
                                  const QPointF &second, double &startDegrees, double &spanDegrees)
{
    const QLineF line1(centre, first);
    const QLineF line2(centre, second);
    startDegrees = line1.angle();
    spanDegrees = line1.angleTo(line2);
    // A camera sees the narrower side between its two handles, whichever handle comes first
    // (stored sectors may have them either way round).
    if (spanDegrees > 180.0) {
        // With the first handle at 10 degrees and the second at 350, the counter-clockwise span is
        // 340; starting from the second instead gives 350 with a span of 20. A span of exactly 180
        // stays as it is.
        startDegrees = line2.angle();
        spanDegrees = 360.0 - spanDegrees;
    }
}

double GisMapMonitorArea::iconRotation(const QPointF &centre, const QPointF &first,
                                       const QPointF &second)
{
    double start = 0;
    double span = 0;
    pieAngles(centre, first, second, start, span);
    // Line angles grow counter-clockwise but item rotation grows clockwise, hence the minus. Start
    // 30 and span 60 give -60.
    return -(start + span / 2);
}

void GisMapMonitorArea::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                              QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (!m_pCentre || !m_pFirst || !m_pSecond)
        return;
    const QPointF c = mapFromItem(m_pCentre, 0, 0);
    const QPoint p1 = mapFromItem(m_pFirst, 0, 0).toPoint();
    const QPoint p2 = mapFromItem(m_pSecond, 0, 0).toPoint();
    // Compared with the points of the last paint, so a repaint for a colour change alone, as in a
    // blinking alarm, leaves the icon's rotation untouched.
    const bool changed = qAbs(c.x() - m_objLastCentre.x()) > 1e-12 ||
            qAbs(c.y() - m_objLastCentre.y()) > 1e-12 || p1 != m_objLastFirst ||
            p2 != m_objLastSecond;
    m_objLastCentre = c;
    m_objLastFirst = p1;
    m_objLastSecond = p2;
    // The radius comes from the first handle only; the second adds just its angle.
    const double r = QLineF(c, p1).length();
    double start = 0;
    double span = 0;
    pieAngles(c, p1, p2, start, span);
    painter->setBrush(QBrush(m_objColor, Qt::Dense7Pattern));
    painter->setPen(m_objColor);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    const int d = int(2 * r);
    // drawPie counts in sixteenths of a degree, so 90 degrees become 1440.
    painter->drawPie(QRectF(c.x() - r, c.y() - r, d, d), int(start * 16), int(span * 16));
    if (changed)
        m_pCentre->setRotation(-(start + span / 2));
    setZValue(-1);
}
