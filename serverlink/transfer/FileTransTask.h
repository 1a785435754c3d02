#pragma once

#include "serverlink/transfer/FileTransStatus.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

// One request to the file-transfer queue: the files to move over one SDK connection and the
// object told about their progress (FileTransStateEvent, 1004).
class FileTransTask
{
public:
    using FilePair = QPair<QString, QString>; ///< (local name, remote name)

    /// Copies the arguments, draws the task id and builds one pending status per file.
    void init(int clientHandle, const QList<FilePair> &fileList, int transType, QObject *receiver,
              void *userData, int userIndex = 0);

    /// Next id of the process-wide counter: 0 to 999999, then 0 again. Safe on any thread.
    static int nextTaskId();
    /// Sets the counter (tests of the wrap-around).
    static void setNextTaskId(int next);

    int clientHandle = 0; ///< must be above 0
    QList<FilePair> fileList;
    QList<FileTransStatus> fileStatusList;
    int transType = 0; ///< 0 download, otherwise upload
    QPointer<QObject> receiver;
    quint64 receiverToken = 0; ///< how events reach the receiver (TransEventPost)
    void *userData = nullptr; ///< handed back in every event, not owned
    int taskId = 0;
    int timeout = 3; ///< carried for the caller; the queue applies none
    int userIndex = 0;

    static constexpr int kIdLimit = 1000000;
};
