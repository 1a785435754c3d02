// Pages fed by pushes keep what arrives while another tab hides them: for each page, three
// events are pushed through platformd while the page's tab is not the current one; nothing
// of them shows meanwhile, and once the page's tab is current again the page lists all three,
// the newest first, as they were pushed. The live plates, the face comparison cards, the
// intelligent preview's cards, the temperature screening cards, the monitoring page's alarm
// list and over-temperature cards, the real-time alarms and the alarm ticker.

#include "media/facecards/CompareWidget.h"
#include "media/facecards/CompareWidgetItem.h"
#include "pages/alarms/AlarmRealWidget.h"
#include "pages/dashboard/panels/DashboardHost.h"
#include "pages/dashboard/panels/RealTimeAlarmStatistic.h"
#include "pages/dashboard/panels/WidgetAlarmItem.h"
#include "pages/dashboard/persons/PersonSnapStatistic.h"
#include "pages/face/FaceInstall.h"
#include "pages/face/preview/AIPreview.h"
#include "pages/face/preview/IntelligentPreview.h"
#include "pages/plates/recognition/LicensePlateRecognition.h"
#include "pages/shell/ticker/HorseRaceLampWidget.h"
#include "pages/thermal/ThermalInstall.h"
#include "pages/thermal/lists/TempSnapItem.h"
#include "pages/thermal/lists/TempSnapWidget.h"
#include "pages/thermal/page/EpidemicPreview.h"
#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/ServingTransferSdk.h"
#include "tests/pages/dashboard/DashboardTestSource.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/table/KtTableView.h"

#include <functional>
#include <memory>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace {

// The first channel of a device of the type, as the client caches it.
std::string hiddenPushChannelOfType(int deviceType)
{
    // Walks the client's cached channel lists, keyed by device uid, so the client has to be logged
    // in first. A device missing from the device cache is skipped, and so is one with an empty
    // list, since front() needs at least one channel. If no device has the type, the result is an
    // empty string and the comparison goes out with an empty channel uid.
    ZrpClient *client = ZrpClient::instance();
    for (const auto &entry : client->getChannelList()) {
        const ParlexDevice *device = client->getDevicesById(entry.first);
        if (device && device->get_device_type_id() == deviceType && !entry.second.empty())
            return entry.second.front().get_channel_uid();
    }
    return std::string();
}

// A comparison of the analysis server IAU0001: the snapshot of a camera of the type and one
// candidate named `name` (snapshot type 3 carries the plate `name` and no candidate).
QJsonObject hiddenPushComparison(int deviceType, int snapshotType, const QString &name, int n)
{
    ParlexSnapTargetSource source;
    source.set_analysis_server_uid("IAU0001");
    source.set_channel_uid(hiddenPushChannelOfType(deviceType));
    source.set_device_type(deviceType);
    source.set_snapshot_type(snapshotType);
    source.set_notification_kind(0);
    source.set_comparison_filter_integer(0);
    source.set_field_11(1);
    source.set_recognition_flag(1);
    source.set_snap_detail_image_url(QStringLiteral("hidden/snap_%1.jpg").arg(name).toStdString());
    source.set_second_picture_name(QStringLiteral("hidden/plate_%1.jpg").arg(name).toStdString());
    // n becomes the last digit of the seconds, so it has to stay a single digit: 3 gives 05:06:03,
    // while 10 would give the malformed 05:06:010. The later push also carries the later time, so
    // arrival order and capture order agree.
    source.set_capture_time(QStringLiteral("2026-03-04 05:06:0%1").arg(n).toStdString());
    if (deviceType == 14) {
        // A measured temperature over the limit, with its alarm.
        source.set_temperature_present(1);
        source.set_temperature_state(1);
        source.set_over_temperature_alarm(true);
        source.set_over_temperature_state_1(1);
        source.set_over_temperature_state_2(1);
        // Gives 9101 to 9103 for the three pushes, below the ids that m_nAlarmId hands out from
        // 9201 on.
        source.set_alarm_id(9100 + n);
    }
    CompareSnapInfo snap;
    snap.set_source(source);
    ParlexCompareNotifyMessage result;
    // Either branch puts the name where the page's shown function will look for it: in the plate
    // attributes for type 3, otherwise in the candidate's archive. The plate has to be set on snap
    // before snap is assigned to the result below.
    if (snapshotType == 3) {
        CompareFaceAttr plate;
        plate.set_field_6_carried(name.toStdString());
        snap.set_face_attributes(plate);
    } else {
        ParlexArchive archive;
        archive.set_id(1);
        archive.set_name(name.toStdString());
        ComparePersonInfo person;
        person.set_archive(archive);
        // Archive id, person id and group are the same in every push; only the name, the picture
        // paths and the time differ. The test still expects three separate entries, so a page that
        // merged cards by person would fail it.
        person.set_person_id(1);
        person.set_person_group_id(2);
        person.set_person_picture_url("faces/person0001.png");
        person.set_score(0.9f);
        result.compare_info_vec.push_back(person);
    }
    result.snapshot_side = snap;
    ParlexCompareNotifyWrapperMessage wrapper;
    wrapper.type_field = 1;
    wrapper.result_list.push_back(result);
    return wrapper.toJson();
}

