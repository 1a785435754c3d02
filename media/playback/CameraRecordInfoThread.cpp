/*
 * Works through a queue of record queries on a background loop and keeps the latest answer for the
 * channels in a list. The owner's calls change the list and the queue; the loop sends a request,
 * puts the answer in place of the list entry with the same channel uid and emits a signal. An
 * answer whose uid has left the list is dropped. The list, the range ends and the margin have
 * their own mutexes, and another with a wait condition lets the destructor cut a pause short.
 */
#include "media/playback/CameraRecordInfoThread.h"

#include "media/playback/PlaybackTime.h"
#include "serverlink/playback/ZRPClientPlaybackManager.h"

#include <QDateTime>
#include <QDebug>
#include <QMetaType>
#include <QMutexLocker>

namespace {
constexpr int kRecordPageSize = 500;

QList<int> typeList(const QVector<int> &values)
{
    return QList<int>(values.begin(), values.end());
}
} // namespace

CameraRecordInfoThread::CameraRecordInfoThread(QObject *parent)
    : QThread(parent)
{
    // Queued connections between threads need the record type registered by name.
    qRegisterMetaType<RecordInfoBySegment>("RecordInfoBySegment");
    // One manager for every timeline and grid worker; its creation is safe from any thread.
    m_query = [](RecordInfoBySegment &record) {
        return ZRPClientPlaybackManager::instance()->queryRecordBySegment(record);
    };
}

CameraRecordInfoThread::~CameraRecordInfoThread()
{
    if (isRunning() && m_bRunning.load()) {
        m_bRunning.store(false);
        {
            // pause() tests the flag and begins its wait under this same mutex, so the wake cannot
            // fall between the two and be lost.
            QMutexLocker locker(&m_wakeMutex);
            m_wake.wakeAll();
        }
        // The loop notices the cleared flag at once while it pauses; only a query on the wire
        // (bounded by the protocol's own time-out) can hold it longer.
        if (!wait(StopWaitMs)) {
            qWarning() << "CameraRecordInfoThread: a record query is still in flight, waiting "
                          "for its time-out";
            // No time limit here, since Qt aborts the program when a QThread is destroyed while it
            // still runs.
            wait();
        }
        quit();
    }
}

void CameraRecordInfoThread::setBeginTime(ulong begin)
{
    QMutexLocker locker(&m_beginMutex);
    m_ulBeginTime = quint32(begin);
}

void CameraRecordInfoThread::setEndTime(ulong end)
{
    QMutexLocker locker(&m_endMutex);
    m_ulEndTime = quint32(end);
}

void CameraRecordInfoThread::setSpanMargin(int margin)
{
    QMutexLocker locker(&m_marginMutex);
    m_nSpanMargin = margin;
}

ulong CameraRecordInfoThread::beginTime() const
{
    QMutexLocker locker(&m_beginMutex);
    return m_ulBeginTime;
}

ulong CameraRecordInfoThread::endTime() const
{
    QMutexLocker locker(&m_endMutex);
    return m_ulEndTime;
}

int CameraRecordInfoThread::spanMargin() const
{
    QMutexLocker locker(&m_marginMutex);
    return m_nSpanMargin;
}

void CameraRecordInfoThread::setRange(RecordInfoBySegment &record, quint32 begin, quint32 end)
{
    record.beginTime = PlaybackTime::format(begin);
    record.endTime = PlaybackTime::format(end);
}

// Returns false and queues nothing when the uid is already listed. The entry takes the range set
// at this moment; a later setBeginTime() or setEndTime() reaches it through requeryAll().
bool CameraRecordInfoThread::addChannel(const QString &uid, int streamId, int interval,
                                        const QVector<int> &recordTypes,
                                        const QVector<int> &alarmTypes)
{
    {
        QMutexLocker locker(&m_listMutex);
        for (const RecordInfoBySegment &listed : qAsConst(m_vecChannels))
            if (listed.channelUid == uid)
                return false;
    }
    RecordInfoBySegment record;
    record.channelUid = uid;
    record.streamId = streamId;
    record.interval = interval;
    record.recordTypes = typeList(recordTypes);
    record.alarmTypes = typeList(alarmTypes);
    setRange(record, quint32(beginTime()), quint32(endTime()));
    // Fresh queries ask for the first page of 500 stretches.
    record.pageNumber = 1;
    record.pageSize = kRecordPageSize;
    m_queue.enqueue(record);
    QMutexLocker locker(&m_listMutex);
    m_vecChannels.append(record);
    return true;
}

void CameraRecordInfoThread::requeryAll()
{
    const quint32 begin = quint32(beginTime());
    const quint32 end = quint32(endTime());
    QMutexLocker locker(&m_listMutex);
    for (RecordInfoBySegment &listed : m_vecChannels) {
        setRange(listed, begin, end);
        m_queue.enqueue(listed);
    }
}

void CameraRecordInfoThread::setQueryRange(ulong centre, ulong span, int interval)
{
    const quint32 c = quint32(centre);
    // The range reaches one and a half spans to either side. A centre of 100000 and a span of 7200
    // give half = 10800 and the range 89200 to 110800. The arithmetic is unsigned, so the centre
    // must not be smaller than half.
    const quint32 half = quint32(quint32(span) * 3u / 2u);
    const quint32 begin = c - half;
    const quint32 end = c + half;
    setBeginTime(begin);
    setEndTime(end);
    QMutexLocker locker(&m_listMutex);
    for (RecordInfoBySegment &listed : m_vecChannels) {
        listed.interval = interval;
        setRange(listed, begin, end);
        // Paging counts of the old range no longer apply. The old segments stay readable until the
        // new answer replaces them.
        listed.pageNumber = 1;
        listed.pageCount = 0;
        listed.pageSize = kRecordPageSize;
        listed.totalCount = 0;
        m_queue.enqueue(listed);
    }
}

