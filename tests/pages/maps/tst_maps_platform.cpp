// The GIS map page against platformd: the seeded world map with the site plan under it and
// cameras on both; an operator may not add maps or move cameras (the platform refuses what
// the page does not offer); an administrator's added map, placed camera and removed camera are
// as left after a new login; a deleted map takes its cameras off it; a picture name that climbs
// out of the maps folder is fetched by no one. A picture map asked for while the platform is
// slow takes one Confirm and ends in one message, added or refused (the dialog then keeps what
// was typed); leaving editing shows that it waits and sends its changes once.

#include "pages/maps/GisMapWidget.h"

#include "gis/GisInstall.h"
#include "gis/files/GisPlatformPort.h"
#include "gis/files/MapUtil.h"
#include "gis/tiles/MapTileSource.h"
#include "gis/tree/GisMapTreeView.h"
#include "gis/view/GisMapGraphWidget.h"
#include "platform/parlex/generated/ParlexDevicemgmtMeta.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexMapsMeta.h"

#include "app/i18n/AppLanguageTr.h"
#include "gis/tree/GisAddNewMapDialog.h"
#include "media/MediaInstall.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/maps/ZRPClientMapManager.h"
#include "tests/common/DemoMaps.h"
#include "tests/common/MessageLog.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/gis/MapPageTests.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool login(PlatformdFixture &pd, bool admin)
{
    return ZrpClient::instance()->login(
            QStringLiteral("127.0.0.1"), pd.centralPort(),
            QString::fromStdString(admin ? pd.adminUser() : pd.operatorUser()),
            QString::fromStdString(admin ? pd.adminPassword() : pd.operatorPassword()));
}

int mapsNamed(const QString &name)
{
    int n = 0;
    for (const ParlexLocalMap &m : GisPlatformPort::instance()->getMapList())
        n += QString::fromStdString(m.get_local_map_name()) == name ? 1 : 0;
    return n;
}

// The map page on the site plan "001001" in editing, shown; its uploads go to `folder` (none
// when empty). False when the page has no map or the site plan cannot be chosen.
bool editSitePlan(GisMapWidget &page, const QString &folder = QString())
{
    if (!folder.isEmpty())
        page.setUploadFolder(folder);
    page.resize(1200, 800);
    page.show();
    if (!QTest::qWaitFor([&page] { return page.mapTree()->currentMapId() > 0; }, 5000))
        return false;
    if (!page.mapTree()->selectMap(QStringLiteral("001001")))
        return false;
    page.setEditState(1);
    return true;
}

} // namespace

class TestMapsPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void seededMaps();
    void operatorMayNotEdit();
    void administratorsChangesStay();
    void deletedMapTakesItsCamerasOff();
    void hostileMapPictureNameFetchesNothing();
    void pictureMapTakesOneConfirm_data();
    void pictureMapTakesOneConfirm();
    void leavingEditingWaitsAndSendsOnce();

private:
    PlatformdFixture m_pd;
    QTemporaryDir m_dir;
};

void TestMapsPlatform::initTestCase()
{
    gis_test::installMapPages(m_dir);
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    ZrpClient::setRestartHandler([] {});
}

void TestMapsPlatform::cleanupTestCase()
{
    gis_test::resetMapFolders();
}

void TestMapsPlatform::seededMaps()
{
    QVERIFY(login(m_pd, true));
    const std::vector<ParlexLocalMap> maps = GisPlatformPort::instance()->getMapList();
    ParlexLocalMap world;
    ParlexLocalMap plan;
    for (const ParlexLocalMap &m : maps) {
        if (m.get_local_map_code() == "001")
            world = m;
        if (m.get_local_map_code() == "001001")
            plan = m;
    }
    QCOMPARE(world.get_local_map_type(), 1);
    QCOMPARE(world.get_parent_map_id(), world.get_id());
    QCOMPARE(plan.get_local_map_name(), std::string("SitePlan"));
    QCOMPARE(plan.get_parent_map_id(), world.get_id());
    QCOMPARE(plan.get_local_map_url(), std::string("001001.png"));
    QMap<int, ParlexChannel> onWorld;
    QMap<int, ParlexChannel> onPlan;
    ZrpClient::instance()->getChannelsOfMap(world.get_id(), onWorld);
    ZrpClient::instance()->getChannelsOfMap(plan.get_id(), onPlan);
    QVERIFY(onWorld.size() >= 8);
    QVERIFY(onPlan.size() >= 4);
    bool plate = false;
    for (const ParlexChannel &c : qAsConst(onWorld))
        plate = plate || c.get_channel_type_id() == 16;
    QVERIFY(plate); // the plate cameras are on the world map
    // The page shows the world map first, with its cameras, on tiles.
    GisMapWidget page;
    page.resize(1200, 800);
    page.show();
    QTRY_COMPARE(page.mapTree()->currentMapId(), world.get_id());
    QVERIFY(!page.mapView()->isLocalMap());
    QCOMPARE(page.mapView()->ipcItems().size(), onWorld.size());
    QVERIFY(page.mayEdit());
    // The site plan's picture comes from the platform.
    QVERIFY(page.mapTree()->selectMap(QStringLiteral("001001")));
    QTRY_VERIFY_WITH_TIMEOUT(page.mapView()->isLocalMap() && !page.mapView()->mapPath().isEmpty(),
                             20000);
    QCOMPARE(QImage(page.mapView()->mapPath()).size(), QSize(1600, 1000));
}

