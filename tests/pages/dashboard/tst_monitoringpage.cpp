// The integrated monitoring page offscreen: the map pages' view with the dashboard over it,
// over a fake map platform, a fake statistics source and stub alarm video windows.

#include "pages/dashboard/DashboardInstall.h"
#include "pages/dashboard/monitoring/DashboardRefresher.h"
#include "pages/dashboard/monitoring/IntegratedMonitoringMainWin.h"
#include "pages/dashboard/monitoring/IntegratedMonitoringMapWidget.h"
#include "pages/dashboard/panels/DashboardAlarmVideo.h"
#include "pages/dashboard/panels/LabelDynamicSwitch.h"
#include "pages/dashboard/panels/OptionalLabel.h"
#include "pages/dashboard/panels/RangeStatisticsWidget.h"
#include "pages/dashboard/panels/SnapStatistics.h"
#include "tests/pages/dashboard/DashboardTestSource.h"

#include "app/core/AppTypes.h"
#include "app/core/PageCreators.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "gis/GisInstall.h"
#include "gis/files/MapUtil.h"
#include "gis/maptools/FunctionToolWidget.h"
#include "gis/maptools/GisAddFirstMapWidget.h"
#include "gis/maptools/ScaleOfMapToolWidget.h"
#include "gis/tiles/MapTileSource.h"
#include "gis/tree/GisMapTreeView.h"
#include "gis/view/GisMapGraphWidget.h"
#include "media/MediaInstall.h"
#include "media/toolbox/KtToolBox.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexMapsMeta.h"
#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/maps/ZRPClientMapManager.h"
#include "tests/gis/FakeGisPort.h"
#include "tests/gis/GisTestCache.h"
#include "tests/gis/MapPageTests.h"
#include "widgets/dialog/KtWaitingOverlay.h"

#include <QImage>
#include <QLabel>
#include <QLineF>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using dashboard_test::FakeSource;
using dashboard_test::StubVideo;
using gis_test::FakeGisPort;

namespace {

void fillMonitorMaps(FakeGisPort &port)
{
    port.maps = {FakeGisPort::worldMap(), FakeGisPort::pictureMap(1, "001001", "Plant", 2)};
}

} // namespace

class TestMonitoringPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void registeredForItsFunctionId();
    void onlyTheMapAreaShows();
    void fiveRequestsAtStartAndFiguresOfTheOrganization();
    void aLaterAnswerTakesTheFailureAway();
    void fullScreenTitleBar();
    void alarmLocatesItsCamera_data();
    void alarmLocatesItsCamera();
    void emptyMapListOpensTheGisMapPage();
    void closingRemembersTheView();
    void renameActsOnTheNamedMap();
    void closingDropsUnconfirmedCameraMoves();
    void followsMapChangesMadeElsewhere();
    void emptyStatePictureFollowsTheCursor();
    void panelsShowTheirControlsWhole_data();
    void panelsShowTheirControlsWhole();

private:
    std::unique_ptr<IntegratedMonitoringMainWin> makePage();
    QTemporaryDir m_dir;
    std::unique_ptr<FakeGisPort> m_port;
    FakeSource m_source;
};

void TestMonitoringPage::initTestCase()
{
    gis_test::installMapPages(m_dir);
    qRegisterMetaType<FunctionWidget>("FunctionWidget");
    qRegisterMetaType<ParamMap>("ParamMap");
    gis_test::writeMapPicture(MapUtil::getMapFilePath(QStringLiteral("001001.png")), 800, 600);
}

void TestMonitoringPage::init()
{
    m_port.reset();
    m_port = std::make_unique<FakeGisPort>();
    fillMonitorMaps(*m_port);
    gis_test::resetClient();
    gis_test::signIn(1, 1);
    gis_test::addCamera(1, "C1", 11, 1, 1, 2, "116.400000,39.950000");
    gis_test::addCamera(2, "C2", 12, 1, 1, 1, "10.000000,20.000000");
    gis_test::addCamera(3, "C3", 13, 1, 1, 0);
    m_source.asked.clear();
    m_source.fail = false;
}

