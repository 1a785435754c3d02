// The configuration preview: every overlay operation goes through factory, window 1 and its
// overlay and does nothing where a link is missing; the overlay is made once, fitted over the
// video on the screen and shown and hidden with it; play, stop, stretch and resize become the
// player commands of window 1; dragging never zooms and no menu opens.
#include "media/MediaInstall.h"
#include "media/configpreview/ConfigVideoWin.h"
#include "media/configpreview/DevConfigVideoSubWin.h"
#include "media/configpreview/DrawTransParentRect.h"
#include "media/configpreview/FaceDetectionVideoWin.h"
#include "media/configpreview/OSDVideoWin.h"
#include "media/configpreview/SensorVideoWin.h"
#include "media/configpreview/ThermalVideoWin.h"
#include "media/configpreview/TransparentRect.h"
#include "media/configpreview/moveDetectionWin.h"
#include "media/factory/PlayerCommandPort.h"
#include "media/factory/VideoSubWinCreators.h"
#include "media/factory/VideoSubWinFactory.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {
using Cells = std::vector<int>;

// A video window of another kind registered for the configuration type.
class OtherKindWindow : public VideoSubWin
{
public:
    explicit OtherKindWindow(QWidget *parent)
        : VideoSubWin(parent)
    {
    }

protected:
    QMenu *getMenu() override { return nullptr; }
};

// Keeps the player commands the factory sends.
struct Commands
{
    // Holds the commands of every pool in the order they were sent, because the sender ignores its
    // pool argument. A test clears it to count from a chosen step.
    QVector<PlayerCommand> sent;
    Commands()
    {
        // The sender is shared by the whole process and the lambda keeps a pointer to this object,
        // so the destructor has to take it out again. Otherwise the next command would be appended
        // to a destroyed vector.
        PlayerCommandPort::setCommandSender(
                [this](PlayerCommandPort::Pool, QVector<PlayerCommand> &list) {
                    sent += list;
                    return 0;
                });
    }
    ~Commands() { PlayerCommandPort::reset(); }
    // Filters by type and keeps the sending order. The result is empty when nothing matches, so
    // check its size before reading at(0).
    QVector<PlayerCommand> of(int type) const
    {
        QVector<PlayerCommand> out;
        for (const PlayerCommand &c : sent)
            if (c.getCommandType() == type)
                out.append(c);
        return out;
    }
};

DevConfigVideoSubWin *windowOf(ConfigVideoWin &preview)
{
    // Null has two causes here: the factory has no window 1, or window 1 is of another class.
    // qobject_cast accepts a null pointer, so both cases take the same path.
    return qobject_cast<DevConfigVideoSubWin *>(preview.factory()->getSubWin(1));
}

// The overlay's expected place: the window's rectangle on the screen.
QRect screenRectOf(QWidget *window)
{
    // A top-level widget's geometry is in screen coordinates, so this rectangle compares directly
    // with the overlay's geometry.
    return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
}

// Every overlay operation once; the getters' vectors come back as they went in.
void touchAllOperations(ConfigVideoWin &preview)
{
    // Nothing is asserted in this function. The calls pass by returning at all when there is no
    // configuration window behind the preview.
    preview.createDrawOverlay(true);
    preview.setDrawMode(104);
    preview.setMaxShapeCount(2);
    preview.setMaxPointCount(5);
    preview.clearRegion(true);
    preview.setLineDirection(1, 203);
    preview.setPolygons({QPolygonF({{1, 1}, {50, 1}, {50, 50}})});
    preview.setLines({OverlayLine()});
    preview.setDoubleLines({OverlayLinePair()});
    preview.setSelectedCells({1, 2});
    preview.refreshOverlay();
}
} // namespace

class TestConfigVideoWin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void missingLinksDoNothing_data();
    void missingLinksDoNothing();
    void gettersBeforeTheOverlayKeepTheVector();
    void overlayIsMadeOnce();
    void shapesThroughThePreview();
    void selectLineIsRelayed();
    void overlayFollowsTheVideo();
    void playStopStretchAndResize();
    void noZoomAndNoMenu();
    void pageSubclasses();
};

void TestConfigVideoWin::init()
{
    // The creators are registered process-wide and one test puts in its own for type 16, so each
    // test starts from an empty registry and the regular installation.
    VideoSubWinCreators::reset();
    MediaInstall::install();
}

void TestConfigVideoWin::cleanup()
{
    VideoSubWinCreators::reset();
}

