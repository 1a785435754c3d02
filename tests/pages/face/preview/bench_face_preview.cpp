// Face comparisons at 20 per second for 60 s (BENCH_SECONDS) pushed by platformd into the
// visible face-comparison preview with four playing video windows: each comparison's snapshot
// and person picture fetched from the analysis server, then a card and a greeting.
// Prints the comparisons pushed, the cards kept, the longest stall of a 10 ms GUI timer (and
// when it came) and the heap copies left after the page closed. Targets: no stall over 100 ms,
// no copy left. Run by hand (under Xvfb): bench_face_preview

#include "media/facecards/CompareWidget.h"
#include "pages/face/FaceInstall.h"
#include "pages/face/preview/AIPreview.h"
#include "pages/face/preview/FaceCompareIntake.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "resources/KtResources.h"
#include "tests/common/GuiStallProbe.h"
#include "tests/pages/face/preview/FacePreviewHarness.h"
#include "widgets/KtWidgetKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTime>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
// The comparison number n: a face camera's snapshot, a registered person in three of four.
ParlexCompareNotifyWrapperMessage benchComparison(int n, const QStringList &uids)
{
    ParlexCompareNotifyMessage notify;
    ParlexSnapTargetSource s;
    const QString face =
            QStringLiteral("faces/person%1.png").arg(1 + n % 6, 4, 10, QLatin1Char('0'));
    s.set_analysis_server_uid("IAU0001");
    s.set_snap_detail_image_url(face.toStdString());
    s.set_channel_uid(uids.at(n % uids.size()).toStdString());
    s.set_device_type(15);
    s.set_notification_kind(0);
    s.set_snapshot_type(0);
    s.set_recognition_flag(1);
    s.set_capture_time(QTime(0, 0)
                               .addSecs(n)
                               .toString(QStringLiteral("HH:mm:ss"))
                               .prepend(QStringLiteral("2026-12-15 "))
                               .toStdString());
    CompareSnapInfo snap;
    snap.set_source(s);
    notify.snapshot_side = snap;
    if (n % 4 != 0) {
        ComparePersonInfo person;
        person.set_person_id(1 + n % 6);
        person.set_person_group_id(2);
        person.set_person_picture_url(face.toStdString());
        person.set_score(0.9f);
        notify.compare_info_vec.push_back(person);
    }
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
    const int perSecond = 20;

    PlatformdFixture pd;
    QString error;
    if (!startFacePreviewPlatform(pd, PlatformdFixture::Options(), error)) {
        out << error << "\n";
        return 1;
    }
    QVector<int> channels;
    QStringList uids;
    faceCameraChannels(4, channels, uids);
    if (channels.size() < 4) {
        out << "fewer than four face camera channels\n";
        return 1;
    }

    int cards = 0;
    GuiStallProbe probe;
    std::atomic<int> pushed {0};
    {
        AIPreview page;
        page.resize(1400, 850);
        page.show();
        page.initForm();
        page.setSpeechSink([](const QString &) {});
        emit page.startPlay(channels, false);
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

        probe.start();

        // The harness pushes from a thread of its own: its control calls to platformd block,
        // and only the client's own work is to show in the GUI thread's stalls.
        const int total = seconds * perSecond;
        std::thread pusher([&] {
            const auto begin = std::chrono::steady_clock::now();
            for (int n = 0; n < total; ++n) {
                std::this_thread::sleep_until(begin +
                                              std::chrono::milliseconds(n * 1000 / perSecond));
                pd.push(QStringLiteral("ParlexCompareNotifyWrapperMessage"),
                        benchComparison(n, uids).toJson());
                pushed = n + 1;
            }
        });
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < seconds * 1000 + 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        probe.stop();
        pusher.join();
        cards = page.compareWidget()->count();
        // Closed while downloads may still run.
        page.doBeforeClose();
    }
    const int copiesLeft = FaceCompareIntake::liveCopies();
    out << "pushed " << pushed << " comparisons in " << seconds << " s; cards kept " << cards
        << "; worst GUI stall " << probe.worstStall() << " ms (at " << probe.worstAt()
        << " ms); heap copies left after close " << copiesLeft << "\n";
    return probe.worstStall() < 100 && copiesLeft == 0 ? 0 : 2;
}
