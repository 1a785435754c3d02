// Folder zip wrapper over the utility library.
#include "widgets/helpers/ZipAndUnzip.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

// Runs ZipAndUnzip on real files in temporary folders: a round trip that packs on a worker thread
// and unpacks on the test's own thread, and a table of jobs that must be refused. A job gets its
// paths through setPath() first and then reports its outcome by signalFinished(bool), once per
// run. The refused jobs must also return false from the call itself.
class TstKit2Zip : public QObject
{
    Q_OBJECT

private:
    // The function returns void because QVERIFY leaves by a plain return. That return ends only
    // this helper: the test is marked as failed, but its caller runs on.
    static void writeFile(const QString &path, const QByteArray &data)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    // A file that can't be opened reads as empty, which never equals the non-empty contents the
    // test expects.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void zipThenUnzipOnWorkerThread()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString folder = temp.filePath(QStringLiteral("Log"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
        writeFile(folder + QStringLiteral("/a.log"), "first log\n");
        writeFile(folder + QStringLiteral("/sub/b.log"), QByteArray(5000, 'x'));
        const QString archive = temp.filePath(QStringLiteral("export.zip"));

        QThread thread;
        auto job = std::make_unique<ZipAndUnzip>(this);
        // The job was given this object, yet it must have no parent: moveToThread() refuses an
        // object that has one.
        QVERIFY(!job->parent());
        QList<bool> finished;
        // With this object as context and a queued connection, the lambda runs on the test's
        // thread, so the list is never touched by the worker.
        connect(
                job.get(), &ZipAndUnzip::signalFinished, this,
                [&finished](bool ret) { finished << ret; }, Qt::QueuedConnection);
        connect(&thread, &QThread::started, job.get(), &ZipAndUnzip::zipFileToDirectory);
        job->moveToThread(&thread);
        // The paths are set before the thread starts, so the direct call can't run alongside the
        // job.
        job->setPath(folder, archive);
        thread.start();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        thread.quit();
        // Once the thread has ended, the job can be read directly below, and the QThread may be
        // destroyed; destroying a running one aborts the program.
        QVERIFY(thread.wait(30000));
        QCOMPARE(finished.first(), true);
        QVERIFY(QFile::exists(archive));
        // The library got backslashes.
        QVERIFY(job->sourcePath().contains(QLatin1Char('\\')));
        QVERIFY(!job->sourcePath().contains(QLatin1Char('/')));

        const QString out = temp.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        ZipAndUnzip unzip;
        QSignalSpy unzipped(&unzip, &ZipAndUnzip::signalFinished);
        unzip.setPath(archive, out);
        QVERIFY(unzip.unzipFileToDirectory());
        // Job and spy share this thread, so the signal is already counted when the call returns.
        QCOMPARE(unzipped.count(), 1);
        // Entries are stored relative to the packed folder: a.log lands directly in out, not in
        // out/Log.
        QCOMPARE(readFile(out + QStringLiteral("/a.log")), QByteArray("first log\n"));
        QCOMPARE(readFile(out + QStringLiteral("/sub/b.log")), QByteArray(5000, 'x'));
    }

    void refusedJobs_data()
    {
        QTest::addColumn<bool>("zip");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::newRow("zip, empty source") << true << QString() << QStringLiteral("x.zip");
        QTest::newRow("zip, empty target") << true << QStringLiteral("@dir") << QString();
        QTest::newRow("zip, missing source")
                << true << QStringLiteral("@dir/none") << QStringLiteral("@dir/x.zip");
        // One name of 300 bytes is over the 255 that common file systems allow, so the target
        // can't be created.
        QTest::newRow("zip, target of 300 bytes")
                << true << QStringLiteral("@dir")
                << QStringLiteral("@dir/") + QString(300, QLatin1Char('t'));
        QTest::newRow("unzip, folder as archive")
                << false << QStringLiteral("@dir") << QStringLiteral("@dir");
        QTest::newRow("unzip, missing target folder")
                << false << QStringLiteral("@dir/file.zip") << QStringLiteral("@dir/missing");
        QTest::newRow("unzip, not an archive")
                << false << QStringLiteral("@dir/file.zip") << QStringLiteral("@dir");
        QTest::newRow("unzip, target of 300 bytes")
                << false << QStringLiteral("@dir/file.zip")
                << QStringLiteral("@dir/") + QString(300, QLatin1Char('t'));
    }
    void refusedJobs()
    {
        QFETCH(bool, zip);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QTemporaryDir temp;
        writeFile(temp.filePath(QStringLiteral("file.zip")), "not a zip");
        // The table is built before the temporary folder exists, so its rows carry @dir as a
        // placeholder that is filled in here.
        source.replace(QStringLiteral("@dir"), temp.path());
        target.replace(QStringLiteral("@dir"), temp.path());
        ZipAndUnzip job;
        QSignalSpy finished(&job, &ZipAndUnzip::signalFinished);
        job.setPath(source, target);
        QVERIFY(!(zip ? job.zipFileToDirectory() : job.unzipFileToDirectory()));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).toBool(), false);
        QVERIFY(!QFile::exists(temp.filePath(QStringLiteral("x.zip"))));
    }
};

QTEST_MAIN(TstKit2Zip)
#include "tst_folderzip.moc"
