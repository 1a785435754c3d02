#pragma once

#include <QString>

// Progress of one map-picture transfer as the SDK last reported it.
struct MapFileTransState
{
    int m_nFileTransState = 0; ///< the SDK's transfer state (ZRPFileTransferState)
    qint64 m_nTransSize = 0; ///< bytes transferred so far
    qint64 m_nFileSize = 0; ///< total bytes
    QString m_objFileName; ///< the local file
};
