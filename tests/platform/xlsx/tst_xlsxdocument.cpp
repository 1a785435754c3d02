/*
 * Tests the xlsx classes from outside, mostly by saving or building a workbook file, loading it
 * through Document and comparing cells, formats and sheet names. Other tests drive the zip reader,
 * the XML scanner, the date serials and the escape functions directly. A slot with a partner
 * ending in _data runs once for each row the partner adds. Packages that no ordinary writer would
 * produce are put together with StoredZip, and sample files come from the test data folder. Files
 * written on the way go to temporary folders, where a row may overwrite the file of the row
 * before.
 */
#include "platform/xlsx/xlsxcellrange.h"
#include "platform/xlsx/xlsxdateserial.h"
#include "platform/xlsx/xlsxdocument.h"
#include "platform/xlsx/xlsxformat.h"
#include "platform/xlsx/xlsxworkbookreader.h"
#include "platform/xlsx/xlsxworkbookwriter.h"
#include "platform/xlsx/xlsxxmlscanner.h"
#include "platform/xlsx/xlsxzipreader.h"
#include "tests/platform/xlsx/StoredZip.h"

#include "tests/common/TestFiles.h"
#include "tests/common/TimeZoneScope.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace QXlsx;

// Needed for the Cell::CellType column of roundTrip_data, as QTest stores column values by
// metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QXlsx::Cell::CellType)

namespace {

using namespace test_files;

QString dataFile(const char *name)
{
    // KT_TEST_DATA_DIR has to be a string literal, because it is joined to the slash at compile
    // time.
    return QStringLiteral(KT_TEST_DATA_DIR "/") + QLatin1String(name);
}

// The tokens of a scan in one line: <local(qualified) attr=value>, "text"
// (adjacent texts joined), </local>; "error at line N" when the scan fails.
QString scanDump(XmlScanner &xml)
{
    // Text is held back here until a token of another kind arrives, so the dump does not depend on
    // how many pieces the scanner delivers a text in.
    QString out;
    QString text;
    std::string value;
    bool inText = false;
    for (;;) {
        const XmlScanner::Token tok = xml.next();
        if (tok == XmlScanner::Characters) {
            // Each piece is decoded on its own, so a piece ending in the middle of a UTF-8
            // sequence would show up as replacement characters in the dump.
            text += QString::fromUtf8(xml.text(), xml.textSize());
            inText = true;
            continue;
        }
        // Runs before an error is reported too: a document cut after x in the element b prints the
        // quoted x and then the error.
        if (inText) {
            out += QLatin1Char('"') + text + QLatin1Char('"');
            text.clear();
            inText = false;
        }
        if (tok == XmlScanner::StartElement) {
            out += QLatin1Char('<') + QString::fromUtf8(xml.name());
            // The qualified name is added only where a prefix makes it differ, so x:c is printed
            // as c(x:c).
            if (xml.qualifiedName() != xml.name())
                out += QLatin1Char('(') + QString::fromUtf8(xml.qualifiedName()) + QLatin1Char(')');
            // Just these three attributes are asked for, in this order and not in the document's:
            // r:id="5" r="A1" prints as r=A1 r:id=5. Others are left out of the dump.
            for (const char *attr : {"r", "t", "r:id"}) {
                if (xml.attribute(attr, value))
                    out += QStringLiteral(" %1=%2").arg(QLatin1String(attr),
                                                        QString::fromStdString(value));
            }
            out += QLatin1Char('>');
        } else if (tok == XmlScanner::EndElement) {
            out += QStringLiteral("</") + QString::fromUtf8(xml.name()) + QLatin1Char('>');
        } else if (tok == XmlScanner::Invalid) {
            // Returned without the dump so far, so that it matches no expected text and the row
            // fails.
            if (xml.errorString().isEmpty())
                return QStringLiteral("error without a reason");
            return out + QStringLiteral("error at line %1").arg(xml.lineNumber());
        } else {
            return out;
        }
    }
}

} // namespace

// Qt Test finds the private slots through the meta-object, so a new test needs a slot declared
// here, and the generated moc file must stay included at the end.
class TestXlsxDocument : public QObject
{
    Q_OBJECT

private slots:
    void dateSerial_data();
    void dateSerial();
    void cellReference_data();
    void cellReference();
    void dateFormatDetection_data();
    void dateFormatDetection();

    void roundTrip_data();
    void roundTrip();
    void datesWhereTheClockJumps_data();
    void datesWhereTheClockJumps();
    void roundTripFormatsSheetsAndRange();
    void writeRefusesOutsideLimits();
    void failedSaveKeepsOldFile();
    void picturesAnchoredInTheirCells();

    void libreOfficeWorkbook();
    void openpyxlWorkbook();
    void handmadePackage();
    void minimalStoredPackage();

    void badInput_data();
    void badInput();
    void zipFromFileReadsAsFromMemory_data();
    void zipFromFileReadsAsFromMemory();

    void escapes_data();
    void escapes();
    void currentSheet_data();
    void currentSheet();
    void sheetIdsByTheirNamespace_data();
    void sheetIdsByTheirNamespace();
    void encryptedPackage();
    void largeSheetLoads();

    void xmlScanner_data();
    void xmlScanner();
    void xmlScannerLongTokens();
    void sheetXmlForms();

private:
    // Shared by the tests of this object and deleted with it. Tests have to use different file
    // names unless overwriting is intended.
    QTemporaryDir m_tmp;
};

void TestXlsxDocument::dateSerial_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<bool>("is1904");
    QTest::addColumn<QDateTime>("expected");
    // In the 1900 system serial 1 is 1 January 1900, which makes serial 0 the last day of 1899.
    QTest::newRow("zero") << 0.0 << false << QDateTime(QDate(1899, 12, 31), QTime(0, 0));
    QTest::newRow("first day") << 1.0 << false << QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    // The 1900 system counts a 29 February 1900 that never existed. Serial 59 is 28 February and
    // 61 is 1 March, so dates from March 1900 on are shifted by one against a plain count of days.
    QTest::newRow("before phantom day")
            << 59.0 << false << QDateTime(QDate(1900, 2, 28), QTime(0, 0));
    QTest::newRow("after phantom day")
            << 61.0 << false << QDateTime(QDate(1900, 3, 1), QTime(0, 0));
    QTest::newRow("noon") << 45000.5 << false << QDateTime(QDate(2023, 3, 15), QTime(12, 0));
    // The fraction times 86,400 seconds is 18,366.9999984, a little short of 05:06:07. Cutting it
    // off instead of rounding to milliseconds would give 05:06:06.999.
    QTest::newRow("rounded to ms")
            << 44259.2125810185 << false << QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7));
    QTest::newRow("1904 zero") << 0.0 << true << QDateTime(QDate(1904, 1, 1), QTime(0, 0));
    // The 1904 system starts at zero and has no phantom day. The years 1904 to 1907 have 1,461
    // days, so 1462 is 2 January 1908.
    QTest::newRow("1904 later") << 1462.0 << true << QDateTime(QDate(1908, 1, 2), QTime(0, 0));
    // Serials outside the supported range have to give an invalid QDateTime, which compares equal
    // to the default one here.
    QTest::newRow("negative") << -1.0 << false << QDateTime();
    QTest::newRow("too large") << 1e12 << false << QDateTime();
}

void TestXlsxDocument::dateSerial()
{
    QFETCH(double, serial);
    QFETCH(bool, is1904);
    QFETCH(QDateTime, expected);
    QCOMPARE(DateSerial::fromNumber(serial, is1904), expected);
    // Going back through toNumber must land on the same moment. Invalid results have no serial to
    // return to, and the day of serial 0 is left out of this check.
    if (expected.isValid() && expected.date() != QDate(1899, 12, 31))
        QCOMPARE(DateSerial::fromNumber(DateSerial::toNumber(expected, is1904), is1904), expected);
}

