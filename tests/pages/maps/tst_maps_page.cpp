// The GIS map page against a platform of the test's own: which sub-maps show on GIS maps, a
// GIS node shown on the world map, the path label, the first show without maps, map codes and
// the depth limit, the node editor's save (a re-parented node first, its children only after
// success), the upload of a new picture map, cameras dropped, moved and removed (their texts,
// one request per camera, a refused one kept and rolled back), where the camera line ends, the
// alarms of the map's cameras, the hand-offs to other pages and the saved layout.

#include "pages/maps/GisMapWidget.h"

#include "gis/GisInstall.h"
#include "gis/files/MapUtil.h"
#include "gis/items/GisMapGraphIpcButton.h"
#include "gis/items/GisMapGraphicSubMapButton.h"
#include "gis/items/GisMapItemIpc.h"
#include "gis/maptools/AlarmPopDialog.h"
#include "gis/maptools/AlarmUnitWidget.h"
#include "gis/maptools/GisAddFirstMapWidget.h"
#include "gis/maptools/GisMapNodeUnitWidget.h"
#include "gis/maptools/MapSearchDialog.h"
#include "gis/maptools/ResourcesSettingDialog.h"
#include "gis/tiles/MapTileSource.h"
#include "gis/tree/GisAddNewMapDialog.h"
#include "gis/tree/GisMapTreeView.h"
#include "gis/view/GisMapGraphWidget.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexMapsMeta.h"

#include "app/core/AppContext.h"
#include "app/core/AppTypes.h"
#include "app/i18n/AppLanguageTr.h"
#include "media/MediaInstall.h"
#include "media/liveview/DeviceWidget.h"
#include "media/toolbox/KtToolBox.h"
#include "resources/KtResources.h"
#include "tests/gis/FakeGisPort.h"
#include "tests/gis/GisTestCache.h"
#include "tests/gis/MapPageTests.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using gis_test::FakeGisPort;

namespace {

// World (GIS root), a GIS node on it, a picture map on the world map and one under the
// picture map.
void fillMaps(FakeGisPort &port)
{
    ParlexLocalMap world = FakeGisPort::worldMap();
    ParlexLocalMap node = FakeGisPort::map(4, "001002", "Node", 1, 2);
    node.set_local_map_postion_x(121.47);
    node.set_local_map_position_y(31.23);
    node.set_local_map_zoomlevel(14);
    port.maps = {world, node, FakeGisPort::pictureMap(1, "001001", "Plant", 2),
                 FakeGisPort::pictureMap(3, "001001001", "Hall", 1)};
}

} // namespace

class TestMapsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void subMapsOnGisMaps();
    void gisNodeShowsTheWorldAtItsCentre();
    void pathLabel();
    void firstShowWithoutMaps_data();
    void firstShowWithoutMaps();
    void depthLimitOfTheAddDialog();
    void nodeSaveBranches();
    void refusedNodeLeavesItsChildren();
    void refusedChildPutsTheTreeBack();
    void treeShowsWhatCouldNotGoBack();
    void uploadOfANewPictureMap_data();
    void uploadOfANewPictureMap();
    void camerasDroppedMovedRemoved();
    void refusedCameraIsKeptAndRolledBack();
    void lineAnchors_data();
    void lineAnchors();
    void alarmsOfTheMapsCameras();
    void alarmsOfOfflineCamerasAndAListHeldStill();
    void alarmsOfAHiddenPageListedOnReturn();
    void contextMenuOfCamerasAndSubMaps();
    void closingDropsWhatWasNotSaved();
    void handOffParameterMaps();
    void savedLayoutIsAppliedOnce();
    void toolsFollowTheMapArea_data();
    void toolsFollowTheMapArea();
    void dropDownsCloseAsPopUps();
    void searchButtonShowsTheDeviceSearch();

private:
    std::unique_ptr<GisMapWidget> makePage();
    void openNodeUnderOther(GisMapWidget *page);
    QTemporaryDir m_dir;
    std::unique_ptr<FakeGisPort> m_port;
};

void TestMapsPage::initTestCase()
{
    gis_test::installMapPages(m_dir);
    // The page's hand-off signal, as the shell's queued connections take it.
    qRegisterMetaType<FunctionWidget>("FunctionWidget");
    qRegisterMetaType<ParamMap>("ParamMap");
    gis_test::writeMapPicture(MapUtil::getMapFilePath(QStringLiteral("001001.png")), 800, 600);
    gis_test::writeMapPicture(MapUtil::getMapFilePath(QStringLiteral("001001001.png")), 400, 300);
}

void TestMapsPage::cleanupTestCase()
{
    gis_test::resetMapFolders();
}

void TestMapsPage::init()
{
    m_port.reset(); // the old port leaves first: its destructor uninstalls the port in use
    m_port = std::make_unique<FakeGisPort>();
    fillMaps(*m_port);
    gis_test::resetClient();
    gis_test::signIn(1, 1);
    gis_test::addCamera(1, "C1", 11, 1, 1, 2, "116.300000,39.900000");
    gis_test::addCamera(2, "C2", 12, 1, 1, 1, "10.000000,20.000000");
    gis_test::addCamera(3, "C3", 13, 1, 1, 1, "-50.000000,40.000000");
    gis_test::addCamera(4, "C4", 14, 1, 1, 0);
}

