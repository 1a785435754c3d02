/*
 * Reads a zip archive's central directory into a list of entries and hands out their contents.
 * Opening finds the end record, follows the zip64 one if needed, and walks the directory records;
 * nothing is decompressed then. locate() turns a name into a checked data position, and both ways
 * of reading go through it: openEntry() gives a stream that verifies itself as it is read,
 * fileData() a whole buffer verified before it returns true. Offsets and sizes from the archive
 * are compared with its real size before they are used to reach data.
 */
#include "platform/xlsx/xlsxzipreader.h"

#include <zlib.h>

#include <cstring>

namespace QXlsx {

namespace {

// Zip numbers are little-endian: the bytes 34 12 give 0x1234. Building them bytewise works at any
// alignment and host byte order. None of these three helpers checks bounds, so the caller must
// know that the bytes exist.
quint16 zipU16(const QByteArray &d, qint64 pos)
{
    const auto *p = reinterpret_cast<const uchar *>(d.constData()) + pos;
    return quint16(p[0] | (p[1] << 8));
}

quint32 zipU32(const QByteArray &d, qint64 pos)
{
    const auto *p = reinterpret_cast<const uchar *>(d.constData()) + pos;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

quint64 zipU64(const QByteArray &d, qint64 pos)
{
    return quint64(zipU32(d, pos)) | (quint64(zipU32(d, pos + 4)) << 32);
}

} // namespace

// Returns false so that a caller can record the error and leave in one statement.
bool ZipReader::fail(const QString &text)
{
    m_strError = text;
    return false;
}

bool ZipReader::open(const QByteArray &data)
{
    return open(ZipSource::fromData(data));
}

bool ZipReader::openFile(const QString &path)
{
    QString error;
    std::shared_ptr<ZipSource> source = ZipSource::fromFile(path, error);
    if (!source) {
        // Drops the archive opened before, so that its entries cannot be taken for those of the
        // file that failed to open.
        m_bOpen = false;
        m_entries.clear();
        m_source.reset();
        return fail(error);
    }
    return open(std::move(source));
}

bool ZipReader::open(std::shared_ptr<ZipSource> source)
{
    // m_bOpen stays false until the whole directory has been read, and locate() refuses to work
    // until then. The source must not be null, as its size is asked for at once.
    m_bOpen = false;
    m_entries.clear();
    m_strError.clear();
    m_source = std::move(source);

    // End of central directory: 22 bytes plus a comment of at most 65535 bytes.
    const quint64 size = m_source->size();
    if (size < 22)
        return fail(QStringLiteral("not a zip archive (too short)"));
    // The record can start at most 65557 bytes before the end, so only that much is read: for an
    // archive of 100000 bytes, from 34443 on.
    const quint64 tailPos = size > 22 + 65535 ? size - 22 - 65535 : 0;
    const QByteArray tail = m_source->read(tailPos, size - tailPos);
    if (quint64(tail.size()) != size - tailPos)
        return fail(QStringLiteral("the zip archive cannot be read"));
    qint64 eocdInTail = -1;
    // Searches backwards, so the signature nearest the end is taken. Starting 22 bytes before the
    // end guarantees that the fixed fields read below lie inside tail.
    for (qint64 pos = tail.size() - 22; pos >= 0; --pos) {
        if (zipU32(tail, pos) == 0x06054b50u) {
            eocdInTail = pos;
            break;
        }
    }
    if (eocdInTail < 0) {
        // An archive that begins as one but lacks its end was cut short.
        const QByteArray head = m_source->read(0, 4);
        return fail(head.size() == 4 && zipU32(head, 0) == 0x04034b50u
                            ? QStringLiteral("the zip archive is truncated or damaged (no end of "
                                             "central directory)")
                            : QStringLiteral("not a zip archive (no end of central directory)"));
    }
    const quint64 eocd = tailPos + quint64(eocdInTail);

    quint64 entryCount = zipU16(tail, eocdInTail + 10);
    quint64 cdSize = zipU32(tail, eocdInTail + 12);
    quint64 cdOffset = zipU32(tail, eocdInTail + 16);

    // Zip64 end of central directory, when the classic record is saturated.
    if ((entryCount == 0xFFFF || cdSize == 0xFFFFFFFFu || cdOffset == 0xFFFFFFFFu) && eocd >= 20) {
        // The zip64 locator sits in the 20 bytes just before the classic record and holds the
        // position of the zip64 record. Without its signature the classic values stand, since a
        // field may hold the maximum by right.
        const QByteArray locator = m_source->read(eocd - 20, 20);
        if (locator.size() == 20 && zipU32(locator, 0) == 0x07064b50u) {
            const quint64 z64 = zipU64(locator, 8);
            const QByteArray record = m_source->read(z64, 56);
            if (record.size() != 56 || zipU32(record, 0) != 0x06064b50u)
                return fail(QStringLiteral("damaged zip64 directory"));
            entryCount = zipU64(record, 32);
            cdSize = zipU64(record, 40);
            cdOffset = zipU64(record, 48);
        }
    }

    // Written as a subtraction because zip64 values can make a sum wrap: offset 100 plus size 2^64
    // - 50 would give 50 and pass.
    if (cdOffset > size || cdSize > size - cdOffset)
        return fail(QStringLiteral("central directory outside the archive"));
    // Each directory record takes at least 46 bytes, so the count is bounded by the data.
    if (entryCount > cdSize / 46 || entryCount > quint64(kMaxEntries))
        return fail(QStringLiteral("implausible number of zip entries"));
    const QByteArray cd = m_source->read(cdOffset, cdSize);
    if (quint64(cd.size()) != cdSize)
        return fail(QStringLiteral("the zip archive cannot be read"));

    // Memory is reserved only after the count has been checked, so a false count cannot claim a
    // huge block.
    m_entries.reserve(int(entryCount));
    quint64 pos = 0;
    const quint64 cdEnd = cdSize;
    for (quint64 i = 0; i < entryCount; ++i) {
        // The 46 fixed bytes must be there before any field is read; next is checked in the same
        // way before the name and extra data are touched.
        if (pos + 46 > cdEnd || zipU32(cd, qint64(pos)) != 0x02014b50u)
            return fail(QStringLiteral("damaged central directory"));
        Entry e;
        e.flags = zipU16(cd, qint64(pos) + 8);
        e.method = zipU16(cd, qint64(pos) + 10);
        e.crc = zipU32(cd, qint64(pos) + 16);
        e.compressedSize = zipU32(cd, qint64(pos) + 20);
        e.uncompressedSize = zipU32(cd, qint64(pos) + 24);
        const quint16 nameLen = zipU16(cd, qint64(pos) + 28);
        const quint16 extraLen = zipU16(cd, qint64(pos) + 30);
        const quint16 commentLen = zipU16(cd, qint64(pos) + 32);
        e.localHeaderOffset = zipU32(cd, qint64(pos) + 42);
        const quint64 next = pos + 46 + nameLen + extraLen + commentLen;
        if (next > cdEnd)
            return fail(QStringLiteral("damaged central directory"));
        const QByteArray rawName = cd.mid(qint64(pos) + 46, nameLen);
        // Flag 0x0800 marks a UTF-8 name. Other names are read as Latin-1, which gives every byte
        // a character.
        e.name = (e.flags & 0x0800) ? QString::fromUtf8(rawName) : QString::fromLatin1(rawName);

        // Zip64 extended information replaces saturated fields, in a fixed order.
        quint64 extra = pos + 46 + nameLen;
        const quint64 extraEnd = extra + extraLen;
        // The extra data is a row of blocks, each an id and a length of two bytes and then the
        // content. A block that overruns ends the walk without refusing the archive, and the entry
        // keeps the values it has.
        while (extra + 4 <= extraEnd) {
            const quint16 id = zipU16(cd, qint64(extra));
            const quint16 len = zipU16(cd, qint64(extra) + 2);
            if (extra + 4 + len > extraEnd)
                break;
            if (id == 0x0001) {
                quint64 p = extra + 4;
                const quint64 end = p + len;
                // A value is present only for a field that is saturated, so p moves on only when
                // one is taken. If the uncompressed size and the offset are saturated but the
                // compressed size is not, they lie at extra + 4 and extra + 12.
                if (e.uncompressedSize == 0xFFFFFFFFu && p + 8 <= end) {
                    e.uncompressedSize = zipU64(cd, qint64(p));
                    p += 8;
                }
                if (e.compressedSize == 0xFFFFFFFFu && p + 8 <= end) {
                    e.compressedSize = zipU64(cd, qint64(p));
                    p += 8;
                }
                if (e.localHeaderOffset == 0xFFFFFFFFu && p + 8 <= end)
                    e.localHeaderOffset = zipU64(cd, qint64(p));
            }
            extra += 4 + len;
        }
        m_entries.append(e);
        pos = next;
    }
    m_bOpen = true;
    return true;
}

QStringList ZipReader::fileNames() const
{
    QStringList names;
    names.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        names.append(e.name);
    return names;
}

const ZipReader::Entry *ZipReader::findEntry(const QString &name) const
{
    // An exact match wins over the whole list before case is ignored, so entries differing only in
    // case can each be reached by their own spelling. Among duplicates the first in the directory
    // is returned. The pointer holds only until m_entries changes.
    for (const Entry &e : m_entries) {
        if (e.name == name)
            return &e;
    }
    // Part names are case-insensitive in a package.
    for (const Entry &e : m_entries) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

bool ZipReader::contains(const QString &name) const
{
    return findEntry(name) != nullptr;
}

// Fills where only on success. Sizes, CRC and method come from the central directory, since a
// local header may leave sizes and CRC at zero when they follow the data.
bool ZipReader::locate(const QString &name, ZipEntryDevice::Location &where)
{
    if (!m_bOpen)
        return fail(QStringLiteral("archive not open"));
    const Entry *e = findEntry(name);
    if (!e)
        return fail(QStringLiteral("no entry %1").arg(name));
    if (e->flags & 0x0001)
        return fail(QStringLiteral("entry %1 is encrypted").arg(name));
    if (e->uncompressedSize > quint64(kMaxEntrySize))
        return fail(QStringLiteral("entry %1 is too large").arg(name));
    // Deflate cannot expand more than about 1032 times: a larger claim is a lie,
    // and we do not reserve memory for it.
    if (e->method == 8 && e->uncompressedSize > e->compressedSize * 1032 + 1024)
        return fail(QStringLiteral("entry %1 claims an impossible size").arg(name));
    const quint64 lh = e->localHeaderOffset;
    const QByteArray header = m_source->read(lh, 30);
    if (header.size() != 30 || zipU32(header, 0) != 0x04034b50u)
        return fail(QStringLiteral("damaged local header of %1").arg(name));
    // The local header has its own name and extra lengths, and the extra length may differ from
    // the directory's, so the data position must come from here. A header at 1000 with lengths 11
    // and 28 puts the data at 1069.
    const quint64 dataPos = lh + 30 + zipU16(header, 26) + zipU16(header, 28);
    const quint64 size = m_source->size();
    if (dataPos > size || e->compressedSize > size - dataPos)
        return fail(QStringLiteral("entry %1 runs past the end of the archive").arg(name));
    // Both readers rely on this equality: a stored entry is copied by its compressed size.
    if (e->method == 0 && e->compressedSize != e->uncompressedSize)
        return fail(QStringLiteral("damaged stored entry %1").arg(name));
    if (e->method != 0 && e->method != 8)
        return fail(QStringLiteral("entry %1 uses an unsupported compression method").arg(name));
    where.dataPos = dataPos;
    where.compressedSize = e->compressedSize;
    where.uncompressedSize = e->uncompressedSize;
    where.crc = e->crc;
    where.method = e->method;
    return true;
}

std::unique_ptr<ZipEntryDevice> ZipReader::openEntry(const QString &name)
{
    ZipEntryDevice::Location where;
    if (!locate(name, where))
        return nullptr;
    // The device shares ownership of the source, so it stays usable after this reader is destroyed
    // or opens another archive.
    return std::make_unique<ZipEntryDevice>(m_source, where, name);
}

bool ZipReader::fileData(const QString &name, QByteArray &out)
{
    out.clear();
    ZipEntryDevice::Location where;
    if (!locate(name, where))
        return false;
    // Cannot be null here, as locate() has just found the same name.
    const Entry *e = findEntry(name);
    const QByteArray compressed = m_source->read(where.dataPos, e->compressedSize);
    if (quint64(compressed.size()) != e->compressedSize)
        return fail(QStringLiteral("entry %1 cannot be read").arg(name));

    const auto *src = reinterpret_cast<const Bytef *>(compressed.constData());
    if (e->method == 0) {
        out = QByteArray(reinterpret_cast<const char *>(src), int(e->compressedSize));
    } else {
        // Inflate into a buffer of the declared size and not one byte more:
        // a stream that wants more room than declared is refused.
        out.resize(int(e->uncompressedSize));
        z_stream zs;
        std::memset(&zs, 0, sizeof zs);
        if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
            return fail(QStringLiteral("inflate set-up failed"));
        zs.next_in = const_cast<Bytef *>(src);
        zs.avail_in = uInt(e->compressedSize);
        Bytef spare = 0; // an empty entry still needs somewhere to point
        zs.next_out = out.isEmpty() ? &spare : reinterpret_cast<Bytef *>(out.data());
        zs.avail_out = out.isEmpty() ? 1u : uInt(e->uncompressedSize);
        // All input and the full output room are given at once, so a sound stream must end in this
        // single call. The total is compared too, as a stream may end early. An empty entry gets
        // one spare byte of room, and a stream that fills it fails the comparison.
        const int rc = inflate(&zs, Z_FINISH);
        const bool complete = rc == Z_STREAM_END && zs.total_out == e->uncompressedSize;
        inflateEnd(&zs);
        if (!complete) {
            out.clear();
            return fail(QStringLiteral("entry %1 is damaged").arg(name));
        }
    }

    // Stored and inflated entries are both checked, over the uncompressed bytes. On a mismatch out
    // is emptied, so the caller does not receive damaged content.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(out.constData()),
                            uInt(out.size()));
    if (crc != e->crc) {
        out.clear();
        return fail(QStringLiteral("checksum mismatch in %1").arg(name));
    }
    return true;
}

} // namespace QXlsx
