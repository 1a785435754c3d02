// Comparisons of temperature devices at 20 per second for 60 s (BENCH_SECONDS) pushed by
// platformd into the visible screening page with two playing video windows: each one's
// snapshot and person picture (the fixture seeds six) fetched from the analysis server, then
// shown in the lists.
// Prints the longest stall of a 10 ms GUI timer, the newest cards of the temperature list
// against the times expected, and the comparisons pushed and received. Targets: no stall over
// 100 ms, the list holding the newest 30 results in order. Run by hand: bench_thermal_intake

#include "pages/thermal/ThermalInstall.h"
#include "pages/thermal/intake/ThermalCompareIntake.h"
#include "pages/thermal/lists/TempSnapItem.h"
#include "pages/thermal/lists/TempSnapWidget.h"
#include "pages/thermal/page/EpidemicPreview.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/GuiStallProbe.h"
#include "tests/common/PlatformdFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    ktInitResources();
    ThermalInstall::install();
    // BENCH_LOG=1 keeps the warnings (on standard error).
    if (qEnvironmentVariableIntValue("BENCH_LOG") == 0)
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const int seconds = qMax(1,
                             qEnvironmentVariableIntValue("BENCH_SECONDS") > 0
                                     ? qEnvironmentVariableIntValue("BENCH_SECONDS")
                                     : 60);
    const int perSecond = 20;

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
    // Two channels of temperature devices.
    QVector<int> channels;
    QStringList uids;
    for (const ParlexDevice &d : client->getDevices()) {
        if (d.get_device_type_id() != 14)
            continue;
        std::vector<ParlexChannel> list;
        client->getChannelsOfDevice(d.get_id(), list);
        for (const ParlexChannel &c : list) {
            channels << c.get_id();
            uids << QString::fromStdString(c.get_channel_uid());
        }
    }
    if (channels.size() < 2) {
        out << "fewer than two temperature channels\n";
        return 1;
    }

    EpidemicPreview page;
    page.resize(1400, 850);
    page.show();
    emit page.startPlay({channels.at(0), channels.at(1)}, false);
    // The page's first show (strategies, organizations, statistics) settles before the push.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    int received = 0;
    QObject::connect(
            client, &ZrpClient::signalCompareNotifyReceived,
            [&received](ParlexCompareNotifyMessageList list) { received += int(list.size()); });
    GuiStallProbe probe;
    probe.start();

    const int total = seconds * perSecond;
    int sent = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer pusher;
    pusher.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pusher, &QTimer::timeout, [&] {
        const qint64 due = qMin<qint64>(total, clock.elapsed() * perSecond / 1000);
        for (; sent < due; ++sent) {
            ParlexCompareNotifyMessage notify;
            ParlexSnapTargetSource s;
            s.set_analysis_server_uid("IAU0001");
            s.set_snap_detail_image_url(QStringLiteral("faces/person%1.png")
                                                .arg(1 + sent % 6, 4, 10, QLatin1Char('0'))
                                                .toStdString());
            s.set_channel_uid(uids.at(sent % uids.size()).toStdString());
            s.set_device_type(14);
            s.set_notification_kind(0);
            s.set_recognition_flag(1);
            // The sequence number travels as the capture time's seconds of the day.
            s.set_capture_time(QTime(0, 0)
                                       .addSecs(sent)
                                       .toString(QStringLiteral("HH:mm:ss"))
                                       .prepend(QStringLiteral("2026-12-15 "))
                                       .toStdString());
            s.set_temperature_present(1);
            s.set_temperature(36.0 + (sent % 30) / 10.0);
            s.set_temperature_state(sent % 7 == 0 ? 1 : 0);
            CompareSnapInfo snap;
            snap.set_source(s);
            notify.snapshot_side = snap;
            ComparePersonInfo person;
            person.set_person_id(1 + sent % 6);
            person.set_person_group_id(2);
            person.set_person_picture_url(QStringLiteral("faces/person%1.png")
                                                  .arg(1 + sent % 6, 4, 10, QLatin1Char('0'))
                                                  .toStdString());
            notify.compare_info_vec.push_back(person);
            ParlexCompareNotifyWrapperMessage wrapper;
            wrapper.type_field = 1;
            wrapper.result_list.push_back(notify);
            pd.push(QStringLiteral("ParlexCompareNotifyWrapperMessage"), wrapper.toJson());
        }
        if (sent >= total)
            pusher.stop();
    });
    pusher.start(10);

    // Run the push, then let the last downloads finish.
    QElapsedTimer wait;
    wait.start();
    TempSnapWidget *list = page.tempSnapWidget();
    auto newestIsLast = [&] {
        return list->count() > 0 &&
                list->itemAt(0)->time() ==
                QTime(0, 0).addSecs(total - 1).toString(QStringLiteral("HH:mm:ss"));
    };
    while (wait.elapsed() < seconds * 1000 + 30000 && !(sent >= total && newestIsLast()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 pushStall = probe.worstStall();

    // The newest 30 in order: seconds total-1 down to total-30.
    int inOrder = 0;
    for (int row = 0; row < list->count(); ++row)
        if (list->itemAt(row)->time() ==
            QTime(0, 0).addSecs(total - 1 - row).toString(QStringLiteral("HH:mm:ss")))
            ++inOrder;
    out << "newest cards:";
    for (int row = 0; row < qMin(5, list->count()); ++row)
        out << " " << list->itemAt(row)->time();
    out << " (expected from " << QTime(0, 0).addSecs(total - 1).toString(QStringLiteral("HH:mm:ss"))
        << ")\n";
    out << "notifications received: " << received
        << ", downloads waiting: " << page.intake()->pendingCount() << "\n";
    out << "comparisons pushed: " << sent << " in " << clock.elapsed() << " ms\n"
        << "cards in the temperature list: " << list->count() << ", newest in order: " << inOrder
        << " of 30\n"
        << "longest GUI stall: " << pushStall << " ms at " << probe.worstAt()
        << " ms (target 100)\n"
        << (pushStall <= 100 && inOrder == 30 ? "PASS" : "FAIL") << "\n";
    return pushStall <= 100 && inOrder == 30 ? 0 : 2;
}
