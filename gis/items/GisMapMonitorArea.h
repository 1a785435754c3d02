#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QPoint>
#include <QPointF>

class QWidget;

// A camera's view sector on a picture map: the pie slice from the camera button between its
// two handles. Drawing it also turns the camera icon to look along the sector's bisector.
class GisMapMonitorArea : public QGraphicsItem
{
public:
    enum { Type = QGraphicsItem::UserType + 4 };

    GisMapMonitorArea(QWidget *view, QGraphicsItem *centre, QGraphicsItem *first,
                      QGraphicsItem *second);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    int type() const override { return Type; }

    void refreshGeometry();
    void setColor(const QColor &color) { m_objColor = color; }
    QColor color() const { return m_objColor; }
    /// The pie as painted: start angle and span in degrees (counter-clockwise).
    static void pieAngles(const QPointF &centre, const QPointF &first, const QPointF &second,
                          double &startDegrees, double &spanDegrees);
    /// The rotation the camera icon takes for a sector.
    static double iconRotation(const QPointF &centre, const QPointF &first, const QPointF &second);

private:
    QWidget *m_pView;
    QGraphicsItem *m_pCentre;
    QGraphicsItem *m_pFirst;
    QGraphicsItem *m_pSecond;
    QPointF m_objLastCentre;
    QPoint m_objLastFirst;
    QPoint m_objLastSecond;
    QColor m_objColor = QColor(QStringLiteral("blue"));
};
