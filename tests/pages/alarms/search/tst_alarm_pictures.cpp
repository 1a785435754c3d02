// The over-temperature and face-comparison results: picture cache names, transfers kept by task
// id (a stranger's row, a double failure report, a late transfer of a replaced page, a server
// without connection), the enable timer of the comparison results, and an over-temperature
// search against platformd whose rows carry the pictures of the analysis servers; a card of a
// temperature device processed through the processing dialog listed by the over-temperature
// page with its person, temperature and result.

#include "app/files/PictureCachePath.h"
#include "pages/alarms/OverTemperatureProcessDialog.h"
#include "pages/alarms/search/CompareAlarm.h"
#include "pages/alarms/search/OverTemperatureAlarm.h"

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/table/KtTableView.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Expected texts are looked up by key as the pages do, so the checks hold in whatever language the
// client runs.
QString pictureText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

using Alarm = AlarmPictureResultPage::Alarm;

// A positive personId makes a library person with a name, a picture and similarity 0.9; otherwise
// the alarm is a stranger with neither name nor library picture and similarity -1. The snapshot is
// always there, so a stranger has one file to fetch and a person two. The id is part of the
// picture names, which keeps the files of different alarms apart.
Alarm makeAlarm(int id, int personId, const std::string &server = "IAU0001")
{
    Alarm a;
    ParlexAlarmMessage m;
    m.set_id(id);
    m.set_alarm_time("2026-03-04 12:00:00");
    m.set_uid("KT0000000001_001");
    m.set_device_name("Gate");
    m.set_alarm_status(0);
    a.set_alarm(m);
    a.set_face_analysis_server_uid(server);
    ParlexCompareResultPersonInfo person;
    person.set_person_id(personId);
    person.set_picture_name(personId > 0 ? "faces/p" + std::to_string(id) + ".png" : "");
    person.set_name(personId > 0 ? "Ada" : "");
    a.set_person(person);
    ParlexCompareResultSnapFaceInfo snap;
    snap.set_snapshot_picture_name("snaps/s" + std::to_string(id) + ".png");
    snap.set_similarity(personId > 0 ? 0.9f : -1.0f);
    snap.set_temperature(38.2);
    a.set_snapshot(snap);
    return a;
}

// A negative progress reports a failure, since it also clears the success flag. sendEvent calls
// the page directly, so the page has dealt with the report when this returns, and the event may
// live on the stack.
void sendState(QObject *page, const FileTransTask &task, int fileNumber, int progress)
{
    FileTransStateEvent event(0, task.taskId, task.fileList.size(), fileNumber, progress >= 0,
                              progress, 0, nullptr);
    QCoreApplication::sendEvent(page, &event);
}

// The number of the last file together with 100 percent marks the end of the whole task. It does
// not write files; deliver() has to run first if the page is to find them.
void finish(QObject *page, const FileTransTask &task)
{
    sendState(page, task, task.fileList.size(), 100);
}

} // namespace

// The tasks handed to the transfer queue, in order.
struct FakePictureQueue
{
    // Tests pick tasks by position, so the order of the hand-over matters. Alarms without a file
    // to fetch leave no entry, so an index here is not always the alarm's index in the list.
    QList<FileTransTask> tasks;

    // Puts the recorder in place of the transfer queue for all result pages. The hook keeps a
    // pointer to this object, so it must be taken out again before the object goes; cleanup() does
    // that after each test.
    void install()
    {
        AlarmPictureResultPage::setTransferQueue([this](const FileTransTask &t) {
            tasks << t;
            return t.taskId;
        });
        // Two servers have a handle, 11 and 12. Any other uid gets -1, which stands for a server
        // without connection.
        AlarmPictureResultPage::setServerHandleLookup([](const QString &uid) -> long {
            if (uid == QLatin1String("IAU0001"))
                return 11;
            if (uid == QLatin1String("IAU0002"))
                return 12;
            return -1;
        });
    }

