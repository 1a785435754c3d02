// The items on the map: a camera's view sector (its pie and the icon turned along it), a
// handle dragged keeping the sector symmetric, the camera pictures and their blinking, the
// group count ("99+"), and moves by code that report nothing.

#include "gis/items/GisMapGraphButton.h"
#include "gis/items/GisMapGraphIpcButton.h"
#include "gis/items/GisMapGraphicSubMapButton.h"
#include "gis/items/GisMapItemIpc.h"
#include "gis/items/GisMapItemLabel.h"
#include "gis/items/GisMapMonitorArea.h"
#include "gis/view/GisMapLabelLayout.h"

#include "resources/KtResources.h"
#include "tests/gis/GisTestCache.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

// Drives the map's items and the label layout directly, without a GisMapGraphWidget, so a failure
// here points at an item and not at the view. initTestCase() fills the shared client cache once,
// and the later tests refer to those cameras by channel id. A mouse drag is imitated by emitting a
// button's signalPositionChanged by hand. Timed blinking runs on the event loop and is awaited
// with the QTRY macros, while the picture sequence itself is stepped by direct calls.
class TestGisMapItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void sectorPieAndIconTurn();
    void draggingAHandleKeepsTheRadiusOnBothSides();
    void typeNumbers();
    void picturesByChannelType_data();
    void picturesByChannelType();
    void blinking();
    void offlineCameraBlinksAndStaysOffline();
    void groupCount_data();
    void groupCount();
    void movesByCodeReportNothing();
    void showStates();
    void labelPlaces_data();
    void labelPlaces();
};

// The cache is emptied first, so that only these six channels are known. The third argument is the
// channel id that the tests use and the fourth its type: channel 15 has the type 999 and channel
// 16 the type 7, to reach the fallback pictures. Channel 99 must stay out, since a data row relies
// on it being unknown.
void TestGisMapItems::initTestCase()
{
    ktInitResources();
    gis_test::resetClient();
    gis_test::addCamera(1, "C1", 11, 1);
    gis_test::addCamera(2, "C2", 12, 4);
    gis_test::addCamera(3, "C3", 13, 14);
    gis_test::addCamera(4, "C4", 14, 16);
    gis_test::addCamera(5, "C5", 15, 999);
    gis_test::addCamera(6, "C6", 16, 7);
}

void TestGisMapItems::sectorPieAndIconTurn()
{
    double start = 0;
    double span = 0;
    // Scene y grows downwards while pie angles grow counterclockwise, so (100, 45) lies at -24.23
    // degrees, which is 335.77. The span is twice 24.23, or 48.46.
    GisMapMonitorArea::pieAngles(QPointF(0, 0), QPointF(100, 45), QPointF(100, -45), start, span);
    QVERIFY2(qAbs(start - 335.77) < 0.01, qPrintable(QString::number(start)));
    QVERIFY2(qAbs(span - 48.46) < 0.01, qPrintable(QString::number(span)));
    // The bisector is 335.77 + 24.23 = 360 degrees. An item's rotation runs clockwise, hence the
    // opposite sign: -360. The value is not reduced to 0, and the comparison depends on that.
    QVERIFY(qAbs(GisMapMonitorArea::iconRotation(QPointF(0, 0), QPointF(100, 45),
                                                 QPointF(100, -45)) +
                 360.0) < 1e-9);
    // Handles stored the other way round: the same narrow sector, not the rest of the circle.
    GisMapMonitorArea::pieAngles(QPointF(0, 0), QPointF(100, -45), QPointF(100, 45), start, span);
    QVERIFY2(qAbs(start - 335.77) < 0.01, qPrintable(QString::number(start)));
    QVERIFY2(qAbs(span - 48.46) < 0.01, qPrintable(QString::number(span)));
    // Painting turns the camera icon along the bisector.
    QGraphicsScene scene(-300, -300, 600, 600);
    QGraphicsView view(&scene);
    view.resize(600, 600);
    GisMapItemIpc camera(&view, QPointF(0, 0), QPoint(0, 100), QPoint(100, 0), 11, "C1");
    QImage target(600, 600, QImage::Format_ARGB32);
    QPainter painter(&target);
    // The view is never shown, so no paint event would come by itself. This render paints the
    // items synchronously, and the rotation may be read only after it.
    scene.render(&painter);
    painter.end();
    // Sector from (0,100) (270 deg) to (100,0) (0 deg): bisector at 315 deg.
    QVERIFY2(qAbs(camera.ipcButton()->rotation() + 315.0) < 1e-6,
             qPrintable(QString::number(camera.ipcButton()->rotation())));
}

