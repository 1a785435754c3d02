#pragma once

#include "serverlink/transfer/FileTransSdk.h"
#include "serverlink/transfer/TransTaskInfo.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <vector>
#include <QMutex>
#include <QRunnable>
#include <QStringList>
#include <QThreadPool>

// Pooled file transfer: kWorkers runnables on a thread pool of this class's own, each running
// one SDK transfer at a time and waiting for its end with a time-out and a number of tries.
// The end of every file (and, for long transfers, the progress) reaches the task's receiver
// as a FileTransStateChangedEvent (1004).
class ZRPClientFileTranser
{
public:
    static ZRPClientFileTranser *instance();

    /// The task's id, or kRefused when kMaxWaiting tasks already wait (those keep their places).
    int addTransTask(const TransTaskInfo &task);
    /// Cancels tasks: waiting ones leave the queue, running ones stop their transfer. A
    /// cancelled task gets no further event.
    void stopTransTask(const QList<int> &taskIds);

    bool isTransing(const QString &localFile);
    void addTransingFile(const QString &localFile);
    void removeTransingFile(const QString &localFile);

    int waitingCount();
    /// Holds the workers before they take their next task (maintenance and tests).
    void setPaused(bool paused);
    /// Replaces the SDK's transfer functions (tests).
    void setSdk(const FileTransSdk &sdk);

    static constexpr int kWorkers = 30;
    static constexpr int kMaxWaiting = 80000;
    static constexpr int kRefused = -99999;

    // One of the pool's runnables.
    class TransWorker : public QRunnable
    {
    public:
        explicit TransWorker(ZRPClientFileTranser *owner);
        ~TransWorker() override;
        void run() override;

        static int downloadCallback(long handle, long transfer, ZRPFileTransferState state,
                                    long long bytes, void *user);
        static int uploadCallback(long handle, long transfer, ZRPFileTransferState state,
                                  long long bytes, void *user);

    private:
        friend class ZRPClientFileTranser;
        enum class Attempt { Succeeded, Failed, Cancelled };

        void processTransTask(TransTaskInfo task);
        Attempt transferFile(const TransTaskInfo &task, int index, bool &timedOut);
        Attempt waitForEnd(const TransTaskInfo &task, int index, bool download, bool &timedOut);
        void onProgress(bool download, long transfer, int state, long long bytes);
        /// Under the transferer's mutex: makes the task this worker's current one.
        void setCurrentTask(int taskId);
        /// Under the transferer's mutex: stops the current task if it has that id.
        void cancelIfCurrent(int taskId);
        bool isCancelled();
        void postEvent(const TransTaskInfo &task, int fileNumber, int progress);

        ZRPClientFileTranser *m_owner;
        QMutex m_mutex; ///< guards what follows, written by the SDK's callbacks
        int m_state = 0;
        int m_totalSize = 0;
        int m_transedSize = 0;
        int m_currentTaskId = -1;
        bool m_cancelled = false;
        long m_transfer = 0; ///< open transfer, 0 while opening or idle
        std::deque<long> m_abandoned; ///< transfers closed by this worker: late reports ignored
        std::atomic<bool> m_busy {false}; ///< the SDK refused an open with -6
    };

private:
    ZRPClientFileTranser();
    bool takeTask(TransWorker *worker, TransTaskInfo &task);

    QMutex m_mutex; ///< guards the task map and the list of names being downloaded
    std::map<int, TransTaskInfo> m_tasks;
    QStringList m_transingFiles;
    bool m_paused = false;
    FileTransSdk m_sdk;
    std::vector<std::unique_ptr<TransWorker>> m_workers;
    QThreadPool m_pool;
};
