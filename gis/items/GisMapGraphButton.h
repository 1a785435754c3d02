#pragma once

#include <QGraphicsObject>
#include <QPointF>
#include <QString>

class QGraphicsView;

// Base of the buttons on the GIS map view; on its own the small draggable handle of a camera's
// view sector. Moves made with the mouse are reported by signalPositionChanged, moves made by
// code are not.
class GisMapGraphButton : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 1 };

    GisMapGraphButton(QGraphicsView *view, QPointF pos, int id, const QString &name);
    ~GisMapGraphButton() override;

    virtual void toggleAlarmIcon() { }
    virtual void endAlarmIcon() { }
    virtual void setGroupCount(int count) { Q_UNUSED(count) }
    virtual void setOnline(bool online) { Q_UNUSED(online) }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    int type() const override { return Type; }

    void setMovable(bool movable) { setFlag(QGraphicsItem::ItemIsMovable, movable); }
    int getId() const { return m_nId; }
    QString getName() const { return m_strName; }
    bool isPressed() const { return m_bPressed; }
    QGraphicsView *view() const { return m_pView; }

signals:
    void signalRightButtonDoubleClicked(int buttonId);
    void signalRightButtonClicked(int buttonId);
    void signalPositionChanged(QPointF position);
    void signalButtonPress(int buttonId);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    bool m_bPressed = false;
    QGraphicsView *m_pView;
    int m_nId;
    QString m_strName;
};