void TestMonitoringPage::cleanup()
{
    // Each test starts without a remembered view.
    ZRPClientMapManager::instance()->setMonitorViewState(0, QPointF(), 0, ParlexGroup(), {});
}

std::unique_ptr<IntegratedMonitoringMainWin> TestMonitoringPage::makePage()
{
    IntegratedMonitoringMapWidget::Sources sources;
    sources.statistics = &m_source;
    sources.alarmVideos = [](QWidget *host, int) { return new StubVideo(host); };
    sources.groups = [] { return QVector<Node>(); };
    sources.persons.queryStrangers = [](ParlexGetTemporaryGroupInfoRequestMessage &,
                                        ParlexGetTemporaryGroupInfoResponseMessage &,
                                        QString &) { return true; };
    auto page = std::make_unique<IntegratedMonitoringMainWin>(nullptr, sources);
    page->resize(1400, 900);
    page->show();
    if (!m_port->maps.empty())
        gis_test::waitForShownMap(page.get());
    return page;
}

void TestMonitoringPage::registeredForItsFunctionId()
{
    DashboardInstall::install();
    QVERIFY(PageCreators::hasCreator(IntegratedMonitoringMainWin::kFunctionId));
    std::unique_ptr<BaseWidget> page(
            PageCreators::creator(IntegratedMonitoringMainWin::kFunctionId)(
                    IntegratedMonitoringMainWin::kFunctionId, 0, LastSaveInfo(), ParamMap()));
    auto *monitoring = qobject_cast<IntegratedMonitoringMainWin *>(page.get());
    QVERIFY(monitoring);
    monitoring->overlay()->stopRefresh();
    QVERIFY(qobject_cast<IntegratedMonitoringMapWidget *>(monitoring->mapView()));
}

void TestMonitoringPage::onlyTheMapAreaShows()
{
    auto page = makePage();
    QCOMPARE(page->toolBox()->maximumSize(), QSize(0, 0));
    QVERIFY(!page->findChild<QWidget *>(QStringLiteral("widget"))->isVisible());
    QVERIFY(!page->findChild<QWidget *>(QStringLiteral("widget_4"))->isVisible());
    IntegratedMonitoringMapWidget *overlay = page->overlay();
    QCOMPARE(overlay->objectName(), QStringLiteral("widgetMap"));
    for (QWidget *panel : std::initializer_list<QWidget *> {
                 overlay->rangePanel(), overlay->snapPanel(), overlay->attendancePanel(),
                 overlay->personPanel(), overlay->alarmPanel()})
        QVERIFY2(panel->isVisible(), qPrintable(panel->objectName()));
    // The panels sit over the map view, which fills the page's map area.
    QVERIFY(overlay->rangePanel()->geometry().left() < overlay->alarmPanel()->geometry().left());
    QCOMPARE(overlay->parentWidget(), page->mapContainer());
    QVERIFY(!overlay->titleBar()->isVisible());
    // The panels cover the map's corners: no scale bar on the GIS map.
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001")));
    for (ScaleOfMapToolWidget *scale : page->findChildren<ScaleOfMapToolWidget *>())
        QVERIFY(!scale->isVisible());
}

void TestMonitoringPage::fiveRequestsAtStartAndFiguresOfTheOrganization()
{
    auto page = makePage();
    const QStringList atStart = m_source.asked;
    QCOMPARE(atStart.size(), 5);
    QVERIFY(atStart.at(0).startsWith(QLatin1String("figures")));
    QVERIFY(atStart.at(1).startsWith(QLatin1String("alarms")));
    QCOMPARE(atStart.at(2), QStringLiteral("traffic 2"));
    QCOMPARE(atStart.at(3), QStringLiteral("traffic 3"));
    QVERIFY(atStart.at(4).startsWith(QLatin1String("attendance")));
    // A tick asks for the figures and the attendance only.
    m_source.asked.clear();
    page->overlay()->slotrefreshTimeOut();
    QCOMPARE(m_source.asked.size(), 2);
    // The figures of the organization asked for go to both panels; others are dropped.
    const int orga = page->overlay()->refresher()->organizationId();
    ST_MSGCenterDetectionDevAndSnapStatistics figures;
    figures.organization_id = orga + 1;
    figures.devices_online = 99;
    page->overlay()->slotProcessParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(
            figures);
    QVERIFY(page->overlay()->rangePanel()->labelOnlineValue->text() != QStringLiteral("99"));
    figures.organization_id = orga;
    figures.devices_online = 7;
    figures.devices_offline = 2;
    figures.warnings_today = 4;
    figures.snapshots_today = 30;
    figures.person_snapshots = 11;
    figures.licence_plate_snapshots = 3;
    figures.vehicle_snapshots = 5;
    figures.person_and_vehicle_snapshots = 16;
    page->overlay()->slotProcessParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(
            figures);
    QCOMPARE(page->overlay()->rangePanel()->labelOnlineValue->text(), QStringLiteral("7"));
    QCOMPARE(page->overlay()->rangePanel()->labelOfflineValue->text(), QStringLiteral("2"));
}

