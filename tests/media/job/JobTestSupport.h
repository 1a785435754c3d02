#pragma once
// Helpers shared by the play-job tests: a window that keeps what the job posts, a stream source
// that plays nothing but answers like the "zrp://" source, and a talk hub.

#include "media/source/ParseZRPFile.h"
#include "media/talk/TalkDataManage.h"

#include "app/events/DownloadProcessChangeEvent.h"
#include "app/events/DownloadProcessFailedEvent.h"
#include "app/events/PlayStateChangeEvent.h"
#include "app/events/PlayTimeChangeEvent.h"

#include <QMutex>
#include <QThread>
#include <QVector>
#include <QWidget>

#include <atomic>

struct PostedState
{
    int state = 0;
    int code = 0;
    int statistics[5] = {0, 0, 0, 0, 0};
};

class EventWindow : public QWidget
{
public:
    QVector<PostedState> states;
    QVector<int> progress; // percentages of 1005
    QVector<QString> progressTimes;
    QVector<int> failures; // codes of 1006
    QVector<bool> failureStops;
    QVector<qint64> playTimes; // seconds of 1002

    int count(int state) const
    {
        int n = 0;
        for (const PostedState &s : states)
            n += s.state == state;
        return n;
    }
    bool has(int state, int code) const
    {
        for (const PostedState &s : states)
            if (s.state == state && s.code == code)
                return true;
        return false;
    }
    const PostedState *last(int state) const
    {
        for (int i = states.size() - 1; i >= 0; --i)
            if (states.at(i).state == state)
                return &states.at(i);
        return nullptr;
    }

protected:
    bool event(QEvent *e) override
    {
        switch (int(e->type())) {
        case kPlayStateChangeEventType: {
            auto *s = static_cast<PlayStateChangeEvent *>(e);
            PostedState p;
            p.state = s->m_nState;
            p.code = s->m_nCode;
            std::copy(s->m_nStatistics, s->m_nStatistics + 5, p.statistics);
            states.append(p);
            return true;
        }
        case kPlayTimeChangeEventType:
            playTimes.append(static_cast<PlayTimeChangeEvent *>(e)->m_nCurrentTime);
            return true;
        case kDownloadProcessChangeEventType: {
            QString uid, start, end, current;
            int value = 0;
            static_cast<DownloadProcessChangeEvent *>(e)->getValues(uid, start, end, current,
                                                                    value);
            progress.append(value);
            progressTimes.append(current);
            return true;
        }
        case kDownloadProcessFailedEventType: {
            QString key;
            int code = 0;
            bool stop = false;
            static_cast<DownloadProcessFailedEvent *>(e)->getValues(key, code, stop);
            failures.append(code);
            failureStops.append(stop);
            return true;
        }
        default:
            return QWidget::event(e);
        }
    }
};

// Answers like the "zrp://" source (URL, channel, play type) but opens no stream: the test
// hands frames and events to the job itself.
class FakeZrpSource : public ParseZRPFile
{
public:
    std::atomic<int> openResult {0};
    std::atomic<int> opens {0};
    std::atomic<int> talkOpens {0};
    std::atomic<int> talkCloses {0};
    std::atomic<bool> closed {false};

    int open() override
    {
        ++opens;
        return openResult;
    }
    /// The fake source a job plays from (the job is its listener while it runs).
    static FakeZrpSource *of(ParseFile *source) { return dynamic_cast<FakeZrpSource *>(source); }
    template<typename Job>
    static FakeZrpSource *of(Job *job)
    {
        return dynamic_cast<FakeZrpSource *>(job->dataSource());
    }
    /// Plays by waiting on the job until it is stopped, as the real source does between its
    /// idle ticks (with a tick of ten minutes), instead of looking every few milliseconds.
    std::atomic<bool> waitsForStop {false};
    int play() override
    {
        if (waitsForStop) {
            if (m_pListener)
                m_pListener->waitStopped(600000);
            return 0;
        }
        while (m_pListener && !m_pListener->isStopped())
            QThread::msleep(5);
        return 0;
    }
    int close() override
    {
        closed = true;
        return 0;
    }
    // Stream controls answer this code (the real source asks the media server).
    std::atomic<int> controlResult {0};
    int pause() override { return controlResult; }
    int resume() override { return controlResult; }
    int continuePlay(const QString &) override { return controlResult; }
    int stepFrame(const bool *) override { return controlResult; }
    int locateGridPixmap(const int *) override { return controlResult; }
    int openTalk(const int *) override
    {
        ++talkOpens;
        return 0;
    }
    int closeTalk() override
    {
        ++talkCloses;
        return 0;
    }
};

class FakeTalkHub : public TalkDataManage
{
public:
    QMutex mutex;
    QVector<ParseFile *> sources;
    int frames = 0;
    void registerTalk(ParseFile *source) override
    {
        QMutexLocker lock(&mutex);
        if (!sources.contains(source))
            sources.append(source);
    }
    void pushAudioFrame(const ST_AVFrameData *) override
    {
        QMutexLocker lock(&mutex);
        ++frames;
    }
    void unregisterTalk(ParseFile *source) override
    {
        QMutexLocker lock(&mutex);
        sources.removeAll(source);
    }
};
