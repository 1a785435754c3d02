#include "app/events/FileTransStateChangedEvent.h"

FileTransStateChangedEvent::FileTransStateChangedEvent(int transType, void *userData, int taskId,
                                                       int fileCount, int fileNumber, int progress)
    : VarnokEvent(static_cast<QEvent::Type>(kFileTransStateEventType))
    , m_nTransType(transType)
    , m_pUserData(userData)
    , m_nTaskId(taskId)
    , m_nFileCount(fileCount)
    , m_nFileNumber(fileNumber)
    , m_nProgress(progress)
{
}