void TestMonitoringPage::aLaterAnswerTakesTheFailureAway()
{
    // The first figures fail: the panels say so over where the figures go.
    m_source.fail = true;
    auto page = makePage();
    IntegratedMonitoringMapWidget *overlay = page->overlay();
    QTRY_VERIFY(overlay->figuresWait()->isMessageShown());
    QVERIFY(overlay->snapWait()->isMessageShown());
    // What a failed refresh hands its charts is no answer: their failures stay too.
    QVERIFY(overlay->dayWait()->isMessageShown());
    QVERIFY(overlay->attendanceWait()->isMessageShown());
    // The next refresh is answered: its figures show, and no failure lies over them.
    m_source.fail = false;
    overlay->slotrefreshTimeOut();
    QVERIFY(!overlay->attendanceWait()->isMessageShown());
    ST_MSGCenterDetectionDevAndSnapStatistics figures;
    figures.organization_id = overlay->refresher()->organizationId();
    figures.devices_online = 7;
    figures.person_snapshots = 11;
    overlay->slotProcessParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(figures);
    QCOMPARE(overlay->rangePanel()->labelOnlineValue->text(), QStringLiteral("7"));
    QVERIFY(!overlay->figuresWait()->isMessageShown());
    QVERIFY(!overlay->snapWait()->isMessageShown());
    QVERIFY(!overlay->figuresWait()->overlay()->isVisible());
}

void TestMonitoringPage::fullScreenTitleBar()
{
    auto page = makePage();
    IntegratedMonitoringMapWidget *overlay = page->overlay();
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001"))); // a picture map
    GisMapGraphWidget *view = page->mapView();
    const auto shownCentre = [view] { return view->mapToScene(view->viewport()->rect().center()); };
    const QPointF before = shownCentre();
    QSignalSpy full(page.get(), &GisMapPageBase::sigFullScreen);
    page->slotToolMenuClicked(FunctionToolWidget::FullScreen);
    QVERIFY(page->isFullScreenMode());
    QCOMPARE(full.size(), 1);
    QVERIFY(full.at(0).at(0).toBool());
    QTRY_VERIFY(overlay->titleBar()->isVisible());
    // The map and the video windows beside it go full screen together.
    QVERIFY(page->mapContainer()->isWindow());
    QCOMPARE(page->mapView()->parentWidget(), page->mapContainer());
    // The tools sit below the title bar, and come back up afterwards.
    QCOMPARE(page->functionTool()->y(), 60);
    // The title bar's close button leaves full screen.
    overlay->closeButton()->click();
    QVERIFY(!page->isFullScreenMode());
    QVERIFY(!page->mapContainer()->isWindow());
    QVERIFY(!overlay->titleBar()->isVisible());
    QCOMPARE(overlay->parentWidget(), page->mapContainer());
    QCOMPARE(page->functionTool()->y(), 3);
    // The map shows the same place as before.
    QVERIFY(QLineF(shownCentre(), before).length() < 2.0);
}

void TestMonitoringPage::panelsShowTheirControlsWhole_data()
{
    // The page on a 1600 x 1000 screen beside the window's title and tabs, and in full screen
    // on a 1920 x 1080 one (where the 7-day panel shows too).
    QTest::addColumn<QSize>("size");
    QTest::newRow("1600 x 1000 screen") << QSize(1600, 920);
    QTest::newRow("1920 x 1080 screen, with the 7-day panel") << QSize(1920, 1040);
}

