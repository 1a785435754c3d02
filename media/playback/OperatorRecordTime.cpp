/*
 * Turns a playback time into one of three signals: locate within the current recording segment,
 * play a newly entered one, or stop. handleTime() first moves the time out of gaps with
 * snapTime(), then compares it with the remembered segment and the stored list.
 */
#include "media/playback/OperatorRecordTime.h"

#include "media/playback/PlaybackTime.h"

#include <QDebug>

OperatorRecordTime::OperatorRecordTime(QObject *parent)
    : QObject(parent)
{
}

// The current segment is kept; clear() resets it, without emitting stop().
void OperatorRecordTime::setRecordTimes(const QVector<RecordTimeParam> &times)
{
    m_vecRecordTime = times;
}

void OperatorRecordTime::clear()
{
    m_ulBeginSegment = 0;
    m_ulEndSegment = 0;
    m_vecRecordTime.clear();
}

bool OperatorRecordTime::contains(const ulong &t) const
{
    const quint32 time = quint32(t);
    return quint32(m_ulBeginSegment) <= time && time <= quint32(m_ulEndSegment);
}

// Expects the list in ascending order. With segments 100 to 200 and 300 to 400, time 250 becomes
// 300 forward and 198 backward; with nothing further in that direction it comes back unchanged.
quint32 OperatorRecordTime::snapTime(bool forward, quint32 t,
                                     const QVector<RecordTimeParam> &snapList)
{
    if (forward) {
        for (const RecordTimeParam &segment : snapList) {
            const quint32 begin = quint32(segment.begin);
            const quint32 end = quint32(segment.end);
            if (t < begin)
                return begin; // over a gap to the next recording
            if (t < end)
                return t;
        }
        return t;
    }
    for (int i = snapList.size() - 1; i >= 0; --i) {
        const quint32 begin = quint32(snapList.at(i).begin);
        const quint32 end = quint32(snapList.at(i).end);
        if (begin < t && t <= end)
            return t;
        // Segments shorter than 2 are passed over, so end - 2 never lies before begin; the 64-bit
        // sum cannot wrap.
        if (quint64(begin) + 2 <= quint64(end) && t > end)
            return end - 2;
    }
    return t;
}

void OperatorRecordTime::handleTime(const bool &emitLocate, const bool &forward,
                                    const bool &writeLog, const ulong &t,
                                    const QVector<RecordTimeParam> &snapList)
{
    const quint32 time = snapTime(forward, quint32(t), snapList);
    // Zero bounds mean no current segment, and contains() alone would accept time 0 then.
    if (m_ulBeginSegment != 0 && m_ulEndSegment != 0 && contains(time)) {
        if (emitLocate)
            emit locateTime(time, m_ulBeginSegment, m_ulEndSegment);
        return;
    }
    for (const RecordTimeParam &segment : qAsConst(m_vecRecordTime)) {
        if (quint32(segment.begin) <= time && time <= quint32(segment.end)) {
            // Stored before play() is emitted, so that later times in this segment lead to
            // locateTime() instead of another play().
            m_ulBeginSegment = segment.begin;
            m_ulEndSegment = segment.end;
            qInfo() << "++++++++++play, nCurrTime = " << PlaybackTime::format(time)
                    << ", BeginSegment = " << PlaybackTime::format(quint32(segment.begin))
                    << ", EndSegment = " << PlaybackTime::format(quint32(segment.end));
            emit play(time, m_ulBeginSegment, m_ulEndSegment, writeLog);
            return;
        }
    }
    m_ulBeginSegment = 0;
    m_ulEndSegment = 0;
    emit stop();
}

#include "moc_OperatorRecordTime.cpp"
