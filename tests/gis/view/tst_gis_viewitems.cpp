// What the map view does with its items: the resource filter (type 6 shown as 1, online and
// offline, view sectors, an empty type list hiding all), the grouping of overlapping cameras
// (the smallest id carries the count; zoomed in while editing they show one by one), an area
// rectangle selecting cameras on its very edge, a camera dropped from the device tree
// reported with its longitude and latitude, entries at (0, 0), the blinking of an alarm, and
// names that keep clear of one another and of the icons.

#include "gis/items/GisMapGraphIpcButton.h"
#include "gis/items/GisMapGraphicSubMapButton.h"
#include "gis/items/GisMapItemIpc.h"
#include "gis/items/GisMapItemLabel.h"
#include "gis/tiles/MapTileSource.h"
#include "gis/view/GisMapGraphWidget.h"
#include "gis/view/GisMapLabelLayout.h"

#include "resources/KtResources.h"
#include "tests/gis/GisTestCache.h"

#include <algorithm>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Exercises GisMapGraphWidget as a whole: the tests fill a view through setMapInfo() or
// setGisMapInfo(), act on it through its slots, alarm calls or drop events, and then read back the
// items or the emitted signals. Picture maps place entries in scene coordinates, GIS maps by
// longitude and latitude, which the tile source converts for the current zoom level. Grouping
// needs an order: the filter is set first, then the centre and zoom, and updateIpcDisplay() last.
// All tests share the five cameras that initTestCase() puts into the client cache.
ResourcesSettingDialog::ResourcesFilter filterOf(QList<int> types, bool online = true,
                                                 bool offline = true, bool area = true)
{
    ResourcesSettingDialog::ResourcesFilter f;
    f.typeList = types;
    f.online = online;
    f.offline = offline;
    f.showArea = area;
    return f;
}

// Builds an entry whose sector opens to the right, with both handles at fixed offsets from the
// camera. toPoint() rounds them: a camera at (114.3, 30.56) gets (214, 76) and (214, -14).
GisCameraEntry camera(int id, QPointF at)
{
    GisCameraEntry e;
    e.channelId = id;
    e.name = QStringLiteral("cam %1").arg(id);
    e.position = at;
    e.point1 = (at + QPointF(100, 45)).toPoint();
    e.point2 = (at + QPointF(100, -45)).toPoint();
    return e;
}

// A drop as the application delivers it: a drag enters first (which makes the viewport the
// drop's target), then the drop.
void dropOn(QWidget *viewport, const QPoint &at, QMimeData *mime)
{
    // Both events are sent, not posted, so the view has handled them when dropOn() returns and
    // callers can check their signal spies at once. The mime data stays with the caller and has to
    // live until then.
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
}

} // namespace

class TestGisViewItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void filterState_data();
    void filterState();
    void overlappingCamerasAreGrouped();
    void areaIncludesItsEdges();
    void dropReportsLongitudeAndLatitude();
    void dropsOfGroupsAndMapsAreIgnored();
    void entriesAtTheOrigin();
    void positionsSurviveZoomChanges();
    void alarmBlinksTheCamera();
    void namesKeepClearOfOtherNamesAndIcons();
    void aSubMapNameIsNotTakenForAGroupsName();

private:
    QTemporaryDir m_dir;
};

// The third argument is the channel id, the fourth the type and the fifth the online state. The
// filter tests depend on the exceptions: 13 has type 6, 14 is offline and 15 has type 4. Channels
// 42 and 99 must stay unknown.
void TestGisViewItems::initTestCase()
{
    ktInitResources();
    MapTileSource::setCacheRoot(m_dir.path());
    gis_test::resetClient();
    gis_test::addCamera(1, "C1", 7, 1, 1);
    gis_test::addCamera(2, "C2", 12, 1, 1);
    gis_test::addCamera(3, "C3", 13, 6, 1);
    gis_test::addCamera(4, "C4", 14, 1, 0);
    gis_test::addCamera(5, "C5", 15, 4, 1);
}

void TestGisViewItems::cleanupTestCase()
{
    MapTileSource::setCacheRoot(QString());
}

