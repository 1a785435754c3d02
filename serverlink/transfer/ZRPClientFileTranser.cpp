#include "serverlink/transfer/ZRPClientFileTranser.h"

#include "serverlink/transfer/TransEventPost.h"

#include "app/events/FileTransStateChangedEvent.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>

namespace {

constexpr int kPooledPollMs = 10;
constexpr int kPooledProgressAfterMs = 5000;
constexpr int kPooledRetryPauseMs = 200;
constexpr int kPooledBusyPauseMs = 1000;
constexpr size_t kPooledAbandonedKept = 64;

int pooledLow32(long long size)
{
    return static_cast<int>(static_cast<quint32>(size & 0xffffffffLL));
}

} // namespace

ZRPClientFileTranser *ZRPClientFileTranser::instance()
{
    // Lives as long as the process, like its workers.
    static ZRPClientFileTranser *transer = new ZRPClientFileTranser();
    return transer;
}

ZRPClientFileTranser::ZRPClientFileTranser()
    : m_sdk(FileTransSdk::zrp())
{
    // A pool of its own: the workers never return, so they must not occupy the global pool
    // that the rest of the application shares.
    m_pool.setMaxThreadCount(kWorkers);
    m_pool.setExpiryTimeout(-1);
    for (int i = 0; i < kWorkers; ++i) {
        m_workers.push_back(std::make_unique<TransWorker>(this));
        m_pool.start(m_workers.back().get());
    }
}

void ZRPClientFileTranser::setSdk(const FileTransSdk &sdk)
{
    QMutexLocker lock(&m_mutex);
    m_sdk = sdk;
}

void ZRPClientFileTranser::setPaused(bool paused)
{
    QMutexLocker lock(&m_mutex);
    m_paused = paused;
}

int ZRPClientFileTranser::waitingCount()
{
    QMutexLocker lock(&m_mutex);
    return int(m_tasks.size());
}

int ZRPClientFileTranser::addTransTask(const TransTaskInfo &task)
{
    qDebug() << "ZRPClientFileTranser::addTransTask() taskid=" << task.taskId;
    QMutexLocker lock(&m_mutex);
    if (int(m_tasks.size()) > kMaxWaiting) {
        // Only the new task is refused: the waiting ones keep their places and their events.
        qWarning() << "ZRPClientFileTranser::addTransTask too many waiting tasks, refused taskid="
                   << task.taskId;
        return kRefused;
    }
    m_tasks[task.taskId] = task;
    return task.taskId;
}

void ZRPClientFileTranser::stopTransTask(const QList<int> &taskIds)
{
    QMutexLocker lock(&m_mutex);
    for (int id : taskIds) {
        m_tasks.erase(id);
        for (const auto &worker : m_workers)
            worker->cancelIfCurrent(id);
    }
}

bool ZRPClientFileTranser::isTransing(const QString &localFile)
{
    QMutexLocker lock(&m_mutex);
    return m_transingFiles.contains(localFile);
}

void ZRPClientFileTranser::addTransingFile(const QString &localFile)
{
    QMutexLocker lock(&m_mutex);
    m_transingFiles.append(localFile);
}

void ZRPClientFileTranser::removeTransingFile(const QString &localFile)
{
    QMutexLocker lock(&m_mutex);
    m_transingFiles.removeOne(localFile);
}

