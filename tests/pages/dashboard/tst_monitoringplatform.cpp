// The integrated monitoring page against platformd's demo data: the dashboard shows the
// organization's stored devices and today's alarms, the 7-day panel one row per day with that
// day's stored alarms, a picture map added with a camera on it is
// there again when the page opens anew, the page follows maps deleted and cameras placed on the
// GIS map page meanwhile, and comparison pictures of a hostile or foldered analysis server stay
// in the picture cache.

#include "pages/dashboard/monitoring/DashboardRefresher.h"
#include "pages/dashboard/monitoring/IntegratedMonitoringMainWin.h"
#include "pages/dashboard/monitoring/IntegratedMonitoringMapWidget.h"
#include "pages/dashboard/panels/DashboardHost.h"
#include "pages/dashboard/panels/DayStatisticChart.h"
#include "pages/dashboard/panels/OptionalLabel.h"
#include "pages/dashboard/panels/RangeStatisticsWidget.h"
#include "pages/dashboard/panels/SnapStatistics.h"
#include "pages/dashboard/persons/PersonSnapStatistic.h"

#include "app/i18n/AppLanguageTr.h"
#include "gis/GisInstall.h"
#include "gis/files/GisPlatformPort.h"
#include "gis/files/MapUtil.h"
#include "gis/items/GisMapItemIpc.h"
#include "gis/page/GisMapPageBase.h"
#include "gis/tiles/MapTileSource.h"
#include "gis/tree/GisMapTreeView.h"
#include "gis/view/GisMapGraphWidget.h"
#include "media/MediaInstall.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexMapsMeta.h"
#include "platform/parlex/generated/ParlexStatisticsMeta.h"
#include "platform/parlex/generated/ParlexUsersMeta.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/DemoMaps.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/PushedComparison.h"
#include "tests/common/ServingTransferSdk.h"
#include "tests/common/StoredRecords.h"
#include "tests/gis/MapPageTests.h"
#include "widgets/dialog/KtWaitingOverlay.h"
#include "widgets/tree/KtTreeView.h"

#include <QDate>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QHorizontalBarSeries>
#include <QtTest>

namespace {

// An over-temperature comparison of a registered person as an analysis server pushes it.
QJsonObject monitoringOverTemperature(const QString &snapshot, const QString &picture, int person,
                                      const QString &time)
{
    // Between calls only the two picture names, the person and the capture time differ. The rest
    // is fixed, so a test can tell its cards apart by capture time.
    ParlexSnapTargetSource source;
    source.set_analysis_server_uid("IAU0001");
    source.set_device_type(14);
    source.set_comparison_filter_integer(0);
    source.set_snap_detail_image_url(snapshot.toStdString());
    source.set_capture_time(time.toStdString());
    source.set_temperature(38.5);
    source.set_over_temperature_state_1(1);
    source.set_over_temperature_state_2(1);
    source.set_over_temperature_alarm(true);
    ComparePersonInfo info;
    info.set_person_id(person);
    info.set_person_picture_url(picture.toStdString());
    info.set_score(0.9f);
    return pushed_comparison::bodyOf(source, info);
}

} // namespace

// The tests share one platformd and one temporary folder, and Qt Test runs them in the order they
// are declared. What one stores stays for the next: after pictureMapAndCameraStay the server holds
// one more map and one more placed camera. A new test should therefore look up ids and free
// cameras, as these do, and not assume the untouched demo data.
class TestMonitoringPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dashboardShowsTheStoredFigures();
    void sevenDayPanelHasARowPerDay();
    void panelsOfANewOrganizationWaitForItsFigures();
    void figuresThatNeverComeEndInAMessageWithRetry();
    void pictureMapAndCameraStay();
    void followsMapsChangedOnTheMapPage();
    void comparisonPictureNamesStayInTheCache();

private:
    // Gives back whether the sign-in worked and leaves the check to the caller. Each test signs in
    // first, because the pages read their data through the shared client.
    bool login();
    PlatformdFixture m_pd;
    QTemporaryDir m_dir;
};