std::unique_ptr<GisMapWidget> TestMapsPage::makePage()
{
    auto page = std::make_unique<GisMapWidget>();
    page->setUploadFolder(m_dir.path());
    page->setConfirmer([](const QString &) { return true; });
    page->resize(1200, 800);
    page->show();
    // The tree loads the maps once the page shows; the tests start from there.
    if (!m_port->maps.empty())
        gis_test::waitForShownMap(page.get());
    return page;
}

void TestMapsPage::subMapsOnGisMaps()
{
    auto page = makePage();
    QTRY_VERIFY(page->mapTree()->currentMapId() != -99999); // the first map is shown
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001")));
    QCOMPARE(page->subMapTable().keys(), QList<int>({1})); // Hall lies under a picture map
    QCOMPARE(page->channelTable().keys(), QList<int>({11}));
    QVERIFY(!page->mapView()->isLocalMap());
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001")));
    QCOMPARE(page->subMapTable().keys(), QList<int>({3}));
    QCOMPARE(page->channelTable().keys(), QList<int>({12, 13}));
    QVERIFY(page->mapView()->isLocalMap());
    QCOMPARE(page->mapView()->ipcItems().size(), 2);
}

void TestMapsPage::gisNodeShowsTheWorldAtItsCentre()
{
    auto page = makePage();
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001002")));
    QVERIFY(!page->mapView()->isLocalMap());
    QCOMPARE(page->channelTable().keys(), QList<int>({11})); // the world map's cameras
    QCOMPARE(int(page->mapView()->zoomLevel()), 14);
    const QPointF centre = page->mapView()->getViewCenterLonLat();
    QVERIFY2(qAbs(centre.x() - 121.47) < 0.01 && qAbs(centre.y() - 31.23) < 0.01,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
}

void TestMapsPage::pathLabel()
{
    auto page = makePage();
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001001")));
    QCOMPARE(page->pathLabel()->text(), QStringLiteral("World>>Plant>>Hall"));
}

void TestMapsPage::firstShowWithoutMaps_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<int>("state");
    QTest::newRow("administrator") << 1 << true << 1;
    QTest::newRow("operator") << 3 << false << 0;
}

void TestMapsPage::firstShowWithoutMaps()
{
    QFETCH(int, role);
    QFETCH(bool, panel);
    QFETCH(int, state);
    m_port->maps.clear();
    gis_test::signIn(1, role);
    auto page = makePage();
    QTRY_COMPARE(page->editState(), state);
    QCOMPARE(page->addFirstMapPanel()->isVisible(), panel);
    if (panel) {
        // The button is the whole panel, its picture whole.
        GisAddFirstMapWidget *first = page->addFirstMapPanel();
        QTRY_COMPARE(first->addButton()->size(), first->size());
    }
    QVERIFY(page->headButton(QStringLiteral("pushButtonEdit"))->isHidden());
    QVERIFY(page->headButton(QStringLiteral("pushButtonDelete"))->isHidden());
    QCOMPARE(page->mayEdit(), role == 1);
}

void TestMapsPage::depthLimitOfTheAddDialog()
{
    // Seven maps, the deepest five levels down.
    m_port->maps = {FakeGisPort::map(1, "001", "a", 2, 1),
                    FakeGisPort::map(2, "001001", "b", 2, 1),
                    FakeGisPort::map(3, "001001001", "c", 2, 2),
                    FakeGisPort::map(4, "001001001001", "d", 2, 3),
                    FakeGisPort::map(5, "001001001001001", "e", 2, 4),
                    FakeGisPort::map(6, "001001001001001001", "f", 2, 5),
                    FakeGisPort::map(7, "002", "g", 2, 7)};
    auto page = makePage();
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001001001001001")));
    page->slotAddButtonClicked(QPointF(0, 0));
    QVERIFY(!page->addMapDialog()->isVisible());
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001001001001")));
    page->slotAddButtonClicked(QPointF(0, 0));
    QVERIFY(page->addMapDialog()->isVisible());
    QCOMPARE(page->organizeMapCode(5), QStringLiteral("001001001001001002"));
}

