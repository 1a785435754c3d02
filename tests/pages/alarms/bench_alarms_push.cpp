// Alarm push at 1,000 per second for 10 s: platformd through the SDK, the client's intake and
// the alarm manager into the visible real-time alarm page (page size 100) and, as the title
// bar does with "open the dialog" on, into the processing queue dialog. Reports the longest
// stall of a 10 ms GUI timer, the alarms lost on the way to the alarm manager, whether the
// page shows the newest 100 in order, and the queue dialog's entries. Targets: no stall over
// 100 ms, no alarm lost, the newest 100 in order. Run by hand: bench_alarms_push

#include "pages/alarms/AlarmRealWidget.h"
#include "pages/alarms/AlarmsInstall.h"
#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "app/core/ShellWidgetRegistry.h"
#include "app/settings/AppConfigHelper.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/table/KtTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QSet>
#include <QTextStream>
#include <QTimer>

#include <memory>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    ktInitResources();
    AlarmsInstall::install();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    PlatformdFixture pd;
    if (!pd.start()) {
        out << "platformd: " << pd.errorString() << "\n";
        return 1;
    }
    ZrpClient::setRestartHandler([] {});
    ZrpClient *client = ZrpClient::instance();
    if (!client->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                       QString::fromStdString(pd.adminUser()),
                       QString::fromStdString(pd.adminPassword()))) {
        out << "login failed\n";
        return 1;
    }
    AppConfigAlarm config = AppConfigHelper::instance()->getAlarmConfig();
    // BENCH_NO_DIALOG=1 leaves the queue dialog out, to tell its share of a stall.
    config.OpenDialog = qEnvironmentVariableIntValue("BENCH_NO_DIALOG") == 0;
    AppConfigHelper::instance()->setAlarmConfig(config);

    AlarmRealWidget page;
    page.resize(1200, 800);
    page.show();
    page.slotGoToPage(1, 100);
    // The title bar's part: every alarm of a known type goes to the queue dialog.
    QWidget host;
    std::unique_ptr<QWidget> dialog(
            ShellWidgetRegistry::create(ShellWidgetRegistry::AlarmProcessDialog, &host));
    ZrpClientAlarmManager *manager = ZrpClientAlarmManager::instance();
    QObject::connect(manager, &ZrpClientAlarmManager::signalAlarmNotifyReceived, &host,
                     [&](const ParlexAlarmMessage &alarm, int) {
                         const ParlexAlarmType *type =
                                 client->getAlarmTypeByCode(alarm.get_alarm_type_code());
                         if (type && AppConfigHelper::instance()->getAlarmConfig().OpenDialog)
                             ShellWidgetRegistry::appendAlarm(dialog.get(), type->get_type_flag(),
                                                              QVariant::fromValue(alarm));
                     });

    QSet<int> intake;
    QSet<int> managed;
    int firstId = -1;
    int lastId = -1;
    QObject::connect(client, &ZrpClient::signalAlarmNotifyReceived,
                     [&](const ParlexAlarmInfo &info) {
                         intake.insert(info.get_alarm_id());
                         if (firstId < 0 || info.get_alarm_id() < firstId)
                             firstId = info.get_alarm_id();
                         lastId = qMax(lastId, info.get_alarm_id());
                     });
    QObject::connect(manager, &ZrpClientAlarmManager::signalAlarmNotifyReceived,
                     [&](const ParlexAlarmMessage &alarm, int) { managed.insert(alarm.get_id()); });

    qint64 worstGapMs = 0;
    QElapsedTimer tick;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout,
                     [&] { worstGapMs = qMax(worstGapMs, tick.restart() - 10); });
    pd.control(QJsonObject {{"cmd", "schedule"}, {"alarmsPerSecond", 1000}});
    tick.start();
    probe.start(10);
    QElapsedTimer run;
    run.start();
    while (run.elapsed() < 10000)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    probe.stop();
    pd.control(QJsonObject {{"cmd", "schedule"}, {"alarmsPerSecond", 0}});
    QElapsedTimer settle;
    settle.start();
    int last = -1;
    while (settle.elapsed() < 5000 && intake.size() != last) {
        last = intake.size();
        QElapsedTimer w;
        w.start();
        while (w.elapsed() < 500)
            app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    page.flushPendingAlarms();

    const int pushed = lastId >= firstId ? lastId - firstId + 1 : 0;
    int lostToManager = 0;
    for (int id = firstId; id <= lastId; ++id)
        if (!managed.contains(id))
            ++lostToManager;
    // The page: the newest 100, newest first.
    bool ordered = page.pageAlarms().size() == 100;
    for (int i = 0; ordered && i < page.pageAlarms().size(); ++i)
        ordered = page.pageAlarms().at(i).get_id() == lastId - i &&
                page.table()->getCellText(i, 0) == QString::number(lastId - i);
    auto *queue = qobject_cast<OverTemperatureProcessDialog *>(dialog.get());
    out << "pushed (ids " << firstId << ".." << lastId << "): " << pushed << "\n";
    out << "received by the client: " << intake.size()
        << ", by the alarm manager: " << managed.size()
        << ", lost before the manager: " << lostToManager << "\n";
    out << "longest GUI stall (lateness of a 10 ms timer): " << worstGapMs
        << " ms (target <= 100)\n";
    out << "page shows the newest 100 in order: " << (ordered ? "yes" : "no") << " (rows "
        << page.table()->rowCount() << ")\n";
    out << "queue dialog entries: " << (queue ? queue->queueSize() : -1) << "\n";
    // BENCH_SHOT=<folder>: pictures of the page and of the queue dialog after the run.
    const QString shots = qEnvironmentVariable("BENCH_SHOT");
    if (!shots.isEmpty()) {
        page.grab().save(shots + QStringLiteral("/alarm-page.png"));
        if (queue)
            queue->grab().save(shots + QStringLiteral("/alarm-queue.png"));
    }
    return 0;
}