// Also true when no channel is listed or none has segments yet. With the default margin of 3600
// the narrow check uses 900: in a range of 89200 to 110800, time 110000 has 800 left and gives
// true, while 109000 has 1800 left and goes on to the segment test.
bool CameraRecordInfoThread::needRequery(ulong time, bool wideMargin)
{
    const quint32 t = quint32(time);
    const int margin = spanMargin();
    const quint32 m = quint32(wideMargin ? margin : margin / 4);
    QMutexLocker locker(&m_listMutex);
    if (!m_vecChannels.isEmpty()) {
        // One entry stands for the whole list; which one is first changes, as queryRecord() moves
        // an answered entry to the end.
        const RecordInfoBySegment &first = m_vecChannels.first();
        quint32 b = 0;
        quint32 e = 0;
        // A range that does not parse cannot hold the time: ask again.
        if (!PlaybackTime::parse(first.beginTime, b) || !PlaybackTime::parse(first.endTime, e))
            return true;
        // Testing the order first keeps the unsigned differences after it from wrapping.
        if (!(b < t && t < e) || quint32(t - b) < m || quint32(e - t) < m)
            return true;
    }
    for (const RecordInfoBySegment &listed : qAsConst(m_vecChannels))
        if (!listed.segments.isEmpty())
            return false;
    return true;
}

// A request still queued is left there; removeQueuedRequest() takes it out.
void CameraRecordInfoThread::removeChannel(const QString &uid)
{
    QMutexLocker locker(&m_listMutex);
    for (int i = 0; i < m_vecChannels.size(); ++i) {
        if (m_vecChannels.at(i).channelUid == uid) {
            m_vecChannels.remove(i);
            return;
        }
    }
}

void CameraRecordInfoThread::removeQueuedRequest(const QString &uid)
{
    m_queue.removeByChannelUid(uid);
}

// True means listed, not answered: before the first answer the copy has no segments. On false the
// caller's record is untouched.
bool CameraRecordInfoThread::getRecordInfo(const QString &uid, RecordInfoBySegment &record)
{
    QMutexLocker locker(&m_listMutex);
    for (const RecordInfoBySegment &listed : qAsConst(m_vecChannels)) {
        if (listed.channelUid == uid) {
            record = listed;
            return true;
        }
    }
    return false;
}

void CameraRecordInfoThread::clearAll()
{
    QMutexLocker locker(&m_listMutex);
    m_vecChannels.clear();
    if (!m_queue.isEmpty())
        m_queue.clear();
}

bool CameraRecordInfoThread::isQueueEmpty() const
{
    return m_queue.isEmpty();
}

int CameraRecordInfoThread::queuedCount() const
{
    return m_queue.size();
}

// Call before start(), as the loop reads the function without a lock.
void CameraRecordInfoThread::setQueryFunction(QueryFunction query)
{
    m_query = std::move(query);
}

void CameraRecordInfoThread::setPauseFunction(PauseFunction pause)
{
    m_pause = std::move(pause);
}

void CameraRecordInfoThread::pause(int ms)
{
    if (m_pause) {
        m_pause(ms);
        return;
    }
    // Waking early does no more than shorten the pause, because the loop tests the flag again.
    // Only the destructor signals the condition, so a request queued meanwhile waits for the pause
    // to end.
    QMutexLocker locker(&m_wakeMutex);
    if (m_bRunning.load())
        m_wake.wait(&m_wakeMutex, ulong(ms));
}

void CameraRecordInfoThread::run()
{
    queryRecord();
}

void CameraRecordInfoThread::queryRecord()
{
    while (m_bRunning.load()) {
        RecordInfoBySegment record;
        if (!m_queue.dequeue(record)) {
            pause(QueryPauseMs);
            continue;
        }
        // requeryAll() queues entries with the page number of their last answer, so it is set back
        // here.
        record.pageNumber = 1;
        if (record.channelUid.isEmpty()) {
            qWarning() << "------CameraRecordInfoThread::queryRecord, ChannelUID is NULL";
            continue;
        }
        const int result = m_query ? m_query(record) : -1;
        if (result < 0) {
            // The failed request is not queued again, and the list keeps the channel's previous
            // answer.
            emit queryFailed(result, record.channelUid);
            qWarning() << "queryRecordBySegment failed, nRet = " << result;
            pause(QueryPauseMs);
            continue;
        }
        bool listed = false;
        {
            // The lock ends before the signal goes out, so a directly connected slot can call
            // getRecordInfo() without deadlocking on this mutex.
            QMutexLocker locker(&m_listMutex);
            for (int i = 0; i < m_vecChannels.size(); ++i) {
                if (m_vecChannels.at(i).channelUid == record.channelUid) {
                    m_vecChannels.remove(i);
                    m_vecChannels.append(record);
                    listed = true;
                    break;
                }
            }
        }
        if (listed) {
            emit querySuccess(record);
            qInfo() << "queryRecordBySegment successfully, size = " << record.segments.size();
            for (const RecordList &segment : qAsConst(record.segments))
                qDebug() << "----------------begin Time = " << segment.beginTime
                         << ", end time = " << segment.endTime
                         << ", channel uid = " << segment.channelUid;
        } else {
            // The channel left playback while its query was on the wire.
            qDebug() << "record answer dropped, channel no longer shown:" << record.channelUid;
        }
        pause(QueryPauseMs);
    }
    m_bRunning.store(false);
}

#include "moc_CameraRecordInfoThread.cpp"
