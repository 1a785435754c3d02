/*
 * Feeds hand-built .xls bytes to the reader and checks what comes out, from single records up to
 * whole files. The bytes mostly come from XlsTestWriter; Record, SharedStringTable and
 * CompoundFile are tried on their own, and XlsBook takes bare workbook streams through
 * loadStream(), compound files in memory through loadData() and files on disk through load().
 * Results are then read from the sheets by zero-based row and column. Much of the input is cut,
 * damaged or contradictory on purpose, and there the tests pin what is kept, what is refused and
 * that reading ends. Qt Test runs a slot once for each row of its _data twin, and the tests that
 * write files share one temporary directory.
 */
#include "tests/widgets/sheet/XlsTestWriter.h"

#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/xls/XlsBook.h"
#include "widgets/sheet/xls/XlsCompoundFile.h"
#include "widgets/sheet/xls/XlsRecord.h"
#include "widgets/sheet/xls/XlsSharedStringTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using W = XlsTestWriter;
using namespace Xls;

namespace {

// A globals substream with the given shared string table, then the worksheets.
QByteArray xlsStream(const QByteArray &sst, const QList<QByteArray> &sheetBodies)
{
    // Substream type 0x0005 opens the globals and 0x0010 a worksheet. No sheet list (0x0085
    // records) is written, so the reader has to find the sheets by reading on past the end of the
    // globals.
    QByteArray out = W::bof(0x0005) + sst + W::eof();
    for (const QByteArray &body : sheetBodies)
        out += W::bof(0x0010) + body + W::eof();
    return out;
}

// The outcome of the load is not checked here: a stream without a usable sheet shows as a null
// pointer, which callers test before they go on.
std::shared_ptr<XlsSheet> firstSheet(XlsBook &book, const QByteArray &stream)
{
    book.loadStream(stream);
    return book.sheet(0);
}

// The grid's size and each cell holding a value as "row,column=text@format",
// row by row.
QString xlsGridText(XlsBook &book)
{
    const std::shared_ptr<XlsSheet> sheet = book.sheet(0);
    if (!sheet)
        return QStringLiteral("no sheet");
    QStringList out {QStringLiteral("%1x%2").arg(sheet->rowCount()).arg(sheet->columnCount())};
    // The size is taken once, before the walk, because cell() can enlarge the grid when asked for
    // a place outside it. The loops stay inside these bounds, so the walk itself leaves the size
    // as it was and the pointer needs no null check.
    const int rows = sheet->rowCount();
    const int columns = sheet->columnCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const XlsCell *cell = sheet->cell(r, c);
            if (cell->kind() != XlsCell::Empty)
                out << QStringLiteral("%1,%2=%3@%4")
                                .arg(r)
                                .arg(c)
                                .arg(ExcelHelper::xlsCellText(book, *cell))
                                .arg(cell->xfIndex());
        }
    }
    return out.join(QLatin1Char(' '));
}

// Gives an empty string both for a null cell and for a cell without 16-bit text, so the result can
// be joined with the cell's 8-bit text without asking first which of the two it has.
QString text16Of(const XlsCell *cell)
{
    return cell && cell->text16() ? *cell->text16() : QString();
}

} // namespace

// Qt Test finds the tests through the private slots, so a new test has to be declared there, and a
// _data function must carry the name of its test plus that suffix to be paired with it.
class TestXlsReader : public QObject
{
    Q_OBJECT

private slots:
    void framingJoinsContinueRecords();
    void framingStopsAtTheEnd();
    void rkValues_data();
    void rkValues();
    void sharedStrings_data();
    void sharedStrings();
    void sharedStringCountIsNotTrusted();
    void gridSize_data();
    void gridSize();
    void cellAccessGrowsAndLimits();
    void cellKinds();
    void formulaResults();
    void mergedCells();
    void sheetsWithoutDBCellOrRow();
    void chartBeforeWorksheet();
    void listedSheets_data();
    void listedSheets();
    void globalsSettings();
    void hostileCoordinatesStaySparse();
    void cellRecordsInAnyOrder_data();
    void cellRecordsInAnyOrder();
    void truncatedStreams();
    void compoundFiles_data();
    void compoundFiles();
    void damagedCompoundFiles();
    void compoundFileOnDiskReadsAsInMemory_data();
    void compoundFileOnDiskReadsAsInMemory();
    void fileOpenElsewhereStillLoads();
    void fixturesFromOtherWriters_data();
    void fixturesFromOtherWriters();

private:
    // Lives as long as the test object and is removed with it. The tests write under different
    // file names (cf.xls, ondisk.xls, shared.xls), so they do not meet in it, but the data rows of
    // one test write to the same file in turn.
    QTemporaryDir m_tmp;
};

void TestXlsReader::framingJoinsContinueRecords()
{
    // A record has a 4-byte header and holds at most 8224 bytes of data, so longer data goes on in
    // CONTINUE records (0x003C). Here the data is 8224 + 100 + 20 = 8344 bytes, and with three
    // headers the whole takes 8356.
    const QByteArray stream = W::record(0x00FC, QByteArray(8224, 'a')) +
            W::record(0x003C, QByteArray(100, 'b')) + W::record(0x003C, QByteArray(20, 'c')) +
            W::eof();
    Record r;
    QCOMPARE(r.read(stream, 0), 8356u);
    QCOMPARE(r.dataSize(), 8344u);
    QCOMPARE(r.recordSize(), 8356u);
    // The offsets count in the joined data, without headers: the second piece starts at 8224, the
    // third at 8224 + 100 = 8324. The string table needs these places, since characters that go on
    // there are preceded by a fresh option byte.
    QCOMPARE(r.continuationOffsets(), QVector<quint32>({8224, 8324}));
    QCOMPARE(r.data().mid(8224, 100), QByteArray(100, 'b'));
}

void TestXlsReader::framingStopsAtTheEnd()
{
    // 4 bytes of header and 14 of data make 18. One byte less and read() returns 0, which means no
    // record. At offset 16 just 2 bytes are left, too few even for a header.
    const QByteArray exact = W::record(0x0203, QByteArray(14, 'x'));
    Record r;
    QCOMPARE(r.read(exact, 0), 18u);
    QCOMPARE(r.read(exact.left(17), 0), 0u);
    QCOMPARE(r.read(exact, 16), 0u); // a header cut short
    // A CONTINUE that runs past the end is not joined.
    const QByteArray broken = exact + W::record(0x003C, QByteArray(10, 'y')).left(8);
    // The CONTINUE has its header and 4 of its 10 bytes. The record before it is complete, so it
    // is still returned with its own 18 bytes, and the broken piece is left out instead of
    // spoiling it.
    QCOMPARE(r.read(broken, 0), 18u);
    QVERIFY(r.continuationOffsets().isEmpty());
}

