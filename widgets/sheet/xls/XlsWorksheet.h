#pragma once

#include "widgets/sheet/xls/XlsCellTable.h"
#include "widgets/sheet/xls/XlsColInfo.h"
#include "widgets/sheet/xls/XlsMergedCell.h"

#include <QVector>

namespace Xls {

// One worksheet substream: column information, the cell table (the cells of
// its row blocks) and the merged ranges.
class Worksheet
{
public:
    // Parses from the BOF at pos up to and including the YEOF; returns the bytes consumed.
    quint32 read(const QByteArray &stream, quint32 pos);

    const QVector<ColInfo> &colInfos() const { return m_colInfos; }
    const CellTable &cellTable() const { return m_cellTable; }
    const QVector<MergedCell> &mergedCells() const { return m_mergedCells; }

private:
    QVector<ColInfo> m_colInfos;
    CellTable m_cellTable;
    QVector<MergedCell> m_mergedCells;
};

} // namespace Xls
