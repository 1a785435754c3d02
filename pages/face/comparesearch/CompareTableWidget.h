#pragma once

#include "pages/face/comparesearch/CompareUnitInfo.h"

#include <QTableWidget>
#include <QVector>

class CompareUnitWidget;

// The grid of comparison cards: 4 columns from 1300 pixels wide, else 3; it keeps a copy of
// every record of the page and lays them out again, in the order they came, on every resize.
class CompareTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    static constexpr int kWideFrom = 1300;
    static constexpr int kRowHeight = 220;

    explicit CompareTableWidget(QWidget *parent = nullptr);

    // Removes every card; the grid then has rows for `count` cards.
    void setPageSize(int count);
    // The cell of the index'th card; false outside the grid.
    bool getRowAndColumnByIndex(int index, int &row, int &column) const;
    void setCompareInfo(const CompareUnitInfo &info);
    void appendCompareInfo(const CompareUnitInfo &info);
    void clearCompareInfo();
    const QVector<CompareUnitInfo> &cache() const { return m_cache; }
    CompareUnitWidget *cardAt(int row, int column) const;
    // Columns for a width.
    static int columnsFor(int width);
    void updateDataFromCache();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool findFreeCell(int &row, int &column);
    void applyGrid();

    QVector<CompareUnitInfo> m_cache;
    int m_nCount = 20;
    int m_nColumns = 3;
};