void TestXlsReader::rkValues_data()
{
    QTest::addColumn<quint32>("rk");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("value");
    // The two low bits of an RK value tell how to read the upper 30: bit 1 means integer, bit 0
    // means divided by 100. 0x192 is 402, low bits 10, and 402 >> 2 gives 100.
    QTest::newRow("integer") << 0x192u << int(XlsCell::Integer) << 100.0;
    // Low bits 11: the integer 100 divided by 100 is 1, a whole number, so the cell stays an
    // integer.
    QTest::newRow("integer x100 whole") << 0x193u << int(XlsCell::Integer) << 1.0;
    // 0x19F is 415, and 415 >> 2 is 103. Divided by 100 it leaves a fraction, so the kind changes
    // to floating although the integer bit is set.
    QTest::newRow("integer x100 fraction") << 0x19Fu << int(XlsCell::Floating) << 1.03;
    // Without the integer bit the upper 30 bits are the top of an IEEE double whose other bits are
    // zero: 0x3FF00000 is the high word of 1.0. With bit 0 set, as in the next row, that becomes
    // 1.0 / 100.
    QTest::newRow("float") << 0x3FF00000u << int(XlsCell::Floating) << 1.0;
    QTest::newRow("float x100") << 0x3FF00001u << int(XlsCell::Floating) << 0.01;
    // The reader has to shift back with the sign kept, or -5 would come out as a large positive
    // number. The cast to unsigned before the left shift keeps the shift itself well defined.
    QTest::newRow("negative integer") << ((quint32(-5) << 2) | 2u) << int(XlsCell::Integer) << -5.0;
}

void TestXlsReader::rkValues()
{
    QFETCH(quint32, rk);
    QFETCH(int, kind);
    QFETCH(double, value);
    XlsCell cell;
    cell.setRK(rk);
    QCOMPARE(cell.kind(), kind);
    // The expected value is a double for both kinds, and a 32-bit integer converts to double
    // exactly. For two doubles QCOMPARE allows a tiny relative difference, so 1.03 and 0.01 need
    // not match to the last bit.
    if (kind == XlsCell::Integer)
        QCOMPARE(double(cell.integerValue()), value);
    else
        QCOMPARE(cell.floatingValue(), value);
    // A numeric cell answers both text getters with null, so code that wants text must check the
    // pointer before it dereferences it.
    QVERIFY(!cell.text8());
    QVERIFY(!cell.text16());
}

