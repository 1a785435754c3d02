/*
 * Decodes a blank cell: row, column and XF index, with no value after them.
 */
#include "widgets/sheet/xls/XlsBlank.h"

namespace Xls {

quint32 Blank::read(const QByteArray &stream, quint32 pos)
{
    const quint32 size = Record::read(stream, pos);
    m_row = u16(0);
    m_column = u16(2);
    m_xfIndex = u16(4);
    return size;
}

} // namespace Xls
