// The person snapshot panel over fake sources: the stranger query, comparison notifications
// and picture completions posted as transfer events.

#include "pages/dashboard/panels/DashboardHost.h"
#include "pages/dashboard/panels/DayStatisticDropDownBox.h"
#include "pages/dashboard/persons/PersonSnapStatistic.h"

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "serverlink/transfer/FileTransTask.h"

#include <functional>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

struct PersonsFixture
{
    std::vector<TempGroupRecord> strangers;
    bool fail = false;
    int flag = 1;
    int queries = 0;
    ParlexGetTemporaryGroupInfoRequestMessage lastRequest;
    QList<FileTransTask> tasks;
    std::function<void()> whileQuerying; // runs while a query waits, as the event loop would
    int nextId = 100;

    PersonSnapStatistic::Sources sources()
    {
        PersonSnapStatistic::Sources s;
        s.queryStrangers = [this](ParlexGetTemporaryGroupInfoRequestMessage &req,
                                  ParlexGetTemporaryGroupInfoResponseMessage &resp,
                                  QString &error) {
            ++queries;
            lastRequest = req;
            if (whileQuerying)
                std::exchange(whileQuerying, nullptr)();
            if (fail) {
                error = QStringLiteral("down");
                return false;
            }
            resp.auto_add_flag = flag;
            resp.records = strangers;
            return true;
        };
        s.serverHandle = [](const QString &uid) { return uid.isEmpty() ? 0L : 7L; };
        s.addTask = [this](const FileTransTask &task) {
            FileTransTask copy = task;
            copy.taskId = nextId++;
            tasks << copy;
            return copy.taskId;
        };
        s.clock = [] { return QDateTime(QDate(2026, 3, 4), QTime(15, 20, 0)); };
        s.userId = 1;
        return s;
    }
};

TempGroupRecord stranger(int id, int occurs, const char *time, const char *picture = "faces/a.png")
{
    TempGroupRecord r;
    r.set_id(id);
    r.set_name(id == 0 ? "" : QStringLiteral("S%1").arg(id).toStdString());
    r.set_occurs(occurs);
    r.set_last_occur_time(time);
    std::map<std::string, std::vector<std::string>> pictures;
    if (picture)
        pictures["IAU0001"] = {picture};
    r.set_pictures(pictures);
    return r;
}

ParlexCompareNotifyMessage comparison(int deviceType, bool over, int personId,
                                      const char *snapshot = "snap/x.png")
{
    ParlexCompareNotifyMessage m;
    ParlexSnapTargetSource source;
    source.set_device_type(deviceType);
    source.set_comparison_filter_integer(0);
    source.set_analysis_server_uid("IAU0001");
    source.set_snap_detail_image_url(snapshot);
    source.set_capture_time("2026-03-04 15:19:00");
    source.set_temperature(over ? 38.5 : 36.5);
    source.set_over_temperature_state_1(over ? 1 : 0);
    source.set_over_temperature_state_2(over ? 1 : 0);
    source.set_over_temperature_alarm(over);
    CompareSnapInfo snap;
    snap.set_source(source);
    m.snapshot_side = snap;
    ComparePersonInfo person;
    person.set_person_id(personId);
    if (personId != -99999)
        person.set_person_picture_url("persons/p.png");
    person.set_score(0.9f);
    m.compare_info_vec.push_back(person);
    return m;
}

void complete(QObject *panel, int taskId, bool success)
{
    FileTransStateEvent e(0, taskId, 1, 1, success, success ? 100 : -1, 0, nullptr);
    QCoreApplication::sendEvent(panel, &e);
}

} // namespace

class TestDashboardPersons : public QObject
{
    Q_OBJECT
private slots:
    void strangerOrder_data();
    void strangerOrder();
    void queryAndReadyStrangers();
    void lateStrangerCompletionIsDropped();
    void overtakenStrangerQueryShowsNothing();
    void comparisonDeviceTypes_data();
    void comparisonDeviceTypes();
    void overTemperatureStrangerIsFiled();
    void sixNewestOverTemperatureAndTrimOnlyWhenAppending();
    void hiddenPanelQueuesNothing();
    void openingStateAndSwitching();
    void fourthCardNeedsHeight();
};

