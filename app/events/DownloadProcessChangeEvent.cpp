#include "app/events/DownloadProcessChangeEvent.h"

DownloadProcessChangeEvent::DownloadProcessChangeEvent(const QString &channelUid,
                                                       const QString &startTime,
                                                       const QString &endTime,
                                                       const QString &currentTime, int value)
    : VarnokEvent(static_cast<QEvent::Type>(kDownloadProcessChangeEventType))
    , m_strChannelUid(channelUid)
    , m_strStartTime(startTime)
    , m_strEndTime(endTime)
    , m_strCurrentTime(currentTime)
    , m_nValue(value)
{
}

void DownloadProcessChangeEvent::getValues(QString &channelUid, QString &startTime,
                                           QString &endTime, QString &currentTime, int &value) const
{
    channelUid = m_strChannelUid;
    startTime = m_strStartTime;
    endTime = m_strEndTime;
    currentTime = m_strCurrentTime;
    value = m_nValue;
}