    // Writes the task's files as a transfer would.
    void deliver(const FileTransTask &task) const
    {
        // A small but real PNG, because the comparison page only makes a row from pictures that
        // load. The first part of each file pair is the local path.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::gray);
        // The folders are made here since no real transfer runs. A QVERIFY that fails in this
        // helper marks the test as failed but returns only from deliver(), not from the test
        // itself.
        for (const FileTransTask::FilePair &f : task.fileList) {
            QDir().mkpath(QFileInfo(f.first).absolutePath());
            QVERIFY(image.save(f.first, "PNG"));
        }
    }
};

// The tests that call m_queue.install() play the transfers by hand and decide when each one ends.
// The end-to-end tests leave the hooks empty and wait for real transfers from platformd.
class TestAlarmPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void strangerRow();
    void doubleFailureHandledOnce();
    void lateTransferAddsNoRow();
    void unknownServerStopsQueuing();
    void compareEnableTimer();
    void missingFileAddsNoRow();
    void rowsKeepTheListOrder_data();
    void rowsKeepTheListOrder();
    void compareRowsAndEdit();

    void platformFiltersAnalysisAlarms_data();
    void platformFiltersAnalysisAlarms();
    void overTemperatureSearchEndToEnd();
    void processedCardListedByTheAlarmPage();

private:
    // Started once and shared by all the tests, so an alarm processed in one test stays processed
    // for those that run after it.
    PlatformdFixture m_pd;
    FakePictureQueue m_queue;
};

// A failure here makes QtTest skip the test functions, so none of them needs to check the server
// or the login again.
void TestAlarmPictures::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
}

// Runs after each test and each data row, also after a failed one. Without it the hooks would stay
// in force and the end-to-end tests would wait for pictures that nobody fetches.
void TestAlarmPictures::cleanup()
{
    m_queue.tasks.clear();
    AlarmPictureResultPage::setTransferQueue(nullptr);
    AlarmPictureResultPage::setServerHandleLookup(nullptr);
}

void TestAlarmPictures::strangerRow()
{
    m_queue.install();
    OverTemperatureAlarm page;
    QSignalSpy enable(&page, &AlarmResultPage::enableSearchBtn);
    // The tasks are handed over before loadAlarmList returns, so they can be counted at once.
    page.loadAlarmList({makeAlarm(1, -99999), makeAlarm(2, 5)});
    QCOMPARE(m_queue.tasks.size(), 2);
    // A stranger has no library picture to fetch.
    QCOMPARE(m_queue.tasks.at(0).fileList.size(), 1);
    QCOMPARE(m_queue.tasks.at(1).fileList.size(), 2);
    // The search controls stay off as long as transfers are open; they come back only when the
    // last pending task has ended.
    QCOMPARE(enable.last().at(0).toBool(), false);
    // Files first, then the report: the page looks at the files when the report arrives, and
    // without them it adds no row.
    m_queue.deliver(m_queue.tasks.at(0));
    finish(&page, m_queue.tasks.at(0));
    // The first row appears while the second task is still open, so rows do not wait for the whole
    // list.
    QCOMPARE(page.table()->rowCount(), 1);
    QCOMPARE(page.table()->getCellText(0, 3), pictureText("TK_Stranger"));
    QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("1"));
    m_queue.deliver(m_queue.tasks.at(1));
    // One file of two ended: the row waits for the task's end.
    sendState(&page, m_queue.tasks.at(1), 1, 100);
    QCOMPARE(page.table()->rowCount(), 1);
    finish(&page, m_queue.tasks.at(1));
    QCOMPARE(page.table()->rowCount(), 2);
    QVERIFY(page.table()->getCellText(1, 3).contains(QStringLiteral("Ada")));
    QVERIFY(page.pendingTaskIds().isEmpty());
    QCOMPARE(enable.last().at(0).toBool(), true);
    QCOMPARE(page.lastTips(), pictureText("TK_SearchFinished"));
}

