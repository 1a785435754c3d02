#pragma once

#include <QGraphicsView>

// The view of the timeline rows. Presses, drags and releases pass through to the panel
// behind it (the events are marked ignored); a horizontal wheel does nothing.
class RecordBarListView : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr int RowPitch = 14;

    RecordBarListView(QGraphicsScene *scene, QWidget *parent = nullptr);

    void setRowCount(int count);
    int rowCount() const { return m_nRowCount; }
    bool isPressed() const { return m_bPressed; }

signals:
    void verticalScroll(int dy);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int m_nRowCount = 0;
    bool m_bPressed = false;
};
