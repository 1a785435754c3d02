#include "platform/os/KtProcess.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

bool KtProcess::spawnAfterExitRaw(const char *program, char *const argv[],
                                  const char *workingFolder)
{
    // The successor waits on a pipe whose write end only this process keeps:
    // end of file means this process has gone.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::_Fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (child == 0) {
        ::setsid();
        const pid_t grandChild = ::_Fork();
        if (grandChild != 0)
            ::_exit(grandChild < 0 ? 1 : 0);
        ::close(fds[1]);
        char c;
        while (::read(fds[0], &c, 1) < 0 && errno == EINTR) { }
        ::close(fds[0]);
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (workingFolder && workingFolder[0])
            (void)::chdir(workingFolder);
        ::execve(program, argv, environ);
        ::_exit(127);
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // fds[1] stays open on purpose until the process ends (close-on-exec keeps
    // it out of programs started later).
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool KtProcess::startDetachedAfterExit(const QString &program, const QStringList &arguments,
                                       const QString &workingFolder)
{
    if (program.isEmpty())
        return false;
    std::vector<std::string> strings;
    strings.push_back(QFile::encodeName(program).toStdString());
    for (const QString &a : arguments)
        strings.push_back(QFile::encodeName(a).toStdString());
    std::vector<char *> argv;
    for (std::string &s : strings)
        argv.push_back(&s[0]);
    argv.push_back(nullptr);
    const std::string folder = QFile::encodeName(workingFolder).toStdString();
    return spawnAfterExitRaw(strings.front().c_str(), argv.data(), folder.c_str());
}

void KtProcess::terminateOwnProcess(int exitCode)
{
    std::fflush(nullptr);
    ::_exit(exitCode);
}
