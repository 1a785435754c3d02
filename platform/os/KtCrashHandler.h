// KtCrashHandler: what the process does on a fatal signal (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT).
//
//   KtCrashHandler::Settings s;
//   s.dumpFolder = dataFolder; s.appName = QCoreApplication::applicationName();
//   s.program = QCoreApplication::applicationFilePath();   // started again
//   s.workingFolder = QCoreApplication::applicationDirPath();
//   KtCrashHandler::install(s);
//
// On a crash, in this order: the before-dump hook (e.g. PX_WriteAllCacheLog);
// the dump file "<dumpFolder>/<appName>_yyyyMMdd-hhmmss-zzz.dmp" (local time) is
// written with the signal, its code, the fault address, a backtrace and the
// memory map; the after-dump hook; a new instance of program is started (it
// runs once this process is gone); then the process dies of the same signal.
// When the dump file cannot be created there is neither hook, nor dump, nor
// restart. Everything done in the handler is async-signal-safe; hooks run
// inside the signal handler and must be too. Everything that needs memory or
// locks is prepared by install().
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class KtCrashHandler
{
public:
    struct Settings
    {
        QString dumpFolder;
        QString appName;
        QString program; // empty: no restart
        QStringList arguments; // without the program itself
        QString workingFolder; // of the new instance
    };
    using Hook = void (*)(int signal);

    static bool install(const Settings &settings);
    static void uninstall();
    static void setBeforeDumpHook(Hook hook);
    static void setAfterDumpHook(Hook hook);

    // The dump file's path for a crash at the given local time.
    static QString dumpFilePath(const QString &dumpFolder, const QString &appName,
                                const QDateTime &localTime);
};
