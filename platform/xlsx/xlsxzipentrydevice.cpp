/*
 * Feeds a stored or deflated archive entry through QIODevice's read interface. The base class
 * calls readData(), which refills its input through fillInput(), copies or inflates it, and
 * extends a running size and CRC. Those totals can be judged only at the end, so bytes handed out
 * earlier stay unverified until finish() returns true. A failure is kept for good: later reads
 * return -1.
 */
#include "platform/xlsx/xlsxzipentrydevice.h"

#include "platform/xlsx/xlsxzipsource.h"

#include <zlib.h>

#include <cstring>

namespace QXlsx {

namespace {

// Compressed bytes taken from a file at a time.
constexpr quint64 kZipInputPiece = 256 * 1024;

} // namespace

ZipEntryDevice::ZipEntryDevice(std::shared_ptr<const ZipSource> archive, const Location &where,
                               const QString &name)
    : m_archive(std::move(archive))
    , m_where(where)
    , m_strName(name)
    , m_nCrc(crc32(0L, Z_NULL, 0))
{
    if (m_where.method == 8) {
        m_zs = std::make_unique<z_stream_s>();
        std::memset(m_zs.get(), 0, sizeof(z_stream_s));
        // Negative window bits select raw deflate, as a zip entry carries no zlib header. If
        // set-up fails the pointer is dropped, so the destructor does not call inflateEnd() on a
        // stream that was never set up.
        if (inflateInit2(m_zs.get(), -MAX_WBITS) != Z_OK) {
            m_zs.reset();
            failWith(QStringLiteral("inflate set-up failed"));
        }
    }
    open(QIODevice::ReadOnly);
}

ZipEntryDevice::~ZipEntryDevice()
{
    if (m_zs)
        inflateEnd(m_zs.get());
}

bool ZipEntryDevice::atEnd() const
{
    // QIODevice may hold bytes it read ahead of the caller, so the end shows only once that buffer
    // is empty too.
    return (m_bDone || m_bFailed) && QIODevice::bytesAvailable() == 0;
}

qint64 ZipEntryDevice::failWith(const QString &text)
{
    m_bFailed = true;
    setErrorString(text);
    return -1;
}

bool ZipEntryDevice::fillInput()
{
    if (m_nInputPos < m_input.size())
        return true;
    // readData() advances m_nInUsed as it consumes, and a refill happens only when m_input is used
    // up, so dataPos + m_nInUsed is the next unread byte. An entry of 600 KiB comes as 256, 256
    // and 88 KiB.
    const quint64 left = m_where.compressedSize - m_nInUsed;
    if (left == 0)
        return false;
    m_input = m_archive->read(m_where.dataPos + m_nInUsed, qMin(left, kZipInputPiece));
    m_nInputPos = 0;
    return !m_input.isEmpty();
}

qint64 ZipEntryDevice::readData(char *data, qint64 maxSize)
{
    if (m_bFailed)
        return -1;
    if (m_bDone || maxSize <= 0)
        return m_bDone ? -1 : 0;
    qint64 produced = 0;
    if (m_where.method == 0) {
        if (!fillInput())
            return failWith(QStringLiteral("entry %1 cannot be read").arg(m_strName));
        produced = qMin(maxSize, qint64(m_input.size()) - m_nInputPos);
        std::memcpy(data, m_input.constData() + m_nInputPos, size_t(produced));
        m_nInputPos += produced;
        m_nInUsed += quint64(produced);
        if (m_nInUsed == m_where.compressedSize)
            m_bDone = true;
    } else if (m_where.method == 8 && m_zs) {
        // Never more than the declared size: a stream that wants more is damaged.
        // A read of nothing would end the reader's input: inflate until
        // something comes out or the stream ends.
        const quint64 room = m_where.uncompressedSize - m_nOut;
        // Once the declared size is used up, one byte of room is still offered, so that inflate
        // can reach the end of the stream or overrun and be caught by the m_nOut check below. With
        // 10 bytes declared and a larger maxSize, want is 10, then 1 if the stream has not ended
        // yet.
        const uInt want = uInt(qMin<quint64>(quint64(maxSize), qMax<quint64>(room, 1)));
        m_zs->next_out = reinterpret_cast<Bytef *>(data);
        m_zs->avail_out = want;
        while (produced == 0 && !m_bDone) {
            // Input that ends before the stream does leaves inflate nothing to
            // work on: the entry is damaged, as when it makes no progress.
            const bool haveInput = fillInput();
            const auto *in = reinterpret_cast<const Bytef *>(m_input.constData()) + m_nInputPos;
            m_zs->next_in = const_cast<Bytef *>(in);
            m_zs->avail_in = haveInput ? uInt(m_input.size() - m_nInputPos) : 0u;
            const int rc = inflate(m_zs.get(), Z_NO_FLUSH);
            const qint64 used = qint64(m_zs->next_in - in);
            m_nInputPos += used;
            m_nInUsed += quint64(used);
            produced = qint64(want - m_zs->avail_out);
            if (rc == Z_STREAM_END)
                m_bDone = true;
            else if (rc != Z_OK || (produced == 0 && used == 0))
                return failWith(QStringLiteral("entry %1 is damaged").arg(m_strName));
        }
    } else {
        return failWith(
                QStringLiteral("entry %1 uses an unsupported compression method").arg(m_strName));
    }
    m_nOut += quint64(produced);
    if (m_nOut > m_where.uncompressedSize)
        return failWith(QStringLiteral("entry %1 is damaged").arg(m_strName));
    // The CRC covers the uncompressed bytes and continues from piece to piece. On a mismatch the
    // last piece is withheld, as -1 is returned in place of its size.
    m_nCrc = crc32(m_nCrc, reinterpret_cast<const Bytef *>(data), uInt(produced));
    if (m_bDone && (m_nOut != m_where.uncompressedSize || m_nCrc != m_where.crc))
        return failWith(QStringLiteral("checksum mismatch in %1").arg(m_strName));
    return produced;
}

qint64 ZipEntryDevice::writeData(const char *, qint64)
{
    return -1;
}

bool ZipEntryDevice::finish()
{
    // The bytes are thrown away; reading them is what drives readData() to its final checks.
    char buffer[16384];
    while (!m_bDone && !m_bFailed) {
        if (read(buffer, sizeof buffer) < 0)
            break;
    }
    return !m_bFailed && m_bDone;
}

} // namespace QXlsx
