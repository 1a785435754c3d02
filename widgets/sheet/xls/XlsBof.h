#pragma once

#include "widgets/sheet/xls/XlsRecord.h"

namespace Xls {

// Opens every substream: version and substream type (0x0005 globals, 0x0010 worksheet).
class BOF : public Record
{
public:
    quint32 read(const QByteArray &stream, quint32 pos) override;

    quint16 version() const { return m_version; }
    quint16 type() const { return m_type; }

private:
    quint16 m_version = 0;
    quint16 m_type = 0;
};

} // namespace Xls
