#include "widgets/sheet/xls/XlsWorksheet.h"

#include "widgets/sheet/xls/XlsMergedCells.h"

namespace Xls {

Record::Damage Worksheet::strayRecord(const QByteArray &stream, quint32 pos, bool first)
{
    // The records of the globals, or the BOF of another sheet (an embedded chart's lies
    // within), mean the records are no longer read where they begin.
    Record::Damage damage;
    damage.offset = pos;
    damage.code = Record::u16At(stream, pos);
    switch (damage.code) {
    case CodeBOF: {
        const quint16 type = Record::u16At(stream, pos + 6);
        if (!first && (type == 0x0005 || type == 0x0010))
            damage.reason = QStringLiteral("begins another sheet inside this one");
        break;
    }
    case CodeSharedStringTable:
    case CodeExtSST:
    case CodeBoundSheet:
    case CodeXF:
    case CodeWindow1:
        damage.reason = QStringLiteral("belongs to the workbook's globals, not to a sheet");
        break;
    default:
        break;
    }
    return damage;
}

void Worksheet::damaged(const Record::Damage &damage)
{
    m_damage = damage;
    m_nRowsKept = m_cellTable.rowsReadWhole();
    m_cellTable.keepRowsBefore(m_nRowsKept);
}

quint32 Worksheet::read(const QByteArray &stream, quint32 pos)
{
    const quint32 start = pos;
    quint16 code = 0;
    bool inCells = false;
    while (Record::peekCode(stream, pos, code)) {
        const Record::Damage fault = Record::lengthFault(stream, pos);
        if (fault.isDamaged()) {
            damaged(fault);
            return pos - start;
        }
        const Record::Damage stray = strayRecord(stream, pos, pos == start);
        if (stray.isDamaged()) {
            damaged(stray);
            return pos - start;
        }
        // Whatever follows the cell table ends its rows.
        if (inCells && code != CodeRow && !CellTable::isCellRecord(code))
            m_cellTable.closeRows();
        quint32 used = 0;
        if (code == CodeColInfo) {
            ColInfo info;
            used = info.read(stream, pos);
            if (used)
                m_colInfos.append(info);
        } else if (code == CodeMergedCells) {
            // A run of consecutive merged-cell records.
            while (Record::peekCode(stream, pos, code) && code == CodeMergedCells) {
                const Record::Damage mergedFault = Record::lengthFault(stream, pos);
                if (mergedFault.isDamaged()) {
                    damaged(mergedFault);
                    return pos - start;
                }
                pos += MergedCells::readRanges(stream, pos, m_mergedCells);
            }
            continue;
        } else if (code == CodeRow || CellTable::isCellRecord(code)) {
            // The cell table: row blocks as long as a block begins with a Row
            // record, or with a cell record where a writer left the Row records out.
            if (m_cellTable.entries().empty())
                m_cellTable.reserveFor(quint32(stream.size()) - pos);
            inCells = true;
            while (Record::peekCode(stream, pos, code) &&
                   (code == CodeRow || CellTable::isCellRecord(code))) {
                CellTable::End end = CellTable::EndOfData;
                pos += m_cellTable.readBlock(stream, pos, end);
                if (end == CellTable::EndDamaged) {
                    damaged(m_cellTable.damage());
                    return pos - start;
                }
                if (end == CellTable::EndYeof)
                    return pos - start;
                if (end == CellTable::EndOfData)
                    break;
            }
            continue;
        } else {
            Record r;
            used = r.read(stream, pos);
        }
        pos += used;
        if (code == CodeYEOF)
            return pos - start;
    }
    // The stream ended before the YEOF (or inside a record's header): cut short.
    Record::Damage cut = Record::lengthFault(stream, pos);
    if (pos >= quint32(stream.size())) {
        cut.code = CodeYEOF;
        cut.reason = QStringLiteral("is missing: the sheet's substream ends before its EOF");
    }
    damaged(cut);
    return pos - start;
}

} // namespace Xls
