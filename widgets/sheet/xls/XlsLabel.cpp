/*
 * Decodes row, column and format index, then the text from offset 6 unless the record gave no
 * size.
 */
#include "widgets/sheet/xls/XlsLabel.h"

namespace Xls {

quint32 Label::read(const QByteArray &stream, quint32 pos)
{
    const quint32 size = Record::read(stream, pos);
    m_row = u16(0);
    m_column = u16(2);
    m_xfIndex = u16(4);
    if (size)
        m_text.read(data(), 6, continuationOffsets());
    return size;
}

} // namespace Xls
