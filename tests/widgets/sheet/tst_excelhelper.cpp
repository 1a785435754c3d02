#include "tests/widgets/sheet/XlsTestWriter.h"
#include "widgets/sheet/ExcelHelper.h"

#include "platform/xlsx/xlsxdocument.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

using W = XlsTestWriter;

namespace {

QString xlsFixture(const char *name)
{
    return QStringLiteral(KT_TEST_DATA_DIR "/") + QLatin1String(name);
}

QString xlsxFixture(const char *name)
{
    return QStringLiteral(KT_SOURCE_DIR "/tests/platform/xlsx/data/") + QLatin1String(name);
}

QStringList texts(const QVariantList &row)
{
    QStringList out;
    for (const QVariant &v : row)
        out.append(v.toString());
    return out;
}

bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

const QStringList kPeopleHeader = {QStringLiteral("姓名"), QStringLiteral("编号"),
                                   QStringLiteral("电话"), QStringLiteral("出生日期"),
                                   QStringLiteral("在职"), QStringLiteral("备注")};

} // namespace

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
    void xlsxFirstRowEmptyAndZeroDate();
    void xlsNumbersAsText();

    void writeMarksRed_data();
    void writeMarksRed();
    void writeReplacesOldFile();
    void writeEmptyAndFailures();
    void ourWritesReadBack();

    void badFiles_data();
    void badFiles();
    void hugeGridIsRefused();
    void concurrentReads();

private:
    QTemporaryDir m_tmp;
};

void TestExcelHelper::initTestCase()
{
    QVERIFY(m_tmp.isValid());
}

void TestExcelHelper::singleInstance()
{
    QList<QFuture<ExcelHelper *>> seen;
    for (int i = 0; i < 4; ++i)
        seen.append(QtConcurrent::run([] { return ExcelHelper::instance(); }));
    for (QFuture<ExcelHelper *> &f : seen)
        QCOMPARE(f.result(), ExcelHelper::instance());
}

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

void TestExcelHelper::xlsFromOtherWriters()
{
    QFETCH(QString, path);
    QFETCH(QString, boolTrue);
    QFETCH(QString, boolFalse);
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(texts(header), kPeopleHeader);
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
    for (const QVariantList &row : rows) {
        QCOMPARE(row.size(), header.size());
        for (const QVariant &v : row)
            QCOMPARE(v.userType(), int(QMetaType::QString));
    }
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
    for (const QVariantList &row : rows) {
        QCOMPARE(row.size(), header.size());
        for (const QVariant &v : row)
            QCOMPARE(v.userType(), int(QMetaType::QString));
    }
}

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

void TestExcelHelper::xlsxFirstRowEmptyAndZeroDate()
{
    const QString path = m_tmp.filePath(QStringLiteral("firstempty.xlsx"));
    {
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
    QVariantList header({QStringLiteral("untouched")});
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    // The header is the first row holding a value; rows begin at column A.
    QCOMPARE(header, QVariantList({QString(), QStringLiteral("a"), QStringLiteral("12:00:00")}));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0),
             QVariantList({QString(), QStringLiteral("b"), QStringLiteral("2024-02-29")}));
    QCOMPARE(rows.at(1),
             QVariantList({QString(), QStringLiteral("c"), QStringLiteral("00:00:00")}));
}

void TestExcelHelper::xlsNumbersAsText()
{
    QList<QVariantList> sheet;
    sheet << QVariantList({QStringLiteral("head")}) << QVariantList()
          << QVariantList({12, 1.03, qint64(13800138000), false, QStringLiteral("中文 text")})
          << QVariantList({-7, 1e20, 0.1 + 0.2});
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
             QStringList({QStringLiteral("-7"), QStringLiteral("1e+20"), QStringLiteral("0.3"),
                          QString(), QString()}));
}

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
    QTest::newRow("formula-like text") << "=HYPERLINK(\"x\")"
                                       << "=HYPERLINK(\"x\")" << false;
}

void TestExcelHelper::writeMarksRed()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    QFETCH(bool, red);
    const QString path = m_tmp.filePath(QStringLiteral("red.xlsx"));
    QSignalSpy spy(ExcelHelper::instance(), &ExcelHelper::sig_saveExcelFinish);
    ExcelHelper::instance()->setExcel(path, {QVariantList({QStringLiteral("h"), value})});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), path);
    QVERIFY(spy.at(0).at(1).toBool());
    QXlsx::Document doc(path);
    QVERIFY(doc.isLoadPackage());
    const QXlsx::Cell *cell = doc.cellAt(1, 2);
    QVERIFY(cell);
    QCOMPARE(cell->cellType(), QXlsx::Cell::SharedStringType);
    QCOMPARE(cell->value().toString(), written);
    QCOMPARE(cell->format().numberFormatIndex(), 49);
    QCOMPARE(cell->format().fontColor().rgb(), QColor(red ? Qt::red : Qt::black).rgb());
    QCOMPARE(doc.cellAt(1, 1)->format().fontColor().rgb(), QColor(Qt::black).rgb());
}