void TestMonitoringPlatform::initTestCase()
{
    gis_test::installMapPages(m_dir);
    // With an empty handler, a restart requested by the client does nothing here, so the test
    // process runs on.
    ZrpClient::setRestartHandler([] {});
    // A failure in initTestCase makes Qt Test skip every test function, so a server that doesn't
    // start is reported once, with its own error text.
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
}

void TestMonitoringPlatform::cleanupTestCase()
{
    gis_test::resetMapFolders();
}

bool TestMonitoringPlatform::login()
{
    return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                        QString::fromStdString(m_pd.adminUser()),
                                        QString::fromStdString(m_pd.adminPassword()));
}

void TestMonitoringPlatform::dashboardShowsTheStoredFigures()
{
    QVERIFY(login());
    // What the server stored for the whole tree (the administrator's root organization).
    int online = 0;
    int offline = 0;
    QSet<QString> knownChannels;
    QSet<int> devices;
    for (const QJsonObject &d :
         test_store::storedRecords(m_pd.dataDir(), QStringLiteral("ParlexDevice"))) {
        // Both branches are int variables, so the conditional yields the variable itself and the
        // increment lands in it. State 1 counts as online and anything else, a missing field
        // included, as offline: states 1, 0, 1 give online 2 and offline 1.
        ++(d.value(QStringLiteral("device_state")).toInt() == 1 ? online : offline);
        devices.insert(d.value(QStringLiteral("id")).toInt());
    }
    for (const QJsonObject &c :
         test_store::storedRecords(m_pd.dataDir(), QStringLiteral("ParlexChannel"))) {
        // Only channels of a stored device are kept; an alarm of any other channel is left out of
        // the expected count below.
        if (devices.contains(c.value(QStringLiteral("device_id")).toInt()))
            knownChannels.insert(c.value(QStringLiteral("channel_uid")).toString());
    }
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Date and time are written with fixed width and leading zeros, largest unit first, so
    // comparing the strings compares the times.
    const QString now =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    int alarmsToday = 0;
    for (const QJsonObject &a :
         test_store::storedRecords(m_pd.dataDir(), QStringLiteral("ParlexAlarmMessage"))) {
        const QString time = a.value(QStringLiteral("alarm_time")).toString();
        // An alarm counts when it is dated today, is not later than now and belongs to a known
        // channel. At 09:30:00 one stored for 11:00:00 today is left out.
        if (time.startsWith(today) && time <= now &&
            knownChannels.contains(a.value(QStringLiteral("uid")).toString()))
            ++alarmsToday;
    }
    // With no devices stored, the labels could match as 0 and 0 and prove nothing.
    QVERIFY(online + offline > 0);

    IntegratedMonitoringMainWin page;
    page.resize(1600, 1000);
    page.show();
    RangeStatisticsWidget *range = page.overlay()->rangePanel();
    // The expected figures are for the whole tree, so the refresher must be asking for the
    // organization that the panel has chosen.
    QCOMPARE(page.overlay()->refresher()->organizationId(), range->getCurChoosedOrga().get_id());
    // The figures come with the server's notification.
    QTRY_COMPARE_WITH_TIMEOUT(range->labelOnlineValue->text(), QString::number(online), 20000);
    // The counts arrive in one notification, so once the online label matches, the other two are
    // compared without another wait.
    QCOMPARE(range->labelOfflineValue->text(), QString::number(offline));
    QCOMPARE(range->labelWarningValue->text(), QString::number(alarmsToday));
    // Seven days of alarms were asked for and laid out, oldest first, ending today.
    const QMap<QString, double> perDay = page.overlay()->refresher()->alarmsPerDay();
    // The map is sorted by its date strings, which puts the oldest day first and makes lastKey the
    // newest.
    QCOMPARE(perDay.size(), 7);
    QCOMPARE(perDay.lastKey(), today);
    QCOMPARE(int(perDay.value(today)), alarmsToday);
    // Closing stops the refresh timer and leaves the current view with the client's map manager,
    // where the next page looks for it.
    page.doBeforeClose();
}

