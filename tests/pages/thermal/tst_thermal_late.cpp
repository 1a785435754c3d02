// The thermal pages on a server that stalls (platformd holds the answers): a snapshot strategy,
// a person's health archive, an archive search and a temperature curve asked for while another
// answer is late show none of what was shown before, show that they wait and take no action on
// it; the late answer of a record left meanwhile is dropped; a strategy whose answer never
// comes ends in a message whose Retry loads it. The over-temperature reasons, the records
// page's tree of persons, a person's history, a live curve's areas and a temperature snapshot
// search asked for again while their answer is late show nothing of before and wait; the answer
// asked for meanwhile shows, the late one is dropped, and one that never comes ends in a
// message whose Retry loads them.

#include "pages/thermal/ThermalInstall.h"
#include "pages/thermal/health/HealthBaseInfoWidget.h"
#include "pages/thermal/health/HealthChartViewWidget.h"
#include "pages/thermal/health/HealthDynamicWidget.h"
#include "pages/thermal/health/HealthHistoryWidget.h"
#include "pages/thermal/health/HealthRecordsWidget.h"
#include "pages/thermal/health/HealthSearchWidget.h"
#include "pages/thermal/history/HistoryTemperatureCurve.h"
#include "pages/thermal/history/ThermalHistoryTemperatureWidget.h"
#include "pages/thermal/live/TemperatureCurve.h"
#include "pages/thermal/reasons/AddOverTmpReason.h"
#include "pages/thermal/retrieval/FormSnapshotRetrieval.h"
#include "pages/thermal/snappolicy/FormThermalSnapPolicy.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/thermal/ThermalCameraChannels.h"
#include "serverlink/thermal/ZRPClientThermalSnapManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/LateAnswers.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/dialog/KtWaitingOverlay.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <algorithm>
#include <memory>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Message name under which m_pd holds, counts and releases the strategy answers. The tests pass it
// to hold() before the request goes out, watch heldCount() for its arrival and let the answer go
// with release(), which returns how many answers were let go.
const QString kStrategy = QStringLiteral("ParlexGetThermalStrategyRequestMessage");

// The cast is unchecked, so the node's record must point to a ParlexChannel. The tests use it on
// nodes from thermalNodes().
QString uidOf(const Node &node)
{
    return QString::fromStdString(
            static_cast<const ParlexChannel *>(node.record)->get_channel_uid());
}

// Asks the server again instead of reading a page, so a test can compare what is saved with what
// an editor shows. A failed call and an empty list both give a default-built record, and a caller
// cannot tell the two apart.
ST_MSGThermalStrategyParamsInfo storedStrategy(const QString &uid)
{
    std::vector<ST_MSGThermalStrategyParamsInfo> list;
    const int code =
            ZRPClientThermalSnapManager::instance()->queryThermalSnapInfo(uid.toStdString(), list);
    return code == 0 && !list.empty() ? list.front() : ST_MSGThermalStrategyParamsInfo();
}

// Reads the record, changes one field and writes it back, so the other settings of the strategy
// return to the server as they were read. False means that there was no record to change or that
// the server refused it.
bool setStoredCount(const QString &uid, int count)
{
    ST_MSGThermalStrategyParamsInfo info = storedStrategy(uid);
    // An id of -99999 is taken as "nothing was read"; returning here keeps an empty record from
    // being sent as a change.
    if (info.strategy_id == -99999)
        return false;
    info.snapshot_count = count;
    return ZRPClientThermalSnapManager::instance()->modifyThermalSnapInfo(info) == 0;
}

// Reports the failures that steps.check() collected while a page was waiting. QVERIFY2 returns
// from the function it stands in, so a failure here marks the test as failed but the calling test
// carries on with its next line.
void failOnSteps(const NestedSteps &steps)
{
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
}

// The persons of the records page's tree, once it is filled.
QVector<Node> personsOf(HealthRecordsWidget &page)
{
    QVector<Node> nodes;
    QVector<Node> persons;
    page.treeView()->getAllItemData(nodes);
    // The tree holds nodes of other kinds too, so the members are picked out and keep the tree's
    // order. Before the tree is filled the result is empty, which is why callers poll this
    // function with QTRY_VERIFY_WITH_TIMEOUT before they index into it.
    std::copy_if(nodes.cbegin(), nodes.cend(), std::back_inserter(persons),
                 [](const Node &n) { return n.type == Node::KindMember; });
    return persons;
}

} // namespace

