// The shape engine: shape and list limits, the geometric tests, the percent records and the
// rescale, the mouse gestures of each draw mode (scripts of presses, moves and releases) and
// what is painted into an image.
#include "media/configpreview/shapes/ShapeEngine.h"
#include "media/configpreview/shapes/ShapeGeometry.h"
#include "media/configpreview/shapes/ShapePainter.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {
using Lines = std::vector<OverlayLine>;

// Shapes are kept in float pixels: a percent read back is exact to float precision only.
bool nearly(double actual, double expected)
{
    // The tolerance is absolute, which suits the pixel and percent values of a few hundred at most
    // compared here. A NaN makes the comparison false, so it fails the check instead of slipping
    // through.
    return std::fabs(actual - expected) < 1e-4;
}
using Polygons = std::vector<QPolygonF>;

// The coordinates are percent of the picture, not pixels. The last two arguments carry the
// direction: the engine turns oneWay 1 into direction 202, and a line of direction 203 reads back
// with bothWays set.
OverlayLine line(double x1, double y1, double x2, double y2, int oneWay = 0, bool both = false)
{
    OverlayLine l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.oneWay = oneWay;
    l.bothWays = both;
    return l;
}

// Ids count from 1 in list order, so a test can name a vertex by its position in the braces:
// findPoint(2) is the second pair.
std::vector<OverlayPoint> points(std::initializer_list<std::pair<float, float>> list)
{
    std::vector<OverlayPoint> out;
    int id = 1;
    for (const auto &p : list)
        out.emplace_back(p.first, p.second, id++);
    return out;
}

// Six significant digits hide the noise of float pixels: 79.99999 prints as 80, so the expected
// strings can hold round numbers.
QString number(float value)
{
    return QString::number(double(value), 'g', 6);
}

// "id:x,y x,y|id:..." with "*" after the id of a selected line.
QString describe(const std::vector<OverlayShape> &shapes)
{
    // Shapes stand in list order, so a comparison also catches a reordered list. A shape without
    // vertices gives just its id and a colon, as "3:", and an empty list gives an empty string.
    QStringList out;
    for (const OverlayShape &shape : shapes) {
        QStringList vertices;
        for (const OverlayPoint &p : shape.vertices())
            vertices << number(p.x) + QLatin1Char(',') + number(p.y);
        out << QString::number(shape.id) +
                        (shape.lineState == OverlayShape::LineSelected ? QStringLiteral("*")
                                                                       : QString()) +
                        QLatin1Char(':') + vertices.join(QLatin1Char(' '));
    }
    return out.join(QLatin1Char('|'));
}

// Runs a gesture script: "P x y" left press, "M x y" move, "R x y" left release, "O" release
// outside, "Q x y" right press, "S x y" right release, "C" clear(false), "A" clear(true).
// Returns the results of presses, releases and clears, space-separated.
QString run(ShapeEngine &engine, const QString &script, int width = 400)
{
    // Moves, right button steps and outside releases add nothing here, so a click or a drag
    // contributes exactly two numbers: the press result, then the release result.
    QStringList results;
    // Skipping empty parts lets every step end in a semicolon, so scripts from click() and drag()
    // can simply be joined with +.
    const QStringList steps = script.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        const QStringList part = step.simplified().split(QLatin1Char(' '));
        const QChar op = part.at(0).at(0);
        // Steps without coordinates, such as "O" or "C", get 0 here and never read it.
        const float x = part.size() > 1 ? part.at(1).toFloat() : 0.0f;
        const float y = part.size() > 2 ? part.at(2).toFloat() : 0.0f;
        switch (op.toLatin1()) {
        case 'P':
            results << QString::number(engine.pressLeft(x, y));
            break;
        case 'M':
            // The width goes to move() alone. Its default of 400 matches the 400 x 300 picture
            // used by most tests.
            engine.move(x, y, width);
            break;
        case 'R':
            results << QString::number(engine.releaseLeft(x, y));
            break;
        case 'O':
            engine.releaseOutside();
            break;
        case 'Q':
            engine.pressRight(x, y);
            break;
        case 'S':
            engine.releaseRight(x, y);
            break;
        case 'C':
            results << QString::number(engine.clear(false));
            break;
        case 'A':
            results << QString::number(engine.clear(true));
            break;
        default:
            // A mistyped step aborts the run; skipping it would let a test pass without having
            // made the gesture it describes.
            qFatal("unknown step %s", qPrintable(step));
        }
    }
    return results.join(QLatin1Char(' '));
}

// There is no move between press and release, so a click shows what the two button events do by
// themselves.
QString click(float x, float y)
{
    // Each arg() call replaces every occurrence of the lowest marker left, so two calls fill all
    // four places.
    return QStringLiteral("P %1 %2;R %1 %2;").arg(double(x)).arg(double(y));
}

// The single move already lands on the end point and the release repeats it. Tests that need
// intermediate positions write their scripts by hand.
QString drag(float x1, float y1, float x2, float y2)
{
    return QStringLiteral("P %1 %2;M %3 %4;R %3 %4;")
            .arg(double(x1))
            .arg(double(y1))
            .arg(double(x2))
            .arg(double(y2));
}

// The painted image of an engine on a transparent 400 x 300 picture.
QImage paintOf(ShapeEngine &engine)
{
    // The fill is needed because a new QImage has undefined pixels; without it painted() could
    // report marks nobody drew.
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    ShapePainter painterSet;
    QPainter painter(&image);
    painterSet.setPainter(&painter);
    engine.setPainter(&painterSet);
    engine.paint();
    // Painting must be finished before the image is handed back.
    painter.end();
    // The painter set is a local object, so the engine must let go of its pointer before this
    // function returns. That also lets a test call paintOf() twice on the same engine, as the
    // selection test does.
    engine.setPainter(nullptr);
    return image;
}

// The faintest trace counts as painted, including the half-transparent rim of a smoothed line.
// Tests therefore probe places well away from a neighbouring edge.
bool painted(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 0;
}
} // namespace

// QtTest runs the private slots in the order declared here and calls a slot ending in _data first
// to fill the rows of its namesake. Each test builds its own shapes or engine, so none depends on
// what an earlier one left behind.
class TestShapeEngine : public QObject
{
    Q_OBJECT
private slots:
    void shapeLimits();
    void listLimits();
    void hitTests();
    void crossingAndSimplePolygons_data();
    void crossingAndSimplePolygons();
    void interiorPoint_data();
    void interiorPoint();
    void arrowTips_data();
    void arrowTips();
    void sideCodes();

    void conversions();
    void setLinesSelectsTheLast_data();
    void setLinesSelectsTheLast();
    void linePairs();
    void gettersKeepOutputWhenEmpty();
    void longDevicePolygonKeptWhole();
    void recordsOutsideThePictureRefused_data();
    void recordsOutsideThePictureRefused();
    void zeroSizeChangesNothing();
    void rescale();