void TestAlarmPictures::doubleFailureHandledOnce()
{
    m_queue.install();
    OverTemperatureAlarm page;
    QSignalSpy enable(&page, &AlarmResultPage::enableSearchBtn);
    page.loadAlarmList({makeAlarm(1, 5)});
    // value(0) takes a copy and gives an empty task when nothing was queued, where at(0) would
    // stop the program.
    const FileTransTask task = m_queue.tasks.value(0);
    // Both files fail: the queue reports the task's failure twice.
    sendState(&page, task, 1, -1);
    // By now the first report has taken the task id off the pending list, so this one must find
    // nothing to do: no second row and no second enable signal.
    sendState(&page, task, 2, -1);
    // A failed transfer still gives a row, unlike a transfer reported as successful whose files
    // are missing.
    QCOMPARE(page.table()->rowCount(), 1);
    QVERIFY(page.pendingTaskIds().isEmpty());
    QCOMPARE(enable.count(), 2); // off, then on once
    // The row still stands, with the placeholder pictures.
    QCOMPARE(page.table()->getRowByDataId(QStringLiteral("1")), 0);
}

void TestAlarmPictures::lateTransferAddsNoRow()
{
    m_queue.install();
    CompareAlarm page;
    page.loadAlarmList({makeAlarm(1, 5), makeAlarm(2, 6)});
    // A copy of the list, so the tasks of the first page stay at hand whatever the new search does
    // to the queue.
    const QList<FileTransTask> first = m_queue.tasks;
    QCOMPARE(first.size(), 2);
    // A new query replaces the page; the earlier transfers end afterwards.
    GroupAlarmSearchCondition c;
    // No alarm lies in these two days, so the search leaves the page empty and a row seen later
    // can only come from an old task.
    c.strTime = QStringLiteral("2000-01-01 00:00:00~2000-01-02 00:00:00");
    page.search(c);
    QCOMPARE(page.table()->rowCount(), 0);
    for (const FileTransTask &t : first) {
        // The late files are really written, so it is not a missing picture that keeps the row out
        // but the task id, which the page no longer knows.
        m_queue.deliver(t);
        finish(&page, t);
    }
    QCOMPARE(page.table()->rowCount(), 0);
    QVERIFY(page.pendingTaskIds().isEmpty());
}

// The first alarm whose server has no handle ends the queuing. Alarm 4 belongs to the connected
// IAU0001 and is still not queued, so there are two tasks and not three.
void TestAlarmPictures::unknownServerStopsQueuing()
{
    m_queue.install();
    OverTemperatureAlarm page;
    QSignalSpy enable(&page, &AlarmResultPage::enableSearchBtn);
    page.loadAlarmList({makeAlarm(1, 5), makeAlarm(2, 6, "IAU0002"), makeAlarm(3, 7, "IAU0099"),
                        makeAlarm(4, 8)});
    // Nothing is fetched from another server in place of the unknown one.
    QCOMPARE(m_queue.tasks.size(), 2);
    // The handle comes from the lookup for the alarm's own server: 12 for IAU0002.
    QCOMPARE(m_queue.tasks.at(1).clientHandle, 12);
    QVERIFY(page.lastTips().endsWith(QStringLiteral("IAU0099")));
    QCOMPARE(page.lastTipsType(), 3);
    // The controls are on again although two transfers are still open, so the user can search anew
    // without waiting for them.
    QCOMPARE(enable.last().at(0).toBool(), true);
    // The alarms queued before still get their rows.
    for (const FileTransTask &t : m_queue.tasks) {
        m_queue.deliver(t);
        finish(&page, t);
    }
    // Alarms 1 and 2 only; alarms 3 and 4 were not queued and get no row.
    QCOMPARE(page.table()->rowCount(), 2);
}

