/*
 * Walks the stream record by record, keeps the cell records as decoded objects in stream order and
 * steps over the others, until a DBCell, a YEOF or the end of the whole records. Cells are
 * appended to those already held.
 */
#include "widgets/sheet/xls/XlsRowBlock.h"

#include "widgets/sheet/xls/XlsBlank.h"
#include "widgets/sheet/xls/XlsBoolErr.h"
#include "widgets/sheet/xls/XlsFormula.h"
#include "widgets/sheet/xls/XlsLabel.h"
#include "widgets/sheet/xls/XlsLabelSST.h"
#include "widgets/sheet/xls/XlsMulBlank.h"
#include "widgets/sheet/xls/XlsMulRK.h"
#include "widgets/sheet/xls/XlsNumber.h"
#include "widgets/sheet/xls/XlsRK.h"

namespace Xls {

// Lists the same codes for which read() makes objects; the two switches have to agree.
bool RowBlock::isCellRecord(quint16 code)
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

quint32 RowBlock::read(const QByteArray &stream, quint32 pos, End &end)
{
    const quint32 start = pos;
    quint16 code = 0;
    // Stays so on every return but those behind a YEOF or a whole DBCell, so a cut-short record
    // ends the block like exhausted data.
    end = EndOfData;
    while (Record::peekCode(stream, pos, code)) {
        std::shared_ptr<Record> rec;
        switch (code) {
        case CodeFormula:
            rec = std::make_shared<Formula>();
            break;
        case CodeMulRK:
            rec = std::make_shared<MulRK>();
            break;
        case CodeMulBlank:
            rec = std::make_shared<MulBlank>();
            break;
        case CodeLabelSST:
            rec = std::make_shared<LabelSST>();
            break;
        case CodeLabel:
        case CodeRString:
            rec = std::make_shared<Label>();
            break;
        case CodeBlank:
            rec = std::make_shared<Blank>();
            break;
        case CodeNumber:
            rec = std::make_shared<Number>();
            break;
        case CodeBoolErr:
            rec = std::make_shared<BoolErr>();
            break;
        case CodeRK:
            rec = std::make_shared<RK>();
            break;
        default:
            break;
        }
        quint32 used = 0;
        if (rec) {
            used = rec->read(stream, pos);
            if (used)
                m_cells.append(rec);
        } else {
            // frameSize() covers a single record, so CONTINUE records are added here: 16 data
            // bytes and a CONTINUE of 10 take 20 + 14 = 34.
            used = Record::frameSize(stream, pos); // Row and everything else: framed and skipped
            quint16 next = 0;
            while (used && Record::peekCode(stream, pos + used, next) && next == CodeContinue) {
                // A CONTINUE that is cut short stays unconsumed; the next pass frames it, gets 0
                // and ends the block.
                const quint32 piece = Record::frameSize(stream, pos + used);
                if (piece == 0)
                    break;
                used += piece;
            }
        }
        if (used == 0)
            return pos - start; // cut short
        pos += used;
        // Tested before the peek below overwrites code with that of the next record.
        if (code == CodeYEOF) {
            end = EndYeof;
            return pos - start;
        }
        // Looked for only behind a consumed record: a DBCell right at the start is skipped like
        // any other, so the block still advances.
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