void TestDashboardPersons::strangerOrder_data()
{
    QTest::addColumn<QList<int>>("occurs");
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("by count") << QList<int> {1, 5, 3}
                              << QStringList {"10:00:00", "10:00:00", "10:00:00"}
                              << QList<int> {2, 3, 1};
    QTest::newRow("equal count, later first")
            << QList<int> {5, 3, 3, 1}
            << QStringList {"09:00:00", "08:00:00", "12:00:00", "13:00:00"}
            << QList<int> {1, 3, 2, 4};
    QTest::newRow("same count and time keep order")
            << QList<int> {2, 2} << QStringList {"09:00:00", "09:00:00"} << QList<int> {1, 2};
}

void TestDashboardPersons::strangerOrder()
{
    QFETCH(QList<int>, occurs);
    QFETCH(QStringList, times);
    QFETCH(QList<int>, order);
    std::vector<TempGroupRecord> records;
    for (int i = 0; i < occurs.size(); ++i)
        records.push_back(
                stranger(i + 1, occurs[i], ("2026-03-04 " + times[i]).toLatin1().constData()));
    const std::vector<TempGroupRecord> out = PersonSnapStatistic::orderStrangers(records);
    QList<int> ids;
    for (const TempGroupRecord &r : out)
        ids << r.get_id();
    QCOMPARE(ids, order);
}

void TestDashboardPersons::queryAndReadyStrangers()
{
    PersonsFixture f;
    f.strangers = {stranger(1, 5, "2026-03-04 09:00:00"), stranger(0, 3, "2026-03-04 11:00:00"),
                   stranger(3, 2, "2026-03-04 10:00:00", nullptr)};
    DashboardHost host;
    PersonSnapStatistic panel(nullptr, &host, f.sources());
    // The query of today, page 1 of 6.
    QCOMPARE(f.queries, 1);
    QCOMPARE(f.lastRequest.page_number, 1);
    QCOMPARE(f.lastRequest.page_size, 6);
    QCOMPARE(f.lastRequest.retrieval_param.retrieval_type, 2);
    QCOMPARE(QString::fromStdString(f.lastRequest.retrieval_param.start_time),
             QStringLiteral("2026-03-04 00:00:00"));
    QCOMPARE(QString::fromStdString(f.lastRequest.retrieval_param.end_time),
             QStringLiteral("2026-03-04 15:20:00"));
    // The record without a picture queues nothing.
    QCOMPARE(f.tasks.size(), 2);
    QCOMPARE(f.tasks.at(0).fileList.at(0).second, QStringLiteral("faces/a.png"));
    QVERIFY(panel.readyStrangers().isEmpty());
    complete(&panel, f.tasks.at(1).taskId, true);
    complete(&panel, f.tasks.at(0).taskId, false);
    QCOMPARE(panel.readyStrangers().size(), 1);
    QCOMPARE(panel.readyStrangers().at(0).get_id(), 0);
    panel.slotRadioButtonAlarmClicked();
    QCOMPARE(panel.cardLabel("Name", 1)->text(),
             AppLanguageTr::text(QStringLiteral("TK_unregistered")));
    QVERIFY(panel.cardLabel("Num", 1)->text().startsWith(QLatin1String("3")));
    QCOMPARE(panel.cardLabel("Time", 1)->text(), QStringLiteral("11:00:00"));
    QVERIFY(panel.cardLabel("Name", 2)->text().isEmpty());

    // A failed query says so and leaves no strangers; a result flag other than 1 takes none.
    QSignalSpy toasts(&panel, &PersonSnapStatistic::sig_toast);
    f.fail = true;
    panel.refreshStrangerInfo();
    QCOMPARE(toasts.size(), 1);
    QVERIFY(toasts.at(0).at(0).toString().endsWith(QLatin1String("down")));
    QVERIFY(panel.readyStrangers().isEmpty());
    f.fail = false;
    f.flag = 0;
    const int queued = f.tasks.size();
    panel.refreshStrangerInfo();
    QCOMPARE(f.tasks.size(), queued);
}