void TestXlsxDocument::cellReference_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("A1") << "A1" << true << 1 << 1;
    // Dollar signs are accepted and ignored. The letters count in base 26 with A as 1, so AB is 1
    // * 26 + 2 = 28.
    QTest::newRow("absolute") << "$AB$12" << true << 12 << 28;
    // The last cell of a sheet: XFD is 24 * 676 + 6 * 26 + 4 = 16384, and the last row is 1048576.
    // The next two rows of data each go one step past one of these limits.
    QTest::newRow("last") << "XFD1048576" << true << 1048576 << 16384;
    QTest::newRow("column too far") << "XFE1" << false << 0 << 0;
    QTest::newRow("row too far") << "A1048577" << false << 0 << 0;
    QTest::newRow("no row") << "A" << false << 0 << 0;
    QTest::newRow("trailing junk") << "A1x" << false << 0 << 0;
    // The row digits do not fit a 32-bit int, so parsing must refuse them and not wrap round to
    // some valid row.
    QTest::newRow("huge") << "ZZZZZZ99999999999" << false << 0 << 0;
}

void TestXlsxDocument::cellReference()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    int row = 0, column = 0;
    QCOMPARE(CellRange::parseReference(text, row, column), valid);
    // For refused references the row and column of the data are only fillers, so they are not
    // compared.
    if (valid) {
        QTEST(row, "row");
        QTEST(column, "column");
        // A range of one cell prints as a plain reference, so $AB$12 comes back as AB12. The
        // remove() call edits text in place, which is why nothing uses text after it.
        QCOMPARE(CellRange(text).toString(), text.remove(QLatin1Char('$')));
    }
}

void TestXlsxDocument::dateFormatDetection_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("isDate");
    // Built-in formats are given by index with an empty code, custom ones by their code with index
    // -1.
    QTest::newRow("general") << 0 << QString() << false;
    QTest::newRow("builtin date") << 14 << QString() << true;
    QTest::newRow("builtin time") << 21 << QString() << true;
    QTest::newRow("text") << 49 << QString() << false;
    QTest::newRow("east asian date") << 31 << QString() << true;
    QTest::newRow("iso code") << -1 << "yyyy\\-mm\\-dd" << true;
    // Square brackets have to be told apart by content: [h] is elapsed time and makes a date-time
    // format, while [Red] is a colour although it contains a d.
    QTest::newRow("elapsed hours") << -1 << "[h]:mm" << true;
    QTest::newRow("colour and number") << -1 << "[Red]0.00" << false;
    // The letters d, y and s stand inside quotes, so they are literal text and not date fields.
    QTest::newRow("quoted letters") << -1 << "0\" days\"" << false;
    QTest::newRow("General code") << -1 << "General" << false;
    // The locale bracket has no say in the outcome. The d/m/yyyy after it makes this a date.
    QTest::newRow("locale prefix") << -1 << "[$-409]d/m/yyyy" << true;
}

void TestXlsxDocument::dateFormatDetection()
{
    QFETCH(int, index);
    QFETCH(QString, code);
    QTEST(Format::isDateTimeNumberFormat(index, code), "isDate");
}

void TestXlsxDocument::roundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Cell::CellType>("type");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("text") << QVariant(QStringLiteral("hello")) << Cell::SharedStringType
                          << QVariant(QStringLiteral("hello"));
    QTest::newRow("cjk text") << QVariant(QStringLiteral("张三 ✓")) << Cell::SharedStringType
                              << QVariant(QStringLiteral("张三 ✓"));
    // A string stays a string even when it begins with an equals sign. Turning it into a formula
    // would change what the user typed.
    QTest::newRow("formula-like text stays text")
            << QVariant(QStringLiteral("=1+1")) << Cell::SharedStringType
            << QVariant(QStringLiteral("=1+1"));
    QTest::newRow("spaces kept") << QVariant(QStringLiteral("  a  b ")) << Cell::SharedStringType
                                 << QVariant(QStringLiteral("  a  b "));
    // Numbers come back as double whatever integer type was written, hence 42.0 as the expected
    // value.
    QTest::newRow("int") << QVariant(42) << Cell::NumberType << QVariant(42.0);
    // Too large for 32 bits but exactly representable as a double, so no digit may be lost.
    QTest::newRow("phone number") << QVariant(qint64(13800138000)) << Cell::NumberType
                                  << QVariant(13800138000.0);
    QTest::newRow("fraction") << QVariant(1.03) << Cell::NumberType << QVariant(1.03);
    QTest::newRow("negative") << QVariant(-42.5) << Cell::NumberType << QVariant(-42.5);
    QTest::newRow("true") << QVariant(true) << Cell::BooleanType << QVariant(true);
    QTest::newRow("false") << QVariant(false) << Cell::BooleanType << QVariant(false);
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)))
                               << Cell::NumberType
                               << QVariant(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    // A date without a time is stored as a whole serial and is read back as a QDateTime at
    // midnight.
    QTest::newRow("date") << QVariant(QDate(1990, 5, 17)) << Cell::NumberType
                          << QVariant(QDateTime(QDate(1990, 5, 17), QTime(0, 0)));
    // Lies before the phantom 29 February 1900, so its serial is 15. Counting days from 30
    // December 1899, which works for later dates, would give 16.
    QTest::newRow("early date") << QVariant(QDate(1900, 1, 15)) << Cell::NumberType
                                << QVariant(QDateTime(QDate(1900, 1, 15), QTime(0, 0)));
}

void TestXlsxDocument::roundTrip()
{
    QFETCH(QVariant, value);
    QFETCH(Cell::CellType, type);
    QFETCH(QVariant, expected);
    const QString path = m_tmp.filePath(QStringLiteral("roundtrip.xlsx"));
    {
        // The writing document ends with this block, so that what is checked below can only come
        // from the file.
        Document doc;
        QVERIFY(doc.write(3, 2, value));
        QVERIFY(doc.saveAs(path));
    }
    Document doc(path);
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    // Rows come first in write() and cellAt(), so (3, 2) is column B, row 3.
    QCOMPARE(doc.dimension().toString(), QStringLiteral("B3"));
    const Cell *cell = doc.cellAt(3, 2);
    QVERIFY(cell);
    QCOMPARE(cell->cellType(), type);
    // The type of the expected value picks the branch. Dates and plain numbers are both of
    // NumberType in the file, so isDateTime() has to be right in either direction: true for a
    // date, false for a number such as 42.
    if (expected.userType() == QMetaType::QDateTime) {
        QVERIFY(cell->isDateTime());
        QCOMPARE(cell->dateTime(), expected.toDateTime());
        QCOMPARE(doc.read(3, 2), expected);
    } else {
        QVERIFY(!cell->isDateTime());
        QCOMPARE(cell->value(), expected);
    }
}

void TestXlsxDocument::datesWhereTheClockJumps_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    // Sao Paulo skipped the midnight of 4 November 2018, New York 02:00 to 03:00 on 10 March
    // 2024: a date or a time of day is still what it says, written and read.
    QTest::newRow("a date whose midnight is skipped")
            << QByteArray("America/Sao_Paulo") << QVariant(QDate(2018, 11, 4)) << QDate(2018, 11, 4)
            << QTime(0, 0);
    QTest::newRow("a date around it")
            << QByteArray("America/Sao_Paulo") << QVariant(QDate(2018, 11, 3)) << QDate(2018, 11, 3)
            << QTime(0, 0);
    QTest::newRow("a date-time that exists")
            << QByteArray("America/New_York")
            << QVariant(QDateTime(QDate(2024, 3, 10), QTime(3, 30))) << QDate(2024, 3, 10)
            << QTime(3, 30);
}

void TestXlsxDocument::datesWhereTheClockJumps()
{
    QFETCH(QByteArray, zone);
    QFETCH(QVariant, written);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    // Held until the end of the method, so that writing, saving, loading and comparing all happen
    // inside the same scope.
    const TimeZoneScope inZone(zone);
    const QString path = m_tmp.filePath(QStringLiteral("clock.xlsx"));
    {
        Document doc;
        QVERIFY(doc.write(1, 1, written));
        QVERIFY(doc.saveAs(path));
    }
    Document doc(path);
    const Cell *cell = doc.cellAt(1, 1);
    QVERIFY(cell && cell->isDateTime());
    // Date and time are compared separately. An expected QDateTime in local time could not express
    // the skipped midnight of 4 November 2018, as that moment does not exist in the zone.
    QCOMPARE(cell->dateTime().date(), date);
    QCOMPARE(cell->dateTime().time(), time);
    QCOMPARE(doc.read(1, 1).toDateTime().date(), date);
    QCOMPARE(doc.read(1, 1).toDateTime().time(), time);
    // The serial of 2024-03-10 02:30, a time New York's clock skips, reads as that time.
    const QDateTime skipped =
            DateSerial::fromNumber(DateSerial::toNumber(QDate(2024, 3, 10), QTime(2, 30)), false);
    // These checks run for each row of data, but only under New York does the clock skip 02:30.
    // Under Sao Paulo it is an ordinary time and has to pass just the same.
    QVERIFY(skipped.isValid());
    QCOMPARE(skipped.date(), QDate(2024, 3, 10));
    QCOMPARE(skipped.time(), QTime(2, 30));
}