// An alarm of a seeded camera, its channel named `name`, at the n-th second.
QJsonObject hiddenPushAlarm(int id, const QString &name, int n)
{
    ParlexAlarmInfo info;
    info.set_alarm_id(id);
    info.set_alarm_type_code(2001);
    info.set_uid("KT0000000001_001");
    info.set_alarm_rank_code(2);
    info.set_alarm_time(QStringLiteral("2026-03-04 05:06:0%1").arg(n).toStdString());
    // Device and channel get the same name because the pages read different ones: the ticker is
    // fed the channel name, while the monitoring list is read through its device label. The camera
    // uid is the same for every alarm, so alarms differ by id, name and second only.
    info.set_device_name(name.toStdString());
    info.set_channel_name(name.toStdString());
    ParlexAlarmNotifyMessage push;
    push.parlex_alarm_info = info;
    return push.toJson();
}

// One page of the table: how it is made, what one push is, and what it shows, newest first.
struct HiddenPushPage
{
    // Builds the page as a child of the tab widget, which then owns it. The entries in
    // initTestCase fill these members by position, so their order here matters.
    std::function<QWidget *(QWidget *tabs)> make;
    // Selects both the message class sent through platformd and the client signal that is waited
    // on, so it has to match what push builds.
    bool alarms = false; // pushes alarms (else comparisons)
    // Takes pushes in while hidden (cards made as they come) rather than on its return.
    bool takesInWhileHidden = false;
    std::function<QJsonObject(const QString &token, int n)> push;
    // Returns everything the page lists, including rows that other pushes put there; the test
    // filters for its own tokens afterwards.
    std::function<QStringList(QWidget *page)> shown;
};

// The cast is unchecked: w has to be the widget that the make function of the same entry returned.
template<class Page>
Page *hiddenPushPageOf(QWidget *w)
{
    return static_cast<Page *>(w);
}

// Reads the cards from row 0 on without sorting, so the widget's own order is what gets tested.
// Cards of another class are passed over.
QStringList hiddenPushCardNames(CompareWidget *cards)
{
    QStringList out;
    for (int row = 0; row < cards->count(); ++row)
        if (auto *card = qobject_cast<CompareWidgetItem *>(cards->cardAt(row)))
            out << card->name();
    return out;
}

// The ticker's texts as they dropped in, newest first.
class HiddenPushTickerLog : public QObject
{
public:
    // The ticker is the parent, so the log is deleted with it and m_pTicker stays valid for as
    // long as the timer can call look().
    explicit HiddenPushTickerLog(HorseRaceLampWidget *ticker)
        : QObject(ticker)
        , m_pTicker(ticker)
    {
        // The class has no Q_OBJECT, so findChild can't search for its type; the page's shown
        // function finds it by this name and then uses dynamic_cast.
        setObjectName(QStringLiteral("hiddenPushTickerLog"));
        connect(ticker->timer(), &QTimer::timeout, this, &HiddenPushTickerLog::look);
    }
    QStringList newestFirst() const
    {
        QStringList out;
        for (const QString &t : m_listSeen)
            out.prepend(t);
        return out;
    }

private:
    // Samples both labels on each tick of the ticker's timer, because they hold only the current
    // texts and earlier ones would be gone when the test asks. A text is recorded once, at its
    // first sighting, so one that comes round again neither repeats nor changes place.
    void look()
    {
        for (QLabel *label : {m_pTicker->message1(), m_pTicker->message2()})
            if (!label->text().isEmpty() && !m_listSeen.contains(label->text()))
                m_listSeen << label->text();
    }
    HorseRaceLampWidget *m_pTicker;
    // Oldest first; newestFirst() reverses it.
    QStringList m_listSeen;
};

} // namespace

