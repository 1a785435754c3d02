/*
 * Collects a worksheet's cells as small entries of one fixed layout, straight from the record
 * bytes where it can. readBlock() walks the records up to a DBCell, the end of the substream or a
 * damaged record, and sends plain cells to addCells(). Formulas and labels with their own text go
 * to side lists, and addStored() puts their index into the entry. Each cell also passes its row to
 * noteRow(), from which rowsReadWhole() tells how many rows are complete.
 */
#include "widgets/sheet/xls/XlsCellTable.h"

#include "widgets/sheet/SheetMemory.h"
#include "widgets/sheet/xls/XlsFormula.h"
#include "widgets/sheet/xls/XlsLabel.h"
#include "widgets/sheet/xls/XlsWorksheet.h"

#include <algorithm>
#include <cstring>

namespace Xls {

namespace {

// Little-endian fields of a cell record's data, 0 past its end (as Record's).
struct XlsCellData
{
    const uchar *p;
    quint32 size;

    quint8 u8(quint32 offset) const { return offset < size ? p[offset] : 0; }
    quint16 u16(quint32 offset) const
    {
        // Widened to 64 bits so that an offset near the top of the 32-bit range cannot wrap round
        // and pass the test.
        return quint64(offset) + 2 <= size ? quint16(p[offset] | (p[offset + 1] << 8)) : 0;
    }
    quint32 u32(quint32 offset) const
    {
        if (quint64(offset) + 4 > size)
            return 0;
        return quint32(p[offset]) | (quint32(p[offset + 1]) << 8) | (quint32(p[offset + 2]) << 16) |
                (quint32(p[offset + 3]) << 24);
    }
    double f64(quint32 offset) const
    {
        if (quint64(offset) + 8 > size)
            return 0.0;
        const quint64 bits = quint64(u32(offset)) | (quint64(u32(offset + 4)) << 32);
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // For a record of one row's consecutive cells (row, first column,
    // entries of entrySize bytes, last column): how many entries it really
    // holds; none when the last column lies before the first.
    int multiCellCount(quint32 entrySize) const
    {
        if (size < 6)
            return 0;
        const int lastColumn = u16(size - 2);
        // The 6 bytes are the row and the first and last column. A record naming columns 2 to 9
        // with 24 bytes of 6-byte entries holds (24 - 6) / 6 = 3 cells, not 8.
        return qMax(0, qMin(lastColumn - int(u16(2)) + 1, int((size - 6) / entrySize)));
    }
};

// Columns past the format's last one: never stored, so not kept either.
constexpr int kXlsColumnLimit = 256;

} // namespace

void CellTable::reserveFor(quint32 bytes)
{
    // Allows one entry per 10 bytes, the size of a Blank record with its header. Multi-cell
    // records can pack cells tighter, so this is an estimate and no limit.
    m_entries.reserve(m_entries.size() + bytes / 10);
    // Comes after reserve(), which may move the buffer, and before the entries are filled in, when
    // the advice still helps.
    SheetMemory::adviseLarge(m_entries.data(), m_entries.capacity() * sizeof(Entry));
}

bool CellTable::isCellRecord(quint16 code)
{
    switch (code) {
    case CodeFormula:
    case CodeMulRK:
    case CodeMulBlank:
    case CodeLabelSST:
    case CodeLabel:
    case CodeRString:
    case CodeBlank:
    case CodeNumber:
    case CodeBoolErr:
    case CodeRK:
        return true;
    default:
        return false;
    }
}

void CellTable::noteRow(quint16 row)
{
    // One step back clears the flag for good; several cells in the same row do not.
    if (int(row) < m_nLastRow)
        m_bRowsAscending = false;
    m_nLastRow = row;
    m_bRowsClosed = false;
}

// With last row 7, the result is 8 once a record has closed the rows, else 7, because row 7 may
// still get cells. Rows out of order give 0, as any row could then come up again.
int CellTable::rowsReadWhole() const
{
    if (!m_bRowsAscending || m_nLastRow < 0)
        return 0;
    return m_bRowsClosed ? m_nLastRow + 1 : m_nLastRow;
}

// The remaining entries keep their order. m_formulas and m_texts are not touched, so the indexes
// stored in the entries stay valid.
void CellTable::keepRowsBefore(int row)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [row](const Entry &e) { return int(e.row) >= row; }),
                    m_entries.end());
}

