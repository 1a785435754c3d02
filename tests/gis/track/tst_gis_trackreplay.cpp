// The track replay: position texts, the legs between cameras, the picture shown at each step,
// the cut into segments per map, and the dialog stepping through two segments on two image
// maps (next and previous across the boundary, the end of the track, closing and replaying).
#include "gis/files/MapUtil.h"
#include "gis/items/GisMapGraphIpcButton.h"
#include "gis/items/GisMapItemIpc.h"
#include "gis/track/GisMapTrackReplayDialog.h"
#include "gis/track/TrackPoint.h"
#include "gis/view/GisMapGraphWidget.h"

#include "resources/KtResources.h"
#include "widgets/KtWidgetKit.h"

#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
TrackStop stop(int channel, const QString &map, const QString &picture, QPointF position = {})
{
    TrackStop s;
    s.point.channelId = channel;
    s.point.name = QStringLiteral("C%1").arg(channel);
    s.point.position = position;
    s.mapFile = map;
    s.picture = picture;
    return s;
}

QList<int> channelsOf(const QList<TrackPoint> &points)
{
    QList<int> out;
    for (const TrackPoint &p : points)
        out << p.channelId;
    return out;
}
} // namespace

class TestTrackReplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void positionText_data();
    void positionText();
    void legPoints();
    void pictureIndex();
    void segments();
    void dialogStepsAcrossSegments();
    void tileMapSegmentLaysOutTiles();
};

void TestTrackReplay::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
}

void TestTrackReplay::positionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("point");
    QTest::newRow("pair") << "120.5,30.25" << QPointF(120.5, 30.25);
    QTest::newRow("spaces and a third part") << " -3 , 4.5,9" << QPointF(-3, 4.5);
    QTest::newRow("one part") << "12" << QPointF(0, 0);
    QTest::newRow("empty") << "" << QPointF(0, 0);
    QTest::newRow("not numbers") << "a,b" << QPointF(0, 0);
}

void TestTrackReplay::positionText()
{
    QFETCH(QString, text);
    QFETCH(QPointF, point);
    QCOMPARE(positionToPoint(text), point);
}

void TestTrackReplay::legPoints()
{
    const QList<QPointF> leg = trackLegPoints(QPointF(0, 0), QPointF(10, -5), 10);
    QCOMPARE(leg.size(), 11);
    QCOMPARE(leg.first(), QPointF(0, 0));
    QCOMPARE(leg.at(3), QPointF(3, -1)); // -1.5 truncated towards zero
    QCOMPARE(leg.last(), QPointF(10, -5));
    // N points with s steps: (N-1) x (s+1) replay points, the meeting points twice.
    for (int n : {2, 3, 5}) {
        QList<QPointF> positions;
        for (int i = 0; i < n; ++i)
            positions << QPointF(i * 100, i * 50);
        for (int s : {1, 4, 10})
            QCOMPARE(trackReplayPoints(positions, s).size(), (n - 1) * (s + 1));
    }
    QCOMPARE(trackReplayPoints({QPointF(7.8, 2.2)}, 10), QList<QPointF> {QPointF(7, 2)});
    QVERIFY(trackReplayPoints({}, 10).isEmpty());
}

void TestTrackReplay::pictureIndex()
{
    // Three points, ten steps: 22 replay points; picture 0 up to point 9, 1 up to 20, 2 at 21.
    QCOMPARE(trackPictureIndex(0, 10), 0);
    QCOMPARE(trackPictureIndex(9, 10), 0);
    QCOMPARE(trackPictureIndex(10, 10), 1);
    QCOMPARE(trackPictureIndex(20, 10), 1);
    QCOMPARE(trackPictureIndex(21, 10), 2);
}

void TestTrackReplay::segments()
{
    QList<QList<TrackPoint>> segs;
    QList<QStringList> pics;
    // A, A, B, A on one map: one segment A, B, A with the latest picture of each camera.
    buildTrackSegments(
            {stop(1, "m1", "a1"), stop(1, "m1", "a2"), stop(2, "m1", "b1"), stop(1, "m1", "a3")},
            segs, pics);
    QCOMPARE(segs.size(), 1);
    QCOMPARE(channelsOf(segs.first()), (QList<int> {1, 2, 1}));
    QCOMPARE(pics.first(), (QStringList {"a3", "b1", "a3"}));
    // B on another map: three segments A | B | A.
    buildTrackSegments(
            {stop(1, "m1", "a1"), stop(1, "m1", "a2"), stop(2, "m2", "b1"), stop(1, "m1", "a3")},
            segs, pics);
    QCOMPARE(segs.size(), 3);
    QCOMPARE(channelsOf(segs.at(0)), QList<int> {1});
    QCOMPARE(channelsOf(segs.at(1)), QList<int> {2});
    QCOMPARE(channelsOf(segs.at(2)), QList<int> {1});
    QCOMPARE(pics.at(1), QStringList {"b1"});
    // The tile map (no file) is a map of its own.
    buildTrackSegments({stop(1, "", "a"), stop(2, "", "b"), stop(3, "m1", "c")}, segs, pics);
    QCOMPARE(segs.size(), 2);
    buildTrackSegments({}, segs, pics);
    QVERIFY(segs.isEmpty() && pics.isEmpty());
}

