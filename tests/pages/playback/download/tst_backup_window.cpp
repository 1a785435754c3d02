// The download window with a stand-in play job and posted progress and failure events:
// four downloads at a time, repeated and finished stretches, failures, the task file across
// a restart, and channel names that must stay inside the recording folder.
#include "FakeBackupJob.h"

#include "pages/playback/download/BackupEventRelay.h"
#include "pages/playback/download/FormBackupWidget.h"
#include "pages/playback/download/FormBackupedWidget.h"
#include "pages/playback/download/FormBackupingWidget.h"
#include "pages/playback/download/ReadWriteBackupXML.h"

#include "app/core/AppConfigHooks.h"
#include "app/events/DownloadProcessChangeEvent.h"
#include "app/events/DownloadProcessFailedEvent.h"
#include "app/events/PlayStateChangeEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "media/job/WorkThread.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "widgets/table/KtTableView.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// These texts become part of the task ids, so requests, events and lookups must all use the same
// spelling. The stretch lasts ten minutes, which puts 10:05:00 at 50 percent.
const QString kBegin = QStringLiteral("2026-12-01 10:00:00");
const QString kEnd = QStringLiteral("2026-12-01 10:10:00");

QString uidOf(int n)
{
    return QStringLiteral("DL%1_1").arg(n);
}

// Must match the id the window builds for a request, or findTask returns an empty task. For
// channel 1 it is "DL1_1_2026-12-01 10:00:00_2026-12-01 10:10:00".
QString keyOf(int n)
{
    return uidOf(n) + "_" + kBegin + "_" + kEnd;
}

RecordInfoBySegment request(const QString &uid, int stream = 1)
{
    RecordInfoBySegment r;
    r.streamId = stream;
    r.channelUid = uid;
    RecordList segment;
    segment.beginTime = kBegin;
    segment.endTime = kEnd;
    r.segments.append(segment);
    return r;
}

// Repeated numbers are kept, so requests({5, 5}) asks for the same stretch twice in one call.
QVector<RecordInfoBySegment> requests(std::initializer_list<int> channels)
{
    QVector<RecordInfoBySegment> out;
    for (int n : channels)
        out.append(request(uidOf(n)));
    return out;
}

// Delivers the event before returning, so a test can check the result on the next line. The event
// must come from new, as postEvent takes ownership of it. Only events for this receiver are sent;
// what it posts to another object waits for a further call.
void post(QObject *window, QEvent *event)
{
    QCoreApplication::postEvent(window, event);
    QCoreApplication::sendPostedEvents(window);
}

// Ticks (or clears) every row as the header check box does.
void tickAll(KtTableView *table, bool on = true)
{
    // The slot is called by name, so the check fails if the table has no invokable method with
    // that name and a bool argument.
    QVERIFY(QMetaObject::invokeMethod(table, "slotIndexCheckBoxstateChanged", Q_ARG(bool, on)));
}

// A state that no task is in has no key, and QMap::value gives 0 for it.
QMap<int, int> states(const FormBackupingWidget *list)
{
    QMap<int, int> count;
    for (const BackupTaskInfo &t : list->tasks())
        ++count[t.state];
    return count;
}
} // namespace

class TestBackupWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;
    // Kept apart from the data folder, so that the check on recording paths has a root of its own.
    QTemporaryDir m_records;

    QString taskFile() const { return m_data.filePath("BackupConfig.xml"); }

    // Registers a device with one channel in the shared client. The channel uid must be uidOf(n),
    // since requests name the channel by it; the offsets 9000 and 90000 keep the ids of devices
    // and channels apart.
    static void addChannel(int n, const std::string &name)
    {
        ParlexDevice device;
        device.set_id(9000 + n);
        device.set_device_type_id(2);
        device.set_device_name(name);
        ParlexChannel channel;
        channel.set_id(90000 + n);
        channel.set_channel_uid(uidOf(n).toStdString());
        channel.set_channel_name(name);
        ZrpClient::instance()->addDeviceToCurUser(device, {channel});
    }

    // Reads through a handle of its own, so the result is what is on disk and not what the window
    // has in memory. Any value other than Backuping reads the finished list.
    QVector<BackupTaskInfo> fileList(int list)
    {
        ReadWriteBackupXML xml(QStringLiteral("BackupConfig"));
        xml.setFilePath(taskFile());
        QVector<BackupTaskInfo> read;
        if (list == ReadWriteBackupXML::Backuping)
            xml.readBackupingData(read);
        else
            xml.readBackupedData(read);
        return read;
    }

