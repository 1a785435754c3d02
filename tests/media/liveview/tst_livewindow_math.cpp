// The live window's arithmetic: the 3-D positioning command, the window-to-stream mapping of
// the thermal read-out, the split mode for a channel count and the final play errors.

#include "media/liveview/LiveWindowMath.h"

#include <QtTest>

// Checks the results of four LiveWindowMath functions with Qt data-driven cases, each a slot
// paired with a _data slot that fills its table. Qt Test runs the _data slot first, then calls the
// paired slot once per row, and QFETCH reads that row's columns by name and type. The functions
// get everything as arguments, so the rows share no state and need no window. The metatype
// declaration lets a QVector of LiveStreamResolution be a table column, so it has to come before
// the addColumn call that uses it.
Q_DECLARE_METATYPE(LiveStreamResolution)

class TestLiveWindowMath : public QObject
{
    Q_OBJECT

private slots:
    void command3D_data();
    void command3D();
    void streamPoint_data();
    void streamPoint();
    void splitMode_data();
    void splitMode();
    void finalErrors_data();
    void finalErrors();
};

void TestLiveWindowMath::command3D_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QVector<int>>("expected");
    // The window is 400 by 300, so its centre is (200, 150) and its area 120000; the expected
    // triples below follow from these numbers.
    const QSize w(400, 300);
    // The rectangle's centre (300, 150) lies 100 of 200 pixels right of the window's centre,
    // giving 50 and 0. Its area is 200 * 100 = 20000, and 120000 / 20000 gives zoom 6.
    QTest::newRow("drag down") << QPoint(200, 100) << QPoint(400, 200) << w
                               << QVector<int> {50, 0, 6};
    // The same rectangle drawn backwards keeps its centre and size; just the sign of the zoom
    // changes.
    QTest::newRow("drag up") << QPoint(400, 200) << QPoint(200, 100) << w
                             << QVector<int> {50, 0, -6};
    QTest::newRow("click at centre")
            << QPoint(200, 150) << QPoint(200, 150) << w << QVector<int> {0, 0, 0};
    QTest::newRow("click at top left")
            << QPoint(0, 0) << QPoint(0, 0) << w << QVector<int> {-100, -100, 0};
    // A flat drag has no area: no zoom.
    QTest::newRow("flat drag") << QPoint(100, 150) << QPoint(300, 150) << w
                               << QVector<int> {0, 0, 0};
    // A tiny rectangle asks for more than the camera takes: the zoom is clamped.
    QTest::newRow("zoom clamped up")
            << QPoint(10, 10) << QPoint(11, 11) << w << QVector<int> {-94, -92, 127};
    // The expected centre fits 10.5 rounded up to 11: -189 * 100 / 200 = -94.5 and -139 * 100 /
    // 150 = -92.67, both cut towards zero. An area of 1 would ask for zoom 120000, hence the limit
    // of 127 either way.
    QTest::newRow("zoom clamped down")
            << QPoint(11, 11) << QPoint(10, 10) << w << QVector<int> {-94, -92, -127};
    // Points beyond the window stay within -100..100.
    QTest::newRow("centre clamped")
            << QPoint(700, 500) << QPoint(900, 700) << w << QVector<int> {100, 100, 3};
    // With no width or height there is nothing to divide by, so the result has to be three zeros.
    QTest::newRow("empty window") << QPoint(5, 5) << QPoint(5, 5) << QSize(0, 0)
                                  << QVector<int> {0, 0, 0};
}

void TestLiveWindowMath::command3D()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(QSize, window);
    QFETCH(QVector<int>, expected);
    QCOMPARE(LiveWindowMath::compute3DCommand(press, release, window.width(), window.height()),
             expected);
}

