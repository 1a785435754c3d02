// Workbooks made to hurt the reader: small XLSX files whose parts inflate to hundreds of
// megabytes, and XLS workbooks with one record whose length lies. Both read paths
// (getExcelList and getExcelRows) give the same answer: the sheet, a refusal saying why,
// or, for a damaged XLS sheet, the rows before the damage with a warning; never rows that
// differ from the sheet's without a word.
#include "app/i18n/AppLanguageTr.h"
#include "tests/widgets/sheet/HostileWorkbooks.h"
#include "tests/widgets/sheet/XlsTestWriter.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/ExcelRows.h"
#include "widgets/sheet/xls/XlsCompoundFile.h"

#include "platform/xlsx/xlsxcellrange.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using HostileW = XlsTestWriter;

// The warnings the reads log, caught while a test looks at them.
QStringList s_hostileMessages;
QMutex s_hostileMutex;

void hostileCatch(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtWarningMsg)
        return;
    QMutexLocker lock(&s_hostileMutex);
    s_hostileMessages.append(text);
}

// What a read gave: the header and the rows, each joined by "|" with the empty cells at
// their ends left out (a sheet read in part may be narrower), and the operator's warning.
struct HostileRead
{
    QStringList rows; // empty: refused
    QString warning;
    QStringList messages;
};

QString hostileJoined(const QVariantList &row)
{
    QStringList cells;
    for (const QVariant &v : row)
        cells.append(v.toString());
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells.join(QLatin1Char('|'));
}

HostileRead hostileReadList(const QString &path)
{
    HostileRead read;
    s_hostileMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(hostileCatch);
    QVariantList header;
    const QList<QVariantList> rows =
            ExcelHelper::instance()->getExcelList(path, header, &read.warning);
    qInstallMessageHandler(previous);
    if (!rows.isEmpty()) {
        read.rows.append(hostileJoined(header));
        for (const QVariantList &row : rows)
            read.rows.append(hostileJoined(row));
    }
    read.messages = s_hostileMessages;
    return read;
}

HostileRead hostileReadRows(const QString &path)
{
    HostileRead read;
    s_hostileMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(hostileCatch);
    ExcelRows rows;
    const bool ok = ExcelHelper::instance()->getExcelRows(path, rows);
    qInstallMessageHandler(previous);
    if (ok && !rows.isEmpty()) {
        read.rows.append(hostileJoined(rows.header()));
        for (int r = 0; r < rows.rowCount(); ++r)
            read.rows.append(hostileJoined(rows.row(r)));
    }
    read.warning = rows.warning();
    read.messages = s_hostileMessages;
    return read;
}

