/*
 * Drives ExcelHelper against real workbook files and checks what comes back as plain texts.
 * Workbooks are either fixtures saved by other programs or bytes built in memory by the helpers
 * below, written to a temporary folder and then read by path. Most read tests take a file twice,
 * through getExcelList() for padded lists of values and through getExcelRows() for compact rows,
 * and require both to agree. Write tests save with setExcel(), then inspect the package, the
 * finish signal, the returned result and what is left in the folder. Expected failures are
 * announced beforehand as log warnings, so their wording is part of what is tested.
 */
#include "app/i18n/AppLanguageTr.h"
#include "tests/common/TimeZoneScope.h"
#include "tests/platform/xlsx/StoredZip.h"
#include "tests/widgets/sheet/XlsTestWriter.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/ExcelRows.h"

#include "platform/xlsx/xlsxdocument.h"
#include "platform/xlsx/xlsxzipreader.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using W = XlsTestWriter;

namespace {

// The macro is joined to "/" by literal concatenation at compile time, so the build has to define
// it as a quoted string, not as bare text.
QString xlsFixture(const char *name)
{
    return QStringLiteral(KT_TEST_DATA_DIR "/") + QLatin1String(name);
}

// These fixtures live with the tests of the xlsx library and are found through the source folder,
// so moving or renaming a file there breaks tests here as well.
QString xlsxFixture(const char *name)
{
    return QStringLiteral(KT_SOURCE_DIR "/tests/platform/xlsx/data/") + QLatin1String(name);
}

// Flattens values with QVariant::toString(), so a null value and an empty text look the same and
// the number 7 equals the text "7". Tests that care about the type check userType() separately.
QStringList texts(const QVariantList &row)
{
    QStringList out;
    for (const QVariant &v : row)
        out.append(v.toString());
    return out;
}

// Opening for writing truncates, so a test may write the same name again for every data row
// without old bytes staying behind a shorter new file. Callers wrap the result in QVERIFY, as a
// missing folder only shows as false.
bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Keeps the cell boundaries, unlike joinedRows(), so it suits sheets whose texts or widths should
// be compared cell by cell.
QList<QStringList> allTexts(const QList<QVariantList> &rows)
{
    QList<QStringList> out;
    for (const QVariantList &row : rows)
        out.append(texts(row));
    return out;
}

// A package of two worksheets: "Big" first, "Small" second and active.
QByteArray twoSheetPackage(const QByteArray &bigSheet, const QByteArray &smallSheet)
{
    // The placeholders are filled with QByteArray::replace(), which changes the array in place.
    // That is why each use below starts from a fresh copy of this template.
    const QByteArray rel = "<Relationship Id=\"%1\" Type=\"x/worksheet\" Target=\"%2\"/>";
    // The sheets are tied together by relationship ids: "a" leads to big.xml and "b" to small.xml,
    // both relative to the xl folder. activeTab counts from 0, so 1 selects "Small"; a reader that
    // simply took the first sheet would return the big one.
    return StoredZip::archive({
            {QStringLiteral("_rels/.rels"),
             "<Relationships><Relationship Id=\"r1\" Type=\"x/officeDocument\" "
             "Target=\"xl/workbook.xml\"/></Relationships>"},
            {QStringLiteral("xl/workbook.xml"),
             "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
             "relationships\"><bookViews><workbookView activeTab=\"1\"/></bookViews><sheets>"
             "<sheet name=\"Big\" sheetId=\"1\" r:id=\"a\"/>"
             "<sheet name=\"Small\" sheetId=\"2\" r:id=\"b\"/></sheets></workbook>"},
            {QStringLiteral("xl/_rels/workbook.xml.rels"),
             "<Relationships>" + QByteArray(rel).replace("%1", "a").replace("%2", "big.xml") +
                     QByteArray(rel).replace("%1", "b").replace("%2", "small.xml") +
                     "</Relationships>"},
            {QStringLiteral("xl/big.xml"), bigSheet},
            {QStringLiteral("xl/small.xml"), smallSheet},
    });
}

// A worksheet of rows x columns numbers, without cell references (as the
// format allows), about 17 bytes of XML a cell.
QByteArray numberSheet(int rowCount, int columnCount)
{
    // Cell values run on across rows: with 70 columns, row 0 holds 0 to 69 and row 1 starts at 70.
    // As neither rows nor cells carry a reference, a reader must place them by their order.
    QByteArray xml = "<worksheet><sheetData>";
    // Only a hint that spares reallocations: a cell is 14 bytes of markup plus its digits, and the
    // array still grows when the digits need more. For 30,000 x 70 cells the product is 37.8
    // million, well inside an int.
    xml.reserve(rowCount * columnCount * 18 + 64);
    for (int r = 0; r < rowCount; ++r) {
        xml += "<row>";
        for (int c = 0; c < columnCount; ++c)
            xml += "<c><v>" + QByteArray::number(r * columnCount + c) + "</v></c>";
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

// A one-sheet XLSX package: the sheet's rows (XML), the styles part when given,
// the 1904 date system when asked.
QByteArray xlsxBook(const QByteArray &rowsXml, const QByteArray &stylesXml = QByteArray(),
                    bool date1904 = false)
{
    // The empty second argument is the shared string table, so rows given here have to carry their
    // texts inline; a cell of type "s" would have nothing to point to. The tests that need shared
    // strings call minimalPackage() themselves.
    auto parts = StoredZip::minimalPackage("<worksheet><sheetData>" + rowsXml +
                                                   "</sheetData></worksheet>",
                                           QByteArray(), stylesXml);
    // Relies on the second part of the minimal package being the workbook XML. If that order
    // changed, replace() would find no "<sheets>" and silently leave the book in the 1900 system,
    // and the 1904 tests would then fail on their dates.
    if (date1904)
        parts[1].second.replace("<sheets>", "<workbookPr date1904=\"1\"/><sheets>");
    return StoredZip::archive(parts);
}

// The text goes into the XML as it is, without escaping, so it must not contain "&" or "<".
// Leading U+FEFF characters pass through as UTF-8, which leadingByteOrderMarkKept_data() depends
// on.
QByteArray inlineCell(const QByteArray &ref, const QString &text)
{
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text.toUtf8() + "</t></is></c>";
}

// The style is an index into the cell formats of xlsxStyles(), where 0 is the general format.
// Without a type no t attribute is written and the value counts as a number; the tests pass "s"
// for a shared string index, "b" for a boolean, "e" for an error and "d" for an ISO 8601 date.
QByteArray valueCell(const QByteArray &ref, const QByteArray &value, int style = 0,
                     const QByteArray &type = QByteArray())
{
    return "<c r=\"" + ref + "\" s=\"" + QByteArray::number(style) + "\"" +
            (type.isEmpty() ? QByteArray() : " t=\"" + type + "\"") + "><v>" + value + "</v></c>";
}

// rowCount rows of five numbers (row r: r * 10 to r * 10 + 4, the first 0 to 4) and a text
// "far" at XFD1.
QByteArray fiveNumbersAndXfd1(int rowCount)
{
    // XFD is the last column a sheet can have: 24 * 676 + 6 * 26 + 4 = 16,384. Its text sits in
    // row 1, which becomes the header, so every row below has to be padded to that width when read
    // as lists.
    QByteArray rowsXml = "<row r=\"1\">";
    for (int c = 0; c < 5; ++c)
        rowsXml += valueCell(QByteArray(1, char('A' + c)) + "1", QByteArray::number(c));
    rowsXml += inlineCell("XFD1", QStringLiteral("far")) + "</row>";
    for (int r = 2; r <= rowCount; ++r) {
        // Row r starts at r * 10, so the last row tells whether rows were lost or shifted: for 400
        // rows it must read 4000 to 4004.
        rowsXml += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int c = 0; c < 5; ++c)
            rowsXml += valueCell(QByteArray(1, char('A' + c)) + QByteArray::number(r),
                                 QByteArray::number(r * 10 + c));
        rowsXml += "</row>";
    }
    return rowsXml;
}

// Styles whose cell formats 1, 2, ... have the given number formats: a
// number is a built-in format, anything else a format code.
QByteArray xlsxStyles(const QStringList &formats)
{
    // The list of cell formats starts with a general one, so the format at index i of the argument
    // is style i + 1. A cell given style 0, the default of valueCell(), therefore keeps plain
    // numbers.
    QByteArray numFmts;
    QByteArray xfs = "<xf numFmtId=\"0\"/>";
    for (int i = 0; i < formats.size(); ++i) {
        bool builtin = false;
        int id = formats.at(i).toInt(&builtin);
        if (!builtin) {
            // Custom formats are numbered from 164, the ids below being left to built-in ones. The
            // id follows the index, also past a built-in entry: "[h]:mm:ss", "[mm]:ss", "46",
            // "hh:mm:ss" get 164, 165, 46 and 167.
            id = 164 + i;
            numFmts += "<numFmt numFmtId=\"" + QByteArray::number(id) + "\" formatCode=\"" +
                    formats.at(i).toUtf8() + "\"/>";
        }
        xfs += "<xf numFmtId=\"" + QByteArray::number(id) + "\"/>";
    }
    return "<styleSheet><numFmts>" + numFmts + "</numFmts><cellXfs>" + xfs +
            "</cellXfs></styleSheet>";
}

// An XLS workbook of one sheet (its cell records): cell formats 16, 17, ...
// have the given number formats (as in xlsxStyles), the shared strings and
// the 1904 date system when asked.
QByteArray xlsBook(const QByteArray &cells, const QStringList &formats = {},
                   const QStringList &strings = {}, bool date1904 = false)
{
    // The globals come first in the stream, closed by their own end record, then the one worksheet
    // between its BOF and EOF. None of the globals written here lists the sheet, so the reader has
    // to find it as the substream that follows them.
    QByteArray globals = W::bof(0x0005);
    if (date1904)
        globals += W::record(0x0022, W::u16(1));
    // Collects one format id per requested format, built-in or custom, so that the loop over the
    // cell formats can look them up by position.
    QVector<int> ids;
    for (int i = 0; i < formats.size(); ++i) {
        bool builtin = false;
        int id = formats.at(i).toInt(&builtin);
        if (!builtin) {
            id = 164 + i;
            globals += W::record(0x041E, W::u16(quint16(id)) + W::longString(formats.at(i)));
        }
        ids.append(id);
    }
    // Sixteen plain formats are written before the requested ones, so the first request is cell
    // format 16, the second 17. Format 15, the only one of the sixteen with zero flags, is the
    // plain one that the RSTRING record in readsAsOtherReaders_data() names. A record body is
    // always 20 bytes: three 16-bit fields and 14 zero bytes.
    for (int i = 0; i < 16 + ids.size(); ++i)
        globals += W::record(0x00E0,
                             W::u16(0) + W::u16(quint16(i < 16 ? 0 : ids.at(i - 16))) +
                                     W::u16(i < 15 ? 0xFFF5 : 0) + QByteArray(14, '\0'));
    globals += W::sst(strings) + W::eof();
    // The cell records are copied in unchanged and in the given order. That lets a test leave out
    // ROW records or put column 255 before column 0.
    return W::compoundFile(globals + W::bof(0x0010) + cells + W::eof());
}

// Rows as texts, each row's cells joined by "|".
QStringList joinedRows(const QList<QVariantList> &rows)
{
    // Padding stays visible in the joined form: "h|" is a row of two cells with the second one
    // empty, and "|3" one whose first is empty.
    QStringList out;
    for (const QVariantList &row : rows)
        out.append(texts(row).join(QLatin1Char('|')));
    return out;
}

// The header and the rows, each joined by "|".
QStringList headerAndRows(const QVariantList &header, const QList<QVariantList> &rows)
{
    // The header is always the first entry, even when it is empty, so the result has one more
    // entry than there are rows. Both kinds of read are brought into this form to be compared.
    return QStringList(texts(header).join(QLatin1Char('|'))) + joinedRows(rows);
}

// The same as getExcelRows() reads path; a cell's text() differing from its
// row()'s text shows as "text() differs".
QStringList compactRowsOf(const QString &path)
{
    // The result of the read is not checked here. A refused read leaves no rows, which then shows
    // as a difference in the caller's comparison.
    ExcelRows compact;
    ExcelHelper::instance()->getExcelRows(path, compact);
    QList<QVariantList> rows;
    for (int r = 0; r < compact.rowCount(); ++r) {
        rows.append(compact.row(r));
        for (int c = 0; c < compact.columnCount(); ++c) {
            // Reads the same cell in two ways, singly with text() and through the expanded row().
            // A difference is planted in the returned list instead of being asserted, because
            // QCOMPARE expands to a plain return and cannot be used in a function that returns a
            // value. row() has to give columnCount() values, as at(c) accepts no index beyond the
            // list.
            if (compact.text(r, c) != rows.last().at(c).toString())
                rows.last()[c] = QStringLiteral("text() differs");
        }
    }
    return headerAndRows(compact.header(), rows);
}

// The header row of the "people" fixtures in both formats. The XLS test demands exactly these six
// columns, the XLSX test only that the header begins with them.
const QStringList kPeopleHeader = {QStringLiteral("姓名"), QStringLiteral("编号"),
                                   QStringLiteral("电话"), QStringLiteral("出生日期"),
                                   QStringLiteral("在职"), QStringLiteral("备注")};

} // namespace

// Qt Test runs the private slots in the order of their declaration, initTestCase() first, and runs
// a slot once for each row that its namesake ending in _data adds. That order matters to
// singleInstance(), which should come before other slots have asked for the instance. The
// ExcelHelper instance and m_tmp are shared by the whole run, so a slot must not count on finding
// either of them unused.
class TestExcelHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void singleInstance();
    void isEmptyRow_data();
    void isEmptyRow();