private slots:
    void initTestCase()
    {
        // Test mode sends the standard paths to separate test folders, away from the settings and
        // data of the user running the tests.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_data.isValid() && m_records.isValid());
        const QString data = m_data.path();
        const QString records = m_records.path();
        AppConfigHooks::setAppDataPathProvider([data] { return data; });
        AppConfigHooks::setVideoSavePathProvider([records] { return records; });
        // The start time goes into the address, which lets a test see from where a continued
        // download reads. Returning true reports that an address was found.
        FormBackupingWidget::setPlayUrlProvider([](QString &url, int channelId, int,
                                                   const QString &, const QString &,
                                                   const QString &from) {
            url = QStringLiteral("zrp://127.0.0.1:1/?channel=%1&playRecTime=%2")
                          .arg(channelId)
                          .arg(from);
            return true;
        });
        for (int n = 1; n <= 6; ++n)
            addChannel(n, "Camera " + std::to_string(n));
        addChannel(7, "../x/y");
    }

    // A new window loads the tasks found in the file, so one left by the previous test would add
    // tasks to the next.
    void init()
    {
        FakeBackupJob::install();
        QFile::remove(taskFile());
    }

    void cleanupTestCase() { BackupOperator::setJobFactory(nullptr); }

    void fourRunAndTheFifthWaitsForASlot()
    {
        FormBackupWidget window;
        window.show();
        FormBackupingWidget *list = window.backupingWidget();
        // Five requests meet four slots. All five are stored in the file at once, but the fifth
        // gets no job until a slot is free.
        window.slot_download(requests({1, 2, 3, 4, 5}));
        QCOMPARE(list->tasks().size(), 5);
        QCOMPARE(list->runningTaskCount(), 4);
        QCOMPARE(list->tasks().at(4).state, int(BackupTaskWaiting));
        QCOMPARE(list->tasks().at(4).remark, AppLanguageTr::text("TK_Waiting"));
        QCOMPARE(list->table()->rowCount(), 5);
        QCOMPARE(FakeBackupJob::jobs().size(), 4);
        QCOMPARE(fileList(ReadWriteBackupXML::Backuping).size(), 5);

        // Progress is kept in the list, the table and the file.
        post(&window,
             new DownloadProcessChangeEvent(uidOf(2), kBegin, kEnd, "2026-12-01 10:05:00", 50));
        QCOMPARE(list->findTask(keyOf(2)).precent, QString("50"));
        // The file keeps the order of the requests, so index 1 is channel 2.
        QCOMPARE(fileList(ReadWriteBackupXML::Backuping).at(1).currTime,
                 QString("2026-12-01 10:05:00"));

        // Finishing one moves it to the finished list and frees its slot.
        post(&window, new DownloadProcessChangeEvent(uidOf(1), kBegin, kEnd, kEnd, 100));
        // findTask returns an empty task when the id is not in the list.
        QVERIFY(list->findTask(keyOf(1)).isEmpty());
        QCOMPARE(window.backupedWidget()->finishedTasks().size(), 1);
        // Still four, because channel 5 started in the slot that channel 1 gave up. That start is
        // also the fifth job counted below.
        QCOMPARE(list->runningTaskCount(), 4);
        QCOMPARE(list->findTask(keyOf(5)).state, int(BackupTaskDownloading));
        QCOMPARE(FakeBackupJob::jobs().size(), 5);
        QCOMPARE(fileList(ReadWriteBackupXML::Backuping).size(), 4);
        const QVector<BackupTaskInfo> finished = fileList(ReadWriteBackupXML::Backuped);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().id, keyOf(1));
        QVERIFY(finished.first().precent.isEmpty());

        // Progress for a stretch nobody downloads is dropped.
        post(&window, new DownloadProcessChangeEvent("nobody", kBegin, kEnd, kEnd, 100));
        post(&window, new DownloadProcessFailedEvent("nobody", -4011, true));
        QCOMPARE(list->tasks().size(), 4);
    }

    void escapeClosesTheWindowAndTheDownloadsGoOn()
    {
        FormBackupWidget window;
        window.showInCenter();
        window.slot_download(requests({1}));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.backupingWidget()->runningTaskCount(), 1);
    }

    void aRepeatedStretchOnlyReturnsToWaiting()
    {
        FormBackupWidget window;
        window.show();
        FormBackupingWidget *list = window.backupingWidget();
        window.slot_download(requests({1, 2, 3, 4, 5}));
        // The same stretch is asked for through the single-channel overload, then twice within one
        // batch. All four slots are taken, so task 5 stays waiting, and no copy appears in the
        // list, the table or the file.
        window.slot_download(uidOf(5), kBegin, kEnd, 1);
        window.slot_download(requests({5, 5}));
        QCOMPARE(list->tasks().size(), 5);
        QCOMPARE(list->table()->rowCount(), 5);
        QCOMPARE(fileList(ReadWriteBackupXML::Backuping).size(), 5);
        QCOMPARE(list->findTask(keyOf(5)).state, int(BackupTaskWaiting));
    }

    void aFailureFreesTheSlot()
    {
        FormBackupWidget window;
        FormBackupingWidget *list = window.backupingWidget();
        window.slot_download(requests({1, 2, 3, 4, 5}));
        // A failure names the task by its full id, while progress gives uid, begin and end
        // separately.
        post(&window, new DownloadProcessFailedEvent(keyOf(2), -4011, true));
        const BackupTaskInfo failed = list->findTask(keyOf(2));
        QCOMPARE(failed.state, int(BackupTaskFailed));
        QCOMPARE(failed.remark, ZRPErrorCodeTranslator::instance()->translate(-4011));
        // The failed task no longer counts as running, so the waiting channel 5 moves up and the
        // count stays at four.
        QCOMPARE(list->findTask(keyOf(5)).state, int(BackupTaskDownloading));
        QCOMPARE(list->runningTaskCount(), 4);
        // The reason is in the file; a code of 0 is no failure.
        QCOMPARE(fileList(ReadWriteBackupXML::Backuping).size(), 5);
        post(&window, new DownloadProcessFailedEvent(keyOf(3), 0, true));
        QCOMPARE(list->findTask(keyOf(3)).state, int(BackupTaskDownloading));
    }

    void aStartTheEngineCannotCarryOutFreesTheSlot()
    {
        // Has to be set before the request, as the job is opened within slot_download. It is
        // switched back right after, so that later starts work.
        FakeBackupJob::script().openSucceeds = false;
        FormBackupWidget window;
        FormBackupingWidget *list = window.backupingWidget();
        window.slot_download(requests({1}));
        FakeBackupJob::script().openSucceeds = true;
        const BackupTaskInfo failed = list->findTask(keyOf(1));
        QCOMPARE(failed.state, int(BackupTaskFailed));
        QCOMPARE(failed.remark, AppLanguageTr::text("TK_DownloadStartFailed"));
        QCOMPARE(list->runningTaskCount(), 0);
        // Four more downloads all get a slot, which shows that the failed start does not hold one.
        window.slot_download(requests({2, 3, 4, 5}));
        QCOMPARE(list->runningTaskCount(), 4);

        // Continue tries it again, once a slot is free.
        post(&window, new DownloadProcessChangeEvent(uidOf(2), kBegin, kEnd, kEnd, 100));
        window.show();
        // Looks the row up by task id: the failed task must still be in the table, or there would
        // be nothing to tick.
        const int row = list->table()->getRowByDataId(keyOf(1));
        QVERIFY(row >= 0);
        tickAll(list->table());
        // Channel 2 has finished and nothing was waiting, so three tasks run and one slot is free
        // for this retry.
        list->slot_continueBackupTask();
        QCOMPARE(list->findTask(keyOf(1)).state, int(BackupTaskDownloading));
    }

    // The first two rows end a play job before it delivers anything and must fail the task. A
    // first frame with code 0 is normal progress and leaves it downloading.
    void aStreamThatNeverOpensFailsItsTask_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("expected");
        QTest::newRow("open timed out")
                << int(WorkThread::StateOpenFailed) << -4010 << int(BackupTaskFailed);
        QTest::newRow("no pool thread")
                << int(WorkThread::StateEnded) << int(WorkThread::ErrNoPoolThread)
                << int(BackupTaskFailed);
        QTest::newRow("first frame")
                << int(WorkThread::StateFirstFrame) << 0 << int(BackupTaskDownloading);
    }

    void aStreamThatNeverOpensFailsItsTask()
    {
        QFETCH(int, state);
        QFETCH(int, code);
        QFETCH(int, expected);
        FormBackupWidget window;
        window.slot_download(requests({1, 2}));
        // The play job reports to a relay that names the task.
        BackupEventRelay relay;
        // A PlayStateChangeEvent carries only a state and a code, so the relay has to know which
        // task it speaks for.
        relay.setTaskId(keyOf(1));
        relay.setTarget(&window);
        post(&relay, new PlayStateChangeEvent(state, code));
        // The call above delivers the event to the relay, which posts its own to the window. This
        // second round lets the window handle that one; without it the state would be checked too
        // early.
        QCoreApplication::sendPostedEvents(&window);
        QCOMPARE(window.backupingWidget()->findTask(keyOf(1)).state, expected);
        // Progress goes through unchanged.
        post(&relay, new DownloadProcessChangeEvent(uidOf(2), kBegin, kEnd, kBegin, 7));
        QCoreApplication::sendPostedEvents(&window);
        QCOMPARE(window.backupingWidget()->findTask(keyOf(2)).precent, QString("7"));
    }

    // A finished stretch can be downloaded again. When it finishes the second time, the file and
    // the list still hold a single finished entry for it, and no unfinished one is left behind.
    void finishingAStretchAgainKeepsItsFinishedEntry()
    {
        FormBackupWidget window;
        window.slot_download(requests({1}));
        post(&window, new DownloadProcessChangeEvent(uidOf(1), kBegin, kEnd, kEnd, 100));
        window.slot_download(requests({1}));
        post(&window, new DownloadProcessChangeEvent(uidOf(1), kBegin, kEnd, kEnd, 100));
        QCOMPARE(fileList(ReadWriteBackupXML::Backuped).size(), 1);
        QCOMPARE(fileList(ReadWriteBackupXML::Backuping).size(), 0);
        QCOMPARE(window.backupedWidget()->finishedTasks().size(), 1);
    }

    void unfinishedTasksComeBackPaused()
    {
        {
            // The inner block ends the first window before the second is made, so the second can
            // learn of the tasks only from the file, as after a restart.
            FormBackupWidget window;
            window.slot_download(requests({1, 2}));
            post(&window,
                 new DownloadProcessChangeEvent(uidOf(1), kBegin, kEnd, "2026-12-01 10:04:00", 40));
            // On quitting, the last thing asked of each job must be to close its recording.
            window.backupingWidget()->onAppQuit(true);
            for (const QStringList &asked : FakeBackupJob::history())
                QVERIFY(asked.endsWith("closeRecording"));
        }
        // Serves twice: the new window must not start a job by itself, so the count stays the
        // same, and it is then the index of the first job made by continuing.
        const int jobsBefore = FakeBackupJob::jobs().size();
        FormBackupWidget window;
        window.show();
        FormBackupingWidget *list = window.backupingWidget();
        QCOMPARE(list->tasks().size(), 2);
        const BackupTaskInfo first = list->findTask(keyOf(1));
        QCOMPARE(first.state, int(BackupTaskPaused));
        QCOMPARE(first.remark, AppLanguageTr::text("TK_Paused"));
        QCOMPARE(first.precent, QString("40"));
        QCOMPARE(first.currTime, QString("2026-12-01 10:04:00"));
        QCOMPARE(list->table()->rowCount(), 2);
        QCOMPARE(FakeBackupJob::jobs().size(), jobsBefore);

        // Continue reads from where the last progress report left it.
        tickAll(list->table());
        list->slot_continueBackupTask();
        QCOMPARE(list->runningTaskCount(), 2);
        // Task 1 continues at 10:04:00, the time of its last report, and not at the start of the
        // stretch.
        QVERIFY(FakeBackupJob::jobs()
                        .at(jobsBefore)
                        ->url.endsWith("playRecTime=2026-12-01 10:04:00"));
    }

    // Channel 7 is named "../x/y". The task keeps that name for display, but the folder and file
    // names made from it must not climb out of the recording folder or add levels to it.
    void aChannelNameStaysInsideTheRecordingFolder()
    {
        FormBackupWidget window;
        window.slot_download(requests({7}));
        const BackupTaskInfo task = window.backupingWidget()->findTask(keyOf(7));
        QCOMPARE(task.channelName, QString("../x/y"));
        const QString root = QDir(m_records.path()).canonicalPath();
        // cleanPath resolves any ".." in the text, so a folder that climbs out would no longer
        // begin with the recording path.
        const QString dir = QDir::cleanPath(task.dir);
        QVERIFY2(dir.startsWith(m_records.path() + "/"), qPrintable(dir));
        // One slash in the rest means exactly two levels below the recording folder; slashes taken
        // over from the name would raise the count.
        QCOMPARE(dir.mid(m_records.path().size() + 1).count('/'), 1);
        QVERIFY(!dir.contains(".."));
        FakeBackupJob *job = FakeBackupJob::jobs().last();
        QVERIFY(!job->fileName.contains('/'));
        // canonicalPath follows links and is empty for a folder that does not exist, so this also
        // requires that the job's folder was created. The root is made canonical too, in case the
        // temporary folder is reached through a link.
        QVERIFY(QDir(job->dir).canonicalPath().startsWith(root + "/"));
    }

    // A blank uid and an unknown channel are dropped without stopping the rest of the batch. A
    // known channel without segments still becomes a task, with empty begin and end times, so its
    // id is "DL6_1__".
    void requestsThatCannotBecomeTasks()
    {
        FormBackupWidget window;
        RecordInfoBySegment noSegments;
        noSegments.streamId = 2;
        noSegments.channelUid = uidOf(6);
        window.slot_download({request("  "), request("unknown-channel"), noSegments});
        const QVector<BackupTaskInfo> tasks = window.backupingWidget()->tasks();
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(tasks.first().id, uidOf(6) + "__");
        QCOMPARE(tasks.first().streamId, QString("2"));
    }

    void pauseAndDelete()
    {
        FormBackupWidget window;
        window.show();
        FormBackupingWidget *list = window.backupingWidget();
        window.slot_download(requests({1, 2, 3, 4, 5}));
        tickAll(list->table());
        list->slot_pauseBackupTask();
        // All five are paused, including the one that was still waiting and had no job.
        QCOMPARE(states(list).value(BackupTaskPaused), 5);
        // Only the four running tasks have a job, so only four histories can contain a pause
        // request.
        for (int i = 0; i < 4; ++i)
            QVERIFY(FakeBackupJob::history().at(i).contains("pause"));
        // Works on the rows ticked before the pause; they are not ticked again. The tasks must go
        // from the list, the table and the file together, or they would come back with the next
        // window.
        list->slot_confirmToDelete();
        QVERIFY(list->tasks().isEmpty());
        QCOMPARE(list->table()->rowCount(), 0);
        QCOMPARE(fileList(ReadWriteBackupXML::Backuping).size(), 0);
    }
};

QTEST_MAIN(TestBackupWindow)
#include "tst_backup_window.moc"