// The test functions share one running server and one logged-in client. Saved data therefore
// carries over from one function to the next, and a test that depends on a stored value sets it
// first. Held answers and the request timeout are undone in cleanup().
class TestThermalLate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void snapPolicyCameraChosenWhileAnotherAnswerIsLate();
    void snapPolicyTimedOutAnswerEndsInAMessageWithRetry();
    void healthPersonChosenWhileAnotherAnswerIsLate_data();
    void healthPersonChosenWhileAnotherAnswerIsLate();
    void archiveSearchWaitsWithoutThePreviousRows();
    void historyCurveWaitsWithoutThePreviousCurve();
    void partAskedAgainWhileItsAnswerIsLate_data();
    void partAskedAgainWhileItsAnswerIsLate();

private:
    // Builds the list anew on each call. Tests take at(0) and at(1) from separate calls, so they
    // depend on the order staying the same between calls.
    QVector<Node> thermalNodes() const;
    PlatformdFixture m_pd;
    // Numbers the reasons added by the "reasons" case, so repeated additions get names of their
    // own: "Late 1", then "Late 2".
    int m_nReasons = 0;
};

void TestThermalLate::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    ThermalInstall::install();
    PlatformdFixture::Options options;
    // archiveSearchWaitsWithoutThePreviousRows() compares the unfiltered total with this 24, so
    // the two numbers must change together. The setting has to be in the options before start()
    // receives them.
    options.settings.insert(QStringLiteral("Seed/Persons"), QStringLiteral("24"));
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
    ZRPClientAIManager::instance()->initPersonGroup();
    // Later tests call at(0) and at(1) without checking the size. Failing here makes Qt Test skip
    // them, instead of stopping on an index out of range.
    QVERIFY2(thermalNodes().size() >= 2, "the demo data has at least two thermal cameras");
}

void TestThermalLate::cleanup()
{
    // Runs after each test function, also after one that failed halfway or was skipped. An answer
    // still held, or the timeout of 2000 set by the Retry test, would otherwise slow down or break
    // the next function.
    m_pd.clearFaults();
    ZRP_SetRequestTimeout(30000);
}

QVector<Node> TestThermalLate::thermalNodes() const
{
    ZrpClient *client = ZrpClient::instance();
    std::vector<ParlexDevice> devices = client->getDevices();
    // filterDevices() narrows the vector in place, so the channels and the tree below are built
    // from the devices that remain.
    client->filterDevices(devices, 4);
    QVector<Node> nodes;
    client->initDeviceTree(devices, thermalCameraFirstChannels(devices, client->getChannelList()),
                           FormThermalSnapPolicy::kConfigPrivilege, nodes);
    return nodes;
}