void TestMonitoringPage::panelsShowTheirControlsWhole()
{
    QFETCH(QSize, size);
    // The texts and the look an operator meets.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    BaseHelper::applyDefaultStyle();
    auto page = makePage();
    page->resize(size);
    IntegratedMonitoringMapWidget *overlay = page->overlay();
    QTest::qWait(100);
    QCoreApplication::processEvents();
    const QRect area = overlay->rect();
    int switches = 0;
    for (LabelDynamicSwitch *strip : overlay->findChildren<LabelDynamicSwitch *>()) {
        if (!strip->isVisible())
            continue;
        ++switches;
        QWidget *panel = strip->parentWidget();
        const QRect inPanel(strip->mapTo(panel, QPoint(0, 0)), strip->size());
        const QRect panelRect(panel->mapTo(overlay, QPoint(0, 0)), panel->size());
        const QString where =
                QStringLiteral("%1: strip %2,%3 %4x%5 in panel %6x%7 at %8,%9 on %10x%11")
                        .arg(panel->objectName())
                        .arg(inPanel.x())
                        .arg(inPanel.y())
                        .arg(inPanel.width())
                        .arg(inPanel.height())
                        .arg(panel->width())
                        .arg(panel->height())
                        .arg(panelRect.x())
                        .arg(panelRect.y())
                        .arg(area.width())
                        .arg(area.height());
        // The strip and both its dots lie whole within the panel, and the panel on the page.
        QVERIFY2(panel->rect().contains(inPanel), qPrintable(where));
        QVERIFY2(area.contains(panelRect), qPrintable(where));
        for (QWidget *dot : {static_cast<QWidget *>(strip->firstDot()),
                             static_cast<QWidget *>(strip->secondDot())}) {
            QCOMPARE(dot->size(), QSize(10, 10));
            QVERIFY2(strip->rect().contains(dot->geometry()), qPrintable(where));
        }
    }
    QCOMPARE(switches, size.height() > 1000 ? 2 : 1);
    // Every choice label shows its whole text (the tool tip holds it), on two lines at most.
    for (OptionalLabel *choice : overlay->findChildren<OptionalLabel *>()) {
        if (!choice->isVisible() || choice->toolTip().isEmpty())
            continue;
        QString shown = choice->text();
        shown.replace(QStringLiteral("<br>"), QStringLiteral(" "));
        QVERIFY2(shown.contains(choice->toolTip().toHtmlEscaped()),
                 qPrintable(choice->objectName() + QLatin1String(": ") + choice->text()));
        // And inside its panel.
        QWidget *panel = choice->parentWidget();
        QVERIFY2(panel->rect().contains(choice->geometry()), qPrintable(choice->objectName()));
    }
}

void TestMonitoringPage::alarmLocatesItsCamera_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<int>("shownMap");
    QTest::addColumn<bool>("centred");
    QTest::newRow("camera on the GIS map") << QStringLiteral("C1_001") << 2 << true;
    QTest::newRow("camera on a picture map") << QStringLiteral("C2_001") << 1 << false;
    QTest::newRow("camera on no map") << QStringLiteral("C3_001") << 2 << false;
    QTest::newRow("unknown camera") << QStringLiteral("nobody") << 2 << false;
}

void TestMonitoringPage::alarmLocatesItsCamera()
{
    QFETCH(QString, uid);
    QFETCH(int, shownMap);
    QFETCH(bool, centred);
    auto page = makePage();
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001")));
    ParlexAlarmMessage alarm;
    alarm.set_uid(uid.toStdString());
    page->overlay()->slotAlarmMessageClicked(alarm);
    QCOMPARE(page->mapTree()->getOperatorMap(false).get_id(), shownMap);
    if (centred) {
        int zoom = 0;
        const QPointF centre = page->mapView()->getCenterPoint(zoom);
        QCOMPARE(zoom, 18);
        QVERIFY(qAbs(centre.x() - 116.4) < 0.01);
        QVERIFY(qAbs(centre.y() - 39.95) < 0.01);
    }
}

