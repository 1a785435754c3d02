/*
 * Reads a formula's cached text by handing the record's data and CONTINUE offsets to XlsString.
 */
#include "widgets/sheet/xls/XlsStringRecord.h"

#include "widgets/sheet/xls/XlsString.h"

namespace Xls {

quint32 String::read(const QByteArray &stream, quint32 pos)
{
    const quint32 size = Record::read(stream, pos);
    XlsString str;
    str.read(data(), 0, continuationOffsets());
    m_strText = str.text();
    return size;
}

} // namespace Xls