    void gestures_data();
    void gestures();
    void vertexDragStopsAtFirstCrossing();
    void axisLineEndKeepsItsAxis();
    void arrowTurnsWithTheMouse();
    void directionOperations();

    void paintedShapesPerMode_data();
    void paintedShapesPerMode();
    void selectedLineIsRedAndWider();
    void openPolygonClosesThroughTheMouse();
    void polygonOutlineAtWholePixels();
};

// Exercises a single shape without a list or an engine. Refused calls must report false and leave
// the points as they were.
void TestShapeEngine::shapeLimits()
{
    OverlayShape shape;
    shape.maxPoints = 3;
    QVERIFY(shape.addPoint(OverlayPoint(1, 1, 1)));
    QVERIFY(!shape.addPoint(OverlayPoint(1, 1, 2))); // same place
    QVERIFY(shape.addPoint(OverlayPoint(2, 2, 2)));
    QVERIFY(shape.addPoint(OverlayPoint(3, 3, 3)));
    QVERIFY(!shape.addPoint(OverlayPoint(4, 4, 4)));
    QCOMPARE(shape.pointCount(), 3);
    // Four points against a limit of 3: the replacement is refused as a whole, not cut down to the
    // first three.
    QVERIFY(!shape.replacePoints(points({{0, 0}, {1, 0}, {2, 0}, {3, 0}})));
    // With a limit of 0 even an empty replacement is refused. The three points already held stay,
    // as the class of 3 below shows.
    shape.maxPoints = 0;
    QVERIFY(!shape.replacePoints({}));
    QVERIFY(!shape.addPoint(OverlayPoint(9, 9, 9)));
    QCOMPARE(shape.pointCountClass(), 3);

    OverlayShape five;
    five.replacePoints(points({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    // Six points give class 5, while three points gave class 3, so this value is not simply the
    // point count.
    QCOMPARE(five.pointCountClass(), 5);
    // Points are addressed by id, not by index: id 2 is the point at (1, 0). Once it is removed, a
    // second removal reports false and a lookup returns an empty point.
    QVERIFY(five.movePoint(2, 7, 7));
    QCOMPARE(five.findPoint(2).x, 7.0f);
    QVERIFY(five.removePoint(2));
    QVERIFY(!five.removePoint(2));
    QVERIFY(five.findPoint(2).isEmpty());
    // The points left have x = 0, 2, 3, 4 and 5 with ids 1, 3, 4, 5 and 6. Ids 4 and 5 are both
    // 0.5 away from 3.5, and the earlier one wins.
    QCOMPARE(five.vertexNear(3.5f, 0, 1), 4);
    // The radius is exclusive: a vertex exactly 0.5 away is not near at a radius of 0.5.
    QCOMPARE(five.vertexNear(3.5f, 0, 0.5f), OverlayShape::NoVertex);
    // The shift is not clamped at the picture's edge: x = 0 becomes -10.
    five.offset(OverlayShape::SideLeft, 10);
    QCOMPARE(five.findPoint(1).x, -10.0f);
    five.reset();
    QCOMPARE(five.pointCount(), 0);
    QCOMPARE(five.maxPoints, 32);
}

void TestShapeEngine::listLimits()
{
    ShapeList list;
    OverlayShape shape;
    for (int id = 1; id <= 5; ++id) {
        shape.id = id;
        // Ids 1 to 4 fit the list's default limit of 4, and the fifth shape is refused.
        QCOMPARE(list.add(shape), id <= 4);
    }
    QCOMPARE(list.size(), 4);
    list.remove(2);
    // Removal goes by id and closes the gap, so index 1 now holds shape 3.
    QCOMPARE(list.shapes().at(1).id, 3);
    // The answer is the id of the shape that was selected. An empty list answers 0, which is why
    // list ids start at 1.
    QCOMPARE(list.selectFirst(OverlayShape::LineSelected), 1);
    list.clear();
    QCOMPARE(list.selectFirst(OverlayShape::LineSelected), 0);
    list.setMaxShapes(0);
    QVERIFY(!list.add(shape));

    // Nothing gets in with a limit of 0, by the mouse or by the records.
    ShapeEngine engine;
    engine.setMode(ShapeEngine::ModeDirectedLine);
    engine.setMaxShapeCount(0);
    // The same kind of drag adds a line in the gesture rows for mode 105, so the empty list below
    // is due to the limit and not to a gesture that is too short.
    run(engine, drag(10, 10, 200, 10));
    engine.setLines({line(10, 10, 50, 50)}, 400, 300);
    engine.setPolygons({QPolygonF({{1, 1}, {50, 1}, {50, 50}})}, 400, 300);
    QCOMPARE(engine.shapes().size(), size_t(0));
}

// Pins the reach of each hit test from both sides, with a point just inside and one just outside,
// so a changed tolerance shows up here first.
void TestShapeEngine::hitTests()
{
    ShapeList list;
    OverlayShape polygon;
    polygon.id = 1;
    polygon.replacePoints(points({{10, 10}, {100, 10}, {100, 100}}));
    OverlayShape sloped;
    sloped.id = 2;
    sloped.replacePoints(points({{10, 200}, {200, 300}}));
    OverlayShape vertical;
    vertical.id = 3;
    vertical.replacePoints(points({{300, 10}, {300, 100}}));
    list.add(polygon);
    list.add(sloped);
    list.add(vertical);

    // The corner is at (100, 100), so this point is 4.24 pixels away.
    QCOMPARE(list.vertexHit(103, 103), 1);
    QCOMPARE(list.vertexHit(105, 105), ShapeList::NoShape); // 7.07 away
    QCOMPARE(list.vertexHit(300, 104.9f), 3);
    // At x = 105 the line from (10, 200) to (200, 300) passes through y = 250. One pixel below it
    // is a hit, three pixels are not.
    QCOMPARE(list.lineHit(OverlayPoint(105, 251)), 2);
    QCOMPARE(list.lineHit(OverlayPoint(105, 253)), ShapeList::NoShape); // too far off
    // Extended past its end the line would reach y = 302.6 at x = 205, so the point is close to
    // the extension. It misses only because x is beyond 200.
    QCOMPARE(list.lineHit(OverlayPoint(205, 302)), ShapeList::NoShape); // beyond the box
    QCOMPARE(list.lineHit(OverlayPoint(300.5f, 150)), 3); // vertical: any y
    QCOMPARE(list.lineHit(OverlayPoint(302, 50)), ShapeList::NoShape);
    QCOMPARE(list.lineHit(OverlayPoint(50, 10)), ShapeList::NoShape); // polygons are no lines
    // The slanted side of this triangle runs along x = y, so (70, 40) is inside and (20, 60) is on
    // the other side.
    QVERIFY(list.contains(OverlayPoint(70, 40)));
    QVERIFY(!list.contains(OverlayPoint(20, 60)));
    // The polygon's arrow starts at its interior point (70, 40), 30 pixels along angle 0.
    QCOMPARE(list.arrowHit(OverlayPoint(102, 42)), 1);
    // The tip is at (100, 40), so this point is 6 pixels away, while the hit above was 2.8 pixels
    // away.
    QCOMPARE(list.arrowHit(OverlayPoint(106, 40)), ShapeList::NoShape);
}

void TestShapeEngine::crossingAndSimplePolygons_data()
{
    QTest::addColumn<QPolygonF>("shape");
    QTest::addColumn<bool>("simple");
    QTest::addColumn<bool>("crossesSquare"); // the square (200,200)-(300,300)
    QTest::newRow("triangle") << QPolygonF({{10, 10}, {100, 10}, {100, 100}}) << true << false;
    // The first and third edge cross at (55, 55), which makes the outline not simple.
    QTest::newRow("bow tie") << QPolygonF({{10, 10}, {100, 100}, {100, 10}, {10, 100}}) << false
                             << false;
    QTest::newRow("overlapping square")
            << QPolygonF({{250, 250}, {350, 250}, {350, 350}, {250, 350}}) << true << true;
    // The first vertex lies exactly on the square's right side, x = 300. Touching counts as
    // crossing.
    QTest::newRow("touching an edge")
            << QPolygonF({{300, 250}, {380, 250}, {380, 280}}) << true << true;
    // The areas overlap but no edge meets an edge, so the answer is false. Code that relies on
    // crosses() must not read false as "apart".
    QTest::newRow("wholly inside is not seen")
            << QPolygonF({{220, 220}, {280, 220}, {280, 280}}) << true << false;
    QTest::newRow("one point") << QPolygonF({{5, 5}}) << true << false;
    // The vector type is written out for two-point shapes because two bare pairs in braces would
    // also match a QRectF made from two points.
    QTest::newRow("line crossing")
            << QPolygonF(QVector<QPointF> {QPointF(150, 250), QPointF(350, 250)}) << true << true;
}

void TestShapeEngine::crossingAndSimplePolygons()
{
    QFETCH(QPolygonF, shape);
    QFETCH(bool, simple);
    QFETCH(bool, crossesSquare);
    std::vector<OverlayPoint> vertices;
    int id = 1;
    for (const QPointF &p : shape)
        vertices.emplace_back(float(p.x()), float(p.y()), id++);
    QCOMPARE(ShapeGeometry::isSimple(vertices), simple);
    ShapeList list;
    OverlayShape square;
    square.id = 1;
    square.replacePoints(points({{200, 200}, {300, 200}, {300, 300}, {200, 300}}));
    list.add(square);
    OverlayShape tested;
    tested.replacePoints(vertices);
    // The list holds just the square, so the result depends on this pair alone.
    QCOMPARE(list.crosses(tested), crossesSquare);
}

void TestShapeEngine::interiorPoint_data()
{
    QTest::addColumn<QPolygonF>("shape");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QPointF>("point");
    // The average of the three corners: (10 + 100 + 100) / 3 = 70 and (10 + 10 + 100) / 3 = 40.
    QTest::newRow("triangle") << QPolygonF({{10, 10}, {100, 10}, {100, 100}}) << true
                              << QPointF(70, 40);
    // A chevron: the average of all vertices and of the first three lie in its notch, so the
    // first, second and fourth vertex decide.
    QTest::newRow("chevron") << QPolygonF({{0, 0}, {100, 50}, {0, 100}, {50, 50}}) << true
                             << QPointF(50, 100.0 / 3);
    QTest::newRow("two points") << QPolygonF(QVector<QPointF> {QPointF(0, 0), QPointF(10, 10)})
                                << false << QPointF();
    // Three points on one line enclose no area, so there is no interior point even though the
    // count suffices.
    QTest::newRow("flat") << QPolygonF({{0, 0}, {10, 0}, {20, 0}}) << false << QPointF();
}

void TestShapeEngine::interiorPoint()
{
    QFETCH(QPolygonF, shape);
    QFETCH(bool, found);
    QFETCH(QPointF, point);
    std::vector<OverlayPoint> vertices;
    for (const QPointF &p : shape)
        vertices.emplace_back(float(p.x()), float(p.y()));
    OverlayPoint centre;
    QCOMPARE(ShapeGeometry::interiorPoint(vertices, centre), found);
    // The output point has no checked meaning when nothing was found, so the comparison stops
    // here.
    if (!found)
        return;
    // Being inside is the rule that matters to the arrow and is checked before the exact place.
    QVERIFY(ShapeGeometry::contains(vertices, centre));
    QVERIFY2(nearly(centre.x, point.x()) && nearly(centre.y, point.y()),
             qPrintable(QStringLiteral("%1,%2").arg(centre.x).arg(centre.y)));
}

// With the picture's y axis pointing down, 201 lies to the right of a line drawn downwards and
// above a line drawn to the right. 202 is the opposite side, and 203 gives both tips with the 201
// tip first.
void TestShapeEngine::arrowTips_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QVector<QPointF>>("tips");
    const QPointF top(100, 50);
    const QPointF bottom(100, 150);
    const QPointF left(50, 100);
    const QPointF right(150, 100);
    QTest::newRow("vertical 201") << top << bottom << 201 << QVector<QPointF> {{130, 100}};
    QTest::newRow("vertical 202") << top << bottom << 202 << QVector<QPointF> {{70, 100}};
    QTest::newRow("vertical 203") << top << bottom << 203
                                  << QVector<QPointF> {{130, 100}, {70, 100}};
    QTest::newRow("horizontal 201") << left << right << 201 << QVector<QPointF> {{100, 70}};
    QTest::newRow("horizontal 202") << left << right << 202 << QVector<QPointF> {{100, 130}};
    // The side follows the order of the end points: swapping them moves the 201 tip from x = 130
    // to x = 70.
    QTest::newRow("reversed vertical 201") << bottom << top << 201 << QVector<QPointF> {{70, 100}};
    // Sloped: the tips lie on the perpendicular through the middle, 30 pixels out.
    QTest::newRow("sloped 201") << QPointF(0, 0) << QPointF(60, 80) << 201
                                << QVector<QPointF> {{54, 22}};
    QTest::newRow("sloped 202") << QPointF(0, 0) << QPointF(60, 80) << 202
                                << QVector<QPointF> {{6, 58}};
    // Without a length there is no perpendicular to follow, so the result is an empty list and not
    // a tip made of NaN.
    QTest::newRow("no length") << QPointF(5, 5) << QPointF(5, 5) << 201 << QVector<QPointF> {};
}

void TestShapeEngine::arrowTips()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(int, direction);
    QFETCH(QVector<QPointF>, tips);
    const std::vector<OverlayPoint> got =
            ShapeGeometry::directionTips(OverlayPoint(float(a.x()), float(a.y())),
                                         OverlayPoint(float(b.x()), float(b.y())), direction);
    // The count is compared first because the loop below indexes both lists by the expected size.
    QCOMPARE(int(got.size()), tips.size());
    for (int i = 0; i < tips.size(); ++i) {
        QVERIFY2(std::fabs(double(got[size_t(i)].x) - tips[i].x()) < 1e-3 &&
                         std::fabs(double(got[size_t(i)].y) - tips[i].y()) < 1e-3,
                 qPrintable(QStringLiteral("%1,%2")
                                    .arg(double(got[size_t(i)].x))
                                    .arg(double(got[size_t(i)].y))));
    }
    // The polygon arrow: 30 pixels along the angle, y up.
    const OverlayPoint tip = ShapeGeometry::polygonArrowTip(OverlayPoint(50, 50), float(M_PI / 2));
    // At a quarter turn the tip is above the start: y goes from 50 to 20, since "up" in the angle
    // means a smaller y in the picture.
    QVERIFY(std::fabs(tip.x - 50) < 1e-4f && std::fabs(tip.y - 20) < 1e-4f);
}

void TestShapeEngine::sideCodes()
{
    // The switch lies between 60 and 61. The double line rows of mode 106 use a shift of 60
    // pixels, so a point at 61 still lands inside the picture when moved left.
    QCOMPARE(ShapeGeometry::sideCode(points({{61, 0}})), int(OverlayShape::SideLeft));
    QCOMPARE(ShapeGeometry::sideCode(points({{60, 0}})), int(OverlayShape::SideRight));
    QCOMPARE(ShapeGeometry::sideCode(points({{200, 0}, {40, 9}})), int(OverlayShape::SideRight));
    // Both points are beyond 60, so the left side is chosen. In the line before, the point at 40
    // is enough to force the right side.
    QCOMPARE(ShapeGeometry::sideCode(points({{200, 0}, {140, 9}})), int(OverlayShape::SideLeft));
    QCOMPARE(ShapeGeometry::sideCode(points({{1, 1}, {2, 2}, {3, 1}})),
             int(OverlayShape::SideNone));
    // A rise of 9.9 over 100 still counts as nearly horizontal, whereas a sideways step of 10 over
    // 100 no longer counts as nearly vertical.
    QVERIFY(ShapeGeometry::nearlyHorizontal(OverlayPoint(0, 0), OverlayPoint(100, 9.9f)));
    QVERIFY(!ShapeGeometry::nearlyVertical(OverlayPoint(0, 0), OverlayPoint(10, 100)));
}

void TestShapeEngine::conversions()
{
    // Pixels to percent in single precision, then widened; percent to pixels in double, then
    // narrowed.
    QCOMPARE(ShapeEngine::toPercent(1.0f, 3), double(float(1.0f / 3.0f) * 100.0f));
    // Guards the precision itself: computing the quotient in double would give 100.0 / 3.0 and
    // fail here.
    QVERIFY(ShapeEngine::toPercent(1.0f, 3) != 100.0 / 3.0);
    QCOMPARE(ShapeEngine::toPixels(33.3, 640), float(640.0 * 33.3 / 100.0));
    QCOMPARE(ShapeEngine::toPercent(640.0f, 640), 100.0);
}

// The result is the id of the line selected at the end. On a 400 x 300 picture, 10 percent becomes
// 40 across and 30 down, which is how the expected strings are derived.
void TestShapeEngine::setLinesSelectsTheLast_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("shapes");
    QTest::newRow("three") << Lines {line(10, 10, 20, 20), line(30, 30, 40, 40),
                                     line(50, 50, 60, 60, 1)}
                           << 3 << "1:40,30 80,60|2:120,90 160,120|3*:200,150 240,180";
    // The all-zero line is skipped without using up an id, so the third line becomes shape 2. The
    // result is then 0 and no line is selected.
    QTest::newRow("one all zero") << Lines {line(10, 10, 20, 20), line(0, 0, 0, 0),
                                            line(50, 50, 60, 60)}
                                  << 0 << "1:40,30 80,60|2:200,150 240,180";
    QTest::newRow("none") << Lines {} << -1 << "";
}

