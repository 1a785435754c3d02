#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

namespace Xls {

// A cell format of the globals; only its number format index is used.
class XF : public Record
{
public:
    quint32 read(const QByteArray &stream, quint32 pos) override;

    quint16 fontIndex() const { return m_fontIndex; }
    quint16 formatIndex() const { return m_formatIndex; }

private:
    quint16 m_fontIndex = 0;
    quint16 m_formatIndex = 0;
};

} // namespace Xls