// The dragged handle sets a new radius, and the other one keeps its direction but takes over that
// radius. The item has to report this as one change, not as one per handle.
void TestGisMapItems::draggingAHandleKeepsTheRadiusOnBothSides()
{
    QGraphicsScene scene(-300, -300, 600, 600);
    QGraphicsView view(&scene);
    GisMapItemIpc camera(&view, QPointF(0, 0), QPoint(100, 45), QPoint(100, -45), 11, "C1");
    QSignalSpy changed(&camera, &GisMapItemIpc::signalIpcInfoChanged);
    emit camera.firstHandle()->signalPositionChanged(QPointF(0, 200)); // as a mouse drag does
    QCOMPARE(changed.count(), 1);
    // The second handle pointed to (100, -45), at a distance of 109.66. The drag to (0, 200) makes
    // the radius 200, a factor of 1.8238, which gives (182.38, -82.07).
    const QPointF second = camera.secondPoint();
    QVERIFY2(qAbs(second.x() - 182.38) < 0.01 && qAbs(second.y() + 82.07) < 0.01,
             qPrintable(QStringLiteral("%1,%2").arg(second.x()).arg(second.y())));
    QCOMPARE(camera.secondHandle()->pos(), second);
    // Arguments 2 and 3 of the signal carry the two handles. They are compared as whole points, so
    // (182.38, -82.07) becomes (182, -82).
    QCOMPARE(changed.first().at(2).toPoint(), QPoint(0, 200));
    QCOMPARE(changed.first().at(3).toPoint(), QPoint(182, -82));
    // Moving the camera carries its handles along.
    emit camera.ipcButton()->signalPositionChanged(QPointF(10, 20));
    // The handle at (0, 200) is shifted by the camera's move of (10, 20).
    QCOMPARE(camera.firstPoint(), QPointF(10, 220));
    QCOMPARE(camera.nameLabel()->anchor(), QPointF(10, 20));
    QVERIFY(qAbs(camera.nameLabel()->sceneBoundingRect().center().x() - 10) < 1e-6);
}

// The numbers count up from QGraphicsItem::UserType, which is 65536. They must stay distinct,
// because code tells scene items apart by type() before it casts them.
void TestGisMapItems::typeNumbers()
{
    QCOMPARE(int(GisMapGraphButton::Type), 65537);
    QCOMPARE(int(GisMapGraphIpcButton::Type), 65538);
    QCOMPARE(int(GisMapGraphicSubMapButton::Type), 65539);
    QCOMPARE(int(GisMapMonitorArea::Type), 65540);
    GisMapGraphButton handle(nullptr, QPointF(), 0, QString());
    // The rectangle is symmetric about the origin (-25 to 25, -30 to 30), so a button's pos() is
    // the centre of its icon.
    QCOMPARE(handle.boundingRect(), QRectF(-25, -30, 50, 60));
    QCOMPARE(handle.zValue(), 4.0);
}

