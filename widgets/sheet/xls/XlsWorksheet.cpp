#include "widgets/sheet/xls/XlsWorksheet.h"

#include "widgets/sheet/xls/XlsMergedCells.h"

namespace Xls {

quint32 Worksheet::read(const QByteArray &stream, quint32 pos)
{
    const quint32 start = pos;
    quint16 code = 0;
    while (Record::peekCode(stream, pos, code)) {
        quint32 used = 0;
        if (code == CodeColInfo) {
            ColInfo info;
            used = info.read(stream, pos);
            if (used)
                m_colInfos.append(info);
        } else if (code == CodeMergedCells) {
            // A run of consecutive merged-cell records.
            while (Record::peekCode(stream, pos, code) && code == CodeMergedCells) {
                used = MergedCells::readRanges(stream, pos, m_mergedCells);
                if (used == 0)
                    return pos - start;
                pos += used;
            }
            continue;
        } else if (code == CodeRow || CellTable::isCellRecord(code)) {
            // The cell table: row blocks as long as a block begins with a Row
            // record, or with a cell record where a writer left the Row records out.
            if (m_cellTable.entries().empty())
                m_cellTable.reserveFor(quint32(stream.size()) - pos);
            while (Record::peekCode(stream, pos, code) &&
                   (code == CodeRow || CellTable::isCellRecord(code))) {
                CellTable::End end = CellTable::EndOfData;
                pos += m_cellTable.readBlock(stream, pos, end);
                if (end == CellTable::EndYeof || end == CellTable::EndOfData)
                    return pos - start;
            }
            continue;
        } else {
            Record r;
            used = r.read(stream, pos);
        }
        if (used == 0)
            break;
        pos += used;
        if (code == CodeYEOF)
            break;
    }
    return pos - start;
}

} // namespace Xls