// The 7-day panel against the demo data (alarms of every day of the last week): one row per
// day, oldest first, today last, each with the alarms stored for that day (it showed one
// row "12-28" for every organization).
void TestMonitoringPlatform::sevenDayPanelHasARowPerDay()
{
    QVERIFY(login());
    QSet<int> devices;
    for (const QJsonObject &d :
         test_store::storedRecords(m_pd.dataDir(), QStringLiteral("ParlexDevice")))
        devices.insert(d.value(QStringLiteral("id")).toInt());
    QSet<QString> channels;
    for (const QJsonObject &c :
         test_store::storedRecords(m_pd.dataDir(), QStringLiteral("ParlexChannel")))
        if (devices.contains(c.value(QStringLiteral("device_id")).toInt()))
            channels.insert(c.value(QStringLiteral("channel_uid")).toString());
    const QDate today = QDate::currentDate();
    const QString now =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // All seven days go in with 0 before any alarm is counted. A day without alarms thus still has
    // its row, and the map's keys serve below as the filter for the week.
    QMap<QString, int> stored;
    for (int d = -6; d <= 0; ++d)
        stored.insert(today.addDays(d).toString(QStringLiteral("yyyy-MM-dd")), 0);
    for (const QJsonObject &a :
         test_store::storedRecords(m_pd.dataDir(), QStringLiteral("ParlexAlarmMessage"))) {
        const QString time = a.value(QStringLiteral("alarm_time")).toString();
        // The first ten characters are the date. An alarm older than six days has no key here and
        // is skipped before the increment could insert one.
        if (stored.contains(time.left(10)) && time <= now &&
            channels.contains(a.value(QStringLiteral("uid")).toString()))
            ++stored[time.left(10)];
    }
    int days = 0;
    for (int count : qAsConst(stored))
        days += count > 0 ? 1 : 0;
    // With alarms on one day only, a panel that put everything in a single row could come close to
    // the expected result, so at least two days must have some.
    QVERIFY2(days >= 2, "the demo data has alarms on several days of the week");

    IntegratedMonitoringMainWin page;
    page.resize(1600, 1000);
    page.show();
    DayStatisticChart *panel = page.overlay()->dayPanel();
    // The axis pointer is tested first because the condition is polled from the moment the page
    // shows, when there may be no axis yet.
    QTRY_VERIFY_WITH_TIMEOUT(panel->alarmDays() && panel->alarmDays()->count() == 7, 20000);
    QStringList rows;
    // Dropping five characters removes the year and its dash, leaving month and day as the panel
    // writes them.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        rows << it.key().mid(5);
    // The keys ascend, so the last row is today, which the panel labels with the translated word
    // in place of the date.
    rows.last() = AppLanguageTr::text(QStringLiteral("TK_Today"));
    QCOMPARE(panel->alarmDays()->categories(), rows);
    QCOMPARE(panel->personCarDays()->categories(), rows);
    auto *series =
            qobject_cast<QtCharts::QHorizontalBarSeries *>(panel->alarmChart()->series().value(0));
    // value(0) on an empty list gives a null pointer and the cast passes it on, so a chart without
    // series stops here, before first() is called on the bar sets.
    QVERIFY(series && !series->barSets().isEmpty());
    QtCharts::QBarSet *set = series->barSets().first();
    // The bars are waited for separately from the day labels, since the loop below reads all seven
    // by index.
    QTRY_COMPARE(set->count(), 7);
    int i = 0;
    // The iterator and the index advance together: the map's oldest day is bar 0 and today is bar
    // 6.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it, ++i)
        QCOMPARE(int(set->at(i)), it.value());
    // The person and vehicle choice shows the same days.
    panel->slotRadioButtonPersonCarClicked();
    QCOMPARE(panel->personCarDays()->categories(), rows);
    page.doBeforeClose();
}