// The expected mode is 0 for the icon alone, 1 for the icon with its sector and 2 for hidden. A
// hidden camera yields the online flag 1 whatever its real state, as the row with the offline
// channel 14 shows.
void TestGisViewItems::filterState_data()
{
    QTest::addColumn<int>("channelId");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<bool>("area");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("onlineFlag");
    QTest::newRow("listed, online, with sector")
            << 7 << QList<int> {1} << true << true << true << 1 << 1;
    QTest::newRow("listed, online, no sector")
            << 7 << QList<int> {1} << true << true << false << 0 << 1;
    QTest::newRow("type 6 shown as 1") << 13 << QList<int> {1} << true << true << true << 1 << 1;
    // Type 6 is looked up in the list as type 1, so a list holding just 4 hides it.
    QTest::newRow("type 6 without 1") << 13 << QList<int> {4} << true << true << true << 2 << 1;
    QTest::newRow("offline shown offline")
            << 14 << QList<int> {1} << true << true << true << 1 << 0;
    QTest::newRow("offline hidden") << 14 << QList<int> {1} << true << false << true << 2 << 1;
    QTest::newRow("online hidden") << 7 << QList<int> {1} << false << true << true << 2 << 1;
    QTest::newRow("empty type list hides all")
            << 7 << QList<int>() << true << true << true << 2 << 1;
    QTest::newRow("unknown channel") << 99 << QList<int> {1} << true << true << true << 2 << 1;
}

// No map is loaded: filterState() works from the filter and the client cache alone, so it can be
// asked about a channel that has no item.
void TestGisViewItems::filterState()
{
    QFETCH(int, channelId);
    QFETCH(QList<int>, types);
    QFETCH(bool, online);
    QFETCH(bool, offline);
    QFETCH(bool, area);
    QFETCH(int, mode);
    QFETCH(int, onlineFlag);
    GisMapGraphWidget view;
    view.slotResourceFilter(filterOf(types, online, offline, area));
    const QPair<int, int> state = view.filterState(channelId);
    QCOMPARE(state.first, mode);
    QCOMPARE(state.second, onlineFlag);
}

void TestGisViewItems::overlappingCamerasAreGrouped()
{
    GisMapGraphWidget view;
    view.resize(800, 600);
    view.slotResourceFilter(filterOf({1}));
    view.setGisMapInfo({}, {}, true);
    view.setCenterAndZoom(QPointF(114.3, 30.56), 10);
    // Camera 12 is added first on purpose: the group must be led by the smallest id, not by the
    // first entry. At level 10 a degree of longitude is about 728 pixels wide, so the two lie less
    // than a tenth of a pixel apart.
    view.addIpcItems({camera(12, QPointF(114.3, 30.56)), camera(7, QPointF(114.3001, 30.5601))},
                     true);
    view.updateIpcDisplay();
    GisMapItemIpc *seven = view.ipcItems().value(7);
    GisMapItemIpc *twelve = view.ipcItems().value(12);
    QVERIFY(seven->ipcButton()->isVisible());
    QVERIFY(seven->ipcButton()->isGrouped());
    QCOMPARE(seven->ipcButton()->groupCount(), 2);
    QVERIFY(!(seven->ipcButton()->flags() & QGraphicsItem::ItemIsMovable));
    QVERIFY(!twelve->ipcButton()->isVisible());
    // A device's state changed (the page refreshes what shows): the group stays a group.
    view.refreshIpcVisibility();
    QVERIFY(seven->ipcButton()->isVisible() && seven->ipcButton()->isGrouped());
    QVERIFY(!twelve->ipcButton()->isVisible() && !twelve->nameLabel()->isVisible());
    // A camera the filter leaves out joins no group.
    view.addIpcItems({camera(15, QPointF(114.3002, 30.5602))}, true);
    view.updateIpcDisplay();
    QCOMPARE(seven->ipcButton()->groupCount(), 2);
    QVERIFY(!view.ipcItems().value(15)->ipcButton()->isVisible());
    // Zoomed in while editing: each shows and moves on its own.
    view.setEditMode(1);
    // At level 15 a degree of longitude is about 23,300 pixels, so the cameras are still just 2.3
    // pixels apart and overlap. It is edit mode that separates them here, not the distance.
    view.setCenterAndZoom(QPointF(114.3, 30.56), 15);
    view.updateIpcDisplay();
    QVERIFY(seven->ipcButton()->isVisible() && !seven->ipcButton()->isGrouped());
    QVERIFY(twelve->ipcButton()->isVisible());
    QVERIFY(seven->ipcButton()->flags() & QGraphicsItem::ItemIsMovable);
    // Outside edit mode the grouping stays at every level where they overlap.
    view.setEditMode(0);
    view.setCenterAndZoom(QPointF(114.3, 30.56), 10);
    view.updateIpcDisplay();
    QVERIFY(seven->ipcButton()->isGrouped());
}

