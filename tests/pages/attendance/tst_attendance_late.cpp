// The attendance pages on a server that stalls (platformd holds the answers): the statistics
// searched while another search's answer is late show none of its rows or total and show that
// they wait; the preview's data statistics of a group chosen while another's figures are late
// show none of that group's figures or rows under the new name; in both the answer of what was
// left meanwhile is dropped, and one that never comes ends in a message whose Retry loads it.
// The same holds for the lists of points, holidays, scheduled members, group members and push
// rules, the records page's tree of groups and the filter dialog's tree of persons.

#include "pages/attendance/dashboard/AttendanceGroupStatistics.h"
#include "pages/attendance/dashboard/AttendanceStatisticsCircle.h"
#include "pages/attendance/groups/AttendanceGroupManage.h"
#include "pages/attendance/live/AttendanceVideo.h"
#include "pages/attendance/pushrules/AppPushRulesWidget.h"
#include "pages/attendance/schedule/AttendanceScheduleManage.h"
#include "pages/attendance/search/AttendanceLibrary.h"
#include "pages/attendance/search/AttendanceSearch.h"
#include "pages/attendance/search/AttendanceSearchFilterWidget.h"
#include "pages/attendance/settings/AttendancePointSetting.h"
#include "pages/attendance/settings/HolidayMaintenanceWidget.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/WaitingState.h"
#include "tests/common/LateAnswers.h"
#include "tests/common/NestedSteps.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"
#include "widgets/dialog/KtWaitingOverlay.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <functional>
#include <memory>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

namespace {

const QString kStatistic = QStringLiteral("ParlexGetAttendanceStatisticRequestMessage");
const QString kGroupFigures =
        QStringLiteral("ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage");

void failOnLateSteps(const NestedSteps &steps)
{
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
}

// The statistics page shown with the last seven days' first page of 20.
void showWeekOfStatistics(AttendanceSearch &page)
{
    page.resize(1300, 800);
    page.show();
    page.timeBox()->setCurrentIndex(2);
    page.startEdit()->setDate(QDate::currentDate().addDays(-6));
    page.endEdit()->setDate(QDate::currentDate());
    page.slotGoToPage(1, 20);
}

// One list of the attendance pages and the page it is on.
struct LateList
{
    std::unique_ptr<BaseWidget> page;
    LatePart part;
};

template<class Page>
LateList tableList(Page *page, const char *held, std::function<void()> load, KtTableView *table,
                   WaitingState *wait, KtPageToolView *pager)
{
    LateList list;
    list.page.reset(page);
    list.part.held = QLatin1String(held);
    list.part.load = std::move(load);
    list.part.shown = [table] { return table->rowCount(); };
    list.part.clear = [table] { table->clearTable(); };
    list.part.wait = wait;
    list.part.pager = pager;
    return list;
}

LateList treeList(BaseWidget *page, const char *held, std::function<void()> load, KtTreeView *tree,
                  WaitingState *wait)
{
    LateList list;
    list.page.reset(page);
    list.part.held = QLatin1String(held);
    list.part.load = std::move(load);
    list.part.shown = [tree] { return tree->model()->rowCount(); };
    list.part.clear = [tree] { tree->clear(); };
    list.part.wait = wait;
    return list;
}

LateList makeLateList(const QString &kind)
{
    if (kind == QLatin1String("points")) {
        auto *p = new AttendancePointSetting();
        return tableList(
                p, "ParlexGetAttendanceMapDeviceStrategyRequestMessage",
                [p] { p->loadAttendancePoints(); }, p->table(), p->listWait()->state(), nullptr);
    }
    if (kind == QLatin1String("holidays")) {
        auto *p = new HolidayMaintenanceWidget();
        return tableList(
                p, "ParlexGetAttendanceHolidaysRequestMessage", [p] { p->loadHolidays(); },
                p->table(), p->listWait()->state(), nullptr);
    }
    if (kind == QLatin1String("scheduled members")) {
        auto *p = new AttendanceScheduleManage();
        p->slot_updateAttendanceGroupList();
        return tableList(
                p, "ParlexGetAttendanceArchiveDetailRequestMessage",
                [p] { p->slot_goToPage(1, 20); }, p->table(), p->listWait()->state(), p->pager());
    }
    if (kind == QLatin1String("group members")) {
        auto *p = new AttendanceGroupManage();
        p->slot_updateAttendanceGroupList();
        return tableList(
                p, "ParlexGetAttendanceArchiveRequestMessage", [p] { p->slot_goToPage(1, 20); },
                p->table(), p->listWait()->state(), p->pager());
    }
    if (kind == QLatin1String("push rules")) {
        auto *p = new AppPushRulesWidget();
        return tableList(
                p, "ParlexGetAttendancePushRulesRequestMessage", [p] { p->loadPushRules(1, 20); },
                p->table(), p->listWait()->state(), p->pager());
    }
    if (kind == QLatin1String("tree of groups")) {
        auto *p = new AttendanceLibrary();
        LateList list = treeList(
                p, "ParlexGetAttendanceArchiveRequestMessage",
                [p] { p->slot_updateAttendanceLibrary(); }, p->tree(), p->treeWait());
        // A group whose members were not read can still be chosen whole.
        list.part.failureSaid = false;
        return list;
    }
    auto *p = new AttendanceSearchFilterWidget();
    LateList list = treeList(
            p, "ParlexGetArchiveRequestMessage",
            [p] { static_cast<BaseWidget *>(p)->doAfterWidgetShow(); }, p->tree(), p->treeWait());
    auto *ok = p->findChild<QPushButton *>(QStringLiteral("surePushButton"));
    list.part.mayAct = [ok] { return ok->isEnabled(); };
    return list;
}

} // namespace

