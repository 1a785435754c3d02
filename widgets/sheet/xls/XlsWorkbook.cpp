/*
 * Walks the globals' records in one loop, keeping the few kinds that cells and the sheet list need
 * and stepping over the others. Each record passes a length check and a check that it belongs here
 * before it is parsed, and the first failure ends the loop with the damage recorded. After the
 * loop, the XF and number format records are joined into per-XF flags, which the date queries look
 * up.
 */
#include "widgets/sheet/xls/XlsWorkbook.h"

#include "widgets/sheet/xls/XlsCellTable.h"
#include "widgets/sheet/xls/XlsFormat.h"
#include "widgets/sheet/xls/XlsXF.h"

#include "platform/xlsx/xlsxformat.h"

namespace Xls {

namespace {

// More sheets than any real workbook has; a list longer than this is damaged.
constexpr int kMaxBoundSheets = 4096;

} // namespace

quint32 Workbook::read(const QByteArray &stream, quint32 pos)
{
    const quint32 start = pos;
    quint16 code = 0;
    while (Record::peekCode(stream, pos, code)) {
        m_damage = Record::lengthFault(stream, pos);
        // The substream's own BOF at start is exempt, because isSheetRecord() counts a BOF as a
        // sheet's record.
        if (!m_damage.isDamaged() && pos != start && isSheetRecord(code))
            m_damage.reason =
                    QStringLiteral("belongs to a sheet: the globals' records are no longer read "
                                   "where they begin");
        if (m_damage.isDamaged())
            break;
        quint32 used = 0;
        switch (code) {
        case CodeSharedStringTable:
            used = m_sst.read(stream, pos);
            m_damage.reason = m_sst.fault().isEmpty()
                    ? QString()
                    : QStringLiteral("is a shared string table, but %1").arg(m_sst.fault());
            break;
        case CodeXF: {
            XF xf;
            used = xf.read(stream, pos);
            // Only the index is kept here; its format code is looked up after the loop, so the
            // order of XF and Format records does not matter.
            if (used)
                m_xfFormats.append(xf.formatIndex());
            break;
        }
        case CodeFormat: {
            Format f;
            used = f.read(stream, pos);
            if (used)
                m_formats.insert(f.formatIndex(), f.code());
            break;
        }
        case CodeBoundSheet: {
            BoundSheet sheet;
            used = sheet.read(stream, pos);
            // Sheets beyond the limit are still stepped over, so the records after them are read.
            if (used && m_boundSheets.size() < kMaxBoundSheets)
                m_boundSheets.append(sheet);
            break;
        }
        default: {
            Record r;
            used = r.read(stream, pos);
            // Only the first window counts; later ones belong to other views.
            if (used && code == CodeWindow1 && m_nActiveTab < 0)
                m_nActiveTab = r.u16(10);
            else if (used && code == CodeDateMode)
                m_bDate1904 = r.u16(0) == 1;
            else if (used && code == CodeFilePass)
                m_bEncrypted = true;
            break;
        }
        }
        // Leaves pos at the failing record, so the byte count returned stops before it.
        if (used == 0 || m_damage.isDamaged())
            break;
        pos += used;
        if (code == CodeYEOF)
            m_bComplete = true;
        // An encrypted workbook ends here with m_bComplete still false, which is why the check
        // after the loop tests both flags.
        if (code == CodeYEOF || m_bEncrypted)
            break;
    }
    if (!m_bComplete && !m_bEncrypted && !m_damage.isDamaged()) {
        // Cut short: the stream ends inside a record's header, or before the YEOF.
        m_damage = Record::lengthFault(stream, pos);
        // At the exact end of the stream there is no header left to blame, so the missing YEOF is
        // reported instead.
        if (pos >= quint32(stream.size())) {
            m_damage.code = CodeYEOF;
            m_damage.reason =
                    QStringLiteral("is missing: the globals' substream ends before its EOF");
        }
    }
    // Done on every way out of the loop, so the XFs read before a damaged record have flags too.
    m_xfTraits.resize(m_xfFormats.size());
    for (int i = 0; i < m_xfFormats.size(); ++i) {
        const int formatIndex = m_xfFormats.at(i);
        // An index without a Format record gives an empty code, and the index alone is left to
        // decide.
        const QString code = m_formats.value(formatIndex);
        m_xfTraits[i] = quint8(
                (QXlsx::Format::isDateTimeNumberFormat(formatIndex, code) ? XfDateTime : 0) |
                (QXlsx::Format::isElapsedTimeNumberFormat(formatIndex, code) ? XfElapsed : 0));
    }
    return pos - start;
}

bool Workbook::isSheetRecord(quint16 code)
{
    switch (code) {
    case CodeBOF:
    case CodeRow:
    case CodeDBCell:
    case CodeDimensions:
    case CodeIndex:
    case CodeWindow2:
    case CodeColInfo:
    case CodeMergedCells:
        return true;
    default:
        return CellTable::isCellRecord(code);
    }
}

bool Workbook::isDateFormat(int xfIndex) const
{
    // An index outside the XF list counts as no date.
    return xfIndex >= 0 && xfIndex < m_xfTraits.size() && (m_xfTraits.at(xfIndex) & XfDateTime);
}

bool Workbook::isElapsedTimeFormat(int xfIndex) const
{
    return xfIndex >= 0 && xfIndex < m_xfTraits.size() && (m_xfTraits.at(xfIndex) & XfElapsed);
}

} // namespace Xls
