/*
 * Keeps the two corners of a drag and draws the rectangle between them. Each change of the points
 * only schedules a repaint; the paint that follows the release finishes the selection, clears the
 * state and emits the result.
 */
#include "gis/maptools/GisAreaSelectObj.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPen>

GisAreaSelectObj::GisAreaSelectObj(QGraphicsView *view)
    : m_pView(view)
{
    // The scene takes ownership of the item once it is added.
    if (m_pView && m_pView->scene())
        m_pView->scene()->addItem(this);
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setZValue(999);
}

void GisAreaSelectObj::setSelectPoints(const QPointF &start, const QPointF &end, bool pressed)
{
    // A null point, (0, 0), means "not given", so a move can pass only the end and keep the start.
    if (!start.isNull()) {
        m_objStart = start;
        m_objEnd = end;
    } else if (!end.isNull()) {
        m_objEnd = end;
    }
    m_bPressed = pressed;
    update();
}

QRectF GisAreaSelectObj::boundingRect() const
{
    const QRectF sceneRect = scene() ? scene()->sceneRect() : QRectF();
    // For a scene of 800 by 600 this gives a rectangle from (-400, -300) to (400, 300).
    if (m_nSceneCentered)
        return QRectF(-sceneRect.width() / 2, -sceneRect.height() / 2, sceneRect.width(),
                      sceneRect.height());
    return sceneRect;
}

void GisAreaSelectObj::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                             QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (m_objStart.isNull())
        return;
    painter->setPen(QPen(Qt::red, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::transparent);
    const int x1 = int(m_objStart.x());
    const int y1 = int(m_objStart.y());
    // Both corners are cut to whole pixels alike, so the rectangle does not depend on the
    // direction of the drag.
    const int w = int(m_objEnd.x()) - x1;
    const int h = int(m_objEnd.y()) - y1;
    if (m_bPressed) {
        if (!m_objEnd.isNull())
            painter->drawRect(x1, y1, w, h);
        return;
    }
    painter->drawRect(x1, y1, w, h);
    // A drag may run left or up: from (50, 40) to (10, 90), w is -40 and h is 50, which gives (10,
    // 40) with size 40 by 50.
    const QRectF finished(QPointF(qMin(x1, x1 + w), qMin(y1, y1 + h)), QSizeF(qAbs(w), qAbs(h)));
    // Cleared before the signal, so a further repaint returns early and the rectangle is reported
    // once.
    m_objStart = QPointF();
    m_objEnd = QPointF();
    m_bPressed = false;
    emit signalSelectFinished(finished);
}