void TestMapsPage::nodeSaveBranches()
{
    // A second GIS node under the first, and the first re-parented under a third.
    ParlexLocalMap child = FakeGisPort::map(5, "001002001", "Child", 1, 4);
    ParlexLocalMap other = FakeGisPort::map(6, "001003", "Other", 1, 2);
    m_port->maps.push_back(child);
    m_port->maps.push_back(other);
    auto page = makePage();
    page->setEditState(1);
    // Only the centre: one update of the node, its code kept.
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001002")));
    page->on_pushButtonSetting_clicked();
    QVERIFY(page->isNodeEditorOpen());
    page->mapView()->setCenterAndZoom(QPointF(100.5, 20.25), 9);
    emit page->mapView()->centerPointChanged(QPointF(100.5, 20.25), 9);
    m_port->updates.clear();
    page->on_pushButtonSave_clicked();
    QCOMPARE(m_port->updates.size(), 1);
    QCOMPARE(m_port->updates.first().get_local_map_code(), std::string("001002"));
    QCOMPARE(m_port->updates.first().get_local_map_zoomlevel(), 9);
    QVERIFY(!page->isNodeEditorOpen());
    // A new parent: the node gets a code under it first, then its child follows.
    page->on_pushButtonSetting_clicked();
    QModelIndex otherIndex;
    QVERIFY(page->parentTree()->getIndexByUid(QStringLiteral("001003"), otherIndex));
    page->parentTree()->setCurrentIndex(otherIndex);
    m_port->updates.clear();
    page->on_pushButtonSave_clicked();
    QCOMPARE(m_port->updates.size(), 2);
    QCOMPARE(m_port->updates.at(0).get_id(), 4);
    QCOMPARE(m_port->updates.at(0).get_local_map_code(), std::string("001003001"));
    QCOMPARE(m_port->updates.at(0).get_parent_map_id(), 6);
    QCOMPARE(m_port->updates.at(1).get_id(), 5);
    QCOMPARE(m_port->updates.at(1).get_local_map_code(), std::string("001003001001"));
    // Choosing itself as parent, or a picture map, is refused.
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001003001")));
    page->on_pushButtonSetting_clicked();
    QModelIndex self;
    QVERIFY(page->parentTree()->getIndexByUid(QStringLiteral("001003001"), self));
    page->parentTree()->setCurrentIndex(self);
    m_port->updates.clear();
    page->on_pushButtonSave_clicked();
    QVERIFY(m_port->updates.isEmpty());
    QModelIndex picture;
    QVERIFY(page->parentTree()->getIndexByUid(QStringLiteral("001001"), picture));
    page->parentTree()->setCurrentIndex(picture);
    page->on_pushButtonSave_clicked();
    QVERIFY(m_port->updates.isEmpty());
}

void TestMapsPage::openNodeUnderOther(GisMapWidget *page)
{
    // The node "001002" in the editor, "Other" ("001003") chosen as its new parent.
    page->setEditState(1);
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001002")));
    page->on_pushButtonSetting_clicked();
    QModelIndex otherIndex;
    QVERIFY(page->parentTree()->getIndexByUid(QStringLiteral("001003"), otherIndex));
    page->parentTree()->setCurrentIndex(otherIndex);
}

void TestMapsPage::refusedNodeLeavesItsChildren()
{
    m_port->maps.push_back(FakeGisPort::map(5, "001002001", "Child", 1, 4));
    m_port->maps.push_back(FakeGisPort::map(6, "001003", "Other", 1, 2));
    auto page = makePage();
    openNodeUnderOther(page.get());
    m_port->refuseUpdate = [](const ParlexLocalMap &m) { return m.get_id() == 4; };
    m_port->updates.clear();
    page->on_pushButtonSave_clicked();
    QCOMPARE(m_port->updates.size(), 1); // the node only: refused, its child untouched
    ParlexLocalMap child;
    QVERIFY(m_port->getMapById(5, child));
    QCOMPARE(child.get_local_map_code(), std::string("001002001"));
    QVERIFY(page->isNodeEditorOpen()); // the operator may try again
}

void TestMapsPage::refusedChildPutsTheTreeBack()
{
    // The node with a child, a grandchild and a second child; the grandchild is refused.
    m_port->maps.push_back(FakeGisPort::map(5, "001002001", "Child", 1, 4));
    m_port->maps.push_back(FakeGisPort::map(7, "001002001001", "Grandchild", 1, 5));
    m_port->maps.push_back(FakeGisPort::map(8, "001002002", "Second", 1, 4));
    m_port->maps.push_back(FakeGisPort::map(6, "001003", "Other", 1, 2));
    const std::vector<ParlexLocalMap> before = m_port->maps;
    auto page = makePage();
    openNodeUnderOther(page.get());
    m_port->refuseUpdate = [](const ParlexLocalMap &m) {
        return m.get_id() == 7 && m.get_local_map_code() != "001002001001";
    };
    m_port->updates.clear();
    page->on_pushButtonSave_clicked();
    // Parents first; the refusal stops the run, and what moved goes back, the node last.
    QStringList sent;
    for (const ParlexLocalMap &m : qAsConst(m_port->updates))
        sent << QStringLiteral("%1:%2")
                        .arg(m.get_id())
                        .arg(QString::fromStdString(m.get_local_map_code()));
    QCOMPARE(sent,
             (QStringList {"4:001003001", "5:001003001001", "8:001003001002", "7:001003001001001",
                           "8:001002002", "5:001002001", "4:001002"}));
    QCOMPARE(m_port->maps.size(), before.size());
    for (const ParlexLocalMap &m : before) {
        ParlexLocalMap now;
        QVERIFY(m_port->getMapById(m.get_id(), now));
        QCOMPARE(now.get_local_map_code(), m.get_local_map_code());
        QCOMPARE(now.get_parent_map_id(), m.get_parent_map_id());
    }
    QVERIFY(page->isNodeEditorOpen()); // the operator may try again
    QCOMPARE(page->mapTree()->getOperatorMap(false).get_local_map_code(), std::string("001002"));
}

