// The vehicles-and-pedestrians page per camera over a large installation: platformd seeded with
// Seed/ExtraRecorders recorders of 64 channels each (KT_BENCH_RECORDERS, 32 by default: about
// 2,100 channels), the page timed from its first request to the drawn chart, then the
// drill-down of its first bar (the 800 ms rest on a bar is left out). Prints the figures.
// Targets: the chart within 1 s, a drill-down within 300 ms.

#include "pages/dashboard/charts/BasicChart.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/controls/KtChartView.h"

#include <cstdio>
#include <QElapsedTimer>
#include <QtTest>

class BenchBasicChart : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

private slots:
    void initTestCase()
    {
        ZrpClient::setRestartHandler([] {});
        const QByteArray recorders = qgetenv("KT_BENCH_RECORDERS");
        PlatformdFixture::Options options;
        options.settings.insert(QStringLiteral("Seed/ExtraRecorders"),
                                recorders.isEmpty() ? QStringLiteral("32")
                                                    : QString::fromLatin1(recorders));
        options.settings.insert(QStringLiteral("Seed/StatisticsDays"), QStringLiteral("40"));
        options.startTimeoutMs = 900000;
        QElapsedTimer seeding;
        seeding.start();
        QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
        std::printf("platformd seeded and started in %.1f s\n", seeding.elapsed() / 1000.0);
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
    }

    void trafficOfChannels()
    {
        BasicChart page(nullptr, 8);
        page.setRequestDelay(0);
        page.resize(1400, 900);
        QElapsedTimer t;
        t.start();
        page.setServiceType(8);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.chartViews().isEmpty() && !page.barDataList().isEmpty(),
                                 60000);
        for (KtChartView *view : page.chartViews())
            view->viewport()->repaint();
        const qint64 drawn = t.elapsed();
        QVERIFY(!page.devDataList().isEmpty());
        const QString key = page.devDataList().first().second;
        qint64 worst = 0;
        for (int i = 0; i < 5; ++i) {
            t.restart();
            page.getChartDataByBarId(key);
            QCoreApplication::processEvents();
            worst = qMax(worst, t.elapsed());
        }
        std::printf("type 8, %d channels in the tree: chart drawn in %lld ms (target 1000), "
                    "%d bars; drill-down worst of 5 %lld ms (target 300)\n",
                    ZrpClient::instance()->getChannelMap().size(), drawn, page.barDataList().size(),
                    worst);
    }
};

QTEST_MAIN(BenchBasicChart)
#include "bench_basicchart.moc"
