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
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Narrows the tabs, or lets them be, for the room and their count.
    void fitTabs();

    bool m_bPressed = false;
    QPoint m_objPressPos;
    int m_nFitWidth = 0;
    int m_nNaturalWidth = 0; // of a tab, on average, as the sheets make it while not narrowed
    int m_nNarrowedTo = 0; // the width the tabs were narrowed to, 0 when they are not
};
