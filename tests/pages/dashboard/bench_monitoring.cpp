// The monitoring page while platformd pushes 1,000 alarms and 50 comparisons a second for
// 10 s: the longest stall of a 10 ms GUI timer, whether the alarm panel shows the newest alarms
// newest first, and what the person snapshot panel filed. Prints the alarms and comparisons
// received, the longest stall and when it came, the alarm panel's rows and order, and the
// over-temperature cards filed. Targets: no stall over 100 ms, the panel newest first, no more
// cards than the panel's cap. Run by hand: bench_monitoring

#include "pages/dashboard/monitoring/IntegratedMonitoringMainWin.h"
#include "pages/dashboard/monitoring/IntegratedMonitoringMapWidget.h"
#include "pages/dashboard/panels/RealTimeAlarmStatistic.h"
#include "pages/dashboard/panels/WidgetAlarmItem.h"
#include "pages/dashboard/persons/PersonSnapStatistic.h"

#include "gis/GisInstall.h"
#include "gis/files/MapUtil.h"
#include "gis/tiles/MapTileSource.h"
#include "media/MediaInstall.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    ktInitResources();
    MediaInstall::install();
    GisInstall::install();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QTemporaryDir dir;
    MapTileSource::setCacheRoot(dir.filePath(QStringLiteral("cache")));
    MapUtil::setDataDir(dir.path());

    PlatformdFixture pd;
    if (!pd.start()) {
        out << "platformd: " << pd.errorString() << "\n";
        return 1;
    }
    ZrpClient::setRestartHandler([] {});
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword()))) {
        out << "login failed\n";
        return 1;
    }
    IntegratedMonitoringMainWin page;
    page.resize(1600, 1000);
    page.show();
    // The page's first show (maps, cameras, first figures) settles before the load starts.
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 3000)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    RealTimeAlarmStatistic *alarms = page.overlay()->alarmPanel();
    PersonSnapStatistic *persons = page.overlay()->personPanel();

    int managed = 0;
    int comparisons = 0;
    QObject::connect(ZrpClientAlarmManager::instance(),
                     &ZrpClientAlarmManager::signalAlarmNotifyReceived,
                     [&](const ParlexAlarmMessage &, int) { ++managed; });
    QObject::connect(
            ZrpClient::instance(), &ZrpClient::signalCompareNotifyReceived,
            [&](const ParlexCompareNotifyMessageList &list) { comparisons += int(list.size()); });

    qint64 worstGapMs = 0;
    qint64 worstAtMs = 0;
    QElapsedTimer run;
    QElapsedTimer tick;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 gap = tick.restart() - 10;
        if (gap > worstGapMs) {
            worstGapMs = gap;
            worstAtMs = run.elapsed();
        }
    });
    pd.control(QJsonObject {{"cmd", "schedule"}, {"alarmsPerSecond", 1000}, {"compareMs", 20}});
    tick.start();
    probe.start(10);
    run.start();
    while (run.elapsed() < 10000)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    probe.stop();
    pd.control(QJsonObject {{"cmd", "schedule"}, {"alarmsPerSecond", 0}, {"compareMs", 0}});
    // The rows turn over on the panel's 10 s tick: one more, then read them.
    alarms->slotRefreshTimeOut();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 2000)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);

    const QList<WidgetAlarmItem *> rows = alarms->rowsShown();
    bool newestFirst = !rows.isEmpty();
    for (int i = 1; newestFirst && i < rows.size(); ++i)
        newestFirst = rows.at(i - 1)->alarmMessage().get_id() > rows.at(i)->alarmMessage().get_id();
    out << "alarms through the alarm manager: " << managed
        << ", comparisons received: " << comparisons << "\n";
    out << "longest GUI stall (lateness of a 10 ms timer): " << worstGapMs << " ms (target < 100), "
        << worstAtMs << " ms into the run\n";
    out << "alarm panel rows: " << rows.size() << ", newest first: " << (newestFirst ? "yes" : "no")
        << "\n";
    out << "over-temperature cards filed: "
        << (persons ? persons->overTemperatureResults().size() : -1) << " (at most "
        << PersonSnapStatistic::kMaxResults << ")\n";
    page.doBeforeClose();
    return 0;
}