bool hostileWrite(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A sheet of the record kinds the LibreOffice fixture has fewer of: texts held in their
// cells (LABEL, RSTRING), a formula with its text result, MULRK and MULBLANK, a BLANK, row
// blocks closed by DBCELL records, merged cells; rows 0 to 4.
QByteArray hostileXlsStream()
{
    using W = HostileW;
    const QByteArray formulaText = QByteArray("\x00\x00\x00\x00\x00\x00\xff\xff", 8);
    QByteArray mulRk = W::u16(2) + W::u16(0);
    for (int k = 0; k < 3; ++k)
        mulRk += W::u16(15) + W::u32(quint32((7 + k) << 2) | 0x2);
    mulRk += W::u16(2);
    const QByteArray mulBlank = W::u16(3) + W::u16(2) + W::u16(15) + W::u16(15) + W::u16(3);
    const QByteArray block1 = W::rowRecord(0, 0, 4) + W::rowRecord(1, 0, 4) + W::labelSst(0, 0, 0) +
            W::labelSst(0, 1, 1) + W::labelSst(0, 2, 2) + W::labelSst(0, 3, 3) +
            W::number(1, 0, 1.5) + W::rk(1, 1, 0x192) + W::label(1, 2, QStringLiteral("lab")) +
            W::boolErr(1, 3, 1, false) + W::record(0x00D7, W::u32(0) + W::u16(0) + W::u16(0));
    const QByteArray block2 = W::rowRecord(2, 0, 4) + W::rowRecord(3, 0, 4) +
            W::rowRecord(4, 0, 1) + W::record(0x00BD, mulRk) +
            W::record(0x0006,
                      W::u16(2) + W::u16(3) + W::u16(15) + formulaText + W::u16(0) + W::u32(0) +
                              W::u16(3) + QByteArray("\x1e\x01\x00", 3)) +
            W::record(0x0207, W::u16(2) + QByteArray(1, '\0') + "ft") +
            W::record(0x00D6,
                      W::u16(3) + W::u16(0) + W::u16(15) + W::longString(QStringLiteral("rich")) +
                              W::u16(0)) +
            W::record(0x0201, W::u16(3) + W::u16(1) + W::u16(15)) + W::record(0x00BE, mulBlank) +
            W::number(4, 0, 4.0) + W::record(0x00D7, W::u32(0) + W::u16(0));
    const QByteArray sheet = W::bof(0x0010) +
            W::record(0x0200, W::u32(0) + W::u32(5) + W::u16(0) + W::u16(4) + W::u16(0)) + block1 +
            block2 + W::record(0x023E, QByteArray(18, '\0')) +
            W::record(0x00E5, W::u16(1) + W::u16(3) + W::u16(3) + W::u16(2) + W::u16(3)) + W::eof();
    QByteArray globals = W::bof(0x0005);
    for (int i = 0; i < 16; ++i)
        globals += W::record(
                0x00E0, W::u16(0) + W::u16(0) + W::u16(i < 15 ? 0xFFF5 : 0) + QByteArray(14, '\0'));
    // The table split by a CONTINUE record, as large tables are.
    globals += W::sst({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                       QStringLiteral("dd")},
                      16) +
            W::eof();
    return globals + sheet;
}

// Where each record of the stream begins, the first of each kind (code) in the globals
// and in the worksheets.
QList<quint32> hostileFirstRecords(const QByteArray &stream)
{
    QList<quint32> firsts;
    QSet<int> seen;
    bool inSheets = false;
    for (quint32 pos = 0; pos + 4 <= quint32(stream.size());) {
        const quint16 code = quint16(uchar(stream[pos]) | (uchar(stream[pos + 1]) << 8));
        const quint32 length = quint16(uchar(stream[pos + 2]) | (uchar(stream[pos + 3]) << 8));
        if (code == 0x0809 && pos > 0)
            inSheets = true;
        const int key = code | (inSheets ? 0x10000 : 0);
        if (!seen.contains(key)) {
            seen.insert(key);
            firsts.append(pos);
        }
        pos += 4 + length;
    }
    return firsts;
}

} // namespace

class TestExcelHostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hostileXlsxStayBounded_data();
    void hostileXlsxStayBounded();
    void xlsSharedStringsStayShared_data();
    void xlsSharedStringsStayShared();
    void repeatsDroppedWithinTwiceTheLimit_data();
    void repeatsDroppedWithinTwiceTheLimit();
    void xlsRecordLengthLies_data();
    void xlsRecordLengthLies();
    void xlsDamageKeepsTheRowsBefore();

private:
    QTemporaryDir m_tmp;
};

void TestExcelHostile::initTestCase()
{
    QVERIFY(m_tmp.isValid());
}

