/*
 * Reads the cell range of a shared formula from its record's first eight bytes.
 */
#include "widgets/sheet/xls/XlsShrFmla.h"

namespace Xls {

quint32 ShrFmla::read(const QByteArray &stream, quint32 pos)
{
    const quint32 size = Record::read(stream, pos);
    m_firstRow = u16(0);
    m_lastRow = u16(2);
    m_firstColumn = u8(4);
    m_lastColumn = u8(5);
    m_reserved = u16(6);
    return size;
}

} // namespace Xls
