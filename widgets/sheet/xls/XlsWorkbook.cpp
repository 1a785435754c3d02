#include "widgets/sheet/xls/XlsWorkbook.h"

#include "widgets/sheet/xls/XlsFormat.h"
#include "widgets/sheet/xls/XlsXF.h"

#include "platform/xlsx/xlsxformat.h"

namespace Xls {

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
        default: {
            Record r;
            used = r.read(stream, pos);
            break;
        }
        }
        if (used == 0)
            break; // cut short: keep what was read
        pos += used;
        if (code == CodeYEOF)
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

} // namespace Xls
