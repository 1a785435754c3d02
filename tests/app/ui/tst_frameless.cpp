/*
 * Checks the edge detection and resize arithmetic of a frameless window as plain calculations,
 * then drives FramelessHelper on real windows. The window tests attach the helper and send press,
 * move and release in that order at global positions, comparing the frame, the rubber band or the
 * cursor afterwards. Events are delivered directly, so the real mouse pointer is not involved. The
 * title bar height is static and shared by the tests of this process.
 */
#include <QtTest>

#include "app/ui/FramelessHelper.h"

class TstAppuiFrameless : public QObject
{
    Q_OBJECT
private slots:
    void edgeHits_data();
    void edgeHits();
    void resizeArithmetic_data();
    void resizeArithmetic();
    void dragRightBorder();
    void rubberBandResize();
    void moveByTitle();
    void cursors();
    void titleHeight();
    void widgetDestroyedFirst();

private:
    // Takes a global point and converts it when sending, so the local position stays right after
    // the window has moved or grown. As Qt does, button is the one that changed and buttons are
    // those still held: a move passes NoButton, a release passes no held buttons.
    static void mouse(QWidget *w, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, w->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
};

void TstAppuiFrameless::edgeHits_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("hit"); // letters l r t b
    // Frame (100, 100) 400 x 300: right edge 495..500, bottom edge 395..400.
    QTest::newRow("3 px inside right") << QPoint(497, 250) << "r";
    QTest::newRow("6 px inside right") << QPoint(494, 250) << "";
    QTest::newRow("left border") << QPoint(100, 250) << "l";
    // The left band includes 100 + 5 = 105. On the right the distance counts from 500, so 495 is
    // the first hit and 494 is already inside.
    QTest::newRow("left 5 px") << QPoint(105, 250) << "l";
    QTest::newRow("top-left") << QPoint(102, 101) << "lt";
    QTest::newRow("bottom-right") << QPoint(499, 398) << "rb";
    QTest::newRow("top-right") << QPoint(498, 103) << "rt";
    QTest::newRow("bottom-left") << QPoint(101, 399) << "lb";
    // Ten pixels left of the frame: a point near an edge but well outside must not count as a hit.
    QTest::newRow("outside") << QPoint(90, 250) << "";
    QTest::newRow("middle") << QPoint(300, 250) << "";
}

void TstAppuiFrameless::edgeHits()
{
    QFETCH(QPoint, point);
    QFETCH(QString, hit);
    const EdgeHit h = EdgeHit::compute(point, QRect(100, 100, 400, 300), 5);
    QCOMPARE(h.left, hit.contains('l'));
    QCOMPARE(h.right, hit.contains('r'));
    QCOMPARE(h.top, hit.contains('t'));
    QCOMPARE(h.bottom, hit.contains('b'));
    // An empty string means no edge at all, so onEdges() must be false exactly for those rows.
    QCOMPARE(h.onEdges(), !hit.isEmpty());
}

void TstAppuiFrameless::resizeArithmetic_data()
{
    QTest::addColumn<QString>("hit");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QRect>("expected");
    const QRect start(100, 100, 400, 300); // right 499, bottom 399; minimum 200 x 150
    // QRect's right and bottom are inclusive: dragging the right side to 599 gives a width of 599
    // - 100 + 1 = 500.
    QTest::newRow("right grows") << "r" << QPoint(599, 250) << true << QRect(100, 100, 500, 300);
    QTest::newRow("left grows") << "l" << QPoint(50, 250) << true << QRect(50, 100, 450, 300);
    // The width would be 499 - 350 + 1 = 150, below 200. The call still succeeds but returns the
    // start rectangle, not one cut to the minimum.
    QTest::newRow("left below minimum") << "l" << QPoint(350, 250) << true << start;
    QTest::newRow("right below minimum") << "r" << QPoint(200, 250) << true << start;
    QTest::newRow("top below minimum") << "t" << QPoint(300, 380) << true << start;
    QTest::newRow("bottom-right") << "rb" << QPoint(549, 449) << true << QRect(100, 100, 450, 350);
    // Two edges move at once while the opposite corner stays: 499 - 80 + 1 = 420 wide and 399 - 90
    // + 1 = 310 high.
    QTest::newRow("top-left") << "lt" << QPoint(80, 90) << true << QRect(80, 90, 420, 310);
    // The left side at 700 would lie beyond the right side at 499, so there is no rectangle to
    // return and the call reports false.
    QTest::newRow("crossed over") << "l" << QPoint(700, 250) << false << QRect();
}

