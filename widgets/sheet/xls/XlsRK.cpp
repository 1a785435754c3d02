/*
 * Decodes the fixed fields of a single packed number from the data Record::read() frames.
 */
#include "widgets/sheet/xls/XlsRK.h"

namespace Xls {

quint32 RK::read(const QByteArray &stream, quint32 pos)
{
    const quint32 size = Record::read(stream, pos);
    m_row = u16(0);
    m_column = u16(2);
    m_xfIndex = u16(4);
    m_rkValue = u32(6);
    return size;
}

} // namespace Xls