    void xlsFromOtherWriters_data();
    void xlsFromOtherWriters();
    void xlsxFromOtherWriters_data();
    void xlsxFromOtherWriters();
    void upperCaseSuffixReadsAsXlsx();
    void readsAsOtherReaders_data();
    void readsAsOtherReaders();
    void valuesFarApartRead_data();
    void valuesFarApartRead();
    void leadingByteOrderMarkKept_data();
    void leadingByteOrderMarkKept();
    void isoDatesReadAsWallClock_data();
    void isoDatesReadAsWallClock();
    void valueTypesAsDocumented();
    void xlsxFirstRowEmptyAndZeroDate();
    void xlsNumbersAsText();
    void xlsxNumberTexts_data();
    void xlsxNumberTexts();
    void xlsxNumbersKeepTheirTexts();
    void dates1904_data();
    void dates1904();
    void xlsxTimeOnlyCells();
    void xlsxEscapes_data();
    void xlsxEscapes();
    void encryptedWorkbooks_data();
    void encryptedWorkbooks();
    void xlsxOtherSheetsDoNotCount();
    void xlsxFormattedFarCellWidensNothing();
    void sameWorkbookBothFormats_data();
    void sameWorkbookBothFormats();

    void writeMarksRed_data();
    void writeMarksRed();
    void writeReplacesOldFile();
    void writeEmptyAndFailures();
    void writeRefusesTooLongText();
    void ourWritesReadBack();
    void writeEscapesWhatXmlForbids();
    void writeRefusals_data();
    void writeRefusals();
    void writeStreamsInlineStrings();
    void writeOnAFullDisk();
    void writeThroughSymbolicLinks();

    void badFiles_data();
    void badFiles();
    void hugeGridIsRefused();
    void concurrentReads();

private:
    // One folder for the whole run, removed with the test object. Slots that check what else a
    // save leaves behind create a folder of their own, because files of earlier slots pile up in
    // this one.
    QTemporaryDir m_tmp;
};

// If this check fails, Qt Test skips the other slots, so they can take the folder for granted.
void TestExcelHelper::initTestCase()
{
    QVERIFY(m_tmp.isValid());
}

// Four pool threads ask for the instance at once, while no earlier slot has created it, so the
// first construction itself is contested. result() waits for each thread, and the pointer must be
// the one the main thread gets. Placed after a read test this would only compare an instance that
// already exists.
void TestExcelHelper::singleInstance()
{
    QList<QFuture<ExcelHelper *>> seen;
    for (int i = 0; i < 4; ++i)
        seen.append(QtConcurrent::run([] { return ExcelHelper::instance(); }));
    for (QFuture<ExcelHelper *> &f : seen)
        QCOMPARE(f.result(), ExcelHelper::instance());
}

// A row counts as empty when none of its values has any text, whether it is null, an empty string
// or there are no values at all. A single space or a number 0 is content, so such rows must
// survive a read.
void TestExcelHelper::isEmptyRow_data()
{
    QTest::addColumn<QVariantList>("row");
    QTest::addColumn<bool>("empty");
    QTest::newRow("no values") << QVariantList() << true;
    QTest::newRow("empty texts and nulls")
            << QVariantList({QString(), QVariant(), QStringLiteral("")}) << true;
    QTest::newRow("a space") << QVariantList({QString(), QStringLiteral(" ")}) << false;
    QTest::newRow("zero") << QVariantList({0}) << false;
}

void TestExcelHelper::isEmptyRow()
{
    QFETCH(QVariantList, row);
    QTEST(ExcelHelper::isEmptyRow(row), "empty");
}

// The two programs' booleans come out as different texts, 1 and 0 from one fixture, true and false
// from the other. The expected texts are therefore columns of the table and not constants in the
// test.
void TestExcelHelper::xlsFromOtherWriters_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("boolTrue");
    QTest::addColumn<QString>("boolFalse");
    QTest::newRow("LibreOffice") << xlsFixture("libreoffice_people.xls") << "1"
                                 << "0";
    QTest::newRow("xlwt") << xlsFixture("xlwt_people.xls") << "true"
                          << "false";
}

// Only the first five cells of the first row are compared, while the next two rows are compared
// whole. The fixtures may hold more than the three rows looked at here; the XLSX counterpart
// expects exactly three.
void TestExcelHelper::xlsFromOtherWriters()
{
    QFETCH(QString, path);
    QFETCH(QString, boolTrue);
    QFETCH(QString, boolFalse);
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(texts(header), kPeopleHeader);
    // Has to come before the at() calls below: with fewer rows they would run past the end of the
    // list instead of reporting a failure.
    QVERIFY(rows.size() >= 3);
    // Numbers come out as their text; dates as dates; the empty row is dropped.
    QCOMPARE(texts(rows.at(0)).mid(0, 5),
             QStringList({QStringLiteral("张三"), QStringLiteral("1001"),
                          QStringLiteral("13800138000"), QStringLiteral("1990-05-17"), boolTrue}));
    QCOMPARE(texts(rows.at(1)),
             QStringList({QStringLiteral("李四"), QStringLiteral("1002.5"), QStringLiteral("-42"),
                          QStringLiteral("2021-03-04 05:06:07"), boolFalse,
                          QStringLiteral("Café")}));
    QCOMPARE(texts(rows.at(2)),
             QStringList({QStringLiteral("王五"), QStringLiteral("0"), QStringLiteral("0.125"),
                          QStringLiteral("2000-01-01"), boolTrue, QStringLiteral("xxx")}));
    // Holds for every row, not just the ones compared above: rows are padded to the width of the
    // header, and values from XLS are texts, including numbers and booleans.
    for (const QVariantList &row : rows) {
        QCOMPARE(row.size(), header.size());
        for (const QVariant &v : row)
            QCOMPARE(v.userType(), int(QMetaType::QString));
    }
    QCOMPARE(compactRowsOf(path), headerAndRows(header, rows));
}

void TestExcelHelper::xlsxFromOtherWriters_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("boolTrue");
    QTest::addColumn<QString>("boolFalse");
    QTest::newRow("LibreOffice") << xlsxFixture("libreoffice_people.xlsx") << "1"
                                 << "0";
    QTest::newRow("openpyxl") << xlsxFixture("openpyxl_people.xlsx") << "true"
                              << "false";
}

// The fixtures may be wider than the six known columns, hence the mid() calls on the header and
// the rows. The full width is still checked through row.size() and through the comparison with the
// compact read.
void TestExcelHelper::xlsxFromOtherWriters()
{
    // The same texts as the XLS reader gives for the same workbook.
    QFETCH(QString, path);
    QFETCH(QString, boolTrue);
    QFETCH(QString, boolFalse);
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(texts(header).mid(0, 6), kPeopleHeader);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(texts(rows.at(0)).mid(0, 5),
             QStringList({QStringLiteral("张三"), QStringLiteral("1001"),
                          QStringLiteral("13800138000"), QStringLiteral("1990-05-17"), boolTrue}));
    QCOMPARE(texts(rows.at(1)).mid(0, 6),
             QStringList({QStringLiteral("李四"), QStringLiteral("1002.5"), QStringLiteral("-42"),
                          QStringLiteral("2021-03-04 05:06:07"), boolFalse,
                          QStringLiteral("Café")}));
    QCOMPARE(texts(rows.at(2)).mid(0, 6),
             QStringList({QStringLiteral("王五"), QStringLiteral("0"), QStringLiteral("0.125"),
                          QStringLiteral("2000-01-01"), boolTrue, QStringLiteral("xxx")}));
    for (const QVariantList &row : rows)
        QCOMPARE(row.size(), header.size());
    // Plain numbers stay numbers, whose texts are those above; dates are texts.
    QCOMPARE(rows.at(0).at(2).userType(), int(QMetaType::LongLong));
    // 1002.5 has a fraction and comes as a double, whereas 13800138000 above is whole and, being
    // too large for 32 bits, needs the 64-bit type. The date in the same row has already been
    // turned into its text.
    QCOMPARE(rows.at(1).at(1).userType(), int(QMetaType::Double));
    QCOMPARE(rows.at(1).at(3).userType(), int(QMetaType::QString));
    QCOMPARE(compactRowsOf(path), headerAndRows(header, rows));
}

// QFile::copy() does not overwrite an existing file, so the two upper-case names must not be used
// by another slot working in m_tmp.
void TestExcelHelper::upperCaseSuffixReadsAsXlsx()
{
    const QString upper = m_tmp.filePath(QStringLiteral("PEOPLE.XLSX"));
    QVERIFY(QFile::copy(xlsxFixture("openpyxl_people.xlsx"), upper));
    QVariantList header;
    QCOMPARE(ExcelHelper::instance()->getExcelList(upper, header).size(), 3);
    QCOMPARE(header.first(), QVariant(QStringLiteral("姓名")));

    // An XLS workbook named .XLS goes to the XLS reader whatever the case.
    const QString xls = m_tmp.filePath(QStringLiteral("PEOPLE.XLS"));
    QVERIFY(QFile::copy(xlsFixture("xlwt_people.xls"), xls));
    header.clear();
    QVERIFY(!ExcelHelper::instance()->getExcelList(xls, header).isEmpty());
}