void TestConfigVideoWin::missingLinksDoNothing_data()
{
    // Link 0 leaves the registry empty, link 1 registers a creator whose window is not a
    // DevConfigVideoSubWin.
    QTest::addColumn<int>("link");
    QTest::newRow("no window") << 0;
    QTest::newRow("window of another kind") << 1;
}

void TestConfigVideoWin::missingLinksDoNothing()
{
    QFETCH(int, link);
    // Takes out what init() installed. This has to happen before the preview is built, because its
    // window 1 is looked up right after construction.
    VideoSubWinCreators::reset();
    if (link == 1)
        VideoSubWinCreators::registerCreator(16, [](int, QWidget *parent) -> VideoSubWin * {
            return new OtherKindWindow(parent);
        });
    ConfigVideoWin preview;
    QCOMPARE(windowOf(preview), nullptr);
    // windowOf() is null in both rows, so this line tells them apart: with link 1 a window does
    // exist and it is the cast that breaks the chain.
    QCOMPARE(preview.factory()->getSubWin(1) != nullptr, link == 1);
    touchAllOperations(preview);

    // The vectors go in with recognisable contents, so a getter that cleared, resized or overwrote
    // them would show in the comparisons below.
    std::vector<QPolygonF> polygons {QPolygonF({{7, 7}})};
    std::vector<OverlayLine> lines(2);
    lines[1].x1 = 3;
    std::vector<OverlayLinePair> pairs(1);
    Cells cells {4};
    preview.getPolygons(polygons);
    preview.getLines(lines);
    preview.getDoubleLines(pairs);
    preview.getSelectedCells(cells);
    QCOMPARE(polygons.size(), size_t(1));
    QCOMPARE(polygons[0][0], QPointF(7, 7));
    QCOMPARE(lines.size(), size_t(2));
    QCOMPARE(lines[1].x1, 3.0);
    QCOMPARE(pairs.size(), size_t(1));
    QCOMPARE(cells, Cells {4});
}

void TestConfigVideoWin::gettersBeforeTheOverlayKeepTheVector()
{
    ConfigVideoWin preview;
    QVERIFY(windowOf(preview));
    // Building the preview makes the video window but no overlay; that takes a call of
    // createDrawOverlay().
    QVERIFY(!windowOf(preview)->overlay());
    // The seed has two points and the polygon set next has three, so a size of 2 afterwards proves
    // that the getter did not touch the vector and that the set polygon was not kept for it.
    std::vector<QPolygonF> polygons {QPolygonF(QVector<QPointF> {QPointF(1, 2), QPointF(3, 4)})};
    preview.setPolygons({QPolygonF({{10, 10}, {50, 10}, {50, 50}})});
    preview.getPolygons(polygons);
    QCOMPARE(polygons.size(), size_t(1));
    QCOMPARE(polygons[0].size(), 2);
}

void TestConfigVideoWin::overlayIsMadeOnce()
{
    ConfigVideoWin preview;
    DevConfigVideoSubWin *win = windowOf(preview);
    // The flag picks the kind of overlay: false gives the motion grid, true the shape-drawing
    // overlay.
    preview.createDrawOverlay(false);
    auto *grid = qobject_cast<TransparentRect *>(win->overlay());
    QVERIFY(grid);
    QVERIFY(!win->hasShapeOverlay());
    // The overlay is a child of the preview, not of the video window it covers.
    QCOMPARE(grid->parentWidget(), &preview);
    // Asks for the other kind on purpose. The first overlay has to survive, so a page cannot
    // change the kind once it is made.
    preview.createDrawOverlay(true);
    QCOMPARE(win->overlay(), grid);
    // Shape requests reach the grid's empty bodies; the cells work.
    std::vector<QPolygonF> polygons;
    preview.setPolygons({QPolygonF({{10, 10}, {50, 10}, {50, 50}})});
    preview.getPolygons(polygons);
    QVERIFY(polygons.empty());
    // The corners of the grid of 22 columns and 18 rows: 21 ends the first row, 374 = 17 * 22
    // starts the last one and 395 is the last cell.
    preview.setSelectedCells({0, 21, 374, 395});
    Cells cells;
    preview.getSelectedCells(cells);
    QCOMPARE(cells, (Cells {0, 21, 374, 395}));
    // Counts through the whole child tree, so a second overlay made and then forgotten by the
    // repeated call would be found.
    QCOMPARE(preview.findChildren<BaseTransParentRect *>().size(), 1);
}

