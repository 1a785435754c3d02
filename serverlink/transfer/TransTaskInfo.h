#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

// One request to the pooled transfer (ZRPClientFileTranser): files moved over one SDK
// connection, each waited for with a time-out and a number of tries; the receiver gets
// FileTransStateChangedEvents (1004).
class TransTaskInfo
{
public:
    using FilePair = QPair<QString, QString>; ///< (local name, remote name)

    /// Copies the arguments and draws the id from a counter of this class alone.
    void init(int clientHandle, const QList<FilePair> &fileList, int transType, QObject *receiver,
              void *userData);

    /// Next id: 0 to 999999, then 0 again. Safe on any thread.
    static int nextTaskId();
    static void setNextTaskId(int next);

    int clientHandle = 0; ///< must be above 0
    QList<FilePair> fileList;
    int transType = 0; ///< 0 download, otherwise upload
    QPointer<QObject> receiver;
    quint64 receiverToken = 0; ///< how events reach the receiver (TransEventPost)
    void *userData = nullptr; ///< handed back in every event, not owned
    int taskId = 0;
    int tryTimes = 3; ///< attempts left
    int timeout = 3; ///< seconds one file's transfer may take

    static constexpr int kIdLimit = 1000000;
};