// Each entry gives a file name, the bytes to store under it, the expected header and the expected
// rows, joined by "|". Name and content are separate columns so that they can contradict each
// other.
void TestExcelHelper::readsAsOtherReaders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("headerText");
    QTest::addColumn<QStringList>("rows");

    // The format comes from the content, not from the name.
    const QByteArray package = xlsxBook("<row r=\"1\">" + inlineCell("A1", "h") +
                                        "</row><row r=\"2\">" + valueCell("A2", "7") + "</row>");
    // The same tiny sheet as the package above, a header "h" and the number 7, so the rows that
    // swap the suffixes can expect identical results from either format.
    const QByteArray xls = W::compoundFile(
            W::workbookStream({{QVariantList({QStringLiteral("h")}), QVariantList({7})}}));
    // A package under an .xls name. Choosing the reader by suffix would hand it to the XLS reader
    // and fail.
    QTest::newRow("xlsx named xls")
            << "package.xls" << package << QString("h") << QStringList {"7"};
    QTest::newRow("xlsm") << "macros.xlsm" << package << QString("h") << QStringList {"7"};
    QTest::newRow("xlsx without suffix")
            << "nosuffix" << package << QString("h") << QStringList {"7"};
    // The opposite case: an XLS compound file called .xlsx still has to reach the XLS reader.
    QTest::newRow("xls named xlsx") << "binary.xlsx" << xls << QString("h") << QStringList {"7"};
    // Rows and cells out of order, a cell stored twice: each to its place, the later one wins.
    QTest::newRow("xlsx out of order")
            << "order.xlsx"
            << xlsxBook("<row r=\"3\">" + valueCell("B3", "3") + "</row><row r=\"1\">" +
                        inlineCell("A1", "h") + "</row><row r=\"2\">" + valueCell("B2", "2") +
                        valueCell("A2", "1") + valueCell("B2", "22") + "</row>")
            << QString("h|") << QStringList {"1|22", "|3"};

    // Texts held in the cell record (LABEL, and RSTRING with formatting runs).
    const QByteArray rstring = W::record(0x00D6,
                                         W::u16(1) + W::u16(1) + W::u16(15) +
                                                 W::longString(QStringLiteral("rich")) + W::u16(0));
    // The second and third arguments of a ROW record are the first column and the one after the
    // last, so 0 and 2 cover columns 0 and 1. The rich text lies at row 1, column 1 with no
    // formatting runs and must read like a plain label next to it.
    QTest::newRow("xls LABEL records")
            << "label.xls"
            << xlsBook(W::rowRecord(0, 0, 2) + W::label(0, 0, QStringLiteral("name")) +
                       W::label(0, 1, QStringLiteral("说明")) + W::rowRecord(1, 0, 2) +
                       W::label(1, 0, QStringLiteral("é")) + rstring)
            << QString("name|说明") << QStringList {"é|rich"};

    // Cells before any ROW record, then a ROW record and its cells.
    QTest::newRow("xls cells without ROW record")
            << "norow.xls"
            << xlsBook(W::labelSst(0, 0, 0) + W::number(1, 0, 3.5) + W::number(1, 1, 4.0) +
                               W::rowRecord(2, 0, 1) + W::rk(2, 0, 0x192),
                       {}, {QStringLiteral("h")})
            << QString("h|") << QStringList {"3.5|4", "100|"};

    // ISO 8601 cells: a time of day alone, a date-time, a date.
    QTest::newRow("xlsx t=d")
            << "isodates.xlsx"
            << xlsxBook("<row r=\"1\">" + inlineCell("A1", "t") + "</row><row r=\"2\">" +
                        valueCell("A2", "08:30:00", 0, "d") + "</row><row r=\"3\">" +
                        valueCell("A3", "2024-01-15T08:30:00", 0, "d") + "</row><row r=\"4\">" +
                        valueCell("A4", "2024-01-15", 0, "d") + "</row>")
            << QString("t") << QStringList {"08:30:00", "2024-01-15 08:30:00", "2024-01-15"};

    // 26 hours with elapsed-time formats (and with a time of day, a date).
    const QStringList timeFormats = {"[h]:mm:ss", "[mm]:ss", "46", "hh:mm:ss"};
    // 26 / 24 is about 1.0833 days. Seventeen significant digits are enough to give back exactly
    // the same double, so the XLSX text and the XLS record below hold the same number.
    const QByteArray hours26 = QByteArray::number(26.0 / 24.0, 'g', 17);
    QTest::newRow("xlsx elapsed time")
            << "elapsed.xlsx"
            << xlsxBook("<row r=\"1\">" + inlineCell("A1", "h") + "</row><row r=\"2\">" +
                                valueCell("A2", hours26, 1) + valueCell("B2", hours26, 2) +
                                valueCell("C2", hours26, 3) + valueCell("D2", hours26, 4) +
                                valueCell("E2", "0.5", 1) + "</row>",
                        xlsxStyles(timeFormats))
            << QString("h||||")
            << QStringList {"26:00:00|26:00:00|26:00:00|1900-01-01 02:00:00|12:00:00"};
    // The same five numbers as in the XLSX entry, now with cell formats 16 to 19 for the four time
    // formats. Elapsed formats show the whole 26 hours, while "hh:mm:ss" has a whole day left over
    // and reads as 1900-01-01 02:00:00. Half a day under an elapsed format is 12:00:00.
    QTest::newRow("xls elapsed time")
            << "elapsed.xls"
            << xlsBook(W::labelSst(0, 0, 0) + W::number(1, 0, 26.0 / 24.0, 16) +
                               W::number(1, 1, 26.0 / 24.0, 17) + W::number(1, 2, 26.0 / 24.0, 18) +
                               W::number(1, 3, 26.0 / 24.0, 19) + W::number(1, 4, 0.5, 16),
                       timeFormats, {QStringLiteral("h")})
            << QString("h||||")
            << QStringList {"26:00:00|26:00:00|26:00:00|1900-01-01 02:00:00|12:00:00"};

    // In the 1904 system the last day is 9999-12-31 too; later serials are numbers.
    QTest::newRow("xlsx 1904 past 9999")
            << "late1904.xlsx"
            << xlsxBook("<row r=\"1\">" + inlineCell("A1", "d") + "</row><row r=\"2\">" +
                                valueCell("A2", "2957003", 1) + valueCell("B2", "2957004", 1) +
                                valueCell("C2", "2958465", 1) + "</row>",
                        xlsxStyles({"14"}), true)
            << QString("d||") << QStringList {"9999-12-31|2957004|2958465"};
    // The two date systems lie 1,462 days apart: 2957003 + 1462 = 2958465, which is 9999-12-31
    // counted from 1900. So the third cell would be a valid date in the 1900 system but lies past
    // the end here, and like 2957004 it stays a number.
    QTest::newRow("xls 1904 past 9999")
            << "late1904.xls"
            << xlsBook(W::labelSst(0, 0, 0) + W::number(1, 0, 2957003, 16) +
                               W::number(1, 1, 2957004, 16) + W::number(1, 2, 2958465, 16),
                       {"14"}, {QStringLiteral("d")}, true)
            << QString("d||") << QStringList {"9999-12-31|2957004|2958465"};
}

// Runs every entry through both reads. The text comparison checks the list against the table, and
// the last line then checks the compact rows against that list.
void TestExcelHelper::readsAsOtherReaders()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = m_tmp.filePath(name);
    QVERIFY(writeBytes(path, content));
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QTEST(texts(header).join(QLatin1Char('|')), "headerText");
    QTEST(joinedRows(rows), "rows");
    QCOMPARE(compactRowsOf(path), headerAndRows(header, rows));
}

// The row counts leave out the header, so 400 sheet rows give 399. The sheets hold few values, yet
// padding every row to the far column multiplies the cells, which is what makes the limits matter.
void TestExcelHelper::valuesFarApartRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("lastRow");

    // Rows of 5 numbers and a text at XFD1: 400 rows, 2,001 values in 6.5 million cells with
    // the empty ones; 1,000 rows, 5,001 values in 16.4 million cells, which other readers take
    // too (row 1 is the header).
    QTest::newRow("xlsx") << "far.xlsx" << xlsxBook(fiveNumbersAndXfd1(400)) << 399 << 16384
                          << "4000|4001|4002|4003|4004";
    // 1,000 rows of 16,384 columns make 16,384,000 cells, just below the 16,777,216 at which
    // hugeGridIsRefused() sees the list read give up. Adding 25 rows here would cross it.
    QTest::newRow("xlsx 1,000 x 5 and XFD1") << "grid.xlsx" << xlsxBook(fiveNumbersAndXfd1(1000))
                                             << 999 << 16384 << "10000|10001|10002|10003|10004";

    // 20,000 rows of one number, and 50,000 of five, with a text at IV1.
    QByteArray cells = W::labelSst(0, 255, 0);
    // An RK value keeps two flags in its lowest bits, and 0x2 marks a whole number stored in the
    // upper thirty. 19,999 is thus written as 19999 * 4 + 2 = 79998. The text at column 255 was
    // written before these, so the cells of row 0 come out of column order.
    for (int r = 0; r < 20000; ++r)
        cells += W::rk(r, 0, (quint32(r) << 2) | 0x2);
    QTest::newRow("xls") << "far.xls" << xlsBook(cells, {}, {QStringLiteral("far")}) << 19999 << 256
                         << "19999||||";
    // 50,000 rows of 256 columns are 12.8 million cells once padded, still within the limit. No
    // ROW records are written, so row and column come from the cell records alone.
    cells = W::labelSst(0, 255, 0);
    for (int r = 0; r < 50000; ++r)
        for (int c = 0; c < 5; ++c)
            cells += W::rk(r, c, (quint32(r * 10 + c) << 2) | 0x2);
    QTest::newRow("xls 50,000 x 5 and IV1")
            << "grid.xls" << xlsBook(cells, {}, {QStringLiteral("far")}) << 49999 << 256
            << "499990|499991|499992|499993|499994";
}

// The cell-by-cell comparison further down builds the whole grid as texts, so it runs only up to 8
// million cells: 399 x 16,384 and 19,999 x 256 are compared, 999 x 16,384 and 49,999 x 256 are
// not. For those two the size, the header's far text and the last row stand for the rest.
void TestExcelHelper::valuesFarApartRead()
{
    // The values present count against the limit, not the rectangle they span: both reads
    // take the sheet, with every row padded to the widest.
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, rowCount);
    QFETCH(int, width);
    QFETCH(QString, lastRow);
    const QString path = m_tmp.filePath(name);
    QVERIFY(writeBytes(path, content));
    {
        // These lists live in a block of their own, so the padded grid, up to 16 million values,
        // is released before the compact read further down begins.
        QVariantList header;
        const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
        QCOMPARE(rows.size(), rowCount);
        QCOMPARE(header.size(), width);
        QCOMPARE(header.last().toString(), QStringLiteral("far"));
        QCOMPARE(rows.last().size(), width);
        QCOMPARE(texts(rows.last().mid(0, 5)).join(QLatin1Char('|')), lastRow);
        QVERIFY(rows.last().last().toString().isEmpty());
        // Cell by cell where that is not too large to compare.
        if (qint64(rowCount) * width <= 8000000)
            QCOMPARE(compactRowsOf(path), headerAndRows(header, rows));
    }
    // The compact read is made for every entry, including those too large for the comparison
    // above. Its columnCount() must report the full width although the rows hold only five values.
    ExcelRows compact;
    QVERIFY(ExcelHelper::instance()->getExcelRows(path, compact));
    QCOMPARE(compact.rowCount(), rowCount);
    QCOMPARE(compact.columnCount(), width);
    QCOMPARE(compact.header().last().toString(), QStringLiteral("far"));
    QCOMPARE(texts(compact.row(rowCount - 1).mid(0, 5)).join(QLatin1Char('|')), lastRow);
}

