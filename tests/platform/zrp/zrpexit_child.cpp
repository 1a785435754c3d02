// Helper process for the exit test: starts the SDK, lets the application object go at once
// (while the SDK's threads may still be coming up) and tells on its exit code how many of the
// SDK's threads are still there after that.
#include "platform/zrp/ZrpSdk.h"
#include "tests/common/PlatformClient.h"

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>
#include <QCoreApplication>

static int sdkThreads()
{
    int n = 0;
    DIR *tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return -1;
    while (const dirent *task = ::readdir(tasks)) {
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("zrp-", 0) == 0)
            ++n;
    }
    ::closedir(tasks);
    return n;
}

int main(int argc, char **argv)
{
    {
        QCoreApplication app(argc, argv);
        if (PlatformClient::initSdk() != 0)
            return 100;
    }
    // A finished thread may take a moment more to leave the task list; a running one stays.
    int left = sdkThreads();
    for (int i = 0; i < 200 && left > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        left = sdkThreads();
    }
    return 10 + left;
}
