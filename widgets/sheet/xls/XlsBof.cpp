/*
 * Decodes the record that opens a substream into its version and type.
 */
#include "widgets/sheet/xls/XlsBof.h"

namespace Xls {

quint32 BOF::read(const QByteArray &stream, quint32 pos)
{
    const quint32 size = Record::read(stream, pos);
    m_version = u16(0);
    m_type = u16(2);
    return size;
}

} // namespace Xls
