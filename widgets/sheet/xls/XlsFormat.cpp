/*
 * Decodes a number format: its index from the first two bytes, its code as a string from offset 2.
 */
#include "widgets/sheet/xls/XlsFormat.h"

#include "widgets/sheet/xls/XlsString.h"

namespace Xls {

quint32 Format::read(const QByteArray &stream, quint32 pos)
{
    const quint32 size = Record::read(stream, pos);
    m_nIndex = u16(0);
    XlsString str;
    str.read(data(), 2, continuationOffsets());
    m_strCode = str.text();
    return size;
}

} // namespace Xls
