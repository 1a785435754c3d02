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
    // At a record whose length does not fit (or at the end of a stream that ends before
    // the YEOF) the parse stops: the sheet then holds the rows read whole before it.
    quint32 read(const QByteArray &stream, quint32 pos);

    const QVector<ColInfo> &colInfos() const { return m_colInfos; }
    const CellTable &cellTable() const { return m_cellTable; }
    const QVector<MergedCell> &mergedCells() const { return m_mergedCells; }
    // Where the parse stopped before the YEOF; no damage when it reached it.
    const Record::Damage &damage() const { return m_damage; }
    // Of a damaged sheet, how many rows from the first it holds (all it read are whole).
    int rowsKept() const { return m_nRowsKept; }

    // A record at pos that has no place in a sheet (of the globals, another sheet's BOF):
    // the damage it shows; first: pos is where the sheet begins. Cell tables check it too.
    static Record::Damage strayRecord(const QByteArray &stream, quint32 pos, bool first = false);

private:
    // Stops the parse at damage, keeping the rows read whole.
    void damaged(const Record::Damage &damage);

    QVector<ColInfo> m_colInfos;
    CellTable m_cellTable;
    QVector<MergedCell> m_mergedCells;
    Record::Damage m_damage;
    int m_nRowsKept = 0;
};

} // namespace Xls