class TestAttendanceLate : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    QStringList m_tips;

private slots:
    void initTestCase()
    {
        startAttendanceTips(m_tips);
        PlatformdFixture::Options o;
        o.settings.insert(QStringLiteral("Seed/Persons"), QStringLiteral("30"));
        QString error;
        QVERIFY2(startAttendancePlatform(m_pd, o, error), qPrintable(error));
        ZRPClientAttendanceManager::instance()->initAttendanceGroup();
    }
    void cleanup()
    {
        m_pd.clearFaults();
        ZRP_SetRequestTimeout(30000);
        m_tips.clear();
    }

    void statisticsSearchedWhileAnotherAnswerIsLate()
    {
        AttendanceSearch page;
        showWeekOfStatistics(page);
        KtTableView *table = page.summaryTable();
        QVERIFY(table->rowCount() > 0);
        QVERIFY(page.pager()->getTotalCount() > 0);

        // A page of 20 is held; a page of 50 is asked for meanwhile and answered.
        QVERIFY(m_pd.hold(kStatistic, 1));
        NestedSteps steps;
        WaitingState *wait = page.listWait();
        lateListSteps(
                steps, m_pd, kStatistic, wait, page.pager(),
                [wait] { return partShowsContent(wait); },
                [&] {
                    steps.check(wait->overlay()->parentWidget() ==
                                        static_cast<QWidget *>(page.stack()),
                                "the spinner covers the tables");
                    page.slotGoToPage(1, 50);
                });
        steps.start();
        page.slotGoToPage(1, 20);
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        failOnLateSteps(steps);
        QTest::qWait(200);
        QCOMPARE(page.pager()->getPageSize(), 50);
        QVERIFY(table->rowCount() > 0);
        QVERIFY(!page.listWait()->isWaiting());

        // An answer that never comes: a message over the tables; Retry loads the page.
        ZRP_SetRequestTimeout(2000);
        QVERIFY(m_pd.hold(kStatistic, 1));
        const int shownRows = table->rowCount();
        page.slotGoToPage(1, 20);
        QVERIFY(page.listWait()->isMessageShown());
        // A failed page leaves the rows and total it had, under the message.
        QCOMPARE(table->rowCount(), shownRows);
        QVERIFY(table->isVisible());
        QVERIFY(page.pager()->getTotalCount() > 0);
        QCOMPARE(m_pd.release(kStatistic), 1);
        ZRP_SetRequestTimeout(30000);
        QTest::mouseClick(page.listWait()->overlay()->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.listWait()->isWaiting(), 20000);
        QCOMPARE(page.pager()->getPageSize(), 20);
        QVERIFY(!page.listWait()->isMessageShown());
    }

    // A list asked for again while its answer is late shows nothing of before and shows that it
    // waits; the load asked for meanwhile is answered, and the late answer fills nothing; an
    // answer that never comes ends in a message whose Retry loads the list.
    void listAskedAgainWhileItsAnswerIsLate_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"points", "holidays", "scheduled members", "group members",
                                 "push rules", "tree of groups", "filter's persons"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void listAskedAgainWhileItsAnswerIsLate()
    {
        QFETCH(QString, kind);
        LateList list = makeLateList(kind);
        list.page->resize(1200, 700);
        list.page->show();
        // The work of the first show is done before the test's own loads.
        QTRY_VERIFY(!list.page->isFirstShow());
        list.part.load();
        checkPartAskedAgainWhileLate(m_pd, list.part);
    }

    // The steps of a late answer whose wait ended before its spinner showed (here its request
    // times out at once; on a slow machine it may time out before the steps look) take the
    // spinner's step as a failure, without acting, and still release the late answer, at once
    // instead of waiting for a spinner that never comes.
    void lateStepsGoOnWhenTheWaitEndsBeforeItsSpinner()
    {
        AttendanceSearch page;
        showWeekOfStatistics(page);
        QVERIFY(page.summaryTable()->rowCount() > 0);

        QVERIFY(m_pd.hold(kStatistic, 1));
        NestedSteps steps;
        WaitingState *wait = page.listWait();
        bool acted = false;
        lateListSteps(
                steps, m_pd, kStatistic, wait, nullptr, [] { return false; },
                [&] { acted = true; });
        steps.start();
        // The request gives up before the event loop ran once: no spinner can have shown.
        ZRP_SetRequestTimeout(1);
        page.slotGoToPage(1, 20);
        ZRP_SetRequestTimeout(30000);
        QVERIFY(wait->isMessageShown());
        QVERIFY2(steps.waitDone(20000), qPrintable(steps.progress()));
        QVERIFY(!acted);
        const QString failures = steps.failures().join(QStringLiteral("; "));
        QVERIFY2(failures.contains(QStringLiteral("the wait ended before its spinner showed")),
                 qPrintable(failures));
        QCOMPARE(m_pd.heldCount(kStatistic), 0);
    }

    void previewGroupChosenWhileAnotherFiguresAreLate()
    {
        AttendanceVideo page;
        // The page's own refresh of the figures (once a minute) stays out of the held waits
        // below: on a slow machine it could come in one and answer in its stead.
        for (QTimer *timer : page.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            if (timer->interval() == AttendanceVideo::kFiguresIntervalMs)
                timer->stop();
        page.resize(1600, 900);
        page.show();
        page.doAfterWidgetShow();
        QVERIFY(page.groups().size() >= 2);
        page.chooseGroup(0);
        const int first = page.chosenGroupId();
        const QString firstTotal = page.totalLabel()->text();
        QVERIFY(!firstTotal.isEmpty());
        QVERIFY(page.statisticsTable()->rowCount() > 0);

        // The second group's figures are held; the operator goes back to the first, whose
        // figures come; then the second's arrive.
        QVERIFY(m_pd.hold(kGroupFigures, 1));
        NestedSteps steps;
        steps.when(
                [&] { return m_pd.heldCount(kGroupFigures) == 1; },
                [&] {
                    for (QLabel *label : {page.totalLabel(), page.arrivedLabel(), page.lateLabel()})
                        steps.check(label->text().isEmpty(),
                                    "a figure of the first group stays: " + label->text());
                    steps.check(page.chart()->totalText().isEmpty(), "the circle's total");
                    steps.check(page.statisticsTable()->rowCount() == 0,
                                "the first group's rows stay");
                    steps.check(page.figuresWait()->isWaiting() && page.groupsWait()->isWaiting(),
                                "waiting");
                });
        whenBusyShown(steps, page.figuresWait(), [&] { page.chooseGroup(0); });
        steps.when([&] { return !page.figuresWait()->isWaiting(); },
                   [&] {
                       steps.check(m_pd.release(kGroupFigures) == 1, "the late figures released");
                   });
        steps.start();
        page.chooseGroup(1);
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        failOnLateSteps(steps);
        QTest::qWait(200);
        QCOMPARE(page.chosenGroupId(), first);
        QVERIFY(!page.totalLabel()->text().isEmpty());
        QVERIFY(page.statisticsTable()->rowCount() > 0);
        QVERIFY(!page.figuresWait()->isWaiting());

        // Figures that never come: a message over them; Retry loads the group.
        ZRP_SetRequestTimeout(2000);
        QVERIFY(m_pd.hold(kGroupFigures, 1));
        page.chooseGroup(1);
        QVERIFY(page.figuresWait()->isMessageShown());
        QVERIFY(page.totalLabel()->text().isEmpty());
        QCOMPARE(m_pd.release(kGroupFigures), 1);
        ZRP_SetRequestTimeout(30000);
        QTest::mouseClick(page.figuresWait()->overlay()->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.totalLabel()->text().isEmpty(), 20000);
        QCOMPARE(page.chosenGroupId(), page.groups().at(1).get_id());
        QVERIFY(!page.figuresWait()->isMessageShown());
    }
};

QTEST_MAIN(TestAttendanceLate)
#include "tst_attendance_late.moc"