// Three ways of storing a text in XLSX are covered in one row, because each may be decoded by
// different code. The last row holds nothing but the mark, so it disappears from the result if the
// mark is stripped.
void TestExcelHelper::leadingByteOrderMarkKept_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    const QString bom(QChar(0xFEFF));
    // A shared string, an inline string and a formula's text result starting with U+FEFF,
    // and a shared string that is U+FEFF alone.
    const QByteArray sheet = "<worksheet><sheetData><row r=\"1\">" +
            inlineCell("A1", QStringLiteral("h")) + "</row><row r=\"2\">" +
            valueCell("A2", "0", 0, "s") + inlineCell("B2", bom + QStringLiteral("b")) +
            "<c r=\"C2\" t=\"str\"><f>X1</f><v>" + (bom + QStringLiteral("c")).toUtf8() +
            "</v></c></row><row r=\"3\">" + valueCell("A3", "1", 0, "s") +
            "</row></sheetData></worksheet>";
    // The index in a cell of type "s" counts from 0: A2 points at the mark followed by "a", A3 at
    // the mark alone.
    const QByteArray strings = "<sst><si><t>" + (bom + QStringLiteral("a")).toUtf8() +
            "</t></si><si><t>" + bom.toUtf8() + "</t></si></sst>";
    QTest::newRow("xlsx") << "bom.xlsx"
                          << StoredZip::archive(StoredZip::minimalPackage(sheet, strings));
    // The same header and values as in the XLSX sheet, so both formats share one expectation in
    // the test.
    const QList<QVariantList> xlsSheet = {
            QVariantList({QStringLiteral("h")}),
            QVariantList({bom + QStringLiteral("a"), bom + QStringLiteral("b"),
                          bom + QStringLiteral("c")}),
            QVariantList({bom})};
    QTest::newRow("xls") << "bom.xls" << W::compoundFile(W::workbookStream({xlsSheet}));
}

// The third row expects the mark followed by "||", since it is padded to the three columns of the
// row above it. Losing the mark would make that row empty and drop it, leaving one row instead of
// two.
void TestExcelHelper::leadingByteOrderMarkKept()
{
    // U+FEFF at the start of a cell is a character of its text, as in other readers; a cell
    // holding only U+FEFF is not empty.
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString bom(QChar(0xFEFF));
    const QString path = m_tmp.filePath(name);
    QVERIFY(writeBytes(path, content));
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(joinedRows(rows),
             QStringList({bom + "a|" + bom + "b|" + bom + "c", bom + QStringLiteral("||")}));
    QCOMPARE(compactRowsOf(path), headerAndRows(header, rows));
}

// Each entry pairs a time zone with the text in the file and what it must read as. The zones are
// chosen for their gaps: a value passed through local time on the way would come out shifted, or
// with a time it never had.
void TestExcelHelper::isoDatesReadAsWallClock_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("date1904");
    // Times that do not exist on the machine's clock (it jumps forward) stay what they say.
    QTest::newRow("New York, clocks forward")
            << QByteArray("America/New_York") << QByteArray("2024-03-10T02:30:00")
            << "2024-03-10 02:30:00" << false;
    // On that day the clocks went from midnight straight to 01:00. Taken as local midnight the
    // date would become 01:00 and gain a time of day; it has to stay a bare date.
    QTest::newRow("Sao Paulo, midnight skipped, a date")
            << QByteArray("America/Sao_Paulo") << QByteArray("2018-11-04") << "2018-11-04" << false;
    QTest::newRow("Sao Paulo, midnight skipped, a time in the gap")
            << QByteArray("America/Sao_Paulo") << QByteArray("2018-11-04T00:30:00")
            << "2018-11-04 00:30:00" << false;
    // The zone mark is dropped, not applied: converting 08:30Z to Shanghai time would give 16:30,
    // but the expected text is 08:30:00. The offset of +05:00 in the next entry is ignored in the
    // same way.
    QTest::newRow("a zone letter")
            << QByteArray("Asia/Shanghai") << QByteArray("2024-01-15T08:30:00Z")
            << "2024-01-15 08:30:00" << false;
    QTest::newRow("an offset") << QByteArray("Asia/Shanghai")
                               << QByteArray("2024-01-15T08:30:00+05:00") << "2024-01-15 08:30:00"
                               << false;
    // Fractions of a second do not appear in the text: 15.250 seconds read as 15.
    QTest::newRow("milliseconds") << QByteArray("UTC") << QByteArray("2024-01-15T08:30:15.250")
                                  << "2024-01-15 08:30:15" << false;
    QTest::newRow("a space") << QByteArray("UTC") << QByteArray("2024-01-15 08:30")
                             << "2024-01-15 08:30:00" << false;
    // 24:00 is midnight at the start of the next day, so the date moves on to the 16th. As the
    // time is then zero, only the date is shown.
    QTest::newRow("end of the day")
            << QByteArray("UTC") << QByteArray("2024-01-15T24:00:00") << "2024-01-16" << false;
    QTest::newRow("a time alone") << QByteArray("America/New_York") << QByteArray("02:30:00")
                                  << "02:30:00" << false;
    // Dates before the first day of the workbook's date system read as the dates they are.
    QTest::newRow("before 1900") << QByteArray("UTC") << QByteArray("1850-07-14") << "1850-07-14"
                                 << false;
    // The date has to stay although a serial number falling on this day reads as a time alone, as
    // xlsxFirstRowEmptyAndZeroDate() shows. An ISO text states its day, a serial below 1 does not.
    QTest::newRow("the day before 1900, a time")
            << QByteArray("UTC") << QByteArray("1899-12-31T12:00:00") << "1899-12-31 12:00:00"
            << false;
    // This day is number 0 in the 1904 system, yet it must read as a date and not as the time
    // 00:00:00.
    QTest::newRow("1904 system, its first day")
            << QByteArray("UTC") << QByteArray("1904-01-01") << "1904-01-01" << true;
    QTest::newRow("1904 system, a day later")
            << QByteArray("UTC") << QByteArray("1904-01-02T06:00:00") << "1904-01-02 06:00:00"
            << true;
}

// The zone object is a named local, so the zone holds until the function returns and covers both
// reads. As an unnamed temporary it would end at once and the reads would run in the machine's own
// zone.
void TestExcelHelper::isoDatesReadAsWallClock()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, written);
    QFETCH(QString, text);
    QFETCH(bool, date1904);
    const TimeZoneScope inZone(zone);
    const QString path = m_tmp.filePath(QStringLiteral("isodate.xlsx"));
    QVERIFY(writeBytes(path,
                       xlsxBook("<row r=\"1\">" + inlineCell("A1", QStringLiteral("h")) +
                                        "</row><row r=\"2\">" + valueCell("A2", written, 0, "d") +
                                        "</row>",
                                QByteArray(), date1904)));
    QVariantList header;
    QCOMPARE(joinedRows(ExcelHelper::instance()->getExcelList(path, header)), QStringList(text));
    QCOMPARE(compactRowsOf(path), QStringList({QStringLiteral("h"), text}));
}

void TestExcelHelper::valueTypesAsDocumented()
{
    // From XLSX: whole numbers qlonglong, other numbers double, booleans bool, every other
    // value a text; from XLS every value is a text. The texts are the same.
    const QString xlsx = m_tmp.filePath(QStringLiteral("types.xlsx"));
    QVERIFY(writeBytes(xlsx,
                       xlsxBook("<row r=\"1\">" + inlineCell("A1", QStringLiteral("h")) +
                                "</row><row r=\"2\">" + valueCell("A2", "7") +
                                valueCell("B2", "0.5") + valueCell("C2", "1", 0, "b") +
                                inlineCell("D2", QStringLiteral("t")) +
                                valueCell("E2", "#N/A", 0, "e") + "</row>")));
    // The header row has one cell but the result is five wide, because the data row reaches column
    // E. The error cell in E2 comes as the text it shows.
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(xlsx, header);
    QCOMPARE(rows.size(), 1);
    // One type per cell, in the order of A2 to E2. Changing a cell above means changing this list
    // and the texts below together.
    const QList<int> types = {QMetaType::LongLong, QMetaType::Double, QMetaType::Bool,
                              QMetaType::QString, QMetaType::QString};
    for (int i = 0; i < types.size(); ++i)
        QCOMPARE(rows.at(0).at(i).userType(), types.at(i));
    QCOMPARE(texts(rows.at(0)), QStringList({"7", "0.5", "true", "t", "#N/A"}));
    // Compact rows give every value as its text.
    ExcelRows compact;
    QVERIFY(ExcelHelper::instance()->getExcelRows(xlsx, compact));
    QCOMPARE(compact.rowCount(), 1);
    for (const QVariant &v : compact.row(0))
        QCOMPARE(v.userType(), int(QMetaType::QString));
    QCOMPARE(texts(compact.row(0)), texts(rows.at(0)));

    // The same values through the XLS reader, without the error cell. The texts must match those
    // from XLSX even though the types are gone; true in particular stays "true" and does not
    // become 1.
    const QString xls = m_tmp.filePath(QStringLiteral("types.xls"));
    QVERIFY(writeBytes(xls,
                       W::compoundFile(W::workbookStream(
                               {{QVariantList({QStringLiteral("h")}),
                                 QVariantList({7, 0.5, true, QStringLiteral("t")})}}))));
    const QList<QVariantList> xlsRows = ExcelHelper::instance()->getExcelList(xls, header);
    QCOMPARE(xlsRows.size(), 1);
    for (const QVariant &v : xlsRows.at(0))
        QCOMPARE(v.userType(), int(QMetaType::QString));
    QCOMPARE(texts(xlsRows.at(0)), QStringList({"7", "0.5", "true", "t"}));
}

void TestExcelHelper::xlsxFirstRowEmptyAndZeroDate()
{
    const QString path = m_tmp.filePath(QStringLiteral("firstempty.xlsx"));
    {
        // The document lives in a block so that it is destroyed before the file is read. Its rows
        // and columns count from 1: column 2 is B, and since nothing is written to column A each
        // row read begins with an empty text.
        QXlsx::Document doc;
        QXlsx::Format fmt;
        fmt.setFontBold(true);
        QVERIFY(doc.write(1, 2, QVariant(), fmt)); // row 1 holds only a format
        QVERIFY(doc.write(2, 2, QStringLiteral("a")));
        QVERIFY(doc.write(2, 3, QTime(12, 0))); // date part 1899-12-31: a time only
        QVERIFY(doc.write(4, 2, QStringLiteral("b")));
        QVERIFY(doc.write(4, 3, QDate(2024, 2, 29)));
        QVERIFY(doc.write(5, 2, QStringLiteral("c")));
        QVERIFY(doc.write(5, 3, QTime(0, 0)));
        QVERIFY(doc.write(1, 30, QVariant(), fmt)); // a formatted empty cell widens nothing
        QVERIFY(doc.saveAs(path));
    }
    // Prefilled so that the comparison also shows that a successful read replaces the header
    // instead of adding to it. Row 3 was never written and row 1 has only formats, so of five rows
    // one becomes the header and two remain.
    QVariantList header({QStringLiteral("untouched")});
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    // The header is the first row holding a value; rows begin at column A.
    QCOMPARE(header, QVariantList({QString(), QStringLiteral("a"), QStringLiteral("12:00:00")}));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0),
             QVariantList({QString(), QStringLiteral("b"), QStringLiteral("2024-02-29")}));
    // Midnight has the serial number 0, the easiest value to mistake for an empty cell or a date.
    // It has to read as a time like any other.
    QCOMPARE(rows.at(1),
             QVariantList({QString(), QStringLiteral("c"), QStringLiteral("00:00:00")}));
    QCOMPARE(compactRowsOf(path), headerAndRows(header, rows));
}