// The base is the file name without its state suffix; the test adds the suffixes for the disabled
// and the two alarm pictures. A type without a picture of its own (7) and a channel missing from
// the cache both fall back to the generic camera.
void TestGisMapItems::picturesByChannelType_data()
{
    QTest::addColumn<int>("channelId");
    QTest::addColumn<QString>("base");
    QTest::newRow("camera") << 11 << "map_device";
    QTest::newRow("dome") << 12 << "map_deviceIPdome";
    QTest::newRow("thermal") << 13 << "map_deviceThermoDetector";
    QTest::newRow("plate") << 14 << "map_deviceFaceDetect";
    QTest::newRow("other device") << 15 << "map_deviceOtherDevice";
    QTest::newRow("type 7: the generic camera") << 16 << "map_device";
    QTest::newRow("unknown channel") << 99 << "map_device";
}

void TestGisMapItems::picturesByChannelType()
{
    QFETCH(int, channelId);
    QFETCH(QString, base);
    GisMapGraphIpcButton button(nullptr, QPointF(), channelId, QString());
    const QString dir = QStringLiteral(":/images/default/map/");
    QCOMPARE(button.normalPicture(), dir + base + QStringLiteral(".png"));
    QCOMPARE(button.disabledPicture(), dir + base + QStringLiteral("_disabled.png"));
    QCOMPARE(button.alarmPicture(), dir + base + QStringLiteral("_alarm.png"));
    QCOMPARE(button.secondAlarmPicture(), dir + base + QStringLiteral("_alarm2.png"));
    QCOMPARE(button.currentPicture(), button.normalPicture());
    // Correct names would not reveal a picture missing from the resources, so all four are loaded
    // as well; QPixmap is null when loading fails.
    for (const QString &p : {button.normalPicture(), button.disabledPicture(),
                             button.alarmPicture(), button.secondAlarmPicture()})
        QVERIFY2(!QPixmap(p).isNull(), qPrintable(p));
}

// Steps the pictures by hand, without a timer or a scene. A single camera alternates between its
// two alarm pictures, starting with the first, and returns to the normal one when the alarm ends.
void TestGisMapItems::blinking()
{
    GisMapGraphIpcButton button(nullptr, QPointF(), 11, QString());
    button.toggleAlarmIcon();
    QCOMPARE(button.currentPicture(), button.alarmPicture());
    button.toggleAlarmIcon();
    QCOMPARE(button.currentPicture(), button.secondAlarmPicture());
    button.toggleAlarmIcon();
    QCOMPARE(button.currentPicture(), button.alarmPicture());
    button.endAlarmIcon();
    QCOMPARE(button.currentPicture(), button.normalPicture());
    // From here the button stands for a group, which has a different pair: its alarm picture
    // alternates with its normal one.
    button.setGroupCount(3);
    button.toggleAlarmIcon();
    QVERIFY(button.currentPicture().endsWith(QLatin1String("map_devices_alarm.png")));
    button.toggleAlarmIcon();
    QVERIFY(button.currentPicture().endsWith(QLatin1String("map_devices_normal.png")));
}

