/*
 * Writes a zip archive by hand: for each member a local header and its data, then the central
 * directory, then the end record. The directory is gathered in a second buffer during the same
 * pass, because its records need the offsets of the local headers. Plain entries get their
 * checksum here and pass through as method 0, while callers with compressed data supply the
 * checksum, size and method themselves. The minimal workbook is only a list of parts, so callers
 * can alter it before archiving.
 */
#include "tests/platform/xlsx/StoredZip.h"

#include <zlib.h>

namespace {

// Zip numbers are little-endian: 0x0403 is appended as 03 04.
void storedZipU16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}

// The low half goes first, so 0x04034b50 comes out as 50 4b 03 04, which begins with the letters
// PK.
void storedZipU32(QByteArray &b, quint32 v)
{
    storedZipU16(b, quint16(v & 0xFFFF));
    storedZipU16(b, quint16(v >> 16));
}

} // namespace

QByteArray StoredZip::archive(const QList<QPair<QString, QByteArray>> &entries)
{
    QList<Member> members;
    for (const auto &e : entries) {
        members.append({e.first, e.second,
                        quint32(crc32(0, reinterpret_cast<const Bytef *>(e.second.constData()),
                                      uInt(e.second.size()))),
                        quint32(e.second.size())});
    }
    return archiveOf(members);
}

QByteArray StoredZip::archiveOf(const QList<Member> &members)
{
    QByteArray out, dir;
    for (const Member &m : members) {
        const QByteArray name = m.name.toUtf8();
        // Taken before the local header is appended, since the directory record must point at that
        // header's first byte.
        const quint32 offset = quint32(out.size());
        // The local header, then the same in the central directory with its offset.
        auto header = [&](QByteArray &b, bool central) {
            storedZipU32(b, central ? 0x02014b50u : 0x04034b50u);
            // The central record has one field more at this place, the version that made the
            // entry.
            if (central)
                storedZipU16(b, 20);
            storedZipU16(b, 20);
            storedZipU16(b, 0);
            storedZipU16(b, m.method);
            // Time and date stay zero, so the same members give the same bytes on each run.
            storedZipU32(b, 0);
            storedZipU32(b, m.crc);
            storedZipU32(b, quint32(m.data.size()));
            storedZipU32(b, m.size);
            storedZipU16(b, quint16(name.size()));
            storedZipU16(b, 0);
            if (central) {
                storedZipU16(b, 0);
                storedZipU16(b, 0);
                storedZipU16(b, 0);
                storedZipU32(b, 0);
                storedZipU32(b, offset);
            }
            b += name;
        };
        header(out, false);
        out += m.data;
        header(dir, true);
    }
    // Must be read before the directory is appended, or it would point past the directory.
    const quint32 dirOffset = quint32(out.size());
    out += dir;
    storedZipU32(out, 0x06054b50u);
    storedZipU16(out, 0);
    storedZipU16(out, 0);
    storedZipU16(out, quint16(members.size()));
    storedZipU16(out, quint16(members.size()));
    storedZipU32(out, quint32(dir.size()));
    storedZipU32(out, dirOffset);
    // No archive comment, so the end record is exactly the last 22 bytes. The tests patch its
    // fields by counting back from the end.
    storedZipU16(out, 0);
    return out;
}

QList<QPair<QString, QByteArray>> StoredZip::minimalPackage(const QByteArray &sheetXml,
                                                            const QByteArray &sharedStringsXml,
                                                            const QByteArray &stylesXml)
{
    QByteArray rels = "<Relationships><Relationship Id=\"a\" Type=\"x/worksheet\" "
                      "Target=\"worksheets/sheet1.xml\"/>";
    // The relationship and the part further down depend on the same condition, so no relationship
    // names an absent part.
    if (!sharedStringsXml.isEmpty())
        rels += "<Relationship Id=\"b\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    if (!stylesXml.isEmpty())
        rels += "<Relationship Id=\"c\" Type=\"x/styles\" Target=\"styles.xml\"/>";
    rels += "</Relationships>";
    // The order matters to callers: tests replace or remove the workbook at index 1 and expect the
    // worksheet last when no optional part follows.
    QList<QPair<QString, QByteArray>> parts = {
            {QStringLiteral("_rels/.rels"),
             "<Relationships><Relationship Id=\"r1\" Type=\"x/officeDocument\" "
             "Target=\"xl/workbook.xml\"/></Relationships>"},
            {QStringLiteral("xl/workbook.xml"),
             "<workbook "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"a\"/></sheets></workbook>"},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
            {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml},
    };
    if (!sharedStringsXml.isEmpty())
        parts.append({QStringLiteral("xl/sharedStrings.xml"), sharedStringsXml});
    if (!stylesXml.isEmpty())
        parts.append({QStringLiteral("xl/styles.xml"), stylesXml});
    return parts;
}
