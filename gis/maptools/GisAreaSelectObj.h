#pragma once

#include <QGraphicsObject>
#include <QPointF>
#include <QRectF>

class QGraphicsView;

// The rubber band of an area selection: the map view feeds it the press, move and release
// positions; it draws a red rectangle while the button is down and reports the rectangle once,
// normalised and in whole pixels, from the first repaint after the release.
class GisAreaSelectObj : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit GisAreaSelectObj(QGraphicsView *view);

    /// A non-null start sets the start (and end := end); else a non-null end sets the end.
    void setSelectPoints(const QPointF &start, const QPointF &end, bool pressed);
    void updateSelection(const QPointF &start, const QPointF &end, bool pressed)
    {
        setSelectPoints(start, end, pressed);
    }
    /// Non-zero: the scene is centred on the origin (a picture map).
    void setSceneCentered(int centered) { m_nSceneCentered = centered; }
    void setLocalMap(bool local) { setSceneCentered(local ? 1 : 0); }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    bool isPressed() const { return m_bPressed; }
    QPointF startPoint() const { return m_objStart; }
    QPointF endPoint() const { return m_objEnd; }

signals:
    void signalSelectFinished(QRectF rect);

private:
    QGraphicsView *m_pView;
    QPointF m_objStart;
    QPointF m_objEnd;
    bool m_bPressed = false;
    int m_nSceneCentered = 0;
};
