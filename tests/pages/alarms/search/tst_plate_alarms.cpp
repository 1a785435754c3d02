// The licence-plate alarm list of the all-alarm search: the request a page sends (page and
// size bounds, the time range split at "~"), the table filled only once every snapshot of the
// page is accounted for (failed transfers and alarms whose analysis server has no connection
// with the placeholder), reports of an earlier page ignored, the clip range around an alarm,
// and against platformd the seeded plate alarms found, filtered by library, and processed, and
// snapshot names of a hostile or foldered server kept straight in the picture cache.
#include "pages/alarms/search/LicensePlateAlmRetrieval.h"

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/ServingTransferSdk.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString tkText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Values follow from the id so that rows can be recognised: id 3 gives plate "KA1003" and picture
// "plates/search/plate_3.jpg". The default server is the one FakeAlarmSource reports as connected;
// pass another uid to get an alarm whose picture cannot be fetched.
ParlexQueryTargetCompareAlarm plateAlarm(int id, const std::string &server = "IAU0001")
{
    ParlexAlarmMessage m;
    m.set_id(id);
    m.set_alarm_time("2026-03-04 12:00:00");
    m.set_uid("KT0000000016_001");
    m.set_device_name("Camera 016");
    m.set_channel_name("Camera 016");
    m.set_alarm_status(0);
    ParlexQueryTargetCompareAlarm a;
    a.set_alarm(m);
    a.set_analysis_server_uid(server);
    a.set_plate_text("KA" + std::to_string(1000 + id));
    a.set_snapshot_picture_path("plates/search/plate_" + std::to_string(id) + ".jpg");
    return a;
}

// A page of alarms from a fixed list; queued transfers remembered by task id.
struct FakeAlarmSource
{
    std::vector<ParlexQueryTargetCompareAlarm> alarms;
    QList<ParlexGetTargetCompareAlarmRequestMessage> requests;
    QList<int> tasks;
    // Keeps counting across pages, so task ids are not reused: a page with two transfers takes 500
    // and 501, and the next page starts at 502.
    int nextTask = 500;

    // Replaces the page's query, connection lookup and transfer queue, so a search runs without
    // the platform and transfers finish when the test calls report(). The lambdas hold this
    // object's pointer, so it must be alive whenever the list searches or changes page.
    void attach(LicensePlateAlmRetrieval &list)
    {
        // Answers at once with the whole alarm list whatever page is asked for, echoing the page
        // number and size. A test changes what the next page holds by replacing alarms beforehand.
        list.setPageQuery([this](ParlexGetTargetCompareAlarmRequestMessage &request,
                                 ParlexGetTargetCompareAlarmResponseMessage &response) {
            requests << request;
            response.page_number = request.page_number;
            response.page_size = request.page_size;
            response.total_count = int(alarms.size());
            response.page_count = 1;
            response.alarm_list = alarms;
            response.record_count = int(alarms.size());
            return true;
        });
        list.setHandleLookup(
                [](const QString &uid) { return uid == QLatin1String("IAU0001") ? 11L : -1L; });
        // Writes the picture before any report is sent, so the file is already in place when a
        // success arrives. The format is named explicitly, which keeps the save independent of the
        // path's suffix. The returned id is the one that report() must carry.
        list.setTaskQueue([this](long, const QString &local, const QString &, QObject *) {
            QImage image(40, 12, QImage::Format_RGB32);
            image.fill(Qt::gray);
            image.save(local, "PNG");
            tasks << nextTask;
            return nextTask++;
        });
    }
};

// sendEvent delivers before it returns, so the table can be checked on the next line, and the
// event may live on the stack, which postEvent would not allow.
void report(QObject *list, int task, bool success)
{
    FileTransStateEvent event(0, task, 1, 1, success, success ? 100 : -1, 0, nullptr);
    QCoreApplication::sendEvent(list, &event);
}

} // namespace

class TestPlateAlarms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void request_data();
    void request();
    void tableFilledOnceEverySnapshotCounted();
    void reportsOfAnEarlierPageIgnored();
    void noRecordsAndNothingTicked();
    void clipAroundTheAlarm();
    void seededPlateAlarmsSearchedAndProcessed();
    void serverSnapshotNamesStayInTheCache();

private:
    PlatformdFixture m_pd;
};

void TestPlateAlarms::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    ZRPClientAIManager::instance()->initIAUServerHandles();
}