void TestLiveWindowMath::streamPoint_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("streamId");
    QTest::addColumn<QVector<LiveStreamResolution>>("list");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QPoint>("expected");
    // The fields are channel, stream, width and height; the test below asks for channel 7.
    const QVector<LiveStreamResolution> three {
            {7, 1, 1920, 1080}, {7, 2, 1280, 720}, {7, 3, 640, 360}};
    // Each axis scales on its own: 200 * 1280 / 400 = 640 and 150 * 720 / 300 = 360.
    QTest::newRow("middle of stream 2")
            << QPoint(200, 150) << 2 << three << true << QPoint(640, 360);
    // The far corner scales to (1280, 720), one past the last pixel, so it is pulled back to
    // (1279, 719).
    QTest::newRow("corner is clamped")
            << QPoint(400, 300) << 2 << three << true << QPoint(1279, 719);
    QTest::newRow("stream 3") << QPoint(100, 75) << 3 << three << true << QPoint(160, 90);
    // The near edge differs from the far one: x = 0 is refused, while x = 400 is accepted and
    // clamped.
    QTest::newRow("x on the edge") << QPoint(0, 10) << 2 << three << false << QPoint();
    QTest::newRow("negative y") << QPoint(10, -1) << 2 << three << false << QPoint();
    QTest::newRow("unknown stream") << QPoint(10, 10) << 4 << three << false << QPoint();
    QTest::newRow("no list") << QPoint(10, 10) << 1 << QVector<LiveStreamResolution>() << false
                             << QPoint();
    QTest::newRow("other channel")
            << QPoint(10, 10) << 1 << QVector<LiveStreamResolution> {{8, 1, 1920, 1080}} << false
            << QPoint();
    // One zero dimension is enough to refuse the entry, although channel and stream match.
    QTest::newRow("zero resolution")
            << QPoint(10, 10) << 1 << QVector<LiveStreamResolution> {{7, 1, 0, 1080}} << false
            << QPoint();
}

void TestLiveWindowMath::streamPoint()
{
    QFETCH(QPoint, point);
    QFETCH(int, streamId);
    QFETCH(QVector<LiveStreamResolution>, list);
    QFETCH(bool, ok);
    QFETCH(QPoint, expected);
    QPoint out(-1, -1);
    // The result is compared before the point, which is looked at just for accepted rows; the
    // empty QPoint of a refused row is a filler.
    QCOMPARE(LiveWindowMath::mapToStreamPoint(point, 400, 300, 7, streamId, list, &out), ok);
    if (ok)
        QCOMPARE(out, expected);
}

void TestLiveWindowMath::splitMode_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("mode");
    // No channels gives the same mode as more than 32, not the mode of a single one.
    QTest::newRow("empty") << 0 << 8;
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("2") << 2 << 12;
    // From here the rows sit on the edges of each range: 3 and 4 share a mode, as do 5 and 6, 7
    // and 9, 10 and 16, 17 and 32. A boundary moved by one fails a row.
    QTest::newRow("3") << 3 << 1;
    QTest::newRow("4") << 4 << 1;
    QTest::newRow("5") << 5 << 2;
    QTest::newRow("6") << 6 << 2;
    QTest::newRow("7") << 7 << 5;
    QTest::newRow("9") << 9 << 5;
    QTest::newRow("10") << 10 << 6;
    QTest::newRow("16") << 16 << 6;
    QTest::newRow("17") << 17 << 7;
    QTest::newRow("32") << 32 << 7;
    QTest::newRow("33") << 33 << 8;
}

void TestLiveWindowMath::splitMode()
{
    QFETCH(int, count);
    QFETCH(int, mode);
    QCOMPARE(LiveWindowMath::splitModeForCount(count), mode);
}

void TestLiveWindowMath::finalErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("final");
    for (int code : {-7999, -7011, -7008, -7005, -7004, -7003, -7002, -7001, -4005})
        QTest::newRow(qPrintable(QString::number(code))) << code << true;
    // -7006 lies between final codes and -7000 right beside -7001, so a plain range check in
    // isFinalPlayError would fail here.
    for (int code : {0, -7006, -4011, -10002, -7000})
        QTest::newRow(qPrintable(QString::number(code))) << code << false;
}

void TestLiveWindowMath::finalErrors()
{
    QFETCH(int, code);
    QFETCH(bool, final);
    QCOMPARE(LiveWindowMath::isFinalPlayError(code), final);
}

// Points and sizes belong to QtCore, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestLiveWindowMath)
#include "tst_livewindow_math.moc"
