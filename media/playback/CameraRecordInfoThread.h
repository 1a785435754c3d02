#pragma once

#include "media/playback/RecordQueryQueue.h"
#include "serverlink/playback/RecordInfoBySegment.h"

#include <QMutex>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

#include <atomic>
#include <functional>

// The background record queries of one timeline: the channels shown with their latest
// answers, and a queue of pending queries sent one at a time, with a pause of a second after
// each, to the playback request manager. Answers and failures reach the owner's thread as
// queued signals. Every operation but run() belongs to the owner's thread.
class CameraRecordInfoThread : public QThread
{
    Q_OBJECT
public:
    /// Sends one query; negative results are failures. Tests put a fake in its place.
    using QueryFunction = std::function<int(RecordInfoBySegment &)>;
    /// Waits between queries (milliseconds); returns early when the thread is told to stop.
    using PauseFunction = std::function<void(int)>;

    static constexpr int QueryPauseMs = 1000;
    /// How long the destructor waits for the loop to end before it reports a query in flight.
    static constexpr unsigned long StopWaitMs = 3000;

    explicit CameraRecordInfoThread(QObject *parent = nullptr);
    ~CameraRecordInfoThread() override;

    void setBeginTime(ulong begin);
    void setEndTime(ulong end);
    void setSpanMargin(int margin);
    ulong beginTime() const;
    ulong endTime() const;
    int spanMargin() const;

    bool addChannel(const QString &uid, int streamId, int interval, const QVector<int> &recordTypes,
                    const QVector<int> &alarmTypes);
    void requeryAll();
    void setQueryRange(ulong centre, ulong span, int interval);
    bool needRequery(ulong time, bool wideMargin);
    void removeChannel(const QString &uid);
    void removeQueuedRequest(const QString &uid);
    bool getRecordInfo(const QString &uid, RecordInfoBySegment &record);
    void clearAll();
    bool isQueueEmpty() const;
    int queuedCount() const;
    bool isRunningFlagSet() const { return m_bRunning.load(); }

    void setQueryFunction(QueryFunction query);
    void setPauseFunction(PauseFunction pause);

signals:
    void querySuccess(const RecordInfoBySegment &record);
    void queryFailed(const int &code, const QString &uid);

protected:
    void run() override;

private:
    void queryRecord();
    void pause(int ms);
    static void setRange(RecordInfoBySegment &record, quint32 begin, quint32 end);

    std::atomic_bool m_bRunning {true};
    mutable QMutex m_beginMutex;
    mutable QMutex m_endMutex;
    mutable QMutex m_marginMutex;
    quint32 m_ulBeginTime = 0;
    quint32 m_ulEndTime = 0;
    int m_nSpanMargin = 3600;
    QMutex m_listMutex;
    QVector<RecordInfoBySegment> m_vecChannels;
    RecordQueryQueue m_queue;
    QueryFunction m_query;
    PauseFunction m_pause;
    QMutex m_wakeMutex;
    QWaitCondition m_wake;
};
