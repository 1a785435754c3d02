// Two-handle range slider: span rules, handle swapping, keys, scale and labels.
#include "widgets/slider/QxtSpanSlider.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>

// Each test slot builds its own slider, so no state carries over between tests; only the two
// static helpers are shared.
class TstKit2SpanSlider : public QObject
{
    Q_OBJECT

private:
    using Emissions = QStringList;
    // Records the order of the three signals.
    static void record(QxtSpanSlider &slider, Emissions &out)
    {
        // All three lambdas append to one list, so comparing that list checks the order of the
        // signals as well as their values. The list is captured by reference and must stay alive
        // while the slider can still emit.
        QObject::connect(&slider, &QxtSpanSlider::lowerValueChanged,
                         [&out](int v) { out << QStringLiteral("lower %1").arg(v); });
        QObject::connect(&slider, &QxtSpanSlider::upperValueChanged,
                         [&out](int v) { out << QStringLiteral("upper %1").arg(v); });
        QObject::connect(&slider, &QxtSpanSlider::spanChanged, [&out](int l, int u) {
            out << QStringLiteral("span %1 %2").arg(l).arg(u);
        });
    }
    // Asks the slider's own style where a handle for the given value would be drawn, so the tests
    // can press, hover or sample pixels without hard-coded positions. The point is in slider
    // coordinates, and the value need not be one the slider currently holds.
    static QPoint handleCentre(QxtSpanSlider &slider, int value)
    {
        QStyleOptionSlider option;
        // initFrom fills in only what is common to all widgets, such as rectangle, palette and
        // state; the range, orientation and position have to be set by hand below.
        option.initFrom(&slider);
        option.orientation = slider.orientation();
        option.minimum = slider.minimum();
        option.maximum = slider.maximum();
        option.sliderPosition = value;
        option.sliderValue = value;
        option.state |= QStyle::State_Horizontal;
        // Together with left-to-right direction this puts low values on the left, so the point for
        // 80 lies to the right of the one for 20.
        option.upsideDown = false;
        option.direction = Qt::LeftToRight;
        return slider.style()
                ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
                .center();
    }

private slots:
    // Qt Test pairs this with setSpanRules by name and runs that slot once per row. Every row
    // starts from a span of 10 to 90 within 0 to 100.
    void setSpanRules_data()
    {
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("reversed arguments")
                << 80 << 20 << QStringList {"lower 20", "upper 80", "span 20 80"};
        // Equal to the starting span, so not even spanChanged may fire.
        QTest::newRow("unchanged: nothing") << 10 << 90 << QStringList {};
        // The lower value stays at 10 and is not announced, yet spanChanged still reports both
        // ends.
        QTest::newRow("only upper") << 10 << 50 << QStringList {"upper 50", "span 10 50"};
        QTest::newRow("clamped into the range")
                << -5 << 500 << QStringList {"lower 0", "upper 100", "span 0 100"};
    }
    void setSpanRules()
    {
        QFETCH(int, lower);
        QFETCH(int, upper);
        QFETCH(QStringList, expected);
        QxtSpanSlider slider(Qt::Horizontal);
        slider.setRange(0, 100);
        // The starting span is set before recording begins, which keeps its own signals out of the
        // list.
        slider.setSpan(10, 90);
        Emissions seen;
        record(slider, seen);
        slider.setSpan(lower, upper);
        QCOMPARE(seen, expected);
        QVERIFY(slider.lowerValue() <= slider.upperValue());
    }

    void rangeChangeReclamps()
    {
        QxtSpanSlider slider(Qt::Horizontal);
        slider.setRange(0, 100);
        slider.setSpan(10, 90);
        // The old span of 10 to 90 sticks out on both sides, so each end is pulled to the nearest
        // new limit: 10 becomes 20 and 90 becomes 50.
        slider.setRange(20, 50);
        QCOMPARE(slider.lowerValue(), 20);
        QCOMPARE(slider.upperValue(), 50);
        slider.setLowerValue(30);
        slider.setUpperValue(40);
        // Reading by name goes through the meta-object, so this also needs both values to be
        // declared as Qt properties.
        QCOMPARE(slider.property("lowerValue").toInt(), 30);
        QCOMPARE(slider.property("upperValue").toInt(), 40);
    }