void TestShapeEngine::setLinesSelectsTheLast()
{
    QFETCH(Lines, lines);
    QFETCH(int, result);
    QFETCH(QString, shapes);
    ShapeEngine engine;
    QCOMPARE(engine.setLines(lines, 400, 300), result);
    QCOMPARE(describe(engine.shapes()), shapes);
    // The output starts with one dummy line so that the empty case can tell "left alone" from
    // "cleared".
    Lines back {line(1, 2, 3, 4)};
    engine.getLines(back, 400, 300);
    if (lines.empty()) {
        QCOMPARE(back.size(), size_t(1));
        return;
    }
    QCOMPARE(back.size(), size_t(engine.shapes().size()));
    QVERIFY(nearly(back.front().x1, 10.0));
    QVERIFY(nearly(back.back().y2, 60.0));
}

void TestShapeEngine::linePairs()
{
    ShapeEngine engine;
    // On 200 x 100, x doubles and y stays equal to its percent. Each complete pair takes two
    // neighbouring places in the list, and reading back joins them by position.
    engine.setLinePairs({{line(10, 10, 10, 50, 1), line(20, 10, 20, 50, 0)},
                         {line(0, 0, 0, 99), line(0, 0, 0, 0)},
                         {line(0, 0, 0, 30), line(40, 10, 40, 50, 1)}},
                        200, 100);
    // The second pair's second line is empty: the pair is left out. The third pair's first
    // line is empty: it comes as a shape without points.
    QCOMPARE(describe(engine.shapes()),
             QStringLiteral("1:20,10 20,50|2:40,10 40,50|3:|4:80,10 80,50"));
    // The oneWay flag of 1 arrives as direction 202 and must come back as 1 below.
    QCOMPARE(engine.shapes().at(0).direction, 202);
    std::vector<OverlayLinePair> pairs;
    engine.getLinePairs(pairs, 200, 100);
    QCOMPARE(pairs.size(), size_t(2));
    QCOMPARE(pairs[0].first.x1, 10.0);
    QCOMPARE(pairs[0].first.oneWay, 1);
    // The shape without points still fills its place and reads back as zeros. Dropping it would
    // shift the partners of every pair that follows.
    QCOMPARE(pairs[1].first.x1, 0.0);
    QCOMPARE(pairs[1].second.x2, 40.0);
    QCOMPARE(pairs[1].second.oneWay, 1);

    // A fifth shape has no partner and is left out.
    ShapeEngine five;
    // The limit has to be raised first, because the default of 4 would already refuse the fifth
    // line.
    five.setMaxShapeCount(5);
    five.setLines({line(1, 1, 2, 2), line(3, 3, 4, 4), line(5, 5, 6, 6), line(7, 7, 8, 8),
                   line(9, 9, 10, 10)},
                  100, 100);
    five.getLinePairs(pairs, 100, 100);
    QCOMPARE(pairs.size(), size_t(2));
}

