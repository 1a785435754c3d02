#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

#include <QVector>

namespace Xls {

// Formats of consecutive blank cells of one row (0x00BE).
class MulBlank : public Record
{
public:
    quint32 read(const QByteArray &stream, quint32 pos) override;

    quint16 row() const { return m_nRow; }
    quint16 firstColumn() const { return m_nFirstColumn; }
    const QVector<quint16> &xfIndexes() const { return m_xfIndexes; }

private:
    QVector<quint16> m_xfIndexes;
    quint16 m_nRow = 0;
    quint16 m_nFirstColumn = 0;
};

} // namespace Xls
