#pragma once

#include "app/events/VarnokEvent.h"

#include <QString>

// Progress of a recording download: channel uid, start and end time texts of the range,
// the stream time reached ("yyyy-MM-dd hh:mm:ss") and the percentage.
class DownloadProcessChangeEvent : public VarnokEvent
{
public:
    DownloadProcessChangeEvent(const QString &channelUid, const QString &startTime,
                               const QString &endTime, const QString &currentTime, int value);

    void getValues(QString &channelUid, QString &startTime, QString &endTime, QString &currentTime,
                   int &value) const;

private:
    QString m_strChannelUid;
    QString m_strStartTime;
    QString m_strEndTime;
    QString m_strCurrentTime;
    int m_nValue;
};
