// Pager bar: what setPageInfo shows, that it reports no navigation, and each navigation.
#include "widgets/table/KtPageToolView.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestKitPager : public QObject
{
    Q_OBJECT
private slots:
    void pageInfo_data();
    void pageInfo();
    void navigation();
    void pageSizeChangeGoesToFirstPage();
    void buttonsEnabledRules();

private:
    static QPushButton *button(KtPageToolView &bar, const char *name)
    {
        return bar.findChild<QPushButton *>(QLatin1String(name));
    }
    static QComboBox *combo(KtPageToolView &bar, const char *name)
    {
        return bar.findChild<QComboBox *>(QLatin1String(name));
    }
};

void TestKitPager::pageInfo_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("shownSize");
    QTest::addColumn<bool>("front");
    QTest::addColumn<bool>("back");
    QTest::addColumn<int>("shownTotal");
    QTest::newRow("empty") << 0 << 1 << 20 << 0 << -1 << 20 << false << false << 0;
    QTest::newRow("out of range") << 5 << 9 << 50 << 230 << 0 << 50 << false << true << 230;
    QTest::newRow("middle") << 5 << 3 << 30 << 230 << 2 << 50 << true << true << 230;
    QTest::newRow("last") << 5 << 5 << 60 << -4 << 4 << 100 << true << false << 0;
    QTest::newRow("single") << 1 << 1 << 100 << 7 << 0 << 100 << false << false << 7;
}

void TestKitPager::pageInfo()
{
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(int, size);
    QFETCH(int, total);
    QFETCH(int, index);
    QFETCH(int, shownSize);
    QFETCH(bool, front);
    QFETCH(bool, back);
    QFETCH(int, shownTotal);
    KtPageToolView bar;
    bar.setPageInfo(3, 2, 100, 1); // a previous state to rebuild from
    QSignalSpy spy(&bar, &KtPageToolView::signalGoToPage);
    bar.setPageInfo(count, current, size, total);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(bar.getCurrentPageIndex(), index);
    QCOMPARE(bar.getPageSize(), shownSize);
    QCOMPARE(bar.getTotalCount(), shownTotal);
    QCOMPARE(combo(bar, "comboBoxCurPage")->count(), count);
    QCOMPARE(button(bar, "pushButtonFistPage")->isEnabled(), front);
    QCOMPARE(button(bar, "pushButtonPrePage")->isEnabled(), front);
    QCOMPARE(button(bar, "pushButtonNextPage")->isEnabled(), back);
    QCOMPARE(button(bar, "pushButtonLast")->isEnabled(), back);
}

void TestKitPager::navigation()
{
    KtPageToolView bar;
    bar.setPageInfo(4, 1, 20, 70);
    QSignalSpy spy(&bar, &KtPageToolView::signalGoToPage);
    auto last = [&spy] { return qMakePair(spy.last().at(0).toInt(), spy.last().at(1).toInt()); };

    button(bar, "pushButtonPrePage")->setEnabled(true);
    button(bar, "pushButtonPrePage")->click();
    QCOMPARE(last(), qMakePair(1, 20));
    QVERIFY(!button(bar, "pushButtonPrePage")->isEnabled());

    button(bar, "pushButtonNextPage")->click();
    QCOMPARE(last(), qMakePair(2, 20));
    button(bar, "pushButtonLast")->click();
    QCOMPARE(last(), qMakePair(4, 20));
    QVERIFY(!button(bar, "pushButtonLast")->isEnabled());

    bar.setPageInfo(4, 4, 20, 70);
    button(bar, "pushButtonNextPage")->setEnabled(true);
    button(bar, "pushButtonNextPage")->click();
    QCOMPARE(last(), qMakePair(4, 20));
    QVERIFY(!button(bar, "pushButtonNextPage")->isEnabled());
    button(bar, "pushButtonFistPage")->click();
    QCOMPARE(last(), qMakePair(1, 20));

    combo(bar, "comboBoxCurPage")->setCurrentIndex(2);
    QCOMPARE(last(), qMakePair(3, 20));
    QCOMPARE(spy.count(), 6);
}

void TestKitPager::pageSizeChangeGoesToFirstPage()
{
    KtPageToolView bar;
    bar.setPageInfo(4, 3, 20, 70);
    QSignalSpy spy(&bar, &KtPageToolView::signalGoToPage);
    combo(bar, "comboBoxPageSize")->setCurrentIndex(2);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(spy.at(0).at(1).toInt(), 100);
}

void TestKitPager::buttonsEnabledRules()
{
    KtPageToolView bar;
    bar.setPageInfo(3, 1, 50, 120);
    bar.setButtonsEnabled(false);
    QVERIFY(!button(bar, "pushButtonNextPage")->isEnabled());
    QVERIFY(!combo(bar, "comboBoxCurPage")->isEnabled());
    bar.setButtonsEnabled(true);
    QVERIFY(!button(bar, "pushButtonFistPage")->isEnabled());
    QVERIFY(button(bar, "pushButtonNextPage")->isEnabled());
    QVERIFY(combo(bar, "comboBoxPageSize")->isEnabled());
    bar.setTotalCount(-3);
    QCOMPARE(bar.getTotalCount(), 0);
    bar.setOnlineCount(4, 5);
    bar.setOnlineInfoVisible(true);
    QVERIFY(!bar.findChild<QLabel *>(QStringLiteral("labelOnline"))->isHidden());
}

QTEST_MAIN(TestKitPager)
#include "tst_pager.moc"