void TestDashboardPersons::lateStrangerCompletionIsDropped()
{
    PersonsFixture f;
    f.strangers = {stranger(1, 5, "2026-03-04 09:00:00")};
    DashboardHost host;
    PersonSnapStatistic panel(nullptr, &host, f.sources());
    QCOMPARE(f.tasks.size(), 1);
    const int early = f.tasks.at(0).taskId;
    // The next query replaces the records before the first picture arrives.
    f.strangers = {stranger(2, 1, "2026-03-04 10:00:00")};
    panel.refreshStrangerInfo();
    QCOMPARE(f.tasks.size(), 2);
    complete(&panel, early, true);
    QVERIFY(panel.readyStrangers().isEmpty());
    QVERIFY(panel.overTemperatureResults().isEmpty());
    complete(&panel, f.tasks.at(1).taskId, true);
    QCOMPARE(panel.readyStrangers().size(), 1);
    QCOMPARE(panel.readyStrangers().at(0).get_id(), 2);
    QCOMPARE(panel.pendingDownloads(), 0);
}

void TestDashboardPersons::overtakenStrangerQueryShowsNothing()
{
    PersonsFixture f;
    f.strangers = {stranger(1, 5, "2026-03-04 09:00:00")};
    DashboardHost host;
    PersonSnapStatistic panel(nullptr, &host, f.sources());
    QCOMPARE(f.tasks.size(), 1);
    // A refresh comes while the next query waits: its answer (stranger 3) is the one shown, and
    // the late answer (stranger 2) of the query it overtook downloads and shows nothing.
    f.strangers = {stranger(2, 1, "2026-03-04 10:00:00")};
    f.whileQuerying = [&] {
        const std::vector<TempGroupRecord> late = f.strangers;
        f.strangers = {stranger(3, 1, "2026-03-04 11:00:00")};
        panel.refreshStrangerInfo();
        f.strangers = late;
    };
    panel.refreshStrangerInfo();
    QCOMPARE(f.queries, 3);
    QCOMPARE(f.tasks.size(), 2);
    complete(&panel, f.tasks.at(1).taskId, true);
    QCOMPARE(panel.readyStrangers().size(), 1);
    QCOMPARE(panel.readyStrangers().at(0).get_id(), 3);
    QCOMPARE(panel.pendingDownloads(), 0);
}

void TestDashboardPersons::comparisonDeviceTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("taken");
    for (int t : {2, 5, 14, 15, 16, 18, 21})
        QTest::addRow("type %d", t) << t << true;
    for (int t : {0, 1, 3, 22, 9999})
        QTest::addRow("type %d", t) << t << false;
}

void TestDashboardPersons::comparisonDeviceTypes()
{
    QFETCH(int, type);
    QFETCH(bool, taken);
    PersonsFixture f;
    DashboardHost host;
    PersonSnapStatistic panel(nullptr, &host, f.sources());
    panel.show();
    panel.slotCompareNotifyReceived({comparison(type, true, 12)});
    QCOMPARE(f.tasks.size(), taken ? 1 : 0);
    if (taken) {
        QCOMPARE(f.tasks.at(0).fileList.size(), 2);
        QCOMPARE(f.tasks.at(0).fileList.at(1).second, QStringLiteral("persons/p.png"));
    }
}

void TestDashboardPersons::overTemperatureStrangerIsFiled()
{
    PersonsFixture f;
    DashboardHost host;
    PersonSnapStatistic panel(nullptr, &host, f.sources());
    panel.show();
    panel.slotCompareNotifyReceived({comparison(14, true, -99999)});
    QCOMPARE(f.tasks.size(), 1);
    // The snapshot alone: no empty pair that would make the task fail.
    QCOMPARE(f.tasks.at(0).fileList.size(), 1);
    QVERIFY(!f.tasks.at(0).fileList.at(0).first.isEmpty());
    complete(&panel, f.tasks.at(0).taskId, true);
    QCOMPARE(panel.overTemperatureResults().size(), 1);
    QCOMPARE(panel.overTemperatureResults().at(0).person.get_score(), 0.0f);
    panel.slotRadioButtonPersonCarClicked();
    QCOMPARE(panel.cardLabel("Name", 1)->text(),
             AppLanguageTr::text(QStringLiteral("TK_unregistered")));
}

