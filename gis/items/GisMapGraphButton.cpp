/*
 * Draws a small translucent round handle on a graphics scene and turns mouse input on it into
 * signals carrying its id or position. The press and release handlers maintain m_bPressed, and
 * itemChange() reads it to decide whether a move is reported. The base class handlers do the
 * actual dragging, so they have to be called after the flag is updated.
 */
#include "gis/items/GisMapGraphButton.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QRadialGradient>
#include <QStyleOptionGraphicsItem>

GisMapGraphButton::GisMapGraphButton(QGraphicsView *view, QPointF pos, int id, const QString &name)
    : m_pView(view)
    , m_nId(id)
    , m_strName(name)
{
    // addItem() hands ownership to the scene. Without a view or scene the item stays outside any
    // scene and its creator keeps it.
    if (m_pView && m_pView->scene())
        m_pView->scene()->addItem(this);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    // Without this flag Qt does not send ItemPositionHasChanged, and itemChange() would never
    // report a drag.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    // The painted result is cached, so a change of look shows only after update().
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setZValue(4);
    // m_bPressed is still false here, so the initial placement emits no signalPositionChanged.
    setPos(pos);
}

GisMapGraphButton::~GisMapGraphButton() = default;

// Much larger than the circle of 10 by 10 that is drawn. As shape() is not overridden, the whole
// 50 by 60 area reacts to the mouse, which makes the handle easier to grab.
QRectF GisMapGraphButton::boundingRect() const
{
    return QRectF(-25, -30, 50, 60);
}

void GisMapGraphButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                              QWidget *widget)
{
    Q_UNUSED(widget)
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    // A pen of width 0 is cosmetic: the outline stays one pixel wide at any zoom.
    painter->setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QRadialGradient gradient(-3, -3, 10);
    auto withAlpha = [](QColor c) {
        c.setAlpha(100);
        return c;
    };
    // The sunken look moves the highlight from (-3, -3) to (3, 3) and swaps which of the two
    // colours lies at the centre.
    if (option && (option->state & QStyle::State_Sunken)) {
        gradient.setCenter(3, 3);
        gradient.setFocalPoint(3, 3);
        gradient.setColorAt(1, withAlpha(QColor(Qt::yellow).lighter(120)));
        gradient.setColorAt(0, withAlpha(QColor(Qt::darkYellow).lighter(120)));
    } else {
        gradient.setColorAt(0, withAlpha(QColor(Qt::yellow)));
        gradient.setColorAt(1, withAlpha(QColor(Qt::darkYellow)));
    }
    painter->setBrush(gradient);
    painter->drawEllipse(-5, -5, 10, 10);
}

void GisMapGraphButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_bPressed = true;
    update();
    if (event->button() == Qt::LeftButton)
        emit signalButtonPress(m_nId);
    QGraphicsObject::mousePressEvent(event);
}

void GisMapGraphButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_bPressed = false;
    if (event->button() == Qt::LeftButton)
        emit signalRightButtonClicked(m_nId);
    update();
    QGraphicsObject::mouseReleaseEvent(event);
}

// The base handler is not called; its default would run mousePressEvent() again and emit another
// signalButtonPress.
void GisMapGraphButton::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    qDebug() << "GisMapGraphButton::mouseDoubleClickEvent";
    emit signalRightButtonDoubleClicked(m_nId);
}

QVariant GisMapGraphButton::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This change arrives after the move, so pos() already is the new position.
    if (change == ItemPositionHasChanged && m_bPressed)
        emit signalPositionChanged(pos());
    return QGraphicsObject::itemChange(change, value);
}
