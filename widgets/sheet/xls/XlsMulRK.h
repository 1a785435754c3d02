#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

#include <QVector>

namespace Xls {

// Packed numbers of consecutive cells of one row (0x00BD).
class MulRK : public Record
{
public:
    struct Entry
    {
        quint16 xfIndex = 0;
        quint32 rkValue = 0;
    };

    quint32 read(const QByteArray &stream, quint32 pos) override;

    quint16 row() const { return m_nRow; }
    quint16 firstColumn() const { return m_nFirstColumn; }
    // The last column that has an entry (first column - 1 when none).
    int lastColumn() const { return int(m_nFirstColumn) + m_entries.size() - 1; }
    const QVector<Entry> &entries() const { return m_entries; }

private:
    QVector<Entry> m_entries;
    quint16 m_nRow = 0;
    quint16 m_nFirstColumn = 0;
};

} // namespace Xls
