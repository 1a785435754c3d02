// How fast a 1920 x 1080 map view at zoom level 15 fills: from the bundled tile endpoint into
// an empty cache (target 1 s), then, in a new view, from the disk cache alone (target 200 ms).

#include "gis/tiles/MapTileGraphicsObject.h"
#include "gis/tiles/MapTileSource.h"
#include "gis/tiles/TileServerSettings.h"
#include "gis/view/GisMapGraphWidget.h"

#include "resources/KtResources.h"
#include "tests/common/PlatformdFixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Lays the tiles out and waits until every visible tile shows its picture; the time taken in
// milliseconds, or -1 after the time-out.
qint64 fillTime(GisMapGraphWidget &view, int timeoutMs, int *tiles)
{
    QElapsedTimer timer;
    timer.start();
    view.doTileLayout();
    while (timer.elapsed() < timeoutMs) {
        int visible = 0;
        int shown = 0;
        for (MapTileGraphicsObject *tile : view.tileItems()) {
            if (!tile->isVisible())
                continue;
            ++visible;
            shown += tile->hasPicture() ? 1 : 0;
        }
        if (visible > 0 && shown == visible) {
            *tiles = visible;
            return timer.elapsed();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return -1;
}

} // namespace

class BenchGisTiles : public QObject
{
    Q_OBJECT

private slots:
    void fillFromEndpointThenDisk();
};

void BenchGisTiles::fillFromEndpointThenDisk()
{
    ktInitResources();
    PlatformdFixture pd;
    QVERIFY2(pd.start(), qPrintable(pd.errorString()));
    QTemporaryDir cache;
    MapTileSource::setCacheRoot(cache.filePath(QStringLiteral(".MapGraphicsCache")));
    TileServerSettings settings;
    settings.baseUrl = QStringLiteral("https://127.0.0.1:%1").arg(pd.tilesPort());
    settings.pinnedFingerprint = pd.certificateFingerprint();
    TileServerSettings::setCurrent(settings);
    const QPointF centre(114.2935, 30.5623);
    int tiles = 0;
    qint64 network = -1;
    {
        GisMapGraphWidget view;
        view.resize(1920, 1080);
        view.setGisMapInfo({}, {}, true);
        view.setCenterAndZoom(centre, 15);
        network = fillTime(view, 10000, &tiles);
    }
    qInfo("bundled tile endpoint: %d tiles of a 1920x1080 view at zoom 15 in %lld ms", tiles,
          network);
    qint64 disk = -1;
    {
        GisMapGraphWidget view;
        view.resize(1920, 1080);
        view.setGisMapInfo({}, {}, true);
        view.setCenterAndZoom(centre, 15);
        disk = fillTime(view, 10000, &tiles);
    }
    qInfo("disk cache: %d tiles of a 1920x1080 view at zoom 15 in %lld ms", tiles, disk);
    MapTileSource::setCacheRoot(QString());
    QVERIFY(network >= 0 && network <= 1000);
    QVERIFY(disk >= 0 && disk <= 200);
}

QTEST_MAIN(BenchGisTiles)
#include "bench_gis_tiles.moc"