void TestAlarmPictures::compareEnableTimer()
{
    m_queue.install();
    CompareAlarm page;
    QSignalSpy enable(&page, &AlarmResultPage::enableSearchBtn);
    page.loadAlarmList({makeAlarm(1, 5), makeAlarm(2, 6)});
    QVERIFY(page.enableTimer()->isActive());
    QCOMPARE(page.enableTimer()->interval(), CompareAlarm::kEnableMs);
    // The one signal so far is the switch to off at loading. The counts below go on from here: 2
    // after the timer, 3 and 4 for the second load.
    QCOMPARE(enable.count(), 1);
    // The timer runs out before the transfers end: the controls come back once.
    page.slotEnableSearchBtn();
    QVERIFY(!page.enableTimer()->isActive());
    QCOMPARE(enable.count(), 2);
    QCOMPARE(enable.last().at(0).toBool(), true);
    for (const FileTransTask &t : m_queue.tasks) {
        m_queue.deliver(t);
        finish(&page, t);
    }
    QCOMPARE(page.table()->rowCount(), 2);
    // The transfers ended after the controls were already on, so their end must not send the
    // signal again.
    QCOMPARE(enable.count(), 2);

    // All transfers end first: the timer is stopped with them.
    m_queue.tasks.clear();
    page.loadAlarmList({makeAlarm(3, 5)});
    QVERIFY(page.enableTimer()->isActive());
    m_queue.deliver(m_queue.tasks.at(0));
    finish(&page, m_queue.tasks.at(0));
    QVERIFY(!page.enableTimer()->isActive());
    // Loading sent off as the third signal and the end of the only transfer sent on as the fourth.
    QCOMPARE(enable.count(), 4);
    // A timeout that arrives after the transfers have switched the controls on must change
    // nothing.
    page.slotEnableSearchBtn();
    QCOMPARE(enable.count(), 4);
}

void TestAlarmPictures::missingFileAddsNoRow()
{
    m_queue.install();
    OverTemperatureAlarm over;
    over.loadAlarmList({makeAlarm(41, 5)});
    const FileTransTask task = m_queue.tasks.value(0);
    // An earlier run may have left these files in the picture cache. They have to go, or the page
    // would find them and add the row.
    for (const FileTransTask::FilePair &f : task.fileList)
        QFile::remove(f.first);
    // The report claims success but there is no file. The row is left out, yet the task must leave
    // the pending list, or the search would never count as finished.
    finish(&over, task);
    QCOMPARE(over.table()->rowCount(), 0);
    QVERIFY(over.pendingTaskIds().isEmpty());

    // A comparison row needs pictures that load: a file that is no picture gives no row.
    m_queue.tasks.clear();
    CompareAlarm compare;
    compare.loadAlarmList({makeAlarm(42, 5)});
    const FileTransTask t2 = m_queue.tasks.value(0);
    for (const FileTransTask::FilePair &f : t2.fileList) {
        QDir().mkpath(QFileInfo(f.first).absolutePath());
        QFile file(f.first);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file exists and has content but cannot be decoded, so checking for existence alone
        // would not be enough. Each QFile closes at the end of its turn of the loop, before the
        // page is told.
        file.write("not a picture");
    }
    finish(&compare, t2);
    QCOMPARE(compare.table()->rowCount(), 0);
}

void TestAlarmPictures::rowsKeepTheListOrder_data()
{
    // The order in which the transfers of alarms 1, 3 and 4 end (alarm 2 has nothing to fetch).
    QTest::addColumn<QList<int>>("arrival");
    // The numbers are positions in the task list: 0 is alarm 71, 1 is alarm 73 and 2 is alarm 74.
    QTest::newRow("in order") << QList<int> {0, 1, 2};
    QTest::newRow("reversed") << QList<int> {2, 1, 0};
    QTest::newRow("middle first") << QList<int> {1, 2, 0};
}

