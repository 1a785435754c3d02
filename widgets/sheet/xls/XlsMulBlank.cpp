/*
 * Decodes a row, its first column and a format index for each cell, cell k's at offset 4 + 2k.
 */
#include "widgets/sheet/xls/XlsMulBlank.h"

namespace Xls {

quint32 MulBlank::read(const QByteArray &stream, quint32 pos)
{
    m_xfIndexes.clear();
    const quint32 size = Record::read(stream, pos);
    m_nRow = u16(0);
    m_nFirstColumn = u16(2);
    const int n = multiCellCount(2);
    for (int k = 0; k < n; ++k)
        m_xfIndexes.append(u16(4 + 2 * quint32(k)));
    return size;
}

} // namespace Xls
