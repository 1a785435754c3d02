#include "widgets/sheet/xls/XlsBoundSheet.h"

namespace Xls {

quint32 BoundSheet::read(const QByteArray &stream, quint32 pos)
{
    const quint32 size = Record::read(stream, pos);
    m_nPosition = u32(0);
    m_nState = u8(4) & 0x03;
    m_nKind = u8(5);
    // A short string: character count, a flag byte (1 for 16-bit characters), the characters.
    m_strName.clear();
    const int count = u8(6);
    const bool wide = (u8(7) & 0x01) != 0;
    for (int i = 0; i < count; ++i) {
        const quint32 at = 8 + quint32(i) * (wide ? 2 : 1);
        if (at + (wide ? 2 : 1) > dataSize())
            break;
        m_strName.append(QChar(wide ? u16(at) : u8(at)));
    }
    keepOwnData(); // the workbook keeps its list of sheets
    return size;
}

} // namespace Xls
