#include "widgets/sheet/xls/XlsFormula.h"

#include "widgets/sheet/xls/XlsStringRecord.h"

namespace Xls {

quint32 Formula::read(const QByteArray &stream, quint32 pos)
{
    m_nFollower = 0xFFFF;
    m_bHasString = false;
    m_strText.clear();
    quint32 total = Record::read(stream, pos);
    if (total == 0)
        return 0;
    m_nRow = u16(0);
    m_nColumn = u16(2);
    m_nXfIndex = u16(4);

    quint16 next = 0;
    if (peekCode(stream, pos + total, next) &&
        (next == CodeTable || next == CodeShrFmla || next == CodeArray || next == CodeShrFmla1)) {
        quint32 used = 0;
        if (next == CodeShrFmla1) {
            used = m_shrFmla1.read(stream, pos + total);
        } else {
            Record follower;
            used = follower.read(stream, pos + total);
        }
        if (used == 0)
            return total;
        m_nFollower = next;
        total += used;
    }
    if (peekCode(stream, pos + total, next) && next == CodeString) {
        String str;
        const quint32 used = str.read(stream, pos + total);
        if (used == 0)
            return total;
        m_bHasString = true;
        m_strText = str.text();
        total += used;
    }
    return total;
}

} // namespace Xls