void TestShapeEngine::gettersKeepOutputWhenEmpty()
{
    ShapeEngine engine;
    // Each output is filled beforehand with a recognisable size, 1, 1 and 3, so a getter that
    // clears its argument would be noticed.
    Lines lines {line(1, 1, 2, 2)};
    Polygons polygons {QPolygonF({{1, 1}})};
    std::vector<OverlayLinePair> pairs(3);
    engine.getLines(lines, 400, 300);
    engine.getPolygons(polygons, 400, 300);
    engine.getLinePairs(pairs, 400, 300);
    QCOMPARE(lines.size(), size_t(1));
    QCOMPARE(polygons.size(), size_t(1));
    QCOMPARE(pairs.size(), size_t(3));

    // A polygon and a line: the line alone among the lines, both among the polygons.
    engine.setPolygons({QPolygonF({{10, 10}, {50, 10}, {50, 50}})}, 400, 300);
    // Setting the lines keeps the polygon already in the list, so the engine now holds one shape
    // of each kind.
    engine.setLines({line(60, 60, 70, 70)}, 400, 300);
    engine.getLines(lines, 400, 300);
    engine.getPolygons(polygons, 400, 300);
    QCOMPARE(lines.size(), size_t(1));
    QVERIFY(nearly(lines[0].x1, 60.0));
    QCOMPARE(polygons.size(), size_t(2));
    // The line comes out as a polygon of two points and stands second, in list order.
    QCOMPARE(polygons[1].size(), 2);
}

