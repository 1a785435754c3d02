#pragma once

#include <QGraphicsTextItem>
#include <QPointF>
#include <QRectF>

class QGraphicsScene;

// The name of a camera or a sub-map on the map: light text on a dark rounded backing, so that
// it reads over any tile or picture, drawn above the icons. It sits on one side of its icon,
// below by default; the view moves it to another side where that would cover another name or
// icon (GisMapLabelLayout). It takes no mouse buttons: a press goes to the icon under it.
class GisMapItemLabel : public QGraphicsTextItem
{
public:
    enum { Type = QGraphicsItem::UserType + 6 };
    enum Side { Below, Right, Left, Above };

    // Half the size of what the icons the labels name draw: their 64 x 64 pictures hold a
    // disc (or the map sign) of about 56 pixels, with clear corners.
    static constexpr qreal kIconHalf = 28;
    // Gap between a label and the icon it names.
    static constexpr qreal kGap = 2;

    // Added to `scene` when it is given.
    GisMapItemLabel(const QString &text, QGraphicsScene *scene);

    // The scene position of the icon's centre; the label keeps its side.
    void setAnchor(QPointF centre);
    QPointF anchor() const { return m_objAnchor; }
    void setSide(Side side);
    Side side() const { return m_eSide; }
    // A label that covers another name or icon is drawn under the labels that cover nothing
    // (still above the icons).
    void setClear(bool clear);

    // The top left corner of a label of that size on that side of the anchor.
    static QPointF topLeftOn(Side side, QPointF anchor, QSizeF size);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    int type() const override { return Type; }

private:
    void place();

    QPointF m_objAnchor;
    Side m_eSide = Below;
};