// Runs one test function once per page. The server, the login and the alarm counter are shared by
// all rows, while each row builds its own tab widget and page. Pushes from different rows are told
// apart by their tokens.
class TestSweepHiddenPushes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { serving_sdk::uninstall(); }
    void keptWhileHiddenShownOnReturn_data();
    void keptWhileHiddenShownOnReturn();

private:
    PlatformdFixture m_pd;
    QMap<QString, HiddenPushPage> m_pages;
    // Last alarm id used, raised before each alarm is built, so the first one is 9201 and no id
    // repeats across the alarm pages.
    int m_nAlarmId = 9200;
};

void TestSweepHiddenPushes::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    // Qt can store a signal's argument in a queued call only if its type is registered, so this
    // comes before any page or connection exists.
    Node::registerMetaTypes();
    qRegisterMetaType<SnapComparesMessage>();
    FaceInstall::install();
    ThermalInstall::install();
    // The server has to run before the client can log in to it. A failed check here ends
    // initTestCase, and Qt Test then runs none of the rows.
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    // Every picture a page asks the analysis server for is served.
    serving_sdk::install();

    m_pages.insert(
            QStringLiteral("live plates"),
            {[](QWidget *tabs) { return new LicensePlateRecognition(tabs); }, false, false,
             [](const QString &token, int n) { return hiddenPushComparison(16, 3, token, n); },
             [](QWidget *w) {
                 // The pushed token travels as the plate text of a type 3 snapshot and is expected
                 // back in column 3.
                 KtTableView *table = hiddenPushPageOf<LicensePlateRecognition>(w)->tableView();
                 QStringList out;
                 for (int row = 0; row < table->rowCount(); ++row)
                     out << table->getCellText(row, 3);
                 return out;
             }});
    m_pages.insert(
            QStringLiteral("face comparison cards"),
            {[](QWidget *tabs) {
                 auto *page = new AIPreview(tabs);
                 page->initForm();
                 return page;
             },
             false, true,
             [](const QString &token, int n) { return hiddenPushComparison(15, 0, token, n); },
             [](QWidget *w) {
                 return hiddenPushCardNames(hiddenPushPageOf<AIPreview>(w)->compareWidget());
             }});
    m_pages.insert(
            QStringLiteral("intelligent preview cards"),
            {[](QWidget *tabs) {
                 auto *page = new IntelligentPreview(tabs);
                 IntelligentSnapConfigParam all;
                 // Sets the three switches explicitly, so the row doesn't depend on the page's
                 // default filter.
                 all.AllCheck = all.ShowCar = all.ShowPerson = true;
                 page->slot_snapConfigParam(all);
                 return page;
             },
             false, false,
             [](const QString &token, int n) { return hiddenPushComparison(18, 0, token, n); },
             [](QWidget *w) {
                 return hiddenPushCardNames(
                         hiddenPushPageOf<IntelligentPreview>(w)->compareWidget());
             }});
    m_pages.insert(
            QStringLiteral("temperature screening cards"),
            {[](QWidget *tabs) { return new EpidemicPreview(tabs); }, false, true,
             [](const QString &token, int n) { return hiddenPushComparison(14, 0, token, n); },
             [](QWidget *w) {
                 TempSnapWidget *cards = hiddenPushPageOf<EpidemicPreview>(w)->tempSnapWidget();
                 QStringList out;
                 for (int row = 0; row < cards->count(); ++row)
                     out << cards->itemAt(row)->name();
                 return out;
             }});
    m_pages.insert(
            QStringLiteral("monitoring over-temperature cards"),
            {[](QWidget *tabs) { return new PersonSnapStatistic(tabs, nullptr); }, false, false,
             [](const QString &token, int n) { return hiddenPushComparison(14, 0, token, n); },
             [](QWidget *w) {
                 QStringList out;
                 // The results are expected oldest first, so prepending turns them round to the
                 // newest-first order the test compares with.
                 for (const SnapComparesMessage &r :
                      hiddenPushPageOf<PersonSnapStatistic>(w)->overTemperatureResults())
                     out.prepend(QString::fromStdString(r.person.get_archive().get_name()));
                 return out;
             }});
    m_pages.insert(QStringLiteral("monitoring alarm list"),
                   {[](QWidget *tabs) {
                        auto *host = new DashboardHost(tabs);
                        host->setContainerHeight(1000);
                        auto *page = new RealTimeAlarmStatistic(tabs, host, [](QWidget *h, int) {
                            return new dashboard_test::StubVideo(h);
                        });
                        // A 50 ms interval leaves room for about ten refreshes in the half second
                        // the page stays hidden, and makes the list catch up quickly on return.
                        page->refreshTimer()->setInterval(50);
                        return page;
                    },
                    true, false,
                    [this](const QString &token, int n) {
                        // The closure uses the counter of the test object; it is stored in that
                        // object's own map, so the captured pointer stays valid.
                        return hiddenPushAlarm(++m_nAlarmId, token, n);
                    },
                    [](QWidget *w) {
                        QStringList out;
                        for (WidgetAlarmItem *row :
                             hiddenPushPageOf<RealTimeAlarmStatistic>(w)->rowsShown())
                            out << row->labelDev->text();
                        return out;
                    }});
    m_pages.insert(QStringLiteral("real-time alarms"),
                   {[](QWidget *tabs) { return new AlarmRealWidget(tabs); }, true, false,
                    [this](const QString &token, int n) {
                        // This page is read by alarm id in column 0, so the token isn't put into
                        // the alarm. The id raised here has to equal the one the test predicted:
                        // with the counter at 9206, the tokens are 9207 to 9209 and the three
                        // calls produce the same numbers.
                        Q_UNUSED(token)
                        return hiddenPushAlarm(++m_nAlarmId, QStringLiteral("Camera"), n);
                    },
                    [](QWidget *w) {
                        KtTableView *table = hiddenPushPageOf<AlarmRealWidget>(w)->table();
                        QStringList out;
                        for (int row = 0; row < table->rowCount(); ++row)
                            out << table->getCellText(row, 0);
                        return out;
                    }});
    m_pages.insert(QStringLiteral("alarm ticker"),
                   {[](QWidget *tabs) {
                        auto *ticker = new HorseRaceLampWidget(tabs);
                        // Fed as the title bar feeds it: each alarm's text and the count.
                        QObject::connect(
                                ZrpClientAlarmManager::instance(),
                                &ZrpClientAlarmManager::signalAlarmNotifyReceived, ticker,
                                [ticker](const ParlexAlarmMessage &alarm, int count) {
                                    ticker->slotRealMessageReceived(
                                            QString::fromStdString(alarm.get_channel_name()),
                                            count);
                                });
                        // Created before the lamp starts so that it hears the timer from the first
                        // tick on. The ticker owns it.
                        new HiddenPushTickerLog(ticker);
                        ticker->startLamp();
                        return ticker;
                    },
                    true, false,
                    [this](const QString &token, int n) {
                        return hiddenPushAlarm(++m_nAlarmId, token, n);
                    },
                    [](QWidget *w) {
                        const auto *log = dynamic_cast<HiddenPushTickerLog *>(
                                w->findChild<QObject *>(QStringLiteral("hiddenPushTickerLog")));
                        return log ? log->newestFirst() : QStringList();
                    }});
}