void TestMapsPage::treeShowsWhatCouldNotGoBack()
{
    // The child is refused its new code and the node its old one: the node stays under
    // "Other", which the operator is told, and the tree shows it there.
    m_port->maps.push_back(FakeGisPort::map(5, "001002001", "Child", 1, 4));
    m_port->maps.push_back(FakeGisPort::map(6, "001003", "Other", 1, 2));
    auto page = makePage();
    openNodeUnderOther(page.get());
    m_port->refuseUpdate = [](const ParlexLocalMap &m) {
        return (m.get_id() == 5 && m.get_local_map_code() != "001002001") ||
                (m.get_id() == 4 && m.get_local_map_code() == "001002");
    };
    page->on_pushButtonSave_clicked();
    ParlexLocalMap node;
    QVERIFY(m_port->getMapById(4, node));
    QCOMPARE(node.get_local_map_code(), std::string("001003001"));
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    const QString told = KtMessageBoxFlowDownWidget::current()->text();
    QVERIFY2(told.startsWith(AppLanguageTr::text(QStringLiteral("TK_MapCodesNotRestored"))),
             qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("Node")), qPrintable(told));
    QVERIFY(!page->isNodeEditorOpen());
    QVERIFY(page->mapTree()->isEnabled());
    // The tree holds the platform's codes: the node is found under its new one, not the old.
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001003001")));
    QCOMPARE(page->mapTree()->getOperatorMap(false).get_id(), 4);
    QVERIFY(!page->mapTree()->selectMap(QStringLiteral("001002")));
}

void TestMapsPage::uploadOfANewPictureMap_data()
{
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<bool>("added");
    QTest::newRow("running, then stored") << QList<int> {1, 2, 3, 5} << true;
    QTest::newRow("finished") << QList<int> {3, 4} << true;
    QTest::newRow("failed") << QList<int> {3, 6} << false;
}

void TestMapsPage::uploadOfANewPictureMap()
{
    QFETCH(QList<int>, states);
    QFETCH(bool, added);
    auto page = makePage();
    page->setEditState(1);
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001")));
    const QString big = m_dir.filePath(QStringLiteral("big.png"));
    gis_test::writeMapPicture(big, 4000, 3000);
    page->slotMapSelectFinished(QStringLiteral("Yard"), big);
    QCOMPARE(m_port->uploads.size(), 1);
    QCOMPARE(m_port->uploads.first().second, QStringLiteral("map/001001002.png"));
    const QString temp = m_port->uploads.first().first;
    QCOMPARE(QImage(temp).size(), QSize(1024, 768));
    QCOMPARE(page->pendingMap().get_local_map_width(), 4000);
    QCOMPARE(page->pendingMap().get_local_map_height(), 3000);
    QCOMPARE(page->pendingMap().get_parent_map_id(), 1);
    // A second picture while the first uploads is refused.
    page->slotMapSelectFinished(QStringLiteral("Yard2"), big);
    QCOMPARE(m_port->uploads.size(), 1);
    for (int s : states) {
        m_port->upload.m_nFileTransState = s;
        QTest::qWait(GisMapWidget::kUploadPollMs + 50);
    }
    QTRY_COMPARE(m_port->added.size(), added ? 1 : 0);
    QVERIFY(!m_port->uploading);
    // The scaled copy in the temporary folder goes, whatever the outcome.
    QVERIFY(!QFileInfo::exists(temp));
    if (added) {
        QCOMPARE(m_port->added.first().get_local_map_name(), std::string("Yard"));
        QCOMPARE(m_port->added.first().get_local_map_url(), std::string("001001002.png"));
        QVERIFY(MapUtil::isMapFileExist(QStringLiteral("001001002.png")));
        QCOMPARE(page->mapTree()->getOperatorMap(false).get_local_map_code(),
                 std::string("001001002"));
    }
}

void TestMapsPage::camerasDroppedMovedRemoved()
{
    auto page = makePage();
    page->setEditState(1);
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001")));
    Node node;
    node.id = 14;
    node.type = 1;
    node.name = QStringLiteral("cam-C4");
    page->slotAddDev(node, QPointF(250.4, 120.6));
    ParlexChannel placed = page->changedChannels().value(14);
    QCOMPARE(placed.get_position(), std::string("250.400000,120.600000"));
    QCOMPARE(placed.get_point1(), std::string("350,166"));
    QCOMPARE(placed.get_point2(), std::string("350,76"));
    QCOMPARE(placed.get_map_id(), 1);
    QVERIFY(page->mapView()->ipcItems().contains(14));
    // Two moves, one request with the last values.
    page->slotDevInfoChanged(12, QPointF(1, 2), QPoint(3, 4), QPoint(5, 6));
    page->slotDevInfoChanged(12, QPointF(7, 8), QPoint(9, 10), QPoint(11, 12));
    page->slotDelDevClicked(13);
    ParlexChannel removed = page->changedChannels().value(13);
    QCOMPARE(removed.get_map_id(), 0);
    QCOMPARE(removed.get_position(), std::string("0,0"));
    QCOMPARE(removed.get_point1(), std::string("0,100"));
    QCOMPARE(removed.get_point2(), std::string("100,0"));
    QVERIFY(!page->mapView()->ipcItems().contains(13));
    page->on_pushButtonEdit_clicked(); // leaving edit mode sends the changes
    QCOMPARE(page->editState(), 0);
    QCOMPARE(m_port->channelUpdates.size(), 3);
    QCOMPARE(m_port->channelUpdates.at(0).channel_id, 12);
    QCOMPARE(m_port->channelUpdates.at(0).position, std::string("7.000000,8.000000"));
    QCOMPARE(m_port->channelUpdates.at(0).point2, std::string("11,12"));
    QCOMPARE(m_port->channelUpdates.at(1).channel_id, 13);
    QCOMPARE(m_port->channelUpdates.at(2).channel_id, 14);
    QVERIFY(page->changedChannels().isEmpty());
}

