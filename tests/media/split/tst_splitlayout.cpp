// Window rectangles of the split modes: every mode tiles its area exactly, the large windows
// sit where the layouts put them, and the application context hands them out by window id.
#include "media/MediaInstall.h"
#include "media/split/SplitLayoutCalculator.h"
#include "media/split/SplitModeWindowCount.h"

#include "app/core/AppContext.h"

#include <algorithm>
#include <QtTest>

// Runs the split calculator through a general tiling check over modes 0 to 12 and through a table
// of fixed rectangles that pins down which window sits where. Each data function fills the table
// for the test slot of the same name, and QtTest calls that slot once per row. Calculator results
// are keyed by window number starting at 1, while the vector filled by the application context
// starts at index 0 for window 1. Each test builds its own calculator, so no split mode carries
// over between rows.
class TestSplitLayout : public QObject
{
    Q_OBJECT

private slots:
    void tilesTheAreaExactly_data();
    void tilesTheAreaExactly();
    void examples_data();
    void examples();
    void unknownModesGiveNothing_data();
    void unknownModesGiveNothing();
    void narrowAreaGivesEmptyColumnsAtTheRight();
    void windowCounts_data();
    void windowCounts();
    void contextHandsRectanglesByWindowId();
};

void TestSplitLayout::tilesTheAreaExactly_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The sizes include sides that do not divide evenly, areas smaller than the grid and an empty
    // area. With 7x5 in an 8x8 grid some windows must come out empty, yet they still have to be
    // present in the map.
    const QList<QSize> sizes = {{100, 100}, {1920, 1080}, {1001, 599}, {7, 5},
                                {13, 29},   {1, 1},       {0, 0}};
    for (int mode = 0; mode <= 12; ++mode)
        for (const QSize &size : sizes)
            QTest::addRow("mode %d %dx%d", mode, size.width(), size.height())
                    << mode << size.width() << size.height();
}

void TestSplitLayout::tilesTheAreaExactly()
{
    QFETCH(int, mode);
    QFETCH(int, width);
    QFETCH(int, height);
    SplitLayoutCalculator calculator;
    calculator.setSplitMode(mode);
    QMap<int, QRect> rects;
    // The stale key 99 would make both the size and the last key wrong if it survived the call.
    rects.insert(99, QRect(1, 2, 3, 4)); // emptied first
    calculator.calculate(width, height, rects);
    // Mode 12 yields two rectangles although windowCountOfSplitMode returns 0 for it, so its count
    // is written out here.
    const int expected = mode == 12 ? 2 : windowCountOfSplitMode(mode);
    QCOMPARE(rects.size(), expected);
    // With the size already checked, a first key of 1 and a last key equal to the count prove that
    // the keys run without a gap.
    QCOMPARE(rects.firstKey(), 1);
    QCOMPARE(rects.lastKey(), expected);
    // Every pixel of the area lies in exactly one rectangle; none lies outside.
    QVector<int> cover(width * height, 0);
    for (const QRect &rect : qAsConst(rects)) {
        // A failed QVERIFY returns from the function, so these bounds must be checked before the
        // counting loops, which use the coordinates as an index into cover without a check of
        // their own.
        QVERIFY(rect.width() >= 0 && rect.height() >= 0);
        QVERIFY(rect.x() >= 0 && rect.y() >= 0);
        // The edge is x plus width, because QRect::right() is one less than that for historical
        // reasons.
        QVERIFY(rect.x() + rect.width() <= width && rect.y() + rect.height() <= height);
        for (int y = rect.y(); y < rect.y() + rect.height(); ++y)
            for (int x = rect.x(); x < rect.x() + rect.width(); ++x)
                ++cover[y * width + x];
    }
    // The message is made only for the first pixel that is wrong: formatting one for each of
    // two million pixels made this test take seconds per size.
    const auto wrong = std::find_if(cover.cbegin(), cover.cend(), [](int n) { return n != 1; });
    if (wrong != cover.cend())
        QFAIL(qPrintable(QStringLiteral("pixel %1 covered %2 times")
                                 .arg(int(wrong - cover.cbegin()))
                                 .arg(*wrong)));
}