void TestPlateAlarms::request_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("sentPage");
    QTest::addColumn<int>("sentSize");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // Both values are below their lower bounds: page 0 is raised to 1 and size 5 to 10.
    QTest::newRow("page 0, size 5") << 0 << 5 << QString() << 1 << 10 << QString() << QString();
    QTest::newRow("range split") << 3 << 20 << "2026-01-01 00:00:00~2026-01-02 00:00:00" << 3 << 20
                                 << "2026-01-01 00:00:00"
                                 << "2026-01-02 00:00:00";
    // The range counts only when it splits into exactly two parts. With one part, or with three as
    // in "a~b~c", neither end is sent, rather than a guess at one of them.
    QTest::newRow("no tilde") << 1 << 10 << "2026-01-01 00:00:00" << 1 << 10 << QString()
                              << QString();
    QTest::newRow("two tildes") << 1 << 10 << "a~b~c" << 1 << 10 << QString() << QString();
    // Still two parts, the second one empty, so the start is kept and the end is left open.
    QTest::newRow("empty end kept")
            << 1 << 10 << "2026-01-01 00:00:00~" << 1 << 10 << "2026-01-01 00:00:00" << QString();
}

void TestPlateAlarms::request()
{
    QFETCH(int, page);
    QFETCH(int, size);
    QFETCH(QString, range);
    QFETCH(int, sentPage);
    QFETCH(int, sentSize);
    QFETCH(QString, start);
    QFETCH(QString, end);
    // State 1, library 2 and user 7 differ on purpose in the checks below: a request that mixed up
    // these fields would fail.
    GroupAlarmSearchCondition c {range, 1, 2, QString(), {2028}};
    const ParlexGetTargetCompareAlarmRequestMessage r =
            LicensePlateAlmRetrieval::buildRequest(c, 7, page, size);
    QCOMPARE(r.page_number, sentPage);
    QCOMPARE(r.page_size, sentSize);
    QCOMPARE(QString::fromStdString(r.start_time), start);
    QCOMPARE(QString::fromStdString(r.end_time), end);
    QCOMPARE(r.user_id, 7);
    QCOMPARE(r.library_id, 2);
    QCOMPARE(r.processing_state, 1);
    QCOMPARE(r.list_alarm_type, std::vector<int>({2028}));
}

void TestPlateAlarms::tableFilledOnceEverySnapshotCounted()
{
    LicensePlateAlmRetrieval list;
    FakeAlarmSource source;
    // The second alarm's server has no connection; the first transfer fails.
    source.alarms = {plateAlarm(1), plateAlarm(2, "IAU0009"), plateAlarm(3), plateAlarm(4)};
    source.attach(list);
    list.search(GroupAlarmSearchCondition {QString(), -99999, 2, QString(), {}});
    // Four alarms give three transfers, because the lookup returns -1 for IAU0009. Tasks 500, 501
    // and 502 therefore belong to alarms 1, 3 and 4, and an index into tasks is not an alarm's
    // index.
    QCOMPARE(source.tasks.size(), 3);
    QCOMPARE(list.table()->rowCount(), 0);
    // Reports come out of order and one is a failure. After tasks 502 and 500 the page still waits
    // for 501, so the table stays empty; a failed transfer counts as finished, or the page would
    // never fill.
    report(&list, source.tasks.at(2), true);
    report(&list, source.tasks.at(0), false);
    QCOMPARE(list.table()->rowCount(), 0);
    report(&list, source.tasks.at(1), true);
    QCOMPARE(list.table()->rowCount(), 4);
    // Rows in the alarms' order, the missing snapshots with the placeholder.
    for (int i = 0; i < 4; ++i) {
        const ParlexQueryTargetCompareAlarm &r = list.shownRecords().at(size_t(i));
        QCOMPARE(r.get_alarm().get_id(), i + 1);
        const QString picture = QString::fromStdString(r.get_snapshot_picture_path());
        // Row 0 lost its transfer and row 1 never had one; both get the placeholder. Rows 2 and 3
        // point at the local copy in the picture cache instead of the server's path.
        QCOMPARE(picture == LicensePlateAlmRetrieval::kPlaceholder, i == 0 || i == 1);
        if (i > 1)
            QVERIFY(picture.startsWith(ZRPClientAIManager::getPicCacheDir()));
    }
    QCOMPARE(list.table()->getCellText(0, 0), QStringLiteral("1"));
    QCOMPARE(list.table()->getCellText(2, 3), QStringLiteral("KA1003"));
    QCOMPARE(list.table()->getCellText(0, 6), tkText("TK_AlarmUnAccepted"));
}

