// The backup and restore dialogs on their own: the platform's progress signals are emitted
// and the transfer events posted by the test, the transfer queue is held so that nothing
// really moves, and no platform answers (requests fail as not logged in).

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "pages/system/backup/BackupDataDialog.h"
#include "pages/system/backup/BackupDataDialogForm.h"
#include "pages/system/backup/BackupFileNames.h"
#include "pages/system/backup/RecoveryBackupDialog.h"
#include "pages/system/backup/RecoveryBackupDialogForm.h"
#include "serverlink/servers/CuZRPClientServerManager.h"
#include "serverlink/transfer/FileTransThread.h"
#include "tests/pages/system/backup/BackupTestMain.h"
#include "widgets/helpers/FileDialogFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

namespace {
// Expected texts are looked up by key, so the checks don't depend on the wording of one language.
QString keyText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

/// A transfer report as the queue posts it to the requester.
void postTransfer(QObject *receiver, int transType, int progress, int fileNumber = 1)
{
    // The event queue owns the posted event and deletes it, hence the plain new. Sending the
    // posted events right away means the receiver has handled the report when this returns,
    // without a running event loop. A progress of 100 also sets the finished flag; the failure
    // rows pass -1. The backup tests use transType 0, the restore tests 1.
    QCoreApplication::postEvent(receiver,
                                new FileTransStateEvent(transType, 1, 1, fileNumber,
                                                        progress == 100, progress, 0, nullptr));
    QCoreApplication::sendPostedEvents(receiver);
}

// A QVERIFY in a helper leaves just the helper: if the file can't be opened the test is marked as
// failed, but the caller goes on. The file is closed on return, so the dialog finds the bytes on
// disk.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

// Each test builds its dialog on the stack and plays the platform's part: it emits the progress
// signals of the shared manager and posts the transfer reports. The checks come straight after an
// emit, so they rely on the dialog handling the signal before emit returns. As the manager is one
// instance for the whole process, a dialog that outlived its test would go on hearing the signals
// of later ones.
class TestBackupDialogs : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run: a file left by one test or data row is still there for the
    // next. The backup tests therefore use different archive names, 2_1.zip and 3_9.zip.
    QTemporaryDir m_dir;
    CuZRPClientServerManager *manager() { return CuZRPClientServerManager::instance(); }

    /// A backup dialog that asked for a backup (as if the platform had answered with name).
    void startDownload(BackupDataDialog &dialog, const QString &name)
    {
        dialog.openDialog();
        dialog.setBackupFileForTest(name);
        dialog.form()->lineEditBackupPath->setText(QDir::toNativeSeparators(m_dir.path()));
        emit manager()->signalBackupProcessChanged(100);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Tasks wait in the queue: the events of this test are the only ones.
        FileTransThread::instance()->setPaused(true);
    }

    // An empty base marks a remote name that must be refused. Both kinds of slash separate folders
    // whatever the system, and the last part counts: "..\../etc/passwd" gives "passwd", while
    // "a\." ends in a mere dot and gives nothing.
    void localNames_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("base");
        QTest::newRow("server name") << "backup\\2_20261214.zip"
                                     << "2_20261214.zip";
        QTest::newRow("backslash") << "a\\b.zip"
                                   << "b.zip";
        QTest::newRow("slash") << "a/b.zip"
                               << "b.zip";
        QTest::newRow("dot-dot inside") << "x\\..\\y.zip"
                                        << "y.zip";
        QTest::newRow("mixed") << "..\\../etc/passwd"
                               << "passwd";
        QTest::newRow("plain") << "db.zip"
                               << "db.zip";
        QTest::newRow("dot-dot") << ".."
                                 << "";
        QTest::newRow("dot") << "a\\."
                             << "";
        QTest::newRow("folder only") << "backup\\"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void localNames()
    {
        QFETCH(QString, remote);
        QFETCH(QString, base);
        QCOMPARE(BackupFileNames::baseName(remote), base);
        // For backup\2_20261214.zip the local path is 2_20261214.zip inside m_dir and the upload
        // name is ParlexDatabase\2_20261214.zip.
        const QString local = BackupFileNames::localPath(m_dir.path(), remote);
        if (base.isEmpty()) {
            // A name without a usable last part has to give an empty path. Joined to the folder it
            // would name the folder itself, or its parent in the case of "..".
            QVERIFY(local.isEmpty());
            QVERIFY(BackupFileNames::uploadName(remote).isEmpty());
        } else {
            QCOMPARE(local, QDir(m_dir.path()).filePath(base));
            QCOMPARE(BackupFileNames::uploadName(remote),
                     QStringLiteral("ParlexDatabase\\") + base);
        }
    }