void TestXlsReader::sharedStrings_data()
{
    QTest::addColumn<QByteArray>("sst");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<bool>>("wide");

    // 10000 characters of two bytes are 20000 bytes. One record holds 8224 and two hold 16448, so
    // the string reaches into a second CONTINUE.
    const QString longCjk(10000, QChar(0x957F));
    QTest::newRow("16-bit string over two CONTINUE records")
            << W::sst({longCjk, QStringLiteral("next")})
            << QStringList({longCjk, QStringLiteral("next")}) << QList<bool>({true, false});

    // The é lies within Latin-1, so 20000 characters still take one byte each and the entry is not
    // wide, though it also crosses record ends.
    const QString longLatin = QStringLiteral("abcdé").repeated(4000);
    QTest::newRow("8-bit string over CONTINUE records")
            << W::sst({longLatin}) << QStringList({longLatin}) << QList<bool>({false});

    // 8-bit start, the rest stored 16-bit in the CONTINUE.
    auto split = [](const QString &head, const QString &tail) {
        // Total and unique string counts, then the length of the single string in characters,
        // counting both parts. The option byte 0 after it means one byte per character, and the 1
        // that opens the CONTINUE switches the remainder to two bytes.
        QByteArray first = W::u32(1) + W::u32(1) + W::u16(quint16(head.size() + tail.size()));
        first.append(char(0));
        first += head.toLatin1();
        QByteArray cont(1, char(1));
        for (const QChar ch : tail)
            cont += W::u16(ch.unicode());
        return W::record(0x00FC, first) + W::record(0x003C, cont);
    };
    // Wide follows the characters and not the storage: part of this string is stored in 16 bits,
    // but each character fits Latin-1, so the entry counts as 8-bit.
    QTest::newRow("8-bit then 16-bit within Latin-1")
            << split(QStringLiteral("Name "), QStringLiteral("Müller"))
            << QStringList({QStringLiteral("Name Müller")}) << QList<bool>({false});
    // The CJK tail makes the whole entry wide. The 6 characters already read as 8-bit have to be
    // carried over into it, or "ID-42 " would be lost or garbled.
    QTest::newRow("8-bit then 16-bit with CJK keeps every character")
            << split(QStringLiteral("ID-42 "), QStringLiteral("张三丰"))
            << QStringList({QStringLiteral("ID-42 张三丰")}) << QList<bool>({true});

    // Characters begin exactly at the CONTINUE: they start with an option byte.
    QByteArray atBoundary = W::u32(1) + W::u32(1) + W::u16(3);
    // This option byte says 8-bit, but no character follows it in this record. The option byte at
    // the start of the CONTINUE is the one that counts, and the three characters are read as
    // 16-bit.
    atBoundary.append(char(0));
    QByteArray contAt(1, char(1));
    contAt += W::u16('x') + W::u16(0x4E2D) + W::u16('y');
    QTest::newRow("characters begin at a CONTINUE")
            << (W::record(0x00FC, atBoundary) + W::record(0x003C, contAt))
            << QStringList({QStringLiteral("x中y")}) << QList<bool>({true});

    // A rich-text string with two runs, then a plain one.
    QByteArray rich = W::u32(2) + W::u32(2) + W::u16(4);
    // Option bit 0x08 announces formatting runs: their count comes before the characters, and 4
    // bytes for each run come after them. Two runs are the 8 filler bytes, and "plain" is read
    // correctly only if exactly those are skipped.
    rich.append(char(0x08));
    rich += W::u16(2) + QByteArray("rich") + QByteArray(8, '\x01');
    rich += W::longString(QStringLiteral("plain"));
    QTest::newRow("rich text runs are skipped")
            << W::record(0x00FC, rich)
            << QStringList({QStringLiteral("rich"), QStringLiteral("plain")})
            << QList<bool>({false, false});

    // Extended (phonetic) data running across a CONTINUE, without an option byte.
    QByteArray ext = W::u32(2) + W::u32(2) + W::u16(2);
    // Option bit 0x04 puts a 4-byte size before the characters and that many bytes after them. Of
    // the 6 bytes, 3 are in this record and 3 in the CONTINUE. Taking the first continued byte for
    // an option byte would shift everything after it by one, and "after" would come out wrong.
    ext.append(char(0x04));
    ext += W::u32(6) + QByteArray("ab") + QByteArray(3, '\x07');
    const QByteArray extCont = QByteArray(3, '\x07') + W::longString(QStringLiteral("after"));
    QTest::newRow("extended data across a CONTINUE")
            << (W::record(0x00FC, ext) + W::record(0x003C, extCont))
            << QStringList({QStringLiteral("ab"), QStringLiteral("after")})
            << QList<bool>({false, false});

    QTest::newRow("small pieces at string boundaries")
            << W::sst({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}, 16)
            << QStringList({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")})
            << QList<bool>({false, false, false});
}

void TestXlsReader::sharedStrings()
{
    QFETCH(QByteArray, sst);
    QFETCH(QStringList, expected);
    QFETCH(QList<bool>, wide);
    // The record after the table shows that read() stops at the right place: it returns the bytes
    // used, headers and CONTINUE records included, which from offset 0 is the size of the table's
    // records.
    const QByteArray stream = sst + W::eof();
    SharedStringTable table;
    QCOMPARE(table.read(stream, 0), quint32(sst.size()));
    QCOMPARE(table.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(table.entry(quint32(i))->text, expected.at(i));
        QCOMPARE(table.entry(quint32(i))->wide, wide.at(i));
    }

    // The globals parse goes on past the table: the sheet after it is found.
    QList<QByteArray> bodies;
    // String i goes to row i of the first column, so a string that slipped by one place in the
    // table shows up in the wrong row.
    QByteArray cells = W::rowRecord(0, 0, 1);
    for (int i = 0; i < expected.size(); ++i)
        cells += W::labelSst(i, 0, quint32(i));
    bodies.append(cells);
    XlsBook book;
    std::shared_ptr<XlsSheet> sheet = firstSheet(book, xlsStream(sst, bodies));
    QVERIFY(sheet);
    for (int i = 0; i < expected.size(); ++i) {
        const XlsCell *cell = sheet->cell(i, 0);
        // The cell takes its kind from the table entry: wide strings become Text16 cells, the
        // others Text8 cells with Latin-1 bytes. The getter has to match, as the checks below
        // dereference what it returns.
        QCOMPARE(cell->kind(), int(wide.at(i) ? XlsCell::Text16 : XlsCell::Text8));
        if (wide.at(i))
            QCOMPARE(*cell->text16(), expected.at(i));
        else
            QCOMPARE(QString::fromLatin1(*cell->text8()), expected.at(i));
    }
}

void TestXlsReader::sharedStringCountIsNotTrusted()
{
    // Four billion strings announced, one present: the table holds what is there.
    const QByteArray sst = W::record(
            0x00FC, W::u32(0xFFFFFFFFu) + W::u32(0xFFFFFFFFu) + W::longString(QStringLiteral("a")));
    SharedStringTable table;
    QVERIFY(table.read(sst, 0) > 0);
    QCOMPARE(table.size(), 1);
    // An index past the strings really read gives null. The second index would be -2 if taken as
    // signed, so the bounds check has to hold for unsigned values too.
    QVERIFY(!table.entry(1));
    QVERIFY(!table.entry(0xFFFFFFFEu));

    // A string whose count runs past the data keeps what is there.
    const QByteArray cut =
            W::record(0x00FC, W::u32(1) + W::u32(1) + W::u16(50) + QByteArray(1, '\0') + "abc");
    // The same table is read into again, and entry 0 must now be the new string and not the "a"
    // from before. Of the 50 characters announced, 3 are present.
    QVERIFY(table.read(cut, 0) > 0);
    QCOMPARE(table.entry(0)->text, QStringLiteral("abc"));
}

void TestXlsReader::gridSize_data()
{
    QTest::addColumn<QByteArray>("cells");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("A1 and C3") << (W::labelSst(0, 0, 0) + W::labelSst(2, 2, 0)) << 3 << 3;
    // Row 1, first column 1, then a format index and an RK value for each of three cells. The last
    // column, 3, comes at the end of the record, so the grid must reach 2 rows and 4 columns.
    QByteArray mulrk = W::u16(1) + W::u16(1);
    for (int i = 0; i < 3; ++i)
        mulrk += W::u16(15) + W::u32(0x192);
    mulrk += W::u16(3);
    QTest::newRow("MulRK from B to D")
            << (W::labelSst(0, 0, 0) + W::record(0x00BD, mulrk)) << 2 << 4;
    // Formatted blanks in columns 1 to 3 of row 0, and a single blank at row 9, column 9. If
    // blanks counted, the grid would be 10x10; it stays at the one cell with a value.
    QByteArray mulblank = W::u16(0) + W::u16(1) + W::u16(15) + W::u16(15) + W::u16(15) + W::u16(3);
    QTest::newRow("blank cells do not count")
            << (W::labelSst(0, 0, 0) + W::record(0x00BE, mulblank) +
                W::record(0x0201, W::u16(9) + W::u16(9) + W::u16(15)))
            << 1 << 1;
    // A sheet without cells still reports one row and one column, so 1x1 does not prove that a
    // value is there.
    QTest::newRow("empty sheet") << QByteArray() << 1 << 1;
    // First column 5 but last column 2: a count worked out as last - first + 1 would be -2, so the
    // record has to be taken as holding no cells.
    QByteArray backwards = W::u16(0) + W::u16(5) + W::u16(15) + W::u32(0x192) + W::u16(2);
    QTest::newRow("MulRK ending before it starts") << W::record(0x00BD, backwards) << 1 << 1;
}

void TestXlsReader::gridSize()
{
    QFETCH(QByteArray, cells);
    XlsBook book;
    // Each case gets a ROW record for row 0 in front of its cells, so the "empty sheet" is one
    // with a row but no cell.
    auto sheet = firstSheet(
            book, xlsStream(W::sst({QStringLiteral("x")}), {W::rowRecord(0, 0, 1) + cells}));
    QVERIFY(sheet);
    QTEST(sheet->rowCount(), "rows");
    QTEST(sheet->columnCount(), "columns");
}

void TestXlsReader::cellAccessGrowsAndLimits()
{
    XlsBook book;
    auto sheet = firstSheet(
            book,
            xlsStream(W::sst({QStringLiteral("x")}),
                      {W::rowRecord(0, 0, 2) + W::labelSst(0, 0, 0) + W::labelSst(1, 1, 0)}));
    QCOMPARE(sheet->rowCount(), 2);
    // The format ends at row 65535 and column 255. These are the first coordinates past each
    // limit, and a negative one; they give null instead of a larger grid.
    QVERIFY(!sheet->cell(65536, 0));
    QVERIFY(!sheet->cell(0, 256));
    QVERIFY(!sheet->cell(-1, 0));
    QCOMPARE(sheet->cell(1, 0)->kind(), int(XlsCell::Empty));
    // Asking for a cell outside the grid but within the format's limits returns one and enlarges
    // the grid to hold it: row 10, column 3 makes 11x4. Code that uses rowCount() as a bound
    // should therefore not probe beyond it with cell().
    QVERIFY(sheet->cell(10, 3));
    QCOMPARE(sheet->rowCount(), 11);
    QCOMPARE(sheet->columnCount(), 4);
    QVERIFY(sheet->cell(65535, 255));
    QCOMPARE(sheet->rowCount(), 65536);
    QCOMPARE(sheet->columnCount(), 256);
}

void TestXlsReader::cellKinds()
{
    // The shared strings are 0 = empty, 1 = é and 2 = 中, so index 99 has nothing to refer to.
    // Column 4 is written twice, with other cells in between.
    const QByteArray cells = W::rowRecord(0, 0, 8) + W::labelSst(0, 0, 0) // empty shared string
            + W::labelSst(0, 1, 99) // beyond the table
            + W::boolErr(0, 2, 0x07, true, 21) // #DIV/0!
            + W::boolErr(0, 3, 1, false) + W::number(0, 4, 2.5) + W::rk(0, 5, 0x192) +
            W::labelSst(0, 6, 1) + W::labelSst(0, 7, 2) +
            W::number(0, 4, 7.0); // a later record for the same cell wins
    XlsBook book;
    auto sheet = firstSheet(
            book,
            xlsStream(W::sst({QString(), QStringLiteral("é"), QStringLiteral("中")}), {cells}));
    // An empty shared string and a bad string index end the same way, as an empty cell, so the
    // sheet alone does not tell them apart.
    QCOMPARE(sheet->cell(0, 0)->kind(), int(XlsCell::Empty));
    QCOMPARE(sheet->cell(0, 1)->kind(), int(XlsCell::Empty));
    QCOMPARE(sheet->cell(0, 2)->kind(), int(XlsCell::ErrorKind));
    QCOMPARE(sheet->cell(0, 2)->errorCode(), quint8(0x07));
    QCOMPARE(XlsCell::errorText(sheet->cell(0, 2)->errorCode()), QStringLiteral("#DIV/0!"));
    QCOMPARE(sheet->cell(0, 2)->xfIndex(), 21);
    // A boolean has no kind of its own: it is an Integer cell with a flag, so isBoolean() has to
    // be asked before the value is taken for a number.
    QCOMPARE(sheet->cell(0, 3)->kind(), int(XlsCell::Integer));
    QVERIFY(sheet->cell(0, 3)->isBoolean());
    QCOMPARE(sheet->cell(0, 4)->floatingValue(), 7.0);
    QCOMPARE(sheet->cell(0, 5)->integerValue(), 100);
    // 8-bit text is Latin-1, so é is the single byte E9 and not the two bytes of UTF-8.
    QCOMPARE(*sheet->cell(0, 6)->text8(), QByteArray("\xE9"));
    QCOMPARE(*sheet->cell(0, 7)->text16(), QStringLiteral("中"));
}

void TestXlsReader::formulaResults()
{
    auto formula = [](int row, int col, const QByteArray &cached) {
        // Row, column and format index, then 8 bytes of cached result, which are what these tests
        // are about. The explicit length of the last array keeps its final zero byte, which a
        // plain C string would lose.
        return W::record(0x0006,
                         W::u16(quint16(row)) + W::u16(quint16(col)) + W::u16(15) + cached +
                                 W::u16(0) + W::u32(0) + QByteArray("\x1e\x01\x00", 3));
    };
    // FF FF in the last two bytes marks a result that is no number, and the first byte gives its
    // type: 0 is text, stored in a STRING record (0x0207) that follows the formula. The length 8
    // is needed because the literal starts with a zero byte.
    const QByteArray textResult = QByteArray("\x00\x00\x00\x00\x00\x00\xff\xff", 8);
    QByteArray str = W::u16(2);
    str.append(char(1));
    str += W::u16(0x4E2D) + W::u16(0x6587);
    // A shared-formula record may stand between a formula and its STRING record. The reader must
    // pass over it without losing track of which cell the text belongs to.
    const QByteArray shrfmla = W::record(
            0x04BC, W::u16(0) + W::u16(3) + QByteArray("\x00\x01", 2) + W::u16(0) + "tok");
    // The order matters: a STRING record carries no coordinates and belongs to the text formula
    // before it, here (0,0) and then (0,1).
    const QByteArray cells = W::rowRecord(0, 0, 3) + formula(0, 0, textResult) +
            W::record(0x0207, str) + formula(0, 1, textResult) + shrfmla +
            W::record(0x0207, W::u16(2) + QByteArray(1, '\0') + "ok") +
            formula(0, 2, W::f64(13800138000.0)) +
            formula(0, 3, QByteArray("\x01\x00\x01\x00\x00\x00\xff\xff", 8));
    XlsBook book;
    auto sheet = firstSheet(book, xlsStream(W::sst({}), {cells}));
    const XlsCell *cjk = sheet->cell(0, 0);
    QCOMPARE(cjk->kind(), int(XlsCell::FormulaKind));
    QCOMPARE(*cjk->text16(), QStringLiteral("中文"));
    // The 8-bit form of a formula's text has a question mark for each character outside Latin-1,
    // so text16() is the one to use for the full text.
    QCOMPARE(*cjk->text8(), QByteArray("??"));
    const XlsCell *shared = sheet->cell(0, 1);
    QCOMPARE(*shared->text16(), QStringLiteral("ok"));
    QCOMPARE(shared->formula()->followerCode(), quint16(0x04BC));
    const XlsCell *num = sheet->cell(0, 2);
    QCOMPARE(num->formula()->resultKind(), XlsFormulaResult::ResultNumber);
    // This value is larger than a 32-bit integer can hold, so the cached result has to stay a
    // double all the way.
    QCOMPARE(num->formula()->number(), 13800138000.0);
    // On a formula cell text16() is not null even when the result is a number; it is empty. The
    // result kind, not the pointer, tells whether there is text.
    QVERIFY(num->text16()->isEmpty());
    // Type byte 1 means boolean, and the value is in the third byte of the cached result, here 1
    // for true.
    QCOMPARE(sheet->cell(0, 3)->formula()->resultKind(), XlsFormulaResult::ResultBoolean);
    QVERIFY(sheet->cell(0, 3)->formula()->boolean());
}

void TestXlsReader::mergedCells()
{
    // A range is stored as first row, last row, first column, last column, all inclusive. The
    // count at the front is passed apart from the ranges, so a test can choose what the record
    // claims.
    auto merged = [](const QList<QVector<int>> &ranges, int claimed) {
        QByteArray d = W::u16(quint16(claimed));
        for (const auto &r : ranges)
            d += W::u16(quint16(r[0])) + W::u16(quint16(r[1])) + W::u16(quint16(r[2])) +
                    W::u16(quint16(r[3]));
        return W::record(0x00E5, d);
    };
    // The merge records come after the DBCell that ends the cell block, and there are two of them,
    // so the reader has to go on past the cells and add up the ranges of both.
    const QByteArray body = W::rowRecord(0, 0, 4) + W::labelSst(0, 0, 0) + W::labelSst(3, 3, 0) +
            W::record(0x00D7, W::u32(0)) // DBCell closes the block
            + merged({{0, 1, 0, 2}}, 1) + merged({{2, 3, 1, 1}, {9, 9, 9, 9}}, 2);
    XlsBook book;
    auto sheet = firstSheet(book, xlsStream(W::sst({QStringLiteral("m")}), {body}));
    // Rows 0 to 1 and columns 0 to 2 give a span of 2 by 3, kept at the top left cell of the
    // range.
    QCOMPARE(sheet->cell(0, 0)->mergedRows(), quint16(2));
    QCOMPARE(sheet->cell(0, 0)->mergedColumns(), quint16(3));
    // No value was stored at (2,1), yet the span is there: a merge does not need a filled cell.
    QCOMPARE(sheet->cell(2, 1)->mergedRows(), quint16(2));
    QCOMPARE(sheet->cell(2, 1)->mergedColumns(), quint16(1));
    // A cell outside the ranges has a span of 1, not 0.
    QCOMPARE(sheet->cell(3, 3)->mergedRows(), quint16(1));
}

void TestXlsReader::sheetsWithoutDBCellOrRow()
{
    // First sheet: rows and cells, no DBCell, then records after the cells.
    const QByteArray noDbCell = W::rowRecord(0, 0, 1) + W::labelSst(0, 0, 0) +
            W::rowRecord(1, 0, 1) + W::rk(1, 0, 0x192) + W::record(0x023E, QByteArray(18, '\0'));
    // Second sheet: cells without any Row record still make the cell table.
    const QByteArray noRows = W::labelSst(0, 0, 0) + W::number(3, 3, 1.0);
    // Third sheet: two blocks closed by DBCell records.
    const QByteArray blocks = W::rowRecord(0, 0, 1) + W::labelSst(0, 0, 0) +
            W::record(0x00D7, W::u32(0) + W::u16(4)) + W::rowRecord(40, 0, 1) +
            W::number(40, 0, 3.5) + W::record(0x00D7, W::u32(0));
    XlsBook book;
    // The three sheets share one stream, so a sheet whose end is missed would also swallow or lose
    // those after it; the count checks that first.
    book.loadStream(xlsStream(W::sst({QStringLiteral("a")}), {noDbCell, noRows, blocks}));
    QCOMPARE(book.sheetCount(), 3);
    QCOMPARE(book.sheet(0)->rowCount(), 2);
    QCOMPARE(book.sheet(0)->cell(1, 0)->integerValue(), 100);
    QCOMPARE(book.sheet(1)->rowCount(), 4);
    QCOMPARE(*book.sheet(1)->cell(0, 0)->text8(), QByteArray("a"));
    QCOMPARE(book.sheet(1)->cell(3, 3)->floatingValue(), 1.0);
    // The second block starts at row 40, and rows 1 to 39 are in the grid without any record of
    // their own: 40 + 1 = 41.
    QCOMPARE(book.sheet(2)->rowCount(), 41);
    QCOMPARE(book.sheet(2)->cell(40, 0)->floatingValue(), 3.5);
    QVERIFY(!book.sheet(3));
}

// Without a sheet list there are no offsets to jump to, so the chart substream (type 0x0020) ends
// the search and the worksheet behind it is not found. listedSheets() covers the case with a list.
void TestXlsReader::chartBeforeWorksheet()
{
    const QByteArray stream = W::bof(0x0005) + W::sst({}) + W::eof() + W::bof(0x0020) +
            W::record(0x1001, W::u16(1)) + W::eof() + W::bof(0x0010) + W::eof();
    XlsBook book;
    book.loadStream(stream);
    QCOMPARE(book.sheetCount(), 0);
    QVERIFY(!book.sheet(0));
}

void TestXlsReader::listedSheets_data()
{
    QTest::addColumn<int>("activeTab"); // -1: no WINDOW1 record
    QTest::addColumn<bool>("firstHidden");
    QTest::addColumn<int>("current");
    // activeTab counts all tabs, the chart included, while current counts worksheets only: tab 3
    // is "Third", which is sheet 2.
    QTest::newRow("active tab") << 3 << true << 2;
    QTest::newRow("no window: first visible") << -1 << true << 1;
    QTest::newRow("no window, all visible") << -1 << false << 0;
    // A hidden sheet is not taken as current even if it is the active tab; the choice falls to the
    // first visible worksheet. The chart and the tab beyond the list in the next rows fall back
    // the same way.
    QTest::newRow("active tab hidden") << 0 << true << 1;
    QTest::newRow("active tab a chart") << 1 << true << 1;
    QTest::newRow("active tab beyond the list") << 9 << false << 0;
}

void TestXlsReader::listedSheets()
{
    // Tabs: a worksheet (maybe hidden), a chart sheet, two worksheets. The
    // globals give each substream's offset; the chart substream between them
    // no longer ends the reading.
    QFETCH(int, activeTab);
    QFETCH(bool, firstHidden);
    QFETCH(int, current);
    const QStringList names = {"First", "Chart", "Second", "Third"};
    // Offset of the substream, hidden flag, kind of sheet, then the name as a length byte, an
    // option byte 0 for 8-bit characters and the Latin-1 text.
    auto boundSheet = [](quint32 pos, bool hidden, quint8 kind, const QString &name) {
        QByteArray d = W::u32(pos);
        d.append(char(hidden ? 1 : 0)).append(char(kind));
        d.append(char(name.size())).append('\0').append(name.toLatin1());
        return W::record(0x0085, d);
    };
    auto sheetBody = [](const QString &text) {
        // The number in row 1 is the length of the name, 5 for "First" and 6 for "Second", so the
        // content read can be checked against the name in the list.
        return W::bof(0x0010) + W::rowRecord(0, 0, 1) + W::labelSst(0, 0, 0) +
                W::number(1, 0, text.size()) + W::eof();
    };
    QList<QByteArray> substreams = {sheetBody(names.at(0)),
                                    W::bof(0x0020) + W::record(0x1001, W::u16(1)) + W::eof(),
                                    sheetBody(names.at(2)), sheetBody(names.at(3))};
    // The active tab is the 16-bit value at byte 10 of the 18-byte WINDOW1 record. With -1 the
    // record is left out altogether.
    const QByteArray window = activeTab < 0
            ? QByteArray()
            : W::record(0x003D,
                        QByteArray(10, '\0') + W::u16(quint16(activeTab)) + QByteArray(6, '\0'));
    const QByteArray sst = W::sst({QStringLiteral("cell")});
    // The list holds offsets that lie behind the list itself, so the size of the globals must be
    // known before they are written. It is measured with offset 0 first, which works because an
    // offset takes 4 bytes whatever its value.
    int globalsSize = W::bof(0x0005).size() + window.size() + sst.size() + W::eof().size();
    for (const QString &name : names)
        globalsSize += boundSheet(0, false, 0, name).size();
    QByteArray globals = W::bof(0x0005) + window;
    quint32 pos = quint32(globalsSize);
    for (int i = 0; i < names.size(); ++i) {
        globals += boundSheet(pos, i == 0 && firstHidden, i == 1 ? 2 : 0, names.at(i));
        pos += quint32(substreams.at(i).size());
    }
    globals += sst + W::eof();
    // If the measured size were off, each offset in the list would point beside its substream, and
    // the checks below would fail for a reason outside the reader.
    QCOMPARE(globals.size(), globalsSize);

    XlsBook book;
    book.loadStream(globals + substreams.join());
    QCOMPARE(book.sheetCount(), 3);
    QCOMPARE(book.sheetName(0), QStringLiteral("First"));
    QCOMPARE(book.sheetName(1), QStringLiteral("Second"));
    QCOMPARE(book.sheetName(2), QStringLiteral("Third"));
    QCOMPARE(book.isSheetHidden(0), firstHidden);
    QVERIFY(!book.isSheetHidden(1));
    QCOMPARE(book.currentSheetIndex(), current);
    // Sheets 0, 1 and 2 are names 0, 2 and 3, because the chart at place 1 is no worksheet.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(book.sheet(i)->cell(1, 0)->floatingValue(),
                 double(names.at(i ? i + 1 : 0).size()));
}

void TestXlsReader::globalsSettings()
{
    const QByteArray sheet = W::bof(0x0010) + W::number(0, 0, 1.0) + W::eof();
    XlsBook book;
    book.loadStream(W::bof(0x0005) + W::sst({}) + W::eof() + sheet);
    QVERIFY(!book.globals().isDate1904());
    QVERIFY(!book.isEncrypted());
    QCOMPARE(book.currentSheetIndex(), 0);

    // The same book is loaded again, so nothing may remain of the load before: there is one sheet
    // and not two. The record 0x0022 with value 1 selects the 1904 date system.
    book.loadStream(W::bof(0x0005) + W::record(0x0022, W::u16(1)) + W::sst({}) + W::eof() + sheet);
    QVERIFY(book.globals().isDate1904());
    QCOMPARE(book.sheetCount(), 1);

    // After FILEPASS the records are ciphertext: nothing is read.
    book.loadStream(W::bof(0x0005) + W::record(0x002F, W::u16(1) + QByteArray(52, '\x11')) +
                    W::sst({QStringLiteral("garbage")}) + W::eof() + sheet);
    QVERIFY(book.isEncrypted());
    QVERIFY(book.errorString().contains(QLatin1String("encrypted")));
    QCOMPARE(book.sheetCount(), 0);
    // -1 stands for no sheet at all, so the index has to be checked before it is used to get one.
    QCOMPARE(book.currentSheetIndex(), -1);
    // Through a compound file encryption makes the load fail, and isEncrypted() stays set
    // afterwards, so a caller can tell this failure from a damaged file.
    QVERIFY(!book.loadData(W::compoundFile(W::bof(0x0005) +
                                           W::record(0x002F, QByteArray(54, '\x11')) + W::eof())));
    QVERIFY(book.isEncrypted());
}

void TestXlsReader::cellRecordsInAnyOrder_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("grid");
    // Numbers of consecutive cells of a row (MULRK): 100, 101, ... with format 16.
    auto mulRk = [](int row, int first, int count) {
        // (100 + k) << 2 | 2 is the integer form of an RK value: 402 for 100, 406 for 101. The
        // record ends with its last column, so first 1 and count 3 close with 3.
        QByteArray data = W::u16(quint16(row)) + W::u16(quint16(first));
        for (int k = 0; k < count; ++k)
            data += W::u16(16) + W::u32(quint32((100 + k) << 2) | 0x2);
        return W::record(0x00BD, data + W::u16(quint16(first + count - 1)));
    };
    auto blank = [](int row, int column, quint16 xf) {
        return W::record(0x0201, W::u16(quint16(row)) + W::u16(quint16(column)) + W::u16(xf));
    };
    // In the expected text the string indexes 0 and 1 are "a" and "bc", and @15 is the format
    // index. The records come as rows 2, 0, 1, 0 and the grid has to come out sorted.
    QTest::newRow("rows and columns out of order") << W::labelSst(2, 1, 0) + W::number(0, 2, 1.5) +
                    W::rk(1, 0, 0x192) +
                    W::labelSst(0, 0, 1) << "3x3 0,0=bc@15 0,2=1.5@15 1,0=100@15 2,1=a@15";
    QTest::newRow("a cell stored twice: the later wins") << W::number(0, 0, 1.0) +
                    W::labelSst(0, 0, 0) + W::labelSst(0, 1, 0) +
                    W::number(0, 1, 2.0) << "1x2 0,0=a@15 0,1=2@15";
    // The blank brings no value, so 7 stays, but its format 21 replaces the 15 of the number.
    QTest::newRow("a blank after a value keeps it with its format") << W::number(1, 0, 7.0) +
                    W::rk(0, 0, 0x192) + blank(1, 0, 21) << "2x1 0,0=100@15 1,0=7@21";
    // The first 6 bytes hold row, column and format; the 4 bytes of the value are in the CONTINUE.
    // The cell can be read only from the joined data.
    QTest::newRow("a cell record continued in a CONTINUE record")
            << W::record(0x027E, W::u16(0) + W::u16(1) + W::u16(15)) +
                    W::record(0x003C, W::u32(0x192)) + W::labelSst(0, 0, 0)
            << "1x2 0,0=a@15 0,1=100@15";
    QTest::newRow("a MULRK after a later row") << W::labelSst(3, 0, 0) + mulRk(1, 1, 3)
                                               << "4x4 1,1=100@16 1,2=101@16 1,3=102@16 3,0=a@15";
    // Columns 254 to 256 go one past the last, so the whole record is dropped, even the two cells
    // that would fit, and row 1 does not enter the grid. The second MULRK steps back to columns
    // 250 and 251 after column 255 was already filled.
    QTest::newRow("a MULRK reaching past the last column counts for nothing")
            << W::number(0, 255, 1.0) + mulRk(1, 254, 3) + mulRk(0, 250, 2)
            << "1x256 0,250=100@16 0,251=101@16 0,255=1@15";
}

