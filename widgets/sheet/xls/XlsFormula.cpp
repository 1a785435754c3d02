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

    // A record after it that is damaged is left to the one reading on, which says so.
    quint16 next = 0;
    if (peekCode(stream, pos + total, next) && !lengthFault(stream, pos + total).isDamaged() &&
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
    if (peekCode(stream, pos + total, next) && next == CodeString &&
        !lengthFault(stream, pos + total).isDamaged()) {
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

bool Formula::hasTextResult() const
{
    // A result that is no number: 0xFFFF in its last two bytes; type 0 in its first, a text.
    return u16(12) == 0xFFFF && u8(6) == 0;
}

} // namespace Xls
