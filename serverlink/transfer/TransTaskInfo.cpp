#include "serverlink/transfer/TransTaskInfo.h"

#include "serverlink/transfer/TransEventPost.h"

#include <atomic>

namespace {

std::atomic<int> g_transTaskInfoNextId {0};

} // namespace

int TransTaskInfo::nextTaskId()
{
    int current = g_transTaskInfoNextId.load();
    int id = 0;
    do {
        id = current >= kIdLimit ? 0 : current;
    } while (!g_transTaskInfoNextId.compare_exchange_weak(current, id + 1));
    return id;
}

void TransTaskInfo::setNextTaskId(int next)
{
    g_transTaskInfoNextId.store(next);
}

void TransTaskInfo::init(int handle, const QList<FilePair> &files, int type, QObject *target,
                         void *user)
{
    clientHandle = handle;
    fileList = files;
    transType = type;
    receiver = target;
    receiverToken = TransEventPost::watch(target);
    userData = user;
    taskId = nextTaskId();
}