void TestMapsPage::refusedCameraIsKeptAndRolledBack()
{
    auto page = makePage();
    page->setEditState(1);
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001")));
    m_port->refusedChannels.insert(12);
    page->slotDevInfoChanged(12, QPointF(7, 8), QPoint(9, 10), QPoint(11, 12));
    page->slotDevInfoChanged(13, QPointF(1, 1), QPoint(2, 2), QPoint(3, 3));
    page->on_pushButtonEdit_clicked();
    QCOMPARE(page->editState(), 1); // still editing: the refusal is shown and kept
    QCOMPARE(page->changedChannels().keys(), QList<int>({12}));
    // The client's cache shows what the platform holds.
    QCOMPARE(ZrpClient::instance()->getChannelById(12)->get_position(),
             std::string("10.000000,20.000000"));
    QCOMPARE(ZrpClient::instance()->getChannelById(13)->get_position(),
             std::string("1.000000,1.000000"));
    // Accepted later: sent again and gone.
    m_port->refusedChannels.clear();
    page->on_pushButtonEdit_clicked();
    QCOMPARE(page->editState(), 0);
    QVERIFY(page->changedChannels().isEmpty());
    QCOMPARE(ZrpClient::instance()->getChannelById(12)->get_position(),
             std::string("7.000000,8.000000"));
}

void TestMapsPage::lineAnchors_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("window");
    QTest::addColumn<QPoint>("anchor");
    const QRect r(100, 200, 300, 150);
    QTest::newRow("one cell: top-left") << 0 << 2 << QPoint(100, 200);
    QTest::newRow("four cells: left middle") << 9 << 4 << QPoint(100, 275);
    QTest::newRow("six cells, window 2: left middle") << 3 << 2 << QPoint(100, 275);
    QTest::newRow("six cells, window 3: left middle") << 3 << 3 << QPoint(100, 275);
    QTest::newRow("six cells, window 4: top middle") << 3 << 4 << QPoint(250, 200);
    QTest::newRow("six cells, window 5: top middle") << 3 << 5 << QPoint(250, 200);
    QTest::newRow("six cells, window 6: top-left") << 3 << 6 << QPoint(100, 200);
}

void TestMapsPage::lineAnchors()
{
    QFETCH(int, mode);
    QFETCH(int, window);
    QFETCH(QPoint, anchor);
    QCOMPARE(GisMapWidget::lineAnchorOfWindow(mode, window, QRect(100, 200, 300, 150)), anchor);
}

void TestMapsPage::alarmsOfTheMapsCameras()
{
    gis_test::addAlarmType(2001, "TK_MotionDetection", 3);
    gis_test::addAlarmType(2013, "TK_DeviceReboot", 2);
    // Three cameras of one recorder on the picture map.
    ParlexDevice recorder;
    recorder.set_id(9);
    recorder.set_device_uid("NVR9");
    recorder.set_device_type_id(5);
    recorder.set_device_name("nvr");
    ParlexDeviceChannelPrivilege &set = ZrpClient::instance()->privilegeSet();
    set.AddDevice(recorder);
    for (int c = 1; c <= 3; ++c) {
        ParlexChannel ch;
        ch.set_id(90 + c);
        ch.set_device_id(9);
        ch.set_channel_uid("NVR9_00" + std::to_string(c));
        ch.set_channel_name("nvr cam");
        ch.set_channel_type_id(1);
        ch.set_channel_state(1);
        ch.set_map_id(1);
        ch.set_position(QStringLiteral("%1.000000,0.000000").arg(c * 100).toStdString());
        set.AddChannel(9, ch);
    }
    ZrpClient::instance()->buildChannelMap();
    auto page = makePage();
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001")));
    ParlexAlarmMessage reboot;
    reboot.set_uid("NVR9");
    reboot.set_alarm_type_code(2013);
    reboot.set_alarm_time("2024-05-06 07:08:09");
    page->slotAlarmNotifyReceived(reboot, 1);
    for (int id : {91, 92, 93})
        QVERIFY(page->mapView()->ipcItems().value(id)->isBlinking());
    QCOMPARE(page->alarmPopDialog()->rowCount(), 1); // listed once
    ParlexAlarmMessage motion;
    motion.set_uid("C2_001");
    motion.set_alarm_type_code(2001);
    motion.set_alarm_time("2024-05-06 07:08:10");
    page->slotAlarmNotifyReceived(motion, 1);
    QVERIFY(page->mapView()->ipcItems().value(12)->isBlinking());
    QCOMPARE(page->alarmPopDialog()->rowCount(), 2);
    QVERIFY(page->alarmPopDialog()->unitAt(0)->getParam().playable);
    // A camera of another map changes nothing.
    motion.set_uid("C1_001");
    page->slotAlarmNotifyReceived(motion, 1);
    QCOMPARE(page->alarmPopDialog()->rowCount(), 2);
    // A double click stops the blink.
    page->slotIpcButtonClicked(12);
    QVERIFY(!page->mapView()->ipcItems().value(12)->isBlinking());
}

