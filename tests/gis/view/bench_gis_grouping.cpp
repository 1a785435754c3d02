// 2,000 cameras on one GIS map: how long the grouping of overlapping cameras takes after a
// zoom change (target 100 ms).

#include "gis/tiles/MapTileSource.h"
#include "gis/view/GisMapGraphWidget.h"

#include "resources/KtResources.h"
#include "tests/gis/GisTestCache.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

// Lays 2,000 cameras out in a grid of 50 columns and 40 rows, 0.004 degrees apart, and times
// updateIpcDisplay() at five zoom levels. The centring and zooming run before the timer starts, so
// their cost stays out of the figure. The slowest of the five runs decides, and it may take 100 ms
// at most.
class BenchGisGrouping : public QObject
{
    Q_OBJECT

private slots:
    void twoThousandCameras();
};

void BenchGisGrouping::twoThousandCameras()
{
    ktInitResources();
    QTemporaryDir cache;
    MapTileSource::setCacheRoot(cache.path());
    gis_test::resetClient();
    QList<GisCameraEntry> cameras;
    for (int i = 0; i < 2000; ++i) {
        gis_test::addCamera(i + 1, "B" + std::to_string(i), 1000 + i);
        GisCameraEntry e;
        e.channelId = 1000 + i;
        e.position = QPointF(116.2 + (i % 50) * 0.004, 39.8 + (i / 50) * 0.004);
        cameras << e;
    }
    GisMapGraphWidget view;
    view.resize(1600, 1000);
    ResourcesSettingDialog::ResourcesFilter filter;
    filter.typeList = {1};
    view.slotResourceFilter(filter);
    view.setGisMapInfo({}, cameras, true);
    qint64 worst = 0;
    for (int zoom : {10, 12, 14, 11, 13}) {
        view.setCenterAndZoom(QPointF(116.3, 39.88), zoom);
        QElapsedTimer t;
        t.start();
        view.updateIpcDisplay();
        const qint64 ms = t.elapsed();
        worst = qMax(worst, ms);
        qInfo("zoom %d: grouping of 2000 cameras in %lld ms", zoom, ms);
    }
    // The cache root is cleared before the QVERIFY, because a failing QVERIFY returns from the
    // function at once and would skip it.
    MapTileSource::setCacheRoot(QString());
    QVERIFY(worst <= 100);
}

QTEST_MAIN(BenchGisGrouping)
#include "bench_gis_grouping.moc"
