/*
 * Decodes a cell that holds one value byte and a flag byte saying how to read it.
 */
#include "widgets/sheet/xls/XlsBoolErr.h"

namespace Xls {

quint32 BoolErr::read(const QByteArray &stream, quint32 pos)
{
    const quint32 size = Record::read(stream, pos);
    m_row = u16(0);
    m_column = u16(2);
    m_xfIndex = u16(4);
    m_value = u8(6);
    m_errorFlag = u8(7);
    return size;
}

} // namespace Xls
