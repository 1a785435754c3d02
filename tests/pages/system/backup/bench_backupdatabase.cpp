// Figures of a database backup on a large store: 10,000 channels and 100,000 log entries.
// Prints how long the backup takes (request to archive in place) and the slowest round trip
// of small requests sent meanwhile. Targets: under 5 s, round trips under 50 ms.
#include "platform/parlex/generated/ParlexSystem.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "platform/zrp/ZrpSdk.h"
#include "tests/common/PlatformdFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

// Runs a seeded platform server, stops it to fill its database, restarts it and times one backup.
// A single thread both waits for the archive and sends the small requests, so the two figures
// describe the same period. They are printed and not asserted: a slow run passes, while a failing
// request, a store too small or an archive that never appears fails.
class BenchBackupDatabase : public QObject
{
    Q_OBJECT

private slots:
    void backupOfALargeStore()
    {
        PlatformdFixture pd;
        PlatformdFixture::Options options;
        // Together these ask for 157 * 64 = 10048 channels, just over the 10000 that the count
        // further down insists on.
        options.settings.insert(QStringLiteral("Seed/ExtraRecorders"), QStringLiteral("157"));
        options.settings.insert(QStringLiteral("Seed/ExtraRecorderChannels"), QStringLiteral("64"));
        options.startTimeoutMs = 120000;
        QVERIFY2(pd.start(options), qPrintable(pd.errorString()));

        // The log entries go straight into the stopped server's database.
        pd.stop();
        {
            // db and both queries live in this block, because a connection may be removed by name
            // once no QSqlDatabase or QSqlQuery object uses it.
            QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            db.setDatabaseName(QDir(pd.dataDir()).filePath(QStringLiteral("platform.db")));
            QVERIFY(db.open());
            // Without one transaction around the loop, SQLite would commit each of the 100000 rows
            // separately, which takes far longer.
            QVERIFY(db.transaction());
            QSqlQuery q(db);
            QVERIFY(q.prepare(QStringLiteral(
                    "INSERT OR REPLACE INTO records (kind, id, body) VALUES ('ParlexLog', ?, ?)")));
            // Entry 3725 gets minute 62 % 60 = 2, second 5 and type 3725 % 12 + 1 = 6, so its time
            // is 10:02:05. The times start over after 3600 entries.
            for (int i = 1; i <= 100000; ++i) {
                q.addBindValue(i);
                q.addBindValue(
                        QStringLiteral("{\"create_time\":\"2026-12-01 10:%1:%2\",\"log_note\":"
                                       "\"entry %3 of the benchmark\",\"type_option_id\":%4,"
                                       "\"user_name\":\"admin\"}")
                                .arg((i / 60) % 60, 2, 10, QLatin1Char('0'))
                                .arg(i % 60, 2, 10, QLatin1Char('0'))
                                .arg(i)
                                .arg(i % 12 + 1));
                QVERIFY(q.exec());
            }
            QVERIFY(db.commit());
            QSqlQuery channels(db);
            QVERIFY(channels.exec(
                    QStringLiteral("SELECT COUNT(*) FROM records WHERE kind = 'ParlexChannel'")));
            QVERIFY(channels.next());
            qInfo("store: %d channels, 100000 log entries", channels.value(0).toInt());
            QVERIFY(channels.value(0).toInt() >= 10000);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
        QVERIFY2(pd.restart(), qPrintable(pd.errorString()));

        long handle = 0, userId = 0;
        std::string cmu;
        QCOMPARE(ZRP_Login(pd.host(), pd.centralPort(), pd.adminUser(), pd.adminPassword(), &handle,
                           &userId, &cmu),
                 0);
        ParlexBackupDatabaseRequestMessage req;
        req.backup_kind = 2;
        ParlexBackupDatabaseResponseMessage resp;
        QElapsedTimer clock;
        // Started before the request, so the backup's own round trip counts as part of its time.
        clock.start();
        QCOMPARE(ZRP_SendReqAndRecvResp(handle, &req, &resp), 0);
        QString rel = QString::fromStdString(resp.string_field);
        // The path comes with backslashes, which are ordinary name characters outside Windows.
        rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString archive = QDir(pd.filesDir()).filePath(rel);

        qint64 slowest = 0;
        int trips = 0;
        // The limit of 120 s turns a backup that never lands into a failed check below instead of
        // an endless loop.
        while (!QFile::exists(archive) && clock.elapsed() < 120000) {
            ParlexGetOrgaRequestMessage orgas;
            ParlexGetOrgaResponseMessage orgasResp;
            QElapsedTimer trip;
            trip.start();
            QCOMPARE(ZRP_GetOrgas(handle, &orgas, &orgasResp), 0);
            slowest = qMax(slowest, trip.elapsed());
            ++trips;
            // The pause comes after the trip was measured, so it lengthens the total by a few
            // milliseconds at most but never a round trip.
            QThread::msleep(5);
        }
        const qint64 took = clock.elapsed();
        QVERIFY(QFile::exists(archive));
        qInfo("database backup: %lld ms, archive %lld bytes; %d round trips meanwhile, slowest "
              "%lld ms (targets: 5000 ms, 50 ms)",
              took, QFileInfo(archive).size(), trips, slowest);
        ZRP_Logout("", handle);
    }
};

QTEST_GUILESS_MAIN(BenchBackupDatabase)
#include "bench_backupdatabase.moc"