void TestExcelHostile::hostileXlsxStayBounded_data()
{
    // Each read, or refused with its reason, without keeping what the file inflates to
    // (the memory and time each takes: bench_excelhelper).
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("refusal"); // empty: read
    QTest::addColumn<QStringList>("rows");
    const QString tooLong = QStringLiteral("cell B2 holds more than 32767 characters");
    // The cases of bench_excelhelper, each in a file of a few hundred kilobytes.
    QTest::newRow("a cell of 262,144,000 characters")
            << HostileWorkbooks::longCellText(262144000) << tooLong << QStringList();
    QTest::newRow("15,000,000 shared strings, one used")
            << HostileWorkbooks::manySharedStrings(15000000)
            << QStringLiteral("holds more than 5000000 shared strings") << QStringList();
    QTest::newRow("12,000,000 cell formats, a cell in a date format kept")
            << HostileWorkbooks::manyCellFormats(12000000) << QString()
            << QStringList({"h", "2023-03-15"});
    QTest::newRow("a long cell text, many shared strings and many cell formats")
            << HostileWorkbooks::longTextManyStringsAndFormats(262144000, 15000000, 12000000)
            << QStringLiteral("(holds more than 5000000 shared strings|cell B2 holds more)")
            << QStringList();
    // Texts just over and at a cell's limit, where else they stand; a shared string too long
    // for a cell is refused only when a cell uses it.
    QTest::newRow("a cell of 32,767 characters")
            << HostileWorkbooks::longCellText(32767) << QString()
            << QStringList({"h", "|" + QString(32767, QLatin1Char('x'))});
    QTest::newRow("a cell of 32,768 characters")
            << HostileWorkbooks::longCellText(32768) << tooLong << QStringList();
    QTest::newRow("a formula's text result of 1,000,000 characters")
            << HostileWorkbooks::longCellText(1000000, HostileWorkbooks::FormulaText) << tooLong
            << QStringList();
    QTest::newRow("a shared string of 1,000,000 characters a cell uses")
            << HostileWorkbooks::longCellText(1000000, HostileWorkbooks::SharedText) << tooLong
            << QStringList();
    QTest::newRow("a shared string of 1,000,000 characters no cell uses")
            << HostileWorkbooks::longCellText(1000000, HostileWorkbooks::UnusedSharedText)
            << QString() << QStringList({"h", "|b"});
    QTest::newRow("70,000 cell formats, a cell in one past those kept")
            << HostileWorkbooks::manyCellFormats(70000, 69999)
            << QStringLiteral("cell A2 uses a cell format past the first 65536") << QStringList();
    // The later value of a cell given again and again, as other readers take it.
    QTest::newRow("one cell given 6,000,000 times")
            << HostileWorkbooks::repeatedCell(6000000) << QString() << QStringList({"h", "2"});

    // A part's elements nest a few levels deep: the scan holds the names of those open.
    QTest::newRow("elements nested 1,021 deep in a sheet")
            << HostileWorkbooks::nestedElements(1021) << QString() << QStringList({"h", "1"});
    QTest::newRow("elements nested 36,000,000 deep in a sheet")
            << HostileWorkbooks::nestedElements(36000000)
            << QStringLiteral("xl/worksheets/sheet1.xml: malformed XML at line 1: elements nested "
                              "more than 1024 deep")
            << QStringList();

    // The workbook's own parts are scanned as they inflate, as the others: white space
    // costs nothing, and a name, an id or a target is held to a cell's text, what a part
    // gives to 4,194,304 characters together.
    constexpr qint64 kPadding = 255 * 1024 * 1024;
    const QStringList one = {"h", "1"};
    QTest::newRow("the workbook part and 255 MB of white space")
            << HostileWorkbooks::paddedOwnPart(HostileWorkbooks::WorkbookPart, kPadding)
            << QString() << one;
    QTest::newRow("the workbook's relationships and 255 MB of white space")
            << HostileWorkbooks::paddedOwnPart(HostileWorkbooks::WorkbookRelationships, kPadding)
            << QString() << one;
    QTest::newRow("the package's relationships and 255 MB of white space")
            << HostileWorkbooks::paddedOwnPart(HostileWorkbooks::PackageRelationships, kPadding)
            << QString() << one;
    const QString longName =
            QStringLiteral("xl/workbook.xml: a sheet name of more than 32767 characters");
    QTest::newRow("a sheet name of 32,767 characters")
            << HostileWorkbooks::longSheetNames(1, 32767) << QString() << one;
    QTest::newRow("a sheet name of 32,768 characters")
            << HostileWorkbooks::longSheetNames(1, 32768) << longName << QStringList();
    QTest::newRow("64 sheet names of 3,900,000 characters")
            << HostileWorkbooks::longSheetNames(64, 3900000) << longName << QStringList();
    QTest::newRow("1,024 sheet names of 4,096 characters")
            << HostileWorkbooks::longSheetNames(1024, 4096)
            << QStringLiteral("xl/workbook.xml gives names, ids and targets of more than "
                              "4194304 characters together")
            << QStringList();
    QTest::newRow("64 relationship targets of 3,900,000 characters")
            << HostileWorkbooks::longTargets(64, 3900000)
            << QStringLiteral("xl/_rels/workbook.xml.rels: a relationship target of more than "
                              "32767 characters")
            << QStringList();
    // A number format code is held to a cell's text, the codes to 8,388,608 characters
    // together; a code of a date format shows the cell as a date.
    const QString longCode = QStringLiteral(
            "xl/styles.xml: number format 164 has a code of more than 32767 characters");
    QTest::newRow("a number format code of 32,767 characters")
            << HostileWorkbooks::longFormatCodes(1, 32767) << QString()
            << QStringList({"h", "2023-03-15"});
    QTest::newRow("a number format code of 32,768 characters")
            << HostileWorkbooks::longFormatCodes(1, 32768) << longCode << QStringList();
    QTest::newRow("64 number format codes of 3,900,000 characters")
            << HostileWorkbooks::longFormatCodes(64, 3900000) << longCode << QStringList();
    QTest::newRow("300 number format codes of 32,767 characters")
            << HostileWorkbooks::longFormatCodes(300, 32767)
            << QStringLiteral("xl/styles.xml holds number format codes of more than 8388608 "
                              "characters together")
            << QStringList();

    // XLS texts are held to a cell's text as XLSX texts are, with the same reason: a shared
    // string, a LABEL's text and a formula's STRING may hold 65,535 characters.
    const QString xlsTooLong =
            QStringLiteral("the worksheet: cell B2 holds more than 32767 characters");
    QTest::newRow("XLS: a shared string of 32,767 characters a cell uses")
            << HostileWorkbooks::xlsLongText(32767) << QString()
            << QStringList({"h", "|" + QString(32767, QLatin1Char('x'))});
    QTest::newRow("XLS: a shared string of 32,768 characters a cell uses")
            << HostileWorkbooks::xlsLongText(32768) << xlsTooLong << QStringList();
    QTest::newRow("XLS: a shared string of 65,535 characters a cell uses")
            << HostileWorkbooks::xlsLongText(65535) << xlsTooLong << QStringList();
    QTest::newRow("XLS: a shared string of 65,535 characters no cell uses")
            << HostileWorkbooks::xlsLongText(65535, HostileWorkbooks::UnusedSharedText) << QString()
            << QStringList({"h", "|b"});
    QTest::newRow("XLS: a LABEL of 65,535 characters")
            << HostileWorkbooks::xlsLongText(65535, HostileWorkbooks::InlineText) << xlsTooLong
            << QStringList();
    QTest::newRow("XLS: a formula's STRING of 65,535 characters")
            << HostileWorkbooks::xlsLongText(65535, HostileWorkbooks::FormulaText) << xlsTooLong
            << QStringList();
}