void TestSplitLayout::examples_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("window");
    QTest::addColumn<QRect>("expected");
    // Leftover pixels go to the first columns and rows: 100 over three gives 34, 33 and 33, so the
    // centre starts at 34 and the last window at 67.
    QTest::newRow("mode 5 first") << 5 << QSize(100, 100) << 1 << QRect(0, 0, 34, 34);
    QTest::newRow("mode 5 centre") << 5 << QSize(100, 100) << 5 << QRect(34, 34, 33, 33);
    QTest::newRow("mode 5 last") << 5 << QSize(100, 100) << 9 << QRect(67, 67, 33, 33);
    // The large window takes three quarters of the width, 750 of 1000, and the three small ones
    // share the remaining 250 as rows of 200.
    QTest::newRow("mode 9 large") << 9 << QSize(1000, 600) << 1 << QRect(0, 0, 750, 600);
    QTest::newRow("mode 9 small 2") << 9 << QSize(1000, 600) << 2 << QRect(750, 0, 250, 200);
    QTest::newRow("mode 9 small 3") << 9 << QSize(1000, 600) << 3 << QRect(750, 200, 250, 200);
    QTest::newRow("mode 9 small 4") << 9 << QSize(1000, 600) << 4 << QRect(750, 400, 250, 200);
    QTest::newRow("mode 12 odd left") << 12 << QSize(101, 50) << 1 << QRect(0, 0, 51, 50);
    QTest::newRow("mode 12 odd right") << 12 << QSize(101, 50) << 2 << QRect(51, 0, 50, 50);
    QTest::newRow("mode 3 large") << 3 << QSize(300, 300) << 1 << QRect(0, 0, 200, 200);
    QTest::newRow("mode 3 bottom left") << 3 << QSize(300, 300) << 4 << QRect(0, 200, 100, 100);
    QTest::newRow("mode 4 large") << 4 << QSize(400, 400) << 1 << QRect(0, 0, 300, 300);
    QTest::newRow("mode 4 last") << 4 << QSize(400, 400) << 8 << QRect(300, 300, 100, 100);
    QTest::newRow("mode 7 first large") << 7 << QSize(700, 700) << 1 << QRect(0, 0, 200, 200);
    // The area is a 7x7 grid of 100-pixel cells, so window 12 covers three cells each way,
    // starting at cell 2.
    QTest::newRow("mode 7 3x3") << 7 << QSize(700, 700) << 12 << QRect(200, 200, 300, 300);
    QTest::newRow("mode 7 row 5") << 7 << QSize(700, 700) << 19 << QRect(0, 500, 100, 100);
    QTest::newRow("mode 7 last") << 7 << QSize(700, 700) << 32 << QRect(600, 600, 100, 100);
    QTest::newRow("mode 2 second row") << 2 << QSize(300, 200) << 4 << QRect(0, 100, 100, 100);
}

void TestSplitLayout::examples()
{
    QFETCH(int, mode);
    QFETCH(QSize, area);
    QFETCH(int, window);
    QFETCH(QRect, expected);
    SplitLayoutCalculator calculator;
    calculator.setSplitMode(mode);
    QMap<int, QRect> rects;
    calculator.calculate(area.width(), area.height(), rects);
    // value() returns an empty rectangle for a missing window, which matches none of the expected
    // ones.
    QCOMPARE(rects.value(window), expected);
}

void TestSplitLayout::unknownModesGiveNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("13") << 13;
    QTest::newRow("100") << 100;
    QTest::newRow("-1") << -1;
}

void TestSplitLayout::unknownModesGiveNothing()
{
    QFETCH(int, mode);
    SplitLayoutCalculator calculator;
    calculator.setSplitMode(mode);
    // The map starts with an entry so that a calculator which merely returned early would fail.
    QMap<int, QRect> rects {{1, QRect(0, 0, 5, 5)}};
    calculator.calculate(640, 480, rects);
    QVERIFY(rects.isEmpty());
    QCOMPARE(windowCountOfSplitMode(mode), 0);
}

void TestSplitLayout::narrowAreaGivesEmptyColumnsAtTheRight()
{
    SplitLayoutCalculator calculator;
    calculator.setSplitMode(8);
    QMap<int, QRect> rects;
    // Eight columns share five pixels, so the first five are one pixel wide and the last three
    // have no width.
    calculator.calculate(5, 8, rects);
    QCOMPARE(rects.value(5), QRect(4, 0, 1, 1));
    QCOMPARE(rects.value(6).width(), 0);
    QCOMPARE(rects.value(8).width(), 0);
    // Empty columns sit on the right edge at x 5, which also tells window 8 apart from the default
    // rectangle of a missing key, whose x is 0.
    QCOMPARE(rects.value(8).x(), 5);
}

void TestSplitLayout::windowCounts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("count");
    // Indexed by mode, so the order matters. The last entry is mode 12, for which the function
    // reports 0.
    const int counts[] = {1, 4, 6, 6, 8, 9, 16, 32, 64, 4, 25, 36, 0};
    for (int mode = 0; mode <= 12; ++mode)
        QTest::addRow("mode %d", mode) << mode << counts[mode];
}

void TestSplitLayout::windowCounts()
{
    QFETCH(int, mode);
    QFETCH(int, count);
    QCOMPARE(windowCountOfSplitMode(mode), count);
}

void TestSplitLayout::contextHandsRectanglesByWindowId()
{
    MediaInstall::install();
    QVector<QRect> rects;
    AppContext::getSplitRects(9, QRect(50, 50, 1000, 600), rects);
    QCOMPARE(rects.size(), 4);
    // The area starts at 50,50 but the rectangles are relative to its corner: window 1 is at 0,0.
    QCOMPARE(rects[0], QRect(0, 0, 750, 600));
    QCOMPARE(rects[3], QRect(750, 400, 250, 200));
    // The vector still holds four rectangles from the call before, so an unknown mode has to empty
    // it.
    AppContext::getSplitRects(42, QRect(0, 0, 100, 100), rects);
    QVERIFY(rects.isEmpty());
}

QTEST_GUILESS_MAIN(TestSplitLayout)
#include "tst_splitlayout.moc"
