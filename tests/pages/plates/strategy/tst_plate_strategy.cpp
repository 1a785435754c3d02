// The plate comparison strategies: the camera list and the list rows built from strategy
// lists, the strategy page's round trip with its output cells and library states, the
// editor's tabs, checks and asynchronous replies, and against platformd a camera's strategies
// created, reopened, edited and deleted, with the platform's refusals.

#include "pages/plates/strategy/AddLicensePlateComp.h"
#include "pages/plates/strategy/LicensePlateComparison.h"
#include "pages/plates/strategy/LicensePlateInfoDlg.h"
#include "pages/plates/strategy/PlateCameraList.h"
#include "pages/plates/strategy/PlateStrategyRows.h"
#include "platform/parlex/generated/ParlexCommonMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "serverlink/face/CompareStrategyRequests.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "resources/KtResources.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/StrategyTabChecks.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/controls/CellWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>

namespace {

// The ids of three plate libraries. The tests hand them to a running platform, so they must match
// libraries it holds; a strategy naming an unknown id, such as 9999 in platformRefusals, is
// refused.
constexpr int kRootLibrary = 5;
constexpr int kAllowedLibrary = 6;
// libraryColumnFollowsAnEdit expects the list to show this library as "Blocked plates", so the id
// and the seeded name have to change together.
constexpr int kBlockedLibrary = 7;

// Expected texts are looked up by key in the same table the widgets read, so a reworded
// translation does not break a comparison. The languages must be loaded first, which initTestCase
// does.
QString plateStrategyTk(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Builds an enabled strategy with no outputs, schedule or alarms. The map goes from channel uid to
// library ids, so one strategy can cover several cameras, as the one for a0 and r3 in
// cameraListOffersPlateChannels does. Recognition type 2 stands for plates in no library, 1 for
// plates in the listed libraries.
ParlexArchiveCompareParam plateStrategy(int id, int strategyType, int recognition,
                                        const std::map<std::string, std::vector<int>> &cameras)
{
    ParlexAiCompareStrategy s;
    s.set_id(id);
    s.set_strategy_type(strategyType);
    s.set_recognition_type(recognition);
    s.set_enable_strategy(1);
    ParlexArchiveCompareParam p;
    p.set_strategy(s);
    p.set_library_map(cameras);
    return p;
}

// No state is set here, so the camera list test says nothing about online or offline devices.
ParlexDevice device(int id, int type, const char *name)
{
    ParlexDevice d;
    d.set_id(id);
    d.set_device_type_id(type);
    d.set_device_name(name);
    return d;
}

ParlexChannel channel(const char *uid, int type, const char *name)
{
    ParlexChannel c;
    c.set_channel_uid(uid);
    c.set_channel_type_id(type);
    c.set_channel_name(name);
    return c;
}

// The plate strategies the platform holds for a camera, in id order.
std::vector<ParlexArchiveCompareParam> strategiesOf(const QString &camera)
{
    // Asks for the strategies of type 3, the plate ones, and keeps those whose library map has the
    // camera's uid as a key. A strategy covering two cameras is returned for either of them.
    std::vector<ParlexArchiveCompareParam> all;
    CompareStrategyRequests::getStrategies(3, all);
    std::vector<ParlexArchiveCompareParam> out;
    for (const ParlexArchiveCompareParam &p : all)
        if (p.get_library_map().count(camera.toStdString()))
            out.push_back(p);
    // Callers pick strategies by position, so the order must not depend on the platform's answer.
    // Smaller ids come first: in createReopenEditDelete the no-library strategy leads, while on
    // the seeded camera at index 1 the library strategy does.
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
        return a.get_strategy().get_id() < b.get_strategy().get_id();
    });
    return out;
}

// Sorted, so a comparison with an expected list does not depend on the order in which the tree
// gives its nodes.
std::vector<int> checkedLibraries(LicensePlateInfoDlg *page)
{
    std::vector<int> ids;
    page->getCheckedLibraryIds(ids);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A strategy the platform accepts for a camera in the caller's role. platformRefusals changes a
// value or two of it per row, so a refusal can be put down to that change. The id passed on is not
// the stored one: addStrategy hands that back through its second argument.
ParlexArchiveCompareParam validPlateStrategy(const QString &camera, int recognition,
                                             std::vector<int> libraries)
{
    ParlexArchiveCompareParam p =
            plateStrategy(-99999, 3, recognition, {{camera.toStdString(), libraries}});
    // The strategy is copied out, changed and set back, because changes to the copy alone would
    // not reach p.
    ParlexAiCompareStrategy s = p.get_strategy();
    s.set_similarity(80.0f);
    // A bit mask in which output n has bit n - 1: 1 selects output 1, 4 would select output 3. It
    // has to agree with the port in the output list below.
    s.set_io_port(1);
    p.set_strategy(s);
    IoOutputParam out;
    out.set_port(1);
    out.set_duration(5000);
    out.set_selected(true);
    p.set_io_output_list({out});
    DefenceTimeSection monday;
    monday.set_day(1);
    // Times are sent as hours and minutes joined by a dash; linkagePageRoundTrip shows the same
    // form made from seconds, 3600 becoming "01-00".
    monday.set_begin("08-00");
    monday.set_end("18-00");
    p.set_defence_time_sections({monday});
    return p;
}

} // namespace

// All tests share one platform process and one login, and what a test stores there is still there
// for the next. Qt Test runs the slots in the order they are declared, so moving one changes the
// data it meets. The operator test comes last because its login replaces the administrator's and
// nothing logs back in.
class TestPlateStrategy : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    // The tests rely on what each index holds. Index 1 needs one library and one no-library
    // strategy, index 2 some strategies, index 3 must be free when createReopenEditDelete starts,
    // and index 4 must stay free for the editor tests.
    QStringList m_plateCameras; // first channel of each online plate camera, in device order

    // Ticks the rows whose data id is among the uids. Rows already ticked stay so, and a uid
    // without a row on the loaded page is passed over silently, which is why the caller checks the
    // number of ticked rows afterwards.
    void selectRows(LicensePlateComparison &page, const QStringList &uids)
    {
        QTableWidget *t = page.table()->tableWidget();
        for (int r = 0; r < t->rowCount(); ++r) {
            KtTableData record;
            if (page.table()->getRowData(t->item(r, 0), record) &&
                uids.contains(record.m_strDataId))
                t->item(r, 0)->setCheckState(Qt::Checked);
        }
    }

