/*
 * Builds an Excel 97-style workbook in memory, from single little-endian fields up to a complete
 * container file. Cell values become records, workbookStream joins these into one stream with the
 * globals first and the sheets after, and compoundFile wraps that stream in 512-byte sectors. The
 * functions return their bytes and keep nothing between calls. Sheet bodies have to be made before
 * the globals are finished, since walking the cells collects the shared strings and the body sizes
 * give the sheet positions. The damaged variant makes an ordinary stream first and then alters one
 * length byte in it.
 */
#include "tests/widgets/sheet/XlsTestWriter.h"

#include "app/i18n/AppLanguageTr.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QVector>

#include <cstring>

QByteArray XlsTestWriter::u16(quint16 v)
{
    QByteArray b;
    // Low byte first whatever the host's order: 0x0809 becomes 09 08. u32 and f64 build on this
    // and so keep the same order.
    b.append(char(v & 0xFF)).append(char(v >> 8));
    return b;
}

QByteArray XlsTestWriter::u32(quint32 v)
{
    return u16(quint16(v & 0xFFFF)) + u16(quint16(v >> 16));
}

QByteArray XlsTestWriter::f64(double v)
{
    quint64 bits = 0;
    // Copies the bit pattern; a cast would convert the value and lose its fraction.
    std::memcpy(&bits, &v, sizeof bits);
    return u32(quint32(bits & 0xFFFFFFFFu)) + u32(quint32(bits >> 32));
}

QByteArray XlsTestWriter::record(quint16 code, const QByteArray &data)
{
    // The size field has 16 bits, so data must stay below 65,536 bytes; longer content has to be
    // split by the caller, as sst does.
    return u16(code) + u16(quint16(data.size())) + data;
}

QByteArray XlsTestWriter::bof(quint16 type)
{
    return record(0x0809,
                  u16(0x0600) + u16(type) + u16(0x0DBB) + u16(0x07CC) + u32(0) + u32(0x0206));
}

QByteArray XlsTestWriter::eof()
{
    return record(0x000A, QByteArray());
}

static bool xlsTestFitsLatin1(const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() > 0xFF)
            return false;
    }
    return true;
}

QByteArray XlsTestWriter::longString(const QString &text)
{
    const bool narrow = xlsTestFitsLatin1(text);
    // The count is in UTF-16 units, not bytes: a character stored as a surrogate pair counts as
    // two.
    QByteArray b = u16(quint16(text.size()));
    b.append(char(narrow ? 0 : 1));
    for (const QChar ch : text) {
        if (narrow)
            b.append(char(ch.unicode()));
        else
            b += u16(ch.unicode());
    }
    return b;
}

QByteArray XlsTestWriter::sst(const QStringList &strings, int maxPiece)
{
    QList<QByteArray> pieces;
    QByteArray cur = u32(quint32(strings.size())) + u32(quint32(strings.size()));
    for (const QString &s : strings) {
        const bool narrow = xlsTestFitsLatin1(s);
        const int width = narrow ? 1 : 2;
        // With the default limit and 8-bit text, a piece of 8,220 bytes still takes a string
        // (8,220 + 3 + 1 = 8,224), one of 8,221 does not. A piece begun here starts with the
        // string's own header, so it gets no extra option byte.
        if (cur.size() + 3 + width > maxPiece) { // the header (and a character) never splits
            pieces.append(cur);
            cur.clear();
        }
        cur += u16(quint16(s.size()));
        cur.append(char(narrow ? 0 : 1));
        int i = 0;
        while (i < s.size()) {
            // Checking the full width keeps both bytes of a 16-bit character in one piece, even if
            // that leaves a byte of the limit unused.
            if (cur.size() + width > maxPiece) {
                pieces.append(cur);
                cur = QByteArray(1, char(narrow ? 0 : 1));
            }
            if (narrow)
                cur.append(char(s.at(i).unicode()));
            else
                cur += u16(s.at(i).unicode());
            ++i;
        }
    }
    // Added unconditionally, so an empty list still gives one piece holding the two counts, and
    // first() below is valid.
    pieces.append(cur);
    QByteArray out = record(0x00FC, pieces.first());
    for (int i = 1; i < pieces.size(); ++i)
        out += record(0x003C, pieces.at(i));
    return out;
}

