#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

namespace Xls {

// A shared formula that follows a formula cell (also the 0x04BC variant).
class ShrFmla : public Record
{
public:
    quint32 read(const QByteArray &stream, quint32 pos) override;

    quint16 firstRow() const { return m_firstRow; }
    quint16 lastRow() const { return m_lastRow; }
    quint8 firstColumn() const { return m_firstColumn; }
    quint8 lastColumn() const { return m_lastColumn; }
    quint16 reserved() const { return m_reserved; }
    // The formula tokens, from offset 8 to the end of the data.
    QByteArray tokens() const { return data().mid(8); }

private:
    quint16 m_firstRow = 0;
    quint16 m_lastRow = 0;
    quint8 m_firstColumn = 0;
    quint8 m_lastColumn = 0;
    quint16 m_reserved = 0;
};

} // namespace Xls