void TestConfigVideoWin::shapesThroughThePreview()
{
    ConfigVideoWin preview;
    preview.resize(640, 360);
    // A hidden widget is laid out when it is shown.
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.createDrawOverlay(true);
    preview.setDrawMode(105);
    preview.setMaxShapeCount(3);
    // The mode and the shape limit are read back after this call, so clearing all shapes must
    // leave both settings alone.
    preview.clearRegion(true);
    auto *overlay = qobject_cast<DrawTransParentRect *>(windowOf(preview)->overlay());
    QVERIFY(overlay);
    QCOMPARE(overlay->size(), QSize(640, 360));
    QCOMPARE(overlay->engine().mode(), 105);
    QCOMPARE(overlay->engine().maxShapeCount(), 3);

    OverlayLine a;
    a.x1 = 10;
    a.y1 = 20;
    a.x2 = 90;
    a.y2 = 20;
    // Copying a keeps x from 10 to 90; b then differs in its height and its direction, which is
    // how the two are told apart when read back.
    OverlayLine b = a;
    b.y1 = b.y2 = 80;
    b.oneWay = 1;
    preview.setLines({a, b});
    // Line numbers start at 1, so this turns lines[0]. It comes back with bothWays set, while
    // lines[1] keeps the oneWay it was given.
    preview.setLineDirection(1, 203);
    std::vector<OverlayLine> lines;
    preview.getLines(lines);
    QCOMPARE(lines.size(), size_t(2));
    QVERIFY(lines[0].bothWays);
    QCOMPARE(lines[1].oneWay, 1);
    QCOMPARE(lines[1].y1, 80.0);
    OverlayLinePair pair;
    pair.first = a;
    pair.second = b;
    // Removes the two single lines, so that the pair is the one shape left to read back.
    preview.clearRegion(true);
    preview.setDoubleLines({pair});
    std::vector<OverlayLinePair> pairs;
    preview.getDoubleLines(pairs);
    QCOMPARE(pairs.size(), size_t(1));
    QCOMPARE(pairs[0].second.y2, 80.0);
}

void TestConfigVideoWin::selectLineIsRelayed()
{
    ConfigVideoWin preview;
    // The spy listens from before the overlay exists. The count of 1 after setLines() therefore
    // also shows that making the overlay and setting the mode emit nothing.
    QSignalSpy spy(&preview, &ConfigVideoWin::selectLine);
    preview.createDrawOverlay(true);
    preview.setDrawMode(105);
    OverlayLine a;
    a.x1 = 10;
    a.x2 = 90;
    a.y1 = a.y2 = 50;
    preview.setLines({a});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    // An empty list leaves no line to select, which is reported as -1.
    preview.setLines({});
    QCOMPARE(spy.last().at(0).toInt(), -1);

    // The motion grid never emits it.
    ConfigVideoWin motion;
    QSignalSpy silent(&motion, &ConfigVideoWin::selectLine);
    motion.createDrawOverlay(false);
    motion.setLines({a});
    QCOMPARE(silent.count(), 0);
}

void TestConfigVideoWin::overlayFollowsTheVideo()
{
    QWidget host;
    host.resize(800, 600);
    host.move(100, 80);
    // The host owns the preview and deletes it, so it must not be deleted here.
    auto *preview = new ConfigVideoWin(&host);
    preview->setGeometry(40, 30, 480, 270);
    preview->createDrawOverlay(true);
    DevConfigVideoSubWin *win = windowOf(*preview);
    BaseTransParentRect *overlay = win->overlay();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTRY_VERIFY(overlay->isVisible());
    // This geometry is relative to the preview: the video window fills it from its own origin,
    // wherever the preview lies in the host.
    QCOMPARE(win->geometry(), QRect(0, 0, 480, 270));
    // The window system may place the host's frame after the first fit.
    QTRY_COMPARE(overlay->geometry(), screenRectOf(win));
    // Checks the position without going through the video window: the preview lies at (40, 30) in
    // the host and the video at its origin.
    QCOMPARE(overlay->geometry().topLeft(), host.mapToGlobal(QPoint(40, 30)));

    // Resizing the preview re-fits the video window and the overlay.
    preview->resize(320, 180);
    // Compared without waiting, because the re-fit has to be finished when resize() returns. The
    // window system's answer is waited for only where the host itself moves.
    QCOMPARE(win->geometry(), QRect(0, 0, 320, 180));
    QCOMPARE(overlay->geometry(), screenRectOf(win));

    // Moving the window that holds it brings the overlay along.
    host.move(300, 200);
    QTRY_COMPARE(overlay->geometry(), screenRectOf(win));

    // Hidden with the preview (a tab switch), shown and re-fitted with it.
    preview->hide();
    QVERIFY(!overlay->isVisible());
    // The move happens while the preview is hidden, so the place has to be worked out anew when it
    // is shown; the overlay's old geometry would be off.
    preview->move(10, 10);
    preview->show();
    QVERIFY(overlay->isVisible());
    QTRY_COMPARE(overlay->geometry(), screenRectOf(win));
}

