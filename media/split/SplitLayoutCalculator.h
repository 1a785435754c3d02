#pragma once

#include <QMap>
#include <QRect>
#include <QVector>

// Window rectangles of a split mode (0 to 12) for an area of width x height at (0, 0), keyed
// by window id from 1. The area is cut into a cell grid whose first columns and rows take the
// remainder pixel by pixel; the rectangles tile the area with no gap.
class SplitLayoutCalculator
{
public:
    SplitLayoutCalculator() = default;

    void setSplitMode(int splitMode) { m_nSplitMode = splitMode; }
    int splitMode() const { return m_nSplitMode; }

    /// Empties rects, then fills it for the stored split mode (an unknown mode leaves it empty).
    void calculate(int width, int height, QMap<int, QRect> &rects) const;

    /// The rectangles of a mode by window id - 1, as the application context hands them out.
    static void calculateVector(int splitMode, int width, int height, QVector<QRect> &rects);

private:
    struct Cell
    {
        int column;
        int row;
        int columns;
        int rows;
    };
    static QVector<int> spans(int length, int parts);
    static QVector<Cell> cellsOf(int splitMode, int &columns, int &rows);

    int m_nSplitMode = 0;
    QVector<QRect> m_vecReserved;
};
