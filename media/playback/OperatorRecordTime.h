#pragma once

#include "media/playback/RecordTimeParam.h"

#include <QObject>
#include <QVector>

// The recording segments of one playback window and the segment now playing. A play time
// handed in is snapped onto the recordings in the play direction; the window then keeps
// playing (locateTime), starts another segment (play) or stops.
class OperatorRecordTime : public QObject
{
    Q_OBJECT
public:
    explicit OperatorRecordTime(QObject *parent = nullptr);

    void setRecordTimes(const QVector<RecordTimeParam> &times);
    void clear();
    bool contains(const ulong &t) const;
    void handleTime(const bool &emitLocate, const bool &forward, const bool &writeLog,
                    const ulong &t, const QVector<RecordTimeParam> &snapList);

    /// The time `t` snapped onto `snapList` in the play direction (exposed for tests).
    static quint32 snapTime(bool forward, quint32 t, const QVector<RecordTimeParam> &snapList);

    ulong beginSegment() const { return m_ulBeginSegment; }
    ulong endSegment() const { return m_ulEndSegment; }
    const QVector<RecordTimeParam> &recordTimes() const { return m_vecRecordTime; }

signals:
    void locateTime(ulong t, ulong begin, ulong end);
    void play(ulong t, ulong begin, ulong end, bool writeLog);
    void stop();

private:
    ulong m_ulBeginSegment = 0;
    ulong m_ulEndSegment = 0;
    QVector<RecordTimeParam> m_vecRecordTime;
};