QByteArray XlsTestWriter::labelSst(int row, int column, quint32 index, quint16 xf)
{
    return record(0x00FD, u16(quint16(row)) + u16(quint16(column)) + u16(xf) + u32(index));
}

QByteArray XlsTestWriter::label(int row, int column, const QString &text, quint16 xf)
{
    return record(0x0204, u16(quint16(row)) + u16(quint16(column)) + u16(xf) + longString(text));
}

QByteArray XlsTestWriter::number(int row, int column, double value, quint16 xf)
{
    return record(0x0203, u16(quint16(row)) + u16(quint16(column)) + u16(xf) + f64(value));
}

QByteArray XlsTestWriter::rk(int row, int column, quint32 rkValue, quint16 xf)
{
    return record(0x027E, u16(quint16(row)) + u16(quint16(column)) + u16(xf) + u32(rkValue));
}

QByteArray XlsTestWriter::boolErr(int row, int column, quint8 value, bool isError, quint16 xf)
{
    QByteArray d = u16(quint16(row)) + u16(quint16(column)) + u16(xf);
    // The second byte tells a reader whether the first is a truth value or an error code.
    d.append(char(value)).append(char(isError ? 1 : 0));
    return record(0x0205, d);
}

QByteArray XlsTestWriter::rowRecord(int row, int firstColumn, int lastColumnPlusOne)
{
    return record(0x0208,
                  u16(quint16(row)) + u16(quint16(firstColumn)) + u16(quint16(lastColumnPlusOne)) +
                          u16(0xFF) + u16(0) + u16(0) + u32(0x100));
}

QByteArray XlsTestWriter::workbookStream(const QList<QList<QVariantList>> &sheets, bool listSheets)
{
    QStringList strings;
    QHash<QString, int> index;
    QList<QByteArray> bodies;
    for (const auto &rows : sheets) {
        QByteArray cells;
        QByteArray rowRecords;
        for (int r = 0; r < rows.size(); ++r) {
            const QVariantList &row = rows.at(r);
            // An empty row gets no row record, while one of nulls only gets a row record without
            // cells.
            if (!row.isEmpty())
                rowRecords += rowRecord(r, 0, row.size());
            for (int c = 0; c < row.size(); ++c) {
                const QVariant &v = row.at(c);
                switch (v.userType()) {
                case QMetaType::UnknownType:
                    break;
                case QMetaType::Bool:
                    cells += boolErr(r, c, v.toBool() ? 1 : 0, false);
                    break;
                case QMetaType::Int:
                    if (v.toInt() >= -(1 << 29) && v.toInt() < (1 << 29)) {
                        // Bit 1 marks an integer held in the upper 30 bits, hence the range check:
                        // 5 becomes 22, -1 becomes 0xFFFFFFFE. Converting to unsigned first keeps
                        // the shift well defined for negatives.
                        cells += rk(r, c, (quint32(v.toInt()) << 2) | 0x2);
                        break;
                    }
                    cells += number(r, c, v.toDouble());
                    break;
                case QMetaType::Double:
                case QMetaType::LongLong:
                    cells += number(r, c, v.toDouble());
                    break;
                default: {
                    const QString s = v.toString();
                    // Equal texts share one index, across sheets too, because strings and index
                    // outlive the loop over the sheets.
                    if (!index.contains(s)) {
                        index.insert(s, strings.size());
                        strings.append(s);
                    }
                    cells += labelSst(r, c, quint32(index.value(s)));
                    break;
                }
                }
            }
        }
        bodies.append(bof(0x0010) + rowRecords + cells + eof());
    }
    // Fifteen style XFs and one cell XF, all with the General format.
    QByteArray globals = bof(0x0005);
    // The cell format comes last, at index 15, which is the default xf of the cell functions.
    for (int i = 0; i < 16; ++i)
        globals +=
                record(0x00E0, u16(0) + u16(0) + u16(i < 15 ? 0xFFF5 : 0) + QByteArray(14, '\0'));
    // Built ahead of the sheet list because its size enters the positions, though it is written
    // after that list.
    const QByteArray tail = sst(strings) + eof();
    if (listSheets) {
        // Each entry is 18 bytes: the positions follow from the sizes.
        quint32 position = quint32(globals.size() + 18 * bodies.size() + tail.size());
        for (int i = 0; i < bodies.size(); ++i) {
            QByteArray name = QByteArray("Sheet") + QByteArray::number(i + 1);
            // 18 bytes are 4 of record header, 4 of position, 2 zero bytes, the name length, its
            // option byte and 6 of name. That holds for one-digit numbers only, so at most nine
            // sheets can be listed. One sheet without texts starts at 404 + 18 + 16 = 438.
            Q_ASSERT(name.size() == 6);
            globals += record(0x0085,
                              u32(position) + QByteArray(2, '\0') + char(name.size()) +
                                      QByteArray(1, '\0') + name);
            position += quint32(bodies.at(i).size());
        }
    }
    globals += tail;
    QByteArray out = globals;
    for (const QByteArray &b : qAsConst(bodies))
        out += b;
    return out;
}

