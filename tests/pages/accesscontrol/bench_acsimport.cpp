// A 1,000-row import with pictures into one terminal of platformd: the time from start until
// the terminal has reported every person (target: under 30 s). Run by hand.
#include "tests/pages/accesscontrol/AcsTestMain.h"

#include "pages/accesscontrol/ImportTask.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/accesscontrol/AcsTestFiles.h"

#include <QElapsedTimer>

class BenchAcsImport : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

private slots:
    void initTestCase()
    {
        // The settings have to be in the options before start(), which receives them, and the
        // login needs the running server.
        PlatformdFixture::Options options;
        // No scheduled pushes: the terminals stay online and no punch arrives unasked.
        for (const char *key :
             {"Scheduler/CompareMs", "Scheduler/DeviceStateMs", "Scheduler/AlarmMs"})
            options.settings.insert(QLatin1String(key), QStringLiteral("0"));
        QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
    }

    void thousandRows()
    {
        QTemporaryDir dir;
        QList<QVariantList> rows;
        for (int i = 0; i < 1000; ++i) {
            // The 1,000 rows share 50 pictures: rows 0 to 49 write face0.png to face49.png, and
            // row 50 uses face0.png again. The rows hold bare file names, with the pictures in the
            // workbook's own folder.
            const QString name = QStringLiteral("face%1.png").arg(i % 50);
            if (i < 50)
                QVERIFY(acs_test::writePicture(dir.filePath(name), 0, i));
            rows << acs_test::row(QStringLiteral("Bench %1").arg(i),
                                  QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0')),
                                  QString::number(i), name);
        }
        const QString path = dir.filePath(QStringLiteral("bench.xlsx"));
        acs_test::writeWorkbook(path, rows);

        // The task is declared after the temporary folder, so it is destroyed first and the files
        // outlast it.
        ImportTask task;
        task.setFilePath(path);
        task.setDeviceId(49);
        QElapsedTimer clock;
        // The clock starts after the files are written, so preparing them does not count.
        clock.start();
        task.start();
        // The wait allows 120 s, well above the 30 s target, so a slow import still prints its
        // time and counts before the last check fails.
        QTRY_VERIFY_WITH_TIMEOUT(task.isEnded(), 120000);
        const qint64 ms = clock.elapsed();
        qInfo("1000-row import: %lld ms (uploaded %d, written %d, failed %d, write failed %d)", ms,
              task.uploaded(), task.written(), task.failed(), task.writeFailed());
        QCOMPARE(task.written(), 1000);
        QVERIFY2(ms < 30000, "the import took 30 s or more");
    }
};

ACS_TEST_MAIN(BenchAcsImport)
#include "bench_acsimport.moc"
