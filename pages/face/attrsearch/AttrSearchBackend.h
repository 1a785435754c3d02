#pragma once

#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexPersons.h"

#include <QList>
#include <QString>

#include <functional>

class FileTransStateEvent;
class FileTransTask;
class QEvent;
class QObject;

// What the attribute and comparison searches ask of the platform and the transfer queue:
// the process-wide one by default; tests put in their own.
struct AttrSearchBackend
{
    std::function<bool(ParlexQueryCategoricalPropertyFaceRequestMessage &,
                       ParlexQueryCategoricalPropertyFaceResponseMessage &, long handle)>
            queryAttributes;
    // Control value 1 pauses, 2 resumes the pushes of a server.
    std::function<bool(int controlValue, long handle)> noticeRate;
    std::function<bool(ParlexGetDetailImageInfoRequestMessage &,
                       ParlexGetDetailImageInfoResponseMessage &, long handle)>
            detailImages;
    std::function<bool(ParlexGetSnapCompareResultRequestMessage &,
                       ParlexGetSnapCompareResultResponseMessage &)>
            compareRecords;
    // The task id, or -99999 when the queue refuses the task.
    std::function<int(const FileTransTask &task)> addTask;
    std::function<void(const QList<int> &taskIds)> cancelTasks;
    std::function<long(const QString &serverUid)> handleOfServer;
    std::function<long()> loginHandle;
    std::function<QString()> errorText;

    // Queues the download of one picture to `local` (its folder made) for `receiver`: the task
    // id, or -99999 when the queue refuses it.
    int downloadOne(long handle, const QString &local, const QString &url, QObject *receiver,
                    int userIndex = 0);
    // The transfer report an event carries (accepted), or null for any other event.
    static const FileTransStateEvent *transferEvent(QEvent *event);

    static AttrSearchBackend platform();
    // The backend the pages use (the platform's until replaced).
    static AttrSearchBackend &current();
    static void setCurrent(const AttrSearchBackend &backend);
};
