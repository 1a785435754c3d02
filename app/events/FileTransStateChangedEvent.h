#pragma once

#include "app/events/VarnokEvent.h"

// Progress of a thread-pool file transfer, posted to its requester. Shares the type
// number with FileTransStateEvent; receivers tell them apart by dynamic cast.
class FileTransStateChangedEvent : public VarnokEvent
{
public:
    FileTransStateChangedEvent(int transType, void *userData, int taskId, int fileCount,
                               int fileNumber, int progress);

    int m_nTransType; // 0 download
    void *m_pUserData; // not owned
    int m_nTaskId;
    int m_nFileCount;
    int m_nFileNumber; // from 1
    int m_nProgress; // percent, 100 finished, -1 failed
};