void TestShapeEngine::longDevicePolygonKeptWhole()
{
    QPolygonF long40;
    QPolygonF exact32;
    for (int i = 0; i < 40; ++i) {
        // The vertices lie on a circle of radius 40 around (50, 50), so each percent value stays
        // between 10 and 90 and none is refused for its range.
        const double a = 2 * M_PI * i / 40;
        long40 << QPointF(50 + 40 * std::cos(a), 50 + 40 * std::sin(a));
        if (i < 32)
            exact32 << QPointF(50 + 40 * std::cos(2 * M_PI * i / 32),
                               50 + 40 * std::sin(2 * M_PI * i / 32));
    }
    ShapeEngine engine;
    engine.setPolygons({exact32, long40}, 400, 400);
    const std::vector<OverlayShape> shapes = engine.shapes();
    QCOMPARE(shapes.size(), size_t(2));
    QCOMPARE(shapes[0].pointCount(), 32);
    // A shape's point limit is 32 after a reset, yet a polygon from the records may exceed it.
    // Cutting it would change the region on the next save.
    QCOMPARE(shapes[1].pointCount(), 40);
    // What is read back for saving is the device's region, whole.
    Polygons back;
    engine.getPolygons(back, 400, 400);
    QCOMPARE(back.size(), size_t(2));
    QCOMPARE(back[1].size(), 40);
    // One vertex from the middle of the outline shows that order and position survive, not just
    // the count.
    QVERIFY(std::fabs(back[1][7].x() - long40[7].x()) < 1e-3);
}

void TestShapeEngine::recordsOutsideThePictureRefused_data()
{
    QTest::addColumn<double>("bad");
    QTest::newRow("above 100") << 100.5;
    QTest::newRow("negative") << -1.0;
    // NaN compares false with everything, so a range check written as "below 0 or above 100" would
    // let it pass. This row forces a check that catches it.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
}

void TestShapeEngine::recordsOutsideThePictureRefused()
{
    QFETCH(double, bad);
    ShapeEngine engine;
    // The first line is kept while the bad one is dropped, and the result is 0 because the last
    // line was not selected.
    QCOMPARE(engine.setLines({line(10, 10, 20, 20), line(30, 30, bad, 40)}, 400, 300), 0);
    // One bad vertex drops its whole polygon, since leaving out just the vertex would change the
    // outline. The next polygon takes id 2, so the refused one used up no id.
    engine.setPolygons(
            {QPolygonF({{10, 10}, {bad, 10}, {50, 50}}), QPolygonF({{60, 60}, {70, 60}, {70, 70}})},
            400, 300);
    // A pair stands or falls as one: the valid first line is dropped along with its bad partner,
    // and the list below holds nothing of it.
    engine.setLinePairs({{line(5, 5, 5, 50), line(bad, 5, 15, 50)}}, 400, 300);
    QCOMPARE(describe(engine.shapes()), QStringLiteral("1:40,30 80,60|2:240,180 280,180 280,210"));
    Polygons back;
    engine.getPolygons(back, 400, 300);
    for (const QPolygonF &polygon : back)
        for (const QPointF &p : polygon)
            QVERIFY(std::isfinite(p.x()) && p.x() >= 0 && p.x() <= 100);
}

void TestShapeEngine::zeroSizeChangesNothing()
{
    ShapeEngine engine;
    engine.setPolygons({QPolygonF({{10, 10}, {50, 10}, {50, 50}})}, 200, 100);
    // A video not laid out yet: nothing rescales, nothing reads back as NaN, nothing is set.
    engine.rescale(0, 0);
    // The reference size must survive the zero size, because the next rescale works out its factor
    // from it. A stored 0 would mean dividing by zero later.
    QCOMPARE(engine.referenceWidth(), 200.0f);
    QCOMPARE(describe(engine.shapes()), QStringLiteral("1:20,10 100,10 100,50"));
    Polygons back {QPolygonF({{1, 2}})};
    engine.getPolygons(back, 0, 0);
    QCOMPARE(back.size(), size_t(1));
    QCOMPARE(back[0][0], QPointF(1, 2));
    engine.setPolygons({QPolygonF({{1, 1}, {2, 1}, {2, 2}})}, 0, 100);
    // A zero height is enough to refuse the line even though the width is valid.
    QCOMPARE(engine.setLines({line(1, 1, 5, 5)}, 100, 0), 0);
    QCOMPARE(engine.shapes().size(), size_t(1));
    // The factor comes from the kept 200 x 100, so every coordinate doubles: 20 becomes 40 and 10
    // becomes 20.
    engine.rescale(400, 200);
    QCOMPARE(describe(engine.shapes()), QStringLiteral("1:40,20 200,20 200,100"));
}

