#include "app/startup/AppExit.h"

#include "app/startup/AppQuitTaskExec.h"
#include "platform/os/KtCrashHandler.h"
#include "platform/os/KtProcess.h"
#include "platform/utility/PxLog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QThread>

#include <atomic>

static QMutex &appExitRegistryMutex()
{
    static QMutex mutex;
    return mutex;
}

static QList<AppQuitTaskExec *> &appExitRegistry()
{
    static QList<AppQuitTaskExec *> registry;
    return registry;
}

static std::atomic<bool> s_appExitEnding {false};

void registerAppQuitTask(AppQuitTaskExec *task)
{
    QMutexLocker lock(&appExitRegistryMutex());
    appExitRegistry().append(task);
}

void unregisterAppQuitTask(AppQuitTaskExec *task)
{
    if (!task)
        return;
    QMutexLocker lock(&appExitRegistryMutex());
    appExitRegistry().removeOne(task);
}

int appQuitTaskCount()
{
    QMutexLocker lock(&appExitRegistryMutex());
    return appExitRegistry().size();
}

static bool appExitStillRegistered(AppQuitTaskExec *task)
{
    QMutexLocker lock(&appExitRegistryMutex());
    return appExitRegistry().contains(task);
}

void notifyExitGuards()
{
    QList<AppQuitTaskExec *> tasks;
    {
        QMutexLocker lock(&appExitRegistryMutex());
        tasks = appExitRegistry();
    }
    // Each entry once; hooks may unregister themselves or others while we walk.
    for (int i = 0; i < tasks.size(); ++i) {
        AppQuitTaskExec *task = tasks.at(i);
        if (task && appExitStillRegistered(task))
            task->onAppQuit(true);
    }
}

long long stopAppQuitTasksAndWait(int waitMs)
{
    if (appQuitTaskCount() == 0)
        return 0;
    QElapsedTimer timer;
    timer.start();
    notifyExitGuards();
    while (timer.elapsed() < waitMs) {
        QCoreApplication::processEvents();
        const long long left = waitMs - timer.elapsed();
        if (left > 0)
            QThread::msleep(static_cast<unsigned long>(qMin<long long>(left, 10)));
    }
    return timer.elapsed();
}

static bool appExitOnGuiThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

static void appExitTerminate()
{
    qInfo() << "appExitTerminate() ending the process";
    PX_WriteAllCacheLog();
    KtProcess::terminateOwnProcess(0);
}

static void appExitBeforeDump(int signal)
{
    (void)signal;
    PX_WriteAllCacheLog();
}

bool installTopLevelExceptionFilter(const QString &dumpFolder)
{
    KtCrashHandler::Settings settings;
    settings.dumpFolder = dumpFolder;
    settings.appName = QCoreApplication::applicationName();
    settings.program = QCoreApplication::applicationFilePath();
    settings.workingFolder = QCoreApplication::applicationDirPath();
    KtCrashHandler::setBeforeDumpHook(&appExitBeforeDump);
    return KtCrashHandler::install(settings);
}

// True when this call is the one that ends the process; a request from another thread is
// queued to the GUI thread (and false returned here).
static bool appExitBegin(void (*again)())
{
    if (!appExitOnGuiThread()) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), again, Qt::QueuedConnection);
        return false;
    }
    return !s_appExitEnding.exchange(true);
}

bool quitApplication()
{
    if (!appExitBegin([] { quitApplication(); }))
        return true;
    stopAppQuitTasksAndWait();
    appExitTerminate();
    return true;
}

bool restartApplication()
{
    if (!appExitBegin([] { restartApplication(); }))
        return true;
    stopAppQuitTasksAndWait();
    // Started by absolute path: a bare name would be looked up in PATH.
    const QString dir = QCoreApplication::applicationDirPath();
    const QString program = QCoreApplication::applicationFilePath();
    QDir::setCurrent(dir);
    // The new instance is held back until this process is gone, so it becomes the running one.
    if (!KtProcess::startDetachedAfterExit(program, QStringList(), dir))
        qCritical() << "restartApplication() cannot start" << program;
    appExitTerminate();
    return true;
}
