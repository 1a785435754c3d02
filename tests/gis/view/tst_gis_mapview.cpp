// The GIS map view: the picture map's scene, the picture zoom and its percent limits, the
// delayed tile zoom (pending steps, the 500 ms timer, the percent counting again from the
// applied level), the zoom range, the fitting zoom level of two positions, the recycling of
// tile items, and the note that tells why the map has no tiles.

#include "gis/tiles/CompositeTileSource.h"
#include "gis/tiles/MapTileGraphicsObject.h"
#include "gis/tiles/MapTileSource.h"
#include "gis/tiles/OSMTileSource.h"
#include "gis/view/GisMapGraphWidget.h"

#include "app/i18n/AppTranslationHelper.h"
#include "resources/KtResources.h"

#include <atomic>
#include <cmath>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

QString writePicture(const QTemporaryDir &dir, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(QStringLiteral("plan-%1x%2.png").arg(w).arg(h));
    image.save(path, "PNG");
    return path;
}

// Tiles of one colour, or none at all while `failing` is set (as a server that cannot be
// reached, with nothing cached).
class SwitchableTileSource : public MapTileSource
{
public:
    SwitchableTileSource() { setCachingMode(CachingOff); }
    QPointF lonLatToScene(const QPointF &lonLat, quint8 zoom) const override
    {
        return m_geometry.lonLatToScene(lonLat, zoom);
    }
    QPointF sceneToLonLat(const QPointF &scene, quint8 zoom) const override
    {
        return m_geometry.sceneToLonLat(scene, zoom);
    }
    quint64 tileCountAt(quint8 zoom) const override { return m_geometry.tileCountAt(zoom); }
    quint16 tileSide() const override { return 256; }
    quint8 lowestZoom(QPointF) const override { return 3; }
    quint8 highestZoom(QPointF) const override { return 18; }
    QString sourceName() const override { return QStringLiteral("Switchable"); }
    QString fileExtension() const override { return QStringLiteral("png"); }

    std::atomic<bool> failing {true};

protected:
    void fetchTile(quint32 x, quint32 y, quint8 z) override
    {
        if (failing) {
            emit tileFailed(x, y, z);
            return;
        }
        auto image = std::make_unique<QImage>(256, 256, QImage::Format_RGB32);
        image->fill(Qt::darkGreen);
        deliverTile(x, y, z, std::move(image), QDateTime());
    }

private:
    OSMTileSource m_geometry;
};

bool noteShown(const GisMapGraphWidget &view)
{
    return view.noTileNote() && view.noTileNote()->isVisible();
}

// Shows the GIS map in an 800 x 600 view and lays out its tiles.
bool showGisMap(GisMapGraphWidget &view)
{
    view.resize(800, 600);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return false;
    view.setGisMapInfo({}, {}, true);
    view.doTileLayout();
    return true;
}

} // namespace

class TestGisMapView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pictureSceneIsCentred_data();
    void pictureSceneIsCentred();
    void pictureZoomStopsAtTheLimits();
    void tileZoomWaitsForTheTimer();
    void tileZoomStopsAtTheHighestLevel();
    void zoomLevelsAreClamped_data();
    void zoomLevelsAreClamped();
    void fitZoomLevel();
    void tileItemsAreRecycled();
    void noTileNoteSaysWhy();
    void noTileNoteGoesOnceATileComes();

private:
    QTemporaryDir m_dir;
};

void TestGisMapView::initTestCase()
{
    ktInitResources();
    QVERIFY(m_dir.isValid());
    MapTileSource::setCacheRoot(m_dir.filePath(QStringLiteral("cache")));
}

void TestGisMapView::cleanupTestCase()
{
    MapTileSource::setCacheRoot(QString());
}

void TestGisMapView::pictureSceneIsCentred_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QRectF>("scene");
    QTest::newRow("1001 x 600") << 1001 << 600 << QRectF(-500, -300, 1001, 600);
    QTest::newRow("640 x 481") << 640 << 481 << QRectF(-320, -240, 640, 481);
}

void TestGisMapView::pictureSceneIsCentred()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QRectF, scene);
    GisMapGraphWidget view;
    view.resize(800, 600);
    view.setMapInfo(writePicture(m_dir, w, h), {}, {}, true);
    QCOMPARE(view.sceneRect(), scene);
    QVERIFY(view.isLocalMap());
}

void TestGisMapView::pictureZoomStopsAtTheLimits()
{
    GisMapGraphWidget view;
    view.resize(800, 600);
    view.setMapInfo(writePicture(m_dir, 1001, 600), {}, {}, true);
    QSignalSpy scaled(&view, &GisMapGraphWidget::scaled);
    for (int i = 0; i < 8; ++i)
        view.slotZoomOut();
    // 100 x (1/1.2)^4 = 48.2 is still reached; below 50 no further step.
    QCOMPARE(scaled.count(), 4);
    QVERIFY(qAbs(view.scalePercent() - 48.225) < 0.01);
    view.setMapInfo(writePicture(m_dir, 1001, 600), {}, {}, true);
    QCOMPARE(view.scalePercent(), 100.0); // a new map counts from its fitted size
    scaled.clear();
    for (int i = 0; i < 10; ++i)
        view.slotZoomIn();
    // 100 x 1.2^6 = 298.6 is reached (248.8 was still within); then no further step.
    QCOMPARE(scaled.count(), 6);
    QVERIFY(qAbs(view.scalePercent() - 298.5984) < 0.01);
}