    void backupFormAndKinds()
    {
        BackupDataDialog dialog(nullptr);
        QComboBox *kinds = dialog.form()->comboBoxBackupType;
        QCOMPARE(kinds->count(), 4);
        // The data of an entry is one above its index: index 2 holds kind 3.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(kinds->itemData(i).toInt(), i + 1);
        QCOMPARE(kinds->itemText(0), keyText("TK_All"));
        // A local folder keeps its own separators.
        QVERIFY(!dialog.form()->lineEditBackupPath->text().contains(QLatin1Char('\\')));
        // Backups go where the other exports go, not into the client's settings folder.
        QCOMPARE(dialog.form()->lineEditBackupPath->text(),
                 FileDialogFolder::start(FileDialogFolder::Folder));
        QVERIFY(dialog.form()->lineEditBackupPath->text() !=
                AppConfigHelper::instance()->getAppDataPath());
        QVERIFY(dialog.form()->lineEditBackupPath->isReadOnly());
        // Moved off the first entry beforehand, so that index 0 after the language change proves
        // the list was filled anew. A count still at 4 shows that the old entries were cleared and
        // not doubled to 8.
        kinds->setCurrentIndex(2);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&dialog, &change);
        QCOMPARE(kinds->count(), 4);
        QCOMPARE(kinds->currentIndex(), 0);
    }

    void backupRequestRefused()
    {
        BackupDataDialog dialog(nullptr);
        dialog.openDialog();
        QTest::mouseClick(dialog.form()->pushButtonBackup, Qt::LeftButton);
        // Just the start is compared, since the reason after the colon comes from the failed
        // request. The buttons must be usable again so that the operator can retry or leave, and
        // no archive name may remain.
        QVERIFY(dialog.form()->labelTip->text().startsWith(keyText("TK_BackupFailed") + " : "));
        QVERIFY(dialog.form()->pushButtonBackup->isEnabled());
        QVERIFY(dialog.form()->pushButtonCancel->isEnabled());
        QVERIFY(dialog.form()->pushButtonClose->isEnabled());
        QVERIFY(dialog.backupFile().isEmpty());
    }

    void backupWaitsDownloadsAndFinishes()
    {
        BackupDataDialog dialog(nullptr);
        const BackupDataDialogForm *f = dialog.form();
        dialog.openDialog();
        QCOMPARE(f->labelTip->text(), keyText("TK_BackupNeedTimeNotClose"));
        // Stands in for the platform's answer, which would name the archive; without a name there
        // is nothing to download at 100.
        dialog.setBackupFileForTest(QStringLiteral("backup\\2_1.zip"));
        dialog.form()->lineEditBackupPath->setText(QDir::toNativeSeparators(m_dir.path()));

        emit manager()->signalBackupProcessChanged(40);
        QCOMPARE(f->progressBarBackup->value(), 40);
        QCOMPARE(f->progressBarDownload->value(), 0);

        // An older file of that name goes before the download starts.
        const QString local = QDir(m_dir.path()).filePath(QStringLiteral("2_1.zip"));
        // The end of a download is judged by the file on disk, so a leftover of the same name
        // could make a failed transfer look like a finished one.
        writeFile(local, "old");
        emit manager()->signalBackupProcessChanged(100);
        QCOMPARE(dialog.localFile(), local);
        QVERIFY(!QFile::exists(local));
        // The bar shows 1 as soon as the download is requested, before a transfer report has come
        // in.
        QCOMPARE(f->progressBarDownload->value(), 1);

        postTransfer(&dialog, 0, 55);
        QCOMPARE(f->progressBarDownload->value(), 55);
        QCOMPARE(f->labelTip->text(), keyText("TK_BackupNeedTimeNotClose"));

        // The held queue writes nothing, so the test supplies the archive. It has to be there
        // before the report of 100, because the dialog looks for a file with content at that
        // moment.
        writeFile(local, "PK archive");
        postTransfer(&dialog, 0, 100);
        QCOMPARE(f->progressBarDownload->value(), 100);
        QCOMPARE(f->labelTip->text(), keyText("TK_BackupFinish"));
        // isHidden() asks about the button itself, whereas isVisible() would also depend on the
        // windows around it.
        QVERIFY(f->pushButtonBackup->isHidden());
        // Done: the button row offers to close the dialog, as does the title.
        QVERIFY(!f->pushButtonCancel->isHidden() && f->pushButtonCancel->isEnabled());
        QCOMPARE(f->pushButtonCancel->text(), keyText("TK_Close"));
        QVERIFY(f->pushButtonClose->isEnabled());

        // The next opening offers a new backup.
        dialog.openDialog();
        QVERIFY(!f->pushButtonBackup->isHidden());
        QCOMPARE(f->pushButtonCancel->text(), keyText("TK_Cancel"));
        QCOMPARE(f->progressBarDownload->value(), 0);
    }

    void backupFailures_data()
    {
        // With -1 the backup fails on the platform, no download follows and the tip carries no
        // reason. The other rows get to 100 and fail in the download, which adds the reason.
        // fileContent is empty in all rows; emptyFile decides whether a file of zero bytes is
        // created.
        QTest::addColumn<int>("backupProgress");
        QTest::addColumn<int>("transferProgress");
        QTest::addColumn<QByteArray>("fileContent"); // empty: no file at all
        QTest::addColumn<bool>("emptyFile");
        QTest::addColumn<QString>("tip");
        const QString down = keyText("TK_BackupFailed") + " : " + keyText("TK_DownError");
        QTest::newRow("platform failed")
                << -1 << 0 << QByteArray() << false << keyText("TK_BackupFailed");
        QTest::newRow("download failed") << 100 << -1 << QByteArray() << false << down;
        QTest::newRow("finished without a file") << 100 << 100 << QByteArray() << false << down;
        QTest::newRow("finished with an empty file") << 100 << 100 << QByteArray() << true << down;
    }

    void backupFailures()
    {
        QFETCH(int, backupProgress);
        QFETCH(int, transferProgress);
        QFETCH(QByteArray, fileContent);
        QFETCH(bool, emptyFile);
        QFETCH(QString, tip);
        BackupDataDialog dialog(nullptr);
        const BackupDataDialogForm *f = dialog.form();
        dialog.openDialog();
        dialog.setBackupFileForTest(QStringLiteral("backup\\3_9.zip"));
        dialog.form()->lineEditBackupPath->setText(m_dir.path());
        // No request was clicked here, so the test puts the buttons in their busy state by hand.
        // Otherwise the checks for enabled buttons at the end would hold even if the dialog did
        // nothing.
        f->pushButtonBackup->setEnabled(false);
        f->pushButtonClose->setEnabled(false);
        emit manager()->signalBackupProcessChanged(backupProgress);
        if (backupProgress == 100) {
            // Written after the signal of 100, since that is what sets localFile() and removes an
            // older file of that name.
            if (emptyFile)
                writeFile(dialog.localFile(), fileContent);
            postTransfer(&dialog, 0, transferProgress);
        }
        QCOMPARE(f->labelTip->text(), tip);
        QVERIFY(f->pushButtonBackup->isEnabled());
        QVERIFY(f->pushButtonCancel->isEnabled());
        QVERIFY(f->pushButtonClose->isEnabled());
        QVERIFY(!f->pushButtonBackup->isHidden());
    }

    void backupNameLeavingTheFolderIsRefused()
    {
        // A file beside the chosen folder must survive a hostile name from the server.
        QTemporaryDir outer;
        QDir(outer.path()).mkdir(QStringLiteral("chosen"));
        const QString victim = QDir(outer.path()).filePath(QStringLiteral("keep.txt"));
        writeFile(victim, "mine");
        BackupDataDialog dialog(nullptr);
        dialog.openDialog();
        // The name ".." has no usable last part, so the download must fail before a local path
        // exists that could be deleted or overwritten.
        dialog.setBackupFileForTest(QStringLiteral(".."));
        dialog.form()->lineEditBackupPath->setText(QDir(outer.path()).filePath("chosen"));
        emit manager()->signalBackupProcessChanged(100);
        QVERIFY(dialog.localFile().isEmpty());
        QCOMPARE(dialog.form()->labelTip->text(),
                 keyText("TK_BackupFailed") + " : " + keyText("TK_DownError"));
        QVERIFY(QFile::exists(victim));

        // Cut to its last part this is keep.txt, the same name as the file outside. It must land
        // inside "chosen", so that removing an older copy before the download can't reach the
        // outer one.
        dialog.setBackupFileForTest(QStringLiteral("backup\\..\\keep.txt"));
        emit manager()->signalBackupProcessChanged(100);
        QCOMPARE(dialog.localFile(), QDir(outer.path()).filePath("chosen/keep.txt"));
        QVERIFY(QFile::exists(victim));
    }

    void keysAndCancelHook()
    {
        BackupDataDialog backup(nullptr);
        RecoveryBackupDialog restore(nullptr);
        for (KtDialog *dialog :
             {static_cast<KtDialog *>(&backup), static_cast<KtDialog *>(&restore)}) {
            // The signal is given by name and looked up in the object at run time, so the spy
            // works through the base pointer. Each dialog gets a new spy, and its counts add up: 0
            // while the close button is off, 1 after Escape, 2 after the click.
            QSignalSpy stopped(dialog, SIGNAL(stopAutoRefresh()));
            if (dialog == &backup)
                backup.openDialog();
            else
                restore.openDialog();
            QVERIFY(dialog->isVisible());
            // Return must not press a button by default, which could start a backup or close the
            // dialog.
            QTest::keyClick(dialog, Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            // While the platform works the close button is off, and Escape closes nothing.
            auto *close = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose"));
            QVERIFY(close);
            close->setEnabled(false);
            QTest::keyClick(dialog, Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
            QCOMPARE(stopped.count(), 0);
            // Otherwise Escape is the close button: the cancel hook closes and stops once.
            close->setEnabled(true);
            QTest::keyClick(dialog, Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
            QCOMPARE(stopped.count(), 1);
            if (dialog == &backup)
                backup.openDialog();
            else
                restore.openDialog();
            QTest::mouseClick(close, Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
            QCOMPARE(stopped.count(), 2);
        }
        // Cancel is not offered by the restore dialog.
        restore.openDialog();
        QVERIFY(restore.form()->pushButtonCancel->isHidden());
    }

    void restoreNeedsAFile()
    {
        RecoveryBackupDialog dialog(nullptr);
        dialog.openDialog();
        QTest::mouseClick(dialog.form()->pushButtonBeginRecovery, Qt::LeftButton);
        // The hint is a placeholder, so it shows in the empty path field and is not taken for a
        // path. The upload bar at 0 proves that nothing began, as a started upload shows 1.
        QCOMPARE(dialog.form()->lineEditFilePath->placeholderText(), keyText("TK_FileEmptyTip"));
        QVERIFY(dialog.form()->pushButtonBeginRecovery->isEnabled());
        QCOMPARE(dialog.form()->progressBarUpload->value(), 0);
    }

    void restoreFailures_data()
    {
        // A 0 skips that report. In "request refused" the upload completes and the dialog then
        // sends the restore request, which fails without a login. In "platform failed" no transfer
        // is reported and the platform's signal alone ends the restore.
        QTest::addColumn<int>("uploadProgress"); // 0: no upload report
        QTest::addColumn<int>("restoreProgress"); // 0: no restore report
        QTest::addColumn<QString>("tipStart");
        QTest::newRow("upload failed")
                << -1 << 0 << keyText("TK_RecoveryFailed") + " : " + keyText("TK_UploadFailed");
        // Nobody is logged in: the platform's refusal comes back as the request's error.
        QTest::newRow("request refused") << 100 << 0 << keyText("TK_RecoveryFailed") + " : ";
        QTest::newRow("platform failed") << 0 << -1 << keyText("TK_RecoveryFailed");
    }

    void restoreFailures()
    {
        QFETCH(int, uploadProgress);
        QFETCH(int, restoreProgress);
        QFETCH(QString, tipStart);
        RecoveryBackupDialog dialog(nullptr);
        const RecoveryBackupDialogForm *f = dialog.form();
        dialog.openDialog();
        // No db.zip is written here; the checks below expect the upload to be queued all the same.
        dialog.setFilePath(QDir(m_dir.path()).filePath(QStringLiteral("db.zip")));
        QTest::mouseClick(f->pushButtonBeginRecovery, Qt::LeftButton);
        // Both buttons stay off while the restore is under way. The data rows then each end it in
        // a different place, and all must turn them on again.
        QVERIFY(!f->pushButtonBeginRecovery->isEnabled());
        QVERIFY(!f->pushButtonClose->isEnabled());
        QCOMPARE(f->progressBarUpload->value(), 1);
        if (uploadProgress != 0)
            postTransfer(&dialog, 1, uploadProgress);
        if (restoreProgress != 0)
            emit manager()->signalRestoreProcessChanged(restoreProgress);
        QVERIFY2(f->labelTip->text().startsWith(tipStart), qPrintable(f->labelTip->text()));
        QVERIFY(f->pushButtonBeginRecovery->isEnabled());
        QVERIFY(f->pushButtonClose->isEnabled());
        // A failed restore must leave the client running, and the countdown is what ends it.
        QVERIFY(!dialog.isCountingDown());
    }

    void restoreCountsDownAndQuitsOnce()
    {
        int quits = 0;
        // Takes the place of quitting, so that the test process survives and can count the calls.
        RecoveryBackupDialog::setQuitHandler([&quits] { ++quits; });
        RecoveryBackupDialog dialog(nullptr);
        const RecoveryBackupDialogForm *f = dialog.form();
        dialog.openDialog();
        // The restore bar follows the platform's signal even though this dialog has uploaded
        // nothing.
        emit manager()->signalRestoreProcessChanged(60);
        QCOMPARE(f->progressBarRecovery->value(), 60);
        emit manager()->signalRestoreProcessChanged(100);
        QVERIFY(dialog.isCountingDown());
        QCOMPARE(dialog.countDown(), 5);
        // A second 100 changes nothing.
        emit manager()->signalRestoreProcessChanged(100);
        QCOMPARE(dialog.countDown(), 5);
        // From 5, five steps show (4s) down to (0s) and none of them quits; the sixth step, after
        // the loop, does. Calling the slot by name spares the wait for real seconds, and
        // invokeMethod() returns false if there is no such slot. No event loop runs between the
        // steps, so nothing timed can add one.
        for (int left = 4; left >= 0; --left) {
            QVERIFY(QMetaObject::invokeMethod(&dialog, "slotCountDown"));
            QCOMPARE(f->labelTip->text(),
                     keyText("TK_RecoveryFinish") + QStringLiteral("(%1s)").arg(left));
            QCOMPARE(quits, 0);
        }
        QVERIFY(QMetaObject::invokeMethod(&dialog, "slotCountDown"));
        QCOMPARE(quits, 1);
        QVERIFY(!dialog.isCountingDown());
        QVERIFY(!dialog.isVisible());
        // Once the client is ending, a further 100 starts nothing again.
        emit manager()->signalRestoreProcessChanged(100);
        QVERIFY(!dialog.isCountingDown());
        QCOMPARE(quits, 1);
        // The handler is static and refers to the local quits, so it must be gone before this
        // function returns, or a later countdown would write to a dead variable.
        RecoveryBackupDialog::setQuitHandler(nullptr);
    }
};

// This main sets the XDG folders before QApplication exists, so paths asked for later lie in the
// temporary folder. That folder is declared first and so is removed last, after the test object
// and the application.
BACKUP_TEST_MAIN(TestBackupDialogs)
#include "tst_backupdialogs.moc"
