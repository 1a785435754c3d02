// Backup and restore end to end against platformd: the dialogs drive the real requests,
// notifications and transfers; the checks read the platform through connections of their own.

#include "app/i18n/AppLanguageTr.h"
#include "pages/system/backup/BackupDataDialog.h"
#include "pages/system/backup/BackupDataDialogForm.h"
#include "pages/system/backup/RecoveryBackupDialog.h"
#include "pages/system/backup/RecoveryBackupDialogForm.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "platform/utility/ParlexFileZipPath.h"
#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpTypes.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"
#include "serverlink/servers/CuZRPClientServerManager.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/system/backup/BackupTestMain.h"
#include "tests/platform/xlsx/StoredZip.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <atomic>

namespace {
QString backupText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Opens a raw SDK session for the length of a scope. The constructor cannot return the login
// result, so it stays in code, and the tests compare that with 0 before they use handle. The
// destructor logs out only a positive handle, so a refused login that left it at 0 sends no
// logout.
struct Login
{
    long handle = 0;
    long userId = 0;
    int code = 0;
    Login(const PlatformdFixture &pd, const std::string &user, const std::string &password)
    {
        std::string cmu;
        code = ZRP_Login(pd.host(), pd.centralPort(), user, password, &handle, &userId, &cmu);
    }
    ~Login()
    {
        if (handle > 0)
            ZRP_Logout("", handle);
    }
};

// A failed request gives a list holding one marker text, so it cannot pass for a platform without
// organizations. The names are sorted so that two snapshots compare equal whatever order the
// replies came in.
QStringList orgaNames(long handle)
{
    ParlexGetOrgaRequestMessage req;
    ParlexGetOrgaResponseMessage resp;
    QStringList names;
    if (ZRP_GetOrgas(handle, &req, &resp) != 0)
        return {QStringLiteral("<request failed>")};
    for (const ParlexGroup &g : resp.getOrga())
        names << QString::fromStdString(g.get_group_name());
    names.sort();
    return names;
}

// Adds an organization below the one with id 1, under a fixed code. It counts as added only when
// the request returned 0 and the response also carries a positive id.
bool addOrga(long handle, const std::string &name)
{
    ParlexGroup g;
    g.set_group_name(name);
    g.set_group_code("001009");
    g.set_group_parent_id(1);
    ParlexAddOrgaRequestMessage add;
    add.setOrga(g);
    ParlexAddOrgaResponseMessage added;
    return ZRP_AddOrga(handle, &add, &added) == 0 && added.getID() > 0;
}

// Reads a database file directly, past the platform. A file that does not open or a query that
// fails gives -1, which stays distinct from 0, an existing table without records of that kind.
int countRecords(const QString &dbPath, const QString &kind)
{
    int n = -1;
    {
        // The connection and its query live in this inner block so that both are destroyed before
        // removeDatabase. Qt warns about a connection that is still in use at that point. Removing
        // it also frees the fixed name "check" for the next call.
        QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(dbPath);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM records WHERE kind = ?"));
            q.addBindValue(kind);
            if (q.exec() && q.next())
                n = q.value(0).toInt();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return n;
}

// Builds a manifest in which only the kind varies. The failing-restore rows pass 2 where the
// manifest itself should be acceptable and 9 where the manifest is what the platform has to
// refuse.
QByteArray manifest(int kind)
{
    return QJsonDocument(QJsonObject {{"format", "platformd-backup"},
                                      {"kind", kind},
                                      {"schema", 1},
                                      {"time", "2026-12-14T10:00:00Z"}})
            .toJson();
}

// Replaces whatever the path held before. A short write counts as a failure, and the file is
// closed when f leaves scope, so the dialog or the upload that follows opens a complete file.
bool writeBackupFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A missing file and an empty one both read as an empty array. The callers notice it in their next
// check: an empty manifest parses to kind 0 instead of 2, and an empty database fails the size
// check.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// The slots run in the order of their declaration and build on each other. databaseBackupDownloads
// fills m_databaseZip and m_remoteBackup; the refused operator needs the second and both restore
// tests need the first. The failing restores leave organizations named "Kept ..." behind, which
// the final, successful restore must make disappear. Moving a slot or running a later one alone
// breaks this chain.
class TestBackupPlatform : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;
    QTemporaryDir m_dir;
    QString m_databaseZip; ///< kind 2 backup downloaded by the dialog
    QString m_remoteBackup; ///< its name on the server
    // Counts calls of the quit handler set in initTestCase. It must still be 0 after each failed
    // restore, since a restore that changed nothing gives no reason to leave the client.
    int m_quits = 0;

    /// Runs a restore through the dialog; true when the platform reported 100.
    bool restoreThroughDialog(const QString &file, QString *tip)
    {
        RecoveryBackupDialog dialog(nullptr);
        dialog.openDialog();
        dialog.setFilePath(file);
        // The spy has to exist before the click, because progress reported while the click is
        // being handled would otherwise be lost.
        QSignalSpy progress(CuZRPClientServerManager::instance(),
                            &CuZRPClientServerManager::signalRestoreProcessChanged);
        QTest::mouseClick(dialog.form()->pushButtonBeginRecovery, Qt::LeftButton);
        // Done once Begin is usable again (a failure) or the countdown runs (a success).
        const bool ended = QTest::qWaitFor(
                [&] {
                    return dialog.form()->pushButtonBeginRecovery->isEnabled() ||
                            dialog.isCountingDown();
                },
                60000);
        *tip = dialog.form()->labelTip->text();
        // A timeout returns false just as a failure does. failedRestoreChangesNothing tells the
        // two apart by comparing the tip with the expected failure text, which is why the tip is
        // copied out before this return.
        if (!ended)
            return false;
        // A failure never leaves the bar where the platform's check stopped.
        if (!dialog.isCountingDown() && dialog.form()->progressBarRecovery->value() != 0)
            return true;
        // The true returned just above, for a failure with a bar that is not at 0, makes the
        // caller that expects false fail its check. For a success the countdown alone is not
        // enough: at least one progress signal must have arrived and the last one must carry 100.
        if (dialog.isCountingDown())
            return !progress.isEmpty() && progress.last().at(0).toInt() == 100;
        return false;
    }

    /// Waits for a backup of that kind started on the raw connection to land in the store.
    QString waitForServerBackup(const QString &remote)
    {
        // The platform names its files with backslashes, while the check looks in a local
        // directory, so "backup\2_x.zip" becomes "backup/2_x.zip" below filesDir. The result is
        // empty if the file does not appear within 60 seconds. Existence shows that the archive is
        // in place, not that the job has ended, so callers wait a little longer.
        QString rel = remote;
        rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString path = QDir(m_pd.filesDir()).filePath(rel);
        return QTest::qWaitFor([&] { return QFile::exists(path); }, 60000) ? path : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Both handlers are replaced before the first login. The restart handler does nothing and
        // the quit handler only counts, so a successful restore does not end the test process
        // while checks are still due.
        ZrpClient::setRestartHandler([] {});
        RecoveryBackupDialog::setQuitHandler([this] { ++m_quits; });
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
    }

    // Runs after each test function and each data row, even when a check in it failed. A fault
    // step armed for one failing restore is therefore replaced before the next row starts.
    void cleanup() { m_pd.control(QJsonObject {{"cmd", "backupFault"}, {"step", ""}}); }

    void databaseBackupDownloads()
    {
        BackupDataDialog dialog(nullptr);
        const BackupDataDialogForm *f = dialog.form();
        dialog.openDialog();
        f->comboBoxBackupType->setCurrentIndex(1); // database
        f->lineEditBackupPath->setText(m_dir.path());
        QSignalSpy progress(CuZRPClientServerManager::instance(),
                            &CuZRPClientServerManager::signalBackupProcessChanged);
        QTest::mouseClick(f->pushButtonBackup, Qt::LeftButton);
        // The name must be known as soon as the click returns, so the request has been answered
        // inside the click. The leading "2_" shows that the combo box choice reached the platform
        // as kind 2. On a failure the tip is printed, as it holds the dialog's own reason.
        QVERIFY2(dialog.backupFile().startsWith(QStringLiteral("backup\\2_")),
                 qPrintable(f->labelTip->text()));
        QTRY_COMPARE_WITH_TIMEOUT(f->labelTip->text(), backupText("TK_BackupFinish"), 60000);
        QVERIFY(progress.size() >= 2);
        // Starting at -1 lets a first report of 0 pass. Reports may repeat but not fall: 0, 40,
        // 40, 100 is accepted, while 0, 40, 30, 100 fails at 30. The last one must be 100.
        int last = -1;
        for (const QList<QVariant> &p : progress) {
            QVERIFY(p.at(0).toInt() >= last);
            last = p.at(0).toInt();
        }
        QCOMPARE(last, 100);
        m_remoteBackup = dialog.backupFile();
        m_databaseZip = dialog.localFile();
        // Canonical paths are compared because the temporary directory may be reached through a
        // symbolic link, which would make equal places differ as text.
        QCOMPARE(QFileInfo(m_databaseZip).dir().canonicalPath(),
                 QDir(m_dir.path()).canonicalPath());

        // The archive holds its manifest and the seeded records.
        QTemporaryDir unpacked;
        ParlexFileZipPath zip;
        QByteArray target = unpacked.path().toUtf8();
        QCOMPARE(zip.unzipFileToDirectory(m_databaseZip.toUtf8().constData(), target.data()), 0);
        const QJsonObject m =
                QJsonDocument::fromJson(readFile(QDir(unpacked.path()).filePath("manifest.json")))
                        .object();
        QCOMPARE(m.value("kind").toInt(), 2);
        QCOMPARE(m.value("schema").toInt(), 1);
        Login admin(m_pd, m_pd.adminUser(), m_pd.adminPassword());
        QCOMPARE(admin.code, 0);
        // The number of organization records in the downloaded database is compared with what the
        // running platform lists now. This holds only while no organization is added between the
        // backup and this request.
        QCOMPARE(countRecords(QDir(unpacked.path()).filePath("platform.db"), "ParlexGroup"),
                 orgaNames(admin.handle).size());
        QVERIFY(!QDir(unpacked.path()).exists("pictures"));
    }

    void secondBackupWhileOneRunsIsRefused()
    {
        Login admin(m_pd, m_pd.adminUser(), m_pd.adminPassword());
        QCOMPARE(admin.code, 0);
        // Both requests leave at once; the second finds the first running.
        struct Result
        {
            // The counters are atomic so that the callback may count on whichever thread the SDK
            // runs it while the test polls them.
            std::atomic<int> calls {0};
            std::atomic<int> busy {0};
            std::atomic<int> served {0};
        } result;
        // The callback owns the response and deletes it; a null one, as an error may bring, is
        // harmless to delete. calls is raised last, so once the test reads 2 there, served and
        // busy already have their final values.
        auto callback = [](long, int code, ParlexResponseMessage *response, void *user) -> int {
            auto *r = static_cast<Result *>(user);
            if (response && code == 0)
                ++r->served;
            else if (code == ZRP_ERR_BUSY)
                ++r->busy;
            delete response;
            ++r->calls;
            return 1;
        };
        ParlexBackupDatabaseRequestMessage first;
        first.backup_kind = 1;
        ParlexBackupDatabaseRequestMessage second;
        second.backup_kind = 2;
        long h1 = 0, h2 = 0;
        QCOMPARE(ZRP_AsyncMessageReq(admin.handle, &first, callback, &h1, &result, 30), 0);
        QCOMPARE(ZRP_AsyncMessageReq(admin.handle, &second, callback, &h2, &result, 30), 0);
        QTRY_COMPARE_WITH_TIMEOUT(result.calls.load(), 2, 30000);
        // Which of the two requests wins is left open. What counts is that exactly one is served
        // and the other is answered with the busy code rather than queued or dropped.
        QCOMPARE(result.served.load(), 1);
        QCOMPARE(result.busy.load(), 1);
        // The full backup ends, with the pictures, and the next one is accepted again.
        const long handle = admin.handle;
        ParlexBackupDatabaseResponseMessage resp;
        // The accepted backup may still be running, so a request of kind 4 is repeated with a
        // fresh message until one returns 0. The response of that accepted attempt names the file
        // awaited next.
        QVERIFY(QTest::qWaitFor(
                [handle, &resp] {
                    ParlexBackupDatabaseRequestMessage again;
                    again.backup_kind = 4;
                    return ZRP_SendReqAndRecvResp(handle, &again, &resp) == 0;
                },
                60000));
        // That one ends too before the next test restores.
        QVERIFY(!waitForServerBackup(QString::fromStdString(resp.string_field)).isEmpty());
        // The archive can be visible slightly before its job is over, and a job still running
        // would refuse the next request.
        QTest::qWait(300);
    }

    void operatorIsRefused()
    {
        Login op(m_pd, m_pd.operatorUser(), m_pd.operatorPassword());
        QCOMPARE(op.code, 0);
        ParlexBackupDatabaseRequestMessage backup;
        backup.backup_kind = 2;
        ParlexBackupDatabaseResponseMessage backupResp;
        QCOMPARE(ZRP_SendReqAndRecvResp(op.handle, &backup, &backupResp),
                 int(ZRP_ERR_NO_PRIVILEGE));
        ParlexRestoreBackupDatabaseRequestMessage restore;
        // This test does not create an archive of that name. Expecting the privilege code, not a
        // complaint about the file, requires the user's rights to be judged first.
        restore.setURL("ParlexDatabase\\x.zip");
        ParlexRestoreBackupDatabaseResponseMessage restoreResp;
        QCOMPARE(ZRP_SendReqAndRecvResp(op.handle, &restore, &restoreResp),
                 int(ZRP_ERR_NO_PRIVILEGE));

        auto noCallback = [](long, long, ZRPFileTransferState, long long, void *) { return 0; };
        // The download has to name a backup that really exists on the server; otherwise the
        // refusal could simply mean a missing file. The local target must not appear either, so a
        // refused open leaves no empty file behind.
        QVERIFY(!m_remoteBackup.isEmpty());
        long transfer = 0;
        long long size = 0;
        const QString local = QDir(m_dir.path()).filePath("stolen.zip");
        QVERIFY(ZRP_downloadFileOpen(op.handle, local.toStdString(), m_remoteBackup.toStdString(),
                                     noCallback, nullptr, &transfer, &size) != 0);
        QVERIFY(!QFile::exists(local));
        const QString mine = QDir(m_dir.path()).filePath("mine.zip");
        QVERIFY(writeBackupFile(mine, "not much"));
        QVERIFY(ZRP_uploadFileOpen(op.handle, mine.toStdString(), "ParlexDatabase\\mine.zip",
                                   noCallback, nullptr, &transfer) != 0);
        QVERIFY(!QFile::exists(QDir(m_pd.filesDir()).filePath("ParlexDatabase/mine.zip")));
    }

    // An empty knob arms no fault, so the archive itself must cause the failure; the other rows
    // use a good archive and let the platform fail at the named step. Unreadable, escaping or
    // foreign archives give -2, a damaged database or a fault after unpacking gives -3, and a
    // fault inside the swap gives -4.
    void failedRestoreChangesNothing_data()
    {
        QTest::addColumn<QString>("archive"); // "database", "log" or a made-up one
        QTest::addColumn<QString>("knob");
        QTest::addColumn<int>("reason"); // the failure the platform reports
        QTest::newRow("corrupt zip") << "corrupt"
                                     << "" << -2;
        QTest::newRow("damaged database") << "damaged"
                                          << "" << -3;
        QTest::newRow("escaping entry") << "escaping"
                                        << "" << -2;
        QTest::newRow("unknown manifest") << "foreign"
                                          << "" << -2;
        QTest::newRow("fails after unpacking") << "database"
                                               << "unpack" << -3;
        QTest::newRow("fails inside the swap") << "database"
                                               << "swap" << -4;
        QTest::newRow("log fails inside the transaction") << "log"
                                                          << "swap" << -4;
    }

    void failedRestoreChangesNothing()
    {
        QFETCH(QString, archive);
        QFETCH(QString, knob);
        QFETCH(int, reason);
        QVERIFY(!m_databaseZip.isEmpty());
        Login admin(m_pd, m_pd.adminUser(), m_pd.adminPassword());
        QCOMPARE(admin.code, 0);
        const QByteArray good = readFile(m_databaseZip);
        QString file = QDir(m_dir.path()).filePath(archive + ".zip");
        if (archive == QLatin1String("corrupt")) {
            // The bytes begin with the signature of a zip entry and go on as filler, so a test of
            // the signature alone would accept them. The archive must really be read to be
            // refused.
            QVERIFY(writeBackupFile(file, "PK\x03\x04 this is no archive" + QByteArray(300, 'x')));
        } else if (archive == QLatin1String("damaged") || archive == QLatin1String("foreign")) {
            QTemporaryDir unpacked;
            ParlexFileZipPath zip;
            QByteArray target = unpacked.path().toUtf8();
            QCOMPARE(zip.unzipFileToDirectory(m_databaseZip.toUtf8().constData(), target.data()),
                     0);
            QByteArray db = readFile(QDir(unpacked.path()).filePath("platform.db"));
            // The damage below covers bytes 4096 to 12287. The size check makes sure this range
            // lies well inside the file, so that replacing it changes content and not length.
            QVERIFY(db.size() > 3 * 4096);
            QByteArray m = manifest(2);
            // For "damaged" the first 4096 bytes, with the SQLite header, stay intact and the
            // manifest is good, so only the database content can give the failure away. For
            // "foreign" it is the reverse: the database is untouched and only the manifest's kind,
            // 9, is wrong.
            if (archive == QLatin1String("damaged"))
                db.replace(4096, 2 * 4096, QByteArray(2 * 4096, '\x5a'));
            else
                m = manifest(9);
            QVERIFY(writeBackupFile(
                    file, StoredZip::archive({{"manifest.json", m}, {"platform.db", db}})));
        } else if (archive == QLatin1String("escaping")) {
            // The entry name climbs two directories up from wherever it is unpacked. The checks at
            // the end of the test look for escaped.txt in the data, files and local directories.
            QVERIFY(writeBackupFile(file,
                                    StoredZip::archive({{"manifest.json", manifest(2)},
                                                        {"../../escaped.txt", "out"}})));
        } else if (archive == QLatin1String("log")) {
            // An earlier job may still run: asked again until accepted.
            ParlexBackupDatabaseResponseMessage resp;
            const long handle = admin.handle;
            QVERIFY(QTest::qWaitFor(
                    [handle, &resp] {
                        ParlexBackupDatabaseRequestMessage req;
                        req.backup_kind = 3;
                        return ZRP_SendReqAndRecvResp(handle, &req, &resp) == 0;
                    },
                    60000));
            const QString done = waitForServerBackup(QString::fromStdString(resp.string_field));
            QVERIFY(!done.isEmpty());
            QTest::qWait(200); // the job ends just after its archive is in place
            // QFile::copy does not overwrite and returns false if the target is there, so a copy
            // that already exists is accepted as well.
            QVERIFY(QFile::copy(done, file) || QFile::exists(file));
        } else {
            QVERIFY(writeBackupFile(file, good));
        }
        // The fault is armed only when the archive is ready, so that the log backup made above
        // runs undisturbed. The reply must confirm it, or the row would restore a good archive
        // successfully.
        if (!knob.isEmpty())
            QVERIFY(m_pd.control(QJsonObject {{"cmd", "backupFault"}, {"step", knob}})
                            .value("ok")
                            .toBool());

        // Something to lose: an organization and a log entry made after the backup.
        QVERIFY(addOrga(admin.handle, ("Kept " + archive + knob).toStdString()));
        ParlexAddUserLogRequestMessage log;
        ParlexLog entry;
        entry.set_log_note("kept entry");
        log.setUserLog(entry);
        ParlexAddUserLogResponseMessage logResp;
        QCOMPARE(ZRP_SendReqAndRecvResp(admin.handle, &log, &logResp), 0);
        // Both snapshots are taken after the additions, so a restore that wrongly went through
        // would lose the new organization and show up as a difference.
        const QStringList before = orgaNames(admin.handle);
        const int logsBefore =
                countRecords(QDir(m_pd.dataDir()).filePath("platform.db"), "ParlexLog");

        QString tip;
        QVERIFY(!restoreThroughDialog(file, &tip));
        // The failure says why, and never as the bare word alone.
        QCOMPARE(tip, RecoveryBackupDialog::failureText(reason));
        QVERIFY(tip.startsWith(backupText("TK_RecoveryFailed") + QStringLiteral(" : ")));
        QCOMPARE(orgaNames(admin.handle), before);
        // Nothing of the platform changes; the operator's log gains at most the entry of the
        // failed restore itself.
        QTRY_COMPARE(CuZRPClientLogManager::instance()->pendingLogCount(), 0);
        // Counted only after the client's pending entries have been sent; one still on its way
        // could change the number after it was read.
        const int logsAfter =
                countRecords(QDir(m_pd.dataDir()).filePath("platform.db"), "ParlexLog");
        // With 12 entries before, 12 and 13 pass. 11 would mean that a restored log replaced the
        // current one, and 14 that something else was written.
        QVERIFY2(logsAfter == logsBefore || logsAfter == logsBefore + 1,
                 qPrintable(QStringLiteral("%1 -> %2").arg(logsBefore).arg(logsAfter)));
        QVERIFY(!QFile::exists(QDir(m_pd.dataDir()).filePath("escaped.txt")));
        QVERIFY(!QFile::exists(QDir(m_pd.filesDir()).filePath("escaped.txt")));
        QVERIFY(!QFile::exists(QDir(m_dir.path()).filePath("escaped.txt")));
        // Still serving, and still taking logins.
        Login again(m_pd, m_pd.operatorUser(), m_pd.operatorPassword());
        QCOMPARE(again.code, 0);
        QCOMPARE(m_quits, 0);
    }

    void restoreBringsTheBackupBack()
    {
        Login admin(m_pd, m_pd.adminUser(), m_pd.adminPassword());
        QCOMPARE(admin.code, 0);
        QVERIFY(addOrga(admin.handle, "Made after the backup"));
        QVERIFY(orgaNames(admin.handle).contains("Made after the backup"));
        // This second session is opened before the restore and kept idle, so that its handle can
        // show afterwards that the platform closed it.
        Login op(m_pd, m_pd.operatorUser(), m_pd.operatorPassword());
        QCOMPARE(op.code, 0);

        QString tip;
        QVERIFY2(restoreThroughDialog(m_databaseZip, &tip), qPrintable(tip));

        // Fresh logins see the data of the backup.
        Login after(m_pd, m_pd.adminUser(), m_pd.adminPassword());
        QCOMPARE(after.code, 0);
        const QStringList names = orgaNames(after.handle);
        QVERIFY(!names.contains("Made after the backup"));
        QVERIFY(!names.isEmpty());
        // The "Kept ..." organizations were added by the failing restores, after the archive had
        // been made. One of them left here would mean that old and restored data were mixed.
        for (const QString &n : names)
            QVERIFY2(!n.startsWith(QLatin1String("Kept ")), qPrintable(n));
        Login opAfter(m_pd, m_pd.operatorUser(), m_pd.operatorPassword());
        QCOMPARE(opAfter.code, 0);
        // The other connections were closed at once.
        ParlexGetOrgaRequestMessage req;
        ParlexGetOrgaResponseMessage resp;
        // The handle was valid before the restore, so the failing request shows that the session
        // ended on the platform's side; the fresh operator login above rules out a refused
        // account.
        QVERIFY(ZRP_GetOrgas(op.handle, &req, &resp) != 0);
    }
};

BACKUP_TEST_MAIN(TestBackupPlatform)
#include "tst_backupplatform.moc"
