#pragma once

#include "app/events/VarnokEvent.h"

// Progress of one task of the file-transfer queue, posted to the task's requester.
class FileTransStateEvent : public VarnokEvent
{
public:
    FileTransStateEvent(int transType, int taskId, int fileCount, int fileNumber, bool success,
                        int progress, int userIndex, void *userData);

    int m_nTransType; // 0 download
    int m_nTaskId;
    int m_nFileCount;
    int m_nFileNumber; // from 1
    bool m_bSuccess;
    int m_nProgress; // percent, 100 finished, -1 failed
    int m_nUserIndex;
    void *m_pUserData; // not owned

    // The task ended without its file, or ended with it; neither while it is under way.
    bool hasFailed() const { return m_nProgress < 0 || (m_nProgress >= 100 && !m_bSuccess); }
    bool hasSucceeded() const { return m_nProgress >= 100 && m_bSuccess; }
    // A download that has ended, either way.
    bool isEndedDownload() const { return m_nTransType == 0 && (hasFailed() || hasSucceeded()); }

    // The event as a transfer report, or null for any other event.
    static FileTransStateEvent *from(QEvent *event);
};