void TestXlsxDocument::roundTripFormatsSheetsAndRange()
{
    const QString path = m_tmp.filePath(QStringLiteral("formats.xlsx"));
    {
        Document doc;
        Format red;
        red.setNumberFormatIndex(49);
        red.setFontColor(Qt::red);
        // A copy that differs only in font colour. Changing it must leave red as it was, and the
        // file must keep two styles that share number format 49.
        Format black = red;
        black.setFontColor(Qt::black);
        QVERIFY(doc.write(2, 2, QStringLiteral("warn"), red));
        QVERIFY(doc.write(4, 5, QStringLiteral("plain"), black));
        // A cell with a format and no value still has to be stored. After loading, cellAt(3, 3)
        // gives a cell with a null value, while (2, 3), which was never written, gives no cell.
        QVERIFY(doc.write(3, 3, QVariant(), red)); // format only
        QVERIFY(doc.addSheet(QStringLiteral("第二")));
        // The name is taken, so the call is refused. The sheet added just before stays current,
        // and the 7 written next goes there.
        QVERIFY(!doc.addSheet(QStringLiteral("第二")));
        QVERIFY(doc.write(1, 1, 7));
        QVERIFY(doc.save() == false); // a document without a name has nowhere to go
        QVERIFY(doc.saveAs(path));
    }
    Document doc(path);
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    QCOMPARE(doc.sheetNames(), QStringList({QStringLiteral("Sheet1"), QStringLiteral("第二")}));
    // The sheet that was current when saved is current again.
    QCOMPARE(doc.currentWorksheet()->sheetName(), QStringLiteral("第二"));
    QCOMPARE(doc.read(1, 1), QVariant(7.0));

    QVERIFY(doc.selectSheet(QStringLiteral("Sheet1")));
    // The range spans the cells written on Sheet1, from (2, 2) to (4, 5). The 7 at (1, 1) belongs
    // to the other sheet and must not widen it.
    QCOMPARE(doc.dimension(), CellRange(2, 2, 4, 5));
    QVERIFY(!doc.cellAt(2, 3));
    const Cell *warn = doc.cellAt(2, 2);
    QVERIFY(warn);
    QCOMPARE(warn->format().numberFormatIndex(), 49);
    QCOMPARE(warn->format().fontColor(), QColor(Qt::red));
    // Compared through rgb(), which is black for an unset QColor as well, so a file that leaves
    // out the default colour passes too.
    QCOMPARE(doc.cellAt(4, 5)->format().fontColor().rgb(), QColor(Qt::black).rgb());
    QCOMPARE(doc.cellAt(4, 5)->format().numberFormatIndex(), 49);
    const Cell *blank = doc.cellAt(3, 3);
    QVERIFY(blank);
    QVERIFY(blank->value().isNull());
    QCOMPARE(blank->format().fontColor(), QColor(Qt::red));

    // Saving a loaded document again keeps what it holds.
    QVERIFY(doc.write(9, 1, QStringLiteral("added")));
    // Works without a name here, unlike on the new document above, because this one was loaded
    // from a path.
    QVERIFY(doc.save());
    Document again(path);
    QVERIFY(again.isLoadPackage());
    QVERIFY(again.selectSheet(QStringLiteral("Sheet1")));
    QCOMPARE(again.read(9, 1), QVariant(QStringLiteral("added")));
    QCOMPARE(again.read(2, 2), QVariant(QStringLiteral("warn")));
}

void TestXlsxDocument::writeRefusesOutsideLimits()
{
    Document doc;
    // Rows and columns of cells count from 1. The lines below go one past the last row, the last
    // column and the longest text of 32767 characters.
    QVERIFY(!doc.write(0, 1, 1));
    QVERIFY(!doc.write(1, 0, 1));
    QVERIFY(!doc.write(1048577, 1, 1));
    QVERIFY(!doc.write(1, 16385, 1));
    QVERIFY(!doc.write(1, 1, QString(32768, QLatin1Char('x'))));
    // The last cell of the sheet with the longest text allowed: each limit itself is still
    // accepted.
    QVERIFY(doc.write(1048576, 16384, QString(32767, QLatin1Char('x'))));
    // Refused writes must leave no trace in the used range. Had the text that was too long for (1,
    // 1) been kept, the range would begin at row 1.
    QVERIFY(!doc.dimension().isValid() ||
            doc.dimension() == CellRange(1048576, 16384, 1048576, 16384));
}

