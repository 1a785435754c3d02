#include "widgets/sheet/xls/XlsMergedCells.h"

namespace Xls {

quint32 MergedCells::readRanges(const QByteArray &stream, quint32 pos, QVector<MergedCell> &ranges)
{
    const quint32 size = frameSize(stream, pos);
    if (size == 0)
        return 0;
    const quint32 dataEnd = pos + size;
    const quint32 count = u16At(stream, pos + 4);
    quint32 q = pos + 6;
    // A count larger than the record holds stops at the end of its data.
    for (quint32 i = 0; i < count && q + 8 <= dataEnd; ++i, q += 8) {
        MergedCell m;
        m.firstRow = u16At(stream, q);
        m.lastRow = u16At(stream, q + 2);
        m.firstColumn = u16At(stream, q + 4);
        m.lastColumn = u16At(stream, q + 6);
        ranges.append(m);
    }
    return size;
}

} // namespace Xls
