// Figures of the server link against platformd on loopback:
//  1. login to device-tree nodes for 10,048 channels (157 recorders of 64 channels), per step;
//  2. drain of 1,000 alarms/s for 10 s: alarms signalled, and the worst lateness of a 10 ms
//     timer on the GUI thread meanwhile.

#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Seed/Devices"), QStringLiteral("0"));
    o.settings.insert(QStringLiteral("Seed/ExtraRecorders"), QStringLiteral("157"));
    o.settings.insert(QStringLiteral("Seed/ExtraRecorderChannels"), QStringLiteral("64"));
    if (!pd.start(o)) {
        out << "cannot start platformd: " << pd.errorString() << "\n";
        return 1;
    }
    ZrpClient *client = ZrpClient::instance();
    ZrpClient::setRestartHandler([] {});
    const QString user = QString::fromStdString(pd.adminUser());
    const QString password = QString::fromStdString(pd.adminPassword());

    // ---- 1. login to tree nodes ----
    client->login(QStringLiteral("127.0.0.1"), pd.centralPort(), user, password); // warm up
    QElapsedTimer t;
    t.start();
    if (!client->login(QStringLiteral("127.0.0.1"), pd.centralPort(), user, password)) {
        out << "login failed: " << client->getLastErrorCode() << "\n";
        return 1;
    }
    const qint64 loginMs = t.elapsed();
    t.restart();
    QVector<Node> nodes;
    client->initDeviceTree(client->getDevices(), client->getChannelList(), 0, nodes);
    const qint64 treeMs = t.elapsed();
    out << "login (user, organizations, " << client->getDevices().size() << " devices / "
        << client->getChannelMap().size() << " channels, channel map, type tables): " << loginMs
        << " ms\n";
    out << "tree nodes (" << nodes.size() << "): " << treeMs << " ms\n";
    out << "login to tree nodes: " << loginMs + treeMs << " ms (target 2000)\n";
    t.restart();
    client->getCurUserChannel();
    out << "  step: paged channel load alone: " << t.elapsed() << " ms\n";
    t.restart();
    client->buildChannelMap();
    out << "  step: channel map alone: " << t.elapsed() << " ms\n";
    out.flush();

    // ---- 2. alarm drain ----
    int received = 0;
    int firstId = -1;
    int lastId = -1;
    QObject::connect(client, &ZrpClient::signalAlarmNotifyReceived,
                     [&](const ParlexAlarmInfo &info) {
                         ++received;
                         if (firstId < 0)
                             firstId = info.get_alarm_id();
                         lastId = qMax(lastId, info.get_alarm_id());
                     });
    qint64 worstLateMs = 0;
    QElapsedTimer tick;
    tick.start();
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout,
                     [&] { worstLateMs = qMax(worstLateMs, tick.restart() - 10); });
    const int rate = 1000;
    // The control connection blocks the GUI thread: the probe runs only between the two
    // control commands.
    pd.control(QJsonObject {{"cmd", "schedule"}, {"alarmsPerSecond", rate}});
    tick.restart();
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
    while (settle.elapsed() < 3000 && received != last) {
        last = received;
        QElapsedTimer w;
        w.start();
        while (w.elapsed() < 500)
            app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // Alarm ids are handed out in push order.
    out << "alarm drain: " << received << " alarms signalled of " << (lastId - firstId + 1)
        << " pushed (ids " << firstId << " to " << lastId << ") in " << run.elapsed() << " ms\n";
    out << "worst lateness of a 10 ms GUI timer: " << worstLateMs << " ms (target < 100)\n";
    return 0;
}