// The selection runs from 0 to 100 on both axes. Camera 7 lies on the right edge and 13 on the
// corner, so both count; 12 is one unit outside. Camera 99 lies inside but is left out.
void TestGisViewItems::areaIncludesItsEdges()
{
    GisMapGraphWidget view;
    view.setMapInfo(QString(), {},
                    {camera(7, QPointF(100, 50)), camera(12, QPointF(101, 50)),
                     camera(13, QPointF(0, 0)), camera(99, QPointF(10, 10))},
                    true);
    QSignalSpy opened(&view, &GisMapGraphWidget::signalOpenSelectDialog);
    view.slotSelectFinished(QRectF(0, 0, 100, 100));
    QCOMPARE(opened.count(), 1);
    const auto rows = opened.first().at(0).value<QList<AreaSelectUnitWidget::Param>>();
    QList<int> ids;
    for (const AreaSelectUnitWidget::Param &p : rows)
        ids << p.channelId;
    // The test does not depend on the order of the rows, so the ids are sorted before the
    // comparison.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, QList<int>({7, 13})); // 99 is unknown to the cache
    // Rows are numbered from 1, so the last number equals the count, here 2.
    QCOMPARE(rows.last().number, rows.size());
    view.slotSelectFinished(QRectF(500, 500, 10, 10));
    QCOMPARE(opened.count(), 1); // nothing inside: no dialog
}

void TestGisViewItems::dropReportsLongitudeAndLatitude()
{
    GisMapGraphWidget view;
    view.resize(800, 600);
    view.setGisMapInfo({}, {}, true);
    view.setCenterAndZoom(QPointF(116.4, 39.9), 12);
    // Drops are accepted in edit mode, so it is switched on before the events are sent.
    view.setEditMode(1);
    QVERIFY(view.acceptDrops());
    Node node;
    node.id = 7;
    node.type = 1;
    node.name = QStringLiteral("C1");
    QMimeData mime;
    // The device tree's payload travels as colour data: a list of variants, each holding a Node.
    mime.setColorData(QVariantList {QVariant::fromValue(node)});
    QSignalSpy added(&view, &GisMapGraphWidget::signalAddDev);
    const QPoint at(400, 300);
    dropOn(view.viewport(), at, &mime);
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().at(0).value<Node>().id, 7);
    // The expected position is worked out from the same viewport point through mapToScene() and
    // the tile source, at the level the view really shows.
    const QPointF expected =
            view.tileSource()->sceneToLonLat(view.mapToScene(at), view.zoomLevel());
    const QPointF got = added.first().at(1).toPointF();
    QVERIFY(qAbs(got.x() - expected.x()) < 1e-9 && qAbs(got.y() - expected.y()) < 1e-9);
    // The check above uses the view's own conversion on both sides. This one ties the result to a
    // known place: (400, 300) is the middle of the 800 x 600 view, which was centred on 116.4.
    QVERIFY(qAbs(got.x() - 116.4) < 0.1);
}