namespace {

// Holding, counting and releasing requests on the server all go by this message name, so the calls
// must use the same one.
const QString kFiguresRequest =
        QStringLiteral("ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage");

// The online and offline devices the range panel shows ("" while it shows none).
QString figuresOf(const RangeStatisticsWidget *range)
{
    // 12 online and 3 offline give "12/3". Two empty labels give a lone "/", which the tests below
    // take as the sign that no figures are shown.
    return range->labelOnlineValue->text() + QLatin1Char('/') + range->labelOfflineValue->text();
}

// The page on screen with the figures of its first organization.
bool showsItsFigures(IntegratedMonitoringMainWin &page)
{
    page.resize(1600, 1000);
    page.show();
    const RangeStatisticsWidget *range = page.overlay()->rangePanel();
    // Returns false when no figure has come after 20 seconds. QVERIFY can't be used in a function
    // that returns a value, so the callers check the result.
    return QTest::qWaitFor([range] { return !range->labelOnlineValue->text().isEmpty(); }, 20000);
}

// The organizations of the range panel's tree, as it hands them on when clicked.
QVector<Node> organizationNodes(const RangeStatisticsWidget *range)
{
    QVector<Node> nodes;
    range->orgaTree()->getAllItemData(nodes);
    QVector<Node> orgas;
    // Entries without a record are left out. The tree's order is kept, and the tests rely on it by
    // taking the first organization as the root.
    for (const Node &n : qAsConst(nodes))
        if (n.record)
            orgas << n;
    return orgas;
}

} // namespace

