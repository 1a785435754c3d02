// The two overlays of a configuration preview: the shape-drawing overlay's percent records,
// mouse bounds, rubber band and selected-line signal, its cut to its shapes where windows are
// not blended, and the motion grid's cell matching and rubber-band selection.
#include "media/configpreview/DrawTransParentRect.h"
#include "media/configpreview/TransparentRect.h"
#include "media/configpreview/VideoCellWidget.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <QSignalSpy>
#include <QtTest>

namespace {
using Cells = std::vector<int>;

// Coordinates are percent of the video, not pixels. The direction fields keep their defaults.
OverlayLine overlayLine(double x1, double y1, double x2, double y2)
{
    OverlayLine l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

Cells selectedOf(TransparentRect &grid)
{
    // 999 is no cell of the grid, so if the getter appended to the vector instead of replacing its
    // contents, every comparison made with the result would fail.
    Cells cells {999};
    grid.getSelectedCells(cells);
    return cells;
}

// With from equal to to this is a plain click. Widgets that follow the mouse need to be shown
// first for the move to arrive.
void dragOn(QWidget *widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(widget, button, Qt::NoModifier, from);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, button, Qt::NoModifier, to);
}

// The centre of grid cell `number` on a 442 x 362 overlay (cells of 20 x 20 inside a 1-pixel
// margin).
QPoint cellCentre(int number)
{
    // 442 = 2 + 22 * 20 and 362 = 2 + 18 * 20. Cell 45 is column 1 of row 2, which gives (31, 51).
    return QPoint(1 + (number % 22) * 20 + 10, 1 + (number / 22) * 20 + 10);
}

int lastSelectLine(const QSignalSpy &spy)
{
    // -999 means that no signal came at all, which keeps it apart from the emitted -1 for no
    // selected line.
    return spy.isEmpty() ? -999 : spy.last().at(0).toInt();
}
} // namespace

// Lets the vector be a test data column and be fetched again. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Cells)

class TestConfigOverlays : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void overlayIsFramelessTranslucentTool();
    void percentConversions_data();
    void percentConversions();
    void boundsAreInclusive();
    void selectLineEmissions();
    void rubberBandInRectangleMode();
    void setDrawModeKeepsShapes();
    void videoRectRescales();
    void cutToItsShapes();
    void protocolBodiesOfTheGrid();

    void setSelectedCellsMatchesInOrder_data();
    void setSelectedCellsMatchesInOrder();
    void dragSelectsAndUnselects_data();
    void dragSelectsAndUnselects();
    void dragOverPartlySelectedCellsAddsOnly();
    void rightButtonLeavesTheGrid();
    void cellsScaleWithTheGrid();

private:
    void showGrid(TransparentRect &grid);
};

void TestConfigOverlays::initTestCase()
{
    qRegisterMetaType<Cells>();
}