void TestAlarmPictures::rowsKeepTheListOrder()
{
    QFETCH(QList<int>, arrival);
    m_queue.install();
    OverTemperatureAlarm page;
    // The list as the platform gives it, newest first; the second alarm has no picture at all.
    Alarm bare = makeAlarm(72, -99999);
    // The stranger has no library picture and here loses the snapshot name as well, so no file is
    // left to fetch. The snapshot is edited as a copy and must be set back on the alarm.
    ParlexCompareResultSnapFaceInfo snap = bare.get_snapshot();
    snap.set_snapshot_picture_name("");
    bare.set_snapshot(snap);
    page.loadAlarmList({makeAlarm(71, 5), bare, makeAlarm(73, 6), makeAlarm(74, -99999)});
    // Four alarms but three tasks: the alarm without pictures gets its row without a transfer.
    QCOMPARE(m_queue.tasks.size(), 3);
    // In the row "reversed" 74 ends first, then 73, then 71. Each must be put in at its place in
    // the list and not at the end.
    for (int i : arrival) {
        m_queue.deliver(m_queue.tasks.at(i));
        finish(&page, m_queue.tasks.at(i));
    }
    QCOMPARE(page.table()->rowCount(), 4);
    const QStringList ids {QStringLiteral("71"), QStringLiteral("72"), QStringLiteral("73"),
                           QStringLiteral("74")};
    for (int row = 0; row < ids.size(); ++row) {
        QCOMPARE(page.table()->getRowByDataId(ids.at(row)), row);
        // The first column numbers the rows by their final place, so rows below a late arrival
        // have to be renumbered.
        QCOMPARE(page.table()->getCellText(row, 0), QString::number(row + 1));
    }
    QCOMPARE(page.lastTips(), pictureText("TK_SearchFinished"));
}

void TestAlarmPictures::compareRowsAndEdit()
{
    std::vector<ParlexAlarmRank> ranks;
    // The rank is taken from the platform's own list, so that its code is sure to have a name to
    // show.
    ZrpClient::instance()->getAlarmRankList(ranks);
    QVERIFY(!ranks.empty());
    m_queue.install();
    CompareAlarm page;
    Alarm processed = makeAlarm(51, 5);
    // The getter's result is kept as a copy, so the changed message must be set on the alarm
    // again, or the page would see the old one.
    ParlexAlarmMessage m = processed.get_alarm();
    m.set_alarm_status(2);
    m.set_accepter("duty");
    m.set_accept_time("2026-03-04 12:05:00");
    m.set_rank_code(ranks.front().get_id());
    m.set_alarm_type_code(2020);
    processed.set_alarm(m);
    Alarm open = makeAlarm(52, 5);
    m = open.get_alarm();
    m.set_alarm_type_code(987654); // not in the type tables
    open.set_alarm(m);
    page.loadAlarmList({processed, open});
    for (const FileTransTask &t : m_queue.tasks) {
        m_queue.deliver(t);
        finish(&page, t);
    }
    QCOMPARE(page.table()->rowCount(), 2);
    // The rows are looked up by alarm id, so the column checks do not depend on the order of the
    // page.
    const int p = page.table()->getRowByDataId(QStringLiteral("51"));
    const int o = page.table()->getRowByDataId(QStringLiteral("52"));
    QCOMPARE(page.table()->getCellText(p, 6), QStringLiteral("duty"));
    QCOMPARE(page.table()->getCellText(p, 8),
             AppLanguageTr::text(QString::fromStdString(ranks.front().get_rank_name())));
    // An alarm nobody has accepted shows no accepter, and without a rank from the list the rank
    // cell stays empty.
    QVERIFY(page.table()->getCellText(o, 6).isEmpty());
    QVERIFY(page.table()->getCellText(o, 8).isEmpty());
    // Edit queues a known type; an unknown type queues nothing.
    page.slotOperatorButtonClicked(KtOperatorEdit, QStringLiteral("52"));
    QCOMPARE(page.queueDialog()->queueSize(), 0);
    page.slotOperatorButtonClicked(KtOperatorEdit, QStringLiteral("51"));
    QCOMPARE(page.queueDialog()->queueSize(), 1);
    page.queueDialog()->hide();
}