// A drop counts only if it carries exactly one device. Four drops are refused: a node of type 0, a
// map, two devices at once, and data that holds no nodes at all.
void TestGisViewItems::dropsOfGroupsAndMapsAreIgnored()
{
    GisMapGraphWidget view;
    view.setMapInfo(QString(), {}, {}, true);
    view.setEditMode(1);
    QSignalSpy added(&view, &GisMapGraphWidget::signalAddDev);
    for (int type : {0, int(Node::KindMap)}) {
        Node node;
        node.id = 3;
        node.type = type;
        QMimeData mime;
        mime.setColorData(QVariantList {QVariant::fromValue(node)});
        dropOn(view.viewport(), QPoint(10, 10), &mime);
    }
    Node a;
    a.id = 1;
    a.type = 1;
    QMimeData two;
    // The node is of a kind that is accepted when dropped alone, so the number of nodes is the
    // sole reason for refusing it.
    two.setColorData(QVariantList {QVariant::fromValue(a), QVariant::fromValue(a)});
    dropOn(view.viewport(), QPoint(10, 10), &two);
    QMimeData foreign;
    foreign.setText(QStringLiteral("hello"));
    dropOn(view.viewport(), QPoint(10, 10), &foreign);
    QCOMPARE(added.count(), 0);
}

// The two kinds of entry treat (0, 0) differently. A camera really stands at longitude and
// latitude 0, whereas for a sub-map it means that no position was set, and the default longitude
// and latitude are used.
void TestGisViewItems::entriesAtTheOrigin()
{
    GisMapGraphWidget view;
    view.setGisMapInfo({GisSubMapEntry {5, QStringLiteral("Plant"), QPointF(0, 0)}},
                       {camera(7, QPointF(0, 0))}, true);
    const auto source = view.tileSource();
    const quint8 z = view.zoomLevel();
    QPointF centre;
    view.ipcItems().value(7)->getCenter(centre);
    const QPointF cameraLonLat = source->sceneToLonLat(centre, z);
    QVERIFY(qAbs(cameraLonLat.x()) < 1e-6 && qAbs(cameraLonLat.y()) < 1e-6);
    const QPointF subLonLat = source->sceneToLonLat(view.subMapButtons().value(5)->pos(), z);
    QVERIFY(qAbs(subLonLat.x() - GisMapGraphWidget::kDefaultLongitude) < 1e-6);
    QVERIFY(qAbs(subLonLat.y() - GisMapGraphWidget::kDefaultLatitude) < 1e-6);
}

// Scene positions double with each zoom level, so items must be placed anew at each change. The
// levels go up and then down to 5, where one pixel is about 0.044 degrees: a position rounded to
// pixels on the way would miss the tolerance of 1e-6 by far.
void TestGisViewItems::positionsSurviveZoomChanges()
{
    GisMapGraphWidget view;
    view.resize(800, 600);
    view.setGisMapInfo({}, {camera(7, QPointF(116.3, 39.9))}, true);
    view.setCenterAndZoom(QPointF(116.3, 39.9), 8);
    for (int z : {12, 17, 5}) {
        view.setCenterAndZoom(QPointF(116.3, 39.9), z);
        QPointF centre;
        view.ipcItems().value(7)->getCenter(centre);
        const QPointF lonLat = view.tileSource()->sceneToLonLat(centre, view.zoomLevel());
        QVERIFY2(qAbs(lonLat.x() - 116.3) < 1e-6 && qAbs(lonLat.y() - 39.9) < 1e-6,
                 qPrintable(QStringLiteral("zoom %1").arg(z)));
    }
}

void TestGisViewItems::alarmBlinksTheCamera()
{
    GisMapGraphWidget view;
    view.setMapInfo(QString(), {}, {camera(7, QPointF(10, 10))}, true);
    view.startAlarm(7);
    QVERIFY(view.ipcItems().value(7)->isBlinking());
    // Read before the event loop runs, so no blink has been used up yet and the full ten remain.
    QCOMPARE(view.ipcItems().value(7)->blinksLeft(), 10);
    view.stopAlarm(7);
    QVERIFY(!view.ipcItems().value(7)->isBlinking());
    // Nothing is compared here; the call just has to return normally for a channel without an
    // item.
    view.startAlarm(42); // not on the map: only logged
}