void TestConfigOverlays::overlayIsFramelessTranslucentTool()
{
    DrawTransParentRect shapes;
    TransparentRect grid;
    // The casts give the list one element type; with pointers to two different classes the loop
    // would not compile.
    for (QWidget *overlay : {static_cast<QWidget *>(&shapes), static_cast<QWidget *>(&grid)}) {
        QVERIFY(overlay->windowFlags().testFlag(Qt::Tool));
        QVERIFY(overlay->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(overlay->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(overlay->hasMouseTracking());
    }
    QCOMPARE(shapes.objectName(), QStringLiteral("DrawTransParentRect"));
    // The engine starts without a mode while the overlay already reports polygon mode, so the two
    // getters can differ until setDrawMode() is called.
    QCOMPARE(shapes.engine().mode(), int(ShapeEngine::ModeNone));
    QCOMPARE(shapes.overlayMode(), int(ShapeEngine::ModePolygon));
    // An alpha of 1 out of 255 cannot be seen, but it is not fully transparent, and some window
    // systems let clicks fall through pixels with an alpha of 0.
    QCOMPARE(DrawTransParentRect::fillColour().alpha(), 1);
    // 22 columns times 18 rows, all made by the constructor before the grid has a size.
    QCOMPARE(grid.findChildren<VideoCellWidget *>().size(), 396);
}

void TestConfigOverlays::percentConversions_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("percent");
    // The rows give 100 pixels, 41.625 pixels, the full width of 640 and 0.00064 pixels: a
    // percentage without an exact binary form, a fraction of a pixel, and both ends of the range.
    QTest::newRow("third of 300") << 300 << 100.0 / 3.0;
    QTest::newRow("odd width") << 333 << 12.5;
    QTest::newRow("edge") << 640 << 100.0;
    QTest::newRow("origin side") << 640 << 0.0001;
}

void TestConfigOverlays::percentConversions()
{
    QFETCH(int, width);
    QFETCH(double, percent);
    DrawTransParentRect overlay;
    overlay.setVideoRect(QRect(0, 0, width, 200));
    // Only the first x changes from row to row; the other two points make it a complete polygon.
    overlay.setPolygons({QPolygonF({{percent, 50.0}, {50.0, 10.0}, {90.0, 90.0}})});
    // Into pixels in double, narrowed to float; back in float, widened to double.
    const float pixels = float(double(width) * percent / 100.0);
    // The expected value repeats the same order of steps, because rounding to float earlier could
    // change the last bit.
    QCOMPARE(overlay.engine().shapes().at(0).points.at(0).x, pixels);
    std::vector<QPolygonF> back;
    overlay.getPolygons(back);
    // Division and multiplication both happen in float and the result is widened last. For the
    // width of 333 that is 41.625 / 333 = 0.125, then 12.5.
    QCOMPARE(back.at(0).at(0).x(), double(float(pixels / float(width)) * 100.0f));
    QCOMPARE(back.at(0).at(0).y(), 50.0);
    // The strict comparison matters in the last row: a result of 0 would differ from 0.0001 by
    // exactly the limit and fail.
    QVERIFY(std::fabs(back.at(0).at(0).x() - percent) < 1e-4);
}

void TestConfigOverlays::boundsAreInclusive()
{
    DrawTransParentRect overlay;
    overlay.setVideoRect(QRect(0, 0, 400, 300));
    overlay.setDrawMode(ShapeEngine::ModeDirectedLine);
    QSignalSpy spy(&overlay, &BaseTransParentRect::selectLine);
    // One pixel past the width of 400, so the press must neither emit a signal nor start a line.
    QTest::mousePress(&overlay, Qt::LeftButton, Qt::NoModifier, QPoint(401, 100));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(overlay.engine().current().pointCount(), 0);
    QTest::mouseRelease(&overlay, Qt::LeftButton, Qt::NoModifier, QPoint(401, 100));
    // The last pixels of the window are 399 and 299, yet a press at exactly the width and the
    // height is still accepted.
    QTest::mousePress(&overlay, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    // Counts from the start of the test, so it also shows that the release outside the bounds
    // emitted nothing.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(lastSelectLine(spy), -1);
    QCOMPARE(overlay.engine().current().pointCount(), 1);
    // The release places the second point and turns the started line into a finished shape.
    QTest::mouseRelease(&overlay, Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
    QCOMPARE(overlay.engine().shapes().size(), size_t(1));
}

void TestConfigOverlays::selectLineEmissions()
{
    DrawTransParentRect overlay;
    overlay.setVideoRect(QRect(0, 0, 400, 300));
    overlay.setDrawMode(ShapeEngine::ModeDirectedLine);
    QSignalSpy spy(&overlay, &BaseTransParentRect::selectLine);

    overlay.setLines({});
    QCOMPARE(lastSelectLine(spy), -1);
    // Setting lines selects the last of them. On 400 x 300 they run from y 30 to 270 at x 40 and x
    // 200, which the presses below rely on.
    overlay.setLines({overlayLine(10, 10, 10, 90), overlayLine(50, 10, 50, 90)});
    QCOMPARE(lastSelectLine(spy), 2);

    // Drawing a line: the press selects nothing (-1), the release answers the count.
    spy.clear();
    QTest::mousePress(&overlay, Qt::LeftButton, Qt::NoModifier, QPoint(300, 30));
    QTest::mouseMove(&overlay, QPoint(300, 250));
    QTest::mouseRelease(&overlay, Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    // One signal from the press and one from the release; the move between them emits nothing.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), -1);
    QCOMPARE(spy.at(1).at(0).toInt(), 3);

    // A press on line 1 selects it; a clear of the selection selects the first left.
    QTest::mousePress(&overlay, Qt::LeftButton, Qt::NoModifier, QPoint(40, 150));
    QCOMPARE(lastSelectLine(spy), 1);
    QTest::mouseRelease(&overlay, Qt::LeftButton, Qt::NoModifier, QPoint(40, 150));
    QCOMPARE(spy.count(), 3);
    // With false only the selected line goes: three lines become two, and a fourth signal carries
    // 2.
    overlay.clearShapes(false);
    QCOMPARE(lastSelectLine(spy), 2);
    QCOMPARE(overlay.engine().shapes().size(), size_t(2));
    overlay.clearShapes(true);
    // The count is unchanged, so removing all shapes is not announced. A listener that shows the
    // selection has to reset itself.
    QCOMPARE(spy.count(), 4);
    QCOMPARE(overlay.engine().shapes().size(), size_t(0));
}

void TestConfigOverlays::rubberBandInRectangleMode()
{
    DrawTransParentRect overlay;
    overlay.setVideoRect(QRect(0, 0, 400, 300));
    overlay.show();
    // Mouse moves reach only an exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    // No mode has been set yet, so the overlay is in its default polygon mode, where a press
    // places a corner.
    QTest::mousePress(&overlay, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(!overlay.rubberBand()); // mode 104: no band
    QTest::mouseRelease(&overlay, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));

    overlay.setDrawMode(ShapeEngine::ModeRectangle);
    QTest::mousePress(&overlay, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QVERIFY(overlay.rubberBand());
    QVERIFY(overlay.rubberBand()->isVisible());
    // The band starts at the press with no size, so nothing is selected before the mouse moves.
    QCOMPARE(overlay.rubberBand()->geometry().topLeft(), QPoint(200, 150));
    QVERIFY(overlay.rubberBand()->geometry().isEmpty());
    // Sent straight to the overlay: QTest moves only the offscreen cursor, whose move event
    // does not reach a widget reliably.
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 100), overlay.mapToGlobal(QPoint(120, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&overlay, &move);
    // The drag runs up and to the left. The band has to be turned round so that its top left
    // corner is the mouse and not the press; otherwise its size would be negative.
    QCOMPARE(overlay.rubberBand()->geometry(), QRect(QPoint(120, 100), QPoint(200, 150)));
    QTest::mouseRelease(&overlay, Qt::LeftButton, Qt::NoModifier, QPoint(120, 100));
    // The band is hidden and not deleted, so its pointer can still be used after the release.
    QVERIFY(!overlay.rubberBand()->isVisible());
    std::vector<QPolygonF> back;
    overlay.getPolygons(back);
    // Only the rectangle comes back: the single corner clicked in polygon mode has left no shape
    // behind. A rectangle is returned as a polygon of its four corners.
    QCOMPARE(back.size(), size_t(1));
    QCOMPARE(back[0].size(), 4);
}

void TestConfigOverlays::setDrawModeKeepsShapes()
{
    DrawTransParentRect overlay;
    overlay.setVideoRect(QRect(0, 0, 400, 300));
    overlay.setPolygons({QPolygonF({{10, 10}, {50, 10}, {50, 50}})});
    overlay.setDrawMode(ShapeEngine::ModeDirectedLine);
    QCOMPARE(overlay.engine().shapes().size(), size_t(1));
    QCOMPARE(overlay.overlayMode(), int(ShapeEngine::ModeDirectedLine));
    // The direction is accepted although the only shape is a polygon. The same call is refused two
    // lines further on, after the change of mode, so the answer depends on the mode.
    QVERIFY(overlay.setDirection(203));
    overlay.setDrawMode(ShapeEngine::ModePolygon);
    QVERIFY(!overlay.setDirection(203));
    QVERIFY(!overlay.setLineDirection(42, 203));
}

void TestConfigOverlays::videoRectRescales()
{
    DrawTransParentRect overlay;
    overlay.setVideoRect(QRect(10, 20, 200, 100));
    overlay.setLines({overlayLine(25, 50, 75, 50)});
    // 75 percent of 200. The overlay's own offset of 10 is not added, because shape points are
    // relative to the overlay.
    QCOMPARE(overlay.engine().shapes().at(0).points.at(1).x, 150.0f);
    overlay.setVideoRect(QRect(10, 20, 400, 100));
    QCOMPARE(overlay.geometry(), QRect(10, 20, 400, 100));
    // Growing the video from 200 to 400 wide moves the point from 150 to 300 pixels, while its
    // percentage read back below stays 75.
    QCOMPARE(overlay.engine().shapes().at(0).points.at(1).x, 300.0f);
    std::vector<OverlayLine> back;
    overlay.getLines(back);
    QCOMPARE(back.at(0).x2, 75.0);
    QCOMPARE(back.at(0).y1, 50.0);
    // A video of no size yet: the shapes stay as they are.
    overlay.setVideoRect(QRect(10, 20, 0, 0));
    overlay.setVideoRect(QRect(10, 20, 400, 100));
    // Scaling to a size of 0 would have pulled every point to 0 for good. The last real size is
    // kept instead, so coming back to 400 gives 300 again.
    QCOMPARE(overlay.engine().shapes().at(0).points.at(1).x, 300.0f);
}

void TestConfigOverlays::cutToItsShapes()
{
    DrawTransParentRect overlay;
    // Set by hand, so the test runs the same with and without a compositing manager.
    overlay.setCutToShapes(true);
    overlay.setVideoRect(QRect(0, 0, 200, 100));
    overlay.setDrawMode(ShapeEngine::ModePolygon);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    // Nothing drawn: one pixel shows, not the whole window.
    QTRY_COMPARE(overlay.mask(), QRegion(0, 0, 1, 1));

    // On 200 x 100 the corners are the pixels (20, 20), (180, 20), (180, 80) and (20, 80).
    overlay.setPolygons(
            {QPolygonF({QPointF(10, 20), QPointF(90, 20), QPointF(90, 80), QPointF(10, 80)})});
    overlay.update();
    // The outline shows, solid; the area inside it and the rest of the window do not.
    QTRY_VERIFY(overlay.mask().contains(QPoint(100, 20)));
    const QRegion shown = overlay.mask();
    QCOMPARE(shown, overlay.shapeRegion());
    // One point each on the top, right and bottom edge.
    for (const QPoint &edge : {QPoint(100, 20), QPoint(180, 50), QPoint(60, 80)})
        QVERIFY2(shown.contains(edge),
                 qPrintable(QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y())));
    // The centre of the rectangle, then one point outside it near each of two opposite window
    // corners.
    for (const QPoint &open : {QPoint(100, 50), QPoint(5, 5), QPoint(195, 95)})
        QVERIFY2(!shown.contains(open),
                 qPrintable(QStringLiteral("%1,%2").arg(open.x()).arg(open.y())));
    const QImage picture = overlay.grab().toImage();
    // Where nothing is blended, a half-transparent line could not be shown properly, so the
    // outline has to be fully opaque.
    QCOMPARE(qAlpha(picture.pixel(100, 20)), 255);

    // Back to a blended window: the whole window shows and takes the clicks again.
    overlay.setCutToShapes(false);
    // In Qt an empty mask means no mask at all. That is also why an overlay with nothing drawn is
    // cut to one pixel and not to an empty region.
    QVERIFY(overlay.mask().isEmpty());
}

void TestConfigOverlays::protocolBodiesOfTheGrid()
{
    TransparentRect grid;
    QSignalSpy spy(&grid, &BaseTransParentRect::selectLine);
    grid.setLines({overlayLine(1, 1, 50, 50)});
    std::vector<QPolygonF> polygons {QPolygonF({{1, 2}})};
    grid.getPolygons(polygons);
    // The grid leaves the caller's polygon in place: an operation that an overlay does not support
    // changes nothing and emits nothing.
    QCOMPARE(polygons.size(), size_t(1));
    QVERIFY(!grid.setLineDirection(1, 201));
    QVERIFY(!grid.setDirection(201));
    QCOMPARE(spy.count(), 0);

    // The reverse case: the shape overlay has no cells and leaves the vector as it came.
    DrawTransParentRect shapes;
    Cells cells {4, 5};
    shapes.getSelectedCells(cells);
    QCOMPARE(cells, (Cells {4, 5}));
}

void TestConfigOverlays::showGrid(TransparentRect &grid)
{
    // The size that cellCentre() assumes. The check of cell 0 below confirms it once the layout
    // has run, which needs the grid to be shown.
    grid.setVideoRect(QRect(0, 0, 442, 362));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.cell(0)->geometry(), QRect(1, 1, 20, 20));
}

void TestConfigOverlays::setSelectedCellsMatchesInOrder_data()
{
    QTest::addColumn<Cells>("given");
    QTest::addColumn<Cells>("selected");
    // Cells read back in ascending order and once each, whatever order they were given in.
    QTest::newRow("corners") << Cells {0, 21, 374, 395} << Cells {0, 21, 374, 395};
    QTest::newRow("out of order") << Cells {5, 3} << Cells {3, 5};
    QTest::newRow("repeated") << Cells {5, 5, 7} << Cells {5, 7};
    QTest::newRow("empty") << Cells {} << Cells {};
    // A number outside 0 to 395 is passed over and does not end the matching: the 5 after -1 is
    // still selected.
    QTest::newRow("negative first") << Cells {-1, 5} << Cells {5};
    QTest::newRow("past the grid") << Cells {5, 396, 397} << Cells {5};
    QTest::newRow("ascending run") << Cells {22, 23, 24, 44} << Cells {22, 23, 24, 44};
    QTest::newRow("device order, repeats")
            << Cells {395, 23, 0, 23, 374, 0} << Cells {0, 23, 374, 395};
}

void TestConfigOverlays::setSelectedCellsMatchesInOrder()
{
    QFETCH(Cells, given);
    QFETCH(Cells, selected);
    TransparentRect grid;
    QCOMPARE(selectedOf(grid), Cells {});
    // An earlier selection that the given cells have to replace. In the empty row this shows that
    // an empty list clears the grid.
    grid.setSelectedCells({1, 2, 3});
    grid.setSelectedCells(given);
    QCOMPARE(selectedOf(grid), selected);
    for (int number : selected)
        QCOMPARE(grid.cell(number)->styleSheet(), VideoCellWidget::selectedStyle());
}

void TestConfigOverlays::dragSelectsAndUnselects_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<Cells>("cells");
    Cells all;
    for (int n = 0; n < 396; ++n)
        all.push_back(n);
    // (0, 0) would stand for "the centre" in QTest: the first pixel of cell 0 is (1, 1).
    QTest::newRow("corner to corner") << QPoint(1, 1) << QPoint(441, 361) << all;
    // Cells 45 to 49 are columns 1 to 5 of row 2. The row after it drags the other way and must
    // select the same cells.
    QTest::newRow("rightward") << cellCentre(45) << cellCentre(49) << Cells {45, 46, 47, 48, 49};
    QTest::newRow("leftward") << cellCentre(49) << cellCentre(45) << Cells {45, 46, 47, 48, 49};
    // One column down is 22 further on: 3, 25, 47 and 69 are column 3 of the first four rows.
    QTest::newRow("downward") << cellCentre(3) << cellCentre(69) << Cells {3, 25, 47, 69};
    QTest::newRow("upward") << cellCentre(69) << cellCentre(3) << Cells {3, 25, 47, 69};
    // A drag of no length still has to hit the cell under the mouse.
    QTest::newRow("click") << cellCentre(200) << cellCentre(200) << Cells {200};
    QTest::newRow("bottom right corner") << cellCentre(395) << cellCentre(395) << Cells {395};
}

void TestConfigOverlays::dragSelectsAndUnselects()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(Cells, cells);
    TransparentRect grid;
    showGrid(grid);
    dragOn(&grid, from, to);
    QCOMPARE(selectedOf(grid), cells);
    QVERIFY(!grid.rubberBand()->isVisible());
    // Every cell under the band is selected by now, so the same drag takes them all out again.
    dragOn(&grid, from, to);
    QCOMPARE(selectedOf(grid), Cells {});
}

void TestConfigOverlays::dragOverPartlySelectedCellsAddsOnly()
{
    TransparentRect grid;
    showGrid(grid);
    grid.setSelectedCells({1, 2});
    dragOn(&grid, cellCentre(0), cellCentre(3));
    // Cells 1 and 2 were selected and 0 and 3 were not. A mixed band adds what is left; switching
    // each cell over would have given 0 and 3.
    QCOMPARE(selectedOf(grid), (Cells {0, 1, 2, 3}));
}

void TestConfigOverlays::rightButtonLeavesTheGrid()
{
    TransparentRect grid;
    showGrid(grid);
    grid.setSelectedCells({7});
    dragOn(&grid, cellCentre(0), cellCentre(100), Qt::RightButton);
    QCOMPARE(selectedOf(grid), Cells {7});
    // The band is made by a left press, so after a right drag the pointer is still null and not
    // merely a hidden band.
    QVERIFY(!grid.rubberBand());
    // A release without a press of its own does nothing.
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, cellCentre(7));
    // Cell 7 is selected, so a release treated as a click would have taken it out.
    QCOMPARE(selectedOf(grid), Cells {7});
}

void TestConfigOverlays::cellsScaleWithTheGrid()
{
    TransparentRect grid;
    showGrid(grid);
    grid.setSelectedCells({0, 21, 374, 395});
    // 882 = 2 + 22 * 40 and 722 = 2 + 18 * 40, so the cells double to 40 x 40. The last column
    // starts at 1 + 21 * 40 = 841 and ends at 880.
    grid.setVideoRect(QRect(0, 0, 882, 722));
    QTRY_COMPARE(grid.cell(395)->geometry().right(), 880);
    QCOMPARE(selectedOf(grid), (Cells {0, 21, 374, 395}));
    // This point lies in cell 395 at the new size and was outside the grid at the old one, so the
    // click finds the cell by its present geometry and unselects it.
    dragOn(&grid, QPoint(870, 710), QPoint(870, 710));
    QCOMPARE(selectedOf(grid), (Cells {0, 21, 374}));
}

QTEST_MAIN(TestConfigOverlays)
#include "tst_overlays.moc"
