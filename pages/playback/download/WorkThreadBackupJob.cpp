/*
 * Forwards backup calls to a WorkThread that, once started, can end and be deleted at a time this
 * object does not choose. Calls that need the job lock the shared mutex and test the pointer
 * first; the finished signal clears that pointer under the same mutex. startThread passes
 * ownership on, after which the destructor leaves the job alone. Reports go from the job to the
 * relay, and from there to the target.
 */
#include "pages/playback/download/WorkThreadBackupJob.h"

#include "pages/playback/download/BackupEventRelay.h"

#include "media/job/WorkThread.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

struct WorkThreadBackupJob::Shared
{
    QMutex mutex;
    WorkThread *job = nullptr;
    QPointer<QWidget> receiver;
};

WorkThreadBackupJob::WorkThreadBackupJob(KtPlayer *player)
    : m_pShared(std::make_shared<Shared>())
    , m_pRelay(std::make_unique<BackupEventRelay>())
{
    m_pShared->receiver = m_pRelay.get();
    auto *job = new WorkThread;
    job->setPlayer(player);
    job->setWidget(&m_pShared->receiver);
    // The connection holds the shared part until the job is deleted, so the receiver the job
    // reads stays valid as long as the job; its end makes this object forget it.
    std::shared_ptr<Shared> shared = m_pShared;
    QObject::connect(
            job, &WorkThread::finished, job,
            [shared](void *) {
                // The direct connection runs this in the thread that emits finished, before the
                // emit returns, so the pointer is cleared while the job still exists.
                QMutexLocker lock(&shared->mutex);
                shared->job = nullptr;
            },
            Qt::DirectConnection);
    m_pShared->job = job;
}

WorkThreadBackupJob::~WorkThreadBackupJob()
{
    // A started job may outlive this object. The relay goes with this object, and the QPointer in
    // the shared part then reads null for the job.
    QMutexLocker lock(&m_pShared->mutex);
    if (!m_bStarted && m_pShared->job) {
        delete m_pShared->job;
        m_pShared->job = nullptr;
    }
}

void WorkThreadBackupJob::setFilePath(const QString &url)
{
    QMutexLocker lock(&m_pShared->mutex);
    if (m_pShared->job)
        m_pShared->job->setFilePath(url.toUtf8());
}

void WorkThreadBackupJob::setTaskId(const QString &taskId)
{
    m_pRelay->setTaskId(taskId);
}

void WorkThreadBackupJob::setEventReceiver(QWidget *receiver)
{
    m_pRelay->setTarget(receiver);
}

bool WorkThreadBackupJob::startRecordMediaStream(const QString &dir, const QString &name,
                                                 int sizeLimitMB)
{
    QMutexLocker lock(&m_pShared->mutex);
    return m_pShared->job && m_pShared->job->startRecordMediaStream(dir, name, sizeLimitMB);
}

bool WorkThreadBackupJob::stopRecordMediaStream()
{
    QMutexLocker lock(&m_pShared->mutex);
    return m_pShared->job && m_pShared->job->stopRecordMediaStream();
}

bool WorkThreadBackupJob::isStopped()
{
    QMutexLocker lock(&m_pShared->mutex);
    // No job counts as stopped, so the answer stays true after the job has ended.
    return !m_pShared->job || m_pShared->job->isStopped();
}

bool WorkThreadBackupJob::openDataSource()
{
    QMutexLocker lock(&m_pShared->mutex);
    return !m_bStarted && m_pShared->job && m_pShared->job->openDataSource();
}

bool WorkThreadBackupJob::startThread()
{
    WorkThread *job = nullptr;
    {
        // The lock ends before job->startThread, because a refused start may emit finished in this
        // very thread, and its handler takes the same non-recursive mutex.
        QMutexLocker lock(&m_pShared->mutex);
        if (m_bStarted || !m_pShared->job)
            return false;
        m_bStarted = true;
        job = m_pShared->job;
    }
    // From here on the pool owns the job; a refused start ends it at once.
    return job->startThread();
}

void WorkThreadBackupJob::stopThread()
{
    QMutexLocker lock(&m_pShared->mutex);
    if (m_pShared->job)
        m_pShared->job->stopThread();
}

int WorkThreadBackupJob::pauseSource()
{
    QMutexLocker lock(&m_pShared->mutex);
    return m_pShared->job ? m_pShared->job->pause() : 4;
}

int WorkThreadBackupJob::resumeSource()
{
    QMutexLocker lock(&m_pShared->mutex);
    return m_pShared->job ? m_pShared->job->resume() : 4;
}
