#include "widgets/sheet/xls/XlsSharedStringTable.h"

#include "widgets/sheet/xls/XlsString.h"

namespace Xls {

quint32 SharedStringTable::read(const QByteArray &stream, quint32 pos)
{
    m_entries.clear();
    m_strFault.clear();
    const quint32 size = Record::read(stream, pos);
    if (size == 0)
        return 0;
    m_nTotal = u32(0);
    m_nDeclared = u32(4);
    // The declared count comes from the file: never allocate by it. Each
    // string takes at least 3 bytes, which bounds the table by the data.
    quint32 q = 8;
    XlsString str;
    const QByteArray bytes = data();
    m_entries.reserve(int(qMin<quint64>(m_nDeclared, dataSize() / 3)));
    while (quint32(m_entries.size()) < m_nDeclared && quint64(q) + 3 <= dataSize()) {
        q = str.read(bytes, q, continuationOffsets());
        Entry e;
        // Made once for every cell that uses it.
        e.text = str.cellText();
        e.wide = str.isWide();
        m_entries.append(e);
        if (!str.isComplete()) {
            m_strFault = QStringLiteral("its string %1 runs past the end of its data")
                                 .arg(m_entries.size() - 1);
            break;
        }
    }
    if (m_strFault.isEmpty() && quint32(m_entries.size()) < m_nDeclared)
        m_strFault = QStringLiteral("it holds %1 of the %2 strings it declares")
                             .arg(m_entries.size())
                             .arg(m_nDeclared);
    else if (m_strFault.isEmpty() && q != dataSize())
        m_strFault =
                QStringLiteral("its data goes on past the %1 strings it declares").arg(m_nDeclared);
    keepOwnData(); // the workbook keeps its table
    return size;
}

const SharedStringTable::Entry *SharedStringTable::entry(quint32 index) const
{
    return index < quint32(m_entries.size()) ? &m_entries.at(int(index)) : nullptr;
}

} // namespace Xls
