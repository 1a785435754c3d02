#include "pages/face/comparesearch/CompareTableWidget.h"

#include "pages/face/comparesearch/CompareUnitWidget.h"

#include <QDebug>
#include <QHeaderView>
#include <QResizeEvent>

CompareTableWidget::CompareTableWidget(QWidget *parent)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    applyGrid();
}

int CompareTableWidget::columnsFor(int width)
{
    return width >= kWideFrom ? 4 : 3;
}

void CompareTableWidget::applyGrid()
{
    setColumnCount(m_nColumns);
    setRowCount((m_nCount + m_nColumns - 1) / m_nColumns);
    const int w = qMax(1, (width() - 3) / m_nColumns);
    for (int c = 0; c < m_nColumns; ++c)
        setColumnWidth(c, w);
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, kRowHeight);
}

void CompareTableWidget::setPageSize(int count)
{
    clearContents();
    m_nCount = qMax(0, count);
    applyGrid();
}

bool CompareTableWidget::getRowAndColumnByIndex(int index, int &row, int &column) const
{
    if (index < 0 || m_nColumns <= 0 || index >= rowCount() * m_nColumns)
        return false;
    row = index / m_nColumns;
    column = index % m_nColumns;
    return true;
}

CompareUnitWidget *CompareTableWidget::cardAt(int row, int column) const
{
    return qobject_cast<CompareUnitWidget *>(cellWidget(row, column));
}

void CompareTableWidget::setCompareInfo(const CompareUnitInfo &info)
{
    CompareUnitWidget *card = cardAt(info.nRow, info.nColumn);
    if (!card) {
        card = new CompareUnitWidget;
        setCellWidget(info.nRow, info.nColumn, card);
    }
    if (card->isHidden())
        card->show();
    card->setCompareInfo(info);
}

void CompareTableWidget::appendCompareInfo(const CompareUnitInfo &info)
{
    m_cache.append(info);
}

void CompareTableWidget::clearCompareInfo()
{
    m_cache.clear();
    clearContents();
}

bool CompareTableWidget::findFreeCell(int &row, int &column)
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (!cellWidget(r, c)) {
                auto *card = new CompareUnitWidget;
                card->hide();
                setCellWidget(r, c, card);
                row = r;
                column = c;
                return true;
            }
    return false;
}

void CompareTableWidget::updateDataFromCache()
{
    m_nColumns = columnsFor(width());
    applyGrid();
    clearContents();
    for (CompareUnitInfo info : qAsConst(m_cache)) {
        int r = 0;
        int c = 0;
        if (!findFreeCell(r, c)) {
            qDebug() << "CompareTableWidget::updateDataFromCache no valid unit widget";
            continue;
        }
        info.nRow = r;
        info.nColumn = c;
        setCompareInfo(info);
    }
}

void CompareTableWidget::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    updateDataFromCache();
}
