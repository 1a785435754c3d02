#include "tests/platform/xlsx/StoredZip.h"

#include <zlib.h>

namespace {

void storedZipU16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}

void storedZipU32(QByteArray &b, quint32 v)
{
    storedZipU16(b, quint16(v & 0xFFFF));
    storedZipU16(b, quint16(v >> 16));
}

} // namespace

QByteArray StoredZip::archive(const QList<QPair<QString, QByteArray>> &entries)
{
    QByteArray out, dir;
    for (const auto &e : entries) {
        const QByteArray name = e.first.toUtf8();
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(e.second.constData()),
                                          uInt(e.second.size())));
        const quint32 offset = quint32(out.size());
        storedZipU32(out, 0x04034b50u);
        storedZipU16(out, 20);
        storedZipU16(out, 0);
        storedZipU16(out, 0);
        storedZipU32(out, 0);
        storedZipU32(out, crc);
        storedZipU32(out, quint32(e.second.size()));
        storedZipU32(out, quint32(e.second.size()));
        storedZipU16(out, quint16(name.size()));
        storedZipU16(out, 0);
        out += name;
        out += e.second;
        storedZipU32(dir, 0x02014b50u);
        storedZipU16(dir, 20);
        storedZipU16(dir, 20);
        storedZipU16(dir, 0);
        storedZipU16(dir, 0);
        storedZipU32(dir, 0);
        storedZipU32(dir, crc);
        storedZipU32(dir, quint32(e.second.size()));
        storedZipU32(dir, quint32(e.second.size()));
        storedZipU16(dir, quint16(name.size()));
        storedZipU16(dir, 0);
        storedZipU16(dir, 0);
        storedZipU16(dir, 0);
        storedZipU16(dir, 0);
        storedZipU32(dir, 0);
        storedZipU32(dir, offset);
        dir += name;
    }
    const quint32 dirOffset = quint32(out.size());
    out += dir;
    storedZipU32(out, 0x06054b50u);
    storedZipU16(out, 0);
    storedZipU16(out, 0);
    storedZipU16(out, quint16(entries.size()));
    storedZipU16(out, quint16(entries.size()));
    storedZipU32(out, quint32(dir.size()));
    storedZipU32(out, dirOffset);
    storedZipU16(out, 0);
    return out;
}

QList<QPair<QString, QByteArray>> StoredZip::minimalPackage(const QByteArray &sheetXml,
                                                            const QByteArray &sharedStringsXml,
                                                            const QByteArray &stylesXml)
{
    QByteArray rels = "<Relationships><Relationship Id=\"a\" Type=\"x/worksheet\" "
                      "Target=\"worksheets/sheet1.xml\"/>";
    if (!sharedStringsXml.isEmpty())
        rels += "<Relationship Id=\"b\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    if (!stylesXml.isEmpty())
        rels += "<Relationship Id=\"c\" Type=\"x/styles\" Target=\"styles.xml\"/>";
    rels += "</Relationships>";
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