void TestMonitoringPage::emptyMapListOpensTheGisMapPage()
{
    m_port->maps.clear();
    auto page = makePage();
    QTRY_VERIFY(page->addFirstMapPanel()->isVisible());
    QSignalSpy goes(page.get(), &BaseWidget::gotoFunctionCard);
    emit page->addFirstMapPanel()->signalAddButtonClicked(QPointF(0, 0));
    QCOMPARE(goes.size(), 1);
    QCOMPARE(goes.at(0).at(0).value<FunctionWidget>(),
             FunctionWidget(IntegratedMonitoringMainWin::kGisMapPageId));
    QVERIFY(goes.at(0).at(1).value<ParamMap>().contains(
            QStringLiteral("OpenMapByIntegratedMonitoring")));
    // No add-map dialog of this page opened.
    QVERIFY(m_port->added.isEmpty());
    // The GIS map page adds the first map: the empty state goes and the map shows.
    ParlexLocalMap world = FakeGisPort::map(0, "001", "World", 1, 0);
    QVERIFY(m_port->addMap(world));
    QVERIFY(!page->addFirstMapPanel()->isVisible());
    QTRY_COMPARE(page->mapTree()->getOperatorMap(false).get_local_map_code(), std::string("001"));
}

void TestMonitoringPage::closingRemembersTheView()
{
    {
        auto page = makePage();
        QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001")));
        page->doBeforeClose();
        QVERIFY(!page->overlay()->refresher()->refreshTimer()->isActive());
    }
    int mapId = 0;
    QPointF centre;
    int zoom = 0;
    ParlexGroup orga;
    std::vector<int> groups;
    QVERIFY(ZRPClientMapManager::instance()->getMonitorViewState(mapId, centre, zoom, orga,
                                                                 groups));
    QCOMPARE(mapId, 1);
    auto again = makePage();
    QTRY_COMPARE(again->mapTree()->getOperatorMap(false).get_id(), 1);
}

void TestMonitoringPage::renameActsOnTheNamedMap()
{
    auto page = makePage();
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001"))); // the world shows
    const auto nameOf = [this](int id) {
        ParlexLocalMap m;
        m_port->getMapById(id, m);
        return QString::fromStdString(m.get_local_map_name());
    };
    // The plant is renamed, not the map shown.
    page->slotRenameMapClicked(1, QStringLiteral("Factory"));
    QCOMPARE(nameOf(1), QStringLiteral("Factory"));
    QCOMPARE(nameOf(2), QStringLiteral("World"));
    // A refused rename leaves the platform's map as it was; a bad name or an unknown map asks
    // for nothing.
    m_port->refuseUpdate = [](const ParlexLocalMap &) { return true; };
    page->slotRenameMapClicked(1, QStringLiteral("Other"));
    QCOMPARE(nameOf(1), QStringLiteral("Factory"));
    m_port->refuseUpdate = nullptr;
    const int asked = m_port->updates.size();
    page->slotRenameMapClicked(1, QStringLiteral("   "));
    page->slotRenameMapClicked(77, QStringLiteral("Nowhere"));
    QCOMPARE(m_port->updates.size(), asked);
    QCOMPARE(nameOf(1), QStringLiteral("Factory"));
}

void TestMonitoringPage::closingDropsUnconfirmedCameraMoves()
{
    auto page = makePage();
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001")));
    page->setEditState(1);
    // Two moves of the same camera wait as one change, sent when edit mode is left.
    page->slotDevInfoChanged(11, QPointF(116.5, 39.8), QPoint(1, 2), QPoint(3, 4));
    page->slotDevInfoChanged(11, QPointF(116.6, 39.7), QPoint(5, 6), QPoint(7, 8));
    QVERIFY(m_port->channelUpdates.isEmpty());
    page->on_pushButtonEdit_clicked();
    QCOMPARE(m_port->channelUpdates.size(), 1);
    QCOMPARE(m_port->channelUpdates.at(0).channel_id, 11);
    QCOMPARE(QString::fromStdString(m_port->channelUpdates.at(0).position),
             QStringLiteral("116.600000,39.700000"));
    // A move never confirmed that way is not sent when the page closes, and the client's
    // cache shows the camera where the platform has it.
    page->setEditState(1);
    page->slotDevInfoChanged(11, QPointF(117.0, 40.0), QPoint(1, 1), QPoint(2, 2));
    page->doBeforeClose();
    QCOMPARE(m_port->channelUpdates.size(), 1);
    QCOMPARE(ZrpClient::instance()->getChannelById(11)->get_position(),
             std::string("116.600000,39.700000"));
}