// Takes a record's data without its 4-byte header. Fields past the end read as 0, so a short
// record gives zeros and not a read beyond the buffer.
void CellTable::addCells(quint16 code, const uchar *bytes, quint32 size)
{
    const XlsCellData d {bytes, size};
    Entry e {};
    e.row = d.u16(0);
    noteRow(e.row);
    e.column = d.u16(2);
    e.xf = d.u16(4);
    switch (code) {
    case CodeRK:
        e.kind = RkValue;
        e.packed.rk = d.u32(6);
        break;
    case CodeNumber:
        e.kind = NumberValue;
        e.number = d.f64(6);
        break;
    case CodeLabelSST:
        e.kind = SharedText;
        // The rk field carries the index of the shared string here.
        e.packed.rk = d.u32(6);
        break;
    case CodeBoolErr:
        e.kind = d.u8(7) == 0 ? Boolean : Error;
        // Holds the value byte for both kinds: the boolean itself or the error code.
        e.flag = d.u8(6);
        break;
    case CodeBlank:
        e.kind = Blank;
        break;
    case CodeMulRK:
    case CodeMulBlank: {
        const bool rk = code == CodeMulRK;
        const quint32 entrySize = rk ? 6 : 2;
        const int n = d.multiCellCount(entrySize);
        const int first = e.column;
        e.kind = rk ? MultiRk : MultiBlank;
        e.packed.groupFirst = quint16(first);
        // Every entry of the group carries the span the record covers, even where fewer columns
        // are stored.
        e.packed.groupLast = quint16(qMin(first + n - 1, 0xFFFF));
        // A record starting at column 250 with 10 cells stores 6 of them, columns 250 to 255. A
        // start past the limit makes this negative and the loop stores nothing.
        const int stored = qMin(n, kXlsColumnLimit - first);
        for (int k = 0; k < stored; ++k) {
            e.column = quint16(first + k);
            // Each MulRK entry is an XF index and then its value, so cell 1 has them at offsets 10
            // and 12.
            e.xf = d.u16(4 + entrySize * quint32(k));
            if (rk)
                e.packed.rk = d.u32(6 + entrySize * quint32(k));
            m_entries.push_back(e);
        }
        return;
    }
    default:
        return;
    }
    m_entries.push_back(e);
}

// The index is the place the formula or text is about to take in its list, so callers pass the
// list's size before they append to it.
void CellTable::addStored(quint16 row, quint16 column, quint16 xf, Kind kind, quint32 index)
{
    Entry e {};
    e.row = row;
    e.column = column;
    e.xf = xf;
    e.kind = kind;
    e.packed.rk = index;
    noteRow(row);
    m_entries.push_back(e);
}

// Returns the number of bytes passed over, with end telling why it stopped. A damaged record is
// not counted, so the position reached is where that record begins.
quint32 CellTable::readBlock(const QByteArray &stream, quint32 pos, End &end)
{
    const quint32 start = pos;
    const auto *bytes = reinterpret_cast<const uchar *>(stream.constData());
    quint16 code = 0;
    // Stands unless a case below sets another, so running out of records and a record cut short
    // both end this way.
    end = EndOfData;
    auto damaged = [&](const Record::Damage &damage) {
        m_damage = damage;
        end = EndDamaged;
        return pos - start;
    };
    while (Record::peekCode(stream, pos, code)) {
        Record::Damage fault = Record::lengthFault(stream, pos);
        // Asked only when the length fits.
        if (!fault.isDamaged())
            fault = Worksheet::strayRecord(stream, pos);
        if (fault.isDamaged())
            return damaged(fault);
        quint32 used = 0;
        if (code == CodeFormula) {
            // With the records that belong to it (the String of a text result).
            Formula formula;
            used = formula.read(stream, pos);
            if (used && formula.hasTextResult() && !formula.hasString()) {
                Record::Damage missing;
                missing.offset = pos;
                missing.code = code;
                missing.reason = QStringLiteral("has a text result but no STRING record after it");
                return damaged(missing);
            }
            if (used) {
                addStored(formula.row(), formula.column(), formula.xfIndex(), FormulaCell,
                          quint32(m_formulas.size()));
                m_formulas.push_back(std::make_shared<XlsFormulaResult>(formula));
            }
        } else if (code == CodeLabel || code == CodeRString) {
            Label label;
            used = label.read(stream, pos);
            if (used && !label.text().isComplete()) {
                Record::Damage cut;
                cut.offset = pos;
                cut.code = code;
                cut.reason = QStringLiteral("holds a text that runs past its end");
                return damaged(cut);
            }
            if (used) {
                addStored(label.row(), label.column(), label.xfIndex(), OwnText,
                          quint32(m_texts.size()));
                m_texts.append({label.text().cellText(), label.text().isWide()});
            }
        } else {
            used = Record::frameSize(stream, pos);
            quint16 next = 0;
            // Looks at the record right behind this one, since only a continued cell needs the
            // joined copy.
            const bool continued =
                    used && Record::peekCode(stream, pos + used, next) && next == CodeContinue;
            if (isCellRecord(code) && continued) {
                // Rare for a cell: its data joined with the pieces that continue it.
                Record record;
                used = record.read(stream, pos);
                // Kept in a local so that the bytes stay alive while addCells() reads them.
                const QByteArray data = record.data();
                addCells(code, reinterpret_cast<const uchar *>(data.constData()),
                         quint32(data.size()));
            } else if (isCellRecord(code) && used) {
                // Skips the 4-byte header and reads the data in place in the stream.
                addCells(code, bytes + pos + 4, used - 4);
            } else {
                // Row and everything else: framed (with its CONTINUE pieces) and skipped.
                quint64 joined = 0;
                used = Record::continuationsEnd(stream, pos + used, joined) - pos;
                // Any record but a Row ends the cells of the rows read so far.
                if (code != CodeRow)
                    closeRows();
            }
        }
        if (used == 0)
            return pos - start; // cut short
        pos += used;
        // Tested before the next peekCode(), which overwrites code.
        if (code == CodeYEOF) {
            end = EndYeof;
            return pos - start;
        }
        // A DBCell is taken in with the block it ends, so the next call starts at the first record
        // after it.
        if (Record::peekCode(stream, pos, code) && code == CodeDBCell) {
            const Record::Damage dbFault = Record::lengthFault(stream, pos);
            if (dbFault.isDamaged())
                return damaged(dbFault);
            pos += Record::frameSize(stream, pos);
            closeRows();
            end = EndDBCell;
            return pos - start;
        }
    }
    return pos - start;
}

} // namespace Xls