void TestXlsxDocument::picturesAnchoredInTheirCells()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pictures.xlsx"));
    QXlsx::Document doc;
    QImage red(80, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(80, 30, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(doc.write(1, 1, QStringLiteral("head")));
    // Picture positions count from zero, unlike those of write(). Row 1, column 3 is therefore
    // cell D2.
    QVERIFY(doc.insertImage(1, 3, red));
    QVERIFY(doc.insertImage(4, 3, blue));
    // A null picture or a cell outside the sheet places nothing.
    QVERIFY(!doc.insertImage(2, 3, QImage()));
    QVERIFY(!doc.insertImage(-1, 0, red));
    // The columns run from 0 to 16383 here, so 16384 is the first one outside.
    QVERIFY(!doc.insertImage(0, 16384, red));
    QVERIFY(doc.saveAs(path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXlsx::ZipReader zip;
    QVERIFY(zip.open(file.readAll()));
    QStringList media;
    for (const QString &name : zip.fileNames())
        if (name.startsWith(QLatin1String("xl/media/")))
            media << name;
    // One media entry for each of the two accepted pictures. A refused one must not leave its data
    // in the package.
    QCOMPARE(media.size(), 2);
    QByteArray png;
    QVERIFY(zip.fileData(media.first(), png));
    QVERIFY(!QImage::fromData(png).isNull());
    // The sheet names its drawing; the drawing anchors each picture at its cell.
    QByteArray sheet;
    QVERIFY(zip.fileData(QStringLiteral("xl/worksheets/sheet1.xml"), sheet));
    QVERIFY(sheet.contains("<drawing r:id="));
    QByteArray drawing;
    QVERIFY(zip.fileData(QStringLiteral("xl/drawings/drawing1.xml"), drawing));
    // The lazy gap skips what stands between column and row, such as the offset inside the cell. A
    // dot does not match a line break by default, so the whole element has to be on one line.
    static const QRegularExpression from(
            QStringLiteral("<xdr:from><xdr:col>(\\d+)</xdr:col>.*?<xdr:row>(\\d+)</xdr:row>"));
    QList<QPair<int, int>> anchors;
    for (auto it = from.globalMatch(QString::fromUtf8(drawing)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The file names the column first, so the captures are swapped into the (row, column)
        // order of insertImage(). Column 3 and row 1 become (1, 3).
        anchors << qMakePair(m.captured(2).toInt(), m.captured(1).toInt());
    }
    const QList<QPair<int, int>> expected {qMakePair(1, 3), qMakePair(4, 3)};
    // The lists are compared in order, so the drawing has to hold the pictures in the order they
    // were inserted.
    QCOMPARE(anchors, expected);
    // The cells are read back as before.
    QXlsx::Document back(path);
    QVERIFY(back.isLoadPackage());
    QCOMPARE(back.read(1, 1).toString(), QStringLiteral("head"));
}

void TestXlsxDocument::failedSaveKeepsOldFile()
{
    const QString path = m_tmp.filePath(QStringLiteral("keep.xlsx"));
    // The target is a folder in use: the rename at the end fails.
    QVERIFY(QDir(m_tmp.path()).mkpath(QStringLiteral("keep.xlsx")));
    // The file inside keeps the folder from being empty, so it cannot simply be replaced, and its
    // contents show later whether anything was touched.
    QVERIFY(writeFile(path + QStringLiteral("/inside"), "old content"));
    Document doc;
    // Sheet names may not contain square brackets or be longer than 31 characters. The next line
    // tries 32.
    QVERIFY(!doc.addSheet(QStringLiteral("bad[name]")));
    QVERIFY(!doc.addSheet(QString(32, QLatin1Char('x'))));
    QVERIFY(doc.write(1, 1, 1));
    QVERIFY(!doc.saveAs(path));
    QVERIFY(!doc.errorString().isEmpty());
    QFile f(path + QStringLiteral("/inside"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old content"));
    // No temporary file is left behind.
    QCOMPARE(QDir(m_tmp.path())
                     .entryList(QStringList() << QStringLiteral(".keep*"),
                                QDir::Hidden | QDir::Files),
             QStringList());
    // The parent folders do not exist, and saving is expected to fail here and not to create them.
    QVERIFY(!doc.saveAs(m_tmp.filePath(QStringLiteral("missing/folder/x.xlsx"))));
}

void TestXlsxDocument::libreOfficeWorkbook()
{
    Document doc(dataFile("libreoffice_people.xlsx"));
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    QCOMPARE(doc.sheetNames(),
             QStringList(
                     {QStringLiteral("人员"), QStringLiteral("Second"), QStringLiteral("Long")}));
    QCOMPARE(doc.currentWorksheet()->sheetName(), QStringLiteral("人员"));
    QCOMPARE(doc.dimension(), CellRange(1, 1, 5, 6));
    QCOMPARE(doc.read(1, 1), QVariant(QStringLiteral("姓名")));
    QCOMPARE(doc.read(2, 2), QVariant(1001.0));
    QCOMPARE(doc.read(2, 3), QVariant(13800138000.0));
    QVERIFY(doc.cellAt(2, 4)->isDateTime());
    // Dates are told from numbers by the cell's number format, so this also depends on the styles
    // part having been read. The neighbouring phone number must stay a number.
    QCOMPARE(doc.read(2, 4), QVariant(QDateTime(QDate(1990, 5, 17), QTime(0, 0))));
    QCOMPARE(doc.read(3, 2), QVariant(1002.5));
    QCOMPARE(doc.read(3, 3), QVariant(-42.0));
    QCOMPARE(doc.read(3, 4), QVariant(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7))));
    QCOMPARE(doc.read(3, 6), QVariant(QStringLiteral("Café")));
    QVERIFY(!doc.cellAt(4, 1)); // the empty row
    // A position with nothing stored gives a null pointer, not an empty cell, so callers have to
    // check before using it.
    QVERIFY(!doc.cellAt(2, 6));
    QCOMPARE(doc.read(5, 1), QVariant(QStringLiteral("王五")));
    QVERIFY(doc.selectSheet(QStringLiteral("Long")));
    QCOMPARE(doc.dimension(), CellRange(1, 1, 302, 1));
    // Compared in full, 5,000 characters here and 9,002 in the next row, so that a text cut short
    // or joined wrongly does not pass.
    QCOMPARE(doc.read(301, 1).toString(), QString(5000, QChar(0x957F)));
    QCOMPARE(doc.read(302, 1).toString(),
             QStringLiteral("ABC").repeated(3000) + QStringLiteral("中文"));
}

void TestXlsxDocument::openpyxlWorkbook()
{
    Document doc(dataFile("openpyxl_people.xlsx"));
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    QCOMPARE(doc.currentWorksheet()->sheetName(), QStringLiteral("Data"));
    QCOMPARE(doc.dimension(), CellRange(1, 1, 5, 8));
    QCOMPARE(doc.read(2, 1), QVariant(QStringLiteral("张三")));
    // Booleans have a cell type of their own and must read as true or false, not as the numbers 1
    // and 0.
    QCOMPARE(doc.cellAt(2, 5)->cellType(), Cell::BooleanType);
    QCOMPARE(doc.read(2, 5), QVariant(true));
    QCOMPARE(doc.read(3, 5), QVariant(false));
    QCOMPARE(doc.read(2, 4), QVariant(QDateTime(QDate(1990, 5, 17), QTime(0, 0))));
    QCOMPARE(doc.read(3, 4), QVariant(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7))));
    QCOMPARE(doc.read(5, 3), QVariant(0.125));
    // This cell stands in column 8, the last column of the range checked above.
    QCOMPARE(doc.read(2, 8), QVariant(QStringLiteral("far")));
}

void TestXlsxDocument::handmadePackage()
{
    Document doc(dataFile("handmade_inline.xlsx"));
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    // The workbook's active tab is the second sheet.
    QCOMPARE(doc.currentWorksheet()->sheetName(), QStringLiteral("Active"));
    // The used range comes from the cells, not from the sheet's own claim.
    QCOMPARE(doc.dimension(), CellRange(2, 1, 5, 5));
    QCOMPARE(doc.read(2, 1), QVariant(QStringLiteral("plain")));
    QCOMPARE(doc.read(2, 2), QVariant(QStringLiteral("rich "))); // phonetic run left out
    QCOMPARE(doc.cellAt(2, 3)->cellType(), Cell::InlineStringType);
    QCOMPARE(doc.read(2, 3), QVariant(QStringLiteral("内联")));
    // Cells without references follow on: row 3 after row 2, columns A, B, C...
    QCOMPARE(doc.read(3, 1), QVariant(QDateTime(QDate(1904, 1, 1), QTime(0, 0))));
    // Counted from 1904, this is serial 43000.75: 43,000 days and three quarters of a day, which
    // is 18:00. Taken as a 1900 serial it would fall 1,462 days too early.
    QCOMPARE(doc.read(3, 2), QVariant(QDateTime(QDate(1904, 1, 1).addDays(43000), QTime(18, 0))));
    QCOMPARE(doc.read(3, 3), QVariant(false));
    QCOMPARE(doc.cellAt(3, 4)->cellType(), Cell::ErrorType);
    // An error cell reads as the text of its error, and only the cell type tells it from an
    // ordinary string.
    QCOMPARE(doc.read(3, 4), QVariant(QStringLiteral("#DIV/0!")));
    // The third kind of string: neither in the shared table nor inline, but the text result stored
    // in the cell itself.
    QCOMPARE(doc.cellAt(5, 3)->cellType(), Cell::StringType);
    QCOMPARE(doc.read(5, 3), QVariant(QStringLiteral("calc")));
    const Cell *styled = doc.cellAt(5, 4);
    QCOMPARE(styled->format().numberFormatIndex(), 49);
    QVERIFY(styled->format().fontBold());
    QCOMPARE(styled->format().fontColor(), QColor(Qt::blue));
    // The cell exists but holds nothing, and a cell without a number must not be reported as a
    // date.
    QVERIFY(doc.cellAt(5, 5)->value().isNull());
    QVERIFY(!doc.cellAt(5, 5)->isDateTime());

    QVERIFY(doc.selectSheet(QStringLiteral("First")));
    QCOMPARE(doc.read(1, 1), QVariant(QStringLiteral("first sheet")));

    // Saved again, dates keep their day although we write the 1900 system.
    const QString copy = m_tmp.filePath(QStringLiteral("handmade_copy.xlsx"));
    QVERIFY(doc.saveAs(copy));
    Document again(copy);
    QVERIFY(again.isLoadPackage());
    QVERIFY(again.selectSheet(QStringLiteral("Active")));
    // The same moment needs another serial in the 1900 system: 43000.75 + 1462 = 44462.75. Copying
    // the number unchanged would move the date by about four years.
    QCOMPARE(again.read(3, 2), QVariant(QDateTime(QDate(1904, 1, 1).addDays(43000), QTime(18, 0))));
}

void TestXlsxDocument::minimalStoredPackage()
{
    const QString path = m_tmp.filePath(QStringLiteral("stored.xlsx"));
    // Neither shared strings nor styles are given, so the package has no such parts and loading
    // has to do without them.
    QVERIFY(writeFile(path,
                      StoredZip::archive(StoredZip::minimalPackage(
                              "<worksheet><sheetData><row r=\"1\"><c r=\"B1\"><v>5</v></c>"
                              "</row></sheetData></worksheet>"))));
    Document doc(path);
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    QCOMPARE(doc.read(1, 2), QVariant(5.0));
}

void TestXlsxDocument::zipFromFileReadsAsFromMemory_data()
{
    // A package read from its file a piece at a time must read exactly as the
    // same bytes in memory: entries, contents and errors alike.
    QTest::addColumn<QByteArray>("archive");

    // Parts far larger than one piece read from the file, deflated.
    const QString bigPath = m_tmp.filePath(QStringLiteral("bigparts.xlsx"));
    {
        Document doc;
        // The fixed seed gives the same texts on each run. Random digits compress poorly, which
        // keeps the deflated parts large enough for the size check below.
        QRandomGenerator random(7);
        for (int r = 1; r <= 40000; ++r) {
            QVERIFY(doc.write(r, 1, QString::number(random.generate64(), 36)));
            QVERIFY(doc.write(r, 2, QString::number(random.generate64(), 36)));
        }
        QVERIFY(doc.saveAs(bigPath));
    }
    QFile big(bigPath);
    QVERIFY(big.open(QIODevice::ReadOnly));
    const QByteArray deflated = big.readAll();
    // More than two pieces long, so reading from the file has to join pieces inside a part.
    QVERIFY(deflated.size() > 600 * 1024); // pieces are 256 KiB
    QTest::newRow("large deflated parts") << deflated;
    // Stored data keeps its full size, so the 900 KiB of blanks alone are more than three pieces
    // of 256 KiB.
    QTest::newRow("large stored part") << StoredZip::archive(StoredZip::minimalPackage(
            "<worksheet><sheetData>" + QByteArray(900 * 1024, ' ') + "</sheetData></worksheet>"));
    // Even the cut at 99 percent takes off several kilobytes, and with them the end record in the
    // last bytes of the archive.
    for (int percent : {10, 50, 99})
        QTest::newRow(qPrintable(QStringLiteral("cut at %1%").arg(percent)))
                << deflated.left(deflated.size() * percent / 100);
    QByteArray corrupt = deflated;
    // Flips bits in 66 bytes, 61 apart, beginning a third of the way in. XOR with a non-zero value
    // changes each of them for certain, and the directory at the end stays whole.
    for (int i = deflated.size() / 3; i < deflated.size() / 3 + 4000; i += 61)
        corrupt[i] = char(corrupt[i] ^ 0x5A);
    QTest::newRow("corrupt inside a part") << corrupt;
    // An end record may lie at most 65,557 bytes before the end of a file, its 22 bytes plus the
    // longest comment. This input is longer than that.
    QTest::newRow("not a zip archive") << QByteArray(70000, 'x');
}

void TestXlsxDocument::zipFromFileReadsAsFromMemory()
{
    QFETCH(QByteArray, archive);
    const QString path = m_tmp.filePath(QStringLiteral("zipsource.zip"));
    QVERIFY(writeFile(path, archive));
    QXlsx::ZipReader memory;
    QXlsx::ZipReader file;
    // The reader on memory sets the standard for the one on the file. The rows do not say which
    // archives ought to open, only that both readers must agree.
    const bool opened = memory.open(archive);
    QCOMPARE(file.openFile(path), opened);
    QCOMPARE(file.errorString(), memory.errorString());
    if (!opened)
        return;
    QCOMPARE(file.fileNames(), memory.fileNames());
    for (const QString &name : memory.fileNames()) {
        QByteArray fromMemory;
        QByteArray fromFile;
        // Both the outcome and the bytes are compared, so a part that fails has to fail in both
        // readers and leave the same output behind.
        QCOMPARE(file.fileData(name, fromFile), memory.fileData(name, fromMemory));
        QCOMPARE(fromFile, fromMemory);
        QCOMPARE(file.errorString(), memory.errorString());
        // Streamed in small reads, across the pieces taken from the file.
        const auto a = memory.openEntry(name);
        const auto b = file.openEntry(name);
        // Either both readers give an entry or neither does. After this check, testing a is enough
        // for both.
        QCOMPARE(bool(b), bool(a));
        if (!a)
            continue;
        QByteArray streamedA;
        QByteArray streamedB;
        // A piece of 256 KiB is not a multiple of 1,000 bytes, so some reads straddle the border
        // between two pieces.
        char chunk[1000];
        // The loop stops at the end of the data and on a negative result alike. Whether the entry
        // ended well is settled by finish() and the error text below.
        for (qint64 n; (n = a->read(chunk, sizeof chunk)) > 0;)
            streamedA.append(chunk, int(n));
        for (qint64 n; (n = b->read(chunk, sizeof chunk)) > 0;)
            streamedB.append(chunk, int(n));
        QCOMPARE(streamedB, streamedA);
        QCOMPARE(b->finish(), a->finish());
        QCOMPARE(b->errorString(), a->errorString());
    }
}

void TestXlsxDocument::badInput_data()
{
    QTest::addColumn<QByteArray>("content");

    QFile good(dataFile("libreoffice_people.xlsx"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray valid = good.readAll();

    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text file") << QByteArray("name,number\nA,1\n");
    // The signature of the end record with nothing behind it: a search finds it, but the rest of
    // the record is not there to be read.
    QTest::newRow("zip signature only") << QByteArray("PK\x05\x06", 4);
    for (int percent : {5, 30, 60, 90, 99}) {
        const QByteArray row = "truncated at " + QByteArray::number(percent) + "%";
        QTest::newRow(row.constData()) << valid.left(valid.size() * percent / 100);
    }
    QByteArray corrupt = valid;
    // Changes 19 bytes near the start of the file, so the sample must be at least 2,000 bytes
    // long.
    for (int i = 200; i < 2000; i += 97)
        corrupt[i] = char(corrupt[i] ^ 0x5A);
    QTest::newRow("corrupt deflate data") << corrupt;

    QByteArray bomb = StoredZip::archive(StoredZip::minimalPackage("<worksheet/>"));
    // Claim a sheet far larger than anything we inflate.
    const int dirPos = bomb.lastIndexOf(QByteArray("PK\x01\x02", 4));
    // The inflated size is at offset 24 of a directory record, low byte first. The four bytes make
    // 0x7fffffff, just under 2 GiB, for a sheet of a few bytes.
    bomb[dirPos + 24] = '\xff';
    bomb[dirPos + 25] = '\xff';
    bomb[dirPos + 26] = '\xff';
    bomb[dirPos + 27] = '\x7f';
    QTest::newRow("declared size too large") << bomb;

    QByteArray entryCount = StoredZip::archive(StoredZip::minimalPackage("<worksheet/>"));
    // The end record is 22 bytes long with the total entry count at offset 10, hence 12 from the
    // end. It now claims 65,535 entries where the directory has four.
    entryCount[entryCount.size() - 12] = '\xff';
    entryCount[entryCount.size() - 11] = '\xff';
    QTest::newRow("entry count beyond directory") << entryCount;

    QTest::newRow("malformed sheet XML") << StoredZip::archive(StoredZip::minimalPackage(
            "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</c></row></worksheet>"));
    // XFE is column 16385, one past the last. The row has no number of its own, which is allowed,
    // so the column alone must cause the refusal.
    QTest::newRow("cell outside the sheet") << StoredZip::archive(StoredZip::minimalPackage(
            "<worksheet><sheetData><row><c r=\"XFE1\"><v>1</v></c></row></sheetData></worksheet>"));
    QTest::newRow("row outside the sheet") << StoredZip::archive(StoredZip::minimalPackage(
            "<worksheet><sheetData><row "
            "r=\"2000000\"><c><v>1</v></c></row></sheetData></worksheet>"));
    // Each entity repeats the one before ten times, so f stands for a million characters and the
    // cell for four million. References to declared entities must be an error and not be expanded.
    QTest::newRow("entity expansion") << StoredZip::archive(StoredZip::minimalPackage(
            "<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
            "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
            "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f "
            "\"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
            "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&f;&f;&f;&f;</t></is></c></row>"
            "</sheetData></worksheet>"));
    auto noWorkbook = StoredZip::minimalPackage("<worksheet/>");
    // Index 1 is the workbook in the order minimalPackage returns. The package relationship still
    // points at it, so the load fails on a missing target.
    noWorkbook.removeAt(1);
    QTest::newRow("no workbook part") << StoredZip::archive(noWorkbook);
    auto noSheets = StoredZip::minimalPackage("<worksheet/>");
    // The workbook is there and well-formed but lists no sheet, which must count as a failed load
    // and not as an empty document.
    noSheets[1].second = "<workbook><sheets/></workbook>";
    QTest::newRow("no worksheet") << StoredZip::archive(noSheets);
}

void TestXlsxDocument::badInput()
{
    QFETCH(QByteArray, content);
    const QString path = m_tmp.filePath(QStringLiteral("bad.xlsx"));
    QVERIFY(writeFile(path, content));
    Document doc(path);
    QVERIFY(!doc.isLoadPackage());
    // A failed load also has to say why: an empty message fails the row, whatever the kind of
    // damage.
    QVERIFY(!doc.errorString().isEmpty());
    // A document that failed to load is new and empty, and still usable.
    QVERIFY(doc.currentWorksheet());
    QVERIFY(!doc.dimension().isValid());
    QVERIFY(!doc.cellAt(1, 1));
}

void TestXlsxDocument::escapes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << "plain"
                          << "plain";
    QTest::newRow("carriage return") << "a_x000D_b"
                                     << "a\rb";
    QTest::newRow("bell, lower-case hex") << "_x0007__x00e9_" << QString::fromUtf8("\x07\xc3\xa9");
    // The first escape stands for an underscore, which then completes the text of another escape.
    // The result must not be decoded a second time, or it would end up as a carriage return.
    QTest::newRow("escaped underscore") << "_x005F_x000D_"
                                        << "_x000D_";
    // Each escape gives one UTF-16 unit. The two halves together make a single character outside
    // the basic plane.
    QTest::newRow("surrogate pair") << "_xD83D__xDE00_" << QString::fromUtf8("\xf0\x9f\x98\x80");
    QTest::newRow("not hex") << "_x00G0_"
                             << "_x00G0_";
    QTest::newRow("no closing underscore") << "_x000D"
                                           << "_x000D";
    // Four hex digits are required. With two the text is no escape and stays as it is.
    QTest::newRow("too short") << "x_x00_"
                               << "x_x00_";
    // The escape takes just one underscore on either side, so the outer ones remain as text around
    // the A.
    QTest::newRow("underscores around") << "__x0041__"
                                        << "_A_";
}

void TestXlsxDocument::escapes()
{
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QCOMPARE(WorkbookReader::decodeEscapes(stored), text);
    // What we write reads back as it was, escape-like texts included.
    QCOMPARE(WorkbookReader::decodeEscapes(WorkbookWriter::escapeText(stored)), stored);
    const QString path = m_tmp.filePath(QStringLiteral("escapes.xlsx"));
    {
        Document doc;
        QVERIFY(doc.write(1, 1, stored));
        QVERIFY(doc.write(2, 1, text));
        QVERIFY(doc.saveAs(path));
    }
    Document back(path);
    QCOMPARE(back.read(1, 1).toString(), stored);
    QCOMPARE(back.read(2, 1).toString(), text);
}

void TestXlsxDocument::currentSheet_data()
{
    QTest::addColumn<QByteArray>("view");
    QTest::addColumn<QByteArray>("states"); // one letter a sheet: v visible, h hidden, c chart
    QTest::addColumn<QString>("current");
    // activeTab counts from zero, and the sheets are named after their position, so tab 2 is S2.
    QTest::newRow("active tab") << QByteArray("<workbookView activeTab=\"2\"/>")
                                << QByteArray("vvv") << "S2";
    QTest::newRow("no view") << QByteArray() << QByteArray("vvv") << "S0";
    QTest::newRow("no view, first hidden") << QByteArray() << QByteArray("hvv") << "S1";
    // A hidden sheet cannot be current, so the first visible worksheet takes its place, even
    // though it stands before the active tab.
    QTest::newRow("active tab hidden")
            << QByteArray("<workbookView activeTab=\"1\"/>") << QByteArray("vhv") << "S0";
    // The chart is no worksheet and S1 is hidden, which leaves S2.
    QTest::newRow("active tab a chart")
            << QByteArray("<workbookView activeTab=\"0\"/>") << QByteArray("chv") << "S2";
    // With nothing visible to choose, the first sheet is taken in spite of being hidden.
    QTest::newRow("all hidden") << QByteArray() << QByteArray("hh") << "S0";
}

void TestXlsxDocument::currentSheet()
{
    QFETCH(QByteArray, view);
    QFETCH(QByteArray, states);
    QFETCH(QString, current);
    QByteArray sheets;
    QByteArray rels = "<Relationships>";
    QList<QPair<QString, QByteArray>> parts;
    // Each sheet gets an entry in the workbook, a relationship and a part, tied together by its
    // number. The number is also the value of A1, so the contents show which part was really read.
    for (int i = 0; i < states.size(); ++i) {
        const QByteArray n = QByteArray::number(i);
        sheets += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"r" + n + "\"" +
                (states.at(i) == 'h' ? " state=\"hidden\"" : "") + "/>";
        // Only the relationship type marks a sheet as a chart. Its part holds worksheet XML like
        // the others, so a reader that ignored the type would load it without complaint.
        rels += "<Relationship Id=\"r" + n + "\" Type=\"x/" +
                (states.at(i) == 'c' ? "chartsheet" : "worksheet") + "\" Target=\"s" + n +
                ".xml\"/>";
        parts.append({QStringLiteral("xl/s%1.xml").arg(i),
                      "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>" + n +
                              "</v></c></row></sheetData></worksheet>"});
    }
    parts.append({QStringLiteral("_rels/.rels"),
                  "<Relationships><Relationship Id=\"r1\" Type=\"x/officeDocument\" "
                  "Target=\"xl/workbook.xml\"/></Relationships>"});
    parts.append({QStringLiteral("xl/workbook.xml"),
                  "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                  "relationships\"><bookViews>" +
                          view + "</bookViews><sheets>" + sheets + "</sheets></workbook>"});
    parts.append({QStringLiteral("xl/_rels/workbook.xml.rels"), rels + "</Relationships>"});
    const QString path = m_tmp.filePath(QStringLiteral("sheets.xlsx"));
    QVERIFY(writeFile(path, StoredZip::archive(parts)));

    Document all(path);
    QVERIFY(all.isLoadPackage());
    QCOMPARE(all.currentWorksheet()->sheetName(), current);
    // The digits after the S are the expected value of A1: S2 must hold 2. A right name with
    // another sheet's cells would fail here.
    QCOMPARE(all.read(1, 1).toInt(), current.mid(1).toInt());
    // Alone, the current sheet is the only one read.
    Document alone(path, Document::CurrentSheetOnly);
    QVERIFY(alone.isLoadPackage());
    // The other sheets must be missing from the list as well, not just be empty.
    QCOMPARE(alone.sheetNames(), QStringList({current}));
    QCOMPARE(alone.read(1, 1).toInt(), current.mid(1).toInt());
}

void TestXlsxDocument::sheetIdsByTheirNamespace_data()
{
    // The second sheet is active; its id names its worksheet only where its prefix stands for
    // the relationships namespace, else the first sheet is current.
    QTest::addColumn<QByteArray>("workbook");
    QTest::addColumn<QString>("current");
    // The quotes are part of the value, so it can be joined straight behind an attribute's equals
    // sign.
    const QByteArray ns = "\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray view = "<bookViews><workbookView activeTab=\"1\"/></bookViews>";
    QTest::newRow("another prefix, declared on the sheet") << "<workbook xmlns:r=" + ns + ">" +
                    view + "<sheets><sheet name=\"A\" r:id=\"a\"/><sheet xmlns:q=" + ns +
                    " name=\"B\" q:id=\"b\"/></sheets></workbook>"
                                                           << "B";
    QTest::newRow("declared on the sheets") << "<workbook>" + view + "<sheets xmlns:s=" + ns +
                    "><sheet name=\"A\" s:id=\"a\"/><sheet name=\"B\" s:id=\"b\"/></sheets>"
                    "</workbook>"
                                            << "B";
    // The declaration on the sheet element overrides the one on the workbook, so r no longer means
    // relationships there and B has no usable id.
    QTest::newRow("the prefix bound again to another namespace")
            << "<workbook xmlns:r=" + ns + ">" + view +
                    "<sheets><sheet name=\"A\" r:id=\"a\"/><sheet xmlns:r=\"urn:other\" "
                    "name=\"B\" r:id=\"b\"/></sheets></workbook>"
            << "A";
    // The prefix is declared on an empty element and on the first sheet. Both have ended when the
    // second sheet begins, so a scanner that forgets to drop old bindings would wrongly choose B.
    QTest::newRow("a binding gone with its element")
            << "<workbook>" + view + "<sheets><x xmlns:r=" + ns + "/><sheet xmlns:r=" + ns +
                    " name=\"A\" r:id=\"a\"/><sheet name=\"B\" r:id=\"b\"/></sheets>"
                    "</workbook>"
            << "A";
    // An attribute without a prefix belongs to no namespace, so a plain id does not count although
    // the relationships namespace is declared.
    QTest::newRow("an id without a prefix") << "<workbook xmlns:r=" + ns + ">" + view +
                    "<sheets><sheet name=\"A\" r:id=\"a\"/><sheet name=\"B\" id=\"b\"/>"
                    "</sheets></workbook>"
                                            << "A";
}

void TestXlsxDocument::sheetIdsByTheirNamespace()
{
    QFETCH(QByteArray, workbook);
    QFETCH(QString, current);
    QList<QPair<QString, QByteArray>> parts = {
            {QStringLiteral("_rels/.rels"),
             "<Relationships><Relationship Id=\"r1\" Type=\"x/officeDocument\" "
             "Target=\"xl/workbook.xml\"/></Relationships>"},
            {QStringLiteral("xl/workbook.xml"), workbook},
            {QStringLiteral("xl/_rels/workbook.xml.rels"),
             "<Relationships><Relationship Id=\"a\" Type=\"x/worksheet\" Target=\"a.xml\"/>"
             "<Relationship Id=\"b\" Type=\"x/worksheet\" Target=\"b.xml\"/></Relationships>"}};
    // Each part holds its own lower-case letter as a string in A1, which links the sheet's name to
    // the contents found through its id.
    for (const char *sheet : {"a", "b"})
        parts.append({QStringLiteral("xl/%1.xml").arg(QLatin1String(sheet)),
                      QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"str\"><v>") +
                              sheet + "</v></c></row></sheetData></worksheet>"});
    const QString path = m_tmp.filePath(QStringLiteral("namespaces.xlsx"));
    QVERIFY(writeFile(path, StoredZip::archive(parts)));
    Document doc(path, Document::CurrentSheetOnly);
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    QCOMPARE(doc.currentWorksheet()->sheetName(), current);
    // Sheet B must hold b. This catches a sheet reported under one name but read from the other's
    // part.
    QCOMPARE(doc.read(1, 1).toString(), current.toLower());
}

void TestXlsxDocument::encryptedPackage()
{
    // A password-protected package: a compound file holding "EncryptionInfo"
    // and "EncryptedPackage" streams. Only the directory entry's name matters here.
    QByteArray file("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Fills the 8-byte signature up to a header of 512 bytes, so that the name below begins
    // exactly at offset 512.
    file.append(QByteArray(504, '\0'));
    // Directory names are UTF-16 with the low byte first, so a zero follows each letter: 16
    // letters make 32 bytes.
    for (const char ch : QByteArrayLiteral("EncryptedPackage"))
        file.append(ch).append('\0');
    file.append(QByteArray(1024, '\x33'));
    const QString path = m_tmp.filePath(QStringLiteral("encrypted.xlsx"));
    QVERIFY(writeFile(path, file));
    Document doc(path);
    QVERIFY(!doc.isLoadPackage());
    QVERIFY(doc.isEncrypted());
    QVERIFY(doc.errorString().contains(QLatin1String("encrypted")));

    // Any other compound file is no package either, but not said to be encrypted.
    file.replace(512, 32, QByteArray(32, 'x'));
    QVERIFY(writeFile(path, file));
    Document other(path);
    QVERIFY(!other.isLoadPackage());
    QVERIFY(!other.isEncrypted());
}

void TestXlsxDocument::largeSheetLoads()
{
    // 30,000 x 70 numbers (2.1 million cells, about 36 MB of XML) load.
    QByteArray xml = "<worksheet><sheetData>";
    // A cell takes 15 or 16 bytes of XML here. Reserving 18 also covers the row tags and avoids
    // copying the buffer as it grows.
    xml.reserve(30000 * 70 * 18 + 64);
    for (int r = 0; r < 30000; ++r) {
        // Neither rows nor cells carry references, so the range checked at the end depends on the
        // reader counting positions itself.
        xml += "<row>";
        for (int c = 0; c < 70; ++c)
            xml += "<c><v>" + QByteArray::number(c) + "</v></c>";
        xml += "</row>";
    }
    xml += "</sheetData></worksheet>";
    const QString path = m_tmp.filePath(QStringLiteral("large.xlsx"));
    QVERIFY(writeFile(path, StoredZip::archive(StoredZip::minimalPackage(xml))));
    // Gives the XML back before loading, so that it does not sit in memory beside the loaded
    // cells.
    xml.clear();
    Document doc(path);
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    // 30,000 * 70. Cells holding 0 count like any others.
    QCOMPARE(doc.currentWorksheet()->cellCount(), 2100000);
    QCOMPARE(doc.dimension(), CellRange(1, 1, 30000, 70));
}

void TestXlsxDocument::xmlScanner_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("tokens");

    // Line breaks outside the root produce no text token, and a self-closing element yields a
    // start and an end just like a written-out pair.
    QTest::newRow("declaration, comments, instructions, both quotes, self-closing")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                          "<!-- made by hand --><a r='1' t=\"x\"><?pi <data>?><b/><!--<c>-->"
                          "<d t = 'q\"' /></a>\n")
            << "<a r=1 t=x><b></b><d t=q\"></d></a>";
    QTest::newRow("namespace prefixes")
            << QByteArray("<x:worksheet xmlns:x=\"u\"><x:c r:id=\"5\" r=\"A1\">v</x:c>"
                          "</x:worksheet>")
            << "<worksheet(x:worksheet)><c(x:c) r=A1 r:id=5>\"v\"</c></worksheet>";
    // Decimal and hexadecimal forms are mixed, with digits in either case. 128512 lies outside the
    // basic plane and takes four bytes in UTF-8.
    QTest::newRow("predefined and numeric references")
            << QByteArray("<t>a &lt;&gt;&amp;&quot;&apos; &#65;&#x42;&#x4e2D;&#128512;</t>")
            << QString::fromUtf8("<t>\"a <>&\"' AB\xe4\xb8\xad\xf0\x9f\x98\x80\"</t>");
    // References are not resolved inside CDATA. Of the four closing brackets the first two are
    // still text, and the whole joins with the x and y around it.
    QTest::newRow("CDATA as it stands")
            << QByteArray("<t>x<![CDATA[<b>&amp;]]]]>y</t>") << "<t>\"x<b>&amp;]]y\"</t>";
    // A literal tab and a literal line break each become one space, with CR LF counting as one
    // break. The line feed given as a reference is kept.
    QTest::newRow("attribute values normalised, references kept")
            << QByteArray("<c r=\"A&amp;1\" t=\"a&#10;b\tc\r\nd\"/>") << "<c r=A&1 t=a\nb c d></c>";
    // CR LF and a lone CR both become a single line feed, but a carriage return written as a
    // reference stays one.
    QTest::newRow("line ends") << QByteArray("<t>a\r\nb\rc&#13;</t>") << "<t>\"a\nb\nc\r\"</t>";
    QTest::newRow("document type skipped")
            << QByteArray("<!DOCTYPE a [<!ENTITY e \"x\"><!ELEMENT a ANY>]>\n<a>1</a>")
            << "<a>\"1\"</a>";
    QTest::newRow("byte order mark and UTF-8")
            << QByteArray("\xEF\xBB\xBF<t>\xE5\x90\x8D\xE7\xA7\xB0</t>")
            << QString::fromUtf8("<t>\"\xE5\x90\x8D\xE7\xA7\xB0\"</t>");

    // The error belongs to the line of the wrong end tag, the second. The text before it has
    // already been delivered.
    QTest::newRow("end tag not matching")
            << QByteArray("<a><b>\n</a></b>") << "<a><b>\"\n\"error at line 2";
    QTest::newRow("document cut short") << QByteArray("<a><b>x") << "<a><b>\"x\"error at line 1";
    // A tag that is not complete gives no start token, so b is missing from the dump.
    QTest::newRow("cut inside a tag") << QByteArray("<a><b r=\"1") << "<a>error at line 1";
    // Declarations in the document type are skipped, so e is unknown although it is declared. The
    // two line feeds before it count for the line number but are not delivered as text.
    QTest::newRow("undeclared entity")
            << QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>\n\n&e;</a>") << "<a>error at line 3";
    // Zero, surrogates and values above 10FFFF are not characters XML allows, not even as
    // references.
    QTest::newRow("reference to nothing") << QByteArray("<a>&#0;</a>") << "<a>error at line 1";
    QTest::newRow("reference to a surrogate")
            << QByteArray("<a>&#xD800;</a>") << "<a>error at line 1";
    QTest::newRow("reference past Unicode")
            << QByteArray("<a>&#x110000;</a>") << "<a>error at line 1";
    QTest::newRow("reference without semicolon")
            << QByteArray("<a>&amp</a>") << "<a>error at line 1";
    QTest::newRow("bad reference in an attribute")
            << QByteArray("<a><b r=\"&x;\"/></a>") << "<a>error at line 1";
    // Only one root is allowed, and nothing but white space, comments or instructions may follow
    // it.
    QTest::newRow("text after the root") << QByteArray("<a/>x") << "<a></a>error at line 1";
    QTest::newRow("second root") << QByteArray("<a/><b/>") << "<a></a>error at line 1";
    QTest::newRow("text before the root") << QByteArray("x<a/>") << "error at line 1";
    QTest::newRow("unquoted attribute") << QByteArray("<a r=1/>") << "error at line 1";
    QTest::newRow("< in an attribute") << QByteArray("<a r=\"<\"/>") << "error at line 1";
    QTest::newRow("attributes run together")
            << QByteArray("<a r=\"1\"t=\"2\"/>") << "error at line 1";
    QTest::newRow("comment not closed") << QByteArray("<a><!-- x</a>") << "<a>error at line 1";
    QTest::newRow("empty") << QByteArray() << "error at line 1";
    // The explicit length is needed because the literal contains zero bytes. Only UTF-8 is
    // accepted, so the byte order mark of UTF-16 is already an error.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE<\0a\0/\0>\0", 10) << "error at line 1";
    // The content is plain ASCII, yet the declared encoding alone has to cause the refusal.
    QTest::newRow("declared Latin-1")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>")
            << "error at line 1";
}

void TestXlsxDocument::xmlScanner()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, tokens);
    XmlScanner whole(xml);
    QCOMPARE(scanDump(whole), tokens);
    // The same whatever the chunks the input comes in, down to single bytes.
    for (int chunk : {1, 2, 7, 64 * 1024}) {
        // A new buffer for each size, so that reading begins at the first byte again.
        QBuffer device(&xml);
        QVERIFY(device.open(QIODevice::ReadOnly));
        XmlScanner streamed(&device, chunk);
        QCOMPARE(scanDump(streamed), tokens);
    }
}