QByteArray XlsTestWriter::compoundFile(const QByteArray &stream, const QString &streamName)
{
    const quint32 kEnd = 0xFFFFFFFEu, kFree = 0xFFFFFFFFu, kFatSect = 0xFFFFFFFDu;
    const bool mini = stream.size() < 4096;
    QByteArray body = stream;
    // Fills up the last 64-byte mini sector: 100 bytes grow to 128. The directory still records
    // the unpadded stream size.
    if (mini)
        body.append(QByteArray((64 - body.size() % 64) % 64, '\0'));
    const int dataSectors = (body.size() + 511) / 512;
    const int fixed = 1 + (mini ? 1 : 0); // directory (+ mini FAT)
    int fatCount = 1;
    // The FAT also has an entry for each of its own sectors, so adding one raises the need.
    // Without a mini FAT, 126 data sectors fit one FAT sector (1 + 1 + 126 = 128); 127 need two.
    while (fatCount * 128 < fatCount + fixed + dataSectors)
        ++fatCount;
    // The header has room for 109 FAT sector numbers, and it declares no further list of them.
    Q_ASSERT(fatCount <= 109);
    // Sectors follow the order FAT, directory, mini FAT if present, data. Sector n starts at byte
    // 512 * (n + 1), as the header takes the first 512.
    const quint32 dirSector = quint32(fatCount);
    const quint32 miniFatSector = mini ? dirSector + 1 : kEnd;
    const quint32 firstData = dirSector + quint32(fixed);
    const int total = fatCount + fixed + dataSectors;

    QVector<quint32> fat(fatCount * 128, kFree);
    for (int i = 0; i < fatCount; ++i)
        fat[i] = kFatSect;
    fat[int(dirSector)] = kEnd;
    if (mini)
        fat[int(miniFatSector)] = kEnd;
    // Each data sector names its successor and the last one ends the chain; entries beyond the
    // file stay free.
    for (int i = 0; i < dataSectors; ++i)
        fat[int(firstData) + i] = i + 1 < dataSectors ? firstData + quint32(i) + 1 : kEnd;

    QByteArray header;
    header += QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(16, '\0');
    // 9 and 6 are powers of two: sectors of 512 bytes and mini sectors of 64.
    header += u16(0x3E) + u16(3) + u16(0xFFFE) + u16(9) + u16(6) + QByteArray(6, '\0');
    header += u32(0) + u32(quint32(fatCount)) + u32(dirSector) + u32(0) + u32(4096);
    header += u32(miniFatSector) + u32(mini ? 1 : 0) + u32(kEnd) + u32(0);
    for (int i = 0; i < 109; ++i)
        header += u32(i < fatCount ? quint32(i) : kFree);

    QByteArray fatBytes;
    for (const quint32 v : qAsConst(fat))
        fatBytes += u32(v);

    // Makes one 128-byte entry. The name may have at most 31 characters, since its 64-byte field
    // includes a terminating zero; the length counts that too, giving 18 for "Workbook".
    auto dirEntry = [&](const QString &name, quint8 type, quint32 child, quint32 start,
                        quint32 size) {
        QByteArray e;
        for (const QChar ch : name)
            e += u16(ch.unicode());
        e += u16(0);
        e.append(QByteArray(64 - e.size(), '\0'));
        e += u16(quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
        e.append(char(type)).append(char(1));
        e += u32(kFree) + u32(kFree) + u32(child);
        e.append(QByteArray(16 + 4 + 16, '\0'));
        e += u32(start) + u32(size) + u32(0);
        return e;
    };
    QByteArray dir;
    if (mini) {
        // The root entry owns the padded mini stream in ordinary sectors, while the stream's own
        // start, 0, is a mini sector number.
        dir += dirEntry(QStringLiteral("Root Entry"), 5, 1, firstData, quint32(body.size()));
        dir += dirEntry(streamName, 2, kFree, 0, quint32(stream.size()));
    } else {
        dir += dirEntry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
        dir += dirEntry(streamName, 2, kFree, firstData, quint32(stream.size()));
    }
    // Two unused entries bring the directory to four, exactly one sector; otherwise everything
    // after it would be displaced.
    dir += dirEntry(QString(), 0, kFree, 0, 0) + dirEntry(QString(), 0, kFree, 0, 0);

    QByteArray out = header;
    out += fatBytes;
    out += dir;
    if (mini) {
        QByteArray miniFat;
        const int miniSectors = body.size() / 64;
        // One sector of 128 entries is enough: a stream below 4,096 bytes takes at most 64 mini
        // sectors.
        for (int i = 0; i < 128; ++i)
            miniFat += u32(i < miniSectors ? (i + 1 < miniSectors ? quint32(i + 1) : kEnd) : kFree);
        out += miniFat;
    }
    out += body;
    out.append(QByteArray((512 - out.size() % 512) % 512, '\0'));
    Q_ASSERT(out.size() == 512 * (total + 1));
    return out;
}

QByteArray XlsTestWriter::damagedInLastRow(const QList<QVariantList> &rows)
{
    QByteArray stream = workbookStream({rows});
    // The sheet's cell records, then its EOF: the last one's length lies by one byte.
    quint32 last = 0;
    // Steps from header to header, starting at the sheet's BOF. The record ending 4 bytes before
    // the end of the stream is the one just ahead of the closing EOF. The last row must hold a
    // non-null value, or the record found is not one of its cells.
    for (quint32 pos = quint32(stream.indexOf(bof(0x0010))); pos + 4 < quint32(stream.size());) {
        const quint16 length = quint16(uchar(stream[pos + 2]) | (uchar(stream[pos + 3]) << 8));
        if (pos + 4 + length + 4 == quint32(stream.size()))
            last = pos;
        pos += 4 + length;
    }
    // A reader trusting the shortened length looks for the next header one byte early. Cell
    // records made here hold 8, 10 or 14 bytes, so the low byte never borrows.
    stream[last + 2] = char(stream[last + 2] - 1);
    return compoundFile(stream);
}

QString XlsTestWriter::writeDamagedInLastRow(const QString &path, const QList<QVariantList> &rows)
{
    QFile file(path);
    const QByteArray data = damagedInLastRow(rows);
    // A short write counts as failure too, and may leave a partial file at path.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    // Read up to the row before the last.
    return AppLanguageTr::withArgs(
            "TK_SheetReadInPart",
            {QDir::toNativeSeparators(path), QString::number(rows.size() - 1)});
}
