// The temperature statistics' person drill-down on a server that stalls (platformd holds the
// answers): the line chart and the donut of a person rested on while another's figures are late
// show none of the person shown before and show that they wait; the figures of a person left
// meanwhile are dropped and the person rested on last is the one drawn. The bars searched
// again show none of the bars of before while their answer is late, and a search whose answer
// never comes ends in a message whose Retry searches again.

#include "pages/dashboard/charts/BasicChart.h"
#include "pages/dashboard/charts/DataStaticsWidget.h"
#include "platform/parlex/generated/ParlexStatistics.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/LateAnswers.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/controls/KtChartView.h"
#include "widgets/dialog/KtWaitingOverlay.h"

#include <QTabWidget>
#include <QtCharts/QChart>
#include <QtCharts/QXYSeries>
#include <QtTest>

namespace {

const QString kPersonFigures =
        QStringLiteral("ParlexGetTemperatureStatisticsOfPersonRequestMessage");

// The points the line chart draws.
int linePoints(const BasicChart &page)
{
    if (page.chartViews().size() < 2 || !page.chartViews().at(1)->chart())
        return 0;
    int points = 0;
    for (QtCharts::QAbstractSeries *series : page.chartViews().at(1)->chart()->series())
        if (auto *xy = qobject_cast<QtCharts::QXYSeries *>(series))
            points += xy->count();
    return points;
}

// The statistics of group 1 on show with the tab of the persons' temperatures (null when it has
// none).
BasicChart *showPersonStatistics(DataStaticsWidget &statistics)
{
    statistics.setStatisticsGroup(1);
    statistics.resize(1400, 900);
    statistics.show();
    for (BasicChart *chart : statistics.chartPages())
        if (chart->serviceType() == TemperatureStatisticsOfPersons) {
            statistics.tabWidget()->setCurrentWidget(chart);
            return chart;
        }
    return nullptr;
}

} // namespace

class TestBasicChartLate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ZrpClient::setRestartHandler([] {});
        PlatformdFixture::Options options;
        options.settings.insert(QStringLiteral("Seed/StatisticsDays"), QStringLiteral("7"));
        QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
    }
    void cleanup() { m_pd.clearFaults(); }

    void personRestedOnWhileAnotherFiguresAreLate()
    {
        DataStaticsWidget statistics;
        BasicChart *shown = showPersonStatistics(statistics);
        QVERIFY(shown);
        BasicChart &page = *shown;
        QTRY_VERIFY_WITH_TIMEOUT(page.devDataList().size() >= 2, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!page.lineDataList().isEmpty() && !page.isBusy(), 20000);
        const QString first = page.devDataList().at(0).first;
        const QString second = page.devDataList().at(1).first;
        const BasicChart::PairList firstLine = page.lineDataList();
        QVERIFY(linePoints(page) > 0);

        // The second person's figures are held; meanwhile the operator rests on the first
        // again (asked once the held request is back); the second's figures never show.
        QVERIFY(m_pd.hold(kPersonFigures, 1));
        NestedSteps steps;
        steps.when([&] { return m_pd.heldCount(kPersonFigures) == 1; },
                   [&] {
                       steps.check(page.lineDataList().isEmpty(), "the first person's line stays");
                       steps.check(linePoints(page) == 0,
                                   QStringLiteral("%1 points drawn").arg(linePoints(page)));
                       steps.check(page.pieDataList().isEmpty(), "the first person's donut stays");
                       steps.check(page.lineWait()->isWaiting() && page.pieWait()->isWaiting(),
                                   "waiting");
                   });
        steps.when([&] { return page.lineWait()->isBusyShown(); },
                   [&] {
                       steps.check(page.lineWait()->overlay()->parentWidget() ==
                                           page.form()->widgetLineChart,
                                   "the spinner covers the line chart");
                       page.slotBarSetChanged(first);
                       steps.check(m_pd.release(kPersonFigures) == 1, "released");
                   });
        steps.start();
        page.slotBarSetChanged(second);
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy() && !page.lineWait()->isWaiting(), 20000);
        QCOMPARE(page.lineDataList(), firstLine);
        QVERIFY(linePoints(page) > 0);
        QVERIFY(!page.lineWait()->isMessageShown());
    }

    void barsSearchedWhileTheirAnswerIsLate()
    {
        DataStaticsWidget statistics;
        BasicChart *shown = showPersonStatistics(statistics);
        QVERIFY(shown);
        BasicChart &page = *shown;
        QTRY_VERIFY_WITH_TIMEOUT(page.devDataList().size() >= 2 && !page.isBusy(), 20000);
        WaitingState *wait = page.barWait();
        QTRY_VERIFY(partShowsContent(wait));

        const QString bars =
                QStringLiteral("ParlexGetTemperatureStatisticsOfPersonsRequestMessage");
        QVERIFY(m_pd.hold(bars, 1));
        NestedSteps steps;
        steps.whenSeenOrOver([&] { return wait->isBusyShown(); },
                             [&] { return !wait->isWaiting(); }, QStringLiteral("the bars' wait"),
                             [&] {
                                 steps.check(!partShowsContent(wait), "the bars of before show");
                                 steps.check(m_pd.release(bars) == 1, "released");
                             });
        steps.start();
        page.slotSearch();
        QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
        QVERIFY2(steps.failures().isEmpty(),
                 qPrintable(steps.failures().join(QStringLiteral("; "))));
        QTRY_VERIFY_WITH_TIMEOUT(!wait->isWaiting() && !page.isBusy(), 20000);
        QVERIFY(partShowsContent(wait));
        QVERIFY(page.devDataList().size() >= 2);

        // A search whose answer never comes: a message over the bars; Retry searches again.
        ZRP_SetRequestTimeout(2000);
        QVERIFY(m_pd.hold(bars, 1));
        page.slotSearch();
        ZRP_SetRequestTimeout(30000);
        QTRY_VERIFY_WITH_TIMEOUT(wait->isMessageShown(), 20000);
        QCOMPARE(m_pd.release(bars), 1);
        QTest::mouseClick(wait->overlay()->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!wait->isWaiting() && page.devDataList().size() >= 2, 20000);
        QVERIFY(!wait->isMessageShown());
    }

private:
    PlatformdFixture m_pd;
};

QTEST_MAIN(TestBasicChartLate)
#include "tst_basicchart_late.moc"
