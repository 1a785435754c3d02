#pragma once

#include "widgets/sheet/xls/XlsRecord.h"
#include "widgets/sheet/xls/XlsString.h"

namespace Xls {

// A text cell holding its text itself instead of pointing into the shared
// string table (LABEL, written by older programs, and RSTRING, the same with
// formatting runs after the text).
class Label : public Record
{
public:
    quint32 read(const QByteArray &stream, quint32 pos) override;

    quint16 row() const { return m_row; }
    quint16 column() const { return m_column; }
    quint16 xfIndex() const { return m_xfIndex; }
    const XlsString &text() const { return m_text; }

private:
    XlsString m_text;
    quint16 m_row = 0;
    quint16 m_column = 0;
    quint16 m_xfIndex = 0;
};

} // namespace Xls
