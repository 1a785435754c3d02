// Face comparisons at 20 per second for 60 s (BENCH_SECONDS) pushed by platformd into the
// visible face-comparison preview with four playing video windows: each comparison's snapshot
// and person picture fetched from the analysis server, then a card, a greeting and a slide.
// Reports the longest stall of a 10 ms GUI timer, the cards shown, and the heap copies left
// after the page closed (must be 0). Run by hand; figures go to the closing note.

#include "media/facecards/CompareWidget.h"
#include "pages/face/FaceInstall.h"
#include "pages/face/preview/AIPreview.h"
#include "pages/face/preview/FaceCompareIntake.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTime>
#include <QTimer>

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
    // Four channels of face cameras.
    QVector<int> channels;
    QStringList uids;
    for (const ParlexDevice &d : client->getDevices()) {
        if (d.get_device_type_id() != 15 && d.get_device_type_id() != 2)
            continue;
        std::vector<ParlexChannel> list;
        client->getChannelsOfDevice(d.get_id(), list);
        for (const ParlexChannel &c : list)
            if (channels.size() < 4) {
                channels << c.get_id();
                uids << QString::fromStdString(c.get_channel_uid());
            }
    }
    if (channels.size() < 4) {
        out << "fewer than four face camera channels\n";
        return 1;
    }

    int copiesLeft = -1;
    int cards = 0;
    qint64 worstStall = 0;
    int sent = 0;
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

        QElapsedTimer tick;
        tick.start();
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 stall = tick.restart() - 10;
            worstStall = qMax(worstStall, stall);
        });
        probe.start(10);

        const int total = seconds * perSecond;
        QElapsedTimer clock;
        clock.start();
        QTimer pusher;
        pusher.setTimerType(Qt::PreciseTimer);
        QObject::connect(&pusher, &QTimer::timeout, [&] {
            const qint64 due = qMin<qint64>(total, clock.elapsed() * perSecond / 1000);
            for (; sent < due; ++sent) {
                ParlexCompareNotifyMessage notify;
                ParlexSnapTargetSource s;
                const QString face = QStringLiteral("faces/person%1.png")
                                             .arg(1 + sent % 6, 4, 10, QLatin1Char('0'));
                s.set_analysis_server_uid("IAU0001");
                s.set_snap_detail_image_url(face.toStdString());
                s.set_channel_uid(uids.at(sent % uids.size()).toStdString());
                s.set_device_type(15);
                s.set_notification_kind(0);
                s.set_snapshot_type(0);
                s.set_recognition_flag(1);
                s.set_capture_time(QTime(0, 0)
                                           .addSecs(sent)
                                           .toString(QStringLiteral("HH:mm:ss"))
                                           .prepend(QStringLiteral("2026-12-15 "))
                                           .toStdString());
                CompareSnapInfo snap;
                snap.set_source(s);
                notify.snapshot_side = snap;
                if (sent % 4 != 0) {
                    ComparePersonInfo person;
                    person.set_person_id(1 + sent % 6);
                    person.set_person_group_id(2);
                    person.set_person_picture_url(face.toStdString());
                    person.set_score(0.9f);
                    notify.compare_info_vec.push_back(person);
                }
                ParlexCompareNotifyWrapperMessage wrapper;
                wrapper.type_field = 1;
                wrapper.result_list.push_back(notify);
                pd.push(QStringLiteral("ParlexCompareNotifyWrapperMessage"), wrapper.toJson());
            }
            if (sent >= total)
                pusher.stop();
        });
        pusher.start(10);
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < seconds * 1000 + 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        probe.stop();
        cards = page.compareWidget()->count();
        // Closed while downloads may still run.
        page.doBeforeClose();
    }
    copiesLeft = FaceCompareIntake::liveCopies();
    out << "pushed " << sent << " comparisons in " << seconds << " s; cards kept " << cards
        << "; worst GUI stall " << worstStall << " ms; heap copies left after close " << copiesLeft
        << "\n";
    return worstStall < 100 && copiesLeft == 0 ? 0 : 2;
}