private slots:
    void initTestCase()
    {
        ktInitResources();
        AppLanguageTr::instance()->loadAllLanguage(
                AppTranslationHelper::instance()->getLanguageList());
        // Fixes the language, so the run does not depend on the locale of the machine.
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
        KtWidgetKit::install();
        // Enough devices for five plate cameras online.
        PlatformdFixture::Options options;
        options.settings.insert(QStringLiteral("Seed/Devices"), QStringLiteral("200"));
        // Seeding 200 devices takes most of the usual 30 s on a machine running two tests a core.
        options.startTimeoutMs = 120000;
        QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
        std::vector<ParlexDevice> devices = ZrpClient::instance()->getDevices();
        // Sorted by id so that an index into m_plateCameras means the same camera in every run,
        // whatever order the client keeps its devices in.
        std::sort(devices.begin(), devices.end(),
                  [](const auto &a, const auto &b) { return a.get_id() < b.get_id(); });
        // Takes devices of type 16 in state 1 and makes the uid of the first channel by adding
        // "_001" to the device uid. Offline cameras are left out: the editor asks the camera for
        // its outputs and would get no useful answer.
        for (const ParlexDevice &d : devices)
            if (d.get_device_type_id() == 16 && d.get_device_state() == 1)
                m_plateCameras << QString::fromStdString(d.get_device_uid()) + "_001";
        // Seeded: a library strategy on the first, full sets on the second and third.
        QVERIFY(m_plateCameras.size() >= 5);
    }
    // Runs after a failed test too, since a failed QVERIFY only leaves the test function. A fault
    // set by one test therefore cannot refuse requests of the next.
    void cleanup() { m_pd.clearFaults(); }

    void cameraListOffersPlateChannels()
    {
        // One device for each rule of the list. A plate camera (16 or 18) gives its first channel
        // alone, a recorder or hybrid (2 or 5) gives each channel of type 16 or 18, and other
        // devices give none.
        const std::vector<ParlexDevice> devices {device(1, 16, "Gate"), device(2, 2, "Recorder"),
                                                 device(3, 1, "Dome"),  device(4, 18, "Multi"),
                                                 device(5, 15, "Face"), device(6, 5, "Hybrid")};
        QMap<int, std::vector<ParlexChannel>> channels;
        channels[1] = {channel("g1", 16, "Gate-1"), channel("g2", 16, "Gate-2"),
                       channel("g3", 16, "Gate-3")};
        channels[2] = {channel("r1", 1, "Rec-1"), channel("r2", 16, "Rec-2"),
                       channel("r3", 18, "Rec-3")};
        // A plate channel under a device of type 1 is not offered: the device type decides before
        // the channel type is looked at.
        channels[3] = {channel("d1", 16, "Dome-1")};
        channels[4] = {channel("m1", 18, "Multi-1"), channel("m2", 18, "Multi-2")};
        channels[5] = {channel("f1", 15, "Face-1")};
        channels[6] = {channel("h1", 5, "Hyb-1"), channel("h2", 16, "Hyb-2")};
        const std::vector<ParlexArchiveCompareParam> existing {
                plateStrategy(1, 3, 2, {{"g1", {5}}}),
                plateStrategy(2, 1, 2, {{"r2", {1}}}), // a face strategy takes no plate camera
                plateStrategy(3, 3, 1, {{"a0", {5}}, {"r3", {5}}})}; // r3 is not its first
        // The channels come through a function, so the list can be built from the map above
        // without a login.
        const QVector<PlateCameraList::Camera> cameras = PlateCameraList::build(
                devices, [&](int id) { return channels.value(id); }, existing, "Plate");
        QStringList uids;
        for (const auto &c : cameras)
            uids << c.uid;
        // g2, g3 and m2 drop out as later channels of a camera, r1 and h1 by channel type, d1 and
        // f1 by device type. The order is that of the devices, then of their channels.
        QCOMPARE(uids, QStringList({"g1", "r2", "r3", "m1", "h2"}));
        QCOMPARE(cameras.at(0).label, QStringLiteral("Gate-1    Plate"));
        QVERIFY(cameras.at(0).taken);
        // The four spaces stay in the label of a free camera too; just the word after them is
        // missing. A check for a taken camera therefore has to include that word.
        QCOMPARE(cameras.at(1).label, QStringLiteral("Rec-2    "));
        QVERIFY(!cameras.at(1).taken);
        // The map is ordered by uid, so a0 comes before r3, and a strategy marks the first camera
        // of its map alone as taken.
        QVERIFY(!cameras.at(2).taken);
    }

    void listRowsFromStrategies()
    {
        const std::vector<ParlexArchiveCompareParam> list {
                plateStrategy(3, 3, 1, {{"A", {6}}}), // library strategy before its camera's row
                plateStrategy(5, 3, 2, {{"A", {5, 6, 7}}}), plateStrategy(7, 3, 1, {{"A", {7}}}),
                plateStrategy(8, 3, 1, {{"B", {6}}}), // no strategy for plates in no library
                plateStrategy(9, 2, 2, {{"C", {6}}}), // not a plate strategy
                plateStrategy(11, 3, 2, {{"D", {6}}})};
        // A camera gets its row from its no-library strategy. A has one (id 5) and D has one (id
        // 11), B has a library strategy alone and C none of type 3, so two rows come out of six
        // strategies.
        const PlateStrategyRows::Result r = PlateStrategyRows::build(list, 1, 50);
        QCOMPARE(r.total, 2);
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.rows.at(0).channelUid, QStringLiteral("A"));
        QCOMPARE(r.rows.at(0).strategy, 1);
        QCOMPARE(r.rows.at(0).libraryIds, std::vector<int>({5, 6, 7}));
        QCOMPARE(r.rows.at(1).channelUid, QStringLiteral("D"));
        QCOMPARE(r.rows.at(1).number, 2);
        // The ids of every plate strategy of a camera are gathered, in list order, whether or not
        // the camera has a row. Editing or deleting a row needs all of them, not just the one that
        // made the row.
        QCOMPARE(r.cameraStrategies.value("A"), QList<int>({3, 5, 7}));
        QCOMPARE(r.cameraStrategies.value("B"), QList<int>({8}));
        QVERIFY(!r.cameraStrategies.contains("C"));

        QVector<Node> nodes(2);
        nodes[0].id = 5;
        nodes[0].name = QStringLiteral("Root");
        nodes[1].id = 6;
        nodes[1].name = QStringLiteral("Allowed");
        // Names follow the order of the ids, not of the nodes. Id 9 has no node and is skipped
        // without leaving a separator; with no known id at all the text is empty.
        QCOMPARE(PlateStrategyRows::joinLibraryNames({6, 9, 5}, nodes),
                 QStringLiteral("Allowed, Root"));
        QCOMPARE(PlateStrategyRows::joinLibraryNames({9}, nodes), QString());
    }

    void listPagingWindow_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("firstNumber");
        QTest::addColumn<int>("pages");
        // 45 cameras at 20 a page: page 2 holds rows 21 to 40, and 45 / 20 rounded up gives 3
        // pages. The last page starts at 41 and has 5 rows left.
        QTest::newRow("page 2 of 20") << 2 << 20 << 20 << 21 << 3;
        QTest::newRow("last page") << 3 << 20 << 5 << 41 << 3;
        // Page 0 is taken as page 1 and a size of 5 as 10, so 10 rows come back and 45 / 10 rounds
        // up to 5 pages.
        QTest::newRow("page 0, size 5: page 1 of 10") << 0 << 5 << 10 << 1 << 5;
        // Page 9 of 10 would start at row 81. The answer is an empty page, not the last one, while
        // the total stays at 45.
        QTest::newRow("past the end") << 9 << 10 << 0 << 0 << 5;
    }
    void listPagingWindow()
    {
        QFETCH(int, page);
        QFETCH(int, size);
        QFETCH(int, rows);
        QFETCH(int, firstNumber);
        QFETCH(int, pages);
        std::vector<ParlexArchiveCompareParam> list;
        // Two strategies for each camera, ids 1 to 90. The total must be 45, because rows and
        // pages count cameras and not strategies.
        for (int i = 0; i < 45; ++i) {
            const std::string camera = "C" + std::to_string(i);
            list.push_back(plateStrategy(2 * i + 1, 3, 2, {{camera, {5}}}));
            list.push_back(plateStrategy(2 * i + 2, 3, 1, {{camera, {6}}}));
        }
        // Page and size go in as the row gives them: build has to correct them itself, since the
        // call to normalisePage below comes later and serves the page count alone.
        const PlateStrategyRows::Result r = PlateStrategyRows::build(list, page, size);
        QCOMPARE(r.total, 45);
        QCOMPARE(r.rows.size(), rows);
        if (rows > 0)
            QCOMPARE(r.rows.first().number, firstNumber);
        // Changes both variables in place: 0 and 5 become 1 and 10, and pageCount then works with
        // the corrected size.
        PlateStrategyRows::normalisePage(page, size);
        QCOMPARE(PlateStrategyRows::pageCount(r.total, size), pages);
    }

    void linkagePageRoundTrip_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("unregistered");
        QTest::addColumn<int>("alarmIndex");
        QTest::newRow("2 outputs, expired-plate alarm") << 2 << 2 << false << 0;
        QTest::newRow("16 outputs, plate-identified alarm") << 16 << 16 << false << 1;
        // The page has 16 output cells. A device with more outputs fills them all and the rest
        // cannot be chosen, so the mask never goes past bit 15 here.
        QTest::newRow("20 outputs: the 16 cells") << 20 << 16 << false << 1;
        QTest::newRow("no-library page") << 2 << 2 << true << 0;
    }
    // Fills a page by its controls, reads the strategy, fills a second page from it and reads that
    // one too. A field lost on either way shows up as a difference between the two readings.
    void linkagePageRoundTrip()
    {
        QFETCH(int, outputs);
        QFETCH(int, shown);
        QFETCH(bool, unregistered);
        QFETCH(int, alarmIndex);
        LicensePlateInfoDlg page;
        page.setUnregisteredPage(unregistered);
        // A larger count first: the cells above the new count go on every call.
        page.setAlarmOutCount(16);
        // Selected while 16 outputs are shown, then hidden when the count drops to 2. The mask
        // checked below shows that a hidden cell's selection is not stored.
        page.outputCell(16)->setSelected(true);
        page.setAlarmOutCount(outputs);
        for (int port = 1; port <= 16; ++port)
            QCOMPARE(page.outputCell(port)->isHidden(), port > shown);
        QCOMPARE(page.durationCombo()->count(), shown);
        QCOMPARE(page.durationEdit()->text(), QStringLiteral("5000"));
        page.outputCell(1)->setSelected(true);
        page.outputCell(shown)->setSelected(true);
        // The edit holds the duration of the output chosen in the combo, so the output has to be
        // chosen before the text is typed. The last output gets 1500 and the first keeps its 5000.
        page.durationCombo()->setCurrentIndex(shown - 1);
        page.durationEdit()->setText(QStringLiteral("1500"));
        page.alarmCombo()->setCurrentIndex(alarmIndex);
        page.alarmBox()->setChecked(true);
        page.compareResultBox()->setChecked(false);
        page.mailBox()->setChecked(true);
        page.setMailStrategies({});
        // Each segment is a day with its start and end in seconds. An end of 86400 must be stored
        // as "24-00": as "00-00" it would come before the start.
        page.slot_SaveTime(ScheduleTimeParam {{1, 3600, 7200}, {5, 0, 86400}});

        bool isNew = false;
        ParlexArchiveCompareParam stored;
        QVERIFY(page.getStrategy(isNew, stored));
        QVERIFY(isNew);
        const ParlexAiCompareStrategy &s = stored.get_strategy();
        // With 2 outputs shown the mask is 1 + 2 = 3, with 16 it is 1 + 32768 = 32769.
        const int mask = (1 << 0) | (1 << (shown - 1));
        QCOMPARE(s.get_io_port(), mask);
        // The list has an entry for each output shown, selected or not: with 16 outputs there are
        // 16 entries although two are selected. Which ones fire is told by the mask.
        QCOMPARE(int(stored.get_io_output_list().size()), shown);
        QCOMPARE(stored.get_io_output_list().front().get_duration(), 5000);
        QCOMPARE(stored.get_io_output_list().back().get_duration(), 1500);
        QCOMPARE(s.get_strategy_type(), 3);
        QCOMPARE(s.get_similarity(), 80.0f);
        QCOMPARE(s.get_recognition_type(), unregistered ? 2 : 1);
        // One of the three alarms is set at a time. The no-library page sets the stranger alarm
        // whatever the combo says; a library page sets the expired alarm at index 0 and the
        // compare alarm at index 1.
        QCOMPARE(s.get_trigger_stranger_alarm(), unregistered ? 1 : 0);
        QCOMPARE(s.get_trigger_expired_alarm(), !unregistered && alarmIndex == 0 ? 1 : 0);
        QCOMPARE(s.get_trigger_compare_alarm(), !unregistered && alarmIndex == 1 ? 1 : 0);
        QCOMPARE(s.get_show_compare_info(), 0);
        QCOMPARE(s.get_trigger_mail_alarm(), 1);
        // The mail box is ticked but the list of mail strategies is empty, so the alarm is stored
        // as on with mail id 0.
        QCOMPARE(s.get_mail_id(), 0);
        QCOMPARE(int(stored.get_defence_time_sections().size()), 2);
        QCOMPARE(stored.get_defence_time_sections().front().get_begin(), std::string("01-00"));
        QCOMPARE(stored.get_defence_time_sections().back().get_end(), std::string("24-00"));

        // A page filled from the stored strategy reads back the same.
        ParlexAiCompareStrategy withId = s;
        // An id turns the stored data into an existing strategy: the second page must then report
        // isNew as false and give back 41, so that saving changes the strategy and adds no other.
        withId.set_id(41);
        stored.set_strategy(withId);
        LicensePlateInfoDlg again;
        again.setUnregisteredPage(unregistered);
        again.setAlarmOutCount(outputs);
        again.setStrategy(stored);
        QCOMPARE(again.getStrategyId(), 41);
        if (!unregistered)
            QCOMPARE(again.alarmCombo()->currentIndex(), alarmIndex);
        QVERIFY(again.alarmBox()->isChecked());
        ParlexArchiveCompareParam back;
        QVERIFY(again.getStrategy(isNew, back));
        QVERIFY(!isNew);
        QCOMPARE(back.get_strategy(), withId);
        QCOMPARE(back.get_io_output_list(), stored.get_io_output_list());
        QCOMPARE(back.get_defence_time_sections(), stored.get_defence_time_sections());

        // A duration out of range refuses the read.
        again.durationEdit()->setText(QStringLiteral("0"));
        QVERIFY(!again.getStrategy(isNew, back));
    }

    // Checks what a page holds before anyone touches it, since an untouched page is saved with
    // exactly these values: a schedule of seven whole days and all libraries checked.
    void linkagePageDefaults()
    {
        LicensePlateInfoDlg page;
        QCOMPARE(page.scheduleTime().size(), 7);
        for (const ScheduleTimeSegment &segment : page.scheduleTime())
            QVERIFY(segment.start == 0 && segment.end == 86400);
        QVERIFY(page.durationEdit()->isHidden());
        // Every library checked on a new page; disabled on the no-library page.
        QVector<Node> nodes;
        page.getAllLibraryNodes(nodes);
        QVERIFY(nodes.size() >= 3);
        for (const Node &node : qAsConst(nodes))
            QVERIFY(node.checked && node.enabled);
        page.setUnregisteredPage(true);
        nodes.clear();
        page.getAllLibraryNodes(nodes);
        for (const Node &node : qAsConst(nodes))
            QVERIFY(node.checked && !node.enabled);
        // A stored duration below 1 shows as 5000; no outputs hide the duration again.
        page.setAlarmOutCount(2);
        ParlexArchiveCompareParam stored = plateStrategy(3, 3, 2, {{"X", {5}}});
        IoOutputParam out;
        out.set_port(1);
        out.set_duration(0);
        stored.set_io_output_list({out});
        page.setStrategy(stored);
        QCOMPARE(page.durationEdit()->text(), QStringLiteral("5000"));
        // The count goes from 2 to 0, as when a camera's answer is an error. Cells and duration
        // must go away and not stay with the outputs of the camera before.
        page.setAlarmOutCount(0);
        QVERIFY(page.durationEdit()->isHidden());
        QVERIFY(page.outputCell(1)->isHidden());
    }

    // taken lists the libraries claimed by other pages, free those given up again. What a page
    // does with a taken one depends on its kind: the no-library page checks and locks it, a
    // library page unchecks and locks it.
    void libraryStates_data()
    {
        QTest::addColumn<bool>("unregistered");
        QTest::addColumn<QVector<int>>("taken");
        QTest::addColumn<QVector<int>>("free");
        QTest::addColumn<QVector<int>>("checked");
        QTest::addColumn<QVector<int>>("disabled");
        // Start: 6 checked, 7 disabled.
        QTest::newRow("no-library page: taken ones checked and fixed")
                << true << QVector<int> {kBlockedLibrary} << QVector<int> {}
                << QVector<int> {kAllowedLibrary, kBlockedLibrary}
                << QVector<int> {kBlockedLibrary};
        // A freed library can be chosen again but is not checked: 7 ends enabled and unchecked,
        // and 6 keeps its check.
        QTest::newRow("library page: free ones enabled")
                << false << QVector<int> {} << QVector<int> {kBlockedLibrary}
                << QVector<int> {kAllowedLibrary} << QVector<int> {};
        // Library 7 is in neither list and keeps its state, so it stays disabled beside the newly
        // taken 6.
        QTest::newRow("library page: taken ones cleared and disabled")
                << false << QVector<int> {kAllowedLibrary} << QVector<int> {} << QVector<int> {}
                << QVector<int> {kAllowedLibrary, kBlockedLibrary};
    }
    void libraryStates()
    {
        QFETCH(bool, unregistered);
        QFETCH(QVector<int>, taken);
        QFETCH(QVector<int>, free);
        QFETCH(QVector<int>, checked);
        QFETCH(QVector<int>, disabled);
        LicensePlateInfoDlg page;
        QVector<Node> nodes;
        page.getAllLibraryNodes(nodes);
        for (Node &node : nodes) {
            node.checked = node.id == kAllowedLibrary;
            node.enabled = node.id != kBlockedLibrary;
        }
        page.libraryTree()->updateItemData(nodes);
        page.setUnregisteredPage(unregistered);
        // setUnregisteredPage reloads the tree; the states under test come from the nodes.
        page.refreshLibraryStates(nodes, taken, free);
        QVector<Node> after;
        page.getAllLibraryNodes(after);
        for (const Node &node : qAsConst(after)) {
            if (node.id != kAllowedLibrary && node.id != kBlockedLibrary)
                continue;
            QCOMPARE(node.checked, checked.contains(node.id));
            QCOMPARE(!node.enabled, disabled.contains(node.id));
        }
    }

    void editorTabsAndChecks()
    {
        AddLicensePlateComp dialog(nullptr, AddLicensePlateComp::AddMode);
        std::vector<ParlexArchiveCompareParam> existing;
        QVERIFY(CompareStrategyRequests::getStrategies(3, existing));
        // The editor learns from these which cameras are taken. They are handed over before the
        // camera list is looked at; without them the seeded camera would carry no mark.
        dialog.setExistStrategies(existing);
        dialog.doAfterWidgetShow();
        QComboBox *combo = dialog.cameraCombo();
        QVERIFY(combo->currentIndex() >= 0);
        // Seeded cameras are listed but cannot be chosen; the first free one is current.
        const int seeded = combo->findData(m_plateCameras.at(1));
        QVERIFY(seeded >= 0);
        QVERIFY(combo->itemText(seeded).endsWith(QStringLiteral("    ") +
                                                 plateStrategyTk("TK_LicensePlate")));
        // A combo box's standard item model keeps an item's flags under Qt::UserRole - 1. A value
        // of 0 means no flags, so the item is neither enabled nor selectable.
        QCOMPARE(combo->itemData(seeded, Qt::UserRole - 1).toInt(), 0);
        QVERIFY(combo->currentData().toString() != m_plateCameras.at(1));
        // OK waits for the camera's answers, then takes presses.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.openWait()->isWaiting(), 20000);
        QVERIFY(dialog.okButton()->isEnabled());
        combo->setCurrentIndex(combo->findData(m_plateCameras.at(4)));

        QTabWidget *tabs = dialog.tabWidget();
        // The no-library page, one library page and the add tab. The add tab is last, so its index
        // is count() - 1 and passing that index to showTabChanged puts a new page in front of it.
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), plateStrategyTk("TK_NoPutInStorage"));
        QVERIFY(dialog.strategyPage(0)->isUnregisteredPage());
        dialog.showTabChanged(2);
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(2), plateStrategyTk("TK_PutInStorage") + "2");
        dialog.showTabChanged(3);
        QCOMPARE(tabs->tabText(3), plateStrategyTk("TK_PutInStorage") + "3");
        // Four strategy tabs: the add tab is disabled, a press on it refused.
        dialog.showTabChanged(4);
        QCOMPARE(tabs->count(), 5);
        QVERIFY(!tabs->isTabEnabled(4));
        dialog.clearToasts();
        dialog.showTabChanged(-1);
        QCOMPARE(dialog.toasts(), QStringList({plateStrategyTk("TK_StrategyTooMore")}));

        // Two library pages claiming one library: OK names the clash.
        checkLibraries(dialog.strategyPage(1), {kAllowedLibrary});
        checkLibraries(dialog.strategyPage(2), {kBlockedLibrary});
        checkLibraries(dialog.strategyPage(3), {kAllowedLibrary});
        QVERIFY(dialog.validationMessages().contains(
                plateStrategyTk("TK_PlateGroupSelectedTwice")));
        // Pressed, a library page no longer offers what another library page checked.
        dialog.showTabChanged(3);
        QVector<Node> nodes;
        dialog.strategyPage(3)->getAllLibraryNodes(nodes);
        for (const Node &node : qAsConst(nodes))
            if (node.id == kAllowedLibrary || node.id == kBlockedLibrary)
                QVERIFY(!node.checked && !node.enabled);
        // The no-library page shows them checked and fixed.
        dialog.showTabChanged(0);
        nodes.clear();
        dialog.strategyPage(0)->getAllLibraryNodes(nodes);
        for (const Node &node : qAsConst(nodes))
            if (node.id == kAllowedLibrary || node.id == kBlockedLibrary)
                QVERIFY(node.checked && !node.enabled);

        // The fourth tab has no library left: refused with the reason.
        QStringList messages = dialog.validationMessages();
        QCOMPARE(messages, QStringList({plateStrategyTk("TK_NoPlateGroupSelect")}));
        // Removing a tab in add mode sends nothing and enables the add tab again.
        tabs->setCurrentIndex(3);
        // Removes the current tab, so the index has to be set first.
        dialog.slot_deleteClicked();
        QCOMPARE(tabs->count(), 4);
        QVERIFY(tabs->isTabEnabled(3));
        QVERIFY(dialog.validationMessages().isEmpty());
        // The first tab stays; an empty schedule is taken as it is, a bad duration is refused.
        tabs->setCurrentIndex(0);
        dialog.clearToasts();
        dialog.slot_deleteClicked();
        QCOMPARE(dialog.toasts(), QStringList({plateStrategyTk("TK_UnloadedPolicyNoDeleted")}));
        dialog.strategyPage(1)->slot_SaveTime(ScheduleTimeParam());
        QVERIFY(dialog.validationMessages().isEmpty());
        dialog.strategyPage(1)->slot_SaveTime(ScheduleTimeParam {{0, 0, 86400}});
        // The outputs arrive in a later reply to the camera change. The duration belongs to an
        // output, so the bad value is typed once there are some.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.alarmOutCount() > 0, 20000);
        dialog.strategyPage(2)->durationEdit()->setText(QStringLiteral("1000000"));
        QCOMPARE(dialog.validationMessages(), QStringList({plateStrategyTk("TK_InvalidDuration")}));
        const QString camera = combo->currentData().toString();
        // A refused check must stop the saving as a whole. The platform is asked afterwards, as a
        // toast alone would not prove that nothing was stored, not even the pages that were in
        // order.
        dialog.on_pushButtonOk_clicked();
        QVERIFY(strategiesOf(camera).empty());
        QVERIFY(dialog.toasts().contains(plateStrategyTk("TK_InvalidDuration")));
    }

    // Replies reach the dialog as events carrying the handle of their request. The test sends such
    // events itself; sendEvent returns after they are handled, so each result can be checked on
    // the next line without waiting.
    void editorReplies()
    {
        AddLicensePlateComp dialog(nullptr, AddLicensePlateComp::AddMode);
        dialog.doAfterWidgetShow();
        QComboBox *combo = dialog.cameraCombo();
        combo->setCurrentIndex(combo->findData(m_plateCameras.at(4)));
        QCOMPARE(combo->currentData().toString(), m_plateCameras.at(4));
        QTRY_COMPARE_WITH_TIMEOUT(dialog.alarmOutCount(), 2, 20000);
        QCOMPARE(dialog.strategyPage(1)->durationCombo()->count(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.mailRequestHandle() >= 0, 20000);
        // A reply nobody waits for changes nothing.
        dialog.clearToasts();
        auto *foreign = new ParlexGetDeviceBaseParamResponseMessage();
        foreign->alarm_output_count = 9;
        // The handle belongs to no request of the dialog. An answer meant for a camera chosen
        // before must not change the outputs of the one chosen now, so 9 outputs are ignored and
        // the 2 stay.
        ZRPAsyncMessageRecvEvent unawaited(foreign, 0, 987654);
        QCoreApplication::sendEvent(&dialog, &unawaited);
        QCOMPARE(dialog.alarmOutCount(), 2);
        QVERIFY(dialog.toasts().isEmpty());
        // A time-out of the awaited request.
        const int handle = int(dialog.requestHandle());
        // No message and result 0 is read as a time-out; no message with an error code, as further
        // down, is read as a refusal and shown with the text of its code.
        ZRPAsyncMessageRecvEvent timeout(nullptr, 0, handle);
        QCoreApplication::sendEvent(&dialog, &timeout);
        QCOMPARE(dialog.toasts(), QStringList({plateStrategyTk("TK_SDKTimeout")}));
        // An error result: its text, and no outputs any more.
        dialog.clearToasts();
        ZRPAsyncMessageRecvEvent refusal(nullptr, -3241, handle);
        QCoreApplication::sendEvent(&dialog, &refusal);
        QCOMPARE(dialog.toasts(),
                 QStringList({ZRPErrorCodeTranslator::instance()->translate(-3241)}));
        QCOMPARE(dialog.alarmOutCount(), 0);
        QVERIFY(dialog.strategyPage(1)->outputCell(1)->isHidden());
        // A mail reply fills every page.
        auto *mail = new ParlexGetMailStrategyResponseMessage();
        ST_MSGMailStrategy m;
        m.strategy.set_id(77);
        m.strategy.set_strategy_name("Gate mails");
        mail->strategy_list = {m};
        // Sent under the mail request's own handle, which differs from the camera request's. The
        // entry shows the name and carries the id 77, the value a strategy would store.
        ZRPAsyncMessageRecvEvent mailReply(mail, 0, int(dialog.mailRequestHandle()));
        QCoreApplication::sendEvent(&dialog, &mailReply);
        QCOMPARE(dialog.strategyPage(0)->mailCombo()->itemText(0), QStringLiteral("Gate mails"));
        QCOMPARE(dialog.strategyPage(1)->mailCombo()->itemData(0).toInt(), 77);
    }

    void editorAsksMailsWhenTheCameraRequestFails()
    {
        // The mail strategies are the user's: a camera whose outputs cannot be read still
        // gets them.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetDeviceBaseParamRequestMessage"), -3241));
        AddLicensePlateComp dialog(nullptr, AddLicensePlateComp::AddMode);
        dialog.doAfterWidgetShow();
        QComboBox *combo = dialog.cameraCombo();
        combo->setCurrentIndex(combo->findData(m_plateCameras.at(4)));
        const QString refused = ZRPErrorCodeTranslator::instance()->translate(-3241);
        // The refusal stays over the tabs with Retry, and OK takes nothing meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.openWait()->messageText(), refused, 20000);
        // Without the camera's outputs a saved strategy could not be checked against them, so OK
        // stays off even though the mail strategies still arrive.
        QVERIFY(!dialog.okButton()->isEnabled());
        QCOMPARE(dialog.alarmOutCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.mailStrategies().empty(), 20000);
        QCOMPARE(dialog.strategyPage(1)->mailCombo()->count(), int(dialog.mailStrategies().size()));
    }

    void editorRefusalsInOneToast()
    {
        AddLicensePlateComp dialog(nullptr, AddLicensePlateComp::AddMode);
        dialog.doAfterWidgetShow();
        // Unchecks every library, which gives the page its second fault beside the duration. Both
        // must be found in one press of OK.
        checkLibraries(dialog.strategyPage(1), {});
        QTRY_VERIFY_WITH_TIMEOUT(dialog.alarmOutCount() > 0, 20000);
        dialog.strategyPage(1)->durationEdit()->setText(QStringLiteral("1000000"));
        dialog.clearToasts();
        dialog.on_pushButtonOk_clicked();
        const QStringList reasons {plateStrategyTk("TK_InvalidDuration"),
                                   plateStrategyTk("TK_NoPlateGroupSelect")};
        QCOMPARE(dialog.toasts(), reasons);
        // A toast replaces the one before it: the one shown names every reason.
        QVERIFY(KtMessageBoxFlowDownWidget::current());
        for (const QString &reason : reasons)
            QVERIFY(KtMessageBoxFlowDownWidget::current()->text().contains(reason));
    }

    // Each round adds a page and removes the oldest library page, so a single page is left to take
    // the next number from. Going up to 12 matters: after "10" the next is 11, which reading just
    // the last digit of the title would miss.
    void tabNumbersGoPastNine()
    {
        AddLicensePlateComp dialog(nullptr, AddLicensePlateComp::AddMode);
        QTabWidget *tabs = dialog.tabWidget();
        // Adding a tab and removing the oldest library tab, the numbers go on from the last.
        for (int number = 2; number <= 12; ++number) {
            dialog.showTabChanged(tabs->count() - 1);
            QCOMPARE(tabs->tabText(tabs->count() - 2),
                     plateStrategyTk("TK_PutInStorage") + QString::number(number));
            tabs->setCurrentIndex(1);
            dialog.slot_deleteClicked();
            QCOMPARE(tabs->count(), 3);
        }
    }

    // Takes one camera through its whole life: made in the add dialog, checked on the platform,
    // reopened from the list, edited and deleted. Each part needs what the one before it has
    // stored.
    void createReopenEditDelete()
    {
        const QString camera = m_plateCameras.at(3);
        QVERIFY(strategiesOf(camera).empty());
        {
            AddLicensePlateComp dialog(nullptr, AddLicensePlateComp::AddMode);
            dialog.doAfterWidgetShow();
            QComboBox *combo = dialog.cameraCombo();
            combo->setCurrentIndex(combo->findData(camera));
            QCOMPARE(combo->currentData().toString(), camera);
            QTRY_COMPARE_WITH_TIMEOUT(dialog.alarmOutCount(), 2, 20000);
            dialog.showTabChanged(2); // a second library page
            checkLibraries(dialog.strategyPage(1), {kAllowedLibrary});
            checkLibraries(dialog.strategyPage(2), {kBlockedLibrary});
            dialog.strategyPage(1)->outputCell(2)->setSelected(true);
            dialog.strategyPage(1)->outputBox()->setChecked(true);
            // The spy has to exist before OK is pressed: the signal is sent during the press, and
            // its count is read right after.
            QSignalSpy success(&dialog, &AddLicensePlateComp::signal_NewAddFaceCompSuccess);
            dialog.on_pushButtonOk_clicked();
            QCOMPARE(success.count(), 1);
        }
        std::vector<ParlexArchiveCompareParam> stored = strategiesOf(camera);
        QCOMPARE(int(stored.size()), 3);
        // The strategies get their ids in tab order, so after sorting the no-library one is at 0
        // and the two library pages at 1 and 2.
        QCOMPARE(stored.at(0).get_strategy().get_recognition_type(), 2);
        QCOMPARE(stored.at(1).get_library_map().at(camera.toStdString()),
                 std::vector<int>({kAllowedLibrary}));
        // Output 2 is bit 1 of the mask, hence the value 2.
        QCOMPARE(stored.at(1).get_strategy().get_io_port(), 2);
        QCOMPARE(stored.at(1).get_strategy().get_trigger_io_alarm(), 1);
        QCOMPARE(stored.at(2).get_library_map().at(camera.toStdString()),
                 std::vector<int>({kBlockedLibrary}));

        // The list shows the camera once; its row edits all three strategies.
        LicensePlateComparison page;
        page.loadStrategies(1, 50);
        QCOMPARE(page.lastToast(), plateStrategyTk("TK_SearchFinished"));
        // One row but three ids behind it, all of which the edit below loads into tabs.
        QCOMPARE(page.cameraStrategyIds().value(camera).size(), 3);
        bool listed = false;
        for (int r = 0; r < page.table()->rowCount(); ++r)
            if (page.table()->getCellText(r, 1) ==
                ZrpClient::instance()
                        ->getChannelByUid(camera.toStdString())
                        ->get_channel_name()
                        .c_str())
                listed = true;
        QVERIFY(listed);
        page.slotOperatorButtonClicked(KtOperatorEdit, camera);
        AddLicensePlateComp *editor = page.editor();
        QVERIFY(editor);
        // Shown, the editor loads the camera and its strategies.
        QTRY_COMPARE_WITH_TIMEOUT(editor->tabWidget()->count(), 4, 10000);
        QCOMPARE(editor->strategyPage(0)->getStrategyId(), stored.at(0).get_strategy().get_id());
        QCOMPARE(checkedLibraries(editor->strategyPage(1)), std::vector<int>({kAllowedLibrary}));
        QCOMPARE(checkedLibraries(editor->strategyPage(2)), std::vector<int>({kBlockedLibrary}));
        QTRY_COMPARE_WITH_TIMEOUT(editor->alarmOutCount(), 2, 20000);
        QVERIFY(editor->strategyPage(1)->outputCell(2)->isSelected());
        // A tab added here and removed again sends nothing.
        editor->showTabChanged(3);
        QCOMPARE(editor->tabWidget()->count(), 5);
        editor->tabWidget()->setCurrentIndex(3);
        editor->slot_deleteClicked();
        QCOMPARE(editor->tabWidget()->count(), 4);
        // The page was never stored, so it goes without a question. The confirmation is for
        // strategies the platform holds.
        QVERIFY(!editor->deleteDialog()->isVisible());
        // Edit: the plate-identified alarm on the first library page.
        editor->strategyPage(1)->alarmCombo()->setCurrentIndex(1);
        editor->on_pushButtonOk_clicked();
        QCOMPARE(page.lastToast(), plateStrategyTk("TK_ModifySuccess"));
        stored = strategiesOf(camera);
        QCOMPARE(int(stored.size()), 3);
        QCOMPARE(stored.at(1).get_strategy().get_trigger_compare_alarm(), 1);
        QCOMPARE(stored.at(1).get_strategy().get_trigger_expired_alarm(), 0);

        // Deleting two cameras when one deletion fails: a warning with the count.
        const QString other = m_plateCameras.at(2);
        QVERIFY(!strategiesOf(other).empty());
        // Loaded again so that the rows and strategy ids match what the edit above has left on the
        // platform.
        page.loadStrategies(1, 50);
        selectRows(page, {camera, other});
        QCOMPARE(page.table()->getCheckedDataIds().size(), 2);
        // The fault is limited to one request. Each camera is deleted by a request of its own, so
        // one deletion is refused and the other goes through.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexDelFaceCompareParamRequestMessage"), -7018, 0,
                           false, 1));
        page.slot_ConfirmToDeleteDevs();
        QCOMPARE(page.lastToastKind(), 2);
        // The text is compared by its start, which leaves room for a reason after the count: 1 of
        // 2 failed.
        QVERIFY2(page.lastToast().startsWith(plateStrategyTk("TK_DeletePartFailed").arg(1).arg(2)),
                 qPrintable(page.lastToast()));
        // Which camera keeps its strategies depends on the order of the requests, so the test asks
        // that exactly one of the two is empty.
        QCOMPARE(int(strategiesOf(camera).empty()) + int(strategiesOf(other).empty()), 1);
    }

    // Opening the editor reads the plate libraries first: while the platform holds that answer
    // the page shows that it waits (a spinner after a moment, Add and the rows take nothing) and
    // a second Edit opens no second editor.
    void editorOpenWaits()
    {
        const QString camera = m_plateCameras.at(2);
        LicensePlateComparison page;
        page.resize(900, 600);
        page.show();
        page.loadStrategies(1, 50);
        const QString held = QStringLiteral("ParlexGetArchiveGroupRequestMessage");
        QVERIFY(m_pd.hold(held, 1));
        // The Edit call further down does not return before the held answer has come. The steps
        // are therefore set up and started first and run while that call is waiting; written after
        // it, they would never release the answer.
        NestedSteps steps;
        steps.when([&] { return m_pd.heldCount(held) >= 1; },
                   [&] {
                       steps.check(page.openWait()->isBusy(), QStringLiteral("the page waits"));
                       steps.check(!page.addButton()->isEnabled(), QStringLiteral("Add disabled"));
                       steps.check(!page.table()->isEnabled(), QStringLiteral("rows disabled"));
                       // The second Edit, made while the first is still waiting. The count of
                       // editors at the end shows that it was ignored.
                       page.slotOperatorButtonClicked(KtOperatorEdit, camera);
                   });
        // The answer is let go once the spinner is seen. The second condition ends the step if the
        // opening is over sooner, so the test fails with a message and does not hang.
        steps.whenSeenOrOver(
                [&] { return page.openWait()->waiting()->isBusyShown(); },
                [&] { return !page.openWait()->isBusy(); }, QStringLiteral("the opening"),
                [&] { steps.check(m_pd.release(held) >= 1, QStringLiteral("released")); });
        steps.start();
        page.slotOperatorButtonClicked(KtOperatorEdit, camera);
        QVERIFY2(steps.waitDone(30000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QVERIFY(page.editor());
        QCOMPARE(page.findChildren<AddLicensePlateComp *>().size(), 1);
        QVERIFY(!page.openWait()->isBusy());
        QVERIFY(page.addButton()->isEnabled());
        QVERIFY(page.table()->isEnabled());
        // Lets go of anything still held, so that later tests get their library lists.
        m_pd.release(held);
    }

    // The no-library strategy belongs on the first tab by its recognition type, not by its place
    // in the list. Here it has the larger id and comes last, so filling the tabs in id order would
    // swap the two.
    void unregisteredStrategyKeepsTheFirstTab()
    {
        // Seeded: the camera's library strategy has the smaller id.
        const QString camera = m_plateCameras.at(1);
        const std::vector<ParlexArchiveCompareParam> stored = strategiesOf(camera);
        QCOMPARE(int(stored.size()), 2);
        QCOMPARE(stored.front().get_strategy().get_recognition_type(), 1);
        AddLicensePlateComp dialog(nullptr, AddLicensePlateComp::EditMode);
        dialog.setEditStrategies(stored);
        dialog.setChannelUid(camera);
        dialog.doAfterWidgetShow();
        QCOMPARE(dialog.strategyPage(0)->getStrategyId(), stored.back().get_strategy().get_id());
        QCOMPARE(dialog.strategyPage(1)->getStrategyId(), stored.front().get_strategy().get_id());
        // Saved again, each keeps its recognition type.
        QSignalSpy success(&dialog, &AddLicensePlateComp::signal_NewAddFaceCompSuccess);
        dialog.on_pushButtonOk_clicked();
        QCOMPARE(success.count(), 1);
        const std::vector<ParlexArchiveCompareParam> after = strategiesOf(camera);
        // Still two strategies: saving changed the stored ones and added none.
        QCOMPARE(int(after.size()), 2);
        QCOMPARE(after.front().get_strategy().get_recognition_type(), 1);
        QCOMPARE(after.back().get_strategy().get_recognition_type(), 2);
    }

    // Libraries taken on a library tab show in the list's library column once saved, though
    // the tab for plates in no library was not looked at again.
    void libraryColumnFollowsAnEdit()
    {
        const QString camera = m_plateCameras.at(1);
        const std::vector<ParlexArchiveCompareParam> stored = strategiesOf(camera);
        QCOMPARE(int(stored.size()), 2);
        // Taken by value because it is changed before it is sent. Both strategies are cut down to
        // library 6, so "Blocked plates" cannot be in the column before the edit.
        for (ParlexArchiveCompareParam p : stored) {
            p.set_library_map({{camera.toStdString(), {kAllowedLibrary}}});
            QVERIFY(CompareStrategyRequests::setStrategy(p));
        }
        LicensePlateComparison page;
        page.loadStrategies(1, 50);
        // Finds the row by the camera's uid and reads its library column from the table at each
        // call, so it sees a reloaded list. Without a row it returns an empty text, which the
        // first check below rules out.
        const auto libraryCell = [&page, &camera] {
            QTableWidget *t = page.table()->tableWidget();
            for (int r = 0; r < t->rowCount(); ++r) {
                KtTableData record;
                if (page.table()->getRowData(t->item(r, 0), record) && record.m_strDataId == camera)
                    return page.table()->getCellText(r, 4);
            }
            return QString();
        };
        const QString blocked = QStringLiteral("Blocked plates");
        QVERIFY(!libraryCell().isEmpty());
        QVERIFY(!libraryCell().contains(blocked));
        page.slotOperatorButtonClicked(KtOperatorEdit, camera);
        AddLicensePlateComp *editor = page.editor();
        QVERIFY(editor);
        // Shown, the editor loads the camera and its two strategies.
        QTRY_COMPARE_WITH_TIMEOUT(editor->cameraCombo()->count(), 1, 10000);
        QCOMPARE(editor->tabWidget()->count(), 3);
        QVERIFY(!editor->strategyPage(1)->isUnregisteredPage());
        // Checks the library tab without showing the no-library tab again. The column must still
        // follow, so saving has to carry the new library over to the strategy the row is made
        // from.
        checkLibraries(editor->strategyPage(1), {kAllowedLibrary, kBlockedLibrary});
        editor->on_pushButtonOk_clicked();
        QVERIFY2(editor->toasts().isEmpty(), qPrintable(editor->toasts().join(QLatin1Char('|'))));
        QCOMPARE(page.lastToast(), plateStrategyTk("TK_ModifySuccess"));
        QVERIFY2(libraryCell().contains(blocked), qPrintable(libraryCell()));
    }

    // Each refused row differs from the valid one in one value, so that value is what the platform
    // objects to.
    void platformRefusals_data()
    {
        QTest::addColumn<int>("recognition");
        QTest::addColumn<int>("library");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("schedule");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("valid") << 1 << kAllowedLibrary << 1 << 1 << true << true;
        QTest::newRow("unknown library") << 1 << 9999 << 1 << 1 << true << false;
        QTest::newRow("a face library") << 1 << 2 << 1 << 1 << true << false;
        QTest::newRow("an output the device lacks")
                << 1 << kAllowedLibrary << 3 << 1 << true << false;
        // Mask 4 is bit 2, output 3, while the output list still names port 1: the platform checks
        // the mask apart from the list.
        QTest::newRow("a mask beyond the outputs")
                << 1 << kAllowedLibrary << 1 << 4 << true << false;
        // Never in force, as a face strategy without a defence time.
        QTest::newRow("no defence time") << 1 << kAllowedLibrary << 1 << 1 << false << true;
        QTest::newRow("a second no-library strategy")
                << 2 << kAllowedLibrary << 1 << 1 << true << false;
    }
    void platformRefusals()
    {
        QFETCH(int, recognition);
        QFETCH(int, library);
        QFETCH(int, port);
        QFETCH(int, mask);
        QFETCH(bool, schedule);
        QFETCH(bool, accepted);
        const QString camera = m_plateCameras.at(1); // has a no-library strategy
        ParlexArchiveCompareParam p = validPlateStrategy(camera, recognition, {library});
        ParlexAiCompareStrategy s = p.get_strategy();
        s.set_io_port(mask);
        p.set_strategy(s);
        std::vector<IoOutputParam> outputs = p.get_io_output_list();
        outputs.front().set_port(port);
        p.set_io_output_list(outputs);
        if (!schedule)
            p.set_defence_time_sections({});
        // Counted before and after, so that a refusal is seen to store nothing, and an accepted
        // strategy exactly one.
        const size_t before = strategiesOf(camera).size();
        int id = 0;
        QCOMPARE(CompareStrategyRequests::addStrategy(p, &id), accepted);
        QCOMPARE(strategiesOf(camera).size(), before + (accepted ? 1 : 0));
        if (!accepted)
            return;
        QVERIFY(id > 0);
        // A deletion answers each entry's result.
        ParlexDelFaceCompareParamRequestMessage del;
        del.setCmd("del_face_compare_param");
        DelFaceCompareParam entry;
        entry.set_id(id);
        entry.set_channel_uids({camera.toStdString()});
        del.setParamIdList({entry});
        ParlexDelFaceCompareParamResponseMessage answer;
        QVERIFY(ZRPClientDeviceParamManager::instance()->sendsyncMessage(del, answer));
        // The parentheses keep the macro from splitting the expression at the comma inside the
        // template arguments. A result of 0 next to the id means that entry was deleted.
        QCOMPARE(answer.result_list, (std::vector<std::pair<int, int>> {{id, 0}}));
        // An entry for a strategy that is gone refuses the whole batch.
        QVERIFY(!CompareStrategyRequests::deleteFromCamera({id}, camera));
        QCOMPARE(ZRPClientDeviceParamManager::instance()->getLastErrorCode(), -7011);
    }

    void operatorIsRefusedOutsideItsRole()
    {
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.operatorUser()),
                                             QString::fromStdString(m_pd.operatorPassword())));
        QString outside;
        // The client knows the channels of the user's role, so a camera it cannot find by uid is
        // one the operator may not touch.
        for (const QString &uid : qAsConst(m_plateCameras))
            if (!ZrpClient::instance()->getChannelByUid(uid.toStdString())) {
                outside = uid;
                break;
            }
        QVERIFY(!outside.isEmpty());
        int id = 0;
        // The strategy is well formed and the camera exists, so the error code has to come from
        // the role.
        QVERIFY(!CompareStrategyRequests::addStrategy(
                validPlateStrategy(outside, 2, {kAllowedLibrary}), &id));
        QCOMPARE(ZRPClientDeviceParamManager::instance()->getLastErrorCode(), -7008);
        // The list of the operator holds no strategy of a camera outside its role.
        LicensePlateComparison page;
        page.loadStrategies(1, 50);
        for (const ParlexArchiveCompareParam &p : page.strategies())
            for (const auto &entry : p.get_library_map())
                QVERIFY(ZrpClient::instance()->getChannelByUid(entry.first));
    }
};

// Starts an application with widgets and runs the slots above. The include after it brings in the
// meta-object code, needed here because the Q_OBJECT class is defined in a source file and not in
// a header.
QTEST_MAIN(TestPlateStrategy)
#include "tst_plate_strategy.moc"
