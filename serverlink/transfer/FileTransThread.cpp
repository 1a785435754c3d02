#include "serverlink/transfer/FileTransThread.h"

#include "app/events/FileTransStateEvent.h"
#include "serverlink/transfer/TransEventPost.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>

namespace {

int queueLow32(long long size)
{
    return static_cast<int>(static_cast<quint32>(size & 0xffffffffLL));
}

// Whether every file of the task has a final status, and whether all of them succeeded.
void queueTally(const FileTransTask &task, bool &allDone, bool &allSuccess)
{
    allDone = true;
    allSuccess = true;
    for (const FileTransStatus &s : task.fileStatusList) {
        if (s.status == FileTransStatus::Pending)
            allDone = false;
        if (s.status != FileTransStatus::Succeeded)
            allSuccess = false;
    }
}

void queuePost(const FileTransTask &task, int fileNumber, bool success, int progress)
{
    // Dropped when the requester is gone.
    TransEventPost::post(task.receiverToken,
                         new FileTransStateEvent(task.transType, task.taskId, task.fileList.size(),
                                                 fileNumber, success, progress, task.userIndex,
                                                 task.userData));
}

} // namespace

FileTransThread *FileTransThread::instance()
{
    // Lives as long as the process: SDK callbacks may arrive until the very end.
    static FileTransThread *queue = [] {
        auto *q = new FileTransThread();
        q->start(QThread::InheritPriority);
        return q;
    }();
    return queue;
}

FileTransThread::FileTransThread()
    : m_sdk(FileTransSdk::zrp())
{
}

void FileTransThread::setSdk(const FileTransSdk &sdk)
{
    QMutexLocker lock(&m_mutex);
    m_sdk = sdk;
}

void FileTransThread::setPaused(bool paused)
{
    QMutexLocker lock(&m_mutex);
    m_paused = paused;
}

int FileTransThread::cancelTasks(const QList<int> &taskIds)
{
    QMutexLocker lock(&m_mutex);
    int withdrawn = 0;
    for (int id : taskIds)
        withdrawn += int(m_waiting.erase(id));
    return withdrawn;
}

int FileTransThread::waitingCount()
{
    QMutexLocker lock(&m_mutex);
    return int(m_waiting.size());
}

int FileTransThread::runningCount()
{
    QMutexLocker lock(&m_mutex);
    return int(m_running.size());
}

int FileTransThread::addDownloadTask(long handle, const QList<FileTransTask::FilePair> &files,
                                     QObject *receiver, void *userData)
{
    FileTransTask task;
    task.init(int(handle), files, 0, receiver, userData, 0);
    return addTransTask(task);
}

int FileTransThread::addTransTask(const FileTransTask &task)
{
    QMutexLocker lock(&m_mutex);
    if (int(m_waiting.size()) >= kMaxWaiting + 1) {
        // Only the new task is refused: the tasks already queued keep their places and their
        // requesters still get their events.
        qCritical() << "FileTransThread::addTransTask() too many waiting tasks, refused taskid="
                    << task.taskId << "waiting:" << m_waiting.size();
        return kRefused;
    }
    m_waiting[task.taskId] = task;
    qDebug() << "FileTransThread::addTransTask() current download request list size:"
             << m_waiting.size() << "taskid=" << task.taskId;
    return task.taskId;
}

void FileTransThread::run()
{
    forever {
        FileTransTask task;
        bool idle = true;
        bool have = false;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_paused && !m_waiting.empty()) {
                idle = false;
                auto it = m_waiting.begin();
                task = it->second;
                m_waiting.erase(it);
                // A task without files is dropped without an event.
                if (!task.fileList.isEmpty()) {
                    m_running[task.taskId] = task;
                    have = true;
                }
            }
        }
        if (idle)
            msleep(20);
        if (have)
            processTask(task);
    }
}

void FileTransThread::processTask(FileTransTask task)
{
    if (task.clientHandle <= 0) {
        queuePost(task, 0, false, -1);
        {
            QMutexLocker lock(&m_mutex);
            m_running.erase(task.taskId);
        }
        qCritical() << "FileTransThread::run() error,clientHandle invalid:" << task.clientHandle
                    << "transType:" << task.transType;
        return;
    }
    for (int i = 0; i < task.fileList.size(); ++i)
        transferFile(task, i);
}

