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
    // The room the tabs have: wider than their share of it, they narrow (their titles
    // shortened with "...") down to kMinTabWidth before the bar scrolls; 0 lets them be.
    static constexpr int kMinTabWidth = 120;
    void setFitWidth(int width);
    int fitWidth() const { return m_nFitWidth; }

signals:
    void starDragTab(int index);
    void endDragTab(int index, const QPoint &pos);

protected:
    QSize tabSizeHint(int index) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_bPressed = false;
    QPoint m_objPressPos;
    int m_nFitWidth = 0;
};
