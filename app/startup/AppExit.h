#pragma once

// Exit registry, quit and restart. The process never ends by returning from the event
// loop: quit and restart stop the registered work, keep the event loop running for
// 2000 ms counted from before the stop hooks, then end the process with exit code 0.

#include <QString>

class AppQuitTaskExec;

// Appends a task to the exit registry (duplicates are kept).
void registerAppQuitTask(AppQuitTaskExec *task);
// Removes the first occurrence; null or unknown pointers are ignored.
void unregisterAppQuitTask(AppQuitTaskExec *task);
// Calls onAppQuit(true) on every registered task, in registration order. A task removed
// by an earlier hook is skipped.
void notifyExitGuards();
// Number of entries in the exit registry.
int appQuitTaskCount();

// Stop-hook wait: when the registry is not empty, runs the hooks and processes events
// until waitMs have passed since before the hooks ran. Returns the elapsed milliseconds
// (0 when the registry was empty).
long long stopAppQuitTasksAndWait(int waitMs = 2000);

// Both run on the GUI thread: called from another thread they are queued to it and
// return at once. Ending is final; a second request while ending is ignored.
bool quitApplication();
bool restartApplication();

// Installs the crash handler: on a fatal signal the cached log lines are written out, a
// dump "<dumpFolder>/<application name>_yyyyMMdd-hhmmss-zzz.dmp" is written and a new
// instance is started once this one is gone. Only async-signal-safe work is done there:
// the open tabs are not saved from a crashed process. Without a dump, no restart.
bool installTopLevelExceptionFilter(const QString &dumpFolder);