void FileTransThread::transferFile(const FileTransTask &task, int index)
{
    const QString local = task.fileList.at(index).first;
    const QString remote = task.fileList.at(index).second;
    const bool download = task.transType == 0;
    if (local.isEmpty() || remote.isEmpty()) {
        qWarning() << "TransTask::run() error,filename is null,localFile:" << local
                   << "remoteFile:" << remote;
        failFile(task.taskId, index);
        return;
    }
    // The same picture asked for twice (two records of one person, say) is fetched once: a
    // second download over a file still being written would spoil it for both.
    if (download)
        waitForLocal(local);
    const QFileInfo info(local);
    int fileSize = 0;
    if (download) {
        // The SDK writes a download under a temporary name and renames it when complete, so
        // a local file with data is a whole one; and local names come from PictureCachePath,
        // one file per server and remote path, so it is this remote file, not another's.
        if (info.exists() && info.size() > 0) {
            qDebug() << "ZRPClientFileTranser::run() file exsits,taskId:" << task.taskId
                     << "index:" << index << "file:" << local;
            bool allDone = false;
            bool allSuccess = false;
            if (!setTaskFileStatusAndReget(task.taskId, index, FileTransStatus::Succeeded, allDone,
                                           allSuccess))
                return;
            queuePost(task, index + 1, isTaskSuccess(task.taskId), 100);
            if (allDone)
                removeFinishedTask(task.taskId);
            return;
        }
    } else {
        if (!info.exists()) {
            qWarning() << "FileTransThread::run() error,upload file not exist,taskId:"
                       << task.taskId << "index:" << index << "localFile:" << local;
            failFile(task.taskId, index);
            return;
        }
        fileSize = queueLow32(info.size());
    }

    forever {
        auto record = std::make_unique<TransRecord>();
        void *key = record.get();
        FileTransSdk sdk;
        {
            QMutexLocker lock(&m_mutex);
            auto it = m_running.find(task.taskId);
            if (it == m_running.end())
                return;
            FileTransStatus &status = it->second.fileStatusList[index];
            if (!download)
                status.fileSize = fileSize;
            record->status = status;
            if (download) {
                record->local = local;
                LocalHold &hold = m_localsInFlight[local];
                ++hold.writers;
                hold.sinceMs = QDateTime::currentMSecsSinceEpoch();
            }
            m_records[key] = std::move(record);
            sdk = m_sdk;
        }
        long transfer = 0;
        int rc = 0;
        if (download) {
            qDebug() << "FileTransThread::run() download start taskId:" << task.taskId
                     << "index:" << index << "localFileName:" << local
                     << "remoteFileName:" << remote;
            long long size = 0;
            rc = sdk.downloadOpen(task.clientHandle, local.toStdString(), remote.toStdString(),
                                  &FileTransThread::fileDownloadCallbackFun, key, &transfer, &size);
            if (rc == 0) {
                qDebug() << "FileTransThread::run() ZRP_downloadFileOpen taskId:" << task.taskId
                         << "index:" << index << "fileSize:" << size;
                QMutexLocker lock(&m_mutex);
                auto it = m_running.find(task.taskId);
                if (it != m_running.end())
                    it->second.fileStatusList[index].fileSize = queueLow32(size);
                return;
            }
        } else {
            qDebug() << "FileTransThread::run() upload start taskId:" << task.taskId
                     << "index:" << index << "filesize:" << fileSize << "localFileName:" << local
                     << "remoteFileName:" << remote;
            rc = sdk.uploadOpen(task.clientHandle, local.toStdString(), remote.toStdString(),
                                &FileTransThread::fileUploadCallbackFun, key, &transfer);
            if (rc == 0)
                return;
        }
        {
            // A refused open brings no callback: the record is not needed any more.
            QMutexLocker lock(&m_mutex);
            const auto it = m_records.find(key);
            if (it != m_records.end())
                eraseRecord(it);
        }
        const char *op = download ? "ZRP_downloadFileOpen" : "ZRP_uploadFileOpen";
        qWarning() << "FileTransThread::run()" << op << "failed,taskId:" << task.taskId
                   << "index:" << index << "ret:" << rc << "remoteFile:" << remote;
        if (rc != ZRP_ERR_BUSY) {
            failFile(task.taskId, index);
            return;
        }
        // The server is busy: wait, then open the same file again.
        qWarning() << "FileTransThread::run()" << op << "sleep sleep sleep!!!";
        msleep(kBusyPauseMs);
    }
}

void FileTransThread::waitForLocal(const QString &local)
{
    QMutexLocker lock(&m_mutex);
    forever {
        const auto held = m_localsInFlight.constFind(local);
        if (held == m_localsInFlight.cend())
            return;
        const qint64 left = kSameFileWaitMs - (QDateTime::currentMSecsSinceEpoch() - held->sinceMs);
        if (left <= 0) {
            qWarning() << "FileTransThread: another download still writes" << local;
            return;
        }
        m_localReleased.wait(&m_mutex, quint64(left));
    }
}

void FileTransThread::eraseRecord(std::map<void *, std::unique_ptr<TransRecord>>::iterator it)
{
    const QString local = it->second->local;
    m_records.erase(it);
    if (local.isEmpty())
        return;
    const auto held = m_localsInFlight.find(local);
    if (held != m_localsInFlight.end() && --held->writers <= 0) {
        m_localsInFlight.erase(held);
        m_localReleased.wakeAll();
    }
}

void FileTransThread::failFile(int taskId, int index)
{
    bool allDone = false;
    bool allSuccess = false;
    if (!setTaskFileStatusAndReget(taskId, index, FileTransStatus::Failed, allDone, allSuccess))
        return;
    FileTransTask task;
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_running.find(taskId);
        if (it == m_running.end())
            return;
        task = it->second;
    }
    queuePost(task, index + 1, false, -1);
    if (allDone)
        removeFinishedTask(taskId);
}

