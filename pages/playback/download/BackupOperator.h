#pragma once

#include "pages/playback/download/BackupAction.h"
#include "pages/playback/download/BackupJob.h"

#include <QMutex>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class KtPlayer;

// Drives the play job of one download task: start (or resume), pause and stop. Lives as a
// child of the BackupManager until the manager goes, so the player it lends to the job's
// MP4 recorder outlives the job.
class BackupOperator : public QObject
{
    Q_OBJECT
public:
    enum State { StateRunning = 0, StatePaused = 1, StateStopped = 3 };
    using JobFactory = std::function<std::unique_ptr<BackupJob>(KtPlayer *player)>;

    // The play job every new operator builds; a null factory restores the WorkThread one.
    static void setJobFactory(JobFactory factory);

    explicit BackupOperator(QObject *parent = nullptr);
    ~BackupOperator() override;

    // 0 on success (also for a task that already runs); -1 when the request is incomplete,
    // the folder cannot be made or the job cannot be started: the operator is then stopped
    // again, so a later start can try anew.
    int startBackup(const BackupAction &action);
    int pauseBackup();
    int stopBackup(const bool &stopWorker, const bool &closeRecording);

    int state() const { return m_nState; }
    bool hasWorkThread() const { return m_pWorkThread != nullptr; }

private:
    int failStart(const char *reason);

    QMutex m_mutex;
    KtPlayer *m_pPlayer = nullptr;
    std::unique_ptr<BackupJob> m_pWorkThread;
    int m_nState = StateStopped;
    QPointer<QObject> m_pReceiver;
};