void TestGisViewItems::namesKeepClearOfOtherNamesAndIcons()
{
    GisMapGraphWidget view;
    view.resize(800, 600);
    // Two cameras closer than their names are wide, a third on its own.
    GisCameraEntry a = camera(7, QPointF(0, 0));
    // Icons 64 wide at a distance of 70 leave a gap of 6 between them, far too little for two long
    // names side by side below.
    GisCameraEntry b = camera(8, QPointF(70, 0));
    GisCameraEntry c = camera(9, QPointF(400, 300));
    a.name = QStringLiteral("North gate entrance");
    b.name = QStringLiteral("North gate exit lane");
    view.setMapInfo(QString(), {}, {a, b, c}, false);
    GisMapItemLabel *first = view.ipcItems().value(7)->nameLabel();
    GisMapItemLabel *second = view.ipcItems().value(8)->nameLabel();
    GisMapItemLabel *alone = view.ipcItems().value(9)->nameLabel();
    QVERIFY(first->isVisible() && second->isVisible());
    QVERIFY(!first->sceneBoundingRect().intersects(second->sceneBoundingRect()));
    QVERIFY(!first->sceneBoundingRect().intersects(GisMapLabelLayout::iconRect(b.position)));
    QVERIFY(!second->sceneBoundingRect().intersects(GisMapLabelLayout::iconRect(a.position)));
    // A name with room keeps its place, centred under its icon, above the icons.
    QCOMPARE(alone->side(), GisMapItemLabel::Below);
    QVERIFY(qAbs(alone->sceneBoundingRect().center().x() - 400) < 1e-6);
    QVERIFY(alone->zValue() > view.ipcItems().value(9)->ipcButton()->zValue());
    // The name follows its camera when it is dragged.
    emit view.ipcItems().value(9)->ipcButton()->signalPositionChanged(QPointF(500, 350));
    QVERIFY(qAbs(alone->sceneBoundingRect().center().x() - 500) < 1e-6);
    // The new centre is at y = 350, so a top edge beyond it shows that the name is still below the
    // icon after the move.
    QVERIFY(alone->sceneBoundingRect().top() > 350);
}

// The sub-map lies exactly on camera 7, which leads the group with 12. Names in a group are
// hidden, but the sub-map's name belongs to no camera and has to stay visible, in a place clear of
// the bubble.
void TestGisViewItems::aSubMapNameIsNotTakenForAGroupsName()
{
    GisMapGraphWidget view;
    view.resize(800, 600);
    view.slotResourceFilter(filterOf({1}));
    const QPointF at(114.3, 30.56);
    view.setGisMapInfo({GisSubMapEntry {5, QStringLiteral("SitePlan"), at}},
                       {camera(7, at), camera(12, QPointF(114.3001, 30.5601))}, true);
    view.setCenterAndZoom(at, 10);
    view.updateIpcDisplay();
    GisMapGraphIpcButton *group = view.ipcItems().value(7)->ipcButton();
    QVERIFY(group->isVisible() && group->isGrouped());
    GisMapItemLabel *name = view.subMapButtons().value(5)->nameLabel();
    QVERIFY(name->isVisible());
    QCOMPARE(name->anchor(), view.subMapButtons().value(5)->pos());
    // The map's name stands beside its own icon, clear of the group's bubble.
    QVERIFY(!name->sceneBoundingRect().intersects(GisMapLabelLayout::iconRect(group->pos())));
    // The map's icon stays on top of the group's bubble: a press there reaches the map.
    QGraphicsItem *top = nullptr;
    // The descending order lists the topmost item first, so the first hit that is not a name is
    // the item that would receive a mouse press.
    for (QGraphicsItem *item : view.scene()->items(view.subMapButtons().value(5)->pos(),
                                                   Qt::IntersectsItemShape, Qt::DescendingOrder))
        if (item->type() != GisMapItemLabel::Type && !top)
            top = item;
    // QCOMPARE needs the same type on both sides, and the cast also makes the pointers comparable
    // as QGraphicsItem addresses.
    QCOMPARE(top, static_cast<QGraphicsItem *>(view.subMapButtons().value(5)));
    // It goes with its map.
    view.removeSubMapItems({5});
    // The whole scene is searched, because a name left behind could no longer be reached through
    // subMapButtons().
    for (QGraphicsItem *item : view.scene()->items())
        if (item->type() == GisMapItemLabel::Type)
            QVERIFY(static_cast<GisMapItemLabel *>(item)->toPlainText() != "SitePlan");
}

QTEST_MAIN(TestGisViewItems)
#include "tst_gis_viewitems.moc"
