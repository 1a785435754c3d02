// Person and vehicle snapshots at 50 per second for 60 s (BENCH_SECONDS) pushed by platformd
// into the visible intelligent preview, four intelligent cameras playing in its grid: each
// snapshot's picture fetched from the analysis server, then a tile in the strip.
// Prints the snapshots pushed, the person and vehicle tiles kept, the longest stall of a 10 ms
// GUI timer (and when it came) and the heap copies left after the page closed. Targets: no stall
// over 100 ms, no copy left. Run by hand (under Xvfb): bench_intelligent_preview

#include "app/settings/AppConfigHelper.h"
#include "pages/face/FaceInstall.h"
#include "pages/face/preview/FaceCompareIntake.h"
#include "pages/face/preview/IntelligentPreview.h"
#include "pages/face/preview/IntelligentSnapWidget.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "resources/KtResources.h"
#include "tests/common/GuiStallProbe.h"
#include "tests/pages/face/preview/FacePreviewHarness.h"
#include "widgets/KtWidgetKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTextStream>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
// The snapshot number n: a person (type 2) or a vehicle (type 4) of an intelligent camera.
ParlexCompareNotifyWrapperMessage benchSnapshot(int n, const QStringList &uids, int deviceType)
{
    ParlexCompareNotifyMessage notify;
    ParlexSnapTargetSource s;
    s.set_analysis_server_uid("IAU0001");
    s.set_snap_detail_image_url(QStringLiteral("faces/person%1.png")
                                        .arg(1 + n % 6, 4, 10, QLatin1Char('0'))
                                        .toStdString());
    s.set_channel_uid(uids.at(n % uids.size()).toStdString());
    s.set_device_type(deviceType);
    s.set_notification_kind(0);
    s.set_snapshot_type(n % 2 == 0 ? 2 : 4);
    s.set_capture_time("2026-12-16 10:00:00");
    CompareSnapInfo snap;
    snap.set_source(s);
    notify.snapshot_side = snap;
    ParlexCompareNotifyWrapperMessage wrapper;
    wrapper.type_field = 1;
    wrapper.result_list.push_back(notify);
    return wrapper;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    ktInitResources();
    KtWidgetKit::install();
    FaceInstall::install();
    qRegisterMetaType<SnapComparesMessage>();
    if (qEnvironmentVariableIntValue("BENCH_LOG") == 0)
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const int seconds = qEnvironmentVariableIntValue("BENCH_SECONDS") > 0
            ? qEnvironmentVariableIntValue("BENCH_SECONDS")
            : 60;
    const int perSecond = 50;

    PlatformdFixture pd;
    QString error;
    if (!startFacePreviewPlatform(pd, PlatformdFixture::Options(), error)) {
        out << error << "\n";
        return 1;
    }
    QVector<int> channels;
    QStringList uids;
    cameraChannelsOfTypes({18, 16}, 4, channels, uids);
    if (channels.isEmpty()) {
        out << "no intelligent camera channel\n";
        return 1;
    }
    const int deviceType = ZrpClient::instance()
                                   ->getDevicesById(ZrpClient::instance()
                                                            ->getChannelById(channels.first())
                                                            ->get_device_id())
                                   ->get_device_type_id();
    IntelligentSnapConfigParam all;
    all.AllCheck = all.ShowCar = all.ShowPerson = true;
    AppConfigHelper::instance()->setIntelligentSnapConfig(all);

    int persons = 0;
    int cars = 0;
    GuiStallProbe probe;
    std::atomic<int> pushed {0};
    {
        IntelligentPreview page;
        page.resize(1456, 888);
        page.show();
        emit page.startPlay(channels, false);
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

        probe.start();
        const int total = seconds * perSecond;
        std::thread pusher([&] {
            const auto begin = std::chrono::steady_clock::now();
            for (int n = 0; n < total; ++n) {
                std::this_thread::sleep_until(begin +
                                              std::chrono::milliseconds(n * 1000 / perSecond));
                pd.push(QStringLiteral("ParlexCompareNotifyWrapperMessage"),
                        benchSnapshot(n, uids.mid(0, 1), deviceType).toJson());
                pushed = n + 1;
            }
        });
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < seconds * 1000 + 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        probe.stop();
        pusher.join();
        persons = page.snapWidget()->personList()->count();
        cars = page.snapWidget()->carList()->count();
        page.doBeforeClose();
    }
    const int copiesLeft = FaceCompareIntake::liveCopies();
    out << "pushed " << pushed << " snapshots in " << seconds << " s; tiles kept " << persons
        << " persons, " << cars << " vehicles; worst GUI stall " << probe.worstStall() << " ms (at "
        << probe.worstAt() << " ms); heap copies left after close " << copiesLeft << "\n";
    return probe.worstStall() < 100 && copiesLeft == 0 && persons > 0 && cars > 0 ? 0 : 2;
}
