#pragma once

#include "serverlink/transfer/FileTransSdk.h"
#include "serverlink/transfer/FileTransTask.h"

#include <map>
#include <memory>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

// The process-wide file-transfer queue. Tasks handed in wait until the queue's thread takes
// them (smallest id first); the thread opens one SDK transfer per file without waiting for
// it, and the SDK's progress callbacks post FileTransStateEvents (1004) to the task's receiver.
class FileTransThread : public QThread
{
    Q_OBJECT
public:
    static FileTransThread *instance();

    /// The task's id, or kRefused when kMaxWaiting tasks are already waiting; the tasks that
    /// wait keep their places.
    int addTransTask(const FileTransTask &task);
    /// Queues the download of the files (local path, remote name) over one connection, with
    /// `userData` handed back in the events to `receiver`; the task id as addTransTask's.
    int addDownloadTask(long handle, const QList<FileTransTask::FilePair> &files, QObject *receiver,
                        void *userData);
    /// Withdraws the waiting tasks with these ids (no event comes for them any more) and
    /// answers how many were withdrawn; a task already being transferred runs to its end.
    int cancelTasks(const QList<int> &taskIds);

    static int fileDownloadCallbackFun(long handle, long transfer, ZRPFileTransferState state,
                                       long long bytes, void *user);
    static int fileUploadCallbackFun(long handle, long transfer, ZRPFileTransferState state,
                                     long long bytes, void *user);

    bool setTaskFileStatusAndReget(int taskId, int index, int status, bool &allDone,
                                   bool &allSuccess);
    bool isTaskSuccess(int taskId);
    void removeFinishedTask(int taskId);

    int waitingCount();
    int runningCount();
    /// Holds the thread before it takes its next task (maintenance and tests).
    void setPaused(bool paused);
    /// Replaces the SDK's transfer functions (tests).
    void setSdk(const FileTransSdk &sdk);

    static constexpr int kMaxWaiting = 10000;
    static constexpr int kRefused = -99999;
    static constexpr int kBusyPauseMs = 1000;
    /// The longest a download waits for another one writing the same local file; one that
    /// has been writing longer is taken as stuck.
    static constexpr int kSameFileWaitMs = 30000;

protected:
    void run() override;

private:
    // What the SDK hands back with each callback of one transfer.
    struct TransRecord
    {
        FileTransStatus status;
        QString local; ///< the file a download writes; empty for an upload
    };

    FileTransThread();
    void processTask(FileTransTask task);
    /// Opens the file; -6 (busy) pauses and opens it again.
    void transferFile(const FileTransTask &task, int index);
    /// Marks the file failed, posts the -1 event and removes the finished task.
    void failFile(int taskId, int index);
    int onCallback(bool download, long transfer, int state, long long bytes, void *user);
    /// Waits (bounded) until no download writes `local` any more.
    void waitForLocal(const QString &local);
    /// Drops the record of a transfer that ended, and with it its hold on its local file
    /// (m_mutex held).
    void eraseRecord(std::map<void *, std::unique_ptr<TransRecord>>::iterator it);

    QMutex m_mutex;
    std::map<int, FileTransTask> m_waiting;
    std::map<int, FileTransTask> m_running;
    std::map<void *, std::unique_ptr<TransRecord>> m_records;
    // Local files downloads are writing now: how many write each, and since when (ms since
    // the epoch) the latest began. A download older than kSameFileWaitMs holds nobody up.
    struct LocalHold
    {
        int writers = 0;
        qint64 sinceMs = 0;
    };
    QHash<QString, LocalHold> m_localsInFlight;
    /// Woken whenever a download lets go of its local file.
    QWaitCondition m_localReleased;
    bool m_paused = false;
    FileTransSdk m_sdk;
};
