/*
 * Decodes one row's run of packed numbers into entries in column order.
 */
#include "widgets/sheet/xls/XlsMulRK.h"

namespace Xls {

quint32 MulRK::read(const QByteArray &stream, quint32 pos)
{
    m_entries.clear();
    const quint32 size = Record::read(stream, pos);
    m_nRow = u16(0);
    m_nFirstColumn = u16(2);
    const int n = multiCellCount(6);
    for (int k = 0; k < n; ++k) {
        Entry e;
        // Entries lie 6 bytes apart: entry 2 has its format index at 16 and its value at 18.
        e.xfIndex = u16(4 + 6 * quint32(k));
        e.rkValue = u32(6 + 6 * quint32(k));
        m_entries.append(e);
    }
    return size;
}

} // namespace Xls