void TestGisMapView::tileZoomWaitsForTheTimer()
{
    GisMapGraphWidget view;
    view.resize(800, 600);
    view.setGisMapInfo({}, {}, true);
    view.setCenterAndZoom(GisMapGraphWidget::defaultGisCenter(), 10);
    QCOMPARE(int(view.zoomLevel()), 10);
    QSignalSpy scaled(&view, &GisMapGraphWidget::scaled);
    QSignalSpy zoomed(&view, &GisMapGraphWidget::zoomLevelChanged);
    for (int i = 0; i < 3; ++i)
        view.slotZoomInGisMap();
    QCOMPARE(view.pendingZoomSteps(), 3);
    QVERIFY(view.zoomTimer()->isActive());
    QCOMPARE(view.zoomTimer()->interval(), 500);
    // Shown at once by scaling: x2, x4, then refused above 250 %.
    QCOMPARE(scaled.count(), 2);
    QCOMPARE(view.transform().m11(), 4.0);
    QCOMPARE(int(view.zoomLevel()), 10);
    QTRY_COMPARE_WITH_TIMEOUT(int(view.zoomLevel()), 13, 2000); // applied by the timer
    QCOMPARE(view.pendingZoomSteps(), 0);
    QCOMPARE(view.transform().m11(), 1.0);
    QCOMPARE(zoomed.count(), 1);
    QCOMPARE(zoomed.first().at(0).toInt(), 13);
    QVERIFY(!view.zoomTimer()->isActive());
    // The percent counts again from the applied level: the next tile zoom is shown at once.
    QCOMPARE(view.scalePercent(), 100.0);
    scaled.clear();
    view.slotZoomInGisMap();
    QCOMPARE(scaled.count(), 1);
    view.slotTimeout();
    QCOMPARE(int(view.zoomLevel()), 14);
}

void TestGisMapView::tileZoomStopsAtTheHighestLevel()
{
    GisMapGraphWidget view;
    view.resize(800, 600);
    view.setGisMapInfo({}, {}, true);
    view.setCenterAndZoom(GisMapGraphWidget::defaultGisCenter(), 18);
    QSignalSpy scaled(&view, &GisMapGraphWidget::scaled);
    view.slotZoomInGisMap();
    QCOMPARE(view.pendingZoomSteps(), 0);
    QVERIFY(!view.zoomTimer()->isActive());
    QCOMPARE(scaled.count(), 0);
    view.slotZoomIn(); // the zoom button: also nothing beyond 18
    QCOMPARE(int(view.zoomLevel()), 18);
    view.slotZoomOut();
    QCOMPARE(int(view.zoomLevel()), 17);
}

void TestGisMapView::zoomLevelsAreClamped_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("centred");
    QTest::newRow("25 shows 18") << 25 << 18 << true;
    // At level 3 the world is too narrow to scroll its east as far as the view's centre.
    QTest::newRow("1 shows the lowest, 3") << 1 << 3 << false;
    QTest::newRow("12 as asked") << 12 << 12 << true;
}

void TestGisMapView::zoomLevelsAreClamped()
{
    QFETCH(int, asked);
    QFETCH(int, shown);
    QFETCH(bool, centred);
    GisMapGraphWidget view;
    view.resize(800, 600);
    view.setGisMapInfo({}, {}, true);
    view.setCenterAndZoom(QPointF(116.4, 39.9), asked);
    QCOMPARE(int(view.zoomLevel()), shown);
    const double side = 256.0 * std::pow(2.0, shown);
    QCOMPARE(view.sceneRect(), QRectF(0, 0, side, side));
    const QPointF centre = view.getViewCenterLonLat();
    const double tolerance = 360.0 / std::pow(2.0, shown) / 256.0 * 2; // two pixels
    if (centred)
        QVERIFY2(qAbs(centre.x() - 116.4) < tolerance + 1e-6,
                 qPrintable(QString::number(centre.x())));
    else
        QVERIFY(centre.x() < 116.4 && centre.x() > 0); // as far east as the scene lets it
}

void TestGisMapView::fitZoomLevel()
{
    GisMapGraphWidget view;
    view.resize(800, 600);
    view.setGisMapInfo({}, {}, true);
    // Farther apart than the view at every level: the lowest.
    QCOMPARE(view.getFitZoomLevel(QPointF(-170, 0), QPointF(170, 0), true), 3);
    // The level whose distance fits the room while the next does not.
    const QPointF a(114.30, 30.50);
    const QPointF b(114.40, 30.50);
    const int fit = view.getFitZoomLevel(a, b, true);
    auto distance = [&](int z) {
        return qint64(qAbs(view.tileSource()->lonLatToScene(a, quint8(z)).x() -
                           view.tileSource()->lonLatToScene(b, quint8(z)).x()));
    };
    const qint64 room = view.width() - 60;
    QVERIFY(distance(fit) <= room);
    QVERIFY(distance(fit + 1) > room);
    // Two positions at the same place fit at the highest level.
    QCOMPARE(view.getFitZoomLevel(a, a, false), 18);
}