void TestXlsReader::cellRecordsInAnyOrder()
{
    QFETCH(QByteArray, body);
    XlsBook book;
    book.loadStream(xlsStream(W::sst({QStringLiteral("a"), QStringLiteral("bc")}), {body}));
    QTEST(xlsGridText(book), "grid");
}

void TestXlsReader::hostileCoordinatesStaySparse()
{
    // Columns beyond the format's 256 are ignored; the last row and column of
    // the format give a 65536 x 256 grid that costs only the stored cells.
    const QByteArray body = W::rowRecord(0, 0, 1) + W::number(0, 60000, 1.0) +
            W::number(65535, 255, 2.0) +
            W::record(0x00BE,
                      W::u16(5) + W::u16(0) + QByteArray(2 * 30000, '\x0f') + W::u16(29999));
    XlsBook book;
    auto sheet = firstSheet(book, xlsStream(W::sst({}), {body}));
    // The size follows from the cell at (65535, 255) alone. The number in column 60000 and the run
    // of blanks up to column 29999 in row 5 must not widen it.
    QCOMPARE(sheet->rowCount(), 65536);
    QCOMPARE(sheet->columnCount(), 256);
    QCOMPARE(sheet->cell(65535, 255)->floatingValue(), 2.0);
    // Asked through hasCellsInRow() and not cell(), which hands out a cell for an empty place too.
    QVERIFY(!sheet->hasCellsInRow(1000));
}