void TestThermalLate::snapPolicyCameraChosenWhileAnotherAnswerIsLate()
{
    const Node a = thermalNodes().at(0);
    const Node b = thermalNodes().at(1);
    // The two counts differ on purpose: 3 in the editor means A's strategy, 7 means B's, and an
    // empty field means neither.
    QVERIFY(setStoredCount(uidOf(a), 3));
    QVERIFY(setStoredCount(uidOf(b), 7));
    FormThermalSnapPolicy page;
    page.resize(1100, 700);
    page.show();
    page.slot_treeItemClicked(a);
    QCOMPARE(page.countEdit()->text(), QStringLiteral("3"));
    QVERIFY(page.applyButton()->isEnabled());

    // B's strategy is held. While it waits the editor holds nothing and applies nothing; the
    // operator goes back to A, whose answer comes; then B's arrives.
    QVERIFY(m_pd.hold(kStrategy, 1));
    // The steps are registered and started before B is clicked, because the click itself waits for
    // its answer. They run during that wait, in the order given. That order matters: the last
    // condition, A being loaded, is already true before anything starts.
    NestedSteps steps;
    steps.when([&] { return m_pd.heldCount(kStrategy) == 1; },
               [&] {
                   steps.check(page.countEdit()->text().isEmpty() &&
                                       page.intervalEdit()->text().isEmpty(),
                               "B awaited shows no count: " + page.countEdit()->text());
                   steps.check(!page.applyButton()->isEnabled(), "Apply waits for B");
                   steps.check(!page.copyButton()->isEnabled(), "Copy waits for B");
                   steps.check(page.policyWait()->isWaiting(), "B awaited: waiting");
                   // This click has to do nothing. Had it applied the editor, the stored counts
                   // compared at the end would no longer be 7 for B and 3 for A.
                   QTest::mouseClick(page.applyButton(), Qt::LeftButton);
               });
    // isWaiting() was already true in the step before, while the spinner is a state of its own, so
    // this step waits for isBusyShown().
    steps.when([&] { return page.policyWait()->isBusyShown(); },
               [&] {
                   steps.check(page.policyWait()->overlay()->parentWidget() == page.policyWidget(),
                               "the spinner covers the editor");
                   // Clicks A while the click on B is still waiting. One strategy answer was to be
                   // held and B's has taken that place, so A's request is answered normally.
                   page.slot_treeItemClicked(a);
               });
    steps.when([&] { return page.loadedChannelUid() == uidOf(a); },
               [&] {
                   steps.check(page.countEdit()->text() == QLatin1String("3"), "A shown again");
                   steps.check(m_pd.release(kStrategy) == 1, "B's late answer released");
               });
    steps.start();
    page.slot_treeItemClicked(b);
    QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
    failOnSteps(steps);
    // Gives B's released answer time to arrive. Without this pause the comparisons could pass
    // before a wrongly accepted answer had changed the page.
    QTest::qWait(200);
    // B's answer came last and changed nothing; nothing of A went to B.
    QCOMPARE(page.currentChannelUid(), uidOf(a));
    QCOMPARE(page.loadedChannelUid(), uidOf(a));
    QCOMPARE(page.countEdit()->text(), QStringLiteral("3"));
    QVERIFY(page.applyButton()->isEnabled());
    QVERIFY(!page.policyWait()->isWaiting());
    // Read from the server, since the editor could show the right count while a wrong one had been
    // saved.
    QCOMPARE(storedStrategy(uidOf(b)).snapshot_count, 7);
    QCOMPARE(storedStrategy(uidOf(a)).snapshot_count, 3);
}

// With the answer held and a short timeout, the click on B returns once the request has been given
// up. The message can therefore be checked directly after it, without polling.
void TestThermalLate::snapPolicyTimedOutAnswerEndsInAMessageWithRetry()
{
    const Node b = thermalNodes().at(1);
    QVERIFY(setStoredCount(uidOf(b), 7));
    FormThermalSnapPolicy page;
    page.resize(1100, 700);
    page.show();
    // Shortened after the count has been stored and the page shown, so those steps still run with
    // the longer timeout. cleanup() puts 30000 back.
    ZRP_SetRequestTimeout(2000);
    QVERIFY(m_pd.hold(kStrategy, 1));
    page.slot_treeItemClicked(b);
    WaitingState *wait = page.policyWait();
    QVERIFY(wait->isMessageShown());
    // The expected text is taken from failureText(), so rewording the message does not break this
    // test.
    QCOMPARE(wait->messageText(), WaitingState::failureText(0));
    QVERIFY(page.countEdit()->text().isEmpty());
    QVERIFY(!page.applyButton()->isEnabled());
    QPushButton *retry = wait->overlay()->retryButton();
    QVERIFY(retry->isVisible());
    QVERIFY(retry->isEnabled());
    // Released before Retry is pressed, so the abandoned answer is on its way while the page shows
    // its message. The hold covered one answer, and the request made by Retry is not held.
    QCOMPARE(m_pd.release(kStrategy), 1); // the answer of a request given up on
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(page.loadedChannelUid(), uidOf(b), 20000);
    QCOMPARE(page.countEdit()->text(), QStringLiteral("7"));
    QVERIFY(page.applyButton()->isEnabled());
    QVERIFY(!wait->isMessageShown());
}

void TestThermalLate::healthPersonChosenWhileAnotherAnswerIsLate_data()
{
    // Which of the person's three answers is held: the archive, the temperature trend, the
    // over-temperature diagnoses (asked in that order).
    QTest::addColumn<QString>("held");
    // The number serves twice: as the index into waits[] and as the place in the asking order.
    // With part 1, for example, B's archive has already come, while the trend and the diagnoses
    // have not.
    QTest::addColumn<int>("part");
    QTest::newRow("archive") << "ParlexGetHealthArchiveRequestMessage" << 0;
    QTest::newRow("trend") << "ParlexGetPersonTempRequestMessage" << 1;
    QTest::newRow("diagnoses") << "ParlexGetOvertempDiagnosisRequestMessage" << 2;
}

