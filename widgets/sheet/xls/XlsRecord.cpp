#include "widgets/sheet/xls/XlsRecord.h"

#include <cstring>

namespace Xls {

Record::~Record() = default;

quint16 Record::u16At(const QByteArray &bytes, quint32 offset)
{
    if (quint64(offset) + 2 > quint64(bytes.size()))
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData()) + offset;
    return quint16(p[0] | (p[1] << 8));
}

quint32 Record::u32At(const QByteArray &bytes, quint32 offset)
{
    if (quint64(offset) + 4 > quint64(bytes.size()))
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData()) + offset;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

bool Record::peekCode(const QByteArray &stream, quint32 pos, quint16 &code)
{
    if (quint64(pos) + 4 > quint64(stream.size()))
        return false;
    code = u16At(stream, pos);
    return true;
}

quint32 Record::frameSize(const QByteArray &stream, quint32 pos)
{
    if (quint64(pos) + 4 > quint64(stream.size()))
        return 0;
    const quint32 size = 4u + u16At(stream, pos + 2);
    if (quint64(pos) + size > quint64(stream.size()))
        return 0;
    return size;
}

quint32 Record::read(const QByteArray &stream, quint32 pos)
{
    m_bytes.clear();
    m_nOffset = 0;
    m_nSize = 0;
    m_continuations.clear();
    m_nRecordSize = frameSize(stream, pos);
    if (m_nRecordSize == 0)
        return 0;
    m_nCode = u16At(stream, pos);
    m_bytes = stream;
    m_nOffset = pos + 4;
    m_nSize = m_nRecordSize - 4;
    // Join every CONTINUE that follows, as long as it lies within the stream:
    // their sizes first, so that the joined data is copied once.
    quint32 end = pos + m_nRecordSize;
    quint32 joined = m_nSize;
    quint16 next = 0;
    while (peekCode(stream, end, next) && next == CodeContinue) {
        const quint32 piece = frameSize(stream, end);
        if (piece == 0)
            break;
        joined += piece - 4;
        end += piece;
    }
    if (end == pos + m_nRecordSize)
        return m_nRecordSize;
    m_bytes = QByteArray();
    m_bytes.reserve(int(joined));
    m_bytes.append(stream.constData() + m_nOffset, int(m_nSize));
    m_nOffset = 0;
    while (pos + m_nRecordSize < end) {
        const quint32 piece = frameSize(stream, pos + m_nRecordSize);
        m_continuations.append(m_nSize);
        m_bytes.append(stream.constData() + pos + m_nRecordSize + 4, int(piece) - 4);
        m_nSize += piece - 4;
        m_nRecordSize += piece;
    }
    return m_nRecordSize;
}

void Record::keepOwnData()
{
    if (m_nOffset != 0 || m_nSize != quint32(m_bytes.size())) {
        m_bytes = data();
        m_nOffset = 0;
    }
}

quint8 Record::u8(quint32 offset) const
{
    return offset < m_nSize ? bytes()[m_nOffset + offset] : 0;
}

quint16 Record::u16(quint32 offset) const
{
    if (quint64(offset) + 2 > m_nSize)
        return 0;
    const uchar *p = bytes() + m_nOffset + offset;
    return quint16(p[0] | (p[1] << 8));
}

quint32 Record::u32(quint32 offset) const
{
    if (quint64(offset) + 4 > m_nSize)
        return 0;
    const uchar *p = bytes() + m_nOffset + offset;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

double Record::f64(quint32 offset) const
{
    if (quint64(offset) + 8 > m_nSize)
        return 0.0;
    const uchar *p = bytes() + m_nOffset + offset;
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace Xls