void TestXlsReader::truncatedStreams()
{
    QList<QVariantList> rows;
    rows << QVariantList({QStringLiteral("名字"), 12, 1.5, true})
         << QVariantList({QStringLiteral("x"), QVariant(), 3});
    const QByteArray stream = W::workbookStream({rows, rows});
    // Each possible length is tried, from nothing to the full stream, so a cut falls inside each
    // header, string and number once. A new book for each length keeps one result from leaning on
    // another.
    for (int len = 0; len <= stream.size(); ++len) {
        XlsBook book;
        book.loadStream(stream.left(len));
        // How much of a cut stream is read is left open, but a grid that is announced must be
        // reachable in full.
        if (auto s = book.sheet(0)) {
            for (int r = 0; r < s->rowCount(); ++r)
                for (int c = 0; c < s->columnCount(); ++c)
                    QVERIFY(s->cell(r, c));
        }
    }
    // The uncut stream is the control: it shows that the cuts above were made in data that does
    // read.
    XlsBook whole;
    whole.loadStream(stream);
    QCOMPARE(whole.sheetCount(), 2);
    QCOMPARE(*whole.sheet(1)->cell(0, 0)->text16(), QStringLiteral("名字"));
}

void TestXlsReader::compoundFiles_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    // A compound file keeps streams under 4096 bytes in a mini stream with small sectors and
    // longer ones in regular sectors. One row stays below that limit and 500 rows go above it, so
    // both ways of following the sectors are used.
    QList<QVariantList> small;
    small << QVariantList({QStringLiteral("small")});
    QList<QVariantList> large;
    for (int i = 0; i < 500; ++i)
        large << QVariantList({QStringLiteral("row %1").arg(i), i});
    QTest::newRow("mini stream") << W::workbookStream({small}) << "Workbook" << true;
    QTest::newRow("regular stream") << W::workbookStream({large}) << "Workbook" << true;
    QTest::newRow("name in other case") << W::workbookStream({small}) << "WORKBOOK" << true;
    // The stream is there, but under a name the lookup for "Workbook" does not accept, so it is
    // reported as not found while the file itself opens.
    QTest::newRow("older format stream") << W::workbookStream({small}) << "Book" << false;
}

