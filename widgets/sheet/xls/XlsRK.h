/*
 * Holds one cell's position, format index and number, the latter still in its packed 32 bits.
 */
#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

namespace Xls {

// A cell holding a packed (RK) number.
class RK : public Record
{
public:
    // Returns 0 and leaves the fields 0 when the record runs past the stream.
    quint32 read(const QByteArray &stream, quint32 pos) override;

    quint16 row() const { return m_row; }
    quint16 column() const { return m_column; }
    quint16 xfIndex() const { return m_xfIndex; }
    quint32 rkValue() const { return m_rkValue; }

private:
    quint16 m_row = 0;
    quint16 m_column = 0;
    quint16 m_xfIndex = 0;
    quint32 m_rkValue = 0;
};

} // namespace Xls
