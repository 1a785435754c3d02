#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

namespace Xls {

// A text cell pointing into the shared string table.
class LabelSST : public Record
{
public:
    quint32 read(const QByteArray &stream, quint32 pos) override;

    quint16 row() const { return m_row; }
    quint16 column() const { return m_column; }
    quint16 xfIndex() const { return m_xfIndex; }
    quint32 stringIndex() const { return m_stringIndex; }

private:
    quint16 m_row = 0;
    quint16 m_column = 0;
    quint16 m_xfIndex = 0;
    quint32 m_stringIndex = 0;
};

} // namespace Xls
