#pragma once

#include "app/ui/BaseWidget.h"

#include <QMap>
#include <QPoint>
#include <QRect>

#include <vector>

class QGridLayout;
class QRubberBand;
class TimeCellWidget;

// The weekly schedule grid: 7 day rows (Sunday first) by 48 half-hour cells, 720 x 168
// pixels and a closing line. Cell keys are day * 48 + half-hour (0 .. 335). A rubber-band
// drag with the left button fills the covered cells, or empties them when they all are
// selected already; other buttons change nothing. The grid holds only the selection:
// owners fill it with clearAll() and selectRange() and read it with getSelectedCells().
class TimeGrid : public BaseWidget
{
    Q_OBJECT
public:
    explicit TimeGrid(QWidget *parent = nullptr);

    // Selects the cells of `day` from start / 1800 up to, not including, end / 1800 (whole
    // half hours); an end past midnight runs on into the next day's row, keys without a cell
    // are skipped, and nothing happens when the first is not below the second.
    void selectRange(int day, int start, int end);
    void clearAll();
    // `dayTimes24` is the day index times 24 (0 Sunday, 24 Monday, ... 144 Saturday): empties
    // the day when any of its cells is selected, fills it otherwise.
    void toggleDay(int dayTimes24);
    // Empties the grid when any cell is selected, fills it otherwise.
    void toggleAll();
    // Appends the keys of the selected cells in ascending order.
    void getSelectedCells(std::vector<int> &cells) const;

    TimeCellWidget *cell(int key) const { return m_mapCells.value(key); }
    QRubberBand *rubberBand() const { return m_pRubberBand; }
    // The rectangle of a cell in grid coordinates (the cell's on-screen block).
    QRect cellRect(int key) const;

    void initForm() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setDaySelected(int day, bool selected);

    QWidget *m_pInnerWidget = nullptr;
    QGridLayout *m_pInnerLayout = nullptr;
    QGridLayout *m_pOuterLayout = nullptr;
    QMap<int, TimeCellWidget *> m_mapCells;
    QRubberBand *m_pRubberBand = nullptr;
    QPoint m_ptPress;
};
