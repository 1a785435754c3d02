#include "widgets/sheet/xls/XlsColInfo.h"

namespace Xls {

quint32 ColInfo::read(const QByteArray &stream, quint32 pos)
{
    const quint32 size = Record::read(stream, pos);
    m_firstColumn = u16(0);
    m_lastColumn = u16(2);
    m_width = u16(4);
    m_xfIndex = u16(6);
    m_options = u16(8);
    keepOwnData(); // the worksheet and its view keep their column information
    return size;
}

} // namespace Xls
