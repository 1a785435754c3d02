// Reading a 10,000-row, 10-column workbook, as XLSX and as XLS; the first
// read of a process; a 30,000 x 70 sheet with the memory it takes. A workbook
// named by KT_BENCH_XLSX (one written by another program) is timed as well.
#include "tests/widgets/sheet/XlsTestWriter.h"
#include "widgets/sheet/ExcelHelper.h"

#include "platform/xlsx/xlsxdocument.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <malloc.h>

class BenchExcelHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstRead();
    void readXlsx();
    void readXls();
    void readGivenXlsx();
    void largeSheetMemory();

private:
    static QVariant benchValue(int row, int column);
    static qint64 heapInUse() { return qint64(mallinfo2().uordblks); }
    QTemporaryDir m_tmp;
    QString m_xlsx;
    QString m_xls;
    QString m_small;
    QString m_smallXlsx;
};

static constexpr int kBenchRows = 10000;
static constexpr int kBenchColumns = 10;

QVariant BenchExcelHelper::benchValue(int row, int column)
{
    switch (column % 4) {
    case 0:
        return QStringLiteral("名称 %1-%2").arg(row).arg(column);
    case 1:
        return row * 10 + column;
    case 2:
        return row + column / 100.0;
    default:
        return QStringLiteral("text %1").arg(row % 97);
    }
}

void BenchExcelHelper::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    m_xlsx = m_tmp.filePath(QStringLiteral("bench.xlsx"));
    m_xls = m_tmp.filePath(QStringLiteral("bench.xls"));
    m_small = m_tmp.filePath(QStringLiteral("small.xls"));
    m_smallXlsx = m_tmp.filePath(QStringLiteral("small.xlsx"));
    QList<QVariantList> rows;
    for (int r = 0; r < kBenchRows; ++r) {
        QVariantList row;
        for (int c = 0; c < kBenchColumns; ++c)
            row.append(benchValue(r, c));
        rows.append(row);
    }
    // Written without the workbook layer, so that the first read below is
    // the first use of what reading needs.
    QFile f(m_xls);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(XlsTestWriter::compoundFile(XlsTestWriter::workbookStream({rows})));
    f.close();
    QFile small(m_small);
    QVERIFY(small.open(QIODevice::WriteOnly));
    small.write(XlsTestWriter::compoundFile(XlsTestWriter::workbookStream(
            {{QVariantList({QStringLiteral("a"), 1}), QVariantList({QStringLiteral("b"), 2})}})));
    small.close();
    QXlsx::Document smallXlsx;
    QVERIFY(smallXlsx.write(1, 1, QStringLiteral("a")));
    QVERIFY(smallXlsx.write(2, 1, 2));
    QVERIFY(smallXlsx.saveAs(m_smallXlsx));
}

void BenchExcelHelper::firstRead()
{
    // The first read of a process pays for what the process sets up once.
    for (const QString &path : {m_smallXlsx, m_small}) {
        QElapsedTimer timer;
        QVariantList header;
        timer.start();
        QCOMPARE(ExcelHelper::instance()->getExcelList(path, header).size(), 1);
        const qint64 first = timer.nsecsElapsed();
        timer.restart();
        QCOMPARE(ExcelHelper::instance()->getExcelList(path, header).size(), 1);
        const qint64 second = timer.nsecsElapsed();
        qInfo("first read of %s: %.1f ms, the second: %.1f ms", qPrintable(path.section('.', -1)),
              first / 1e6, second / 1e6);
    }

    QXlsx::Document doc;
    for (int r = 0; r < kBenchRows; ++r) {
        for (int c = 0; c < kBenchColumns; ++c)
            QVERIFY(doc.write(r + 1, c + 1, benchValue(r, c)));
    }
    QVERIFY(doc.saveAs(m_xlsx));
}

void BenchExcelHelper::readXlsx()
{
    QBENCHMARK
    {
        QVariantList header;
        QCOMPARE(ExcelHelper::instance()->getExcelList(m_xlsx, header).size(), kBenchRows - 1);
    }
}

void BenchExcelHelper::readXls()
{
    QBENCHMARK
    {
        QVariantList header;
        QCOMPARE(ExcelHelper::instance()->getExcelList(m_xls, header).size(), kBenchRows - 1);
    }
}

void BenchExcelHelper::readGivenXlsx()
{
    const QString path = qEnvironmentVariable("KT_BENCH_XLSX");
    if (path.isEmpty())
        QSKIP("KT_BENCH_XLSX names no workbook");
    QBENCHMARK
    {
        QVariantList header;
        QVERIFY(!ExcelHelper::instance()->getExcelList(path, header).isEmpty());
    }
}

void BenchExcelHelper::largeSheetMemory()
{
    // 30,000 x 70 numbers through the workbook layer, then through ExcelHelper.
    const QString path = m_tmp.filePath(QStringLiteral("large.xlsx"));
    {
        QXlsx::Document doc;
        for (int r = 0; r < 30000; ++r) {
            for (int c = 0; c < 70; ++c)
                QVERIFY(doc.write(r + 1, c + 1, r * 70 + c));
        }
        QVERIFY(doc.saveAs(path));
    }
    const qint64 before = heapInUse();
    QElapsedTimer timer;
    timer.start();
    {
        QXlsx::Document doc(path, QXlsx::Document::CurrentSheetOnly);
        QVERIFY(doc.isLoadPackage());
        qInfo("workbook layer: %.0f ms, %.0f bytes a cell", timer.nsecsElapsed() / 1e6,
              double(heapInUse() - before) / 2100000.0);
    }
    const qint64 between = heapInUse();
    timer.restart();
    QVariantList header;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(rows.size(), 29999);
    qInfo("ExcelHelper: %.0f ms, the result %.0f bytes a value", timer.nsecsElapsed() / 1e6,
          double(heapInUse() - between) / 2100000.0);
}

QTEST_GUILESS_MAIN(BenchExcelHelper)
#include "bench_excelhelper.moc"
