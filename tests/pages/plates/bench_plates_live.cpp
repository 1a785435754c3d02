// Plate recognitions at 20 per second for 60 s (BENCH_SECONDS) into the visible recognition
// page: each one's scene and plate picture "downloaded" (copied into the picture cache) and
// reported back as transfer events, then shown as a row and in the details panel.
// Prints the recognitions sent and the time they took, the GUI thread's CPU time as a share of
// the wall time (the copies included, which a real download does on its own thread) and the rows
// at the end. Target: the GUI thread busy under 20 % of the time, as on the live attendance
// page. Run by hand: bench_plates_live

#include "app/events/FileTransStateEvent.h"
#include "pages/plates/recognition/LicensePlateRecognition.h"
#include "resources/KtResources.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/table/KtTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <ctime>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    ktInitResources();
    KtWidgetKit::install();
    if (qEnvironmentVariableIntValue("BENCH_LOG") == 0)
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const int seconds = qEnvironmentVariableIntValue("BENCH_SECONDS") > 0
            ? qEnvironmentVariableIntValue("BENCH_SECONDS")
            : 60;
    const int perSecond = 20;

    QTemporaryDir dir;
    const QString scene = dir.filePath(QStringLiteral("scene.jpg"));
    const QString plate = dir.filePath(QStringLiteral("plate.jpg"));
    QImage(960, 540, QImage::Format_RGB32).save(scene, "JPG");
    QImage(200, 50, QImage::Format_RGB32).save(plate, "JPG");

    LicensePlateRecognition page;
    page.resize(1400, 800);
    page.show();
    int taskId = 0;
    page.setHandleLookup([](const QString &) { return 5L; });
    page.setTaskQueue([&](long, const QList<QPair<QString, QString>> &files, QObject *receiver,
                          void *userData) {
        ++taskId;
        for (int i = 0; i < files.size(); ++i) {
            QFile::copy(i == 0 ? scene : plate, files.at(i).first);
            QCoreApplication::postEvent(receiver,
                                        new FileTransStateEvent(0, taskId, files.size(), i + 1,
                                                                i + 1 == files.size(), 100, 0,
                                                                userData));
        }
        return taskId;
    });

    ParlexSnapTargetSource source;
    source.set_snapshot_type(3);
    source.set_analysis_server_uid("IAU0001");
    source.set_snap_detail_image_url("plates/scene_01.jpg");
    source.set_second_picture_name("plates/plate_01.jpg");
    source.set_capture_time("2026-12-16 01:02:03");
    CompareSnapInfo snap;
    snap.set_source(source);

    auto threadCpuNs = [] {
        timespec ts {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    };
    const qint64 cpuStart = threadCpuNs();
    int sent = 0;
    QElapsedTimer wall;
    wall.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ParlexCompareNotifyMessage notify;
        CompareFaceAttr attributes;
        attributes.set_field_6_carried(QStringLiteral("KB%1").arg(sent).toStdString());
        snap.set_face_attributes(attributes);
        notify.snapshot_side = snap;
        page.processCompareNotify(notify);
        if (++sent >= seconds * perSecond)
            app.quit();
    });
    tick.start(1000 / perSecond);
    app.exec();
    const double share = 100.0 * double(threadCpuNs() - cpuStart) / double(wall.nsecsElapsed());
    out << "recognitions " << sent << " in " << wall.elapsed() << " ms; GUI busy "
        << QString::number(share, 'f', 1) << " %; rows " << page.tableView()->rowCount() << "\n";
    return page.tableView()->rowCount() == LicensePlateRecognition::kMaxRows && share < 20.0 ? 0
                                                                                             : 1;
}
