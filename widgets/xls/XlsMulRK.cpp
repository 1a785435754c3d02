#include "XlsMulRK.h"

namespace Xls {

quint32 MulRK::read(const QByteArray &stream, quint32 pos)
{
    m_entries.clear();
    const quint32 size = Record::read(stream, pos);
    m_nRow = u16(0);
    m_nFirstColumn = u16(2);
    if (dataSize() < 6)
        return size;
    const int lastColumn = u16(dataSize() - 2);
    // Only the entries the data holds, and none when the last column lies before the first.
    const int n = qMin(lastColumn - int(m_nFirstColumn) + 1, int((dataSize() - 6) / 6));
    for (int k = 0; k < n; ++k) {
        Entry e;
        e.xfIndex = u16(4 + 6 * quint32(k));
        e.rkValue = u32(6 + 6 * quint32(k));
        m_entries.append(e);
    }
    return size;
}

} // namespace Xls
