/*
 * Takes the place of the real play job under the download engine: install() registers a factory
 * with BackupOperator, and each job it builds gets an index that leads to its entries in jobs()
 * and history(). Logged calls go both to the job's own list and to history(), so their order can
 * still be read once the engine has destroyed the job. The answers in script() are read at the
 * moment of each call, so a test may change them between two actions.
 */
#pragma once
// A play job that records what the download engine asks of it; tests choose its answers.
#include "pages/playback/download/BackupJob.h"
#include "pages/playback/download/BackupOperator.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class FakeBackupJob : public BackupJob
{
public:
    struct Script
    {
        bool openSucceeds = true;
        bool startSucceeds = true;
        bool recordSucceeds = true;
    };

    // Every job built since the last install(), in order; a destroyed job leaves a null.
    static QList<FakeBackupJob *> &jobs()
    {
        static QList<FakeBackupJob *> list;
        return list;
    }
    // What each job was asked, by the order the jobs were built; kept after a job is gone.
    static QList<QStringList> &history()
    {
        static QList<QStringList> h;
        return h;
    }
    static Script &script()
    {
        static Script s;
        return s;
    }
    static void install()
    {
        jobs().clear();
        history().clear();
        script() = Script();
        // The caller owns the job; jobs() keeps a plain pointer to it. The index is taken before
        // the append, so the first job gets 0.
        BackupOperator::setJobFactory([](KtPlayer *) {
            auto job = std::make_unique<FakeBackupJob>();
            job->index = jobs().size();
            jobs().append(job.get());
            history().append(QStringList());
            return std::unique_ptr<BackupJob>(std::move(job));
        });
    }

    // Clears the entry instead of removing it, which keeps the indexes of later jobs right. Jobs
    // must be gone before install() empties the list, or this index no longer exists.
    ~FakeBackupJob() override { jobs()[index] = nullptr; }
    void log(const char *call)
    {
        calls << QLatin1String(call);
        history()[index] << QLatin1String(call);
    }

    void setFilePath(const QString &url) override { this->url = url; }
    void setEventReceiver(QWidget *r) override { receiver = r; }
    bool startRecordMediaStream(const QString &d, const QString &name, int limit) override
    {
        // Logged before the check, so a refused request shows up as well. A request during a
        // recording returns false and keeps the folder, name and limit of the first.
        log("record");
        if (recording || !script().recordSucceeds)
            return false;
        recording = true;
        dir = d;
        fileName = name;
        sizeLimit = limit;
        return true;
    }
    bool stopRecordMediaStream() override
    {
        log("closeRecording");
        const bool was = recording;
        recording = false;
        return was;
    }
    bool isStopped() override { return stopped; }
    bool openDataSource() override
    {
        log("open");
        return script().openSucceeds;
    }
    bool startThread() override
    {
        log("start");
        stopped = !script().startSucceeds;
        return script().startSucceeds;
    }
    // Leaves the recording flag alone: closing the file is a separate request, and tests tell the
    // two apart.
    void stopThread() override
    {
        log("stop");
        stopped = true;
    }
    int pauseSource() override
    {
        log("pause");
        // Only a started job that has not been stopped answers 0.
        return stopped ? 4 : 0;
    }
    int resumeSource() override
    {
        log("resume");
        return stopped ? 4 : 0;
    }

    QString url;
    QString dir;
    QString fileName;
    int sizeLimit = 0;
    QPointer<QWidget> receiver;
    bool recording = false;
    bool stopped = true;
    QStringList calls;
    int index = 0;
};
