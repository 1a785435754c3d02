// The screening page against platformd: the scheduler's comparisons of the seeded
// temperature devices become cards with the pictures of the analysis server, today's
// statistics of the first organization arrive, a processed over-temperature alarm removes
// its card through the platform's notification, each user keeps voice strategies of their
// own, and picture names of a hostile or foldered analysis server stay in the picture cache.

#include "app/core/AppContext.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "pages/thermal/ThermalInstall.h"
#include "pages/thermal/cards/ThermalCardPainter.h"
#include "pages/thermal/intake/ThermalCompareIntake.h"
#include "pages/thermal/lists/OverTempSnapItem.h"
#include "pages/thermal/lists/OverTempSnapWidget.h"
#include "pages/thermal/lists/TempSnapItem.h"
#include "pages/thermal/lists/TempSnapWidget.h"
#include "pages/thermal/page/EpidemicPreview.h"
#include "pages/thermal/statistics/SnapStatisticWidget.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/VoiceGreetingRules.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/ServingTransferSdk.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/pictureflow/PictureFlow.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestThermalPlatform : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pushedComparisonsBecomeCards();
    void processedAlarmRemovesItsCard();
    void savedStateOpensSplit12();
    void fullScreenRules_data();
    void fullScreenRules();
    void escapeEndsThePagesFullScreen();
    void cardStripKeepsFiveNewestFirst();
    void everyUserKeepsOwnVoiceStrategies();
    void serverPictureNamesStayInTheCache();
    void overThresholdReadingsRaiseTheirAlarm();
    void alarmRecordCarriesTheSnapshotsPerson();
    void snapshotCountedOnceWhateverItMatched();

private:
    // Pushed comparisons of the temperature devices, as they arrive.
    QList<ParlexCompareNotifyMessage> pushedComparisons(int atLeast, bool withAlarm);

    PlatformdFixture m_pd;
};

void TestThermalPlatform::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    ThermalInstall::install();
    PlatformdFixture::Options options;
    options.scheduler = true;
    options.settings.insert(QStringLiteral("Scheduler/CompareMs"), QStringLiteral("150"));
    options.settings.insert(QStringLiteral("Scheduler/AlarmMs"), QStringLiteral("0"));
    options.settings.insert(QStringLiteral("Scheduler/DeviceStateMs"), QStringLiteral("0"));
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
}