void TestShapeEngine::rescale()
{
    ShapeEngine engine;
    // On 100 x 100 pixels and percent are the same numbers, which makes the next step easy to
    // follow: x doubles and y halves.
    engine.setPolygons({QPolygonF({{10, 10}, {20, 10}, {20, 20}})}, 100, 100);
    engine.rescale(200, 50);
    QCOMPARE(describe(engine.shapes()), QStringLiteral("1:20,5 40,5 40,10"));
    // Repeating the same size must not scale again; layout code may report an unchanged size more
    // than once.
    engine.rescale(200, 50);
    QCOMPARE(describe(engine.shapes()), QStringLiteral("1:20,5 40,5 40,10"));
    // The percent values stay what they were.
    Polygons back;
    engine.getPolygons(back, 200, 50);
    QCOMPARE(back[0][1], QPointF(20, 10));
}

// In the results, 10000 is the answer to a press that found nothing to act on or, in mode 104,
// placed a vertex. In mode 105 a press answers the id of the line it hit, and a release the id of
// the line it finished.
void TestShapeEngine::gestures_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("maxShapes");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("shapes");

    // Three clicks set the vertices and the right button closes the polygon. The right button adds
    // no result, so the script yields six numbers.
    const QString triangle = click(10, 10) + click(100, 10) + click(100, 100) + "Q 50 50;S 50 50;";
    QTest::newRow("104 triangle") << 104 << 4 << triangle << "10000 0 10000 0 10000 0"
                                  << "1:10,10 100,10 100,100";
    QTest::newRow("104 click inside adds nothing")
            << 104 << 4 << triangle + click(70, 30) << "10000 0 10000 0 10000 0 10000 0"
            << "1:10,10 100,10 100,100";
    QTest::newRow("104 right click with two vertices")
            << 104 << 4 << click(10, 10) + click(100, 10) + "Q 1 1;S 1 1;"
            << "10000 0 10000 0"
            << "";
    // The edge from (100, 10) to (10, 100) would cross the first edge at (55, 55), and the one to
    // (10, 50) would cross it near (38, 38). Both vertices are dropped, although the presses still
    // answer 10000.
    QTest::newRow("104 self-crossing vertex refused") << 104 << 4
                                                      << click(10, 10) + click(100, 100) +
                    click(100, 10) + click(10, 100) + click(10, 50) + "Q 1 1;"
                                                      << "10000 0 10000 0 10000 0 10000 0 10000 0"
                                                      << "1:10,10 100,100 100,10";
    // With a limit of 1 the new polygon takes the place of the old one, and the id moves on to 2
    // instead of being reused.
    QTest::newRow("104 one shape at most")
            << 104 << 1 << triangle + click(200, 200) + click(300, 200) + click(300, 300) + "Q 1 1;"
            << "10000 0 10000 0 10000 0 10000 0 10000 0 10000 0"
            << "2:200,200 300,200 300,300";
    // The limit is applied when the polygon is closed, not while it is drawn: the clicks answer as
    // usual and the finished shape is then lost.
    QTest::newRow("104 full list drops the polygon")
            << 104 << 0 << triangle << "10000 0 10000 0 10000 0"
            << "";
    QTest::newRow("105 three lines")
            << 105 << 4 << drag(10, 50, 200, 50) + drag(10, 100, 200, 100) + drag(10, 150, 200, 150)
            << "0 1 0 2 0 3"
            << "1:10,50 200,50|2:10,100 200,100|3*:10,150 200,150";
    QTest::newRow("105 press selects, clear removes") << 105 << 4
                                                      << drag(10, 50, 200, 50) +
                    drag(10, 100, 200, 100) + drag(10, 150, 200, 150) + "P 100 100;R 100 100;C"
                                                      << "0 1 0 2 0 3 2 0 1"
                                                      << "1*:10,50 200,50|3:10,150 200,150";
    QTest::newRow("105 short line refused") << 105 << 4 << drag(10, 50, 25, 50) << "0 0"
                                            << "";
    // At x = 199 the line passes through y = 109.47, so the point is on the line and within its
    // box. The line test wins over the end point, which is only about a pixel away.
    QTest::newRow("105 end inside the box selects")
            << 105 << 4 << drag(10, 10, 200, 110) + "P 199 109.5;R 199 109.5;"
            << "0 1 1 0"
            << "1*:10,10 200,110";
    // This point is 2.2 pixels from the end but beyond the box, so the line test misses and the
    // press takes hold of the end point. The line is no longer selected after the drag.
    QTest::newRow("105 end outside the box drags")
            << 105 << 4 << drag(10, 10, 200, 110) + "P 202 111;M 250 150;R 250 150;"
            << "0 1 0 0"
            << "1:10,10 250,150";
    // The second line is a copy shifted by 60 pixels, here from 200 to 140. Starting at x = 30
    // there is no room on the left, so the next row shifts to 90 instead.
    QTest::newRow("106 double line left") << 106 << 4 << drag(200, 50, 210, 250) << "0 0"
                                          << "1:200,50 210,250|2:140,50 150,250";
    QTest::newRow("106 double line right") << 106 << 4 << drag(30, 50, 40, 250) << "0 0"
                                           << "1:30,50 40,250|2:90,50 100,250";
    QTest::newRow("106 only one double line")
            << 106 << 4 << drag(200, 50, 210, 250) + drag(300, 50, 300, 250) << "0 0 10000 0"
            << "1:200,50 210,250|2:140,50 150,250";
    QTest::newRow("106 nearly horizontal refused") << 106 << 4 << drag(100, 50, 300, 55) << "0 0"
                                                   << "";
    // The first drag strays 2 pixels sideways and is set to x = 50 throughout; the second strays 5
    // pixels in height and is set to y = 20.
    QTest::newRow("107 snaps to the nearer axis")
            << 107 << 4 << drag(50, 50, 52, 150) + drag(100, 20, 300, 25) << "0 0 0 0"
            << "1:50,50 50,150|2:100,20 300,20";
    QTest::newRow("107 diagonal refused") << 107 << 4 << drag(10, 10, 100, 60) << "0 0"
                                          << "";
    QTest::newRow("107 right click clears") << 107 << 4 << drag(50, 50, 52, 150) + "Q 1 1;S 1 1;"
                                            << "0 0"
                                            << "";
    // The height of 190 does not make up for the width of 15: each side has to be long enough.
    QTest::newRow("103 too narrow") << 103 << 4 << drag(10, 10, 25, 200) << "0 0"
                                    << "";
    // Rectangles, like the shapes of modes 101 and 102, keep the id 0. The corners run from the
    // top left across the top and back along the bottom.
    QTest::newRow("103 rectangle") << 103 << 4 << drag(10, 10, 110, 60) << "0 0"
                                   << "0:10,10 110,10 110,60 10,60";
    QTest::newRow("103 small drag keeps it")
            << 103 << 4 << drag(10, 10, 110, 60) + drag(300, 200, 305, 205) << "0 0 0 0"
            << "0:10,10 110,10 110,60 10,60";
    QTest::newRow("103 next rectangle replaces")
            << 103 << 4 << drag(10, 10, 110, 60) + drag(200, 100, 300, 250) << "0 0 0 0"
            << "0:200,100 300,100 300,250 200,250";
    QTest::newRow("103 right click removes") << 103 << 4 << drag(10, 10, 110, 60) + "Q 5 5;S 5 5;"
                                             << "0 0"
                                             << "";
    QTest::newRow("102 line") << 102 << 4 << drag(10, 10, 100, 100) << "0 0"
                              << "0:10,10 100,100";
    QTest::newRow("102 too short") << 102 << 4 << drag(10, 10, 15, 12) << "0 0"
                                   << "";
    // The old line goes at the press, before the new one is finished, so the list is empty in
    // between.
    QTest::newRow("102 new press discards") << 102 << 4 << drag(10, 10, 100, 100) + "P 300 200;"
                                            << "0 0 0"
                                            << "";
    QTest::newRow("101 second click replaces")
            << 101 << 4 << click(50, 50) + click(150, 80) << "0 0 0 0"
            << "0:150,80";
    // The second click is 2.2 pixels from the first point and counts as a hit on it, so the point
    // is not moved to the new place.
    QTest::newRow("101 click near keeps it")
            << 101 << 4 << click(150, 80) + click(152, 81) << "0 0 0 0"
            << "0:150,80";
    QTest::newRow("112 draws nothing") << 112 << 4 << drag(10, 10, 200, 200) << "10000 0"
                                       << "";
}

