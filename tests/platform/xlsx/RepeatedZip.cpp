/*
 * Builds deflated archive entries out of repeated pieces and hands them to StoredZip, which lays
 * out the archive. Each run of a piece becomes one or two deflated segments that can be
 * concatenated freely, while the checksum and inflated size are worked out beside the compressed
 * bytes. The package builder borrows the part list from StoredZip by passing short marks in place
 * of contents and then swapping in the pieces.
 */
#include "tests/platform/xlsx/RepeatedZip.h"

#include "tests/platform/xlsx/StoredZip.h"

#include <zlib.h>

namespace {

// Raw deflate blocks of data ending on a full flush: they refer to nothing before them and
// end on a byte, so that copies of them one after another inflate to copies of data.
QByteArray repeatedZipSegment(const QByteArray &data)
{
    // Negative window bits give raw deflate without the zlib header and trailer, as zip entries
    // hold it.
    z_stream zs {};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The single deflate call below must take in the whole input, so the buffer has the bound plus
    // room for the flush marker.
    QByteArray out(int(deflateBound(&zs, uLong(data.size()))) + 64, '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FULL_FLUSH);
    out.resize(int(zs.total_out));
    deflateEnd(&zs);
    return out;
}

struct RepeatedZipData
{
    QByteArray compressed;
    quint32 crc = 0;
    quint64 size = 0;

    void add(const QByteArray &segment, const QByteArray &data, qint64 times)
    {
        // The checksum of one copy is computed once. crc32_combine then extends the running value
        // by that copy's length, as if the repeated bytes had been read through.
        const uLong pieceCrc =
                crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
        for (qint64 i = 0; i < times; ++i) {
            compressed += segment;
            crc = quint32(crc32_combine(crc, pieceCrc, z_off_t(data.size())));
            size += quint64(data.size());
        }
    }
};

} // namespace

qint64 RepeatedZip::size(const QList<Piece> &pieces)
{
    qint64 total = 0;
    for (const Piece &p : pieces)
        total += p.bytes.size() * p.times;
    return total;
}

QByteArray RepeatedZip::archive(const QList<Entry> &entries)
{
    QList<StoredZip::Member> members;
    for (const Entry &e : entries) {
        RepeatedZipData data;
        for (const Piece &piece : e.second) {
            if (piece.bytes.isEmpty() || piece.times <= 0)
                continue;
            // Copies of the piece in blocks of about a megabyte, deflated once each.
            const qint64 perBlock = qBound<qint64>(1, (1 << 20) / piece.bytes.size(), piece.times);
            // With a 10-byte piece repeated 1,000,000 times, perBlock is 104,857. Nine copies of
            // that block cover 943,713 repeats, and the tail below covers the other 56,287.
            const QByteArray block = piece.bytes.repeated(int(perBlock));
            data.add(repeatedZipSegment(block), block, piece.times / perBlock);
            const qint64 rest = piece.times % perBlock;
            if (rest > 0) {
                const QByteArray tail = piece.bytes.repeated(int(rest));
                data.add(repeatedZipSegment(tail), tail, 1);
            }
        }
        // The segments end on a flush and carry no final-block bit, so without these two bytes an
        // inflater would wait for more input.
        data.compressed += QByteArray("\x03\x00", 2); // an empty final block
        members.append({e.first, data.compressed, data.crc, quint32(data.size), 8});
    }
    return StoredZip::archiveOf(members);
}

QList<RepeatedZip::Entry> RepeatedZip::minimalPackage(const QList<Piece> &sheet,
                                                      const QList<Piece> &sharedStrings,
                                                      const QList<Piece> &styles)
{
    // The stored package's parts, the three given ones replaced by their pieces.
    const QByteArray sheetMark = "sheet";
    // An empty mark makes StoredZip leave out both the part and its relationship.
    const QByteArray stringsMark = sharedStrings.isEmpty() ? QByteArray() : "strings";
    const QByteArray stylesMark = styles.isEmpty() ? QByteArray() : "styles";
    QList<Entry> parts;
    for (const auto &part : StoredZip::minimalPackage(sheetMark, stringsMark, stylesMark)) {
        if (part.second == sheetMark)
            parts.append({part.first, sheet});
        else if (part.second == stringsMark)
            parts.append({part.first, sharedStrings});
        else if (part.second == stylesMark)
            parts.append({part.first, styles});
        else
            parts.append({part.first, {{part.second}}});
    }
    return parts;
}