void TestThermalPlatform::pushedComparisonsBecomeCards()
{
    EpidemicPreview page;
    page.resize(1400, 800);
    page.show();
    // Today's statistics of the first organization arrive.
    QTRY_VERIFY_WITH_TIMEOUT(!page.statisticWidget()->isRequestPending(), 20000);
    QVERIFY(page.statisticWidget()->total() >= 0);

    TempSnapWidget *list = page.tempSnapWidget();
    QTRY_VERIFY_WITH_TIMEOUT(list->count() >= 4, 60000);
    bool named = false;
    bool stranger = false;
    for (int row = 0; row < list->count(); ++row) {
        TempSnapItem *card = list->itemAt(row);
        // The snapshot came from the analysis server and loads.
        QVERIFY(!card->labelImage()->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(card->result().source.get_device_type(), 14);
        named = named || !card->name().isEmpty();
        stranger = stranger || card->result().isStranger();
        const QString local =
                QString::fromStdString(card->result().source.get_snap_detail_image_url());
        QVERIFY2(local.startsWith(ZRPClientAIManager::getPicCacheDir()), qPrintable(local));
    }
    QVERIFY(named);
    QVERIFY(stranger);
    // Over-temperature results with their alarm reach the strip.
    QTRY_VERIFY_WITH_TIMEOUT(page.overTempSnapWidget()->count() >= 1, 60000);
    QVERIFY(page.overTempSnapWidget()->itemAt(0)->getSnapSource().get_alarm_id() > 0);
}

void TestThermalPlatform::processedAlarmRemovesItsCard()
{
    EpidemicPreview page;
    page.show();
    OverTempSnapWidget *strip = page.overTempSnapWidget();
    QTRY_VERIFY_WITH_TIMEOUT(strip->count() >= 1, 60000);
    const int alarmId = strip->itemAt(0)->getSnapSource().get_alarm_id();
    QVERIFY(alarmId > 0);
    // Processed by another client: only the platform's notification tells this one.
    QSignalSpy processed(ZrpClient::instance(), &ZrpClient::signalProcessOverTemperatureAlarm);
    long other = 0;
    long userId = 0;
    std::string cmu;
    QCOMPARE(ZRP_Login("127.0.0.1", m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword(),
                       &other, &userId, &cmu),
             0);
    ParlexProcessOverTemperatureAlarm alarm;
    alarm.set_alarm_id(alarmId);
    alarm.set_note("checked");
    alarm.set_confirmation(1);
    alarm.set_temperature(38.0);
    ParlexSetOverTemperatureAlarmRequestMessage request;
    request.setListAlarmMessage({alarm});
    ParlexSetOverTemperatureAlarmResponseMessage response;
    QCOMPARE(ZRP_SendReqAndRecvResp(other, &request, &response), 0);
    QCOMPARE(response.getCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!processed.isEmpty(), 20000);
    QCOMPARE(processed.first().first().value<QList<int>>(), QList<int> {alarmId});
    ZRP_Logout(m_pd.adminUser(), other);
    auto stillThere = [strip, alarmId] {
        for (int row = 0; row < strip->count(); ++row)
            if (strip->itemAt(row)->getSnapSource().get_alarm_id() == alarmId)
                return true;
        return false;
    };
    QTRY_VERIFY(!stillThere());
}

void TestThermalPlatform::savedStateOpensSplit12()
{
    AppContext::instance()->setEpidemicPreviewSaveInfo(LastSaveInfo());
    {
        EpidemicPreview page;
        QCOMPARE(page.getSplitMode(), 12);
    }
    LastSaveInfo saved;
    saved.LayoutId = QStringLiteral("-1");
    saved.LayoutMode = QStringLiteral("-3");
    AppContext::instance()->setEpidemicPreviewSaveInfo(saved);
    {
        EpidemicPreview page;
        QVERIFY(page.getSplitMode() >= 0);
        QVERIFY(AppContext::instance()->getEpidemicPreviewSaveInfo().LayoutId.isEmpty());
    }
    saved.LayoutMode = QStringLiteral("4");
    AppContext::instance()->setEpidemicPreviewSaveInfo(saved);
    EpidemicPreview page;
    QCOMPARE(page.getSplitMode(), 4);
}

namespace {
QList<ST_MSGVoiceBroadcastStrategy> displayStrategy(int mode)
{
    if (mode == 0)
        return {};
    ST_MSGVoiceBroadcastStrategy s;
    s.strategy.set_display_mode(mode);
    s.strategy.set_card_size(2);
    return {s};
}
} // namespace

void TestThermalPlatform::fullScreenRules_data()
{
    QTest::addColumn<int>("firstMode");
    QTest::addColumn<int>("secondMode");
    QTest::addColumn<bool>("ownAfterFirst");
    QTest::addColumn<bool>("pendingAfterSwitch");
    QTest::addColumn<bool>("ownAfterSecond");
    // mode 0: no strategy (acts as mode 1).
    QTest::newRow("no strategy: the grid's") << 0 << 0 << false << false << false;
    // The flag follows the grid's requests too, so mode 1 applied meanwhile is kept pending.
    QTest::newRow("mode 1: the grid's") << 1 << 1 << false << true << false;
    QTest::newRow("mode 2: the page's, then back") << 2 << 2 << true << false << false;
    QTest::newRow("mode 2 then 1 while full") << 2 << 1 << true << true << false;
}

void TestThermalPlatform::fullScreenRules()
{
    QFETCH(int, firstMode);
    QFETCH(int, secondMode);
    QFETCH(bool, ownAfterFirst);
    QFETCH(bool, pendingAfterSwitch);
    QFETCH(bool, ownAfterSecond);
    EpidemicPreview page;
    page.resize(1000, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.setStrategies(displayStrategy(firstMode));
    page.applyPreviewParams();
    page.slotFullScreenButtonClicked(true);
    QCOMPARE(page.mainWidget()->isWindow(), ownAfterFirst);
    if (ownAfterFirst) {
        QCOMPARE(page.mainWidget()->windowFlags() & (Qt::Tool | Qt::FramelessWindowHint),
                 Qt::Tool | Qt::FramelessWindowHint);
        // The screen's geometry (the offscreen screen is narrower than the form's minimum).
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(page.mainWidget()->geometry().topLeft(), screen.topLeft());
        QCOMPARE(page.mainWidget()->height(), screen.height());
    }
    page.setStrategies(displayStrategy(secondMode));
    page.applyPreviewParams();
    QCOMPARE(page.isModeChangePending(), pendingAfterSwitch);
    page.slotFullScreenButtonClicked(false);
    QCOMPARE(page.mainWidget()->isWindow(), ownAfterSecond);
    QCOMPARE(page.mainWidget()->parentWidget(), static_cast<QWidget *>(&page));
    QVERIFY(!page.isModeChangePending());
}

void TestThermalPlatform::escapeEndsThePagesFullScreen()
{
    EpidemicPreview page;
    page.resize(1000, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.setStrategies(displayStrategy(2));
    page.applyPreviewParams();
    // The grid's full-screen button: the page's main part becomes a window of its own.
    page.videoPlayer()->slot_fullScreen();
    QVERIFY(page.isFullScreen());
    QVERIFY(page.mainWidget()->isWindow());
    QWidget *screen = page.mainWidget();
    QApplication::setActiveWindow(screen);
    QTRY_VERIFY(screen->isActiveWindow());
    QTest::keyClick(screen, Qt::Key_Escape);
    QTRY_VERIFY(!page.isFullScreen());
    QVERIFY(!page.mainWidget()->isWindow());
    QCOMPARE(page.mainWidget()->parentWidget(), static_cast<QWidget *>(&page));
    // Back in the page, Escape is not the page's any more.
    QTest::keyClick(page.mainWidget(), Qt::Key_Escape);
    QVERIFY(!page.isFullScreen());
}

void TestThermalPlatform::cardStripKeepsFiveNewestFirst()
{
    EpidemicPreview page;
    page.setStrategies(displayStrategy(1));
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.pictureFlow() != nullptr, 10000);
    PictureFlow *strip = page.pictureFlow();
    // No more pushed comparisons: only the cards added here.
    page.doBeforeClose();
    strip->clear();
    QTemporaryDir dir;
    QImage last;
    for (int i = 0; i < 6; ++i) {
        QImage snap(60, 80, QImage::Format_RGB32);
        snap.fill(QColor::fromHsv(i * 50, 200, 200));
        const QString path = dir.filePath(QStringLiteral("s%1.png").arg(i));
        QVERIFY(snap.save(path));
        SnapComparesMessage r;
        r.source.set_temperature_present(1);
        r.source.set_temperature(36.5 + i);
        r.source.set_temperature_state(i % 4);
        r.source.set_snap_detail_image_url(path.toStdString());
        page.addCompareCard(r);
        last = ThermalCardPainter::paint(r);
    }
    QCOMPARE(strip->slideCount(), 5);
    QCOMPARE(strip->slideAt(0).convertToFormat(QImage::Format_ARGB32),
             last.convertToFormat(QImage::Format_ARGB32));
    // Seven seconds without a card empty the strip.
    QTRY_COMPARE_WITH_TIMEOUT(strip->slideCount(), 0, 15000);
}

void TestThermalPlatform::everyUserKeepsOwnVoiceStrategies()
{
    auto login = [this](const std::string &user, const std::string &password) {
        long handle = 0;
        long userId = 0;
        std::string cmu;
        return ZRP_Login("127.0.0.1", m_pd.centralPort(), user, password, &handle, &userId, &cmu) ==
                        0
                ? handle
                : 0L;
    };
    const long admin = login(m_pd.adminUser(), m_pd.adminPassword());
    const long op = login(m_pd.operatorUser(), m_pd.operatorPassword());
    QVERIFY(admin > 0 && op > 0);
    auto add = [](long handle) {
        ParlexAddAiCompareVoiceBroadcastStrategyRequestMessage request;
        request.setVoiceBroadcastStrategy(VoiceGreetingRules::defaultPair(0, {1}).first());
        ParlexAddAiCompareVoiceBroadcastStrategyResponseMessage response;
        const int rc = ZRP_SendReqAndRecvResp(handle, &request, &response);
        return rc == 0 && response.getCode() == 0
                ? (response.strategy_id >= 0 ? response.strategy_id : response.id)
                : -1;
    };
    auto del = [](long handle, int id) {
        ParlexDelAiCompareVoiceBroadcastStrategyRequestMessage request;
        request.id_list = {id};
        ParlexDelAiCompareVoiceBroadcastStrategyResponseMessage response;
        const int rc = ZRP_SendReqAndRecvResp(handle, &request, &response);
        return rc != 0 ? rc : response.getCode();
    };
    // An operator adds, changes and deletes strategies of their own ...
    const int own = add(op);
    QVERIFY(own > 0);
    ParlexSetAiCompareVoiceBroadcastStrategyRequestMessage change;
    ST_MSGVoiceBroadcastStrategy changed = VoiceGreetingRules::defaultPair(0, {1}).first();
    changed.strategy.set_id(own);
    changed.strategy.set_display_mode(1);
    change.setVoiceBroadcastStrategy(changed);
    ParlexSetAiCompareVoiceBroadcastStrategyResponseMessage changeResponse;
    QCOMPARE(ZRP_SendReqAndRecvResp(op, &change, &changeResponse), 0);
    QCOMPARE(changeResponse.getCode(), 0);
    // ... but not another user's.
    const int admins = add(admin);
    QVERIFY(admins > 0);
    QVERIFY(del(op, admins) != 0);
    QCOMPARE(del(op, own), 0);
    QCOMPARE(del(admin, admins), 0);
    ZRP_Logout(m_pd.operatorUser(), op);
    ZRP_Logout(m_pd.adminUser(), admin);
}

// Comparisons whose pictures climb out of the cache are fetched by no one and make no card;
// registered pictures of one name in folders of their own ("day-a/3.png", "day-b/3.png") each
// come into a file of their own, so every named card's registered picture is its own person's,
// the same picture the server sent as its snapshot.
void TestThermalPlatform::serverPictureNamesStayInTheCache()
{
    // Person 3's picture climbs out; persons 1 and 2 keep theirs in two folders under one name,
    // "day-a/1.png" and "day-b/1.png".
    // Nothing of an earlier run is taken from the cache: every picture is fetched.
    QDir(ZRPClientAIManager::getPicCacheDir()).removeRecursively();
    QVERIFY(m_pd.rewrite(QStringLiteral("faces/person0003"), QStringLiteral("../../kt-escape/")));
    QVERIFY(m_pd.rewrite(QStringLiteral("faces/person0001.png"), QStringLiteral("day-a/1.png")));
    QVERIFY(m_pd.rewrite(QStringLiteral("faces/person0002.png"), QStringLiteral("day-b/1.png")));
    serving_sdk::install();
    EpidemicPreview page;
    page.resize(1400, 800);
    page.show();
    TempSnapWidget *list = page.tempSnapWidget();
    auto remoteOf = [](const QString &local) {
        for (const auto &d : serving_sdk::downloads())
            if (d.first == local)
                return d.second;
        return QString();
    };
    // Named cards whose registered picture came from a folder, by the folder.
    QSet<QString> folders;
    auto foldersShown = [&] {
        for (int row = 0; row < list->count(); ++row) {
            const SnapComparesMessage r = list->itemAt(row)->result();
            const QString remote =
                    remoteOf(QString::fromStdString(r.person.get_person_picture_url()));
            if (!r.isStranger() && remote.startsWith(QLatin1String("day-")))
                folders.insert(remote.left(5));
        }
        return folders;
    };
    const bool both = QTest::qWaitFor([&] { return foldersShown().size() == 2; }, 90000);
    QVERIFY(m_pd.rewrite(QString(), QString()));
    QVERIFY(both);
    for (int row = 0; row < list->count(); ++row) {
        const SnapComparesMessage r = list->itemAt(row)->result();
        const QString person = QString::fromStdString(r.person.get_person_picture_url());
        const QString remote = remoteOf(person);
        if (r.isStranger() || remote.isEmpty())
            continue;
        // The registered picture is the person's own, the one sent as the snapshot too.
        QVERIFY2(serving_sdk::shows(person, remote), qPrintable(remote));
        QVERIFY2(serving_sdk::shows(QString::fromStdString(r.source.get_snap_detail_image_url()),
                                    remote),
                 qPrintable(remote));
    }
    serving_sdk::uninstall();
    QCOMPARE(serving_sdk::escaped(ZRPClientAIManager::getPicCacheDir()), QStringList());
}

QList<ParlexCompareNotifyMessage> TestThermalPlatform::pushedComparisons(int atLeast,
                                                                         bool withAlarm)
{
    QList<ParlexCompareNotifyMessage> out;
    int alarms = 0;
    QMetaObject::Connection c =
            connect(ZrpClient::instance(), &ZrpClient::signalCompareNotifyReceived, this,
                    [&](const ParlexCompareNotifyMessageList &list) {
                        for (const ParlexCompareNotifyMessage &m : list) {
                            // The measurements of the temperature devices (not their attendance
                            // punches).
                            const ParlexSnapTargetSource &s = m.snapshot_side.get_source();
                            if (s.get_device_type() != 14 || s.get_temperature_present() != 1)
                                continue;
                            out << m;
                            alarms += m.snapshot_side.get_source().get_alarm_id() > 0 ? 1 : 0;
                        }
                    });
    // The caller checks what arrived.
    const bool arrived = QTest::qWaitFor(
            [&] { return out.size() >= atLeast && (!withAlarm || alarms > 0); }, 60000);
    Q_UNUSED(arrived)
    disconnect(c);
    return out;
}

void TestThermalPlatform::overThresholdReadingsRaiseTheirAlarm()
{
    ParlexGetTemperatureParamResponseMessage param;
    QVERIFY(ZRPClientAIManager::instance()->getTemperatureParam(param));
    const double upper = param.upper_threshold;
    QVERIFY(upper > 30.0);
    EpidemicPreview page;
    page.show();
    // A whole round of the demo's readings, the highest (42.4 °C) among them.
    const QList<ParlexCompareNotifyMessage> pushed = pushedComparisons(10, true);
    QVERIFY(pushed.size() >= 10);
    bool sawHighest = false;
    for (const ParlexCompareNotifyMessage &m : pushed) {
        const ParlexSnapTargetSource &s = m.snapshot_side.get_source();
        const double t = s.get_temperature();
        sawHighest = sawHighest || t > 42.0;
        // Over the alarm threshold is an over-temperature with its alarm; nothing else is.
        QCOMPARE(s.get_temperature_state() == 1, t >= upper);
        QCOMPARE(s.get_over_temperature_alarm(), t >= upper);
        QCOMPARE(s.get_alarm_id() > 0, t >= upper);
        if (t < param.lower_threshold)
            QCOMPARE(s.get_temperature_state(), 2);
    }
    QVERIFY(sawHighest);
    // The page makes an over-temperature card of the highest reading too.
    OverTempSnapWidget *strip = page.overTempSnapWidget();
    auto hasHighest = [strip] {
        for (int row = 0; row < strip->count(); ++row)
            if (strip->itemAt(row)->getSnapSource().get_temperature() > 42.0)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(hasHighest(), 60000);
}

void TestThermalPlatform::alarmRecordCarriesTheSnapshotsPerson()
{
    // What the processing dialog asks of an over-temperature card's alarm is the card's own
    // snapshot, temperature and person, not an empty record.
    const QList<ParlexCompareNotifyMessage> pushed = pushedComparisons(1, true);
    QVERIFY(!pushed.isEmpty());
    int checked = 0;
    for (const ParlexCompareNotifyMessage &m : pushed) {
        const ParlexSnapTargetSource &s = m.snapshot_side.get_source();
        if (s.get_alarm_id() <= 0)
            continue;
        ParlexGetOverTemperatureAlarmRequestMessage request;
        request.user_id = int(ZrpClient::instance()->getUserId());
        request.alarm_id = s.get_alarm_id();
        request.person_group_id = -99999;
        request.processing_state = -99999;
        request.page_number = 1;
        request.page_size = 1;
        ParlexGetOverTemperatureAlarmResponseMessage response;
        QVERIFY(ZRPClientAIManager::instance()->getOverTemperatureAlarmMessage(request, response));
        QCOMPARE(int(response.alarm_list.size()), 1);
        const ParlexQueryOverTemperatureAlarm &a = response.alarm_list.front();
        QCOMPARE(a.get_alarm().get_id(), s.get_alarm_id());
        QCOMPARE(a.get_face_analysis_server_uid(), s.get_analysis_server_uid());
        QCOMPARE(a.get_snapshot().get_temperature(), s.get_temperature());
        QCOMPARE(a.get_snapshot().get_snapshot_picture_name(), s.get_snap_detail_image_url());
        const ComparePersonInfo *known = nullptr;
        for (const ComparePersonInfo &p : m.compare_info_vec)
            if (p.get_person_id() > 0)
                known = &p;
        if (known) {
            QCOMPARE(a.get_person().get_person_id(), known->get_person_id());
            QCOMPARE(a.get_person().get_name(), known->get_archive().get_name());
            QCOMPARE(a.get_person().get_picture_name(), known->get_person_picture_url());
            QVERIFY(!a.get_person().get_name().empty());
        } else {
            QVERIFY(a.get_person().get_person_id() <= 0);
            QVERIFY(a.get_person().get_name().empty());
        }
        ++checked;
    }
    QVERIFY(checked > 0);
}

void TestThermalPlatform::snapshotCountedOnceWhateverItMatched()
{
    EpidemicPreview page;
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page.statisticWidget()->isRequestPending(), 20000);
    QVERIFY(page.statisticWidget()->total() >= 0);
    // A snapshot of a device of the chosen organization that matched a library person beside
    // a face no library holds: two results, one snapshot.
    ParlexCompareNotifyMessage two;
    for (const ParlexCompareNotifyMessage &m : pushedComparisons(20, true)) {
        if (m.compare_info_vec.size() == 2 &&
            ThermalCompareIntake::isInOrganization(m.snapshot_side.get_source().get_channel_uid(),
                                                   page.currentOrgaId())) {
            two = m;
            break;
        }
    }
    QCOMPARE(int(two.compare_info_vec.size()), 2);
    ParlexSnapTargetSource source = two.snapshot_side.get_source();
    source.set_temperature_state(1);
    CompareSnapInfo snap = two.snapshot_side;
    snap.set_source(source);
    two.snapshot_side = snap;
    QVERIFY(page.showsStrangers());
    QCOMPARE(ThermalCompareIntake::splitNotify(two, true).size(), 2);
    // No event loop runs in between: only this snapshot is counted.
    const int total = page.statisticWidget()->total();
    const int over = page.statisticWidget()->overTemperatureCount();
    page.processCompareNotify(two);
    QCOMPARE(page.statisticWidget()->total(), total + 1);
    QCOMPARE(page.statisticWidget()->overTemperatureCount(), over + 1);
    // A snapshot whose strangers are not shown is the platform's snapshot all the same.
    ST_MSGVoiceBroadcastStrategy hide = VoiceGreetingRules::defaultPair(0, {1}).first();
    hide.strategy.set_show_stranger(1);
    page.setStrategies({hide});
    ParlexCompareNotifyMessage stranger = two;
    stranger.compare_info_vec.clear();
    QVERIFY(ThermalCompareIntake::splitNotify(stranger, false).isEmpty());
    page.processCompareNotify(stranger);
    QCOMPARE(page.statisticWidget()->total(), total + 2);
    // A snapshot of the device without a measured temperature is no measurement.
    ParlexCompareNotifyMessage punch = stranger;
    source.set_temperature_present(0);
    snap.set_source(source);
    punch.snapshot_side = snap;
    page.processCompareNotify(punch);
    QCOMPARE(page.statisticWidget()->total(), total + 2);
}

QTEST_MAIN(TestThermalPlatform)
#include "tst_thermal_platform.moc"