void TestShapeEngine::gestures()
{
    QFETCH(int, mode);
    QFETCH(int, maxShapes);
    QFETCH(QString, script);
    QFETCH(QString, results);
    QFETCH(QString, shapes);
    ShapeEngine engine;
    engine.setMode(mode);
    engine.setMaxShapeCount(maxShapes);
    // The script must run before the shapes are described. The results are checked first, because
    // a wrong answer from a press usually explains a wrong list.
    QCOMPARE(run(engine, script), results);
    QCOMPARE(describe(engine.shapes()), shapes);
}

void TestShapeEngine::vertexDragStopsAtFirstCrossing()
{
    ShapeEngine engine;
    engine.setMode(ShapeEngine::ModePolygon);
    run(engine, click(10, 10) + click(100, 10) + click(100, 100) + click(10, 100) + "Q 1 1;");
    // The press is 1.4 pixels from vertex 3. The move to (80, 60) keeps the outline simple, while
    // (60, 5) lies above the top edge and makes two edges cross it.
    QCOMPARE(run(engine, "P 101 101;M 80 60;M 60 5;M 40 0;"), QStringLiteral("0"));
    QVERIFY(engine.isEditing());
    // The third move would go on from a crossed polygon: the vertex stays where it crossed.
    QCOMPARE(engine.current().findPoint(3).x, 60.0f);
    QCOMPARE(engine.current().findPoint(3).y, 5.0f);
    // The release undoes the whole drag: the vertex returns to (100, 100), where it was at the
    // press, and not to the last valid place (80, 60).
    QCOMPARE(run(engine, "R 40 0;"), QStringLiteral("0"));
    QCOMPARE(describe(engine.shapes()), QStringLiteral("1:10,10 100,10 100,100 10,100"));
    QVERIFY(!engine.isEditing());

    // A drag that ends well is kept, and the edited shape goes to the end of the list.
    run(engine, click(200, 200) + click(300, 200) + click(300, 300) + "Q 1 1;");
    // The polygon with id 1 moves behind id 2, so callers must find shapes by id and not keep an
    // index across an edit.
    run(engine, "P 100 100;M 120 120;R 120 120;");
    QCOMPARE(describe(engine.shapes()),
             QStringLiteral("2:200,200 300,200 300,300|1:10,10 100,10 120,120 10,100"));

    // Let go beside the overlay after a crossing: the vertex goes back as well.
    run(engine, "P 120 120;M 60 5;O");
    QCOMPARE(describe(engine.shapes()),
             QStringLiteral("2:200,200 300,200 300,300|1:10,10 100,10 120,120 10,100"));
}

void TestShapeEngine::axisLineEndKeepsItsAxis()
{
    ShapeEngine engine;
    engine.setMode(ShapeEngine::ModeAxisLine);
    run(engine, drag(50, 50, 52, 150));
    // A press on the line itself selects it; beside the line, near the end, drags the end.
    QCOMPARE(run(engine, "P 50 150;R 50 150;"), QStringLiteral("1 0"));
    QCOMPARE(describe(engine.shapes()), QStringLiteral("1*:50,50 50,150"));
    // Three pixels beside the line is too far for the line test but near enough to the end point.
    // The drag goes to (80, 120), and only the 120 is taken over because x is held at 50.
    QCOMPARE(run(engine, "P 53 150;M 80 120;R 80 120;"), QStringLiteral("0 0"));
    QCOMPARE(engine.lineConstraint(), int(OverlayShape::KeepX));
    QCOMPARE(describe(engine.shapes()), QStringLiteral("1:50,50 50,120"));
    // Dragged onto its other end, the end goes back where the drag began.
    run(engine, "P 53 120;M 70 50;R 70 50;");
    QCOMPARE(describe(engine.shapes()), QStringLiteral("1:50,50 50,120"));
    QCOMPARE(engine.lineConstraint(), int(OverlayShape::NoConstraint));
}

void TestShapeEngine::arrowTurnsWithTheMouse()
{
    ShapeEngine engine;
    engine.setMode(ShapeEngine::ModeArrowPolygon);
    run(engine, click(10, 10) + click(100, 10) + click(100, 100) + "Q 1 1;");
    // The arrow starts at (70, 40) and points right: its tip is (100, 40).
    QCOMPARE(run(engine, "P 100 40;"), QStringLiteral("0"));
    // The point (100, 40) also lies on the triangle's right side, and the press still takes hold
    // of the arrow.
    QVERIFY(engine.isRotating());
    QCOMPARE(run(engine, "M 70 10;R 70 10;"), QStringLiteral("0"));
    QVERIFY(!engine.isRotating());
    QCOMPARE(engine.shapes().size(), size_t(1));
    // The mouse at (70, 10) is straight above the arrow's start at (70, 40), which is a quarter
    // turn with y counted upwards.
    QVERIFY(std::fabs(double(engine.shapes()[0].angle) - M_PI / 2) < 1e-5);
    // Turned and let go beside the overlay, the polygon stays in the list.
    run(engine, "P 70 10;M 40 40;O");
    QCOMPARE(engine.shapes().size(), size_t(1));
    QVERIFY(!engine.isRotating());
    QVERIFY(std::fabs(double(engine.shapes()[0].angle) - M_PI) < 1e-5);
}