void TestMapsPage::alarmsOfAHiddenPageListedOnReturn()
{
    gis_test::addAlarmType(2001, "TK_MotionDetection", 3);
    auto page = makePage();
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001")));
    // Another tab in front: the alarms of the map's camera wait, the newest a list's worth.
    page->hide();
    ParlexAlarmMessage motion;
    motion.set_uid("C2_001");
    motion.set_alarm_type_code(2001);
    for (int i = 0; i < AlarmPopDialog::kMaxRows + 3; ++i) {
        motion.set_alarm_time(QStringLiteral("2024-05-06 07:%1:00")
                                      .arg(i % 60, 2, 10, QLatin1Char('0'))
                                      .toStdString());
        motion.set_id(500 + i);
        page->slotAlarmNotifyReceived(motion, 1);
    }
    QCOMPARE(page->alarmPopDialog()->rowCount(), 0);
    QCOMPARE(page->missedAlarms().size(), AlarmPopDialog::kMaxRows);
    QCOMPARE(page->missedAlarms().first().get_id(), 503);
    // Back on the page: listed, the newest on top, the camera blinking.
    page->show();
    QVERIFY(page->missedAlarms().isEmpty());
    QCOMPARE(page->alarmPopDialog()->rowCount(), AlarmPopDialog::kMaxRows);
    QTRY_COMPARE(page->alarmPopDialog()->unitAt(0)->getParam().alarmTime,
                 QStringLiteral("2024-05-06 07:42:00"));
    QVERIFY(page->mapView()->ipcItems().value(12)->isBlinking());
}

namespace {

// A filter that shows cameras of type 1, online and offline.
ResourcesSettingDialog::ResourcesFilter everyCamera()
{
    ResourcesSettingDialog::ResourcesFilter filter;
    filter.typeList = {1};
    return filter;
}

int criticalLines = 0;
QtMessageHandler previousHandler = nullptr;

void countCriticalLines(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtCriticalMsg)
        ++criticalLines;
    previousHandler(type, context, text);
}

} // namespace

void TestMapsPage::alarmsOfOfflineCamerasAndAListHeldStill()
{
    gis_test::addAlarmType(2001, "TK_MotionDetection", 3);
    gis_test::addAlarmType(2013, "TK_DeviceReboot", 2);
    // An offline camera on the world map (no view sector there).
    gis_test::addCamera(5, "C5", 15, 1, 0, 2, "116.400000,39.950000");
    auto page = makePage();
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001")));
    page->mapView()->slotResourceFilter(everyCamera());
    GisMapGraphIpcButton *offline = page->mapView()->ipcItems().value(15)->ipcButton();
    QCOMPARE(offline->currentPicture(), offline->disabledPicture());
    ParlexAlarmMessage motion;
    motion.set_uid("C5_001");
    motion.set_alarm_type_code(2001);
    motion.set_alarm_time("2024-05-06 07:08:10");
    page->slotAlarmNotifyReceived(motion, 1);
    QVERIFY(page->mapView()->ipcItems().value(15)->isBlinking());
    // It blinks like any other, and shows offline again afterwards.
    QTRY_COMPARE(offline->currentPicture(), offline->alarmPicture());
    page->mapView()->stopAlarm(15);
    offline->endAlarmIcon();
    QCOMPARE(offline->currentPicture(), offline->disabledPicture());

    // A device alarm: no error lines for the cameras it goes through.
    criticalLines = 0;
    previousHandler = qInstallMessageHandler(countCriticalLines);
    ParlexAlarmMessage reboot;
    reboot.set_uid("C1");
    reboot.set_alarm_type_code(2013);
    reboot.set_alarm_time("2024-05-06 07:08:11");
    page->slotAlarmNotifyReceived(reboot, 1);
    qInstallMessageHandler(previousHandler);
    QCOMPARE(criticalLines, 0);

    // With the cursor on the list, a new alarm waits: the rows stay where they are.
    AlarmPopDialog *list = page->alarmPopDialog();
    const auto topNumber = [list] {
        QListWidgetItem *item = list->listWidget()->item(0);
        auto *unit = item ? qobject_cast<AlarmUnitWidget *>(list->listWidget()->itemWidget(item))
                          : nullptr;
        return unit ? unit->getParam().number : 0;
    };
    QTRY_COMPARE(topNumber(), 2);
    list->listWidget()->setAttribute(Qt::WA_UnderMouse, true);
    motion.set_alarm_time("2024-05-06 07:08:12");
    page->slotAlarmNotifyReceived(motion, 1);
    QTest::qWait(200);
    QCOMPARE(topNumber(), 2);
    QCOMPARE(list->rowCount(), 3);
    // Once it leaves, the new alarm takes its row on top.
    list->listWidget()->setAttribute(Qt::WA_UnderMouse, false);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(list->listWidget(), &leave);
    QTRY_COMPARE(topNumber(), 3);
}

