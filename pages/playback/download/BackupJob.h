#pragma once

#include <QString>
#include <QWidget>

// What a download operator needs of a play job. The real one drives a media pipeline
// WorkThread (WorkThreadBackupJob); tests put in their own through
// BackupOperator::setJobFactory.
class BackupJob
{
public:
    virtual ~BackupJob();

    // The task the job downloads, for the reports that name none.
    virtual void setTaskId(const QString &taskId) { Q_UNUSED(taskId) }
    // The address of the recording (play type 2).
    virtual void setFilePath(const QString &url) = 0;
    // Where progress and failure events go; nothing is posted once it is gone.
    virtual void setEventReceiver(QWidget *receiver) = 0;
    // False when a recording already runs or cannot be started.
    virtual bool startRecordMediaStream(const QString &dir, const QString &name,
                                        int sizeLimitMB) = 0;
    virtual bool stopRecordMediaStream() = 0;
    virtual bool isStopped() = 0;
    // False when the source cannot be opened.
    virtual bool openDataSource() = 0;
    // False when the job could not be started (it has then ended).
    virtual bool startThread() = 0;
    virtual void stopThread() = 0;
    // The platform's playback control result, or 4 without a source or once stopped.
    virtual int pauseSource() = 0;
    virtual int resumeSource() = 0;
};
