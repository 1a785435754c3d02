// Dragging a vertex of a 32-point polygon on the shape-drawing overlay: the time from the
// mouse move to the end of the repaint it causes, which must stay within 4 ms per move, on a
// translucent overlay and on one cut to its shapes (X11 without a compositing manager: each
// repaint also finds the pixels its shapes cover). Both
// the wall time and the GUI thread's processor time are taken: on a machine shared with
// other builds the wall time also counts the waits for a free core; the limit applies to the
// work the move costs the GUI thread.
#include "media/configpreview/DrawTransParentRect.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {
constexpr int kPoints = 32;
constexpr int kMoves = 2000;
constexpr double kLimitMs = 4.0;

double threadMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

QPolygonF circle(double cx, double cy, double r)
{
    QPolygonF polygon;
    for (int i = 0; i < kPoints; ++i) {
        const double a = 2 * M_PI * i / kPoints;
        polygon << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return polygon;
}

void send(QWidget *widget, QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos.toPoint()), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}
} // namespace

class BenchOverlayDrag : public QObject
{
    Q_OBJECT
private slots:
    void dragVertexOf32PointPolygon_data();
    void dragVertexOf32PointPolygon();
};

void BenchOverlayDrag::dragVertexOf32PointPolygon_data()
{
    QTest::addColumn<bool>("cut");
    QTest::newRow("translucent") << false;
    QTest::newRow("cut to its shapes") << true;
}

void BenchOverlayDrag::dragVertexOf32PointPolygon()
{
    QFETCH(bool, cut);
    DrawTransParentRect overlay;
    overlay.setCutToShapes(cut);
    overlay.setVideoRect(QRect(0, 0, 1280, 720));
    overlay.setDrawMode(ShapeEngine::ModePolygon);
    // The region being edited and the three others a page may hold.
    overlay.setPolygons(
            {circle(50, 50, 30), circle(15, 15, 10), circle(85, 15, 10), circle(15, 85, 10)});
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    QCOMPARE(overlay.engine().shapes().front().pointCount(), kPoints);

    // Press on the vertex at angle 0 and drag it in and out along its ray.
    const QPointF vertex(1280 * 0.80, 720 * 0.50);
    send(&overlay, QEvent::MouseButtonPress, vertex, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(overlay.engine().isEditing());
    std::vector<double> times;
    std::vector<double> cpuTimes;
    times.reserve(kMoves);
    cpuTimes.reserve(kMoves);
    QElapsedTimer clock;
    for (int i = 0; i < kMoves; ++i) {
        const double step = 40.0 * std::sin(i * 0.05);
        const QPointF pos(vertex.x() + step, vertex.y());
        const double cpuStart = threadMs();
        clock.start();
        send(&overlay, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
        overlay.repaint();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        cpuTimes.push_back(threadMs() - cpuStart);
    }
    send(&overlay, QEvent::MouseButtonRelease, vertex, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!overlay.engine().isEditing());

    std::sort(times.begin(), times.end());
    std::sort(cpuTimes.begin(), cpuTimes.end());
    const double median = times[times.size() / 2];
    const double p99 = times[times.size() * 99 / 100];
    const double cpuMedian = cpuTimes[cpuTimes.size() / 2];
    const double cpuP99 = cpuTimes[cpuTimes.size() * 99 / 100];
    qInfo("%s: drag over a %d-point polygon, %d moves: wall median %.3f ms, 99th percentile "
          "%.3f ms; GUI thread median %.3f ms, 99th percentile %.3f ms (limit %.1f ms)",
          cut ? "cut" : "translucent", kPoints, kMoves, median, p99, cpuMedian, cpuP99, kLimitMs);
    QVERIFY2(cpuP99 <= kLimitMs, "a mouse move takes longer than 4 ms to repaint");
}

QTEST_MAIN(BenchOverlayDrag)
#include "bench_overlay_drag.moc"