    void draggingPastTheOtherHandleSwaps()
    {
        QWidget parent;
        auto *slider = new QxtSpanSlider(Qt::Horizontal, &parent);
        slider->setGeometry(10, 40, 400, 30);
        slider->setRange(0, 100);
        slider->setSpan(20, 60);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));

        const QPoint lowerHandle = handleCentre(*slider, 20);
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, lowerHandle);
        // Recording starts after the press, so the list holds only what the drag and release emit.
        Emissions seen;
        record(*slider, seen);
        const QPoint target = handleCentre(*slider, 80);
        // A move event has no button of its own; the held left button goes into the separate
        // buttons argument, which marks this as a drag.
        QMouseEvent move(QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, target);
        // The dragged handle passes 60 on its way to 80, so the handle that stood still now holds
        // the lower value.
        QCOMPARE(slider->lowerValue(), 60);
        // Turning a pixel back into a value involves rounding, hence the tolerance of one step.
        QVERIFY(qAbs(slider->upperValue() - 80) <= 1);
        // Only the upper side moved: the dragged handle became the upper one.
        QCOMPARE(seen.size(), 2);
        QVERIFY(seen.first().startsWith(QStringLiteral("upper ")));

        // The keyboard's lower handle is now the other one; Home still moves the
        // handle holding the lower value to the minimum.
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Home);
        QCOMPARE(slider->lowerValue(), 0);
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(slider->upperValue(), 100);
        // The upper value is already at the maximum, so this step changes nothing; the Left key
        // after it, going from 100 to 99, shows which handle these keys reach.
        QTest::keyClick(slider, Qt::Key_Right); // main control: the upper handle after the swap
        QCOMPARE(slider->upperValue(), 100);
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(slider->upperValue(), 99);
        QCOMPARE(slider->lowerValue(), 0);
        QTest::keyClick(slider, Qt::Key_Up); // not the main axis: the other handle
        QCOMPARE(slider->lowerValue(), 1);
    }

    void scaleTipAndLabels()
    {
        QWidget parent;
        auto *slider = new QxtSpanSlider(Qt::Horizontal, &parent);
        slider->setGeometry(10, 40, 400, 30);
        slider->setScale(0.5, 2);
        // The call with 0.5 and 2 leaves both settings at their defaults, whereas 0.1 with one
        // decimal is accepted below.
        QCOMPARE(slider->scale(), 1.0);
        QCOMPARE(slider->decimals(), 0);
        slider->setScale(0.1, 1);
        slider->setRange(350, 420);
        slider->setSpan(365, 400);
        slider->showRangeLabels(true, 0, 410, 35);
        QVERIFY(slider->minimumLabel());
        // 350 times 0.1 is 35.0, and the label drops the trailing zero.
        QCOMPARE(slider->minimumLabel()->text(), QStringLiteral("35"));
        QCOMPARE(slider->maximumLabel()->text(), QStringLiteral("42"));
        // Labels are placed in the parent's coordinates: the slider's top at 40 plus the offset of
        // 35 gives 75, and after the move to 140 it gives 175.
        QCOMPARE(slider->minimumLabel()->pos(), QPoint(10, 75));
        // Moved by its layout later, the slider takes its labels along.
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const int maxX = slider->maximumLabel()->x();
        slider->move(10, 140);
        QCOMPARE(slider->minimumLabel()->pos(), QPoint(10, 175));
        QCOMPARE(slider->maximumLabel()->pos(), QPoint(maxX, 175));
        // Moving back matters for the tip check below, which expects y 20 for a slider whose top
        // is at 40.
        slider->move(10, 40);
        slider->showRangeLabels(false, 0, 0, 0);
        QVERIFY(!slider->minimumLabel());

        slider->setValueTipEnabled(true);
        // No button is held, so this is a plain hover: it must show the tip for 365 as 36.5 but
        // leave the span alone.
        QMouseEvent hover(QEvent::MouseMove, handleCentre(*slider, 365), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(slider, &hover);
        QVERIFY(slider->valueTip()->isVisible());
        QCOMPARE(slider->valueTip()->text(), QStringLiteral("36.5"));
        QCOMPARE(slider->valueTip()->y(), 20);
        QVERIFY(slider->valueTip()->x() >= 10 && slider->valueTip()->x() < 410);
        QCOMPARE(slider->lowerValue(), 365);
        // Leaving only hides the tip, which still exists afterwards; disabling it is what makes
        // the accessor return null.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(slider, &leave);
        QVERIFY(!slider->valueTip()->isVisible());
        slider->setValueTipEnabled(false);
        QVERIFY(!slider->valueTip());

        // Without a parent widget neither the tip nor the labels are created, even when asked for.
        QxtSpanSlider orphan;
        orphan.setValueTipEnabled(true);
        orphan.showRangeLabels(true, 0, 0, 0);
        QVERIFY(!orphan.valueTip());
        QVERIFY(!orphan.minimumLabel());
    }

    // Under a style sheet that fills the page before a slider's handle (as the client's
    // does), both handles show, the span between them is filled and what lies outside is not.
    void bothHandlesShowUnderAStyleSheet()
    {
        QWidget page;
        page.setStyleSheet(QStringLiteral("QSlider::groove:horizontal { background: #202020; }"
                                          "QSlider::sub-page:horizontal { background: #00a0ff; }"
                                          "QSlider::handle:horizontal { background: #ffffff; "
                                          "width: 10px; margin: -4px 0px; }"));
        auto *slider = new QxtSpanSlider(Qt::Horizontal, &page);
        slider->setRange(0, 100);
        slider->resize(220, 20);
        slider->setSpan(20, 80);
        page.resize(240, 40);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage shot = slider->grab().toImage();
        const QPoint lower = handleCentre(*slider, 20);
        const QPoint upper = handleCentre(*slider, 80);
        QCOMPARE(QColor(shot.pixel(lower)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(upper)), QColor(Qt::white));
        // Column 3 lies left of the lower handle, outside the span, so the sub-page blue must not
        // appear there.
        QVERIFY(QColor(shot.pixel(3, lower.y())) != QColor(0x00, 0xa0, 0xff));
        // Halfway between the handles the bare groove colour must be covered by the span's fill.
        QVERIFY(QColor(shot.pixel((lower.x() + upper.x()) / 2, lower.y())) !=
                QColor(0x20, 0x20, 0x20));
    }
};

QTEST_MAIN(TstKit2SpanSlider)
#include "tst_spanslider.moc"
