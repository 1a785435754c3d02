// A plate search export of 1,000 records (BENCH_RECORDS) with their plate pictures (200 x 50
// JPEG files, each scaled to 80 x 30 and embedded): the worker's whole job on a thread of its
// own, from start to the saved workbook. Prints the records, whether the workbook was saved,
// the wall time and the workbook's size. Target: within 10 s. Run by hand: bench_platesearch

#include "pages/plates/search/TimeConsumingWork.h"

#include "resources/KtResources.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    ktInitResources();
    const int count = qEnvironmentVariableIntValue("BENCH_RECORDS") > 0
            ? qEnvironmentVariableIntValue("BENCH_RECORDS")
            : 1000;
    QTemporaryDir dir;
    std::vector<SnapInfoRecord> records;
    for (int i = 0; i < count; ++i) {
        QImage plate(200, 50, QImage::Format_RGB32);
        plate.fill(QColor::fromHsv(i % 360, 60, 230));
        QPainter(&plate).drawText(plate.rect(), Qt::AlignCenter, QStringLiteral("KA%1").arg(i));
        const QString file = dir.filePath(QStringLiteral("plate_%1.jpg").arg(i));
        plate.save(file, "JPG");
        SnapInfoRecord r;
        r.set_camera_name("Camera 016");
        r.set_snapshot_time("2026-12-15 10:00:00");
        r.set_plate(QStringLiteral("KA%1").arg(i).toStdString());
        r.set_picture_url(file.toStdString());
        if (i % 2 == 0) {
            r.set_plate_library("Staff");
            r.set_validity_begin("2026-01-01 00:00:00");
            r.set_validity_end("2027-01-01 00:00:00");
        }
        records.push_back(r);
    }
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    auto *worker = new TimeConsumingWork();
    auto *thread = new QThread();
    worker->setFilePath(path);
    worker->setRecords(records);
    // The result crosses from the worker's thread in a queued signal.
    qRegisterMetaType<ExcelSaveResult>();
    ExcelSaveResult result;
    QObject::connect(thread, &QThread::started, worker, &TimeConsumingWork::slot_doLongTimeWork);
    QObject::connect(worker, &TimeConsumingWork::signal_saved, &app,
                     [&result](const ExcelSaveResult &r) { result = r; });
    QObject::connect(worker, &TimeConsumingWork::signal_complete, worker, &QObject::deleteLater);
    QObject::connect(worker, &QObject::destroyed, thread, &QThread::quit);
    QObject::connect(thread, &QThread::finished, &app, &QCoreApplication::quit);
    worker->moveToThread(thread);
    QElapsedTimer clock;
    clock.start();
    thread->start();
    app.exec();
    const qint64 ms = clock.elapsed();
    thread->wait();
    delete thread;
    const bool saved = result.isSaved();
    out << "records " << count << " saved " << (saved ? "yes" : "no") << " ms " << ms << " bytes "
        << QFileInfo(path).size() << " target_ms 10000\n";
    if (!saved)
        out << "not saved: " << result.errorString() << "\n";
    return saved && ms <= 10000 ? 0 : 1;
}
