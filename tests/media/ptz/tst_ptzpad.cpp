// The PTZ direction pad: which sector a point hits, and the codes a press and a release emit
// (the centre latching its rotation); the preset keyboard closes by its close button only.

#include "media/ptz/FormPTZBallWidget.h"
#include "media/ptz/KeyboardWidget.h"
#include "resources/KtResources.h"

#include <cmath>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A point at the given distance and angle below the positive x axis (degrees, clockwise on
// screen because y grows downward).
QPoint polar(double radius, double degrees)
{
    const double r = degrees * M_PI / 180.0;
    return QPoint(int(std::lround(radius * std::cos(r))), int(std::lround(radius * std::sin(r))));
}

QList<int> codes(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &args : spy)
        out.append(args.at(0).toInt());
    return out;
}

} // namespace

class TestPtzPad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }

    void hitTest_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("sector");
        QTest::newRow("centre") << QPoint(0, 0) << 0;
        QTest::newRow("22 degrees below x: right") << polar(95, 22) << 7;
        QTest::newRow("23 degrees below x: down-right") << polar(95, 23) << 8;
        QTest::newRow("beside the downward axis: down") << QPoint(1, 70) << 1;
        QTest::newRow("on the downward axis") << QPoint(0, 70) << 1;
        QTest::newRow("up") << QPoint(0, -70) << 5;
        QTest::newRow("left") << QPoint(-70, 0) << 3;
        QTest::newRow("up-left") << polar(60, 225) << 4;
        QTest::newRow("up-right") << polar(60, 315) << 6;
        QTest::newRow("down-left") << polar(60, 135) << 2;
        QTest::newRow("outside the circle") << QPoint(80, 80) << -1;
        QTest::newRow("just outside on the axis") << QPoint(0, 101) << -1;
    }

    void hitTest()
    {
        QFETCH(QPoint, point);
        QFETCH(int, sector);
        QCOMPARE(FormPTZBallWidget::hitTest(point.x(), point.y(), 200), sector);
    }

    void noDiameterHitsNothing() { QCOMPARE(FormPTZBallWidget::hitTest(0, 0, 0), -1); }

    void pressAndRelease_data()
    {
        QTest::addColumn<QList<QPoint>>("clicks"); // offsets from the centre
        QTest::addColumn<QList<int>>("emitted");
        QTest::newRow("up: 14 then 15") << QList<QPoint> {QPoint(0, -70)} << QList<int> {14, 15};
        QTest::newRow("right") << QList<QPoint> {QPoint(70, 0)} << QList<int> {20, 21};
        QTest::newRow("down-right") << QList<QPoint> {polar(70, 45)} << QList<int> {28, 29};
        QTest::newRow("centre latches, second click stops")
                << QList<QPoint> {QPoint(0, 0), QPoint(0, 0)} << QList<int> {24, 24, 25};
        QTest::newRow("outside: nothing") << QList<QPoint> {QPoint(95, 95)} << QList<int> {};
    }

    void pressAndRelease()
    {
        QFETCH(QList<QPoint>, clicks);
        QFETCH(QList<int>, emitted);
        FormPTZBallWidget pad;
        pad.resize(203, 203);
        pad.grab(); // paints: the diameter and sector rectangles are known
        QSignalSpy spy(&pad, &FormPTZBallWidget::controlDirection);
        const QPoint centre(pad.width() / 2, pad.height() / 2);
        for (const QPoint &c : clicks) {
            QTest::mousePress(&pad, Qt::LeftButton, Qt::NoModifier, centre + c);
            // The release position does not matter.
            QTest::mouseRelease(&pad, Qt::LeftButton, Qt::NoModifier, centre + QPoint(3, 3));
        }
        QCOMPARE(codes(spy), emitted);
    }

    // The owner clears the latch: the next release anywhere stops the rotation.
    void latchClearedFromOutside()
    {
        FormPTZBallWidget pad;
        pad.resize(203, 203);
        pad.grab();
        QSignalSpy spy(&pad, &FormPTZBallWidget::controlDirection);
        const QPoint centre(pad.width() / 2, pad.height() / 2);
        QTest::mousePress(&pad, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(&pad, Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(pad.isRotating());
        pad.slot_stopHorizontalRotation();
        QTest::mouseRelease(&pad, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        QCOMPARE(codes(spy), (QList<int> {24, 25}));
    }

    void disabledPadEmitsNothing()
    {
        FormPTZBallWidget pad(nullptr, false);
        pad.resize(203, 203);
        pad.grab();
        QSignalSpy spy(&pad, &FormPTZBallWidget::controlDirection);
        const QPoint up(pad.width() / 2, pad.height() / 2 - 70);
        QTest::mousePress(&pad, Qt::LeftButton, Qt::NoModifier, up);
        QTest::mouseRelease(&pad, Qt::LeftButton, Qt::NoModifier, up);
        pad.setPadEnabled(true);
        QTest::mouseRelease(&pad, Qt::LeftButton, Qt::NoModifier, up);
        QCOMPARE(spy.count(), 0);
    }

    void keyboardClosesOnlyByItsButton()
    {
        KeyboardWidget keyboard;
        keyboard.show();
        QVERIFY(keyboard.isVisible());
        auto *one = keyboard.findChild<QPushButton *>(QStringLiteral("onePushButton"));
        QVERIFY(one);
        one->click();
        QVERIFY(keyboard.isVisible());
        QCOMPARE(keyboard.findChildren<QPushButton *>().size(), 19);
        keyboard.findChild<QPushButton *>(QStringLiteral("presetClosePushButton"))->click();
        QVERIFY(!keyboard.isVisible());
    }
};

QTEST_MAIN(TestPtzPad)
#include "tst_ptzpad.moc"
