#include "app/events/DownloadProcessFailedEvent.h"

DownloadProcessFailedEvent::DownloadProcessFailedEvent(const QString &taskKey, int errorCode,
                                                       bool stop)
    : VarnokEvent(static_cast<QEvent::Type>(kDownloadProcessFailedEventType))
    , m_strTaskKey(taskKey)
    , m_nErrorCode(errorCode)
    , m_bStop(stop)
{
}

void DownloadProcessFailedEvent::getValues(QString &taskKey, int &errorCode, bool &stop) const
{
    taskKey = m_strTaskKey;
    errorCode = m_nErrorCode;
    stop = m_bStop;
}
