#include "serverlink/transfer/FileTransTask.h"

#include "serverlink/transfer/TransEventPost.h"

#include <atomic>

namespace {

std::atomic<int> g_fileTransTaskNextId {0};

} // namespace

int FileTransTask::nextTaskId()
{
    int current = g_fileTransTaskNextId.load();
    int id = 0;
    do {
        id = current >= kIdLimit ? 0 : current;
    } while (!g_fileTransTaskNextId.compare_exchange_weak(current, id + 1));
    return id;
}

void FileTransTask::setNextTaskId(int next)
{
    g_fileTransTaskNextId.store(next);
}

void FileTransTask::init(int handle, const QList<FilePair> &files, int type, QObject *target,
                         void *user, int index)
{
    clientHandle = handle;
    fileList = files;
    transType = type;
    receiver = target;
    receiverToken = TransEventPost::watch(target);
    userData = user;
    userIndex = index;
    taskId = nextTaskId();
    fileStatusList.clear();
    for (int i = 0; i < fileList.size(); ++i) {
        FileTransStatus s;
        s.taskId = taskId;
        s.index = i;
        fileStatusList.append(s);
    }
}