void TestGisMapView::tileItemsAreRecycled()
{
    GisMapGraphWidget view;
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setGisMapInfo({}, {}, true);
    view.setCenterAndZoom(QPointF(114.29, 30.56), 12);
    view.doTileLayout();
    int visible = 0;
    for (MapTileGraphicsObject *tile : view.tileItems())
        visible += tile->isVisible() ? 1 : 0;
    QVERIFY(visible >= 12); // 800 x 600 needs at least 4 x 3 tiles
    const int made = view.tileItems().size();
    // Far away: the old items are hidden, reused for the new area, and at most 2 spares stay.
    view.setCenterAndZoom(QPointF(-73.98, 40.75), 12);
    view.doTileLayout();
    int visibleAfter = 0;
    for (MapTileGraphicsObject *tile : view.tileItems()) {
        visibleAfter += tile->isVisible() ? 1 : 0;
        QCOMPARE(int(tile->tileZoom()), 12);
    }
    QCOMPARE(visibleAfter, visible);
    QVERIFY(view.tileItems().size() <= qMax(made, visibleAfter + 2));
    // Every visible item shows the tile under its own position.
    for (MapTileGraphicsObject *tile : view.tileItems()) {
        if (!tile->isVisible())
            continue;
        QCOMPARE(quint32(tile->pos().x() / 256), tile->tileX());
        QCOMPARE(quint32(tile->pos().y() / 256), tile->tileY());
    }
}

void TestGisMapView::noTileNoteSaysWhy()
{
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    // No tile server set (the tests set none) and nothing cached: the note says so.
    {
        GisMapGraphWidget view;
        QVERIFY(showGisMap(view));
        QTRY_VERIFY_WITH_TIMEOUT(noteShown(view), 10000);
        QCOMPARE(view.noTileNote()->text(), GisMapGraphWidget::noTileText(QString()));
        // Whole inside the view, at its top, centred.
        const QRect note = view.noTileNote()->geometry();
        QVERIFY(view.rect().contains(note));
        QCOMPARE(note.top(), GisMapGraphWidget::kNoTileNoteTop);
        QVERIFY(qAbs(note.center().x() - view.rect().center().x()) <= 1);
        // A picture map has no tiles to miss.
        QTemporaryDir dir;
        view.setMapInfo(writePicture(dir, 640, 480), {}, {}, true);
        QVERIFY(!noteShown(view));
    }
    // A tile server that cannot be reached: the note names it.
    const QString server = QStringLiteral("https://127.0.0.1:1");
    GisMapGraphWidget view;
    QSharedPointer<CompositeTileSource> composite(new CompositeTileSource, &QObject::deleteLater);
    composite->appendSource(
            QSharedPointer<MapTileSource>(new OSMTileSource(OSMTileSource::OSMTiles, server),
                                          &QObject::deleteLater),
            1.0);
    view.setTileSource(composite);
    QVERIFY(showGisMap(view));
    QTRY_VERIFY_WITH_TIMEOUT(noteShown(view), 10000);
    QCOMPARE(view.noTileNote()->text(), GisMapGraphWidget::noTileText(server));
    QVERIFY(view.noTileNote()->text().contains(server));
}

void TestGisMapView::noTileNoteGoesOnceATileComes()
{
    auto *source = new SwitchableTileSource;
    GisMapGraphWidget view;
    view.setTileSource(QSharedPointer<MapTileSource>(source, &QObject::deleteLater));
    QVERIFY(showGisMap(view));
    view.setCenterAndZoom(QPointF(114.29, 30.56), 10);
    view.doTileLayout();
    QTRY_VERIFY_WITH_TIMEOUT(noteShown(view), 10000);
    // The server is back (or a package was unpacked): the next tiles come and the note goes.
    source->failing = false;
    view.setCenterAndZoom(QPointF(114.29, 30.56), 11);
    view.doTileLayout();
    QTRY_VERIFY_WITH_TIMEOUT(!noteShown(view), 10000);
    // The note goes with the first tile that comes; its picture may be drawn a moment later.
    const auto anyTileShown = [&view] {
        for (MapTileGraphicsObject *tile : view.tileItems())
            if (tile->hasPicture())
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(anyTileShown(), 10000);
    // A failure beside tiles that show brings no note back: the map is not empty.
    source->failing = true;
    view.setCenterAndZoom(QPointF(114.40, 30.56), 11);
    view.doTileLayout();
    QTest::qWait(200);
    QVERIFY(!noteShown(view));
}

QTEST_MAIN(TestGisMapView)
#include "tst_gis_mapview.moc"