void TestThermalLate::healthPersonChosenWhileAnotherAnswerIsLate()
{
    QFETCH(QString, held);
    QFETCH(int, part);
    HealthRecordsWidget page;
    page.resize(1500, 900);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(personsOf(page).size() >= 2, 20000);
    const Node a = personsOf(page).at(0);
    const Node b = personsOf(page).at(1);
    // The name label is what tells the test whose archive is shown, so two persons of the same
    // name would make the checks below meaningless.
    QVERIFY(a.name != b.name);
    page.treeItemClicked(a);
    const QString nameOfA = page.baseInfo()->nameValue()->text();
    QVERIFY(!nameOfA.isEmpty());
    QVERIFY(page.baseInfo()->updateButton()->isVisible());
    // Must stay in the order of the "part" column, which picks the element to check.
    WaitingState *const waits[] = {page.baseInfo()->archiveWait(), page.chart()->trendWait(),
                                   page.dynamics()->dynamicsWait()};

    QVERIFY(m_pd.hold(held, 1));
    NestedSteps steps;
    steps.when([&] { return m_pd.heldCount(held) == 1; },
               [&] {
                   // What may be shown depends on how far B's answers have come. With part 0 the
                   // name is empty and the update button hidden; with part 1 the name is B's but
                   // the trend is still empty; with part 2 the trend may be B's. The diagnoses are
                   // asked last, so their list is empty in all three rows.
                   const QString name = page.baseInfo()->nameValue()->text();
                   steps.check(name != nameOfA, "A's name stays: " + name);
                   steps.check(part > 0 || name.isEmpty(), "B's archive awaited: " + name);
                   steps.check(!page.baseInfo()->updateButton()->isVisible() || part > 0,
                               "Update records offered before B's archive came");
                   steps.check(part > 1 || page.chart()->records().empty(), "A's trend stays");
                   steps.check(page.dynamics()->listWidget()->count() == 0, "A's diagnoses stay");
                   steps.check(waits[part]->isWaiting(), "the held part waits");
               });
    steps.when([&] { return waits[part]->isBusyShown(); },
               [&] {
                   steps.check(waits[part]->overlay()->cursor().shape() == Qt::BusyCursor,
                               "busy pointer");
                   page.treeItemClicked(a);
               });
    // B's answer is let go after A's name is back, which makes it the last one to arrive. That is
    // the order in which it could overwrite A.
    steps.when([&] { return page.baseInfo()->nameValue()->text() == nameOfA; },
               [&] { steps.check(m_pd.release(held) == 1, "B's late answer released"); });
    steps.start();
    page.treeItemClicked(b);
    QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
    failOnSteps(steps);
    QTest::qWait(200);
    QCOMPARE(page.baseInfo()->nameValue()->text(), nameOfA);
    QCOMPARE(page.baseInfo()->personId(), a.id);
    // Checks all three waits, not just the held one: choosing A also has to end the waits that the
    // click on B had begun.
    for (WaitingState *wait : waits) {
        QVERIFY(!wait->isWaiting());
        QVERIFY(!wait->isMessageShown());
    }
}

void TestThermalLate::archiveSearchWaitsWithoutThePreviousRows()
{
    HealthSearchWidget page;
    page.resize(1300, 800);
    page.show();
    page.timeEdit()->clear(); // no time filter
    page.refreshSearch();
    const int firstRows = page.table()->rowCount();
    // More than one row is needed, or the later search for "Ada" could not show fewer rows than
    // this one.
    QVERIFY(firstRows > 1);
    QCOMPARE(page.pageTool()->getTotalCount(), 24);

    const QString archive = QStringLiteral("ParlexGetHealthArchiveRequestMessage");
    QVERIFY(m_pd.hold(archive, 1));
    NestedSteps steps;
    steps.when([&] { return m_pd.heldCount(archive) == 1; },
               [&] {
                   steps.check(!partShowsContent(page.listWait()), "the previous rows show");
                   steps.check(page.pageTool()->getTotalCount() == 0, "the total stays");
                   steps.check(page.listWait()->isWaiting(), "waiting");
               });
    steps.when([&] { return page.listWait()->isBusyShown(); },
               [&] {
                   // Another search while the first waits: its answer is the one shown.
                   page.nameEdit()->setText(QStringLiteral("Ada"));
                   page.on_pushButtonSearch_clicked();
               });
    // This condition also holds before the first search starts. It has its meaning here because
    // the steps before it have already seen the wait begin and made the second search.
    steps.when([&] { return !page.listWait()->isWaiting(); },
               [&] {
                   steps.check(page.table()->rowCount() >= 1 &&
                                       page.table()->rowCount() < firstRows,
                               QStringLiteral("Ada's rows: %1").arg(page.table()->rowCount()));
                   steps.check(m_pd.release(archive) == 1, "the first search's answer released");
               });
    steps.start();
    page.refreshSearch();
    QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
    failOnSteps(steps);
    QTest::qWait(200);
    // Accepting the late answer would bring back the full list, with firstRows rows and a total of
    // 24.
    QVERIFY(page.table()->rowCount() < firstRows);
    QVERIFY(page.pageTool()->getTotalCount() < 24);
}