bool ZRPClientFileTranser::takeTask(TransWorker *worker, TransTaskInfo &task)
{
    QMutexLocker lock(&m_mutex);
    if (m_paused)
        return false;
    while (!m_tasks.empty()) {
        auto it = m_tasks.begin();
        task = it->second;
        m_tasks.erase(it);
        // A task without files is dropped without an event.
        if (task.fileList.isEmpty())
            continue;
        worker->setCurrentTask(task.taskId);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- worker

ZRPClientFileTranser::TransWorker::TransWorker(ZRPClientFileTranser *owner)
    : m_owner(owner)
{
    setAutoDelete(false);
}

ZRPClientFileTranser::TransWorker::~TransWorker() = default;

void ZRPClientFileTranser::TransWorker::run()
{
    forever {
        if (m_busy.exchange(false))
            QThread::msleep(kPooledBusyPauseMs);
        TransTaskInfo task;
        if (!m_owner->takeTask(this, task)) {
            QThread::msleep(kPooledPollMs);
            continue;
        }
        processTransTask(task);
        {
            QMutexLocker ownerLock(&m_owner->m_mutex);
            setCurrentTask(-1);
        }
        QThread::msleep(100);
    }
}

void ZRPClientFileTranser::TransWorker::setCurrentTask(int taskId)
{
    QMutexLocker lock(&m_mutex);
    m_currentTaskId = taskId;
    m_cancelled = false;
}

void ZRPClientFileTranser::TransWorker::cancelIfCurrent(int taskId)
{
    QMutexLocker lock(&m_mutex);
    if (m_currentTaskId != taskId || taskId < 0)
        return;
    m_cancelled = true;
    m_state = ZRP_FILE_TRANSFER_CANCELLED;
    m_totalSize = 0;
    m_transedSize = 0;
}

bool ZRPClientFileTranser::TransWorker::isCancelled()
{
    QMutexLocker lock(&m_mutex);
    return m_cancelled;
}

void ZRPClientFileTranser::TransWorker::postEvent(const TransTaskInfo &task, int fileNumber,
                                                  int progress)
{
    // Dropped when the requester is gone.
    TransEventPost::post(task.receiverToken,
                         new FileTransStateChangedEvent(task.transType, task.userData, task.taskId,
                                                        task.fileList.size(), fileNumber,
                                                        progress));
}

void ZRPClientFileTranser::TransWorker::processTransTask(TransTaskInfo task)
{
    qDebug() << "TransTask::processTransTask()";
    if (task.fileList.isEmpty()) {
        qWarning() << "TransTask::run recv invalidate task!";
        return;
    }
    if (task.clientHandle <= 0) {
        // Nothing can be moved without a connection: every file of the task is reported
        // failed, so the requester does not wait for ever.
        qWarning() << "TransTask::run clientHandle is invalidate!!" << task.clientHandle
                   << "transType " << task.transType;
        for (int i = 0; i < task.fileList.size(); ++i)
            postEvent(task, i + 1, -1);
        return;
    }
    for (int i = 0; i < task.fileList.size(); ++i) {
        bool timedOut = false;
        const Attempt result = transferFile(task, i, timedOut);
        if (result == Attempt::Cancelled) {
            qDebug() << "TransTask::run task cancelled, taskid:" << task.taskId;
            return;
        }
        if (result == Attempt::Failed && task.tryTimes >= 2) {
            qWarning() << QStringLiteral("TransTask::run trans failed,file: %1,try again,times: "
                                         "%2,taskid:%3")
                                  .arg(task.fileList.at(i).first)
                                  .arg(task.tryTimes - 1)
                                  .arg(task.taskId);
            QThread::msleep(kPooledRetryPauseMs);
            task.tryTimes -= 1;
            // Handed back whole, unless it was cancelled meanwhile.
            QMutexLocker ownerLock(&m_owner->m_mutex);
            if (!isCancelled())
                m_owner->m_tasks[task.taskId] = task;
            return;
        }
        postEvent(task, i + 1, result == Attempt::Succeeded ? 100 : -1);
    }
}

ZRPClientFileTranser::TransWorker::Attempt ZRPClientFileTranser::TransWorker::transferFile(
        const TransTaskInfo &task, int index, bool &timedOut)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_cancelled)
            return Attempt::Cancelled;
        m_state = 0;
        m_totalSize = 0;
        m_transedSize = 0;
        m_transfer = 0;
    }
    const QString local = task.fileList.at(index).first;
    const QString remote = task.fileList.at(index).second;
    if (local.isEmpty() || remote.isEmpty()) {
        qWarning() << "TransTask::run trans failed! filename is null";
        return Attempt::Failed;
    }
    FileTransSdk sdk;
    {
        QMutexLocker ownerLock(&m_owner->m_mutex);
        sdk = m_owner->m_sdk;
    }
    const bool download = task.transType == 0;
    long transfer = 0;
    int rc = 0;
    const QFileInfo info(local);
    if (!download) {
        if (!info.exists()) {
            qWarning() << "TransTask::run trans failed! file to upload not exist!" << local;
            return Attempt::Failed;
        }
        {
            QMutexLocker lock(&m_mutex);
            m_totalSize = pooledLow32(info.size());
        }
        rc = sdk.uploadOpen(task.clientHandle, local.toStdString(), remote.toStdString(),
                            &TransWorker::uploadCallback, this, &transfer);
        if (rc != 0)
            qWarning() << "TransTask::run ZRP_uploadFileOpen failed!" << local << rc;
        else
            qDebug() << "TransTask::run clientHandle start upload file !!"
                     << " localFileName " << local << " remoteFileName " << remote;
    } else {
        // A download is written under a temporary name and renamed when complete, so a local
        // file with data is a whole one.
        if (info.exists() && info.size() > 0) {
            qDebug() << "ZRPClientFileTranser::file exsits" << local;
            return Attempt::Succeeded;
        }
        {
            QMutexLocker ownerLock(&m_owner->m_mutex);
            if (m_owner->m_transingFiles.contains(local)) {
                qWarning() << "ZRPClientFileTranser::isTransing" << local;
                return Attempt::Failed;
            }
            m_owner->m_transingFiles.append(local);
        }
        qDebug() << "ZRPClientFileTranser::FileTransThread ZRP_downloadFileOpen start!! " << this
                 << " localFileName " << local << " remoteFileName " << remote;
        long long size = 0;
        rc = sdk.downloadOpen(task.clientHandle, local.toStdString(), remote.toStdString(),
                              &TransWorker::downloadCallback, this, &transfer, &size);
        if (rc != 0) {
            qWarning() << "TransTask::run ZRP_downloadFileOpen failed!" << local << rc;
            m_owner->removeTransingFile(local);
        } else {
            QMutexLocker lock(&m_mutex);
            m_totalSize = pooledLow32(size);
        }
    }
    if (rc != 0) {
        if (rc == ZRP_ERR_BUSY)
            m_busy = true;
        return Attempt::Failed;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_transfer = transfer;
    }
    const Attempt result = waitForEnd(task, index, download, timedOut);
    {
        // Whatever comes later for this transfer is not this worker's business any more.
        QMutexLocker lock(&m_mutex);
        m_abandoned.push_back(transfer);
        if (m_abandoned.size() > kPooledAbandonedKept)
            m_abandoned.pop_front();
        m_transfer = 0;
    }
    if (result != Attempt::Succeeded) {
        // A transfer given up (time-out, cancel) is closed: the SDK drops its temporary file,
        // so no partial file is ever taken for a finished one.
        if (download)
            sdk.downloadClose(transfer);
        else
            sdk.uploadClose(transfer);
    }
    if (download)
        m_owner->removeTransingFile(local);
    return result;
}