// Which part blinks depends on the show state. With a sector, the sector turns red and the offline
// icon is left alone; without one, the icon itself has to show the alarm. In both cases the
// offline picture must be back afterwards.
void TestGisMapItems::offlineCameraBlinksAndStaysOffline()
{
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    GisMapItemIpc camera(&view, QPointF(0, 0), QPoint(100, 45), QPoint(100, -45), 11, "C1");
    camera.setShowState(1, 0); // shown with sector, offline
    QCOMPARE(camera.ipcButton()->currentPicture(), camera.ipcButton()->disabledPicture());
    camera.startAlarm(2);
    QVERIFY(camera.isBlinking());
    // The colour changes on a timer, so the test waits for it. The alarm has just two blinks,
    // which lets it run out by itself within the next wait.
    QTRY_COMPARE_WITH_TIMEOUT(camera.monitorArea()->color(), QColor(Qt::red), 1500);
    QCOMPARE(camera.ipcButton()->currentPicture(), camera.ipcButton()->disabledPicture());
    QTRY_VERIFY_WITH_TIMEOUT(!camera.isBlinking(), 3000);
    // The end of the blinking leaves it shown offline, as it still is.
    QCOMPARE(camera.ipcButton()->currentPicture(), camera.ipcButton()->disabledPicture());
    // Without a sector (GIS maps) the offline camera's icon blinks.
    GisMapItemIpc onTiles(&view, QPointF(0, 0), 11, "C1");
    onTiles.setShowState(0, 0);
    onTiles.startAlarm(2);
    QTRY_COMPARE_WITH_TIMEOUT(onTiles.ipcButton()->currentPicture(),
                              onTiles.ipcButton()->alarmPicture(), 1500);
    QTRY_VERIFY_WITH_TIMEOUT(!onTiles.isBlinking(), 3000);
    QCOMPARE(onTiles.ipcButton()->currentPicture(), onTiles.ipcButton()->disabledPicture());
    // Here the alarm is cut short: stopAlarm() must reset the sector to its resting blue at once,
    // without waiting for the remaining blinks.
    camera.startAlarm(10);
    camera.stopAlarm();
    QVERIFY(!camera.isBlinking());
    QCOMPARE(camera.monitorArea()->color(), QColor(Qt::blue));
}

void TestGisMapItems::groupCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("99") << 99 << "99";
    QTest::newRow("100") << 100 << "99+";
    QTest::newRow("2") << 2 << "2";
}

// The bubble writes counts up to 99 in full and shortens larger ones, so 100 is the first to read
// "99+". Setting an online state turns the button back into a single camera.
void TestGisMapItems::groupCount()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    GisMapGraphIpcButton button(nullptr, QPointF(), 11, QString());
    button.setGroupCount(count);
    QVERIFY(button.isGrouped());
    QCOMPARE(button.groupText(), text);
    button.setOnline(true);
    QVERIFY(!button.isGrouped());
}

// Only a drag may be reported as a change. If setPos() or setCenterPos() emitted too, positioning
// the items from code would look like an edit by the user.
void TestGisMapItems::movesByCodeReportNothing()
{
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    // The constructor puts the button into the view's scene, which then owns it; that is why it is
    // created with new and never deleted here.
    auto *button = new GisMapGraphicSubMapButton(&view, QPointF(1, 2), 5, "Plant");
    QCOMPARE(button->scene(), &scene);
    QSignalSpy moved(button, &GisMapGraphButton::signalPositionChanged);
    QSignalSpy subMap(button, &GisMapGraphicSubMapButton::signalSubMapInfoChanged);
    button->setPos(50, 60);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(subMap.count(), 0);
    // The map's name goes along and hides with it.
    QCOMPARE(button->nameLabel()->anchor(), QPointF(50, 60));
    button->setVisible(false);
    QVERIFY(!button->nameLabel()->isVisible());
    GisMapItemIpc camera(&view, QPointF(0, 0), 11, "C1");
    QSignalSpy info(&camera, &GisMapItemIpc::signalIpcInfoChanged);
    camera.setCenterPos(QPointF(30, 40));
    QCOMPARE(info.count(), 0);
    QPointF centre;
    // getCenter() returns the channel id and writes the position into its argument.
    QCOMPARE(camera.getCenter(centre), 11);
    QCOMPARE(centre, QPointF(30, 40));
}