void TestSweepHiddenPushes::keptWhileHiddenShownOnReturn_data()
{
    QTest::addColumn<QString>("page");
    // The map's key serves both as the row's name and as its value, and the test looks the entry
    // up by it. Rows run in the key's sort order, not in the order of insertion.
    for (const QString &name : m_pages.keys())
        QTest::newRow(qPrintable(name)) << name;
}

void TestSweepHiddenPushes::keptWhileHiddenShownOnReturn()
{
    QFETCH(QString, page);
    // value() returns a copy, and binding it to a const reference keeps that copy alive until the
    // function ends.
    const HiddenPushPage &kind = m_pages.value(page);
    QTabWidget tabs;
    tabs.resize(1500, 950);
    QWidget *shown = kind.make(&tabs);
    // The first tab added becomes the current one, so the page is visible and does its first load
    // before it gets hidden. It has index 0 and the blank tab index 1.
    tabs.addTab(shown, page);
    tabs.addTab(new QWidget(&tabs), QStringLiteral("other"));
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    // Its first load (half a second after it first shows) is done.
    if (auto *base = qobject_cast<BaseWidget *>(shown))
        QTRY_VERIFY(!base->isFirstShow());

    // The page's tokens; a real-time alarm is told by its id.
    QStringList tokens;
    // Has to be read before any push of this row, since each alarm raises the counter.
    const int firstAlarm = m_nAlarmId + 1;
    // The other pages get a two-digit number from 10 to 99 made from the page name, then n. A hash
    // with remainder 37 gives 47, so the tokens are HP471, HP472 and HP473.
    for (int n = 1; n <= 3; ++n)
        tokens << (page == QLatin1String("real-time alarms")
                           ? QString::number(firstAlarm + n - 1)
                           : QStringLiteral("HP%1%2").arg(qHash(page) % 90 + 10).arg(n));
    // Keeps the page's order and any repeats, and drops rows that aren't from this run. A push
    // listed twice therefore fails the final comparison just as a missing one does.
    const auto ofThisRow = [&tokens](const QStringList &all) {
        QStringList out;
        for (const QString &t : all)
            if (tokens.contains(t))
                out << t;
        return out;
    };

    tabs.setCurrentIndex(1);
    QVERIFY(!shown->isVisible());
    // The spies listen to the client rather than to the page, so they prove arrival even while the
    // page shows nothing. They are created before the first push, so their counts start from zero.
    QSignalSpy compares(ZrpClient::instance(), &ZrpClient::signalCompareNotifyReceived);
    QSignalSpy alarms(ZrpClientAlarmManager::instance(),
                      &ZrpClientAlarmManager::signalAlarmNotifyReceived);
    const QString pushClass = kind.alarms ? QStringLiteral("ParlexAlarmNotifyMessage")
                                          : QStringLiteral("ParlexCompareNotifyWrapperMessage");
    for (int n = 1; n <= 3; ++n)
        QVERIFY(m_pd.push(pushClass, kind.push(tokens.at(n - 1), n)));
    QSignalSpy &arrived = kind.alarms ? alarms : compares;
    // Without this wait the check for an empty page could pass merely because the pushes were
    // still on their way.
    QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 3, 20000);
    // Hidden a while (the lists' own ticks run meanwhile): nothing shows, unless the page
    // takes its pushes in while hidden.
    QTest::qWait(500);
    if (!kind.takesInWhileHidden)
        QCOMPARE(ofThisRow(kind.shown(shown)), QStringList());

    tabs.setCurrentIndex(0);
    QVERIFY(shown->isVisible());
    const QStringList newestFirst {tokens.at(2), tokens.at(1), tokens.at(0)};
    // Compares the whole list, so count and order both have to be right: third, second, first. It
    // retries because a page may fill itself only some time after it becomes visible.
    QTRY_COMPARE_WITH_TIMEOUT(ofThisRow(kind.shown(shown)), newestFirst, 20000);
    // Called while the page is still alive; the local tab widget destroys it when the function
    // returns. A page that isn't a BaseWidget has no such step.
    if (auto *base = qobject_cast<BaseWidget *>(shown))
        base->doBeforeClose();
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// below the class.
QTEST_MAIN(TestSweepHiddenPushes)
#include "tst_sweep_hidden_pushes.moc"
