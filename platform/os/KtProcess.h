// KtProcess: ending the own process and starting its successor.
//
//   KtProcess::startDetachedAfterExit(program, args, workingFolder)
//       Starts program detached (own session), but holds it back until this
//       process has ended, so the successor never meets its predecessor (single
//       instance lock, sockets). The caller ends the process afterwards.
//   KtProcess::terminateOwnProcess(exitCode)
//       Ends the process at once: stdio is flushed, no destructor, no atexit
//       handler and no Qt clean-up runs.
//   KtProcess::spawnAfterExitRaw(...)
//       The same start from prepared C strings; async-signal-safe, for crash paths.
#pragma once

#include <QString>
#include <QStringList>

class KtProcess
{
public:
    static bool startDetachedAfterExit(const QString &program, const QStringList &arguments,
                                       const QString &workingFolder = QString());
    [[noreturn]] static void terminateOwnProcess(int exitCode);

    // program: path of the executable; argv: null-terminated, argv[0] included;
    // workingFolder: may be empty. Only async-signal-safe calls inside.
    static bool spawnAfterExitRaw(const char *program, char *const argv[],
                                  const char *workingFolder);
};