// The switch to an exponent lies where printf's %g puts it at the small end: 0.0001 stays plain,
// 0.00001 becomes 1e-05. Redundant signs, zeros and white space are lost because the value is
// shown and not the characters.
void TestExcelHelper::xlsxNumberTexts_data()
{
    // The number as a file writes it, and the text it reads as: a plain number
    // as it stands, any other form as its value shows.
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << QByteArray("12") << "12";
    QTest::newRow("negative") << QByteArray("-7") << "-7";
    QTest::newRow("decimal") << QByteArray("1.03") << "1.03";
    QTest::newRow("smallest without exponent") << QByteArray("0.0001") << "0.0001";
    QTest::newRow("smaller") << QByteArray("0.00001") << "1e-05";
    QTest::newRow("negative zero") << QByteArray("-0") << "0";
    QTest::newRow("leading zeros") << QByteArray("007") << "7";
    QTest::newRow("trailing zero") << QByteArray("1.50") << "1.5";
    QTest::newRow("point zero") << QByteArray("1.0") << "1";
    QTest::newRow("exponent") << QByteArray("1e20") << "1e+20";
    QTest::newRow("21 digits") << QByteArray("100000000000000000000") << "1e+20";
    QTest::newRow("15 digits") << QByteArray("123456789012345") << "123456789012345";
    // 2^53 is 9007199254740992, and above it a double can hold only even whole numbers. The odd
    // number written here is not among them, so its neighbour is what comes back.
    QTest::newRow("past 2^53") << QByteArray("9007199254740993") << "9007199254740992";
    // Any other number as the shortest text that reads back as the same number.
    QTest::newRow("17 significant digits")
            << QByteArray("0.30000000000000004") << "0.30000000000000004";
    QTest::newRow("15 significant digits") << QByteArray("12345678901234.5") << "12345678901234.5";
    // The number written has more digits than a double can tell apart. 123456789.12345679 is the
    // shortest text leading to the same double, so the last two digits 8 and 9 merge into a
    // rounded 9.
    QTest::newRow("18 significant digits")
            << QByteArray("123456789.123456789") << "123456789.12345679";
    QTest::newRow("16 significant digits")
            << QByteArray("0.1234567890123456") << "0.1234567890123456";
    QTest::newRow("15 whole digits and a half")
            << QByteArray("100000000000000.5") << "100000000000000.5";
    QTest::newRow("1e15 and a fraction")
            << QByteArray("1000000000000000.2") << "1000000000000000.2";
    QTest::newRow("white space") << QByteArray(" 42 ") << "42";
    QTest::newRow("plus sign") << QByteArray("+5") << "5";
    QTest::newRow("no leading digit") << QByteArray(".5") << "0.5";
    QTest::newRow("negative fraction") << QByteArray("-0.5") << "-0.5";
    // A value that is no number, in a cell without a type, is kept as the text it is; neither an
    // error nor a 0 replaces it.
    QTest::newRow("no number") << QByteArray("n/a") << "n/a";
}

// Every entry overwrites the same file. The cell is written without a style or a type, which is
// how a plain number appears in a sheet.
void TestExcelHelper::xlsxNumberTexts()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, text);
    const QString path = m_tmp.filePath(QStringLiteral("numbertexts.xlsx"));
    QVERIFY(writeBytes(path,
                       xlsxBook("<row r=\"1\">" + inlineCell("A1", QStringLiteral("h")) +
                                "</row><row r=\"2\"><c r=\"A2\"><v>" + written +
                                "</v></c></row>")));
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toString(), text);
    QCOMPARE(compactRowsOf(path), QStringList({QStringLiteral("h"), text}));
}

void TestExcelHelper::xlsxNumbersKeepTheirTexts()
{
    // Plain numbers come back as numbers; their texts must still be the
    // texts the file holds, for every length, sign and place of the point.
    QRandomGenerator random(20261216);
    // The random generator above has a fixed seed, so each run produces the same 3,000 numbers and
    // a failure can be repeated.
    QByteArray rowsXml = "<row r=\"1\">" + inlineCell("A1", QStringLiteral("h")) + "</row>";
    QStringList written;
    for (int i = 0; i < 3000; ++i) {
        // Between 1 and 15 digits, since 15 significant decimal digits survive the way through a
        // double and back. The first and the last digit are drawn from 1 to 9: a leading or
        // trailing zero would be dropped on reading, as "1.50" becomes "1.5", and the comparison
        // would fail for no good reason.
        const int digits = 1 + random.bounded(15);
        QByteArray mantissa;
        for (int d = 0; d < digits; ++d)
            mantissa += char(
                    '0' + (d == 0 || d == digits - 1 ? 1 + random.bounded(9) : random.bounded(10)));
        // The point anywhere from four places before the digits to after them.
        const int point = random.bounded(-3, digits + 1);
        // With the digits 123, a point of -2 gives 0.00123, 0 gives 0.123, 1 gives 1.23 and 3
        // gives 123. The lowest value, -3, gives numbers from 0.0001 upwards, just where the
        // reader still writes no exponent. The upper bound of the draw is exclusive, so the point
        // goes at most behind the last digit.
        QByteArray text = point <= 0 ? "0." + QByteArray(-point, '0') + mantissa
                                     : mantissa.left(point) +
                        (point < digits ? "." + mantissa.mid(point) : QByteArray());
        // About half of the numbers are negative. Minus zero cannot occur, because the first digit
        // is never 0.
        if (random.bounded(2))
            text.prepend('-');
        written << QString::fromLatin1(text);
        // Sheet rows count from 1 and row 1 is the header, so number i goes into row i + 2 and
        // comes back as rows.at(i).
        const QByteArray ref = "A" + QByteArray::number(i + 2);
        rowsXml += "<row r=\"" + QByteArray::number(i + 2) + "\"><c r=\"" + ref + "\"><v>" + text +
                "</v></c></row>";
    }
    const QString path = m_tmp.filePath(QStringLiteral("numberskeeptexts.xlsx"));
    QVERIFY(writeBytes(path, xlsxBook(rowsXml)));
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(rows.size(), written.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QVariant &v = rows.at(i).at(0);
        // The type is checked first, since a reader that passed the characters through as a text
        // would satisfy the comparison below without ever making a number. The message shows which
        // number failed.
        QVERIFY2(v.userType() == QMetaType::LongLong || v.userType() == QMetaType::Double,
                 qPrintable(written.at(i)));
        QCOMPARE(v.toString(), written.at(i));
    }
}

void TestExcelHelper::xlsNumbersAsText()
{
    QList<QVariantList> sheet;
    sheet << QVariantList({QStringLiteral("head")}) << QVariantList()
          << QVariantList({12, 1.03, qint64(13800138000), false, QStringLiteral("中文 text")})
          << QVariantList({-7, 1e20, 0.1 + 0.2, 100000000000000.5});
    const QString path = m_tmp.filePath(QStringLiteral("numbers.xls"));
    QVERIFY(writeBytes(path, W::compoundFile(W::workbookStream({sheet}))));
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(texts(header),
             QStringList({QStringLiteral("head"), QString(), QString(), QString(), QString()}));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(texts(rows.at(0)),
             QStringList({QStringLiteral("12"), QStringLiteral("1.03"),
                          QStringLiteral("13800138000"), QStringLiteral("false"),
                          QStringLiteral("中文 text")}));
    QCOMPARE(texts(rows.at(1)),
             QStringList({QStringLiteral("-7"), QStringLiteral("1e+20"),
                          QStringLiteral("0.30000000000000004"),
                          QStringLiteral("100000000000000.5"), QString()}));
}

void TestExcelHelper::dates1904_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("xlwt xls") << xlsFixture("xlwt_date1904.xls");
    QTest::newRow("LibreOffice xls") << xlsFixture("libreoffice_date1904.xls");
    QTest::newRow("LibreOffice xlsx") << xlsxFixture("libreoffice_date1904.xlsx");
}

// The last column holds a plain 42, which must not be shifted or read as a date. The time column
// has no day to count from, so it reads 08:30:00 whatever the date system.
void TestExcelHelper::dates1904()
{
    // Serial numbers count from 1904-01-01 when the workbook says so.
    QFETCH(QString, path);
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(texts(header),
             QStringList({QStringLiteral("date"), QStringLiteral("date-time"),
                          QStringLiteral("time"), QStringLiteral("number")}));
    QCOMPARE(allTexts(rows),
             QList<QStringList>(
                     {{QStringLiteral("2024-01-15"), QStringLiteral("2024-01-15 08:30:00"),
                       QStringLiteral("08:30:00"), QStringLiteral("42")}}));
}

// The first column of the fixture names the number format used in the second. The list of formats
// here has to follow the rows of the fixture one by one.
void TestExcelHelper::xlsxTimeOnlyCells()
{
    // Custom time formats and the built-in ones (18-21, 45-47), each holding 08:30.
    QVariantList header;
    const QList<QVariantList> rows =
            ExcelHelper::instance()->getExcelList(xlsxFixture("xlsxwriter_times.xlsx"), header);
    QCOMPARE(texts(header), QStringList({QStringLiteral("format"), QStringLiteral("value")}));
    const QStringList formats = {"hh:mm:ss", "h:mm AM/PM", "18", "19", "20",
                                 "21",       "45",         "46", "47"};
    QCOMPARE(rows.size(), formats.size());
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(texts(rows.at(i)), QStringList({formats.at(i), QStringLiteral("08:30:00")}));
}

void TestExcelHelper::xlsxEscapes_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("shared strings") << xlsxFixture("xlsxwriter_escapes.xlsx");
    QTest::newRow("inline strings") << xlsxFixture("xlsxwriter_escapes_inline.xlsx");
}

// Escapes must be decoded exactly once. The first two texts come back with a real carriage return
// and a bell character, while "literal _x000D_ text" and "_x005F_" are texts that look like
// escapes and have to keep their underscores. Decoding twice would turn them into something else.
void TestExcelHelper::xlsxEscapes()
{
    QFETCH(QString, path);
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(texts(header), QStringList({QStringLiteral("text")}));
    QCOMPARE(allTexts(rows),
             QList<QStringList>({{QStringLiteral("cr\rhere")},
                                 {QStringLiteral("bell\x07")},
                                 {QStringLiteral("literal _x000D_ text")},
                                 {QStringLiteral("tab\tand\nnewline")},
                                 {QStringLiteral("_x005F_")}}));
}

// The second argument of compoundFile() names the stream. Without it the bytes go in as the
// workbook itself, as in the FILEPASS entry; with it there is only the encrypted package, and the
// suffix must not matter.
void TestExcelHelper::encryptedWorkbooks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QFile xls(xlsFixture("libreoffice_encrypted.xls"));
    QVERIFY(xls.open(QIODevice::ReadOnly));
    // An encrypted XLSX is a compound file with the encrypted package as a stream.
    const QByteArray package =
            W::compoundFile(QByteArray(6000, '\x5a'), QStringLiteral("EncryptedPackage"));
    // A FILEPASS record right after the globals' BOF; what follows is ciphertext.
    const QByteArray filePass =
            W::compoundFile(W::bof(0x0005) + W::record(0x002F, W::u16(1) + QByteArray(52, '\x11')) +
                            QByteArray(300, '\x7f') + W::eof());
    QTest::newRow("LibreOffice xls") << "encrypted.xls" << xls.readAll();
    QTest::newRow("xlsx") << "encrypted.xlsx" << package;
    QTest::newRow("xlsx named xls") << "package.xls" << package;
    QTest::newRow("FILEPASS record") << "filepass.xls" << filePass;
}

// ignoreMessage() has to be called before the read and works as an assertion: if no warning
// matches, the test fails. The prefilled header shows that a refused workbook leaves the caller's
// header alone.
void TestExcelHelper::encryptedWorkbooks()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = m_tmp.filePath(name);
    QVERIFY(writeBytes(path, content));
    QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("cannot read.*the workbook is encrypted")));
    QVariantList header({QStringLiteral("kept")});
    QVERIFY(ExcelHelper::instance()->getExcelList(path, header).isEmpty());
    QCOMPARE(header, QVariantList({QStringLiteral("kept")}));
}

void TestExcelHelper::xlsxOtherSheetsDoNotCount()
{
    // The active sheet holds two rows; the sheet before it 2.1 million cells,
    // more than a whole workbook may load. Only the sheet read counts.
    const QByteArray small = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\">"
                             "<is><t>head</t></is></c></row><row r=\"2\"><c r=\"A2\"><v>7</v>"
                             "</c></row></sheetData></worksheet>";
    // 30,000 x 70 numbers make the 2.1 million cells. They are in the sheet that comes first in
    // the workbook, so a reader that loads sheets in order meets them before the one it wants.
    const QString path = m_tmp.filePath(QStringLiteral("twosheets.xlsx"));
    QVERIFY(writeBytes(path, twoSheetPackage(numberSheet(30000, 70), small)));
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(texts(header), QStringList({QStringLiteral("head")}));
    QCOMPARE(allTexts(rows), QList<QStringList>({{QStringLiteral("7")}}));
}