void TestMapsPage::contextMenuOfCamerasAndSubMaps()
{
    auto page = makePage();
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001")));
    page->setEditState(1);
    GisMapGraphWidget *view = page->mapView();
    QTRY_VERIFY(view->ipcItems().contains(12) && view->subMapButtons().contains(3));
    view->slotResourceFilter(everyCamera());
    QCOMPARE(view->contextMenuPolicy(), Qt::DefaultContextMenu);
    const auto at = [view](QGraphicsItem *item) {
        return view->mapFromScene(item->sceneBoundingRect().center());
    };
    // A camera: removing it, and the removal takes it off the map.
    GisMapItemIpc *camera = view->ipcItems().value(12);
    QCOMPARE(view->contextActionsAt(at(camera->ipcButton())),
             QList<QAction *>({view->deleteCameraAction()}));
    QCOMPARE(view->contextTarget()->getId(), 12);
    view->slotConfirmDelDev();
    QVERIFY(!view->ipcItems().contains(12));
    QVERIFY(page->changedChannels().contains(12));
    // A sub-map: removing it.
    QCOMPARE(view->contextActionsAt(at(view->subMapButtons().value(3))),
             QList<QAction *>({view->deleteMapAction()}));
    QCOMPARE(view->contextTarget()->getId(), 3);
    view->slotConfirmDelMap();
    QVERIFY(!view->subMapButtons().contains(3));
    QVERIFY(m_port->maps.size() == 3);
    // Elsewhere on the picture: adding a map.
    QCOMPARE(view->contextActionsAt(QPoint(2, 2)), QList<QAction *>({view->addMapAction()}));
}

void TestMapsPage::closingDropsWhatWasNotSaved()
{
    auto page = makePage();
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001")));
    page->setEditState(1);
    page->slotDevInfoChanged(12, QPointF(55.0, 66.0), QPoint(1, 2), QPoint(3, 4));
    page->slotDelDevClicked(13);
    page->slotMapInfoChanged(3, QPointF(7.0, 8.0));
    page->doBeforeClose();
    // Nothing was sent, and the cache shows the cameras where the platform has them.
    QVERIFY(m_port->channelUpdates.isEmpty());
    QVERIFY(m_port->updates.isEmpty());
    QCOMPARE(ZrpClient::instance()->getChannelById(12)->get_position(),
             std::string("10.000000,20.000000"));
    QCOMPARE(ZrpClient::instance()->getChannelById(13)->get_map_id(), 1);
}

void TestMapsPage::handOffParameterMaps()
{
    const ParamMap live = GisMapWidget::liveviewParams({5, 9});
    QCOMPARE(live, ParamMap({{"5", "5"}, {"9", "9"}}));
    Node n5;
    n5.id = 5;
    n5.uid = QStringLiteral("001#3#5");
    const ParamMap playback = GisMapWidget::playbackParams({5, 9}, {n5});
    QCOMPARE(playback, ParamMap({{"5", "001#3#5"}, {"9", ""}}));
    // Organizations and devices whose ids equal the channels' come first in the tree: only
    // the channels' own nodes count (a camera with one channel is its device's node).
    const auto node = [](int id, const char *uid, int type, int count) {
        Node n;
        n.id = id;
        n.uid = QLatin1String(uid);
        n.type = type;
        n.count = count;
        return n;
    };
    const QVector<Node> tree {node(5, "001002", 0, 1),   node(7, "001003", 0, 1),
                              node(9, "001#9", 5, 4),    node(9, "001#9#9", 1, 1),
                              node(7, "001#7#12", 1, 1), node(5, "001002#3", 1, 1),
                              node(7, "001002#4", 1, 2), node(7, "001003#6#7", 1, 1)};
    QCOMPARE(GisMapWidget::playbackParams({5, 7, 9}, tree),
             ParamMap({{"5", "001002#3"}, {"7", "001003#6#7"}, {"9", "001#9#9"}}));
    const ParamMap alarms = GisMapWidget::alarmSearchParams({5, 9});
    QCOMPARE(alarms, ParamMap({{"type", "3"}, {"5", "5"}, {"9", "9"}}));
    auto page = makePage();
    QSignalSpy go(page.get(), &BaseWidget::gotoFunctionCard);
    page->slotStartAlarmSearch({5, 9});
    QCOMPARE(go.count(), 1);
    QCOMPARE(go.first().at(0).toInt(), 11);
    QCOMPARE(go.first().at(1).value<ParamMap>(), alarms);
}

void TestMapsPage::savedLayoutIsAppliedOnce()
{
    LastSaveInfo saved;
    saved.LayoutId = QStringLiteral("1");
    saved.LayoutMode = QStringLiteral("3");
    AppContext::instance()->setMapSaveInfo(saved);
    auto page = makePage();
    QTRY_COMPARE(page->getSplitMode(), 3);
    QCOMPARE(page->cellTable().size(), 5); // six cells, the map in the first
    QVERIFY(AppContext::instance()->getMapSaveInfo().LayoutId.isEmpty());
    auto again = makePage();
    QTRY_VERIFY(again->mapTree()->currentMapId() != -99999);
    QCOMPARE(again->getSplitMode(), 0);
    page->on_mapLayout2_clicked();
    QCOMPARE(page->getSplitMode(), 9);
    QCOMPARE(page->cellTable().size(), 3);
}

void TestMapsPage::toolsFollowTheMapArea_data()
{
    QTest::addColumn<int>("splitMode");
    QTest::newRow("map alone") << 0;
    QTest::newRow("map with video windows") << 3;
}