void TestPlateAlarms::reportsOfAnEarlierPageIgnored()
{
    LicensePlateAlmRetrieval list;
    FakeAlarmSource source;
    source.alarms = {plateAlarm(1), plateAlarm(2)};
    source.attach(list);
    list.search(GroupAlarmSearchCondition {QString(), -99999, 2, QString(), {}});
    // A copy, since the list is cleared next to collect the second page's ids apart: 500 and 501
    // here, 502 and 503 afterwards.
    const QList<int> first = source.tasks;
    source.tasks.clear();
    source.alarms = {plateAlarm(5), plateAlarm(6)};
    list.slotGoToPage(2, 10);
    // The first page's reports fill nothing.
    for (int task : first)
        report(&list, task, true);
    // Two old reports arrive while the new page waits for two of its own. A page that merely
    // counted reports would fill here, so they have to be matched by task id.
    QCOMPARE(list.table()->rowCount(), 0);
    for (int task : source.tasks)
        report(&list, task, true);
    QCOMPARE(list.table()->rowCount(), 2);
    QCOMPARE(list.shownRecords().front().get_alarm().get_id(), 5);
    // Row numbers run on across pages: page 2 with 10 rows a page starts at (2 - 1) * 10 + 1 = 11.
    QCOMPARE(list.table()->getCellText(0, 0), QStringLiteral("11"));
}

void TestPlateAlarms::noRecordsAndNothingTicked()
{
    LicensePlateAlmRetrieval list;
    FakeAlarmSource source;
    source.attach(list);
    list.search(GroupAlarmSearchCondition {QString(), -99999, 2, QString(), {}});
    QCOMPARE(list.lastTips(), tkText("TK_NoRecords"));
    QCOMPARE(list.table()->rowCount(), 0);
    // With no rows nothing can be ticked, so the call ends in a tip asking for a selection.
    list.processSelectedAlarms();
    QCOMPARE(list.lastTips(), tkText("TK_SeleteAlarmToProcess"));
}

void TestPlateAlarms::clipAroundTheAlarm()
{
    // A channel the client knows.
    std::string uid;
    for (const ParlexDevice &d : ZrpClient::instance()->getDevices())
        if (d.get_device_type_id() == 16)
            for (const ParlexChannel &c : ZrpClient::instance()->getChannelList()[d.get_id()])
                uid = c.get_channel_uid();
    // Stops here with a clear failure if the platform offers no such channel; the clip check below
    // needs a real uid.
    QVERIFY(!uid.empty());
    LicensePlateAlmRetrieval list;
    FakeAlarmSource source;
    ParlexQueryTargetCompareAlarm a = plateAlarm(9);
    // The alarm is taken out, given the known channel and put back with set_alarm, which leaves
    // the other values of plateAlarm(9), among them its time of 12:00:00.
    ParlexAlarmMessage m = a.get_alarm();
    m.set_uid(uid);
    a.set_alarm(m);
    source.alarms = {a};
    source.attach(list);
    list.search(GroupAlarmSearchCondition {QString(), -99999, 2, QString(), {}});
    QSignalSpy download(&list, &AlarmResultPage::download);
    // No report was sent for the picture, so the table is still empty: the button must find alarm
    // 9 among the received records, not in the rows.
    list.slotOperatorButtonClicked(KtOperatorDownload, QStringLiteral("9"));
    QCOMPARE(download.size(), 1);
    QCOMPARE(download.first().at(0).toString(), QString::fromStdString(uid));
    // The clip runs from 15 seconds before the alarm to 15 seconds after it, 11:59:45 to 12:00:15,
    // which makes 30 seconds.
    QCOMPARE(download.first().at(1).toString(), QStringLiteral("2026-03-04 11:59:45"));
    QCOMPARE(download.first().at(2).toString(), QStringLiteral("2026-03-04 12:00:15"));
    QCOMPARE(download.first().at(3).toInt(), 1);
    // An alarm without a channel cannot be played.
    list.slotOperatorButtonClicked(KtOperatorDownload, QStringLiteral("77"));
    // No alarm on the page has the id 77, so there is no channel to play and a tip takes the place
    // of the signal.
    QCOMPARE(list.lastTips(), tkText("TK_NoSupportedVideoPlay"));
}

