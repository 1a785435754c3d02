/*
 * Takes the font and number format indexes from an XF record's start.
 */
#include "widgets/sheet/xls/XlsXF.h"

namespace Xls {

quint32 XF::read(const QByteArray &stream, quint32 pos)
{
    const quint32 size = Record::read(stream, pos);
    m_fontIndex = u16(0);
    m_formatIndex = u16(2);
    return size;
}

} // namespace Xls