void TestDashboardPersons::sixNewestOverTemperatureAndTrimOnlyWhenAppending()
{
    PersonsFixture f;
    DashboardHost host;
    PersonSnapStatistic panel(nullptr, &host, f.sources());
    panel.show();
    for (int i = 0; i < 7; ++i) {
        ParlexCompareNotifyMessage m = comparison(5, true, 100 + i);
        ComparePersonInfo person = m.compare_info_vec.front();
        ParlexArchive archive;
        archive.set_name(QStringLiteral("P%1").arg(i).toStdString());
        person.set_archive(archive);
        m.compare_info_vec = {person};
        panel.slotCompareNotifyReceived({m});
        complete(&panel, f.tasks.last().taskId, true);
    }
    QCOMPARE(panel.overTemperatureResults().size(), PersonSnapStatistic::kMaxResults);
    QCOMPARE(QString::fromStdString(
                     panel.overTemperatureResults().first().person.get_archive().get_name()),
             QStringLiteral("P1"));
    // A normal temperature completion leaves the full list alone.
    panel.slotCompareNotifyReceived({comparison(5, false, 200)});
    complete(&panel, f.tasks.last().taskId, true);
    QCOMPARE(panel.overTemperatureResults().size(), PersonSnapStatistic::kMaxResults);
    // The cards show the newest first.
    panel.slotRadioButtonPersonCarClicked();
    QCOMPARE(panel.cardLabel("Name", 1)->text(), QStringLiteral("P6"));
    QCOMPARE(panel.cardLabel("Name", 4)->text(), QStringLiteral("P3"));
    // A failed completion files nothing.
    panel.slotCompareNotifyReceived({comparison(5, true, 300)});
    complete(&panel, f.tasks.last().taskId, false);
    QCOMPARE(QString::fromStdString(
                     panel.overTemperatureResults().last().person.get_archive().get_name()),
             QStringLiteral("P6"));
}

void TestDashboardPersons::hiddenPanelQueuesNothing()
{
    PersonsFixture f;
    DashboardHost host;
    PersonSnapStatistic panel(nullptr, &host, f.sources());
    panel.slotCompareNotifyReceived({comparison(14, true, 1)});
    QVERIFY(f.tasks.isEmpty());
}

void TestDashboardPersons::openingStateAndSwitching()
{
    PersonsFixture f;
    DashboardHost host;
    PersonSnapStatistic panel(nullptr, &host, f.sources());
    // Opens on the over-temperature view with auto-switch off.
    QVERIFY(!panel.strangerView());
    QVERIFY(!panel.autoSwitch());
    QVERIFY(!panel.switchTimer()->isActive());
    QVERIFY(panel.updateTimer()->isActive());
    // Auto-switch on: the view flips on each tick.
    panel.slotCheckBoxAutoSwitchClicked(true);
    QVERIFY(panel.switchTimer()->isActive());
    QVERIFY(!panel.updateTimer()->isActive());
    panel.slotRefreshTimeOut();
    QVERIFY(panel.strangerView());
    panel.slotRefreshTimeOut();
    QVERIFY(!panel.strangerView());
    // The mouse over the switch holds the active timer.
    panel.slotDynamicStateChanged(false);
    QVERIFY(!panel.switchTimer()->isActive());
    panel.slotDynamicStateChanged(true);
    QVERIFY(panel.switchTimer()->isActive());
    panel.slotDynamicSwitchClicked(true);
    QVERIFY(panel.strangerView());
    panel.doBeforeClose();
    QVERIFY(!panel.switchTimer()->isActive());
    QVERIFY(!panel.updateTimer()->isActive());
}

void TestDashboardPersons::fourthCardNeedsHeight()
{
    PersonsFixture f;
    DashboardHost host;
    PersonSnapStatistic panel(nullptr, &host, f.sources());
    panel.show();
    for (int height : {839, 840}) {
        host.setContainerHeight(height);
        emit host.sigResizeWidget();
        QCOMPARE(panel.cardLabel("Pic", 4)->isVisible(), height >= 840);
        QVERIFY(panel.cardLabel("Pic", 3)->isVisible());
    }
}

QTEST_MAIN(TestDashboardPersons)
#include "tst_dashboardpersons.moc"