void TestExcelHostile::hostileXlsxStayBounded()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, refusal);
    QFETCH(QStringList, rows);
    QVERIFY(content.size() < 2 * 1024 * 1024);
    const QString path = m_tmp.filePath(QStringLiteral("hostile.xlsx"));
    QVERIFY(hostileWrite(path, content));
    const HostileRead list = hostileReadList(path);
    const HostileRead compact = hostileReadRows(path);
    QCOMPARE(list.rows, rows);
    QCOMPARE(compact.rows, rows);
    if (refusal.isEmpty())
        return;
    for (const HostileRead &read : {list, compact}) {
        QCOMPARE(read.messages.size(), 1);
        QVERIFY2(read.messages.first().contains(QRegularExpression(
                         QStringLiteral("cannot read .*hostile.xlsx.*") + refusal)),
                 qPrintable(read.messages.first()));
    }
    QVERIFY(list.messages.first().startsWith(QLatin1String("ExcelHelper::getExcelList")));
    QVERIFY(compact.messages.first().startsWith(QLatin1String("ExcelHelper::getExcelRows")));
}

void TestExcelHostile::xlsSharedStringsStayShared_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("32,767 characters")
            << QString(32767, QLatin1Char('s')) << QString(32767, QLatin1Char('s'));
    // A text ends at its first NUL: cut once, in the table, not in each cell.
    QTest::newRow("a NUL and 30,000 characters after it") << QStringLiteral("before") + QChar(0) +
                    QString(30000, QLatin1Char('s')) << QStringLiteral("before");
}

