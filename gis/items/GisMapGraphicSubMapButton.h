#pragma once

#include "gis/items/GisMapGraphButton.h"

class GisMapItemLabel;

// A picture map placed on another map: the map icon with the map's name beside it (a label of
// its own in the scene, which follows the button and is deleted with it). A move by the mouse
// is reported with the sub-map's map id.
class GisMapGraphicSubMapButton : public GisMapGraphButton
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 3 };

    GisMapGraphicSubMapButton(QGraphicsView *view, QPointF pos, int mapId, const QString &name);
    ~GisMapGraphicSubMapButton() override;

    // The map's name; null for a sub-map without one.
    GisMapItemLabel *nameLabel() const { return m_pNameLabel; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    int type() const override { return Type; }

signals:
    void signalSubMapInfoChanged(int mapId, QPointF position);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private slots:
    void slotPositionChanged(QPointF position);

private:
    GisMapItemLabel *m_pNameLabel = nullptr;
};
