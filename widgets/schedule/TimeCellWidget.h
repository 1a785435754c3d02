#pragma once

#include "app/ui/BaseWidget.h"

#include <QColor>

// One half-hour cell of the weekly schedule grid: a 15 x 24 block filled grey (a shade darker
// on Monday, Wednesday and Friday) or, while selected, in the style colour "$background_cell",
// with a grid line on its left and top edges that is black every two hours. Mouse presses and
// moves pass through to the grid.
class TimeCellWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int CellWidth = 15;
    static constexpr int CellHeight = 24;

    explicit TimeCellWidget(QWidget *parent = nullptr);

    void setAlternateRow(bool alternate);
    void setTwoHourMark(bool mark);
    void select();
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }

    bool isAlternateRow() const { return m_bAlternateRow; }
    bool isTwoHourMark() const { return m_bTwoHourMark; }
    QColor fillColor() const { return m_objFillColor; }
    QColor lineColor() const { return m_objLineColor; }

    // The fill of a selected cell: the style colour, or its built-in value before the styles
    // are loaded.
    static QColor selectedColor();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QColor unselectedColor() const;

    bool m_bSelected = false;
    bool m_bAlternateRow = false;
    bool m_bTwoHourMark = false;
    QColor m_objFillColor;
    QColor m_objLineColor;
};