void TestConfigVideoWin::playStopStretchAndResize()
{
    // Declared before the preview and so destroyed after it: commands sent while the preview is
    // torn down still find a live vector.
    Commands commands;
    ConfigVideoWin preview;
    QSignalSpy played(&preview, &ConfigVideoWin::devPlay);
    // Resize commands follow the resize events of a shown preview.
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));

    // Without a channel nothing plays.
    preview.playStream(1);
    // devPlay is emitted even without a channel; it is the play command that is held back.
    QCOMPARE(played.count(), 1);
    QCOMPARE(commands.of(COMMAND_TYPE_PLAY_START).size(), 0);

    preview.setChannelId(12);
    preview.playStream(1);
    const auto param = played.last().at(0).value<PlayCtrlParam>();
    // The parameter carries 0 for the window that the factory numbers 1.
    QCOMPARE(param.winId, 0);
    QCOMPARE(param.channelId, 12);
    QCOMPARE(param.streamId, 1);

    DevConfigVideoSubWin *win = windowOf(preview);
    // Drops what showing and playing have sent, so the counts of 1 below belong to the calls made
    // from here on.
    commands.sent.clear();
    // No player runs in this test, so the playing state is set by hand before the stop.
    win->setPlayState(3);
    preview.stopVideo();
    QCOMPARE(commands.of(COMMAND_TYPE_PLAY_STOP).size(), 1);
    QCOMPARE(commands.of(COMMAND_TYPE_PLAY_STOP).at(0).getWindow(), win);
    preview.setVideoStretch(1, true);
    QCOMPARE(commands.of(COMMAND_TYPE_PLAY_STRETCH).size(), 1);
    QCOMPARE(commands.of(COMMAND_TYPE_PLAY_STRETCH).at(0).getWindow(), win);
    preview.resize(500, 400);
    QCOMPARE(commands.of(COMMAND_TYPE_PLAY_RESIZEWND).size(), 1);
    QCOMPARE(preview.windowRects().value(1), QRect(0, 0, 500, 400));
}

void TestConfigVideoWin::noZoomAndNoMenu()
{
    ConfigVideoWin preview;
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    DevConfigVideoSubWin *win = windowOf(preview);
    QVERIFY(!win->isZoomAllowed());
    QCOMPARE(win->contextMenu(), nullptr);
    QCOMPARE(win->reconnectTimer(), nullptr); // no live-view timers
    // The after-show set-up keeps the zoom off.
    QTRY_VERIFY(win->titleWidget());
    // The title widget appears with the after-show set-up, so waiting for it first makes sure that
    // the flag is read after that set-up and not before it.
    QVERIFY(!win->isZoomAllowed());

    QSignalSpy zoom(win, &VideoSubWin::zoomIn);
    // The drag is tried on a window in the playing state and covers 280 x 210 pixels, so neither
    // an idle window nor too short a drag explains the absent signal.
    win->setPlayState(3);
    QTest::mousePress(win, Qt::LeftButton, Qt::NoModifier, QPoint(20, 40));
    QTest::mouseMove(win, QPoint(300, 250));
    QTest::mouseRelease(win, Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    QCOMPARE(zoom.count(), 0);
    QTest::mouseClick(win, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(!QApplication::activePopupWidget());
    win->setPlayState(1);
}

void TestConfigVideoWin::pageSubclasses()
{
    SensorVideoWin sensor;
    OSDVideoWin osd;
    moveDetectionWin motion;
    FaceDetectionVideoWin face;
    ThermalVideoWin thermal;
    const QList<ConfigVideoWin *> previews {&sensor, &osd, &motion, &face, &thermal};
    QStringList names;
    for (ConfigVideoWin *preview : previews) {
        QVERIFY(windowOf(*preview));
        // The object name is the base class's for every page, so code that looks a preview up by
        // name cannot tell the pages apart.
        QCOMPARE(preview->objectName(), QStringLiteral("ConfigVideoWin"));
        // className() gives the subclass's own name only if that class has its own Q_OBJECT;
        // without the macro the base class's name would appear here.
        names << QString::fromLatin1(preview->metaObject()->className());
    }
    QCOMPARE(names,
             (QStringList {"SensorVideoWin", "OSDVideoWin", "moveDetectionWin",
                           "FaceDetectionVideoWin", "ThermalVideoWin"}));
}

QTEST_MAIN(TestConfigVideoWin)
#include "tst_configvideowin.moc"