void TestExcelHelper::writeReplacesOldFile()
{
    const QString path = m_tmp.filePath(QStringLiteral("export.xlsx"));
    ExcelHelper::instance()->setExcel(
            path, {QVariantList({1, 2, 3}), QVariantList({4, 5, 6}), QVariantList({7, 8, 9})});
    ExcelHelper::instance()->setExcel(path, {QVariantList({QStringLiteral("only")})});
    QXlsx::Document doc(path);
    QCOMPARE(doc.dimension().toString(), QStringLiteral("A1"));
    QCOMPARE(doc.read(1, 1), QVariant(QStringLiteral("only")));
}

void TestExcelHelper::writeEmptyAndFailures()
{
    QSignalSpy spy(ExcelHelper::instance(), &ExcelHelper::sig_saveExcelFinish);
    const QString empty = m_tmp.filePath(QStringLiteral("empty.xlsx"));
    ExcelHelper::instance()->setExcel(empty, {});
    QCOMPARE(spy.count(), 1);
    QVERIFY(spy.takeFirst().at(1).toBool());
    QVERIFY(QFile::exists(empty));
    QVariantList header;
    QVERIFY(ExcelHelper::instance()->getExcelList(empty, header).isEmpty());
    QVERIFY(header.isEmpty());

    const QString nowhere = m_tmp.filePath(QStringLiteral("no/such/folder/out.xlsx"));
    ExcelHelper::instance()->setExcel(nowhere, {QVariantList({1})});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), nowhere);
    QVERIFY(!spy.at(0).at(1).toBool());
}

void TestExcelHelper::ourWritesReadBack()
{
    const QString path = m_tmp.filePath(QStringLiteral("back.xlsx"));
    const QList<QVariantList> written = {
            QVariantList({QStringLiteral("名称"), QStringLiteral("IP"), QStringLiteral("端口")}),
            QVariantList({QStringLiteral("前门"), QStringLiteral("192.168.1.10"), 8000}),
            QVariantList({QStringLiteral("RED##后门"), QStringLiteral("10.0.0.2"),
                          QStringLiteral("0123")}),
    };
    ExcelHelper::instance()->setExcel(path, written);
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

void TestExcelHelper::badFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QFile xls(xlsFixture("libreoffice_people.xls"));
    QVERIFY(xls.open(QIODevice::ReadOnly));
    const QByteArray goodXls = xls.readAll();
    QFile xlsx(xlsxFixture("libreoffice_people.xlsx"));
    QVERIFY(xlsx.open(QIODevice::ReadOnly));
    const QByteArray goodXlsx = xlsx.readAll();

    QTest::newRow("missing xls") << "missing.xls" << QByteArray();
    QTest::newRow("xlsx package named xls") << "package.xls" << goodXlsx;
    QTest::newRow("text named xls") << "text.xls" << QByteArray("a,b\n1,2\n");
    QTest::newRow("truncated xls") << "cut.xls" << goodXls.left(4000);
    QTest::newRow("truncated xlsx") << "cut.xlsx" << goodXlsx.left(goodXlsx.size() / 2);
    QTest::newRow("compound file named xlsx") << "binary.xlsx" << goodXls;
    QTest::newRow("no suffix, zip content") << "nosuffix" << goodXlsx;
}

void TestExcelHelper::badFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = m_tmp.filePath(name);
    if (!content.isEmpty())
        QVERIFY(writeBytes(path, content));
    QVariantList header({QStringLiteral("kept")});
    QVERIFY(ExcelHelper::instance()->getExcelList(path, header).isEmpty());
    if (!name.startsWith(QLatin1String("cut")))
        QCOMPARE(header, QVariantList({QStringLiteral("kept")}));
}

void TestExcelHelper::hugeGridIsRefused()
{
    // A small file whose every row reaches the last column asks for 65536 x 256 values.
    QByteArray body = W::rowRecord(0, 0, 256);
    for (int r = 0; r < 65536; ++r)
        body += W::rk(r, 255, 0x192);
    const QByteArray stream =
            W::bof(0x0005) + W::sst({}) + W::eof() + W::bof(0x0010) + body + W::eof();
    const QString path = m_tmp.filePath(QStringLiteral("huge.xls"));
    QVERIFY(writeBytes(path, W::compoundFile(stream)));
    QVariantList header;
    QVERIFY(ExcelHelper::instance()->getExcelList(path, header).isEmpty());
}

void TestExcelHelper::concurrentReads()
{
    const QStringList paths = {xlsFixture("libreoffice_people.xls"), xlsFixture("xlwt_people.xls"),
                               xlsxFixture("libreoffice_people.xlsx"),
                               xlsxFixture("openpyxl_people.xlsx")};
    QList<QFuture<int>> counts;
    for (const QString &p : paths + paths) {
        counts.append(QtConcurrent::run([p] {
            QVariantList header;
            return ExcelHelper::instance()->getExcelList(p, header).size();
        }));
    }
    for (int i = 0; i < counts.size(); ++i)
        QVERIFY2(counts[i].result() >= 3, qPrintable(paths.at(i % paths.size())));
}

QTEST_GUILESS_MAIN(TestExcelHelper)
#include "tst_excelhelper.moc"