bool FileTransThread::setTaskFileStatusAndReget(int taskId, int index, int status, bool &allDone,
                                                bool &allSuccess)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_running.find(taskId);
    if (it == m_running.end()) {
        qWarning() << "FileTransThread::setTaskFileStatusAndReget() error,unknown taskId:"
                   << taskId;
        return false;
    }
    FileTransTask &task = it->second;
    if (index < 0 || index >= task.fileStatusList.size())
        return false;
    task.fileStatusList[index].status = status;
    queueTally(task, allDone, allSuccess);
    if (allDone)
        qDebug() << "FileTransThread::setTaskFileStatusAndReget() taskId:" << taskId << "finished"
                 << (allSuccess ? "all success" : "not all success");
    return true;
}

bool FileTransThread::isTaskSuccess(int taskId)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_running.find(taskId);
    if (it == m_running.end() || it->second.fileStatusList.isEmpty()) {
        qWarning() << "FileTransThread::isTaskSuccess() error,unknown taskId:" << taskId;
        return false;
    }
    bool allDone = false;
    bool allSuccess = false;
    queueTally(it->second, allDone, allSuccess);
    return allSuccess;
}

void FileTransThread::removeFinishedTask(int taskId)
{
    QMutexLocker lock(&m_mutex);
    if (m_running.erase(taskId))
        qDebug() << "FileTransThread::removeFinishedTask() remove taskid:" << taskId
                 << "current size:" << m_running.size();
}

int FileTransThread::fileDownloadCallbackFun(long, long transfer, ZRPFileTransferState state,
                                             long long bytes, void *user)
{
    return instance()->onCallback(true, transfer, int(state), bytes, user);
}

int FileTransThread::fileUploadCallbackFun(long, long transfer, ZRPFileTransferState state,
                                           long long bytes, void *user)
{
    return instance()->onCallback(false, transfer, int(state), bytes, user);
}

int FileTransThread::onCallback(bool download, long transfer, int state, long long bytes,
                                void *user)
{
    const char *fn = download ? "FileTransThread::fileDownloadCallbackFun()"
                              : "FileTransThread::fileUploadCallbackFun()";
    const bool progress = state == ZRP_FILE_TRANSFER_PROGRESS;
    const bool end =
            state == ZRP_FILE_TRANSFER_FINISHED || (!download && state == ZRP_FILE_TRANSFER_DONE);
    const bool failed = state == ZRP_FILE_TRANSFER_FAILED || state == ZRP_FILE_TRANSFER_CANCELLED;
    if (!progress && !end && !failed)
        return 0;

    FileTransTask task;
    int fileNumber = 0;
    bool success = false;
    int percent = 0;
    bool close = false;
    FileTransSdk sdk;
    {
        QMutexLocker lock(&m_mutex);
        sdk = m_sdk;
        auto rit = m_records.find(user);
        if (rit == m_records.end()) {
            // Not one of ours any more: the file's end was handled already.
            if (!progress)
                qDebug() << fn << "processed";
            return 0;
        }
        const int taskId = rit->second->status.taskId;
        const int index = rit->second->status.index;
        auto tit = m_running.find(taskId);
        if (tit == m_running.end()) {
            if (!progress)
                eraseRecord(rit);
            return 0;
        }
        FileTransTask &running = tit->second;
        qDebug() << fn << "taskId:" << taskId << "index:" << index << "state:" << state
                 << "size:" << bytes << "userIndex:" << running.userIndex;
        FileTransStatus &status = running.fileStatusList[index];
        if (progress) {
            if (status.fileSize <= 0 || status.status != FileTransStatus::Pending)
                return 0;
            task = running;
            fileNumber = index + 1;
            // 100 means stored: a file whose bytes are all sent but not yet confirmed is at 99.
            percent = qBound(0, int(double(bytes) / double(status.fileSize) * 100.0), 99);
        } else {
            if (status.status != FileTransStatus::Pending) {
                // A repeated end report changes nothing.
                qDebug() << fn << "processed";
                return 0;
            }
            if (end && bytes <= 0) {
                qWarning() << fn << "error size!!! taskId:" << taskId << "index:" << index;
                status.status = FileTransStatus::Failed;
            } else if (end) {
                status.status = FileTransStatus::Succeeded;
            } else {
                if (download)
                    qWarning() << fn << "state error,taskid:" << taskId;
                status.status = FileTransStatus::Failed;
            }
            bool allDone = false;
            bool allSuccess = false;
            queueTally(running, allDone, allSuccess);
            task = running;
            const bool ok = status.status == FileTransStatus::Succeeded;
            percent = ok ? 100 : -1;
            success = ok && allSuccess;
            fileNumber = ok && allDone ? running.fileList.size() : index + 1;
            if (allDone)
                m_running.erase(tit);
            eraseRecord(rit);
            close = true;
        }
    }
    queuePost(task, fileNumber, success, percent);
    if (close) {
        // Downloads and uploads alike: a finished transfer is forgotten by the SDK.
        if (download)
            sdk.downloadClose(transfer);
        else
            sdk.uploadClose(transfer);
    }
    return 0;
}

#include "moc_FileTransThread.cpp"