// The header must be five wide, not 16,384: a cell with a format but no value does not take part
// in the width. Row 999 holds multiples of 999, so the last row also proves that none was skipped.
void TestExcelHelper::xlsxFormattedFarCellWidensNothing()
{
    // 1,000 x 5 values and a bold empty cell at XFD1.
    QVariantList header;
    const QList<QVariantList> rows =
            ExcelHelper::instance()->getExcelList(xlsxFixture("openpyxl_far_format.xlsx"), header);
    QCOMPARE(texts(header),
             QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                          QStringLiteral("d"), QStringLiteral("e")}));
    QCOMPARE(rows.size(), 999);
    QCOMPARE(texts(rows.last()),
             QStringList({QStringLiteral("999"), QStringLiteral("1998"), QStringLiteral("2997"),
                          QStringLiteral("3996"), QStringLiteral("row 999")}));
}

void TestExcelHelper::sameWorkbookBothFormats_data()
{
    QTest::addColumn<QString>("xls");
    QTest::addColumn<QString>("xlsx");
    QTest::addColumn<QString>("large");
    // LibreOffice computes the formulas; xlwt and openpyxl store what they are given. The
    // sum 0.1 + 0.2 is stored as the double it is in XLS and as "0.3" in the XLSX text:
    // each reads as the number its file holds.
    QTest::newRow("LibreOffice") << xlsFixture("libreoffice_same.xls")
                                 << xlsxFixture("libreoffice_same.xlsx") << "-2000000000000000";
    QTest::newRow("xlwt and openpyxl") << xlsFixture("xlwt_same.xls")
                                       << xlsxFixture("openpyxl_same.xlsx") << "9007199254740992";
}

// Each file is checked against fixed texts first and its compact read second. Comparing the two
// formats only with each other would miss a mistake that both readers share.
void TestExcelHelper::sameWorkbookBothFormats()
{
    // One workbook saved as XLS and as XLSX: the same sheet (the active one,
    // not the hidden first), the same header (row 2, row 1 being empty) and
    // the same texts for the same values.
    QFETCH(QString, xls);
    QFETCH(QString, xlsx);
    QFETCH(QString, large);
    QVariantList xlsHeader;
    const QList<QVariantList> xlsRows = ExcelHelper::instance()->getExcelList(xls, xlsHeader);
    QVariantList xlsxHeader;
    const QList<QVariantList> xlsxRows = ExcelHelper::instance()->getExcelList(xlsx, xlsxHeader);
    const QStringList header = {"name", "date", "time", "large", "error", "sum", "million"};
    // Two cells vary. The sum depends on the format and is passed in; the large number depends on
    // the program that wrote the fixture and is captured from the data row. Everything else has to
    // be the same text in all four files.
    auto expected = [&large](const QString &sum) {
        return QList<QStringList>(
                {{"a", "2024-01-15", "08:30:00", "1000000000000000", "#DIV/0!", sum, "1000000"},
                 {"b", "2024-01-15 08:30:15", "23:59:59", large, "#N/A", "-4000000000000000",
                  "0.5"}});
    };
    QCOMPARE(texts(xlsHeader), header);
    QCOMPARE(allTexts(xlsRows), expected(QStringLiteral("0.30000000000000004")));
    QCOMPARE(texts(xlsxHeader), header);
    QCOMPARE(allTexts(xlsxRows), expected(QStringLiteral("0.3")));
    QCOMPARE(compactRowsOf(xls), headerAndRows(xlsHeader, xlsRows));
    QCOMPARE(compactRowsOf(xlsx), headerAndRows(xlsxHeader, xlsxRows));
}

// The marker may stand anywhere in the text and every occurrence is removed, with the spaces
// around it kept: "a RED##b RED##" becomes "a b " with a space at the end. It must be in capitals;
// in lower case it is ordinary text.
void TestExcelHelper::writeMarksRed_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("red");
    QTest::newRow("marker and word") << "RED##word"
                                     << "word" << true;
    QTest::newRow("marker twice") << "a RED##b RED##"
                                  << "a b " << true;
    QTest::newRow("lower-case marker") << "red##x"
                                       << "red##x" << false;
    QTest::newRow("plain") << "plain"
                           << "plain" << false;
    // Begins with "=" but must be stored as a text. The test checks the cell type, so writing it
    // as a formula would fail even if the characters were right.
    QTest::newRow("formula-like text") << "=HYPERLINK(\"x\")"
                                       << "=HYPERLINK(\"x\")" << false;
}

// The value is written in the second column, with a plain "h" beside it that must stay black; the
// colour belongs to the cell and not to its row.
void TestExcelHelper::writeMarksRed()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    QFETCH(bool, red);
    const QString path = m_tmp.filePath(QStringLiteral("red.xlsx"));
    // Set up before the save, as a spy only records signals sent after its creation. The count is
    // checked right after setExcel() without running an event loop, so the signal has to be sent
    // before that call returns.
    QSignalSpy spy(ExcelHelper::instance(), &ExcelHelper::sig_saveExcelFinish);
    const ExcelSaveResult saved =
            ExcelHelper::instance()->setExcel(path, {QVariantList({QStringLiteral("h"), value})});
    QVERIFY(saved);
    QCOMPARE(saved.filePath(), path);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), path);
    QVERIFY(spy.at(0).at(1).toBool());
    QXlsx::Document doc(path);
    QVERIFY(doc.isLoadPackage());
    const QXlsx::Cell *cell = doc.cellAt(1, 2);
    QVERIFY(cell);
    QCOMPARE(cell->cellType(), QXlsx::Cell::InlineStringType);
    QCOMPARE(cell->value().toString(), written);
    // Format 49 is the built-in text format. With it a spreadsheet program treats the content as
    // text also after editing, so codes with leading zeros keep them.
    QCOMPARE(cell->format().numberFormatIndex(), 49);
    QCOMPARE(cell->format().fontColor().rgb(), QColor(red ? Qt::red : Qt::black).rgb());
    QCOMPARE(doc.cellAt(1, 1)->format().fontColor().rgb(), QColor(Qt::black).rgb());
}

// The second export is smaller than the first. If the old sheet were opened and written over, the
// cells up to C3 would remain and the dimension would be A1:C3 instead of A1.
void TestExcelHelper::writeReplacesOldFile()
{
    const QString path = m_tmp.filePath(QStringLiteral("export.xlsx"));
    QVERIFY(ExcelHelper::instance()->setExcel(
            path, {QVariantList({1, 2, 3}), QVariantList({4, 5, 6}), QVariantList({7, 8, 9})}));
    QVERIFY(ExcelHelper::instance()->setExcel(path, {QVariantList({QStringLiteral("only")})}));
    QXlsx::Document doc(path);
    QCOMPARE(doc.dimension().toString(), QStringLiteral("A1"));
    QCOMPARE(doc.read(1, 1), QVariant(QStringLiteral("only")));
}

// No rows at all is a valid export: it succeeds, creates a file and reads back as no header and no
// rows. A missing folder is a failure, but it still sends the finish signal once, with the path
// and false, so a listener waiting for the end is not left hanging.
void TestExcelHelper::writeEmptyAndFailures()
{
    QSignalSpy spy(ExcelHelper::instance(), &ExcelHelper::sig_saveExcelFinish);
    const QString empty = m_tmp.filePath(QStringLiteral("empty.xlsx"));
    QVERIFY(ExcelHelper::instance()->setExcel(empty, {}));
    QCOMPARE(spy.count(), 1);
    // takeFirst() also empties the spy, so that the count of 1 further down belongs to the refused
    // export alone.
    QVERIFY(spy.takeFirst().at(1).toBool());
    QVERIFY(QFile::exists(empty));
    QVariantList header;
    QVERIFY(ExcelHelper::instance()->getExcelList(empty, header).isEmpty());
    QVERIFY(header.isEmpty());

    const QString nowhere = m_tmp.filePath(QStringLiteral("no/such/folder/out.xlsx"));
    QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("cannot export .*out.xlsx: the folder does not "
                                              "exist")));
    const ExcelSaveResult refused = ExcelHelper::instance()->setExcel(nowhere, {QVariantList({1})});
    QVERIFY(!refused);
    QCOMPARE(refused.failure(), ExcelSaveResult::NoFolder);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), nowhere);
    QVERIFY(!spy.at(0).at(1).toBool());
}

void TestExcelHelper::writeRefusesTooLongText()
{
    // A cell holds at most 32,767 characters: one more refuses the export and
    // leaves the file that was there.
    const QString path = m_tmp.filePath(QStringLiteral("long.xlsx"));
    QSignalSpy spy(ExcelHelper::instance(), &ExcelHelper::sig_saveExcelFinish);
    // Exactly the limit, which still has to be accepted; the text with one more character below
    // makes 32,768 and has to be refused.
    const QString longest(ExcelHelper::kMaxCellText, QLatin1Char('x'));
    QVERIFY(ExcelHelper::instance()->setExcel(path,
                                              {QVariantList({QStringLiteral("h"), longest})}));
    QCOMPARE(spy.count(), 1);
    QVERIFY(spy.takeFirst().at(1).toBool());
    QCOMPARE(QXlsx::Document(path).read(1, 2).toString(), longest);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                                 "cannot export .*long.xlsx: the text at row 2, column 1 is "
                                 "longer than a cell holds \\(32768 characters")));
    // The result and the warning count rows and columns from 1, the header included: the only cell
    // of the second list is row 2, column 1.
    const ExcelSaveResult refused = ExcelHelper::instance()->setExcel(
            path, {QVariantList({QStringLiteral("h")}), QVariantList({longest + 'y'})});
    QCOMPARE(refused.failure(), ExcelSaveResult::TextTooLong);
    QCOMPARE(refused.row(), 2);
    QCOMPARE(refused.column(), 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), path);
    QVERIFY(!spy.at(0).at(1).toBool());
    // The first export had its long text at row 1, column 2. Reading it again proves that the
    // refused one did not touch the file.
    QCOMPARE(QXlsx::Document(path).read(1, 2).toString(), longest);
}

// The number 8000 goes in as an int and comes back as the text "8000". The marker for red is gone
// after the round trip, so an exported list can be imported again without it.
void TestExcelHelper::ourWritesReadBack()
{
    const QString path = m_tmp.filePath(QStringLiteral("back.xlsx"));
    const QList<QVariantList> written = {
            QVariantList({QStringLiteral("名称"), QStringLiteral("IP"), QStringLiteral("端口")}),
            QVariantList({QStringLiteral("前门"), QStringLiteral("192.168.1.10"), 8000}),
            QVariantList({QStringLiteral("RED##后门"), QStringLiteral("10.0.0.2"),
                          QStringLiteral("0123")}),
    };
    QVERIFY(ExcelHelper::instance()->setExcel(path, written));
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(header,
             QVariantList({QStringLiteral("名称"), QStringLiteral("IP"), QStringLiteral("端口")}));
    QCOMPARE(rows.size(), 2);
    // Everything is written as text, so "0123" keeps its leading zero.
    QCOMPARE(rows.at(0),
             QVariantList({QStringLiteral("前门"), QStringLiteral("192.168.1.10"),
                           QStringLiteral("8000")}));
    QCOMPARE(rows.at(1),
             QVariantList(
                     {QStringLiteral("后门"), QStringLiteral("10.0.0.2"), QStringLiteral("0123")}));
}

