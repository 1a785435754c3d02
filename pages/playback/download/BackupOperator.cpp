#include "pages/playback/download/BackupOperator.h"

#include "pages/playback/download/WorkThreadBackupJob.h"

#include "media/player/KtPlayer.h"

#include <QDebug>
#include <QDir>
#include <QMutexLocker>

namespace {
BackupOperator::JobFactory &backupJobFactory()
{
    static BackupOperator::JobFactory factory;
    return factory;
}
} // namespace

void BackupOperator::setJobFactory(JobFactory factory)
{
    backupJobFactory() = std::move(factory);
}

BackupOperator::BackupOperator(QObject *parent)
    : QObject(parent)
    , m_pPlayer(new KtPlayer(this))
{
}

BackupOperator::~BackupOperator()
{
    // The recording is closed here rather than at the end of the job's loop: the job's
    // recorder uses this operator's player.
    stopBackup(true, true);
}

int BackupOperator::failStart(const char *reason)
{
    qWarning() << reason;
    m_pWorkThread.reset();
    m_nState = StateStopped;
    return -1;
}

int BackupOperator::startBackup(const BackupAction &action)
{
    if (m_nState != StateStopped && m_nState != StatePaused) {
        qDebug() << "startBackup is on!";
        return 0;
    }
    const bool resume = m_nState == StatePaused;
    m_nState = StateRunning;
    m_pReceiver = action.receiver;
    QMutexLocker lock(&m_mutex);
    if (!resume) {
        // A stopped task starts on a job of its own; a job is never started twice.
        const JobFactory &factory = backupJobFactory();
        m_pWorkThread =
                factory ? factory(m_pPlayer) : std::make_unique<WorkThreadBackupJob>(m_pPlayer);
    }
    auto *receiver = qobject_cast<QWidget *>(m_pReceiver.data());
    if (!m_pWorkThread || !m_pPlayer || !receiver || action.url.isEmpty() || action.dir.isEmpty() ||
        action.fileName.isEmpty() || qint32(action.sizeLimitMB) <= 0 ||
        action.sizeLimitMB > 0x7fffffff)
        return failStart("It has error params!");
    if (!QDir().mkpath(action.dir))
        return failStart("The download folder cannot be created!");

    m_pWorkThread->setTaskId(action.taskId);
    m_pWorkThread->setFilePath(action.url);
    m_pWorkThread->setEventReceiver(receiver);
    const bool recording = m_pWorkThread->startRecordMediaStream(action.dir, action.fileName,
                                                                 int(action.sizeLimitMB));
    if (!m_pWorkThread->isStopped()) {
        // A paused task: its recording is still open and goes on in the same file.
        if (!recording)
            qInfo() << "startRecordMediaStream failed";
        return m_pWorkThread->resumeSource();
    }
    if (!recording)
        return failStart("startRecordMediaStream failed");
    if (!m_pWorkThread->openDataSource()) {
        qCritical() << "Player::playVideo initPlayer failed!";
        m_pWorkThread->stopRecordMediaStream();
        return failStart("The data source of the download cannot be opened");
    }
    if (!m_pWorkThread->startThread())
        return failStart("The download job cannot be started");
    return 0;
}

int BackupOperator::pauseBackup()
{
    if (m_nState == StatePaused || m_nState == StateStopped) {
        qDebug() << "pauseBackup is on!";
        return 0;
    }
    m_nState = StatePaused;
    QMutexLocker lock(&m_mutex);
    return m_pWorkThread ? m_pWorkThread->pauseSource() : 0;
}

int BackupOperator::stopBackup(const bool &stopWorker, const bool &closeRecording)
{
    m_nState = StateStopped;
    QMutexLocker lock(&m_mutex);
    if (!stopWorker) {
        // The job has ended by itself; it is only forgotten.
        m_pWorkThread.reset();
        return 0;
    }
    if (!m_pWorkThread) {
        qDebug() << "WorkThread is NULL!";
        return 0;
    }
    if (!m_pWorkThread->isStopped()) {
        m_pWorkThread->stopThread();
        if (closeRecording)
            m_pWorkThread->stopRecordMediaStream();
        m_pWorkThread.reset();
    }
    return 0;
}

#include "moc_BackupOperator.cpp"