void TestMapsPage::toolsFollowTheMapArea()
{
    QFETCH(int, splitMode);
    auto page = makePage();
    if (splitMode == 3)
        page->on_mapLayout3_clicked();
    QCOMPARE(page->getSplitMode(), splitMode);
    // The map area changes size on its own (the side panel or the header took room): the
    // map and its tools stay inside it, the tool strip at its right edge.
    QWidget *area = page->mapContainer();
    for (const QSize &size : {QSize(area->width() - 150, area->height() - 40), QSize(900, 600)}) {
        area->resize(size);
        const QRect map = page->mapView()->geometry();
        // The map and the video windows beside it fill the area to its far corner.
        QRect covered = map;
        for (const QRect &cell : page->cellTable())
            covered |= cell;
        QVERIFY(QRect(QPoint(0, 0), size).contains(covered));
        QVERIFY(qAbs(covered.right() - (size.width() - 1)) <= 2);
        QVERIFY(qAbs(covered.bottom() - (size.height() - 1)) <= 2);
        QCOMPARE(page->cellTable().size(), splitMode == 0 ? 0 : 5);
        const QRect tools = page->functionTool()->geometry();
        QCOMPARE(tools.right(), map.width() - 4);
        QVERIFY(QRect(QPoint(0, 0), map.size()).contains(tools));
    }
}

QTEST_MAIN(TestMapsPage)
#include "tst_maps_page.moc"

void TestMapsPage::dropDownsCloseAsPopUps()
{
    auto page = makePage();
    page->activateWindow();
    auto *filter = page->findChild<ResourcesSettingDialog *>();
    auto *search = page->findChild<MapSearchDialog *>();
    QVERIFY(filter && search);
    QSignalSpy shown(page.get(), &GisMapPageBase::toolWidgetDisplay);
    auto toggle = [&page](const char *button) {
        QPushButton *b = page->functionTool()->findChild<QPushButton *>(QLatin1String(button));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    };
    QWidget *viewport = page->mapView()->viewport();
    for (const auto &[button, panel] :
         {std::pair<const char *, QWidget *>("pushButtonResources", filter),
          std::pair<const char *, QWidget *>("pushButtonSearch", search)}) {
        // Escape where the keyboard is (the map) closes it; the search box's list, open at
        // once, takes the first Escape itself.
        toggle(button);
        QVERIFY(panel->isVisible());
        if (panel == search)
            search->comboBox()->hidePopup();
        QTest::keyClick(viewport, Qt::Key_Escape);
        QVERIFY2(!panel->isVisible(), button);
        QCOMPARE(shown.last().at(0).toBool(), false);
        // A press on the map closes it.
        toggle(button);
        QVERIFY(panel->isVisible());
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(40, 300));
        QVERIFY2(!panel->isVisible(), button);
        // Its button toggles it as before: a press there does not close it to open it again.
        toggle(button);
        QVERIFY(panel->isVisible());
        toggle(button);
        QVERIFY2(!panel->isVisible(), button);
    }
    // A press inside the filter (on one of its boxes) leaves it open.
    toggle("pushButtonResources");
    QCheckBox *box = filter->findChild<QCheckBox *>(QStringLiteral("checkBoxOnline"));
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(filter->isVisible());
    QTest::mouseClick(box, Qt::LeftButton); // back as it was
    toggle("pushButtonResources");
    QVERIFY(!filter->isVisible());
    // The search box is its list: one Escape in the open list closes both.
    toggle("pushButtonSearch");
    QVERIFY(search->isVisible());
    QWidget *list = QApplication::activePopupWidget();
    QVERIFY(list);
    QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Escape);
    QTRY_VERIFY(!search->isVisible());
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(shown.last().at(0).toBool(), false);
    // The alarm list closes on Escape too.
    page->slotAlarmDlgClicked();
    QVERIFY(page->alarmPopDialog()->isVisible());
    QTest::keyClick(viewport, Qt::Key_Escape);
    QVERIFY(!page->alarmPopDialog()->isVisible());
}

void TestMapsPage::searchButtonShowsTheDeviceSearch()
{
    // The map tree is the open page; the magnifier on the device header opens the device page
    // with its search line, ready for typing; Enter runs the search there.
    auto page = makePage();
    KtToolBox *box = page->toolBox();
    DeviceWidget *devices = box->getDeviceWidget();
    QVERIFY(box->searchButton() && devices);
    QVERIFY(!devices->isVisible());
    QTest::mouseClick(box->searchButton(), Qt::LeftButton);
    QTRY_VERIFY(devices->searchLine()->isVisible());
    QVERIFY(box->isPageOpen(KtToolBox::DevicePage));
    QVERIFY(!box->isPageOpen(KtToolBox::MapTreePage));
    QVERIFY(devices->searchLine()->hasFocus() || !QApplication::focusWidget());
    QTest::keyClicks(devices->searchLine(), QStringLiteral("C2"));
    QTest::keyClick(devices->searchLine(), Qt::Key_Return);
    QVERIFY(devices->searchLine()->isVisible());
    QCOMPARE(devices->searchLine()->text(), QStringLiteral("C2"));
    QVERIFY(box->isPageOpen(KtToolBox::DevicePage));
    // A second press hides the line, and the whole tree shows again.
    QTest::mouseClick(box->searchButton(), Qt::LeftButton);
    QVERIFY(!devices->searchLine()->isVisible());
    QVERIFY(devices->searchLine()->text().isEmpty());
}