void TstAppuiFrameless::resizeArithmetic()
{
    QFETCH(QString, hit);
    QFETCH(QPoint, point);
    QFETCH(bool, valid);
    QFETCH(QRect, expected);
    EdgeHit h;
    h.left = hit.contains('l');
    h.right = hit.contains('r');
    h.top = hit.contains('t');
    h.bottom = hit.contains('b');
    QRect result;
    QCOMPARE(FramelessWidgetState::resizedRect(QRect(100, 100, 400, 300), h, point, QSize(200, 150),
                                               result),
             valid);
    // The output rectangle has a meaning only when the call succeeded.
    if (valid)
        QCOMPARE(result, expected);
}

void TstAppuiFrameless::dragRightBorder()
{
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setGeometry(100, 100, 400, 300);
    w.setMinimumSize(100, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    FramelessHelper helper;
    helper.attachWidget(&w);
    QVERIFY(w.testAttribute(Qt::WA_Hover));
    const QRect frame = w.frameGeometry();
    // Two pixels inside the right side, within the 5 px border and, at half height, away from the
    // corners and the title strip.
    const QPoint press(frame.right() - 2, frame.center().y());
    mouse(&w, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    mouse(&w, QEvent::MouseMove, press + QPoint(50, 0), Qt::NoButton, Qt::LeftButton);
    mouse(&w, QEvent::MouseButtonRelease, press + QPoint(50, 0), Qt::LeftButton, Qt::NoButton);
    // The right side goes to the mouse.
    QCOMPARE(w.frameGeometry().right(), press.x() + 50);
    QCOMPARE(w.frameGeometry().left(), frame.left());

    // 6 px inside: nothing happens (and not in the title strip either).
    const QRect before = w.frameGeometry();
    const QPoint inner(before.right() - 6, before.center().y());
    mouse(&w, QEvent::MouseButtonPress, inner, Qt::LeftButton, Qt::LeftButton);
    mouse(&w, QEvent::MouseMove, inner + QPoint(50, 0), Qt::NoButton, Qt::LeftButton);
    mouse(&w, QEvent::MouseButtonRelease, inner + QPoint(50, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w.frameGeometry(), before);
}

void TstAppuiFrameless::rubberBandResize()
{
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setGeometry(100, 100, 400, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    FramelessHelper helper;
    // With moving off, the title-strip drag at the end must have no effect, while resizing has to
    // go on working.
    helper.setMovable(false);
    helper.setResizeRubberBand(true);
    helper.attachWidget(&w);
    FramelessWidgetState *state = helper.stateOf(&w);
    QVERIFY(state && state->rubberBand());
    const QRect frame = w.frameGeometry();
    const QPoint corner = frame.bottomRight() - QPoint(1, 1);
    mouse(&w, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(state->rubberBand()->isVisible());
    mouse(&w, QEvent::MouseMove, corner + QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    // While the button is down only the band follows the mouse; the window takes the new size on
    // release.
    QCOMPARE(w.frameGeometry(), frame);
    // Built from two inclusive corners. For a frame at (100, 100) of 400 x 300 the press is at
    // (498, 398) and the target ends at (538, 428), so it is 439 x 329.
    const QRect target(frame.topLeft(), corner + QPoint(40, 30));
    QCOMPARE(state->rubberBand()->geometry(), target);
    mouse(&w, QEvent::MouseButtonRelease, corner + QPoint(40, 30), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!state->rubberBand()->isVisible());
    QCOMPARE(w.geometry(), target);

    // Title-strip drags do not move the window while moving is off.
    const QRect now = w.frameGeometry();
    // Ten pixels down is below the 5 px resize border but still in the title strip, so the press
    // could only start a move.
    const QPoint title = now.topLeft() + QPoint(100, 10);
    mouse(&w, QEvent::MouseButtonPress, title, Qt::LeftButton, Qt::LeftButton);
    mouse(&w, QEvent::MouseMove, title + QPoint(30, 30), Qt::NoButton, Qt::LeftButton);
    mouse(&w, QEvent::MouseButtonRelease, title + QPoint(30, 30), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w.frameGeometry(), now);

    helper.setResizeRubberBand(false);
    // Switching the option off must also drop the band of a widget that is already attached.
    QVERIFY(!state->rubberBand());
}

void TstAppuiFrameless::moveByTitle()
{
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setGeometry(100, 100, 400, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    FramelessHelper helper;
    helper.attachWidget(&w);
    const QPoint start = w.frameGeometry().topLeft();
    const QPoint title = start + QPoint(100, 10);
    mouse(&w, QEvent::MouseButtonPress, title, Qt::LeftButton, Qt::LeftButton);
    mouse(&w, QEvent::MouseMove, title + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    mouse(&w, QEvent::MouseButtonRelease, title + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    // The window moves by the full distance of the drag, so the grabbed point stays under the
    // pointer.
    QCOMPARE(w.frameGeometry().topLeft(), start + QPoint(30, 20));
    // A press below the title strip does not move.
    const QPoint body = w.frameGeometry().topLeft() + QPoint(100, 100);
    mouse(&w, QEvent::MouseButtonPress, body, Qt::LeftButton, Qt::LeftButton);
    mouse(&w, QEvent::MouseMove, body + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    mouse(&w, QEvent::MouseButtonRelease, body + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w.frameGeometry().topLeft(), start + QPoint(30, 20));
}

void TstAppuiFrameless::cursors()
{
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setGeometry(100, 100, 400, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    FramelessHelper helper;
    helper.attachWidget(&w);
    const QRect frame = w.frameGeometry();
    // No button is held, so these moves only choose the cursor: horizontal at the sides, vertical
    // at the bottom, and a diagonal that matches the corner.
    mouse(&w, QEvent::MouseMove, QPoint(frame.right() - 1, frame.center().y()), Qt::NoButton,
          Qt::NoButton);
    QCOMPARE(w.cursor().shape(), Qt::SizeHorCursor);
    mouse(&w, QEvent::MouseMove, frame.topLeft() + QPoint(1, 1), Qt::NoButton, Qt::NoButton);
    QCOMPARE(w.cursor().shape(), Qt::SizeFDiagCursor);
    mouse(&w, QEvent::MouseMove, QPoint(frame.right() - 1, frame.top() + 1), Qt::NoButton,
          Qt::NoButton);
    QCOMPARE(w.cursor().shape(), Qt::SizeBDiagCursor);
    mouse(&w, QEvent::MouseMove, QPoint(frame.center().x(), frame.bottom() - 1), Qt::NoButton,
          Qt::NoButton);
    QCOMPARE(w.cursor().shape(), Qt::SizeVerCursor);
    // Leaving the border has to bring the arrow back, or the last resize shape would stay.
    mouse(&w, QEvent::MouseMove, frame.center(), Qt::NoButton, Qt::NoButton);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);

    w.showMaximized();
    // Maximizing may take effect later, and the frame read below is right only after that. A
    // maximized window must not offer resizing, so its border keeps the arrow.
    QTRY_VERIFY(w.isMaximized());
    const QRect max = w.frameGeometry();
    mouse(&w, QEvent::MouseMove, QPoint(max.right() - 1, max.center().y()), Qt::NoButton,
          Qt::NoButton);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
}

void TstAppuiFrameless::titleHeight()
{
    FramelessHelper::setTitleBarHeight(40);
    QCOMPARE(FramelessHelper::titleBarHeight(), 40);
    // Zero is refused and the earlier 40 stays.
    FramelessHelper::setTitleBarHeight(0);
    QCOMPARE(FramelessHelper::titleBarHeight(), 40);
    // The height is static, so the 40 would otherwise carry over into the tests that run after
    // this one.
    FramelessHelper::setTitleBarHeight(30);
}

void TstAppuiFrameless::widgetDestroyedFirst()
{
    FramelessHelper helper;
    helper.setMoveRubberBand(true);
    auto *w = new QWidget;
    helper.attachWidget(w);
    // Attaching the same widget twice must leave one state behind, which the deletion below
    // removes completely.
    helper.attachWidget(w);
    QVERIFY(helper.stateOf(w));
    delete w;
    // The pointer now dangles and serves only as a lookup key. The helper must have dropped its
    // entry when the widget died, and it is itself destroyed after this.
    QVERIFY(!helper.stateOf(w));
}

// Creates the QApplication that any QWidget needs before it can be constructed.
QTEST_MAIN(TstAppuiFrameless)
#include "tst_frameless.moc"
