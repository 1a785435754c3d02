// The attendance pages on a server that stalls (platformd holds the answers): the statistics
// searched while another search's answer is late show none of its rows or total and show that
// they wait; the preview's data statistics of a group chosen while another's figures are late
// show none of that group's figures or rows under the new name; in both the answer of what was
// left meanwhile is dropped, and one that never comes ends in a message whose Retry loads it.

#include "pages/attendance/dashboard/AttendanceGroupStatistics.h"
#include "pages/attendance/dashboard/AttendanceStatisticsCircle.h"
#include "pages/attendance/live/AttendanceVideo.h"
#include "pages/attendance/search/AttendanceSearch.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/WaitingState.h"
#include "tests/common/LateAnswers.h"
#include "tests/common/NestedSteps.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"
#include "widgets/dialog/KtWaitingOverlay.h"
#include "widgets/table/KtTableView.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

namespace {

const QString kStatistic = QStringLiteral("ParlexGetAttendanceStatisticRequestMessage");
const QString kGroupFigures =
        QStringLiteral("ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage");

void failOnLateSteps(const NestedSteps &steps)
{
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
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
        page.resize(1300, 800);
        page.show();
        page.timeBox()->setCurrentIndex(2);
        page.startEdit()->setDate(QDate::currentDate().addDays(-6));
        page.endEdit()->setDate(QDate::currentDate());
        page.slotGoToPage(1, 20);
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
        QTRY_VERIFY_WITH_TIMEOUT(steps.done(), 60000);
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

    void previewGroupChosenWhileAnotherFiguresAreLate()
    {
        AttendanceVideo page;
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
        steps.when([&] { return page.figuresWait()->isBusyShown(); }, [&] { page.chooseGroup(0); });
        steps.when([&] { return !page.figuresWait()->isWaiting(); },
                   [&] {
                       steps.check(m_pd.release(kGroupFigures) == 1, "the late figures released");
                   });
        steps.start();
        page.chooseGroup(1);
        QTRY_VERIFY_WITH_TIMEOUT(steps.done(), 60000);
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
