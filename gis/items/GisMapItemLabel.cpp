/*
 * Draws a name on a translucent rounded backing and places it beside an anchor point. The anchor
 * and the side are stored, and a change of either runs place, which computes the position anew
 * from the label's current size. The static topLeftOn holds that geometry alone, so it can be
 * asked about a side without moving a label.
 */
#include "gis/items/GisMapItemLabel.h"

#include <QFont>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextDocument>

GisMapItemLabel::GisMapItemLabel(const QString &text, QGraphicsScene *scene)
{
    // Text, margin and font all change boundingRect, which place reads, so they are set before any
    // anchor is given.
    setPlainText(text);
    document()->setDocumentMargin(3);
    QFont f = font();
    f.setPointSizeF(9);
    setFont(f);
    setDefaultTextColor(QColor(240, 242, 245));
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setZValue(5);
    if (scene)
        scene->addItem(this);
}

void GisMapItemLabel::setAnchor(QPointF centre)
{
    m_objAnchor = centre;
    place();
}

void GisMapItemLabel::setSide(Side side)
{
    m_eSide = side;
    place();
}

void GisMapItemLabel::setClear(bool clear)
{
    setZValue(clear ? 5 : 4.5);
}

QPointF GisMapItemLabel::topLeftOn(Side side, QPointF anchor, QSizeF size)
{
    // For an anchor at (100,100) and a 60 x 20 label, Right gives (130,90), Left (10,90), Above
    // (70,50) and Below (70,128).
    switch (side) {
    case Right:
        return {anchor.x() + kIconHalf + kGap, anchor.y() - size.height() / 2};
    case Left:
        return {anchor.x() - kIconHalf - kGap - size.width(), anchor.y() - size.height() / 2};
    case Above:
        return {anchor.x() - size.width() / 2, anchor.y() - kIconHalf - kGap - size.height()};
    case Below:
        break;
    }
    return {anchor.x() - size.width() / 2, anchor.y() + kIconHalf};
}

void GisMapItemLabel::place()
{
    setPos(topLeftOn(m_eSide, m_objAnchor, boundingRect().size()));
}

void GisMapItemLabel::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                            QWidget *widget)
{
    // The saved state keeps the empty pen and the backing's brush from reaching the base class,
    // which draws the text on top.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(18, 22, 28, 205));
    painter->drawRoundedRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter->restore();
    QGraphicsTextItem::paint(painter, option, widget);
}
