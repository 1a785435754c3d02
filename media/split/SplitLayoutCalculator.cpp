/*
 * Turns a split mode and an area size into window rectangles. cellsOf describes the mode as cells
 * on a grid, spans shares the width and height among the grid's columns and rows, and calculate
 * adds up those shares to place each cell. The order of the cells decides the window ids, so
 * reordering a cell list renumbers the windows.
 */
#include "media/split/SplitLayoutCalculator.h"

namespace {
struct Grid
{
    int columns;
    int rows;
};

// Even grids and the side-by-side pair: ids run row by row.
bool evenGrid(int splitMode, Grid &grid)
{
    switch (splitMode) {
    case 0:
        grid = {1, 1};
        return true;
    case 1:
        grid = {2, 2};
        return true;
    case 2:
        grid = {3, 2};
        return true;
    case 5:
        grid = {3, 3};
        return true;
    case 6:
        grid = {4, 4};
        return true;
    case 8:
        grid = {8, 8};
        return true;
    case 10:
        grid = {5, 5};
        return true;
    case 11:
        grid = {6, 6};
        return true;
    case 12:
        grid = {2, 1};
        return true;
    default:
        return false;
    }
}
} // namespace

// Shares `length` among `parts`, the first ones taking one extra pixel each until the remainder is
// used up: 100 over 3 gives 34, 33, 33. A negative length counts as 0.
QVector<int> SplitLayoutCalculator::spans(int length, int parts)
{
    QVector<int> out(parts, 0);
    if (parts <= 0)
        return out;
    const int base = qMax(0, length) / parts;
    const int rest = qMax(0, length) % parts;
    for (int i = 0; i < parts; ++i)
        out[i] = base + (i < rest ? 1 : 0);
    return out;
}

// Each cell is {column, row, columns, rows} in grid units. Even grids are generated; the other
// modes list their cells by hand, and these must cover the grid without overlap or the windows
// would leave gaps or collide.
QVector<SplitLayoutCalculator::Cell> SplitLayoutCalculator::cellsOf(int splitMode, int &columns,
                                                                    int &rows)
{
    QVector<Cell> cells;
    Grid grid {0, 0};
    if (evenGrid(splitMode, grid)) {
        columns = grid.columns;
        rows = grid.rows;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                cells.append({c, r, 1, 1});
        return cells;
    }
    switch (splitMode) {
    case 3:
        columns = rows = 3;
        cells = {{0, 0, 2, 2}, {2, 0, 1, 1}, {2, 1, 1, 1},
                 {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 2, 1, 1}};
        break;
    case 4:
        columns = rows = 4;
        cells = {{0, 0, 3, 3}, {3, 0, 1, 1}, {3, 1, 1, 1}, {3, 2, 1, 1},
                 {0, 3, 1, 1}, {1, 3, 1, 1}, {2, 3, 1, 1}, {3, 3, 1, 1}};
        break;
    case 9:
        columns = 4;
        rows = 3;
        cells = {{0, 0, 3, 3}, {3, 0, 1, 1}, {3, 1, 1, 1}, {3, 2, 1, 1}};
        break;
    case 7:
        columns = rows = 7;
        cells = {{0, 0, 2, 2}, {2, 0, 2, 2}, {4, 0, 1, 1}, {4, 1, 1, 1}, {5, 0, 1, 1},
                 {5, 1, 1, 1}, {6, 0, 1, 1}, {6, 1, 1, 1}, {0, 2, 2, 2}, {0, 4, 1, 1},
                 {1, 4, 1, 1}, {2, 2, 3, 3}, {5, 2, 1, 1}, {5, 3, 1, 1}, {5, 4, 1, 1},
                 {6, 2, 1, 1}, {6, 3, 1, 1}, {6, 4, 1, 1}};
        // The 18 cells above fill rows 0 to 4; these two full rows add 14, which makes 32 windows.
        for (int r = 5; r <= 6; ++r)
            for (int c = 0; c < 7; ++c)
                cells.append({c, r, 1, 1});
        break;
    default:
        columns = rows = 0;
        break;
    }
    return cells;
}

// In mode 3 with 100 x 100, columns and rows are 34, 33, 33. Window 1 spans two of each and gets
// 67 x 67 at (0, 0); window 2 gets 33 x 34 at (67, 0).
void SplitLayoutCalculator::calculate(int width, int height, QMap<int, QRect> &rects) const
{
    rects.clear();
    int columns = 0;
    int rows = 0;
    const QVector<Cell> cells = cellsOf(m_nSplitMode, columns, rows);
    if (cells.isEmpty())
        return;
    const QVector<int> widths = spans(width, columns);
    const QVector<int> heights = spans(height, rows);
    auto sum = [](const QVector<int> &v, int from, int to) {
        int total = 0;
        for (int i = from; i < to; ++i)
            total += v[i];
        return total;
    };
    for (int i = 0; i < cells.size(); ++i) {
        const Cell &cell = cells[i];
        QRect rect(0, 0, 0, 0);
        // Keeps the sums inside the span vectors. A cell reaching outside the grid would keep an
        // empty rectangle, yet still use up its id.
        if (cell.column >= 0 && cell.row >= 0 && cell.column + cell.columns <= columns &&
            cell.row + cell.rows <= rows)
            rect = QRect(sum(widths, 0, cell.column), sum(heights, 0, cell.row),
                         sum(widths, cell.column, cell.column + cell.columns),
                         sum(heights, cell.row, cell.row + cell.rows));
        rects.insert(i + 1, rect);
    }
}

void SplitLayoutCalculator::calculateVector(int splitMode, int width, int height,
                                            QVector<QRect> &rects)
{
    SplitLayoutCalculator calculator;
    calculator.setSplitMode(splitMode);
    QMap<int, QRect> byId;
    calculator.calculate(width, height, byId);
    rects.clear();
    rects.resize(byId.size());
    for (auto it = byId.cbegin(); it != byId.cend(); ++it)
        if (it.key() >= 1 && it.key() <= rects.size())
            rects[it.key() - 1] = it.value();
}