void TestExcelHelper::writeEscapesWhatXmlForbids()
{
    // U+0000, U+FFFE, U+FFFF and unpaired surrogates cannot stand in XML: they
    // are written as _xHHHH_ escapes and read back as they were; a pair stays.
    const QStringList written = {
            QStringLiteral("a") + QChar(0xFFFF) + QStringLiteral("b"),
            QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
            QString(QChar(0)),
            QStringLiteral("bell\x07"),
            QString(QChar(0xFFFE)),
            QString(QChar(0xD800)) + QStringLiteral("high alone"),
            QStringLiteral("low alone") + QChar(0xDC00),
            QString::fromUtf8("\xf0\x9f\x98\x80 pair"),
            QStringLiteral("literal _xFFFF_"),
    };
    // Each text gets a row of its own, so a text read as empty would drop its row and shift the
    // rest. That matters for the row with nothing but U+0000, which has a length of 1 and must not
    // count as empty.
    QList<QVariantList> rows = {QVariantList({QStringLiteral("text")})};
    for (const QString &text : written)
        rows.append(QVariantList({text}));
    const QString path = m_tmp.filePath(QStringLiteral("forbidden.xlsx"));
    QSignalSpy spy(ExcelHelper::instance(), &ExcelHelper::sig_saveExcelFinish);
    QVERIFY(ExcelHelper::instance()->setExcel(path, rows));
    QCOMPARE(spy.count(), 1);
    QVERIFY(spy.at(0).at(1).toBool());
    // The strings as stored: escaped, with no raw U+FFFF (UTF-8 EF BF BF),
    // U+FFFE (EF BF BE) or U+0000 that other readers refuse.
    QFile file(path);
    // The sheet is taken out of the package and looked at as raw bytes. Reading it back through
    // ExcelHelper alone would not show whether the file itself is valid XML.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXlsx::ZipReader zip;
    QVERIFY(zip.open(file.readAll()));
    QByteArray strings;
    QVERIFY(zip.fileData(QStringLiteral("xl/worksheets/sheet1.xml"), strings));
    QVERIFY(!strings.contains("\xEF\xBF\xBF") && !strings.contains("\xEF\xBF\xBE"));
    QVERIFY(!strings.contains('\0'));
    // An unpaired surrogate is escaped by its code unit, as _xD800_. The text "literal _xFFFF_"
    // already looks like an escape and must still come back unchanged, which the final comparison
    // checks.
    QVERIFY(strings.contains("a_xFFFF_b") && strings.contains("_xD800_high alone"));
    QVERIFY(strings.contains("a_x0000_b") && strings.contains("bell_x0007_"));
    QVariantList header;
    const QList<QVariantList> read = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(texts(header), QStringList({QStringLiteral("text")}));
    QStringList readTexts;
    for (const QVariantList &row : read)
        readTexts.append(row.first().toString());
    QCOMPARE(readTexts, written);
}

// Each entry gives the rows, the expected kind of failure and the end of the warning. The warning
// is matched literally, so a changed wording has to be changed here too.
void TestExcelHelper::writeRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("warning");
    const QList<QVariantList> plain = {QVariantList({QStringLiteral("h")}),
                                       QVariantList({QStringLiteral("v")})};
    // 5,000 x U+FFFF is a legal text of 5,000 characters, but 35,000 once escaped.
    QTest::newRow("text too long once escaped")
            << "escaped.xlsx"
            << QList<QVariantList>(
                       {QVariantList({QStringLiteral("h"), QStringLiteral("i")}),
                        QVariantList({QStringLiteral("a"), QString(5000, QChar(0xFFFF))})})
            << int(ExcelSaveResult::TextTooLong)
            << "escaped.xlsx: the text at row 2, column 2 is longer than a cell holds";
    // A row wider than a sheet: refused at the first cell past its last column.
    QTest::newRow("row wider than a sheet")
            << "wide.xlsx"
            << QList<QVariantList>({QVariantList({QStringLiteral("h")}),
                                    QVector<QVariant>(16385, QStringLiteral("v")).toList()})
            << int(ExcelSaveResult::CellNotWritten)
            << "wide.xlsx: row 2, column 16385 cannot be written";
    // A plain, writable table is refused for its name alone, since only one format is written. The
    // next entry shows that the case of the suffix makes no difference.
    QTest::newRow("xls name") << "export.xls" << plain << int(ExcelSaveResult::OtherFormat)
                              << "export.xls: only XLSX workbooks are written";
    QTest::newRow("upper-case xls name")
            << "EXPORT.XLS" << plain << int(ExcelSaveResult::OtherFormat)
            << "EXPORT.XLS: only XLSX workbooks are written";
    QTest::newRow("folder under a file")
            << "plain.txt/export.xlsx" << plain << int(ExcelSaveResult::NoFolder)
            << "export.xlsx: the folder does not exist";
    QTest::newRow("a folder") << "folder.xlsx" << plain << int(ExcelSaveResult::IsFolder)
                              << "folder.xlsx: the path is a folder";
}

// Works in a folder of its own, so that its listing can be compared before and after. A temporary
// file left by a refused save would show up there, hidden ones included.
void TestExcelHelper::writeRefusals()
{
    // Every refusal names the file, and the cell where one is at fault; the file that was
    // there stays as it was and nothing else is left in the folder.
    QFETCH(QString, name);
    QFETCH(QList<QVariantList>, rows);
    QFETCH(int, failure);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    // The two obstacles some entries need: a plain file used as if it were a folder, and a folder
    // bearing the name of a workbook.
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("plain.txt")), "text"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx")));
    const QString path = dir.filePath(name);
    // True unless something other than a file, here the folder, has the name; a path where nothing
    // exists yet counts too. Together with the check of the parent it decides whether an old
    // workbook is planted. For "plain.txt/export.xlsx" the parent is a file, not a folder, so
    // nothing is written.
    const bool existed = QFileInfo(path).isFile() || !QFileInfo(path).exists();
    if (existed && QFileInfo(path).dir().exists())
        QVERIFY(writeBytes(path, "the workbook that was there"));
    // Taken after the old workbook has been planted, so that file is part of the listing and its
    // removal would be noticed as well.
    const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("cannot export .*") +
                                            QRegularExpression::escape(warning)));
    QSignalSpy spy(ExcelHelper::instance(), &ExcelHelper::sig_saveExcelFinish);
    const ExcelSaveResult result = ExcelHelper::instance()->setExcel(path, rows);
    QVERIFY(!result);
    // The table stores the failure as an int, which needs no registration as a meta type, so the
    // enum is converted for the comparison.
    QCOMPARE(int(result.failure()), failure);
    QCOMPARE(result.filePath(), path);
    QVERIFY(!result.reasonText().isEmpty());
    QCOMPARE(spy.count(), 1);
    QVERIFY(!spy.at(0).at(1).toBool());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
    // Passes over the entries where no file could be planted; for the others the old bytes must be
    // there unchanged, not only a file of that name.
    if (QFileInfo(path).isFile()) {
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the workbook that was there"));
    }
    // Nothing stands in the way of the same rows under a good name beside it.
    if (failure == ExcelSaveResult::OtherFormat)
        QVERIFY(ExcelHelper::instance()->setExcel(dir.filePath(QStringLiteral("good.xlsx")), rows));
}

// Looks for the shared string table in the package and requires that there is none. Then the 3,000
// rows are read back, the last one standing for the order and the count; its number 2999 returns
// as a text.
void TestExcelHelper::writeStreamsInlineStrings()
{
    // Rows go to the file as they are written: texts inline in the sheet, no shared string
    // table to hold them all. Other readers and ours read them back.
    QList<QVariantList> rows = {QVariantList({QStringLiteral("名称"), QStringLiteral("n")})};
    for (int i = 0; i < 3000; ++i)
        rows.append(QVariantList({QStringLiteral("行 %1").arg(i), i}));
    const QString path = m_tmp.filePath(QStringLiteral("streamed.xlsx"));
    QVERIFY(ExcelHelper::instance()->setExcel(path, rows));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXlsx::ZipReader zip;
    QVERIFY(zip.open(file.readAll()));
    QVERIFY(!zip.contains(QStringLiteral("xl/sharedStrings.xml")));
    QVariantList header;
    const QList<QVariantList> read = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(texts(header), QStringList({QStringLiteral("名称"), QStringLiteral("n")}));
    QCOMPARE(read.size(), 3000);
    QCOMPARE(texts(read.last()), QStringList({QStringLiteral("行 2999"), QStringLiteral("2999")}));
}

void TestExcelHelper::writeOnAFullDisk()
{
    // A device of 256 kB, where the machine lets us make one; else a file size limit of 64 kB
    // stands in for it (the system then says "File too large"). The rows do not fit: the
    // save says why, once, and the workbook that was there stays as it was, alone in its
    // folder.
    QTemporaryDir dir;
    // Mounting needs privileges that an ordinary user lacks, so a failure here is no error but
    // selects the other way of running out of room. The flag decides below which warning and which
    // failure are expected.
    const bool mounted = ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0,
                                 "size=256k") == 0;
    rlimit before {};
    // Read before anything is changed, so that the guard below can put back the process's own
    // limit.
    getrlimit(RLIMIT_FSIZE, &before);
    // Declared after the folder object and therefore run before its destructor: the device is
    // detached first, then the folder is removed. The guard also runs when a QVERIFY or QCOMPARE
    // leaves the function early. MNT_DETACH lets the unmount succeed even if a file on it is still
    // open.
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    });
    const QString path = dir.filePath(QStringLiteral("full.xlsx"));
    // Written after the mount, since mounting hides what the folder held before. It uses only a
    // few bytes of the space.
    QVERIFY(writeBytes(path, "the workbook that was there"));
    QList<QVariantList> rows = {QVariantList({QStringLiteral("h1"), QStringLiteral("h2")})};
    for (int i = 0; i < 40000; ++i)
        rows.append(QVariantList({QStringLiteral("row %1 of a long text").arg(i), i * 7919}));
    ExcelSaveResult result;
    {
        // The limit is the process's: only for the write.
        const auto restore = qScopeGuard([&] {
            // Puts back both process-wide settings as soon as the block ends, also after a failed
            // check. Otherwise the limit of 64 kB would still apply to the slots that run later.
            setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, SIG_DFL);
        });
        // Going over the limit sends SIGXFSZ, whose default action ends the process. Ignored, it
        // lets the write fail with an ordinary error that the save can report.
        if (!mounted) {
            std::signal(SIGXFSZ, SIG_IGN);
            // Copied from the old limit so that the hard limit stays as it is. Only the soft one
            // is lowered, which an unprivileged process may raise again afterwards.
            rlimit small = before;
            small.rlim_cur = 64 * 1024;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        // A full device has a warning of its own that must end the line; with the size limit the
        // system's message appears inside a more general one.
        QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral("cannot export .*full.xlsx: ") +
                                   (mounted ? QStringLiteral("no space left on the device$")
                                            : QStringLiteral(".*File too large"))));
        result = ExcelHelper::instance()->setExcel(path, rows);
    }
    QVERIFY(!result);
    // Only a device that is really full counts as NoSpace, with a translated reason naming the
    // path. The size limit is a different system error and ends as NotSaved.
    if (mounted) {
        QCOMPARE(result.failure(), ExcelSaveResult::NoSpace);
        QCOMPARE(result.reasonText(),
                 AppLanguageTr::withArgs("TK_SheetNoSpace", {QDir::toNativeSeparators(path)}));
    } else {
        QCOMPARE(result.failure(), ExcelSaveResult::NotSaved);
    }
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the workbook that was there"));
    // The listing includes hidden files, so a partly written temporary file left behind would fail
    // the test. With the device mounted it is the device's content that is listed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList(QStringLiteral("full.xlsx")));
}