void TestShapeEngine::directionOperations()
{
    ShapeEngine engine;
    QVERIFY(!engine.setDirection(202)); // mode 112
    engine.setMode(ShapeEngine::ModePolygon);
    QVERIFY(!engine.setDirection(202));
    engine.setMode(ShapeEngine::ModeAxisLine);
    QVERIFY(!engine.setLineDirection(1, 203)); // empty list
    // The direction set here is a preset: no line exists yet, and the one drawn next takes it
    // over.
    QVERIFY(engine.setDirection(202));
    run(engine, drag(50, 50, 52, 150));
    QCOMPARE(engine.shapes()[0].direction, 202);
    QVERIFY(engine.setLineDirection(1, 203));
    // An unknown id answers false and leaves the existing line at 203.
    QVERIFY(!engine.setLineDirection(7, 201));
    QCOMPARE(engine.shapes()[0].direction, 203);
    Lines lines;
    engine.getLines(lines, 400, 300);
    QVERIFY(lines[0].bothWays);
    // Clear with all false removes the selected line in 107 and answers 0.
    run(engine, "P 50 100;R 50 100;");
    // The answer differs from mode 105, where removing the selected line gives 1, so 0 does not
    // mean that nothing was removed.
    QCOMPARE(engine.clear(false), 0);
    QCOMPARE(engine.shapes().size(), size_t(0));
}

void TestShapeEngine::paintedShapesPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("lineShown");
    QTest::addColumn<bool>("polygonShown");
    QTest::newRow("104 polygons only") << 104 << false << true;
    QTest::newRow("107 no listed lines") << 107 << false << true;
    QTest::newRow("105 lines only") << 105 << true << false;
    QTest::newRow("102 lines only") << 102 << true << false;
    QTest::newRow("112 everything") << 112 << true << true;
    QTest::newRow("108 polygons with arrows") << 108 << true << true;
}

void TestShapeEngine::paintedShapesPerMode()
{
    QFETCH(int, mode);
    QFETCH(bool, lineShown);
    QFETCH(bool, polygonShown);
    ShapeEngine engine;
    engine.setLines({line(50, 10, 50, 90)}, 400, 300); // x = 200
    engine.setPolygons({QPolygonF({{5, 10}, {25, 10}, {25, 50}})}, 400, 300); // x 20..100
    // The mode is set after the shapes, so the rows test what is painted from a list already
    // filled, not what a mode lets in.
    engine.setMode(mode);
    const QImage image = paintOf(engine);
    // The line covers y = 30 to 270 at x = 200, so this is its middle, far from the polygon that
    // ends at x = 100.
    QCOMPARE(painted(image, 200, 150), lineShown);
    QCOMPARE(painted(image, 60, 30), polygonShown); // on the top edge
}

void TestShapeEngine::selectedLineIsRedAndWider()
{
    ShapeEngine engine;
    engine.setMode(ShapeEngine::ModeDirectedLine);
    // The percents give x = 100 and x = 300 with y from 60 to 240. Row 120 is used below because
    // it is clear of the ends and of the middle at 150, where direction arrows start.
    engine.setLines({line(25, 20, 25, 80), line(75, 20, 75, 80)}, 400, 300);
    const QImage image = paintOf(engine);
    // Line 2 (x = 300) is selected: red, three pixels wide; line 1 (x = 100) lawn green, two.
    const QColor selected = QColor::fromRgba(image.pixel(300, 120));
    const QColor plain = QColor::fromRgba(image.pixel(100, 120));
    // Only the presence and absence of channels is tested, so a smoothed, partly transparent pixel
    // passes as well as a solid one.
    QVERIFY2(selected.red() > 0 && selected.green() == 0,
             qPrintable(selected.name(QColor::HexArgb)));
    QVERIFY2(plain.green() > 0 && plain.red() < plain.green(),
             qPrintable(plain.name(QColor::HexArgb)));
    // Counts the touched pixels in eleven columns around the line. The two counts are only
    // compared with each other, since smoothing may add a column to both.
    auto widthAt = [&image](int x0, int y) {
        int count = 0;
        for (int x = x0 - 5; x <= x0 + 5; ++x)
            count += painted(image, x, y) ? 1 : 0;
        return count;
    };
    QVERIFY(widthAt(300, 120) > widthAt(100, 120));
    // Selecting the other line swaps the colours at the next paint.
    run(engine, "P 100 120;R 100 120;");
    // A fresh image is needed: painting over the old one would mix the former colours into the new
    // ones.
    const QImage again = paintOf(engine);
    QVERIFY(QColor::fromRgba(again.pixel(100, 120)).green() == 0);
    QVERIFY(QColor::fromRgba(again.pixel(300, 120)).green() > 0);
}

void TestShapeEngine::openPolygonClosesThroughTheMouse()
{
    ShapeEngine engine;
    engine.setMode(ShapeEngine::ModePolygon);
    // The move comes without a pressed button, and the right click is left out, so the polygon is
    // still open when it is painted.
    run(engine, click(100, 100) + click(300, 100) + "M 200 250;");
    const QImage image = paintOf(engine);
    // The probes are the middles of the three sides between (100, 100), (300, 100) and the mouse
    // at (200, 250).
    QVERIFY(painted(image, 200, 100)); // first to second vertex
    QVERIFY(painted(image, 150, 175)); // mouse to first vertex
    QVERIFY(painted(image, 250, 175)); // second vertex to the mouse
    QVERIFY(!painted(image, 200, 150)); // no fill
}

void TestShapeEngine::polygonOutlineAtWholePixels()
{
    ShapeEngine engine;
    engine.setMode(ShapeEngine::ModeNone);
    // The 100 x 100 size makes percent equal to pixels. The polygon then fills just a corner of
    // the 400 x 300 image.
    engine.setPolygons({QPolygonF({{10.9, 10.9}, {90.9, 10.9}, {90.9, 90.9}, {10.9, 90.9}})}, 100,
                       100);
    const QImage image = paintOf(engine);
    // The outline runs along x = 10 and 90 (truncated), the vertex circles round 10.9 and 90.9.
    QVERIFY(painted(image, 10, 50));
    QVERIFY(painted(image, 90, 50));
    // Row 50 is far from the vertex circles, so a mark at x = 93 could only come from a misplaced
    // or much too wide outline.
    QVERIFY(!painted(image, 93, 50));
    // The circle reaches 95.9, which falls into pixel 95. Round a truncated centre of 90 it would
    // end at 95.0 and barely touch this pixel.
    QVERIFY(painted(image, 95, 90)); // the circle's right edge at 90.9 + 5
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// moc code has to be included here, after the class.
QTEST_MAIN(TestShapeEngine)
#include "tst_shapeengine.moc"
