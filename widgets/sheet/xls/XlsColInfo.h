/*
 * Decodes one record into a run of columns with their shared width, format index and options; the
 * getters give zeros until read() has filled the fields.
 */
#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

namespace Xls {

// Width and format of a run of columns.
class ColInfo : public Record
{
public:
    quint32 read(const QByteArray &stream, quint32 pos) override;

    quint16 firstColumn() const { return m_firstColumn; }
    quint16 lastColumn() const { return m_lastColumn; }
    quint16 width() const { return m_width; }
    quint16 xfIndex() const { return m_xfIndex; }
    quint16 options() const { return m_options; }

private:
    quint16 m_firstColumn = 0;
    quint16 m_lastColumn = 0;
    quint16 m_width = 0;
    quint16 m_xfIndex = 0;
    quint16 m_options = 0;
};

} // namespace Xls
