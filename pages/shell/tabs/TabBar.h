#pragma once

#include <QPoint>
#include <QTabBar>

class QDropEvent;

// Tab bar of every function-page tab widget: notices a tab dragged out of the bar and
// tests where a dragged page was dropped.
class TabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit TabBar(QWidget *parent = nullptr);

    // The drop test: true when the drop lands on this bar or the rest of its tab row;
    // emits endDragTab with the drop index.
    bool dropPage(QDropEvent *event);
    // The same test for a drop point in global coordinates.
    bool dropAt(const QPoint &globalPos);
    bool isPressed() const { return m_bPressed; }

signals:
    void starDragTab(int index);
    void endDragTab(int index, const QPoint &pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_bPressed = false;
    QPoint m_objPressPos;
};
