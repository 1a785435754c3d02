// The download engine with a stand-in play job: start, pause, resume, stop, refused
// starts, unknown ids and the quit hook.
#include "FakeBackupJob.h"

#include "pages/playback/download/BackupManager.h"
#include "pages/playback/download/BackupOperator.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

// Each test has its own BackupManager on the stack, so its jobs are destroyed before init()
// empties the fake's lists for the next test. The two flags passed to execBackupAction are the
// stopWorker and closeRecording of stopFlags.
class TestBackupEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Serves only as an address to hand over and compare. QTEST_MAIN creates the application
    // before this object, as a widget member needs.
    QWidget m_receiver;

    // A complete start action. The size limit keeps the action's own default, which the first test
    // expects to be 128. The folder is only named here; creating it is left to the engine.
    BackupAction start(const QString &id, const QString &url = "zrp://host/?a=1")
    {
        BackupAction a;
        a.kind = BackupAction::BackupActionStart;
        a.receiver = &m_receiver;
        a.taskId = id;
        a.url = url;
        a.dir = m_dir.filePath(id);
        a.fileName = "cam";
        return a;
    }
    static BackupAction other(int kind, const QString &id)
    {
        BackupAction a;
        a.kind = kind;
        a.taskId = id;
        return a;
    }

private slots:
    void init() { FakeBackupJob::install(); }
    void cleanupTestCase() { BackupOperator::setJobFactory(nullptr); }

    void startPauseResumeStop()
    {
        BackupManager manager;
        manager.execBackupAction({start("t1")}, true, false);
        QCOMPARE(FakeBackupJob::jobs().size(), 1);
        FakeBackupJob *job = FakeBackupJob::jobs().first();
        // The order matters: the recording is requested before the source is opened and the thread
        // started.
        QCOMPARE(job->calls, QStringList({"record", "open", "start"}));
        QCOMPARE(job->receiver.data(), &m_receiver);
        QCOMPARE(job->sizeLimit, 128);
        QVERIFY(QDir(m_dir.filePath("t1")).exists());
        QCOMPARE(manager.operatorOf("t1")->state(), int(BackupOperator::StateRunning));

        // A start for a running task changes nothing.
        manager.execBackupAction({start("t1")}, true, false);
        QCOMPARE(job->calls.size(), 3);

        manager.execBackupAction({other(BackupAction::BackupActionPause, "t1")}, true, false);
        QCOMPARE(job->calls.last(), QString("pause"));
        QCOMPARE(manager.operatorOf("t1")->state(), int(BackupOperator::StatePaused));

        // Starting a paused task resumes its stream and keeps the open recording.
        manager.execBackupAction({start("t1")}, true, false);
        // Entries 0 to 2 are the first start and 3 is the pause. The fake refuses the second
        // "record" because it is still recording, and the engine must go on to resume instead of
        // treating that as a failed start.
        QCOMPARE(job->calls.mid(4), QStringList({"record", "resume"}));
        QVERIFY(job->recording);

        manager.execBackupAction({other(BackupAction::BackupActionStop, "t1")}, true, false);
        QVERIFY(!manager.hasTask("t1"));
        // Read from history(), because the stop has destroyed the job and the local pointer must
        // not be used any more.
        QCOMPARE(FakeBackupJob::history().first().last(), QString("stop"));

        // The same id starts again with a new job and the new address.
        manager.execBackupAction({start("t1", "zrp://host/?b=2")}, true, false);
        QCOMPARE(FakeBackupJob::jobs().size(), 2);
        QCOMPARE(FakeBackupJob::jobs().last()->url, QString("zrp://host/?b=2"));
    }

    void unknownIdsAreIgnored()
    {
        BackupManager manager;
        manager.execBackupAction({other(BackupAction::BackupActionStop, "x"),
                                  other(BackupAction::BackupActionPause, "y")},
                                 true, false);
        QCOMPARE(manager.taskCount(), 0);
        // An unknown id must not even cause a job to be built.
        QCOMPARE(FakeBackupJob::jobs().size(), 0);
    }

    void refusedStartsAreResetAndReported_data()
    {
        // The first four rows spoil the action itself, the last three make the fake job refuse a
        // step.
        QTest::addColumn<QString>("what");
        QTest::newRow("empty folder") << "dir";
        QTest::newRow("empty address") << "url";
        QTest::newRow("no receiver") << "receiver";
        QTest::newRow("zero size limit") << "limit";
        QTest::newRow("source does not open") << "open";
        QTest::newRow("no pool thread") << "thread";
        QTest::newRow("recording cannot start") << "record";
    }

    void refusedStartsAreResetAndReported()
    {
        QFETCH(QString, what);
        BackupAction action = start("bad");
        if (what == "dir")
            action.dir.clear();
        else if (what == "url")
            action.url.clear();
        else if (what == "receiver")
            action.receiver = nullptr;
        else if (what == "limit")
            action.sizeLimitMB = 0;
        else if (what == "open")
            FakeBackupJob::script().openSucceeds = false;
        else if (what == "thread")
            FakeBackupJob::script().startSucceeds = false;
        else if (what == "record")
            FakeBackupJob::script().recordSucceeds = false;

        BackupManager manager;
        QSignalSpy failed(&manager, &BackupManager::startFailed);
        manager.execBackupAction({action}, true, false);
        // No event loop runs in between, so startFailed has to be emitted before execBackupAction
        // returns.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toString(), QString("bad"));
        QVERIFY(!manager.hasTask("bad"));

        // Nothing traps the id: the next start is carried out.
        FakeBackupJob::script() = FakeBackupJob::Script();
        manager.execBackupAction({start("bad")}, true, false);
        // Still 1, the count from the first attempt: the second start reported no failure.
        QCOMPARE(failed.count(), 1);
        QVERIFY(manager.hasTask("bad"));
        QCOMPARE(manager.operatorOf("bad")->state(), int(BackupOperator::StateRunning));
    }

    void stopFlags_data()
    {
        // The third column holds what the job is asked after its start. In the first row that is
        // nothing, yet the task must still be dropped.
        QTest::addColumn<bool>("stopWorker");
        QTest::addColumn<bool>("closeRecording");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("ended by itself: only forgotten") << false << false << QStringList();
        QTest::newRow("finished or deleted") << true << false << QStringList {"stop"};
        QTest::newRow("quit") << true << true << QStringList {"stop", "closeRecording"};
    }

    void stopFlags()
    {
        QFETCH(bool, stopWorker);
        QFETCH(bool, closeRecording);
        QFETCH(QStringList, asked);
        BackupManager manager;
        manager.execBackupAction({start("a")}, true, false);
        manager.execBackupAction({other(BackupAction::BackupActionStop, "a")}, stopWorker,
                                 closeRecording);
        QVERIFY(!manager.hasTask("a"));
        // Skips the three calls of the start: "record", "open" and "start".
        QCOMPARE(FakeBackupJob::history().first().mid(3), asked);
        // A null entry shows that the job was destroyed, which all three rows require.
        QVERIFY(!FakeBackupJob::jobs().first());
    }

    void pauseOfPausedOrStoppedCountsAsSuccess()
    {
        BackupManager manager;
        manager.execBackupAction({start("a")}, true, false);
        BackupOperator *op = manager.operatorOf("a");
        QCOMPARE(op->pauseBackup(), 0);
        // The second pause is answered with 0 by the operator itself; the job has seen only one,
        // as the next check shows.
        QCOMPARE(op->pauseBackup(), 0);
        QCOMPARE(FakeBackupJob::history().first().count("pause"), 1);
        // Stopped directly and not through the manager, which therefore keeps the task, so the
        // operator can still be asked. The pause that follows must leave it stopped, not turn it
        // into paused.
        op->stopBackup(true, false);
        QCOMPARE(op->pauseBackup(), 0);
        QCOMPARE(op->state(), int(BackupOperator::StateStopped));
    }

    void destroyingTheManagerStopsEveryJob()
    {
        {
            BackupManager manager;
            manager.execBackupAction({start("a"), start("b")}, true, false);
        }
        for (const QStringList &asked : FakeBackupJob::history())
            QCOMPARE(asked.mid(3), QStringList({"stop", "closeRecording"}));
    }
};

QTEST_MAIN(TestBackupEngine)
#include "tst_backup_engine.moc"