ZRPClientFileTranser::TransWorker::Attempt ZRPClientFileTranser::TransWorker::waitForEnd(
        const TransTaskInfo &task, int index, bool download, bool &timedOut)
{
    const QString local = task.fileList.at(index).first;
    const QString remote = task.fileList.at(index).second;
    QElapsedTimer timer;
    timer.start();
    forever {
        int state = 0;
        int total = 0;
        int transed = 0;
        bool cancelled = false;
        {
            QMutexLocker lock(&m_mutex);
            state = m_state;
            total = m_totalSize;
            transed = m_transedSize;
            cancelled = m_cancelled;
        }
        if (cancelled) {
            qDebug() << "TransTask::run transTaskCanceled!";
            return Attempt::Cancelled;
        }
        if (state == ZRP_FILE_TRANSFER_CANCELLED) {
            qDebug() << "TransTask::run transTaskCanceled!";
            return Attempt::Failed;
        }
        if (timer.elapsed() > qint64(task.timeout) * 1000) {
            qWarning() << "TransTask::run clientHandle file transe timeout" << local << remote;
            timedOut = true;
            return Attempt::Failed;
        }
        if (state >= 0 && state <= ZRP_FILE_TRANSFER_PROGRESS) {
            if (total > 0 && transed > 0 && transed < total &&
                timer.elapsed() > kPooledProgressAfterMs) {
                const int progress = qBound(0, int(double(transed) / double(total) * 100.0), 99);
                qDebug() << "TransTask::run clientHandle file transing " << remote << "percent "
                         << progress;
                postEvent(task, index + 1, progress);
            }
            QThread::msleep(kPooledPollMs);
            continue;
        }
        if (state == ZRP_FILE_TRANSFER_FINISHED || state == ZRP_FILE_TRANSFER_DONE) {
            qDebug() << "TransTask::run clientHandle file trans success" << local << remote
                     << (download ? "down" : "up");
            return Attempt::Succeeded;
        }
        qWarning() << "TransTask::run clientHandle file trans failed" << local << remote;
        return Attempt::Failed;
    }
}

void ZRPClientFileTranser::TransWorker::onProgress(bool download, long transfer, int state,
                                                   long long bytes)
{
    bool close = false;
    {
        QMutexLocker lock(&m_mutex);
        if (std::find(m_abandoned.begin(), m_abandoned.end(), transfer) != m_abandoned.end())
            return; // a transfer this worker gave up
        if (m_state == ZRP_FILE_TRANSFER_CANCELLED)
            return;
        m_transedSize = pooledLow32(bytes);
        m_state = state;
        if (state == ZRP_FILE_TRANSFER_DONE)
            qDebug() << "ZRPClientFileTranser::FileTransThread Finished!! " << this;
        close = state == ZRP_FILE_TRANSFER_FINISHED || state == ZRP_FILE_TRANSFER_DONE ||
                state == ZRP_FILE_TRANSFER_FAILED;
    }
    if (!close)
        return;
    FileTransSdk sdk;
    {
        QMutexLocker ownerLock(&m_owner->m_mutex);
        sdk = m_owner->m_sdk;
    }
    if (download)
        sdk.downloadClose(transfer);
    else
        sdk.uploadClose(transfer);
}

int ZRPClientFileTranser::TransWorker::downloadCallback(long, long transfer,
                                                        ZRPFileTransferState state, long long bytes,
                                                        void *user)
{
    if (!user) {
        qWarning() << "fileDownloadCallbackFun failed! p_pszUserData is null";
        ZRPClientFileTranser::instance()->m_sdk.downloadClose(transfer);
        return 0;
    }
    static_cast<TransWorker *>(user)->onProgress(true, transfer, int(state), bytes);
    return 0;
}

int ZRPClientFileTranser::TransWorker::uploadCallback(long, long transfer,
                                                      ZRPFileTransferState state, long long bytes,
                                                      void *user)
{
    if (!user) {
        qWarning() << "fileDownloadCallbackFun failed! p_pszUserData is null";
        ZRPClientFileTranser::instance()->m_sdk.uploadClose(transfer);
        return 0;
    }
    static_cast<TransWorker *>(user)->onProgress(false, transfer, int(state), bytes);
    return 0;
}