void TestAlarmPictures::platformFiltersAnalysisAlarms_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("inGroup");
    QTest::addColumn<int>("state");
    // -99999 leaves a filter open. In the other rows inGroup 1 asks for known persons and 0 for
    // strangers, state 2 for processed alarms and 0 for open ones. Group 1 does not narrow the
    // result to one library; only larger numbers are checked against the person's group.
    QTest::newRow("everything") << 1 << -99999 << -99999;
    QTest::newRow("persons") << 1 << 1 << -99999;
    QTest::newRow("strangers") << 1 << 0 << -99999;
    QTest::newRow("library 3") << 3 << 1 << -99999;
    QTest::newRow("processed") << 1 << -99999 << 2;
    QTest::newRow("open persons of library 2") << 2 << 1 << 0;
}

void TestAlarmPictures::platformFiltersAnalysisAlarms()
{
    QFETCH(int, group);
    QFETCH(int, inGroup);
    QFETCH(int, state);
    ParlexGetOverTemperatureAlarmRequestMessage request;
    request.person_group_id = group;
    request.in_group_flag = inGroup;
    request.processing_state = state;
    request.page_number = 1;
    request.page_size = 100;
    ParlexGetOverTemperatureAlarmResponseMessage response;
    QVERIFY(ZRPClientAIManager::instance()->getOverTemperatureAlarmMessage(request, response));
    // Without this an empty answer would pass, as the loop below would have nothing to check.
    QVERIFY(!response.alarm_list.empty());
    // Holds only while all matches fit on the one page of 100. With more seeded alarms the total
    // would exceed the list.
    QCOMPARE(response.total_count, int(response.alarm_list.size()));
    QString previous;
    for (const ParlexQueryOverTemperatureAlarm &a : response.alarm_list) {
        const bool known = a.get_person().get_person_id() > 0;
        if (inGroup == 1)
            QVERIFY(known);
        if (inGroup == 0)
            QVERIFY(!known);
        if (group > 1)
            QCOMPARE(a.get_person().get_person_group_id(), group);
        if (state >= 0)
            QCOMPARE(a.get_alarm().get_alarm_status(), state);
        // Newest first.
        const QString time = QString::fromStdString(a.get_alarm().get_alarm_time());
        // The times are compared as text, which works because year, month, day and time stand in
        // this order with fixed widths. Equal times are allowed.
        QVERIFY(previous.isEmpty() || time <= previous);
        previous = time;
    }

    // A time range outside every alarm answers an empty page; a malformed one is refused.
    request.setStartTime("2000-01-01 00:00:00");
    request.setEndTime("2000-01-02 00:00:00");
    QVERIFY(ZRPClientAIManager::instance()->getOverTemperatureAlarmMessage(request, response));
    QVERIFY(response.alarm_list.empty());
    // Only the start is malformed; the end is still the good one from before. The call must return
    // false, which differs from a true answer with an empty list.
    request.setStartTime("yesterday");
    QVERIFY(!ZRPClientAIManager::instance()->getOverTemperatureAlarmMessage(request, response));
}

