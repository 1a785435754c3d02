#include "widgets/sheet/xls/XlsCellTable.h"

#include "widgets/sheet/SheetMemory.h"
#include "widgets/sheet/xls/XlsFormula.h"
#include "widgets/sheet/xls/XlsLabel.h"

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
        return qMax(0, qMin(lastColumn - int(u16(2)) + 1, int((size - 6) / entrySize)));
    }
};

// Columns past the format's last one: never stored, so not kept either.
constexpr int kXlsColumnLimit = 256;

} // namespace

void CellTable::reserveFor(quint32 bytes)
{
    m_entries.reserve(m_entries.size() + bytes / 10);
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

void CellTable::addCells(quint16 code, const uchar *bytes, quint32 size)
{
    const XlsCellData d {bytes, size};
    Entry e {};
    e.row = d.u16(0);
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
        e.packed.rk = d.u32(6);
        break;
    case CodeBoolErr:
        e.kind = d.u8(7) == 0 ? Boolean : Error;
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
        e.packed.groupLast = quint16(qMin(first + n - 1, 0xFFFF));
        const int stored = qMin(n, kXlsColumnLimit - first);
        for (int k = 0; k < stored; ++k) {
            e.column = quint16(first + k);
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

void CellTable::addStored(quint16 row, quint16 column, quint16 xf, Kind kind, quint32 index)
{
    Entry e {};
    e.row = row;
    e.column = column;
    e.xf = xf;
    e.kind = kind;
    e.packed.rk = index;
    m_entries.push_back(e);
}

quint32 CellTable::readBlock(const QByteArray &stream, quint32 pos, End &end)
{
    const quint32 start = pos;
    const auto *bytes = reinterpret_cast<const uchar *>(stream.constData());
    quint16 code = 0;
    end = EndOfData;
    while (Record::peekCode(stream, pos, code)) {
        quint32 used = 0;
        if (code == CodeFormula) {
            // With the records that belong to it (the String of a text result).
            Formula formula;
            used = formula.read(stream, pos);
            if (used) {
                addStored(formula.row(), formula.column(), formula.xfIndex(), FormulaCell,
                          quint32(m_formulas.size()));
                m_formulas.push_back(std::make_shared<XlsFormulaResult>(formula));
            }
        } else if (code == CodeLabel || code == CodeRString) {
            Label label;
            used = label.read(stream, pos);
            if (used) {
                addStored(label.row(), label.column(), label.xfIndex(), OwnText,
                          quint32(m_texts.size()));
                m_texts.append({label.text().text(), label.text().isWide()});
            }
        } else {
            used = Record::frameSize(stream, pos);
            quint16 next = 0;
            const bool continued =
                    used && Record::peekCode(stream, pos + used, next) && next == CodeContinue;
            if (isCellRecord(code) && continued) {
                // Rare for a cell: its data joined with the pieces that continue it.
                Record record;
                used = record.read(stream, pos);
                const QByteArray data = record.data();
                addCells(code, reinterpret_cast<const uchar *>(data.constData()),
                         quint32(data.size()));
            } else if (isCellRecord(code) && used) {
                addCells(code, bytes + pos + 4, used - 4);
            } else {
                // Row and everything else: framed (with its CONTINUE pieces) and skipped.
                while (used && Record::peekCode(stream, pos + used, next) && next == CodeContinue) {
                    const quint32 piece = Record::frameSize(stream, pos + used);
                    if (piece == 0)
                        break;
                    used += piece;
                }
            }
        }
        if (used == 0)
            return pos - start; // cut short
        pos += used;
        if (code == CodeYEOF) {
            end = EndYeof;
            return pos - start;
        }
        if (Record::peekCode(stream, pos, code) && code == CodeDBCell) {
            const quint32 db = Record::frameSize(stream, pos);
            if (db == 0)
                return pos - start;
            pos += db;
            end = EndDBCell;
            return pos - start;
        }
    }
    return pos - start;
}

} // namespace Xls