void TestPlateAlarms::seededPlateAlarmsSearchedAndProcessed()
{
    LicensePlateAlmRetrieval list;
    list.pageTool()->setPageInfo(1, 1, 100, 0);
    list.search(GroupAlarmSearchCondition {QString(), -99999, 2, QString(), {2028}});
    // No fake source is attached here, so the rows appear after real transfers have finished,
    // hence the long wait.
    QTRY_VERIFY_WITH_TIMEOUT(list.table()->rowCount() > 0, 60000);
    const int all = int(list.receivedRecords().size());
    // Each received alarm must get a row, whether or not its picture could be fetched.
    QCOMPARE(list.table()->rowCount(), all);
    for (const ParlexQueryTargetCompareAlarm &r : list.shownRecords()) {
        QCOMPARE(r.get_alarm().get_alarm_type_code(), 2028);
        QVERIFY(!r.get_plate_text().empty());
    }
    // One library: fewer alarms, all of that library.
    const int library = list.receivedRecords().front().get_matched_library_entry().get_last_int();
    list.search(GroupAlarmSearchCondition {QString(), -99999, library, QString(), {2028}});
    QTRY_VERIFY_WITH_TIMEOUT(list.table()->rowCount() > 0, 60000);
    for (const ParlexQueryTargetCompareAlarm &r : list.receivedRecords())
        QCOMPARE(r.get_matched_library_entry().get_last_int(), library);
    // Processed on the platform: the next search shows it processed.
    ParlexAlarmMessage processed = list.receivedRecords().front().get_alarm();
    processed.set_alarm_status(2);
    processed.set_accepter("admin");
    std::vector<ParlexAlarmMessage> alarms {processed};
    // Sends the changed alarm to the platform itself. The search that follows asks for state 2,
    // the status set above, so finding the alarm there proves that the change was stored and not
    // just altered in this copy.
    QVERIFY(ZrpClientAlarmManager::instance()->updateAlarms(alarms));
    list.search(GroupAlarmSearchCondition {QString(), 2, 2, QString(), {2028}});
    QTRY_VERIFY_WITH_TIMEOUT(list.table()->rowCount() > 0, 60000);
    QCOMPARE(list.receivedRecords().front().get_alarm().get_id(), processed.get_id());
    QCOMPARE(list.table()->getCellText(0, 6), tkText("TK_AlarmAccepted"));
    // A reversed range is refused.
    list.search(
            GroupAlarmSearchCondition {QStringLiteral("2026-02-01 00:00:00~2026-01-01 00:00:00"),
                                       -99999,
                                       2,
                                       QString(),
                                       {2028}});
    // The refusal is there as soon as search() returns, so nothing is waited for. Comparing the
    // start of the tip leaves the text after it free to change.
    QVERIFY(list.lastTips().startsWith(tkText("TK_GetFailed")));
}

// A snapshot name that climbs out of the cache is fetched by no one and its row shows the
// placeholder; two snapshots of one name in folders of their own each show their own picture.
void TestPlateAlarms::serverSnapshotNamesStayInTheCache()
{
    LicensePlateAlmRetrieval list;
    list.pageTool()->setPageInfo(1, 1, 100, 0);
    // Both searches share this condition, so the second one brings back the alarms whose picture
    // names were changed in between.
    const GroupAlarmSearchCondition all {QString(), -99999, 2, QString(), {2028}};
    list.search(all);
    // At least three pictures are needed: one for the name that climbs out and two for the shared
    // name.
    QTRY_VERIFY_WITH_TIMEOUT(list.table()->rowCount() > 2, 60000);
    QList<QPair<QString, QString>> pictures;
    for (const ParlexQueryTargetCompareAlarm &r : list.receivedRecords())
        pictures << qMakePair(QString::fromStdString(r.get_analysis_server_uid()),
                              QString::fromStdString(r.get_snapshot_picture_path()));
    QVERIFY(!serving_sdk::seedNames(m_pd, pictures, QStringLiteral(".jpg")).isEmpty());
    // Nothing of an earlier run is taken from the cache: every picture is fetched.
    QDir(ZRPClientAIManager::getPicCacheDir()).removeRecursively();
    serving_sdk::install();
    list.search(all);
    // qWaitFor returns its result where QTRY_VERIFY would leave the function on a timeout. That
    // way the serving SDK is uninstalled and the names are rewritten before the result is checked,
    // and a failure here does not spill into later tests.
    const bool filled = QTest::qWaitFor(
            [&] {
                // Equal sizes show that the page is complete, which the pairing by index below
                // needs.
                return list.table()->rowCount() > 2 &&
                        list.shownRecords().size() == list.receivedRecords().size();
            },
            60000);
    serving_sdk::uninstall();
    QVERIFY(m_pd.rewrite(QString(), QString()));
    QVERIFY(filled);
    // Pairs the name the server gave with the picture the row shows. This relies on shown records
    // keeping the order of the received ones.
    QList<QPair<QString, QString>> rows;
    for (size_t i = 0; i < list.receivedRecords().size(); ++i)
        rows << qMakePair(
                QString::fromStdString(list.receivedRecords()[i].get_snapshot_picture_path()),
                QString::fromStdString(list.shownRecords()[i].get_snapshot_picture_path()));
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print an
    // offending entry.
    QCOMPARE(serving_sdk::wronglyShown(rows, LicensePlateAlmRetrieval::kPlaceholder),
             QStringList());
    // Looks beyond the rows: a row could show the placeholder although a file had been written
    // outside the cache folder.
    QCOMPARE(serving_sdk::escaped(ZRPClientAIManager::getPicCacheDir()), QStringList());
}

QTEST_MAIN(TestPlateAlarms)
#include "tst_plate_alarms.moc"