void TestMonitoringPlatform::panelsOfANewOrganizationWaitForItsFigures()
{
    QVERIFY(login());
    IntegratedMonitoringMainWin page;
    QVERIFY(showsItsFigures(page));
    IntegratedMonitoringMapWidget *overlay = page.overlay();
    RangeStatisticsWidget *range = overlay->rangePanel();
    QVERIFY(!overlay->figuresWait()->isWaiting());
    const QString rootFigures = figuresOf(range);
    const QVector<Node> orgas = organizationNodes(range);
    QVERIFY(orgas.size() > 1);
    const Node root = orgas.first();
    // An organization whose figures differ from the root's, found as an operator would.
    Node other;
    // The loop begins after the root and stops at the first organization whose figures differ.
    // Each click is waited out fully, so that figures of the previous choice are not taken for
    // those of the new one.
    for (const Node &n : orgas.mid(1)) {
        range->slotOrgaTreeItemClicked(n);
        QTRY_VERIFY_WITH_TIMEOUT(!overlay->figuresWait()->isWaiting(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!range->labelOnlineValue->text().isEmpty(), 20000);
        // The figures must differ, or the late answer shown by mistake could not be told from the
        // root's own.
        if (figuresOf(range) != rootFigures) {
            other = n;
            break;
        }
    }
    // If no organization differed, other is still a default Node without a record, and the rest of
    // the test would have nothing to tell apart.
    QVERIFY2(other.record, "an organization with figures of its own");
    // The page returns to the root with its figures shown before anything is held, so the hold
    // below catches the request of the next click.
    range->slotOrgaTreeItemClicked(root);
    QTRY_COMPARE_WITH_TIMEOUT(figuresOf(range), rootFigures, 20000);

    // The other organization's answer is held; meanwhile the operator goes back to the root.
    QVERIFY(m_pd.hold(kFiguresRequest, 1));
    // The checks for the time between click and answer are queued as steps, each with the
    // condition it waits for. They are started before the click so that this time is not missed.
    NestedSteps steps;
    steps.when([&] { return m_pd.heldCount(kFiguresRequest) == 1; },
               [&] {
                   // Failures are collected and read after the steps are done. A QVERIFY in here
                   // would only leave the lambda, and the test would go on.
                   steps.check(range->labelOrganization->choiceName() == other.name,
                               "the new name at once: " + range->labelOrganization->choiceName());
                   steps.check(figuresOf(range) == QLatin1String("/"),
                               "no figures meanwhile: " + figuresOf(range));
                   steps.check(overlay->snapPanel()->labelPersonValue->text().isEmpty(),
                               "no snapshot counters meanwhile");
                   for (WaitingState *wait : {overlay->figuresWait(), overlay->snapWait(),
                                              overlay->dayWait(), overlay->hourWait()})
                       steps.check(wait->isWaiting(), "waiting: " + wait->part()->objectName());
               });
    // The parts already count as waiting in the step before. The visible spinner is a state of its
    // own, so its place is checked only once it shows.
    steps.when([&] { return overlay->figuresWait()->isBusyShown(); },
               [&] {
                   steps.check(overlay->figuresWait()->overlay()->parentWidget() ==
                                       range->figuresArea(),
                               "the spinner covers the figures, not the choice");
                   // The root is chosen again while the other organization's answer is still held.
                   // Releasing comes last, so that this answer reaches a page which has already
                   // moved on.
                   range->slotOrgaTreeItemClicked(root);
                   steps.check(range->labelOrganization->choiceName() == root.name,
                               "the root's name at once");
                   // The root's earlier figures are not put back from memory; the labels stay
                   // empty until an answer for the root arrives.
                   steps.check(figuresOf(range) == QLatin1String("/"), "still no figures");
                   steps.check(m_pd.release(kFiguresRequest) == 1, "the held answer released");
               });
    steps.start();
    range->slotOrgaTreeItemClicked(other);
    // First all steps must have run, or the progress text tells where they stopped; only then does
    // an empty failure list mean that the checks passed.
    QVERIFY2(steps.waitDone(30000), qPrintable(steps.progress()));
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
    QTRY_COMPARE_WITH_TIMEOUT(figuresOf(range), rootFigures, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->figuresWait()->isWaiting(), 20000);
    // The held organization's figures, late, are never shown.
    QTest::qWait(1000);
    // The other organization's figures were picked to differ from these, so equality after the
    // extra second shows that its released answer was dropped.
    QCOMPARE(figuresOf(range), rootFigures);
    QCOMPARE(range->labelOrganization->choiceName(), root.name);
    QCOMPARE(overlay->refresher()->organizationId(), root.id);
    // The attendance part joins the four checked in the steps: after the change back, none of the
    // five may be left waiting or showing a failure.
    for (WaitingState *wait : {overlay->figuresWait(), overlay->snapWait(), overlay->dayWait(),
                               overlay->hourWait(), overlay->attendanceWait()}) {
        QVERIFY2(!wait->isWaiting(), qPrintable(wait->part()->objectName()));
        QVERIFY(!wait->isMessageShown());
    }
    page.doBeforeClose();
}

void TestMonitoringPlatform::figuresThatNeverComeEndInAMessageWithRetry()
{
    QVERIFY(login());
    IntegratedMonitoringMainWin page;
    QVERIFY(showsItsFigures(page));
    IntegratedMonitoringMapWidget *overlay = page.overlay();
    RangeStatisticsWidget *range = overlay->rangePanel();
    const QVector<Node> orgas = organizationNodes(range);
    QVERIFY(orgas.size() > 1);
    const Node other = orgas.at(1);
    // The server does not answer the figures' request in time: the client gives up on it.
    ZRP_SetRequestTimeout(2000);
    // Only one request is held, so the one sent by the retry button later gets its answer.
    QVERIFY(m_pd.hold(kFiguresRequest, 1));
    range->slotOrgaTreeItemClicked(other);
    // The long limit returns right after the click. The test relies on the request already sent
    // keeping its 2000, while the retry gets the full 30000.
    ZRP_SetRequestTimeout(30000);
    WaitingState *wait = overlay->figuresWait();
    QTRY_VERIFY_WITH_TIMEOUT(wait->isMessageShown(), 20000);
    // The expected text is taken from WaitingState for the code -4010, so the check does not
    // depend on the wording or the language.
    QVERIFY(wait->messageText().contains(WaitingState::failureText(-4010)));
    // The snapshot counters come with the same answer as the device figures, so one failed request
    // must show its message on both panels.
    QVERIFY(overlay->snapWait()->isMessageShown());
    QCOMPARE(figuresOf(range), QStringLiteral("/"));
    // The held answer is let go only after the client gave up on it, and before the retry asks
    // again.
    QCOMPARE(m_pd.release(kFiguresRequest), 1);
    QPushButton *retry = wait->overlay()->retryButton();
    QVERIFY(retry->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!range->labelOnlineValue->text().isEmpty(), 20000);
    // The retry must ask for the organization chosen last, not fall back to the root.
    QCOMPARE(overlay->refresher()->organizationId(), other.id);
    QTRY_VERIFY(!wait->isWaiting());
    QVERIFY(!wait->isMessageShown());
    QVERIFY(!overlay->snapWait()->isMessageShown());
    page.doBeforeClose();
}

void TestMonitoringPlatform::pictureMapAndCameraStay()
{
    QVERIFY(login());
    const int planId = test_maps::mapIdOf("001001");
    QVERIFY(planId > 0);
    // A camera that is on no map yet, so finding it on the new map later can only come from the
    // placing done here.
    const int placedId = test_maps::cameraOffMaps();
    QVERIFY(placedId > 0);
    int addedId = 0;
    {
        // The first page lives in this block and is gone before the second one is built.
        IntegratedMonitoringMainWin page;
        page.setUploadFolder(m_dir.path());
        page.resize(1400, 900);
        page.show();
        QTRY_VERIFY(page.mapTree()->currentMapId() > 0);
        QVERIFY(page.mapTree()->selectMap(QStringLiteral("001001")));
        // Adding the map and placing the camera are done in edit mode; the camera's change waits
        // on the page until that mode is left.
        page.setEditState(1);
        const QString picture = m_dir.filePath(QStringLiteral("depot.png"));
        QImage image(1200, 900, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(picture));
        page.slotMapSelectFinished(QStringLiteral("Depot"), picture);
        // The assignment inside the condition is intended: each poll looks the code up again, and
        // addedId keeps the id once it is found. The new map goes under the selected one, so
        // 001001 gets the child 001001001.
        QTRY_VERIFY_WITH_TIMEOUT((addedId = test_maps::mapIdOf("001001001")) > 0, 20000);
        // The page must have moved to the new map before the camera is added, because the camera
        // goes on the map that is shown.
        QTRY_COMPARE(page.mapTree()->getOperatorMap(false).get_id(), addedId);
        page.slotAddDev(gis_test::cameraNode(placedId), QPointF(120.0, -40.0));
        page.on_pushButtonEdit_clicked();
        QCOMPARE(page.editState(), 0);
        // An empty list of changes means that nothing is still waiting to be sent once edit mode
        // is left.
        QVERIFY(page.changedChannels().isEmpty());
        page.doBeforeClose();
    }
    // A new login and a new page read everything from the platform again; the page opens on
    // the map it was left on.
    QFile::remove(MapUtil::getMapFilePath(QStringLiteral("001001001.png")));
    QVERIFY(login());
    IntegratedMonitoringMainWin again;
    again.resize(1400, 900);
    again.show();
    QTRY_COMPARE_WITH_TIMEOUT(again.mapTree()->getOperatorMap(false).get_id(), addedId, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(again.mapView()->isLocalMap() && !again.mapView()->mapPath().isEmpty(),
                             20000);
    // A path could also name a file that is missing or broken. An image that loads shows that the
    // picture is there again after its local copy was removed above.
    QVERIFY(!QImage(again.mapView()->mapPath()).isNull());
    QTRY_VERIFY(again.mapView()->ipcItems().contains(placedId));
    // The point (120.0, -40.0) comes back as text with six decimals for each coordinate, the sign
    // kept.
    QCOMPARE(ZrpClient::instance()->getChannelById(placedId)->get_position(),
             std::string("120.000000,-40.000000"));
    again.doBeforeClose();
}

// The monitoring page shows a GIS node; on the GIS map page (which shares the client's caches
// with it) the administrator deletes that node and places a camera on the world map; back on
// the monitoring page, the world map shows with that camera, the node is gone, and an alarm of
// the camera finds it.
void TestMonitoringPlatform::followsMapsChangedOnTheMapPage()
{
    QVERIFY(login());
    GisPlatformPort *port = GisPlatformPort::instance();
    const int worldId = test_maps::mapIdOf("001");
    QVERIFY(worldId > 0);
    // The lookup gives 0 for a code that no map has. The code must be free at the start, or the 0
    // expected after the deletion would say nothing.
    QCOMPARE(test_maps::mapIdOf("001009"), 0);
    ParlexLocalMap harbour;
    harbour.set_local_map_code("001009");
    harbour.set_local_map_name("Harbour");
    harbour.set_local_map_type(1);
    harbour.set_parent_map_id(worldId);
    harbour.set_local_map_postion_x(121.5);
    harbour.set_local_map_position_y(31.2);
    harbour.set_local_map_zoomlevel(12);
    QVERIFY2(port->addMap(harbour), qPrintable(port->errorText()));
    const int harbourId = test_maps::mapIdOf("001009");
    QVERIFY(harbourId > 0);
    const int placedId = test_maps::cameraOffMaps();
    QVERIFY(placedId > 0);

    // This page stays alive through the whole test and is only hidden while the other one works,
    // so it has to catch up with the changes when it shows again.
    IntegratedMonitoringMainWin monitoring;
    monitoring.resize(1400, 900);
    monitoring.show();
    QTRY_VERIFY(monitoring.mapTree()->currentMapId() > 0);
    QVERIFY(monitoring.mapTree()->selectMap(QStringLiteral("001009")));
    QCOMPARE(monitoring.mapTree()->getOperatorMap(false).get_id(), harbourId);
    monitoring.hide();

    {
        GisMapPageBase maps;
        // The question before deleting is answered with yes at once; nobody is there to answer a
        // dialog.
        maps.setConfirmer([](const QString &) { return true; });
        maps.resize(1400, 900);
        maps.show();
        QTRY_VERIFY(maps.mapTree()->currentMapId() > 0);
        QVERIFY(maps.mapTree()->selectMap(QStringLiteral("001009")));
        maps.setEditState(1);
        maps.on_pushButtonDelete_clicked();
        QTRY_COMPARE(test_maps::mapIdOf("001009"), 0);
        // The deleted map was the selected one, so the world map is chosen explicitly before the
        // camera is placed on it.
        QVERIFY(maps.mapTree()->selectMap(QStringLiteral("001")));
        maps.slotAddDev(gis_test::cameraNode(placedId), QPointF(116.4, 39.9));
        maps.on_pushButtonEdit_clicked();
        QCOMPARE(maps.editState(), 0);
        QVERIFY(maps.changedChannels().isEmpty());
        maps.doBeforeClose();
    }

    monitoring.show();
    // The map this page had selected no longer exists, so it must move to the world map without
    // being told.
    QTRY_COMPARE(monitoring.mapTree()->getOperatorMap(false).get_id(), worldId);
    for (const ParlexLocalMap &m : monitoring.mapList())
        QVERIFY(m.get_id() != harbourId);
    // The item has to exist before the alarm is sent: value() below gives a null pointer for a
    // camera that is not on the view.
    QTRY_VERIFY(monitoring.mapView()->ipcItems().contains(placedId));
    // The camera's alarm: its item blinks.
    const ParlexChannel *placed = ZrpClient::instance()->getChannelById(placedId);
    QVERIFY(placed);
    ParlexAlarmMessage alarm;
    alarm.set_uid(placed->get_channel_uid());
    monitoring.slotAlarmNotifyReceived(alarm, 1);
    QVERIFY(monitoring.mapView()->ipcItems().value(placedId)->isBlinking());
    monitoring.doBeforeClose();
}

// The person snapshot panel's over-temperature cards: a snapshot whose name climbs out of the
// cache is fetched by no one and makes no card; snapshots and registered pictures of one name
// in folders of their own each come into a file of their own.
void TestMonitoringPlatform::comparisonPictureNamesStayInTheCache()
{
    QVERIFY(login());
    // Set up before the first push, so that the client is ready to take the comparisons the server
    // sends.
    ZRPClientAIManager::instance()->initIAUServerHandles();
    // Nothing of an earlier run is taken from the cache: every picture is fetched.
    QDir(ZRPClientAIManager::getPicCacheDir()).removeRecursively();
    serving_sdk::install();
    // Declared before the panel, which keeps a pointer to it: locals are destroyed in reverse
    // order, so the host outlives the panel.
    DashboardHost host;
    PersonSnapStatistic panel(nullptr, &host);
    panel.show();
    // The format ends in a space, so adding "10:00:01" gives a complete capture time.
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd "));
    const QString notify = QStringLiteral("ParlexCompareNotifyWrapperMessage");
    // This comparison has the same person and registered picture as the next one. Apart from the
    // time only its snapshot name differs, so that name alone decides that it makes no card.
    QVERIFY(m_pd.push(notify,
                      monitoringOverTemperature(QStringLiteral("../../kt-escape/s.png"),
                                                QStringLiteral("day-a/p.png"), 1,
                                                day + QStringLiteral("10:00:01"))));
    QVERIFY(m_pd.push(notify,
                      monitoringOverTemperature(QStringLiteral("day-a/s.png"),
                                                QStringLiteral("day-a/p.png"), 1,
                                                day + QStringLiteral("10:00:02"))));
    // Snapshot and registered picture have the same file names as the push before and differ only
    // in the folder. A cache that kept the last part alone would let one overwrite the other.
    QVERIFY(m_pd.push(notify,
                      monitoringOverTemperature(QStringLiteral("day-b/s.png"),
                                                QStringLiteral("day-b/p.png"), 2,
                                                day + QStringLiteral("10:00:03"))));
    // The result is stored and checked further down, so the serving SDK is uninstalled even when
    // the cards do not come in time.
    const bool filled =
            QTest::qWaitFor([&] { return panel.overTemperatureResults().size() >= 2; }, 30000);
    QTest::qWait(200); // the refused snapshot makes no card, not even late
    serving_sdk::uninstall();
    QVERIFY(filled);
    QCOMPARE(panel.overTemperatureResults().size(), 2);
    for (const SnapComparesMessage &r : panel.overTemperatureResults()) {
        // The cards are matched by capture time, not by their order: 10:00:02 belongs to day-a,
        // and the other one must be day-b.
        const QString folder = r.source.get_capture_time() == (day + "10:00:02").toStdString()
                ? QStringLiteral("day-a/")
                : QStringLiteral("day-b/");
        QVERIFY(serving_sdk::shows(QString::fromStdString(r.source.get_snap_detail_image_url()),
                                   folder + QStringLiteral("s.png")));
        QVERIFY(serving_sdk::shows(QString::fromStdString(r.person.get_person_picture_url()),
                                   folder + QStringLiteral("p.png")));
    }
    // The first name climbs two folders up, so the folder tree outside the cache is checked as
    // well; the list of files found there must be empty.
    QCOMPARE(serving_sdk::escaped(ZRPClientAIManager::getPicCacheDir()), QStringList());
}

QTEST_MAIN(TestMonitoringPlatform)
#include "tst_monitoringplatform.moc"