void TestExcelHelper::writeThroughSymbolicLinks()
{
    // A save at a link writes the file it points to (a relative link into another folder, a
    // chain of two, one whose file does not exist yet) and leaves the link as it was, the
    // file its permissions, and nothing else in either folder. A link into a folder that
    // does not exist is refused, that folder named.
    QTemporaryDir dir;
    // Links and files are in separate folders, so a save that resolved the link wrongly would
    // leave a file where the listings at the end do not expect one.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("files")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("links")));
    const QString real = dir.filePath(QStringLiteral("files/real.xlsx"));
    QVERIFY(writeBytes(real, "old"));
    // Narrower than what a new file usually gets, so replacing the file without carrying its
    // permissions over would be noticed.
    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString link = dir.filePath(QStringLiteral("links/link.xlsx"));
    const QString chain = dir.filePath(QStringLiteral("links/chain.xlsx"));
    const QString dangling = dir.filePath(QStringLiteral("links/new.xlsx"));
    // Relative targets are resolved from the folder of the link and not from the working
    // directory. The second link points at the first, the third at a file that does not exist yet,
    // and the last one into a folder that never will.
    QCOMPARE(::symlink("../files/real.xlsx", QFile::encodeName(link).constData()), 0);
    QCOMPARE(::symlink("link.xlsx", QFile::encodeName(chain).constData()), 0);
    QCOMPARE(::symlink("../files/new.xlsx", QFile::encodeName(dangling).constData()), 0);
    const QString lost = dir.filePath(QStringLiteral("links/lost.xlsx"));
    QCOMPARE(::symlink("../gone/lost.xlsx", QFile::encodeName(lost).constData()), 0);
    const QList<QVariantList> rows = {QVariantList({QStringLiteral("name")}),
                                      QVariantList({QStringLiteral("written")})};
    // All three save the same rows, and link and chain end at the same file. Each is first
    // accepted by checkTarget(), then written, and must still be a link afterwards; a save that
    // renamed its new file over the link would have replaced it.
    for (const QString &at : {link, chain, dangling}) {
        QVERIFY(ExcelHelper::checkTarget(at));
        QVERIFY(ExcelHelper::instance()->setExcel(at, rows));
        QVERIFY(QFileInfo(at).isSymLink());
        QVariantList header;
        QCOMPARE(joinedRows(ExcelHelper::instance()->getExcelList(at, header)),
                 QStringList(QStringLiteral("written")));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot export .*lost")));
    // The reason must name the folder "gone", where the link leads, and not "links", which exists
    // and would only puzzle the user.
    const ExcelSaveResult refused = ExcelHelper::instance()->setExcel(lost, rows);
    QCOMPARE(refused.failure(), ExcelSaveResult::NoFolder);
    QCOMPARE(refused.reasonText(),
             AppLanguageTr::withArgs(
                     "TK_SheetNoFolder",
                     {QDir::toNativeSeparators(dir.filePath(QStringLiteral("gone")))}));
    QCOMPARE(QFile::symLinkTarget(link), real);
    // symLinkTarget() follows a single step, so the chain must still point at the other link and
    // not directly at the file.
    QCOMPARE(QFile::symLinkTarget(chain), link);
    // The mask leaves out the bits for the current user, which Qt reports in addition to those of
    // the owner, group and others.
    QCOMPARE(QFile::permissions(real) & 0x7077, // owner, group and others
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("files/new.xlsx"))).isFile());
    QCOMPARE(QDir(dir.filePath(QStringLiteral("files"))).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("new.xlsx"), QStringLiteral("real.xlsx")}));
    // QDir::System is needed to list a link whose target does not exist; without it lost.xlsx
    // would be absent from the listing.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("links")))
                     .entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList({QStringLiteral("chain.xlsx"), QStringLiteral("link.xlsx"),
                          QStringLiteral("lost.xlsx"), QStringLiteral("new.xlsx")}));
}

void TestExcelHelper::badFiles_data()
{
    // Each kind of bad file reads as nothing, with its own reason.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    // Good files of both formats, read whole so that they can be cut short below. A length that
    // ends inside the data makes the damage certain without any change to the bytes before it.
    QFile xls(xlsFixture("libreoffice_people.xls"));
    QVERIFY(xls.open(QIODevice::ReadOnly));
    const QByteArray goodXls = xls.readAll();
    QFile xlsx(xlsxFixture("libreoffice_people.xlsx"));
    QVERIFY(xlsx.open(QIODevice::ReadOnly));
    const QByteArray goodXlsx = xlsx.readAll();

    // A null byte array tells the test to create no file at all. The next entry is empty but not
    // null, so there the file exists with a size of 0, which is a different failure.
    QTest::newRow("missing xls") << "missing.xls" << QByteArray() << "No such file";
    QTest::newRow("empty file") << "empty.xlsx" << QByteArray("", 0) << "the file is empty";
    QTest::newRow("text named xls") << "text.xls" << QByteArray("a,b\n1,2\n") << "not a workbook";
    QTest::newRow("text named xlsx") << "text.xlsx" << QByteArray("<html/>") << "not a workbook";
    QTest::newRow("truncated xls") << "cut.xls" << goodXls.left(4000) << "damaged compound file";
    QTest::newRow("truncated xlsx")
            << "cut.xlsx" << goodXlsx.left(goodXlsx.size() / 2) << "truncated";
    // One digit of a stored sheet changed: the XML still parses, the checksum does not match.
    QByteArray changed = xlsxBook("<row r=\"1\">" + valueCell("A1", "1234567") + "</row>");
    // The digit is replaced in the finished archive, which works because the entries are stored
    // without compression. The length stays the same, so all offsets still hold and only the
    // checksum is wrong.
    changed.replace("1234567", "1234568");
    QTest::newRow("damaged xlsx") << "changed.xlsx" << changed << "checksum mismatch";
    // XLS workbooks whose stream gives no worksheet say why.
    QTest::newRow("xls stream without BOF")
            << "nobof.xls" << W::compoundFile(QByteArray(600, '\x33'))
            << "the Workbook stream does not begin with a BOF record";
    // The last argument makes the writer list its sheets in the globals. Cutting the stream at the
    // worksheet's BOF then leaves a list of one sheet with nothing behind it; the globals begin
    // with a BOF of another type, so the search does not stop there.
    QByteArray listed = W::workbookStream(
            {{QVariantList({QStringLiteral("h")}), QVariantList({QStringLiteral("v")})}}, true);
    listed.truncate(listed.indexOf(W::bof(0x0010)));
    QTest::newRow("xls sheets listed but cut off")
            << "cutsheets.xls" << W::compoundFile(listed)
            << "none of the 1 worksheets the workbook lists can be read";
    // The globals cut in the middle of a record, before they list a sheet; complete
    // globals listing none, followed by records that are no worksheet.
    const QByteArray globals = W::bof(0x0005) + W::sst({QStringLiteral("h")}) + W::eof();
    // The six bytes removed are the end record, a header of four bytes without a body, and the
    // last two bytes of the string table before it.
    QTest::newRow("xls globals cut short")
            << "cutglobals.xls" << W::compoundFile(globals.left(globals.size() - 6))
            << "the workbook's globals are cut short or hold a damaged record";
    QTest::newRow("xls globals followed by no worksheet")
            << "nosheet.xls" << W::compoundFile(globals + QByteArray(600, '\x33'))
            << "the records after the workbook's globals are no worksheet";
}

// Runs both reads on the same bad file, each with a warning that begins with its own name. The
// reason is put into the pattern unescaped, so a new one containing brackets or other special
// characters would have to be escaped.
void TestExcelHelper::badFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = m_tmp.filePath(name);
    // Only the entry for a missing file has null content. It has to be left unwritten, so no other
    // slot may create that name in the folder.
    if (!content.isNull())
        QVERIFY(writeBytes(path, content));
    // Each read's warning names the read.
    QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^ExcelHelper::getExcelList cannot read.*") +
                               reason));
    QVariantList header({QStringLiteral("kept")});
    QVERIFY(ExcelHelper::instance()->getExcelList(path, header).isEmpty());
    // The entries named "cut..." are left out of this check, so for them nothing is promised here
    // about the header. For the others a failed read must leave it as it was.
    if (!name.startsWith(QLatin1String("cut")))
        QCOMPARE(header, QVariantList({QStringLiteral("kept")}));
    QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^ExcelHelper::getExcelRows cannot read.*") +
                               reason));
    ExcelRows compact;
    // Filled beforehand to show that a failed read empties the object. Here the two reads differ:
    // the list read keeps the caller's header, the compact one clears what its target held.
    compact.addText(1, 1, QStringLiteral("dropped"));
    QVERIFY(!ExcelHelper::instance()->getExcelRows(path, compact));
    QVERIFY(compact.isEmpty());
    QCOMPARE(compact.valueCount(), 0);
}

void TestExcelHelper::hugeGridIsRefused()
{
    // 1,100 rows of A and XFD: 2,200 values, but 18 million cells once every row is padded
    // to the widest, more than the list of lists takes; refused while the rows are read.
    // (Every XLS grid, 65,536 x 256 at most, fits.) Compact rows pad a row only when it is
    // asked for: they take the sheet.
    QByteArray rowsXml;
    // Each row holds its own number twice, in the first and the last column. The limit of
    // 16,777,216 cells is 1,024 rows of this width, so 1,100 rows, or 18,022,400 cells, go past
    // it.
    for (int r = 1; r <= 1100; ++r) {
        const QByteArray n = QByteArray::number(r);
        rowsXml += "<row r=\"" + n + "\">" + valueCell("A" + n, n) + valueCell("XFD" + n, n) +
                "</row>";
    }
    const QString xlsx = m_tmp.filePath(QStringLiteral("huge.xlsx"));
    QVERIFY(writeBytes(xlsx, xlsxBook(rowsXml)));
    // The read stops at the limit: how many rows the sheet holds is not known, and not said.
    QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral(
                    "^ExcelHelper::getExcelList cannot read \".*huge.xlsx\" : it holds rows of "
                    "16384 columns, more than 16777216 cells with each row as wide as the "
                    "widest$")));
    QVariantList header;
    // The warning announced above ends right after the limit, so a message that went on to state a
    // number of rows would not match.
    QVERIFY(ExcelHelper::instance()->getExcelList(xlsx, header).isEmpty());
    ExcelRows compact;
    QVERIFY(ExcelHelper::instance()->getExcelRows(xlsx, compact));
    // One row is the header. The index 1098 is therefore sheet row 1,100, and column index 16383
    // is XFD.
    QCOMPARE(compact.rowCount(), 1099);
    QCOMPARE(compact.columnCount(), 16384);
    QCOMPARE(compact.text(1098, 16383), QStringLiteral("1100"));
}

// Eight reads at once, every fixture twice, so that the same file is read in parallel as well as
// different ones in both formats. Each task has a header of its own; only the ExcelHelper instance
// is shared.
void TestExcelHelper::concurrentReads()
{
    const QStringList paths = {xlsFixture("libreoffice_people.xls"), xlsFixture("xlwt_people.xls"),
                               xlsxFixture("libreoffice_people.xlsx"),
                               xlsxFixture("openpyxl_people.xlsx")};
    QList<QFuture<int>> counts;
    for (const QString &p : paths + paths) {
        // The path is captured by value because the loop variable is gone by the time a pool
        // thread may run the task.
        counts.append(QtConcurrent::run([p] {
            QVariantList header;
            return ExcelHelper::instance()->getExcelList(p, header).size();
        }));
    }
    // result() waits for the read to finish. The index wraps around with the number of paths,
    // since the list was doubled, and the message then names the fixture that failed.
    for (int i = 0; i < counts.size(); ++i)
        QVERIFY2(counts[i].result() >= 3, qPrintable(paths.at(i % paths.size())));
}

// Provides a main() with a QCoreApplication, so the tests run without a display. The generated moc
// code is included after it because the class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestExcelHelper)
#include "tst_excelhelper.moc"