void TestMonitoringPage::followsMapChangesMadeElsewhere()
{
    auto page = makePage();
    QVERIFY(page->mapTree()->selectMap(QStringLiteral("001001"))); // the plant shows
    QVERIFY(page->mapView()->ipcItems().contains(12));
    // Another page deletes the plant and places camera 13 on the world map meanwhile.
    page->hide();
    QVERIFY(m_port->deleteMaps({1}));
    ParlexChannel *placed = ZrpClient::instance()->getChannelById(13);
    placed->set_map_id(2);
    placed->set_position("116.350000,39.920000");
    page->show();
    // The first map shows instead, with the camera placed meanwhile; the plant is gone.
    QTRY_COMPARE(page->mapTree()->getOperatorMap(false).get_id(), 2);
    QTRY_VERIFY(page->mapView()->ipcItems().contains(13));
    QVERIFY(!page->subMapTable().contains(1));
    QCOMPARE(int(page->mapList().size()), 1);
    // A camera placed on the shown map while the page shows: its alarm finds it.
    placed = ZrpClient::instance()->getChannelById(12);
    placed->set_map_id(2);
    placed->set_position("116.450000,39.850000");
    QVERIFY(!page->channelTable().contains(12));
    ParlexAlarmMessage alarm;
    alarm.set_uid("C2_001");
    page->overlay()->slotAlarmMessageClicked(alarm);
    QVERIFY(page->channelTable().contains(12));
    QVERIFY(page->mapView()->ipcItems().contains(12));
    int zoom = 0;
    const QPointF centre = page->mapView()->getCenterPoint(zoom);
    QCOMPARE(zoom, 18);
    QVERIFY(qAbs(centre.x() - 116.45) < 0.01);
    // Every map deleted elsewhere: the empty state, its picture over the whole map area.
    page->hide();
    QVERIFY(m_port->deleteMaps({2}));
    page->show();
    QTRY_VERIFY(page->noMapLabel()->isVisible());
    QVERIFY(page->addFirstMapPanel()->isVisible());
    QCOMPARE(page->noMapLabel()->geometry(), page->mapView()->rect());
    QVERIFY(page->mapView()->ipcItems().isEmpty());
}

void TestMonitoringPage::emptyStatePictureFollowsTheCursor()
{
    m_port->maps.clear();
    auto page = makePage();
    QTRY_VERIFY(page->noMapLabel()->isVisible());
    const auto shown = [&page] { return page->noMapLabel()->pixmap(Qt::ReturnByValue).toImage(); };
    const QImage normal = shown();
    QVERIFY(!normal.isNull());
    // The picture covers the map area.
    QVERIFY(normal.width() >= page->mapView()->width());
    QVERIFY(normal.height() >= page->mapView()->height());
    emit page->addFirstMapPanel()->sig_mouseEnter();
    const QImage hover = shown();
    QVERIFY(!hover.isNull());
    QVERIFY(hover != normal);
    QVERIFY(page->addFirstMapPanel()->addButton()->styleSheet().contains(
            QLatin1String("addMap.png")));
    emit page->addFirstMapPanel()->sig_mouseLeave();
    QCOMPARE(shown(), normal);
    // A map added elsewhere: the picture goes.
    ParlexLocalMap world = FakeGisPort::map(0, "001", "World", 1, 0);
    QVERIFY(m_port->addMap(world));
    QTRY_VERIFY(!page->noMapLabel()->isVisible());
}

QTEST_MAIN(TestMonitoringPage)
#include "tst_monitoringpage.moc"
