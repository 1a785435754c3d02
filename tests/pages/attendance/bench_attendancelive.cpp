// Figures of the live attendance page under a steady stream of recognitions: 10 a second
// (sign-ins of registered persons and strangers in turn) for a minute by default, each
// downloaded at once from a fake transfer queue, shown as a card and a strip slide and
// greeted with speech on. Reported: the GUI thread's processor time against the wall clock
// (target: under 20 %) and the resident memory after the first ten seconds and at the end
// (target: flat). First argument: the run's length in seconds.

#include "app/events/FileTransStateEvent.h"
#include "media/facecards/CompareWidget.h"
#include "pages/attendance/live/AttendanceVideo.h"
#include "resources/KtResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <ctime>
#include <unistd.h>

namespace {

double mainThreadCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

ParlexCompareNotifyMessage benchNotify(int n)
{
    ParlexSnapTargetSource source;
    source.set_device_type(15);
    source.set_show_flag(0);
    source.set_result_kind(2);
    source.set_attendance_kind(2);
    source.set_analysis_server_uid("IAU0001");
    source.set_snap_detail_image_url("/snap/bench-" + std::to_string(n) + ".jpg");
    source.set_capture_time(QDateTime::currentDateTime()
                                    .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                    .toStdString());
    ParlexCompareNotifyMessage notify;
    notify.snapshot_side.set_source(source);
    if (n % 2 == 0) {
        ComparePersonInfo person;
        person.set_person_id(100 + n % 50);
        person.set_person_picture_url("/persons/bench-" + std::to_string(n % 50) + ".jpg");
        ParlexArchive archive;
        archive.set_name("Person " + std::to_string(n % 50));
        person.set_archive(archive);
        notify.compare_info_vec.push_back(person);
    }
    return notify;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ktInitResources();
    QTextStream out(stdout);
    const int seconds = argc > 1 ? qMax(12, QString::fromLocal8Bit(argv[1]).toInt()) : 60;

    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("face.png"));
    QImage face(320, 400, QImage::Format_RGB32);
    face.fill(Qt::darkCyan);
    face.save(picture);

    AttendanceVideo page;
    AppConfigAttendance parm;
    parm.displayModeType = 1;
    parm.Stranger = true;
    parm.signInName = true;
    parm.signInTime = true;
    parm.signInSuffix = true;
    parm.signInSuffixStr = QStringLiteral("welcome");
    parm.periodStranger = 1;
    parm.strangerSuffix = true;
    parm.strangerSuffixStr = QStringLiteral("hello");
    page.setPreviewParm(parm);
    page.resize(1600, 900);
    page.show();
    page.initPictureFlow();
    page.setHandleLookup([](const QString &) { return 5L; });
    int tasks = 0;
    page.setTaskQueue([&](long, const QList<QPair<QString, QString>> &files, QObject *receiver,
                          void *data) {
        // Every file arrives at once.
        for (const auto &file : files)
            if (!file.first.startsWith(QLatin1Char(':')) && !QFile::exists(file.first))
                QFile::copy(picture, file.first);
        const int id = ++tasks;
        QCoreApplication::postEvent(
                receiver,
                new FileTransStateEvent(0, id, files.size(), files.size(), true, 100, 0, data));
        return id;
    });

    int sent = 0;
    QTimer feed;
    feed.setInterval(100);
    QObject::connect(&feed, &QTimer::timeout,
                     [&] { page.processCompareNotify(benchNotify(sent++)); });
    long rssAtTen = -1;
    double cpuAtStart = 0;
    QElapsedTimer wall;
    QTimer::singleShot(10000, [&] { rssAtTen = residentKiB(); });
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    cpuAtStart = mainThreadCpuSeconds();
    wall.start();
    feed.start();
    app.exec();
    const double busy = (mainThreadCpuSeconds() - cpuAtStart) / (double(wall.elapsed()) / 1000.0);
    const long rssEnd = residentKiB();
    out << "recognitions sent: " << sent << " in " << wall.elapsed() << " ms, downloads " << tasks
        << ", cards shown " << page.compareWidget()->count() << "\n";
    out << "GUI thread busy: " << QString::number(busy * 100.0, 'f', 1) << " % (target < 20 %)\n";
    out << "resident memory: " << rssAtTen << " KiB after 10 s, " << rssEnd << " KiB at the end ("
        << (rssEnd - rssAtTen) << " KiB more; target flat)\n";
    return 0;
}