void TestExcelHostile::xlsSharedStringsStayShared()
{
    // Every cell of an XLS shared string holds the table's text itself, as XLSX cells do, so
    // that a cell costs the same whatever the string's length (the time: bench_excelhelper).
    QFETCH(QString, stored);
    QFETCH(QString, text);
    const QString path = m_tmp.filePath(QStringLiteral("shared.xls"));
    QVERIFY(hostileWrite(path, HostileWorkbooks::xlsSharedCells(1024, stored)));
    QVariantList header;
    const QList<QVariantList> list = ExcelHelper::instance()->getExcelList(path, header);
    ExcelRows rows;
    QVERIFY(ExcelHelper::instance()->getExcelRows(path, rows));
    QCOMPARE(list.size(), 3);
    QCOMPARE(rows.rowCount(), 3);
    QCOMPARE(header.size(), 256);
    // Each read's texts are those of its own table.
    const QString listedFirst = header.first().toString();
    const QString compactFirst = rows.header().first().toString();
    QCOMPARE(listedFirst, text);
    QCOMPARE(compactFirst, text);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 256; ++c) {
            const QString listed = list.at(r).at(c).toString();
            const QString compact = rows.text(r, c);
            QCOMPARE(listed.size(), text.size());
            QVERIFY2(listed.constData() == listedFirst.constData() &&
                             compact.constData() == compactFirst.constData(),
                     qPrintable(QStringLiteral("row %1, column %2 holds a copy").arg(r).arg(c)));
        }
    }
}

void TestExcelHostile::repeatsDroppedWithinTwiceTheLimit_data()
{
    QTest::addColumn<QList<QByteArray>>("references");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("two cells of a row") << QList<QByteArray>({"A2", "B2"}) << QStringList({"2|3"});
    QTest::newRow("the cells of two rows")
            << QList<QByteArray>({"A2", "A3"}) << QStringList({"2", "3"});
}

void TestExcelHostile::repeatsDroppedWithinTwiceTheLimit()
{
    // Cells given in turn come out of order each time: compact rows keep them until limit
    // more are stored, then put them in place, so that a sheet of few cells given many times
    // is read as a sheet of few cells, as the list of lists reads it.
    QFETCH(QList<QByteArray>, references);
    QFETCH(QStringList, rows);
    constexpr qint64 kLimit = 10;
    ExcelRows compact;
    compact.addText(1, 1, QStringLiteral("h"));
    for (int round = 0; round < 1000; ++round) {
        for (int i = 0; i < references.size(); ++i) {
            int row = 0;
            int column = 0;
            QVERIFY(QXlsx::CellRange::parseReference(references.at(i).constData(),
                                                     references.at(i).size(), row, column));
            if (round < 999)
                compact.addText(row, column, QStringLiteral("1"));
            else
                compact.addNumber(row, column, i + 2, false, false);
            QVERIFY(compact.fitsValues(kLimit));
            QVERIFY(compact.valueCount() <= 2 * kLimit + 1);
        }
    }
    compact.finish(false);
    QCOMPARE(hostileJoined(compact.header()), QStringLiteral("h"));
    QStringList read;
    for (int r = 0; r < compact.rowCount(); ++r)
        read.append(hostileJoined(compact.row(r)));
    QCOMPARE(read, rows);
    // The list of lists reads the same sheet alike.
    const QString path = m_tmp.filePath(QStringLiteral("inturn.xlsx"));
    QVERIFY(hostileWrite(path, HostileWorkbooks::repeatedCells(references, 1000)));
    QCOMPARE(hostileReadList(path).rows, QStringList(QStringLiteral("h")) + rows);
    QCOMPARE(hostileReadRows(path).rows, QStringList(QStringLiteral("h")) + rows);
    // More cells than the limit, each given once and out of order, are over it.
    ExcelRows many;
    for (int c = 1; c <= kLimit + 1; ++c) {
        many.addText(1, kLimit + 2 - c, QStringLiteral("v"));
        QCOMPARE(many.fitsValues(kLimit), c <= kLimit);
    }
}

void TestExcelHostile::xlsRecordLengthLies_data()
{
    // Record kind x lie: the first record of each kind in the globals and in the sheets of
    // a workbook LibreOffice wrote and of one of the kinds it has fewer of, each given a
    // length it does not have.
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArray>("damaged");
    Xls::CompoundFile file;
    QVERIFY(file.open(QStringLiteral(KT_TEST_DATA_DIR "/libreoffice_people.xls")));
    QByteArray people;
    QVERIFY(file.readRootStream(QStringLiteral("Workbook"), people));
    const QList<QPair<const char *, QByteArray>> streams = {{"LibreOffice", people},
                                                            {"hand-made", hostileXlsStream()}};
    for (const auto &source : streams) {
        const QByteArray &stream = source.second;
        for (const quint32 pos : hostileFirstRecords(stream)) {
            const quint16 code = quint16(uchar(stream[pos]) | (uchar(stream[pos + 1]) << 8));
            const int length = quint16(uchar(stream[pos + 2]) | (uchar(stream[pos + 3]) << 8));
            for (const int lie : {0, length - 1, length + 1, length + 7, 0xFFFF}) {
                if (lie < 0 || lie == length)
                    continue;
                QByteArray damaged = stream;
                damaged[pos + 2] = char(lie & 0xFF);
                damaged[pos + 3] = char(lie >> 8);
                QTest::addRow("%s: 0x%04x at %u, length %d for %d", source.first, code, pos, lie,
                              length)
                        << HostileW::compoundFile(stream) << HostileW::compoundFile(damaged);
            }
        }
    }
}

