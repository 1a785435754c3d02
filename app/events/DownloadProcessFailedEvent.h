#pragma once

#include "app/events/VarnokEvent.h"

#include <QString>

// A recording download failed: the task key, the error code and the stop flag.
class DownloadProcessFailedEvent : public VarnokEvent
{
public:
    DownloadProcessFailedEvent(const QString &taskKey, int errorCode, bool stop);

    void getValues(QString &taskKey, int &errorCode, bool &stop) const;

private:
    QString m_strTaskKey;
    int m_nErrorCode;
    bool m_bStop;
};
