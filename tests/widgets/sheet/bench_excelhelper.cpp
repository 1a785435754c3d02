// Reading a 10,000-row, 10-column workbook, as XLSX and as XLS.
#include "tests/widgets/sheet/XlsTestWriter.h"
#include "widgets/sheet/ExcelHelper.h"

#include "platform/xlsx/xlsxdocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class BenchExcelHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readXlsx();
    void readXls();

private:
    static QVariant benchValue(int row, int column);
    QTemporaryDir m_tmp;
    QString m_xlsx;
    QString m_xls;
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
    QXlsx::Document doc;
    QList<QVariantList> rows;
    for (int r = 0; r < kBenchRows; ++r) {
        QVariantList row;
        for (int c = 0; c < kBenchColumns; ++c) {
            const QVariant v = benchValue(r, c);
            QVERIFY(doc.write(r + 1, c + 1, v));
            row.append(v);
        }
        rows.append(row);
    }
    QVERIFY(doc.saveAs(m_xlsx));
    QFile f(m_xls);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(XlsTestWriter::compoundFile(XlsTestWriter::workbookStream({rows})));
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

QTEST_GUILESS_MAIN(BenchExcelHelper)
#include "bench_excelhelper.moc"
