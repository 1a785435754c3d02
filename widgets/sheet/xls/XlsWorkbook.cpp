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
        if (code == CodeYEOF || m_bEncrypted)
            break;
    }
    return pos - start;
}

bool Workbook::isDateFormat(int xfIndex) const
{
    if (xfIndex < 0 || xfIndex >= m_xfFormats.size())
        return false;
    const int formatIndex = m_xfFormats.at(xfIndex);
    return QXlsx::Format::isDateTimeNumberFormat(formatIndex, m_formats.value(formatIndex));
}

bool Workbook::isElapsedTimeFormat(int xfIndex) const
{
    if (xfIndex < 0 || xfIndex >= m_xfFormats.size())
        return false;
    const int formatIndex = m_xfFormats.at(xfIndex);
    return QXlsx::Format::isElapsedTimeNumberFormat(formatIndex, m_formats.value(formatIndex));
}

} // namespace Xls
