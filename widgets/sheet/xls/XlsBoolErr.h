/*
 * Holds one cell's position, its XF index and the two bytes that make up its value, all zero until
 * read() fills them.
 */
#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

namespace Xls {

// A boolean (error flag 0) or an error code.
class BoolErr : public Record
{
public:
    quint32 read(const QByteArray &stream, quint32 pos) override;

    quint16 row() const { return m_row; }
    quint16 column() const { return m_column; }
    quint16 xfIndex() const { return m_xfIndex; }
    // With the error flag set this is a code such as 0x07.
    quint8 value() const { return m_value; }
    quint8 errorFlag() const { return m_errorFlag; }

private:
    quint16 m_row = 0;
    quint16 m_column = 0;
    quint16 m_xfIndex = 0;
    quint8 m_value = 0;
    quint8 m_errorFlag = 0;
};

} // namespace Xls