void TestExcelHostile::xlsRecordLengthLies()
{
    // Each read gives the sheet as it is, or the rows before the damage with a warning
    // (logged with the record's offset, and one for the operator), or is refused saying
    // why; both paths the same.
    QFETCH(QByteArray, stream);
    QFETCH(QByteArray, damaged);
    const QString truthPath = m_tmp.filePath(QStringLiteral("truth.xls"));
    const QString path = m_tmp.filePath(QStringLiteral("damaged.xls"));
    QVERIFY(hostileWrite(truthPath, stream));
    QVERIFY(hostileWrite(path, damaged));
    const QStringList truth = hostileReadList(truthPath).rows;
    QVERIFY(truth.size() > 2);
    const HostileRead list = hostileReadList(path);
    const HostileRead compact = hostileReadRows(path);
    QCOMPARE(compact.rows, list.rows);
    QCOMPARE(compact.warning, list.warning);
    for (const HostileRead &read : {list, compact}) {
        const QString said = read.messages.join(QLatin1Char('\n'));
        if (read.rows.isEmpty()) {
            QVERIFY2(said.contains(QRegularExpression(
                             QStringLiteral("cannot read .*damaged.xls.*(offset|can be read)"))),
                     qPrintable(said));
        } else if (read.warning.isEmpty()) {
            QCOMPARE(read.rows, truth);
            QVERIFY2(said.isEmpty(), qPrintable(said));
        } else {
            QVERIFY(read.rows.size() < truth.size() || read.rows == truth);
            QCOMPARE(read.rows, truth.mid(0, read.rows.size()));
            QVERIFY2(said.contains(QRegularExpression(QStringLiteral(
                             "damaged.xls.*the sheet is damaged, only its first \\d+ rows are "
                             "read: the record 0x[0-9a-f]{4} at offset \\d+"))),
                     qPrintable(said));
            QVERIFY(read.warning.contains(QLatin1String("damaged.xls")));
        }
    }
}

void TestExcelHostile::xlsDamageKeepsTheRowsBefore()
{
    // A NUMBER of length 0 in row 4 of the hand-made sheet: the rows before the row of the
    // last cell read (it may go on in the damaged record) are read, with the warning the
    // importing pages show; the header is never turned into a number.
    QByteArray stream = hostileXlsStream();
    const int at = stream.indexOf(HostileW::number(4, 0, 4.0));
    QVERIFY(at > 0);
    stream[at + 2] = '\0';
    const QString path = m_tmp.filePath(QStringLiteral("number0.xls"));
    QVERIFY(hostileWrite(path, HostileW::compoundFile(stream)));
    const HostileRead read = hostileReadRows(path);
    QCOMPARE(read.rows, QStringList({"a|b|c|dd", "1.5|100|lab|true", "7|8|9|ft"}));
    QCOMPARE(read.warning,
             AppLanguageTr::withArgs("TK_SheetReadInPart", {QDir::toNativeSeparators(path), "3"}));
    QCOMPARE(hostileReadList(path).rows, read.rows);
    // Broken off in its first row, a sheet gives nothing, saying why.
    stream = hostileXlsStream();
    const int header = stream.indexOf(HostileW::labelSst(0, 1, 1));
    stream[header + 2] = '\x0e';
    QVERIFY(hostileWrite(path, HostileW::compoundFile(stream)));
    const HostileRead none = hostileReadRows(path);
    QVERIFY(none.rows.isEmpty());
    QVERIFY2(none.messages.join(QString()).contains(
                     QStringLiteral(
                             "the sheet is damaged before its first data row: the record 0x00fd at "
                             "offset %1 is 14 bytes long, its kind takes 10")
                             .arg(header - 0)),
             qPrintable(none.messages.join(QString())));
}

QTEST_GUILESS_MAIN(TestExcelHostile)
#include "tst_excelhostile.moc"