void TestThermalLate::historyCurveWaitsWithoutThePreviousCurve()
{
    ThermalHistoryTemperatureWidget page;
    page.resize(1400, 900);
    page.show();
    page.resetFilters();
    page.curveButton()->click();
    // Shortly after midnight today may have no readings. At 00:01 the condition is true at once
    // and an empty result leads to the QSKIP below; at 09:00 a curve that stays empty for 20
    // seconds is a failure.
    QTRY_VERIFY_WITH_TIMEOUT(!page.curve()->lineMap().isEmpty() || !page.curveData().isEmpty() ||
                                     QTime::currentTime() < QTime(0, 2),
                             20000);
    if (page.curveData().isEmpty())
        QSKIP("no readings yet today to draw");

    const QString history = QStringLiteral("ParlexGetThermalHistoryAreaTemperatureRequestMessage");
    QVERIFY(m_pd.hold(history, 1));
    NestedSteps steps;
    steps.when([&] { return m_pd.heldCount(history) == 1; },
               [&] {
                   steps.check(page.curve()->lineMap().isEmpty(), "the previous curve stays");
                   steps.check(page.curveData().isEmpty(), "the previous records stay");
                   steps.check(page.curveWait()->isWaiting(), "waiting");
               });
    // The second condition covers a wait that ends without its spinner having been seen. The
    // action releases the answer, so the curve stays empty until this step has run.
    steps.whenSeenOrOver(
            [&] { return page.curveWait()->isBusyShown(); },
            [&] { return !page.curveWait()->isWaiting(); }, QStringLiteral("the curve's wait"),
            [&] {
                steps.check(page.curveWait()->overlay()->parentWidget() == page.curve(),
                            "the spinner covers the curve");
                steps.check(m_pd.release(history) == 1, "released");
            });
    steps.start();
    page.slot_timeCoefficientChanged(0);
    QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
    failOnSteps(steps);
    // No other request is made meanwhile, so unlike in the tests above the released answer is the
    // one to be shown, and records and lines must both come back.
    QTRY_VERIFY_WITH_TIMEOUT(!page.curveWait()->isWaiting(), 20000);
    QVERIFY(!page.curveData().isEmpty());
    QVERIFY(!page.curve()->lineMap().isEmpty());
}

