#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

#include <QString>

namespace Xls {

// The cached text result of a formula (0x0207), right after the formula.
class String : public Record
{
public:
    quint32 read(const QByteArray &stream, quint32 pos) override;
    const QString &text() const { return m_strText; }

private:
    QString m_strText;
};

} // namespace Xls