void TestAlarmPictures::overTemperatureSearchEndToEnd()
{
    // No lookup hook is installed in this test, so the page needs the real server handles, and
    // they are set up before the search queues its transfers.
    ZRPClientAIManager::instance()->initIAUServerHandles();
    OverTemperatureAlarm page;
    OverTemperatureSearchCondition c;
    c.strTime = QStringLiteral("2000-01-01 00:00:00~2100-01-01 00:00:00");
    c.nProcessState = -99999;
    c.nPersonGroupId = 1;
    c.nInGroup = -99999;
    page.search(c);
    // The list is filled when search() returns, while the table rows follow as the transfers end.
    // The count is therefore taken from the list and the table is waited for.
    const int count = int(page.alarmList().size());
    QVERIFY(count > 0);
    // Rows come as the pictures arrive from the analysis servers, in the order of the list.
    QTRY_COMPARE_WITH_TIMEOUT(page.table()->rowCount(), count, 30000);
    QTRY_VERIFY(page.pendingTaskIds().isEmpty());
    for (int i = 0; i < count; ++i)
        QCOMPARE(page.table()->getRowByDataId(
                         QString::number(page.alarmList().at(size_t(i)).get_alarm().get_id())),
                 i);
    QSet<QString> servers;
    for (const Alarm &a : page.alarmList()) {
        // Such alarms still count as rows, but there is no file on disk to look for.
        if (a.get_snapshot().get_snapshot_picture_name().empty())
            continue; // nothing to fetch: a placeholder
        servers.insert(QString::fromStdString(a.get_face_analysis_server_uid()));
        // The cache path depends on the server as well as on the picture name, so the test must
        // derive it the same way to find the file.
        const QString local = PictureCachePath::forServer(
                QString::fromStdString(a.get_face_analysis_server_uid()),
                QString::fromStdString(a.get_snapshot().get_snapshot_picture_name()));
        QVERIFY2(QImage(local).width() > 0, qPrintable(local));
    }
    // With fewer than two servers the test would not show that each picture is fetched from its
    // own server.
    QVERIFY(servers.size() >= 2);

    // Processing one as misinformation shows two result lines after the reload.
    int id = 0;
    // Takes the first alarm that is still open. The test changes it for good, so on the shared
    // server it is no longer open afterwards.
    for (const Alarm &a : page.alarmList())
        if (a.get_alarm().get_alarm_status() == 0) {
            id = a.get_alarm().get_id();
            break;
        }
    QVERIFY(id > 0);
    ParlexProcessOverTemperatureAlarm p;
    p.set_alarm_id(id);
    p.set_confirmation(1);
    p.set_process_state(2);
    p.set_temperature(36.6);
    // -99999 marks the reason and the other number as not given, as in the search conditions.
    p.set_reason_type(-99999);
    p.set_unnamed_int(-99999);
    p.set_process_time("2026-03-04 12:00:00");
    QVERIFY(ZRPClientAIManager::instance()->setOverTemperatureAlarm({p}));
    // The alarm was processed through the manager behind the page's back, so the page is told here
    // as the dialog would tell it, and it reloads.
    page.slotAlarmProcessFinised();
    QTRY_COMPARE_WITH_TIMEOUT(page.table()->rowCount(), count, 30000);
    int row = -1;
    // The assignment stands inside the macro so that the row is looked up again on each try; rows
    // may still move while the reload goes on.
    QTRY_VERIFY((row = page.table()->getRowByDataId(QString::number(id))) >= 0);
    const QString result = page.table()->getCellText(row, 9);
    QVERIFY2(result.contains(pictureText("TK_RealTemperature")), qPrintable(result));
    QVERIFY2(result.contains(pictureText("TK_MisInformation")), qPrintable(result));
    // The two result lines, the real temperature and the misinformation note, are joined by one
    // line break, so exactly one is expected.
    QCOMPARE(result.count(QStringLiteral("\n\r")), 1);
    QCOMPARE(page.table()->getCellText(row, 6), pictureText("TK_AlarmAccepted"));
    // The reload after processing ends in the one message that says so, not "search finished";
    // the next search of its own says "search finished" again.
    QCOMPARE(page.lastTips(), pictureText("TK_ProcessAlarmFinised"));
    page.slotGoToPage(1, 50);
    // The same count is expected at 50 rows a page, so the seeded alarms must not exceed 50.
    QTRY_COMPARE_WITH_TIMEOUT(page.table()->rowCount(), count, 30000);
    QTRY_COMPARE(page.lastTips(), pictureText("TK_SearchFinished"));
}