void TestXlsxDocument::xmlScannerLongTokens()
{
    // A text and an attribute value of several megabytes, each far larger
    // than a chunk, come whole.
    const QByteArray longText(3 << 20, 'x');
    QByteArray xml = "<a><t v=\"" + longText + "\">" + longText + "&amp;</t></a>";
    QBuffer device(&xml);
    QVERIFY(device.open(QIODevice::ReadOnly));
    XmlScanner scanner(&device, 4096);
    std::string value;
    QCOMPARE(scanner.next(), XmlScanner::StartElement);
    QCOMPARE(scanner.next(), XmlScanner::StartElement);
    QVERIFY(scanner.attribute("v", value));
    QCOMPARE(value.size(), size_t(longText.size()));
    // Emptied so that the size checked below counts the element's text and nothing of the
    // attribute.
    value.clear();
    QVERIFY(scanner.readElementText(value));
    // The reference after the x's adds a single character, the ampersand.
    QCOMPARE(value.size(), size_t(longText.size() + 1));
    QCOMPARE(value.back(), '&');
    // This is the end of a: readElementText() has already consumed the end tag of t.
    QCOMPARE(scanner.next(), XmlScanner::EndElement);
    QCOMPARE(scanner.next(), XmlScanner::EndDocument);
}

void TestXlsxDocument::sheetXmlForms()
{
    // One sheet and its shared strings in forms other writers use: prefixes,
    // a declaration, comments, references, CDATA, attributes in single quotes,
    // self-closing cells and rich text with phonetic runs.
    const QByteArray sheet =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- written by hand -->"
            "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<x:sheetData><x:row r='1'><x:c r='A1' t='s'><x:v>1</x:v></x:c>"
            "<x:c r=\"B1\" t=\"inlineStr\"><x:is><x:t>a&amp;b<![CDATA[<c>]]></x:t></x:is></x:c>"
            "<x:c r=\"C1\"><x:f>1+1</x:f><x:v> 42 </x:v></x:c>"
            "<x:c r=\"D1\" t=\"str\"><x:v>&#x4e2d;&#20013;_x000D_</x:v></x:c><x:c r=\"E1\" "
            "s=\"0\"/>"
            "</x:row><!-- between rows --><x:row><x:c><x:v>-1.5e3</x:v></x:c><x:c "
            "t=\"s\"><x:v>0</x:v>"
            "</x:c></x:row></x:sheetData></x:worksheet>";
    // Index 0 has spaces that must be kept. Index 1 is split into two runs that join to "rich",
    // and the text of its phonetic run must not be added.
    const QByteArray strings =
            "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<si><t xml:space=\"preserve\"> first </t></si>"
            "<si><r><t>ri</t></r><r><rPr><b/></rPr><t>ch</t></r><rPh><t>skipped</t></rPh></si>"
            "</sst>";
    const QString path = m_tmp.filePath(QStringLiteral("forms.xlsx"));
    QVERIFY(writeFile(path, StoredZip::archive(StoredZip::minimalPackage(sheet, strings))));
    Document doc(path);
    QVERIFY2(doc.isLoadPackage(), qPrintable(doc.errorString()));
    QCOMPARE(doc.read(1, 1), QVariant(QStringLiteral("rich")));
    QCOMPARE(doc.read(1, 2), QVariant(QStringLiteral("a&b<c>")));
    // The cell has a formula and a value: the stored 42 counts, and the spaces around it must not
    // stop it from being a number.
    QCOMPARE(doc.read(1, 3), QVariant(42.0));
    // 4e2d in hexadecimal is 20013, so both references give the same character. The escape after
    // them is decoded in a second step, once the XML has been resolved.
    QCOMPARE(doc.read(1, 4), QVariant(QString::fromUtf8("\xe4\xb8\xad\xe4\xb8\xad\r")));
    // The self-closing cell has a style index but no value, in a package without a styles part. It
    // has to exist and read as null.
    QVERIFY(doc.cellAt(1, 5));
    QVERIFY(doc.read(1, 5).isNull());
    // The second row and its cells have no references. They follow on from row 1, so the values
    // land in (2, 1) and (2, 2).
    QCOMPARE(doc.read(2, 1), QVariant(-1500.0));
    QCOMPARE(doc.read(2, 2), QVariant(QStringLiteral(" first ")));
}

// Starts a QCoreApplication without a GUI, so the tests run without a display. QImage works
// without one.
QTEST_GUILESS_MAIN(TestXlsxDocument)
#include "tst_xlsxdocument.moc"
