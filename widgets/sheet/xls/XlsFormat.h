#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

#include <QString>

namespace Xls {

// A number format of the globals (0x041E): its index and its format code.
class Format : public Record
{
public:
    quint32 read(const QByteArray &stream, quint32 pos) override;

    quint16 formatIndex() const { return m_nIndex; }
    const QString &code() const { return m_strCode; }

private:
    QString m_strCode;
    quint16 m_nIndex = 0;
};

} // namespace Xls
