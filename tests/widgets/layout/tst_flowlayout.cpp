// Placement arithmetic and reordering of the flow layout.
#include "widgets/layout/KtFlowLayout.h"

#include <QWidget>
#include <QtTest>

// Checks where KtFlowLayout places its cards, how it measures its height, and how it moves and
// finds items. The host widgets are not shown; the tests call setGeometry themselves, so placement
// happens inside that call without an event loop. Cards come from addCards, which names each one
// after its index, and the reordering tests read those names back through itemAt to see the order.
class TestKitFlowLayout : public QObject
{
    Q_OBJECT
private slots:
    void spreadGap_data();
    void spreadGap();
    void spreadingColumnsPlacement();
    void fixedSpacingWrapsAndMeasuresHeight();
    void wideCardSitsAloneOnItsRow();
    void switchItemRefusesBadPositions_data();
    void switchItemRefusesBadPositions();
    void switchItemMovesWidgetAtOnce();
    void indexAtBetweenCardsIsMinusOne();

private:
    static QList<QWidget *> addCards(QWidget &host, KtFlowLayout *layout, int n, QSize size);
};

// The cards are children of host and are destroyed with it. Their size is set before they enter
// the layout, and the positions the tests expect are worked out from that size.
QList<QWidget *> TestKitFlowLayout::addCards(QWidget &host, KtFlowLayout *layout, int n, QSize size)
{
    QList<QWidget *> cards;
    for (int i = 0; i < n; ++i) {
        auto *w = new QWidget(&host);
        w->setObjectName(QString::number(i));
        w->resize(size);
        layout->addWidget(w);
        cards << w;
    }
    return cards;
}

void TestKitFlowLayout::spreadGap_data()
{
    QTest::addColumn<int>("rowWidth");
    QTest::addColumn<int>("cardWidth");
    QTest::addColumn<int>("minGap");
    QTest::addColumn<int>("gap");
    // A fifth card would need 5 * 200 + 4 * 20 = 1080, so four share the row. With a gap of 65
    // they end at 4 * 200 + 3 * 65 = 995, inside the 1000.
    QTest::newRow("four cards") << 1000 << 200 << 20 << 65;
    // Two cards would need 420, so there is no gap to spread and the minimum comes back, as it
    // does when not even one card fits.
    QTest::newRow("room for one") << 300 << 200 << 20 << 20;
    QTest::newRow("none fits") << 100 << 200 << 20 << 20;
}

void TestKitFlowLayout::spreadGap()
{
    QFETCH(int, rowWidth);
    QFETCH(int, cardWidth);
    QFETCH(int, minGap);
    QFETCH(int, gap);
    QCOMPARE(KtFlowLayout::spreadGap(rowWidth, cardWidth, minGap), gap);
}

void TestKitFlowLayout::spreadingColumnsPlacement()
{
    QWidget host;
    auto *layout = new KtFlowLayout(&host, QMargins(0, 0, 0, 0), -1, 20, 20);
    const QList<QWidget *> cards = addCards(host, layout, 5, QSize(200, 100));
    layout->setGeometry(QRect(0, 0, 1000, 400));
    QCOMPARE(cards[0]->pos(), QPoint(0, 0));
    QCOMPARE(cards[1]->pos(), QPoint(265, 0));
    QCOMPARE(cards[2]->pos(), QPoint(530, 0));
    QCOMPARE(cards[3]->pos(), QPoint(795, 0));
    // The second row starts at the card height of 100 plus 20 of vertical spacing.
    QCOMPARE(cards[4]->pos(), QPoint(0, 120));
}