// The first argument of setShowState() is the mode: 0 shows icon and name, 1 adds sector and
// handles, 2 hides the camera, 3 shows it as a group without its name. The second is the online
// flag in modes 0 and 1 but the number of cameras in mode 3, so 4 below is a count.
void TestGisMapItems::showStates()
{
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    GisMapItemIpc camera(&view, QPointF(0, 0), QPoint(100, 45), QPoint(100, -45), 11, "C1");
    camera.setShowState(0, 1);
    QVERIFY(camera.ipcButton()->isVisible() && camera.nameLabel()->isVisible());
    QVERIFY(!camera.monitorArea()->isVisible() && !camera.firstHandle()->isVisible());
    camera.setShowState(1, 1);
    QVERIFY(camera.monitorArea()->isVisible() && camera.secondHandle()->isVisible());
    camera.setShowState(2, 1);
    QVERIFY(!camera.ipcButton()->isVisible() && !camera.nameLabel()->isVisible());
    camera.setShowState(3, 4);
    QVERIFY(camera.ipcButton()->isVisible() && !camera.nameLabel()->isVisible());
    QCOMPARE(camera.ipcButton()->groupCount(), 4);
    camera.setMovable(false);
    QVERIFY(!(camera.ipcButton()->flags() & QGraphicsItem::ItemIsMovable));
    QVERIFY(!camera.ipcButton()->toolTip().isEmpty());
    camera.setMovable(true);
    QVERIFY(camera.firstHandle()->flags() & QGraphicsItem::ItemIsMovable);
    camera.removeFromScene();
    // The scene held nothing but this camera, so an icon, name, sector or handle left behind would
    // show up here.
    QVERIFY(scene.items().isEmpty());
}

void TestGisMapItems::labelPlaces_data()
{
    // Names 80 x 20 around icons 64 x 64 at the given centres; the first name's icon is icon 0.
    QTest::addColumn<QList<QPointF>>("icons");
    QTest::addColumn<QList<QPointF>>("names");
    QTest::addColumn<QList<int>>("sides");
    QTest::addColumn<QList<bool>>("clear");
    using S = GisMapItemLabel;
    QTest::newRow("alone: below") << QList<QPointF> {{0, 0}} << QList<QPointF> {{0, 0}}
                                  << QList<int> {S::Below} << QList<bool> {true};
    // Names are placed in list order, and earlier ones keep their place. The name centred on x =
    // 70 spans 30 to 110 and takes the space below; the one centred on 0 would span -40 to 40 and
    // overlap it by 10, so it must give way.
    QTest::newRow("neighbour's name below: left")
            << QList<QPointF> {{0, 0}, {70, 0}} << QList<QPointF> {{70, 0}, {0, 0}}
            << QList<int> {S::Below, S::Left} << QList<bool> {true, true};
    QTest::newRow("icon below: right")
            << QList<QPointF> {{0, 0}, {0, 70}} << QList<QPointF> {{0, 0}} << QList<int> {S::Right}
            << QList<bool> {true};
    QTest::newRow("boxed in: the side covering least, marked")
            << QList<QPointF> {{0, 0}, {0, 70}, {110, 0}, {-110, 0}, {0, -70}}
            << QList<QPointF> {{0, 0}} << QList<int> {S::Below} << QList<bool> {false};
}

void TestGisMapItems::labelPlaces()
{
    QFETCH(QList<QPointF>, icons);
    QFETCH(QList<QPointF>, names);
    QFETCH(QList<int>, sides);
    QFETCH(QList<bool>, clear);
    QVector<QRectF> iconRects;
    for (const QPointF &c : qAsConst(icons))
        iconRects.append(GisMapLabelLayout::iconRect(c));
    QVector<GisMapLabelLayout::Label> labels;
    // The last field ties a name to its own icon by index. It is looked up by centre, so a name's
    // centre must also occur in the icon list, or indexOf() yields -1.
    for (const QPointF &c : qAsConst(names))
        labels.append({c, QSizeF(80, 20), int(icons.indexOf(c))});
    const QVector<GisMapLabelLayout::Placement> placed =
            GisMapLabelLayout::place(labels, iconRects);
    QCOMPARE(placed.size(), sides.size());
    for (int i = 0; i < sides.size(); ++i) {
        QCOMPARE(int(placed.at(i).side), sides.at(i));
        QCOMPARE(placed.at(i).clear, clear.at(i));
    }
}

QTEST_MAIN(TestGisMapItems)
#include "tst_gis_mapitems.moc"