void TestAlarmPictures::processedCardListedByTheAlarmPage()
{
    ZRPClientAIManager::instance()->initIAUServerHandles();
    // An over-temperature card as the screening page gets it from a temperature device.
    ParlexSnapTargetSource card;
    std::string person;
    // The handler writes to local variables of this test by reference, so the connection is kept
    // in order to be cut before they go out of scope.
    const QMetaObject::Connection taken =
            connect(ZrpClient::instance(), &ZrpClient::signalCompareNotifyReceived, this,
                    [&](const ParlexCompareNotifyMessageList &list) {
                        for (const ParlexCompareNotifyMessage &n : list) {
                            const ParlexSnapTargetSource &s = n.snapshot_side.get_source();
                            // Keeps the first card that fits: an over-temperature alarm with a
                            // valid id whose last comparison names a known person. Once a card is
                            // held, later ones are ignored, so card and person stay a pair. The
                            // test for an empty list must come before back().
                            if (card.get_alarm_id() > 0 || !s.get_over_temperature_alarm() ||
                                s.get_alarm_id() <= 0 || n.compare_info_vec.empty() ||
                                n.compare_info_vec.back().get_person_id() <= 0)
                                continue;
                            card = s;
                            person = n.compare_info_vec.back().get_archive().get_name();
                        }
                    });
    QVERIFY(m_pd.schedule(100));
    QTRY_VERIFY_WITH_TIMEOUT(card.get_alarm_id() > 0, 60000);
    // Stops the flow of new alarms as soon as one card is held, so the steps below work against a
    // quiet server.
    QVERIFY(m_pd.schedule(0));
    // From here on card and person no longer change, and no handler is left pointing at them.
    disconnect(taken);
    const int id = card.get_alarm_id();
    QVERIFY(!person.empty());

    // Processed in the processing dialog with the real temperature and a note.
    OverTemperatureProcessDialog dialog;
    QSignalSpy finished(&dialog, &OverTemperatureProcessDialog::signalAlarmFinished);
    dialog.openDialog(card, false);
    QTRY_COMPARE(dialog.dialogType(), 0);
    auto *temperature = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditTemerature"));
    QVERIFY(temperature);
    // Loaded once it shows the measured temperature.
    QTRY_VERIFY_WITH_TIMEOUT(!temperature->text().isEmpty() && !temperature->isReadOnly(), 20000);
    temperature->setText(QStringLiteral("38.6"));
    dialog.findChild<QTextEdit *>(QStringLiteral("textEditNote"))
            ->setPlainText(QStringLiteral("Seen at the gate"));
    dialog.on_pushButtonConfirm_clicked();
    // The dialog reports the end by signal, and only then is the alarm sure to be stored;
    // searching earlier could miss it.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);

    // The over-temperature page lists it, processed, with its person and the result.
    OverTemperatureAlarm page;
    OverTemperatureSearchCondition c;
    c.strTime = QStringLiteral("2000-01-01 00:00:00~2100-01-01 00:00:00");
    // Asks for processed alarms only, so the card can be found only if the dialog's result has
    // reached the server.
    c.nProcessState = 2;
    c.nPersonGroupId = 1;
    c.nInGroup = -99999;
    page.search(c);
    // Points into the page's list, so no further search may run before its last use below.
    const Alarm *listed = nullptr;
    for (const Alarm &a : page.alarmList())
        if (a.get_alarm().get_id() == id)
            listed = &a;
    QVERIFY(listed);
    QCOMPARE(listed->get_alarm().get_alarm_status(), 2);
    QCOMPARE(listed->get_person().get_name(), person);
    // The temperature typed into the dialog is stored as its own value. The measured one in the
    // snapshot, checked below, must stay as the card brought it.
    QCOMPARE(listed->get_real_temperature(), 38.6);
    QCOMPARE(listed->get_alarm().get_alarm_note(), std::string("Seen at the gate"));
    QCOMPARE(listed->get_snapshot().get_temperature(), card.get_temperature());
    int row = -1;
    // The alarm is in the list at once, but its row waits for the pictures, hence the long limit.
    QTRY_VERIFY_WITH_TIMEOUT((row = page.table()->getRowByDataId(QString::number(id))) >= 0, 30000);
    QCOMPARE(page.table()->getCellText(row, 6), pictureText("TK_AlarmAccepted"));
    const QString result = page.table()->getCellText(row, 9);
    QVERIFY2(result.contains(QStringLiteral("38.6")), qPrintable(result));
}

QTEST_MAIN(TestAlarmPictures)
#include "tst_alarm_pictures.moc"
