// Column-width arithmetic of the paged table and the sort order of its items.
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableWidgetItem.h"

#include <QTableWidget>
#include <QtTest>

class TestKitTableItems : public QObject
{
    Q_OBJECT
private slots:
    void columnWidths_data();
    void columnWidths();
    void sortOrder_data();
    void sortOrder();
    void itemsOutsideATableUseTextOrder();
};

void TestKitTableItems::columnWidths_data()
{
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<QList<double>>("ratios");
    QTest::addColumn<bool>("index");
    QTest::addColumn<int>("operatorType");
    QTest::addColumn<QVector<int>>("expected");

    // The free width is 675; 337 + 337 leaves one pixel, so the last ratio column
    // fills the view less two pixels.
    QTest::newRow("half-half") << 1000 << QList<double> {0, 0.5, 0.5, 0} << true
                               << int(KtOperatorEdit | KtOperatorDelete)
                               << QVector<int> {85, 337, 336, 240};
    QTest::newRow("exact fill") << 1000 << QList<double> {0, 0.4, 0.6, 0} << true
                                << int(KtOperatorEdit | KtOperatorDelete)
                                << QVector<int> {85, 270, 405, 240};
    QTest::newRow("no index, no operator") << 500 << QList<double> {0.3, 0.3} << false
                                           << int(KtOperatorNone) << QVector<int> {150, 348};
    QTest::newRow("progress keeps last column as ratio")
            << 400 << QList<double> {0.25, 0.25} << false << int(KtOperatorProgress)
            << QVector<int> {100, 298};
    QTest::newRow("index only") << 285 << QList<double> {0, 1.0} << true << int(KtOperatorNone)
                                << QVector<int> {85, 200};
}

void TestKitTableItems::columnWidths()
{
    QFETCH(int, viewWidth);
    QFETCH(QList<double>, ratios);
    QFETCH(bool, index);
    QFETCH(int, operatorType);
    QFETCH(QVector<int>, expected);
    QList<KtTableColumn> columns;
    for (double r : qAsConst(ratios))
        columns << KtTableColumn(QStringLiteral("c"), r);
    QCOMPARE(KtTableColumn::computeWidths(viewWidth, columns, index, operatorType), expected);
}

void TestKitTableItems::sortOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("aLess");

    QTest::newRow("int 9<10") << 1 << "9"
                              << "10" << true;
    QTest::newRow("int abc reads 0") << 1 << "abc"
                                     << "1" << true;
    QTest::newRow("int negative") << 1 << "-5"
                                  << "2" << true;
    QTest::newRow("real") << 2 << "2.5"
                          << "10.25" << true;
    QTest::newRow("ip by value") << 3 << "10.0.0.2"
                                 << "192.168.1.5" << true;
    QTest::newRow("ip top") << 3 << "192.168.1.5"
                            << "255.255.255.255" << true;
    QTest::newRow("ip not reversed") << 3 << "192.168.1.5"
                                     << "10.0.0.2" << false;
    QTest::newRow("ip three parts fall back to text") << 3 << "1.2.3"
                                                      << "1.2.3.256" << true;
    QTest::newRow("ip letters read 0.0.0.0") << 3 << "a.b.c.d"
                                             << "0.0.0.1" << true;
    QTest::newRow("datetime") << 5 << "2020-01-02 08:00:00"
                              << "2020-01-10 07:00:00" << true;
    QTest::newRow("datetime text fallback") << 5 << "2020-01-02"
                                            << "2020-01-10 07:00:00" << true;
    QTest::newRow("date") << 6 << "2020-01-02"
                          << "2020-01-10" << true;
    QTest::newRow("date without zeros falls back") << 6 << "2020-1-2"
                                                   << "2020-01-10" << false;
    QTest::newRow("text 9 after 10") << 0 << "9"
                                     << "10" << false;
    QTest::newRow("kind 4 is text") << 4 << "9"
                                    << "10" << false;
}

void TestKitTableItems::sortOrder()
{
    QFETCH(int, kind);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, aLess);
    QTableWidget table(2, 1);
    auto *ia = new KtTableWidgetItem(a);
    auto *ib = new KtTableWidgetItem(b);
    ia->m_nSortType = kind;
    ib->m_nSortType = kind;
    table.setItem(0, 0, ia);
    table.setItem(1, 0, ib);
    QCOMPARE(*ia < *ib, aLess);
}

void TestKitTableItems::itemsOutsideATableUseTextOrder()
{
    KtTableWidgetItem a(QStringLiteral("9"));
    KtTableWidgetItem b(QStringLiteral("10"));
    a.m_nSortType = b.m_nSortType = KtTableWidgetItem::SortInteger;
    QVERIFY(!(a < b)); // no table: standard text order
}

QTEST_MAIN(TestKitTableItems)
#include "tst_tableitems.moc"