void TestMapsPlatform::operatorMayNotEdit()
{
    QVERIFY(login(m_pd, false));
    GisMapWidget page;
    page.show();
    QTRY_VERIFY(page.mapTree()->currentMapId() > 0);
    QVERIFY(!page.mayEdit());
    QVERIFY(page.headButton(QStringLiteral("pushButtonEdit"))->isHidden());
    page.setEditState(1);
    QCOMPARE(page.mapView()->editMode(), 0);
    // The platform refuses what the page does not offer.
    ParlexLocalMap map;
    map.set_local_map_name("Sneaky");
    map.set_local_map_type(2);
    map.set_local_map_code("001009");
    map.set_parent_map_id(test_maps::mapIdOf("001"));
    QVERIFY(!GisPlatformPort::instance()->addMap(map));
    QCOMPARE(GisPlatformPort::instance()->lastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
    ParlexModifyChannelRequestMessage move;
    move.channel_id = ZrpClient::instance()->getChannelMap().firstKey();
    move.map_id = test_maps::mapIdOf("001");
    move.setPosition("1.000000,1.000000");
    QVERIFY(!GisPlatformPort::instance()->updateChannel(move));
    QCOMPARE(GisPlatformPort::instance()->lastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
    QTemporaryDir tmp;
    const QString picture = tmp.filePath(QStringLiteral("x.png"));
    QImage(10, 10, QImage::Format_RGB32).save(picture);
    if (GisPlatformPort::instance()->uploadMap(picture, QStringLiteral("map/x.png"))) {
        QTRY_VERIFY_WITH_TIMEOUT(
                GisPlatformPort::instance()->getUploadState().m_nFileTransState > 3, 10000);
        QVERIFY(GisPlatformPort::instance()->getUploadState().m_nFileTransState != 4 &&
                GisPlatformPort::instance()->getUploadState().m_nFileTransState != 5);
        GisPlatformPort::instance()->stopUploadMap();
    }
    QVERIFY(!QFile::exists(QDir(m_pd.filesDir()).filePath(QStringLiteral("map/x.png"))));
}

void TestMapsPlatform::administratorsChangesStay()
{
    QVERIFY(login(m_pd, true));
    const int planId = test_maps::mapIdOf("001001");
    QMap<int, ParlexChannel> onPlan;
    ZrpClient::instance()->getChannelsOfMap(planId, onPlan);
    QVERIFY(onPlan.size() >= 2);
    const int removedId = onPlan.firstKey();
    // A camera not on any map yet.
    const int placedId = test_maps::cameraOffMaps();
    QVERIFY(placedId > 0);
    int addedId = 0;
    {
        GisMapWidget page;
        QVERIFY(editSitePlan(page, m_dir.path()));
        // A new picture map under the site plan, uploaded and added.
        const QString picture = m_dir.filePath(QStringLiteral("yard.png"));
        QImage image(2000, 1500, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QVERIFY(image.save(picture));
        page.slotMapSelectFinished(QStringLiteral("Yard"), picture);
        QTRY_VERIFY_WITH_TIMEOUT((addedId = test_maps::mapIdOf("001001001")) > 0, 20000);
        QTRY_COMPARE(page.mapTree()->getOperatorMap(false).get_id(), addedId);
        // Back on the site plan: one camera placed, one removed.
        QVERIFY(page.mapTree()->selectMap(QStringLiteral("001001")));
        page.slotAddDev(gis_test::cameraNode(placedId), QPointF(250.4, 120.6));
        page.slotDelDevClicked(removedId);
        page.on_pushButtonEdit_clicked();
        QCOMPARE(page.editState(), 0);
        QVERIFY(page.changedChannels().isEmpty());
    }
    // A new login reads everything from the platform again.
    QVERIFY(login(m_pd, true));
    const ParlexChannel *placed = ZrpClient::instance()->getChannelById(placedId);
    QVERIFY(placed);
    QCOMPARE(placed->get_map_id(), planId);
    QCOMPARE(placed->get_position(), std::string("250.400000,120.600000"));
    QCOMPARE(placed->get_point1(), std::string("350,166"));
    const ParlexChannel *removed = ZrpClient::instance()->getChannelById(removedId);
    QVERIFY(removed);
    QCOMPARE(removed->get_map_id(), 0);
    QCOMPARE(removed->get_point2(), std::string("100,0"));
    ParlexLocalMap yard;
    QVERIFY(GisPlatformPort::instance()->getMapById(addedId, yard) ||
            test_maps::mapIdOf("001001001") == addedId);
    QVERIFY(QFile::exists(QDir(m_pd.filesDir()).filePath(QStringLiteral("map/001001001.png"))));
}

void TestMapsPlatform::deletedMapTakesItsCamerasOff()
{
    QVERIFY(login(m_pd, true));
    const int yardId = test_maps::mapIdOf("001001001");
    QVERIFY(yardId > 0);
    int cameraId = 0;
    for (auto it = ZrpClient::instance()->getChannelMap().cbegin();
         it != ZrpClient::instance()->getChannelMap().cend(); ++it) {
        if (it->get_map_id() <= 0) {
            cameraId = it.key();
            break;
        }
    }
    ParlexModifyChannelRequestMessage place;
    place.channel_id = cameraId;
    place.map_id = yardId;
    place.setPosition("5.000000,5.000000");
    QVERIFY(GisPlatformPort::instance()->updateChannel(place));
    QVERIFY(GisPlatformPort::instance()->deleteMaps({yardId}));
    QVERIFY(login(m_pd, true));
    QCOMPARE(ZrpClient::instance()->getChannelById(cameraId)->get_map_id(), 0);
}

// The site plan's picture named by the platform as one that climbs out of the maps folder: the
// page fetches nothing, shows the plan without its picture and says the download failed.
void TestMapsPlatform::hostileMapPictureNameFetchesNothing()
{
    QVERIFY(login(m_pd, true));
    const QString maps = MapUtil::getMapsDir();
    QVERIFY(m_pd.rewrite(QStringLiteral("001001.png"), QStringLiteral("../../kt-escape.png"),
                         QStringLiteral("local_map_url")));
    {
        GisMapWidget page;
        page.resize(1200, 800);
        page.show();
        QTRY_VERIFY(page.mapTree()->currentMapId() != -99999);
        QVERIFY(page.mapTree()->selectMap(QStringLiteral("001001")));
        QTRY_VERIFY(KtMessageBoxFlowDownWidget::current() &&
                    KtMessageBoxFlowDownWidget::current()->text() ==
                            AppLanguageTr::text(QStringLiteral("TK_DownloadMapFailed")));
        QVERIFY(page.mapView()->mapPath().isEmpty());
    }
    QVERIFY(m_pd.rewrite(QString(), QString()));
    QVERIFY(!QFileInfo::exists(maps + QStringLiteral("/../../kt-escape.png")));
    QVERIFY(!QFileInfo::exists(maps + QStringLiteral("/../kt-escape.png")));
}

void TestMapsPlatform::pictureMapTakesOneConfirm_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("added") << false;
    QTest::newRow("refused") << true;
}

void TestMapsPlatform::pictureMapTakesOneConfirm()
{
    QFETCH(bool, refused);
    QVERIFY(login(m_pd, true));
    const QString name = refused ? QStringLiteral("Refused") : QStringLiteral("Annex");
    const QString picture = m_dir.filePath(QStringLiteral("annex.png"));
    gis_test::writeMapPicture(picture, 800, 600);
    GisMapWidget page;
    QVERIFY(editSitePlan(page, m_dir.path()));
    GisAddNewMapDialog *dialog = page.addMapDialog();
    dialog->setFileChooser([picture](const QString &, const QString &) { return picture; });
    page.on_pushButtonAdd_clicked();
    QVERIFY(dialog->isVisible());
    dialog->on_pushButtonSelectMap_clicked();
    dialog->nameEdit()->setText(name);
    QSignalSpy asked(dialog, &GisAddNewMapDialog::signalMapSelectFinished);
    const QString add = QStringLiteral("ParlexAddMapRequestMessage");
    // Held, and refused once released when the row asks for it.
    QVERIFY(m_pd.control({{QStringLiteral("cmd"), QStringLiteral("fault")},
                          {QStringLiteral("class"), add},
                          {QStringLiteral("hold"), true},
                          {QStringLiteral("code"), refused ? -3001 : 0},
                          {QStringLiteral("count"), 1}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    MessageLog log;
    NestedSteps steps;
    steps.when([&] { return m_pd.heldCount(add) == 1; },
               [&] {
                   steps.check(dialog->isAdding() && dialog->isVisible(), "the dialog waits");
                   steps.check(!dialog->confirmButton()->isEnabled(), "Confirm is disabled");
                   // A second Confirm, and Return, while the map is on its way: nothing more.
                   dialog->on_pushButtonConfirm_clicked();
                   QTest::keyClick(dialog->nameEdit(), Qt::Key_Return);
                   steps.check(asked.count() == 1, "one add asked for");
                   steps.check(log.count() == 0, "nothing said before the end: " + log.joined());
               });
    steps.whenSeenOrOver([&] { return dialog->submitWait()->waiting()->isBusyShown(); },
                         [&] { return !dialog->submitWait()->isBusy(); }, QStringLiteral("the add"),
                         [&] { steps.check(m_pd.release(add) == 1, "the answer released"); });
    steps.start();
    dialog->on_pushButtonConfirm_clicked();
    QCOMPARE(asked.count(), 1);
    QVERIFY(!dialog->confirmButton()->isEnabled());
    QVERIFY2(steps.waitDone(30000), qPrintable(steps.progress()));
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isAdding(), 20000);
    QTRY_COMPARE(log.count(), 1);
    QTest::qWait(300);
    QCOMPARE(log.count(), 1); // one message, that of the end
    QCOMPARE(asked.count(), 1);
    QVERIFY(m_pd.clearFaults());
    if (refused) {
        // Refused: an error, and the dialog stays with the name and the picture for another try.
        QCOMPARE(log.lastType(), int(KtMessageBoxFlowDownWidget::MessageError));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->nameEdit()->text(), name);
        QCOMPARE(dialog->pathEdit()->text(), picture);
        QVERIFY(dialog->confirmButton()->isEnabled());
        QCOMPARE(mapsNamed(name), 0);
        dialog->on_pushButtonCancel_clicked();
        return;
    }
    QCOMPARE(log.last(), AppLanguageTr::text(QStringLiteral("TK_AddSuccess")));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(mapsNamed(name), 1);
    for (const ParlexLocalMap &m : GisPlatformPort::instance()->getMapList())
        if (QString::fromStdString(m.get_local_map_name()) == name)
            QVERIFY(GisPlatformPort::instance()->deleteMaps({m.get_id()}));
}

void TestMapsPlatform::leavingEditingWaitsAndSendsOnce()
{
    QVERIFY(login(m_pd, true));
    const int cameraId = test_maps::cameraOffMaps();
    QVERIFY(cameraId > 0);
    GisMapWidget page;
    QVERIFY(editSitePlan(page));
    page.slotAddDev(gis_test::cameraNode(cameraId), QPointF(250.4, 120.6));
    QVERIFY(!page.changedChannels().isEmpty());
    const QString modify = QStringLiteral("ParlexModifyChannelRequestMessage");
    QVERIFY(m_pd.hold(modify, 1));
    MessageLog log;
    NestedSteps steps;
    steps.when([&] { return m_pd.heldCount(modify) == 1; },
               [&] {
                   steps.check(page.changeWait()->isBusy(), "the page waits");
                   steps.check(!page.findChild<QPushButton *>(QStringLiteral("pushButtonEdit"))
                                        ->isEnabled(),
                               "Leave editing is disabled");
                   page.on_pushButtonEdit_clicked(); // pressed again: nothing more is sent
               });
    steps.whenSeenOrOver([&] { return page.changeWait()->waiting()->isBusyShown(); },
                         [&] { return !page.changeWait()->isBusy(); }, QStringLiteral("the change"),
                         [&] { steps.check(m_pd.release(modify) == 1, "the answer released"); });
    steps.start();
    page.on_pushButtonEdit_clicked();
    QVERIFY2(steps.waitDone(30000), qPrintable(steps.progress()));
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
    QCOMPARE(m_pd.heldCount(modify), 0);
    QTRY_COMPARE(log.count(), 1);
    QCOMPARE(log.last(), AppLanguageTr::text(QStringLiteral("TK_SaveSuccess")));
    QCOMPARE(page.editState(), 0);
    QVERIFY(page.changedChannels().isEmpty());
    QVERIFY(!page.changeWait()->isBusy());
    // Back off the map, as the seed had it.
    ParlexModifyChannelRequestMessage back;
    back.channel_id = cameraId;
    back.map_id = 0;
    back.setPosition("");
    QVERIFY(GisPlatformPort::instance()->updateChannel(back));
}

QTEST_MAIN(TestMapsPlatform)
#include "tst_maps_platform.moc"
