#pragma once

#include "gis/items/GisMapGraphButton.h"

// A picture map placed on another map: the map icon with the map's name under it. A move by
// the mouse is reported with the sub-map's map id.
class GisMapGraphicSubMapButton : public GisMapGraphButton
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 3 };

    GisMapGraphicSubMapButton(QGraphicsView *view, QPointF pos, int mapId, const QString &name);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    int type() const override { return Type; }

signals:
    void signalSubMapInfoChanged(int mapId, QPointF position);

private slots:
    void slotPositionChanged(QPointF position);
};
