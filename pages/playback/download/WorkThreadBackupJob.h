#pragma once

#include "pages/playback/download/BackupJob.h"

#include <memory>

class BackupEventRelay;
class KtPlayer;
class WorkThread;

// A download play job on the media pipeline's pool. Once started, the pool owns the
// WorkThread and deletes it when its loop ends; this object then forgets it. The receiver
// pointer the WorkThread reads lives as long as the WorkThread itself.
class WorkThreadBackupJob : public BackupJob
{
public:
    explicit WorkThreadBackupJob(KtPlayer *player);
    ~WorkThreadBackupJob() override;

    void setTaskId(const QString &taskId) override;
    void setFilePath(const QString &url) override;
    void setEventReceiver(QWidget *receiver) override;
    bool startRecordMediaStream(const QString &dir, const QString &name, int sizeLimitMB) override;
    bool stopRecordMediaStream() override;
    bool isStopped() override;
    bool openDataSource() override;
    bool startThread() override;
    void stopThread() override;
    int pauseSource() override;
    int resumeSource() override;

private:
    struct Shared;
    std::shared_ptr<Shared> m_pShared;
    // The job posts to the relay, which names the task in every report to the receiver.
    std::unique_ptr<BackupEventRelay> m_pRelay;
    bool m_bStarted = false;
};