void TestThermalLate::partAskedAgainWhileItsAnswerIsLate_data()
{
    QTest::addColumn<QString>("kind");
    // The names are compared as text in the test function. "snapshots" has no comparison of its
    // own and falls into the last else, so a new name without a branch would silently run as the
    // snapshot search.
    for (const char *kind : {"reasons", "tree of persons", "history", "live curve", "snapshots"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestThermalLate::partAskedAgainWhileItsAnswerIsLate()
{
    QFETCH(QString, kind);
    std::unique_ptr<BaseWidget> page;
    // Each branch describes its page through callbacks, and checkPartAskedAgainWhileLate() runs
    // the same scenario on all of them. Of the optional members, change is set for the reasons,
    // clear for the tree, the history and the snapshots, and pager for the snapshots.
    LatePart part;
    if (kind == QLatin1String("reasons")) {
        auto *reasons = new AddOverTmpReason();
        // The page owns the widget, while the callbacks keep the plain pointer. As page is
        // declared before part, the callbacks are destroyed first and do not outlive the widget.
        page.reset(reasons);
        part.held = QStringLiteral("ParlexGetOverTemperatureReasonRequestMessage");
        part.load = [reasons] { reasons->getOverTmpReasonType(); };
        // The last tab adds a reason.
        part.shown = [reasons] { return reasons->tabs().size() - 1; };
        part.change = [this] {
            ParlexAddOverTemperatureReasonRequestMessage request;
            request.setReasonTypeName(QStringLiteral("Late %1").arg(++m_nReasons).toStdString());
            ParlexAddOverTemperatureReasonResponseMessage response;
            // Inside a lambda a failed QVERIFY leaves just the lambda. The test is marked as
            // failed, but the scenario goes on.
            QVERIFY(ZRPClientAIManager::instance()->addOverTempReason(request, response));
        };
        part.wait = reasons->reasonsWait();
    } else if (kind == QLatin1String("tree of persons")) {
        auto *records = new HealthRecordsWidget();
        page.reset(records);
        part.held = QStringLiteral("ParlexGetPersonRequestMessage");
        part.load = [records] { records->initPersonGroup(); };
        part.shown = [records] { return records->treeView()->model()->rowCount(); };
        part.clear = [records] { records->treeView()->clear(); };
        part.wait = records->treeWait();
    } else if (kind == QLatin1String("history")) {
        // A records page used for nothing but finding the id of an existing person. It is
        // destroyed at the end of this branch, and the id is kept by value.
        HealthRecordsWidget records;
        records.show();
        QTRY_VERIFY_WITH_TIMEOUT(!personsOf(records).isEmpty(), 20000);
        const int person = personsOf(records).at(0).id;
        auto *history = new HealthHistoryWidget();
        page.reset(history);
        part.held = QStringLiteral("ParlexGetHealthArchiveRequestMessage");
        part.load = [history, person] { history->loadHistory(person); };
        // The history is not a list, so a filled name label counts as one item and an empty one as
        // none.
        part.shown = [history] { return history->nameValue()->text().isEmpty() ? 0 : 1; };
        part.clear = [history] { history->nameValue()->clear(); };
        part.wait = history->historyWait();
    } else if (kind == QLatin1String("live curve")) {
        auto *curve = new TemperatureCurve();
        page.reset(curve);
        curve->setChannelUid(
                static_cast<const ParlexChannel *>(thermalNodes().at(0).record)->get_id());
        part.held = QStringLiteral("ParlexGetThermalAreaInfoRequestMessage");
        part.load = [curve] { curve->doAfterWidgetShow(); };
        part.shown = [curve] { return curve->areaList()->count(); };
        part.wait = curve->areasWait();
    } else {
        auto *snapshots = new FormSnapshotRetrieval();
        page.reset(snapshots);
        snapshots->startEdit()->setDateTime(QDateTime::currentDateTime().addDays(-30));
        part.held = QStringLiteral("ParlexGetThermalSnapRequestMessage");
        part.load = [snapshots] { snapshots->searchSnapFaceFromCMU(1, 20); };
        // The pictures come later, one download after another: the total is the answer's.
        part.shown = [snapshots] { return snapshots->pager()->getTotalCount(); };
        part.clear = [snapshots] { snapshots->pager()->setTotalCount(0); };
        part.wait = snapshots->listWait()->state();
        part.pager = snapshots->pager();
    }
    page->resize(1300, 800);
    page->show();
    // The work of the first show is done before the test's own loads.
    QTRY_VERIFY(!page->isFirstShow());
    if (auto *snapshots = qobject_cast<FormSnapshotRetrieval *>(page.get())) {
        // The search needs chosen channels, in this order: the tree must have rows before its root
        // can be checked, and getIAUAndChannelsSelected() then reads the checks into
        // selectedChannelUids().
        QTRY_VERIFY_WITH_TIMEOUT(snapshots->treeView()->model()->rowCount() > 0, 20000);
        snapshots->treeView()->setRootCheckState(Qt::Checked);
        snapshots->getIAUAndChannelsSelected();
        QVERIFY(!snapshots->selectedChannelUids().isEmpty());
    }
    // Loaded once with nothing held, so that there is earlier content which must disappear when
    // the part is asked for again.
    part.load();
    checkPartAskedAgainWhileLate(m_pd, part);
}

QTEST_MAIN(TestThermalLate)
#include "tst_thermal_late.moc"
