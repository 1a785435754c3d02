#include "serverlink/transfer/DownloadTally.h"

#include <QtGlobal>

void DownloadTally::start(int expected)
{
    m_nExpected = qMax(0, expected);
    m_nSucceeded = 0;
    m_nFailed = 0;
    m_bFinishedShown = false;
}

bool DownloadTally::reachFinished()
{
    if (m_bFinishedShown || m_nSucceeded + m_nFailed < m_nExpected)
        return false;
    m_bFinishedShown = true;
    return true;
}