void TestKitFlowLayout::fixedSpacingWrapsAndMeasuresHeight()
{
    QWidget host;
    auto *layout = new KtFlowLayout(&host, QMargins(10, 5, 10, 5), 5, 5, 0);
    const QList<QWidget *> cards = addCards(host, layout, 3, QSize(100, 50));
    // Effective width 310: two cards of 100 fit (10..110, 115..215), the third would end
    // at 320, past the last pixel column 319.
    QCOMPARE(layout->heightForWidth(330), 5 + 50 + 5 + 50 + 5);
    layout->setGeometry(QRect(0, 0, 330, 200));
    QCOMPARE(cards[0]->pos(), QPoint(10, 5));
    QCOMPARE(cards[1]->pos(), QPoint(115, 5));
    QCOMPARE(cards[2]->pos(), QPoint(10, 60));
}

void TestKitFlowLayout::wideCardSitsAloneOnItsRow()
{
    QWidget host;
    auto *layout = new KtFlowLayout(&host, QMargins(0, 0, 0, 0), 5, 5, 0);
    auto *wide = new QWidget(&host);
    wide->resize(500, 40);
    layout->addWidget(wide);
    const QList<QWidget *> cards = addCards(host, layout, 1, QSize(50, 30));
    layout->setGeometry(QRect(0, 0, 300, 200));
    QCOMPARE(wide->pos(), QPoint(0, 0));
    // The 500 wide card exceeds the 300 of the row but is still placed at its start. The next card
    // goes below it, at 40 + 5.
    QCOMPARE(cards[0]->pos(), QPoint(0, 45));
}

void TestKitFlowLayout::switchItemRefusesBadPositions_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("equal") << 2 << 2;
    QTest::newRow("negative") << -1 << 2;
    // With five items the last valid position is 4, so 5 is refused on either side. A refused call
    // must also leave the order untouched.
    QTest::newRow("to count") << 0 << 5;
    QTest::newRow("from count") << 5 << 0;
}

void TestKitFlowLayout::switchItemRefusesBadPositions()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QWidget host;
    auto *layout = new KtFlowLayout(&host, QMargins(), 5, 5, 0);
    addCards(host, layout, 5, QSize(10, 10));
    QVERIFY(!layout->switchItemAt(from, to));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(layout->itemAt(i)->widget()->objectName(), QString::number(i));
}

void TestKitFlowLayout::switchItemMovesWidgetAtOnce()
{
    QWidget host;
    auto *layout = new KtFlowLayout(&host, QMargins(), 5, 5, 0);
    const QList<QWidget *> cards = addCards(host, layout, 5, QSize(20, 20));
    layout->setGeometry(QRect(0, 0, 500, 100));
    const QPoint fourth = cards[3]->pos();
    QVERIFY(layout->switchItemAt(0, 3));
    QStringList order;
    for (int i = 0; i < layout->count(); ++i)
        order << layout->itemAt(i)->widget()->objectName();
    // This is a move, not a swap: item 0 lands at position 3 and the items 1 to 3 each shift down
    // by one.
    QCOMPARE(order, QStringList({"1", "2", "3", "0", "4"}));
    // No setGeometry follows the move, so switchItemAt has to place the widgets itself. All cards
    // are 20 wide, so position 3 stays at x = 3 * 25 = 75.
    QCOMPARE(cards[0]->pos(), fourth);
}

void TestKitFlowLayout::indexAtBetweenCardsIsMinusOne()
{
    QWidget host;
    auto *layout = new KtFlowLayout(&host, QMargins(), 10, 10, 0);
    addCards(host, layout, 3, QSize(20, 20));
    layout->setGeometry(QRect(0, 0, 500, 100));
    QCOMPARE(layout->indexAt(QPoint(5, 5)), 0);
    QCOMPARE(layout->indexAt(QPoint(35, 5)), 1);
    // The cards cover x 0 to 19, 30 to 49 and 60 to 79, so 25 lies in the first gap.
    QCOMPARE(layout->indexAt(QPoint(25, 5)), -1);
    QCOMPARE(layout->itemAt(-1), nullptr);
    QCOMPARE(layout->takeAt(3), nullptr);
}

QTEST_MAIN(TestKitFlowLayout)
#include "tst_flowlayout.moc"
