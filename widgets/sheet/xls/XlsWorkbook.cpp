#include "widgets/sheet/xls/XlsWorkbook.h"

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
        quint32 used = 0;
        switch (code) {
        case CodeSharedStringTable:
            used = m_sst.read(stream, pos);
            break;
        case CodeXF: {
            XF xf;
            used = xf.read(stream, pos);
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
        if (used == 0)
            break; // cut short: keep what was read
        pos += used;
        if (code == CodeYEOF)
            m_bComplete = true;
        if (code == CodeYEOF || m_bEncrypted)
            break;
    }
    m_xfTraits.resize(m_xfFormats.size());
    for (int i = 0; i < m_xfFormats.size(); ++i) {
        const int formatIndex = m_xfFormats.at(i);
        const QString code = m_formats.value(formatIndex);
        m_xfTraits[i] = quint8(
                (QXlsx::Format::isDateTimeNumberFormat(formatIndex, code) ? XfDateTime : 0) |
                (QXlsx::Format::isElapsedTimeNumberFormat(formatIndex, code) ? XfElapsed : 0));
    }
    return pos - start;
}

bool Workbook::isDateFormat(int xfIndex) const
{
    return xfIndex >= 0 && xfIndex < m_xfTraits.size() && (m_xfTraits.at(xfIndex) & XfDateTime);
}

bool Workbook::isElapsedTimeFormat(int xfIndex) const
{
    return xfIndex >= 0 && xfIndex < m_xfTraits.size() && (m_xfTraits.at(xfIndex) & XfElapsed);
}

} // namespace Xls
