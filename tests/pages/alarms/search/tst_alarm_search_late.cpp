// The alarm result lists on a server that stalls (platformd holds the answers): a page asked
// for while another's answer is late shows none of the rows and total shown before and shows
// that it waits; a page asked for meanwhile is the one shown, the late answer dropped; a page
// whose answer never comes ends in a message whose Retry loads it. For the channel alarms, the
// over-temperature alarms and the plate alarms.

#include "pages/alarms/search/AlarmSearchWidget.h"
#include "pages/alarms/search/LicensePlateAlmRetrieval.h"
#include "pages/alarms/search/OverTemperatureAlarm.h"

#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/LateAnswers.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/alarms/search/AlarmSearchTestSupport.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/dialog/KtWaitingOverlay.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <functional>
#include <memory>
#include <QPushButton>
#include <QtTest>

namespace {

// One result list as the test drives it.
struct LateResultList
{
    std::unique_ptr<QWidget> page;
    QString held; // the request class of its page
    std::function<void()> search;
    std::function<void(int, int)> goToPage;
    KtTableView *table = nullptr;
    KtPageToolView *pager = nullptr;
    WaitingState *wait = nullptr;
};

template<class Page>
LateResultList lateListOf(Page *page, const char *held, std::function<void()> search)
{
    LateResultList list;
    list.page.reset(page);
    list.held = QLatin1String(held);
    list.search = std::move(search);
    list.goToPage = [page](int number, int size) { page->slotGoToPage(number, size); };
    list.table = page->table();
    list.pager = page->pageTool();
    list.wait = page->listWait();
    return list;
}

LateResultList makeLateList(int kind)
{
    if (kind == 0) {
        auto *page = new AlarmSearchWidget();
        page->setAlarmCategory(3);
        return lateListOf(page, "ParlexGetAlarmMessageRequestMessage", [page] {
            AlarmSearchCondition c;
            c.strTime = alarm_search_test::wholeRange();
            c.vecAlarmTypes = alarm_search_test::typeCodes(1, 6);
            page->search(c);
        });
    }
    if (kind == 1) {
        auto *page = new OverTemperatureAlarm();
        return lateListOf(page, "ParlexGetOverTemperatureAlarmRequestMessage", [page] {
            OverTemperatureSearchCondition c;
            c.strTime = alarm_search_test::wholeRange();
            c.nInGroup = -99999;
            page->search(c);
        });
    }
    auto *page = new LicensePlateAlmRetrieval();
    return lateListOf(page, "ParlexGetTargetCompareAlarmRequestMessage", [page] {
        page->search(GroupAlarmSearchCondition {QString(), -99999, 2, QString(), {2028}});
    });
}

} // namespace

class TestAlarmSearchLate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ktInitResources();
        KtWidgetKit::install();
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
        ZRPClientAIManager::instance()->initIAUServerHandles();
    }
    void cleanup()
    {
        m_pd.clearFaults();
        ZRP_SetRequestTimeout(30000);
    }

    void lists_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("channel alarms") << 0;
        QTest::newRow("over-temperature alarms") << 1;
        QTest::newRow("plate alarms") << 2;
    }

    void pageAskedWhileAnotherAnswerIsLate_data() { lists_data(); }
    void pageAskedWhileAnotherAnswerIsLate()
    {
        QFETCH(int, kind);
        LateResultList list = makeLateList(kind);
        list.page->resize(1200, 700);
        list.page->show();
        list.search();
        QTRY_VERIFY_WITH_TIMEOUT(list.pager->getTotalCount() > 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(list.table->rowCount() > 0, 30000);

        // A page of 20 is held; meanwhile a page of 50 is asked for and answered.
        QVERIFY(m_pd.hold(list.held, 1));
        NestedSteps steps;
        lateListSteps(
                steps, m_pd, list.held, list.wait, list.pager,
                [&] { return list.table->rowCount() > 0; },
                [&] {
                    steps.check(list.wait->overlay()->parentWidget() == list.table,
                                "the spinner covers the table");
                    list.goToPage(1, 50);
                });
        steps.start();
        list.goToPage(1, 20);
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QTest::qWait(200);
        QCOMPARE(list.pager->getPageSize(), 50);
        QVERIFY(list.pager->getTotalCount() > 0);
        QVERIFY(!list.wait->isWaiting());
        QVERIFY(!list.wait->isMessageShown());
    }

    void timedOutPageEndsInAMessageWithRetry_data() { lists_data(); }
    void timedOutPageEndsInAMessageWithRetry()
    {
        QFETCH(int, kind);
        LateResultList list = makeLateList(kind);
        list.page->resize(1200, 700);
        list.page->show();
        ZRP_SetRequestTimeout(2000);
        QVERIFY(m_pd.hold(list.held, 1));
        list.search();
        QVERIFY(list.wait->isMessageShown());
        QVERIFY(list.wait->messageText().contains(WaitingState::failureText(0)));
        QCOMPARE(list.table->rowCount(), 0);
        QCOMPARE(m_pd.release(list.held), 1); // the answer of a request given up on
        ZRP_SetRequestTimeout(30000);
        QPushButton *retry = list.wait->overlay()->retryButton();
        QVERIFY(retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(list.pager->getTotalCount() > 0, 20000);
        QVERIFY(!list.wait->isMessageShown());
    }

private:
    PlatformdFixture m_pd;
};

QTEST_MAIN(TestAlarmSearchLate)
#include "tst_alarm_search_late.moc"