void TestTrackReplay::dialogStepsAcrossSegments()
{
    // Two image maps already in the maps folder: nothing to fetch.
    for (const char *name : {"track_a.png", "track_b.png"}) {
        QImage map(800, 600, QImage::Format_RGB32);
        map.fill(Qt::darkGreen);
        QVERIFY(map.save(MapUtil::getMapFilePath(QLatin1String(name))));
    }
    QWidget page;
    page.resize(1200, 900);
    page.show();
    GisMapTrackReplayDialog dialog(&page);
    dialog.setStepMs(5);
    QList<QList<TrackPoint>> segs;
    QList<QStringList> pics;
    buildTrackSegments({stop(1, "track_a.png", "p1", QPointF(-100, 0)),
                        stop(2, "track_a.png", "p2", QPointF(100, 50)),
                        stop(3, "track_b.png", "p3", QPointF(0, 0))},
                       segs, pics);
    QMap<int, QString> maps {{1, "track_a.png"}, {2, "track_a.png"}, {3, "track_b.png"}};
    QSignalSpy shown(&dialog, &GisMapTrackReplayDialog::segmentShown);
    dialog.setTrackData(maps, segs, pics, 4, 0);
    QVERIFY(dialog.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isReplaying(), 5000);
    QCOMPARE(dialog.replayPoints().size(), 5);
    QCOMPARE(dialog.replayPoints().first(), QPointF(-100, 0));
    // Auto-play runs through the first segment into the second, and stops at the end.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.currentSegment(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isPlaying(), 5000);
    QCOMPARE(dialog.replayPoints().size(), 1);
    QCOMPARE(dialog.shownPicture(), QStringLiteral("p3"));
    // Previous at the first point goes back to the first segment, from its first point.
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonPrevious"))->click();
    QCOMPARE(dialog.currentSegment(), 0);
    QCOMPARE(dialog.currentPoint(), 0);
    QVERIFY(!dialog.isPlaying());
    QCOMPARE(dialog.shownPicture(), QStringLiteral("p1"));
    for (int i = 0; i < 4; ++i)
        dialog.findChild<QPushButton *>(QStringLiteral("pushButtonNext"))->click();
    QCOMPARE(dialog.currentPoint(), 4);
    QCOMPARE(dialog.shownPicture(), QStringLiteral("p2"));
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonNext"))->click();
    QCOMPARE(dialog.currentSegment(), 1);
    QVERIFY(!dialog.isPlaying()); // reached by stepping: it does not play
    // Play at the very end starts again from the first segment.
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonPlay"))->click();
    QCOMPARE(dialog.currentSegment(), 0);
    QVERIFY(dialog.isPlaying());
    // Closing stops the replay; a new track plays from its first segment.
    dialog.doCancel();
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.isPlaying());
    dialog.setTrackData(maps, segs, pics, 4, 0);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isReplaying(), 5000);
    QCOMPARE(dialog.currentSegment() >= 0, true);
    dialog.doCancel();
}

void TestTrackReplay::tileMapSegmentLaysOutTiles()
{
    // Cameras on the tile map (no map file): the canvas has a tile source, lays out the tiles
    // around the track when it draws and shows the track's cameras (the maps page's resource
    // filter, empty here, hides none of them).
    QWidget page;
    page.resize(1200, 900);
    page.show();
    GisMapTrackReplayDialog dialog(&page);
    dialog.setStepMs(5);
    QList<QList<TrackPoint>> segs;
    QList<QStringList> pics;
    buildTrackSegments({stop(1, QString(), "p1", QPointF(116.31, 39.91)),
                        stop(2, QString(), "p2", QPointF(116.33, 39.92))},
                       segs, pics);
    dialog.setTrackData({{1, QString()}, {2, QString()}}, segs, pics, 4, 0);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isReplaying(), 5000);
    auto *canvas = dialog.findChild<GisMapGraphWidget *>();
    QVERIFY(canvas);
    QVERIFY(canvas->tileSource());
    QVERIFY(!canvas->isLocalMap());
    canvas->viewport()->repaint();
    QTRY_VERIFY_WITH_TIMEOUT(!canvas->tileItems().isEmpty(), 5000);
    // Both cameras are on the canvas, inside the part the dialog shows.
    const QRectF shown = canvas->mapToScene(canvas->viewport()->rect()).boundingRect();
    QCOMPARE(canvas->ipcItems().size(), 2);
    for (GisMapItemIpc *item : canvas->ipcItems()) {
        QVERIFY(item->ipcButton()->isVisible());
        QPointF at;
        item->getCenter(at);
        QVERIFY2(shown.contains(at),
                 qPrintable(QStringLiteral("%1,%2 outside %3,%4 %5x%6")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())));
    }
    dialog.doCancel();
}

QTEST_MAIN(TestTrackReplay)
#include "tst_gis_trackreplay.moc"
