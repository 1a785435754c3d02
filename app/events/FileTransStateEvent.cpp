#include "app/events/FileTransStateEvent.h"

FileTransStateEvent::FileTransStateEvent(int transType, int taskId, int fileCount, int fileNumber,
                                         bool success, int progress, int userIndex, void *userData)
    : VarnokEvent(static_cast<QEvent::Type>(kFileTransStateEventType))
    , m_nTransType(transType)
    , m_nTaskId(taskId)
    , m_nFileCount(fileCount)
    , m_nFileNumber(fileNumber)
    , m_bSuccess(success)
    , m_nProgress(progress)
    , m_nUserIndex(userIndex)
    , m_pUserData(userData)
{
}

FileTransStateEvent *FileTransStateEvent::from(QEvent *event)
{
    if (!event || event->type() != QEvent::Type(kFileTransStateEventType))
        return nullptr;
    return dynamic_cast<FileTransStateEvent *>(event);
}
