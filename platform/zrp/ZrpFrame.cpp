/*
 * Turns frames into bytes for the wire and cuts the received byte stream back into frames.
 * Received bytes enter through feed(), which gathers them in one buffer; the reader then calls
 * next() until it returns something other than Frame, since one read may hold several frames or
 * part of one. m_offset marks the first byte not yet taken, so taking a frame moves no memory and
 * makeRoom() drops the taken bytes later. The codec has no lock, so an object serves one thread at
 * a time.
 */
#include "platform/zrp/ZrpFrame.h"

#include <cstring>
#include <malloc.h>
#include <QJsonDocument>
#include <QtEndian>

ZrpFrame ZrpFrame::make(ZrpFrameKind kind, quint32 seq, qint32 code, const QByteArray &payload)
{
    ZrpFrame f;
    f.kind = kind;
    f.seq = seq;
    f.code = code;
    f.payload = payload;
    return f;
}

ZrpFrame ZrpFrame::makeJson(ZrpFrameKind kind, quint32 seq, qint32 code, const QJsonObject &obj)
{
    return make(kind, seq, code, QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

bool ZrpFrame::json(QJsonObject &out) const
{
    out = QJsonObject();
    if (payload.isEmpty())
        return true;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(payload, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    out = doc.object();
    return true;
}

ZrpFrameCodec::ZrpFrameCodec(int maxFrame)
    : m_maxFrame(maxFrame)
{
}

QByteArray ZrpFrameCodec::encode(const ZrpFrame &frame)
{
    QByteArray out;
    // The length counts kind, seq, code and payload but not its own 4 bytes: a 5-byte payload
    // gives len 14 and 18 bytes on the wire.
    const quint32 len = quint32(1 + 4 + 4 + frame.payload.size());
    out.resize(HeaderSize);
    uchar *p = reinterpret_cast<uchar *>(out.data());
    qToBigEndian<quint32>(len, p);
    p[4] = static_cast<uchar>(frame.kind);
    qToBigEndian<quint32>(frame.seq, p + 5);
    qToBigEndian<qint32>(frame.code, p + 9);
    out.append(frame.payload);
    return out;
}

void ZrpFrameCodec::makeRoom()
{
    // Waiting for half the buffer keeps the moves rare: with 600 of 1000 bytes taken, 400 are
    // moved and the offset returns to 0.
    if (m_offset > 0 && m_offset >= m_buffer.size() / 2) {
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    // A large frame arrives in many reads: room for all of it at once instead of growing
    // (and copying) the buffer again and again.
    const int avail = m_buffer.size() - m_offset;
    if (avail >= 4) {
        const quint32 len = qFromBigEndian<quint32>(m_buffer.constData() + m_offset);
        const qint64 need = qint64(m_offset) + 4 + len;
        // A length above the limit reserves nothing; next() is what reports it.
        if (len <= quint32(m_maxFrame) && need > m_buffer.capacity())
            m_buffer.reserve(int(need));
    }
}

void ZrpFrameCodec::feed(const QByteArray &bytes)
{
    makeRoom();
    if (m_buffer.isEmpty() && m_buffer.capacity() < bytes.size())
        m_buffer = bytes; // shared, not copied
    else
        m_buffer.append(bytes);
}

void ZrpFrameCodec::feed(const char *data, int size)
{
    if (size <= 0)
        return;
    makeRoom();
    if (m_buffer.capacity() < KeptBytes)
        m_buffer.reserve(KeptBytes); // also keeps the memory when the buffer empties
    m_buffer.append(data, size);
}

bool ZrpFrameCodec::isKnownKind(quint8 kind)
{
    switch (kind) {
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x10:
    case 0x11:
    case 0x12:
    case 0x13:
    case 0x20:
    case 0x21:
    case 0x22:
    case 0x23:
    case 0x24:
    case 0x30:
    case 0x31:
    case 0x32:
        return true;
    default:
        // The whole stream range passes, including values without an enumerator, so the receiver
        // of the frame has to cope with those.
        return kind >= 0x40 && kind <= 0x5F;
    }
}

ZrpFrameCodec::Result ZrpFrameCodec::next(ZrpFrame &out)
{
    const int avail = m_buffer.size() - m_offset;
    if (avail < 4)
        return Result::NeedMore;
    const uchar *p = reinterpret_cast<const uchar *>(m_buffer.constData() + m_offset);
    const quint32 len = qFromBigEndian<quint32>(p);
    // 9 is the length of a frame without payload. Malformed leaves m_offset where it is, so
    // calling again meets the same bytes.
    if (len < 9 || len > quint32(m_maxFrame)) {
        m_error = QStringLiteral("frame length %1 out of range").arg(len);
        return Result::Malformed;
    }
    // Checked as soon as the fifth byte is there, so a bad kind is refused without waiting for its
    // payload.
    if (avail >= 5 && !isKnownKind(p[4])) {
        m_error = QStringLiteral("unknown frame kind 0x%1").arg(int(p[4]), 2, 16, QLatin1Char('0'));
        return Result::Malformed;
    }
    if (quint32(avail) < 4 + len)
        return Result::NeedMore;
    out.kind = static_cast<ZrpFrameKind>(p[4]);
    out.seq = qFromBigEndian<quint32>(p + 5);
    out.code = qFromBigEndian<qint32>(p + 9);
    const int size = int(len) - 9;
    if (!m_spare.empty() && size > 0) {
        out.payload = std::move(m_spare.back());
        m_spare.pop_back();
        out.payload.resize(size); // within its memory unless this frame is larger
        std::memcpy(out.payload.data(), p + HeaderSize, size_t(size));
    } else {
        out.payload = QByteArray(reinterpret_cast<const char *>(p + HeaderSize), size);
    }
    m_offset += int(4 + len);
    if (m_offset == m_buffer.size()) {
        // clear() gives the memory back, while resize(0) keeps what feed() reserved.
        if (m_buffer.capacity() > KeptBytes)
            m_buffer.clear(); // after a large answer
        else
            m_buffer.resize(0); // a reserved buffer keeps its memory for the next read
        m_offset = 0;
    }
    return Result::Frame;
}

void ZrpFrameCodec::recycle(QByteArray &&payload)
{
    // A payload still shared elsewhere is not kept, because resizing it in next() would allocate a
    // copy anyway.
    if (payload.isDetached() && payload.capacity() > 0 &&
        payload.capacity() <= LargestSparePayload && int(m_spare.size()) < SparePayloads)
        m_spare.push_back(std::move(payload));
    payload = QByteArray();
}

void ZrpFrameCodec::keepLargeBuffers()
{
    // Setting these also turns off glibc's own adjustment of the mmap threshold.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}