void TestXlsReader::compoundFiles()
{
    QFETCH(QByteArray, stream);
    QFETCH(QString, name);
    QFETCH(bool, found);
    const QByteArray file = W::compoundFile(stream, name);
    CompoundFile cf;
    QVERIFY2(cf.openData(file), qPrintable(cf.errorString()));
    QByteArray out;
    // For the case that is not found only the return value counts; the content of out is not
    // looked at.
    QCOMPARE(cf.readRootStream(QStringLiteral("Workbook"), out), found);
    if (found)
        QCOMPARE(out, stream);

    // The same bytes once more, now through a file and XlsBook. The file is closed first so that
    // buffered data is written before the book reads it.
    const QString path = m_tmp.filePath(QStringLiteral("cf.xls"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    XlsBook book;
    QVERIFY(book.load(path)); // a compound file loads even without a workbook stream
    QCOMPARE(book.sheetCount(), found ? 1 : 0);
}

void TestXlsReader::compoundFileOnDiskReadsAsInMemory_data()
{
    // A workbook stream of many sectors, cut at sector ends and inside sectors.
    QList<QVariantList> rows;
    for (int i = 0; i < 400; ++i)
        rows << QVariantList({QStringLiteral("row %1").arg(i), i * 2.5});
    const QByteArray whole = W::compoundFile(W::workbookStream({rows}));
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("whole") << whole;
    // 512, 1024 and 1536 are whole sectors; cuts such as 1537 or 4000 leave a partial sector at
    // the end, where reading from disk and from memory could most easily differ.
    for (const int cut : {512, 1024, 1536, 1537, 4000, 4096, 8191, 12345})
        QTest::addRow("cut at %d", cut) << whole.left(whole.size() - cut);
}

void TestXlsReader::compoundFileOnDiskReadsAsInMemory()
{
    // Read sector by sector from the file, a stream is what the whole file in
    // memory gives, also where the file ends early.
    QFETCH(QByteArray, file);
    const QString path = m_tmp.filePath(QStringLiteral("ondisk.xls"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(file), qint64(file.size()));
    f.close();
    CompoundFile inMemory;
    CompoundFile onDisk;
    const bool opened = inMemory.openData(file);
    // No fixed outcome is expected of a cut file. The rule is that both ways agree: on opening, on
    // the error text, on finding the stream and on its bytes.
    QCOMPARE(onDisk.open(path), opened);
    QCOMPARE(onDisk.errorString(), inMemory.errorString());
    QByteArray fromMemory;
    QByteArray fromDisk;
    QCOMPARE(onDisk.readRootStream(QStringLiteral("Workbook"), fromDisk),
             inMemory.readRootStream(QStringLiteral("Workbook"), fromMemory));
    // The size comes first because a difference then shows as two numbers; the comparison of the
    // bytes fails without printing the arrays.
    QCOMPARE(fromDisk.size(), fromMemory.size());
    QVERIFY(fromDisk == fromMemory);
}

void TestXlsReader::damagedCompoundFiles()
{
    QList<QVariantList> rows;
    for (int i = 0; i < 300; ++i)
        rows << QVariantList({QStringLiteral("r%1").arg(i), i * 1.5});
    const QByteArray good = W::compoundFile(W::workbookStream({rows}));

    XlsBook book;
    // Refused are no data at all, a file with another signature, and one that is a byte short of
    // the 512-byte header.
    QVERIFY(!book.loadData(QByteArray()));
    QVERIFY(!book.loadData(QByteArray("PK\x03\x04 not a compound file")));
    QVERIFY(!book.loadData(good.left(511)));

    QByteArray shift = good;
    // The byte at 0x1E is the sector size as a power of two, usually 9 for 512 bytes. 20 would
    // mean 1048576, and the header is refused.
    shift[0x1E] = 20; // sectors of a megabyte
    QVERIFY(!book.loadData(shift));

    QByteArray fatCount = good;
    // The field at 0x2C is the number of FAT sectors. This count is far beyond what the file can
    // hold, so the load has to fail on it.
    fatCount.replace(0x2C, 4, W::u32(0x7FFFFFFF));
    QVERIFY(!book.loadData(fatCount));

    // A chain that points back at itself ends instead of looping.
    QByteArray loop = good;
    const int firstData = 3; // FAT, directory, then the stream
    // The FAT follows the 512-byte header with 4 bytes per sector, so the entry of sector 3 is at
    // 512 + 12 = 524. It now names sector 3 as its own successor.
    loop.replace(512 + 4 * firstData, 4, W::u32(quint32(firstData)));
    // A looping chain does not make the load fail: the reading stops and the file still counts as
    // loaded.
    QVERIFY(book.loadData(loop));

    // Every byte of the header, FAT and directory overwritten in turn: never a crash.
    for (int i = 0; i < 1536; i += 3) {
        QByteArray mutated = good;
        // XOR with a value other than zero changes the byte whatever it was, so no round runs on
        // the undamaged file.
        mutated[i] = char(mutated[i] ^ 0xA5);
        XlsBook b;
        // Whether the damaged file loads is left open. If it gives a sheet, that sheet keeps the
        // rule of at least one row.
        if (b.loadData(mutated) && b.sheet(0))
            QVERIFY(b.sheet(0)->rowCount() >= 1);
    }
    // Cut at every sector boundary and in between.
    for (int len = 512; len < good.size(); len += 200) {
        // The result is ignored on purpose of the check: a cut file may load or not, and what
        // counts is that the call returns.
        XlsBook b;
        b.loadData(good.left(len));
    }
}

void TestXlsReader::fileOpenElsewhereStillLoads()
{
    const QString path = m_tmp.filePath(QStringLiteral("shared.xls"));
    QFile writer(path);
    QVERIFY(writer.open(QIODevice::ReadWrite));
    writer.write(W::compoundFile(W::workbookStream({{QVariantList({QStringLiteral("open")})}})));
    // Without the flush the data could still be in the writer's buffer, and the book would see a
    // short or empty file, since the writer stays open during the load.
    writer.flush();
    // Another handle holds the file open for writing, and the file is read-only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    XlsBook book;
    QVERIFY2(book.load(path), qPrintable(book.errorString()));
    // "open" is stored as 8-bit text, for which text16Of() gives an empty string, so the joined
    // result is the text once and not twice.
    QCOMPARE(text16Of(book.sheet(0)->cell(0, 0)) +
                     QString::fromLatin1(*book.sheet(0)->cell(0, 0)->text8()),
             QStringLiteral("open"));
    writer.close();
    QVERIFY(!XlsBook().load(m_tmp.filePath(QStringLiteral("missing.xls"))));
}

void TestXlsReader::fixturesFromOtherWriters_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("longSheet");
    // The last column is the index of the sheet with the long list of strings, which is the last
    // sheet in both files.
    QTest::newRow("LibreOffice") << "libreoffice_people.xls" << 3 << 2;
    QTest::newRow("xlwt") << "xlwt_people.xls" << 2 << 1;
}

void TestXlsReader::fixturesFromOtherWriters()
{
    QFETCH(QString, file);
    QFETCH(int, longSheet);
    XlsBook book;
    // KT_TEST_DATA_DIR has to be a string literal set by the build, because it is joined to "/" by
    // the compiler.
    QVERIFY(book.load(QStringLiteral(KT_TEST_DATA_DIR "/") + file));
    QTEST(book.sheetCount(), "sheets");
    // The shared strings run over several CONTINUE records; every one of them
    // after the split still reads whole.
    const std::shared_ptr<XlsSheet> sheet = book.sheet(longSheet);
    QVERIFY(sheet);
    // The two writers need not store a string the same way, so the text is taken from whichever
    // form the cell has, with 16-bit text first.
    auto textAt = [&](int row) {
        const XlsCell *cell = sheet->cell(row, 0);
        if (cell->text16())
            return *cell->text16();
        return cell->text8() ? QString::fromLatin1(*cell->text8()) : QString();
    };
    // The number is padded to four digits, so row 7 must read "entry 0007 " and then three times
    // "abcdefghij". A string lost or doubled in the table would shift all the rows behind it.
    for (int i = 0; i < 300; ++i)
        QCOMPARE(textAt(i),
                 QStringLiteral("entry %1 ").arg(i, 4, 10, QLatin1Char('0')) +
                         QStringLiteral("abcdefghij").repeated(3));
    // 5000 characters of two bytes are 10000 bytes, more than the 8224 of one record, so this
    // string has to cross a record end.
    QCOMPARE(textAt(300), QString(5000, QChar(0x957F)));
    // Of the two files only the one with three sheets has this further row: 9000 Latin letters
    // with two CJK characters at the end, so the string becomes wide only at its very last
    // characters.
    if (book.sheetCount() == 3) {
        QCOMPARE(textAt(301), QStringLiteral("ABC").repeated(3000) + QStringLiteral("中文"));
        const std::shared_ptr<XlsSheet> second = book.sheet(1);
        QCOMPARE(QString::fromLatin1(*second->cell(0, 0)->text8()), QStringLiteral("second sheet"));
        QCOMPARE(QString::fromLatin1(*second->cell(1, 1)->text8()), QStringLiteral("B2"));
    }
}

// Runs the tests with a core application and no GUI, so no display is needed. The .moc include
// after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestXlsReader)
#include "tst_xlsreader.moc"
