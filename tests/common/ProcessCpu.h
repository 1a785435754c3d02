#pragma once
// Processor time of the calling thread, and of another process (found by its data folder), for the
// benchmarks that count an X server's or a platform server's share next to their own.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <ctime>
#include <map>
#include <unistd.h>

namespace test_cpu {

/// Processor time of the calling thread in seconds.
inline double threadCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

/// utime + stime of a process in seconds (0 when it cannot be read).
inline double processCpuSeconds(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    // The command name may hold spaces; fields count from the closing parenthesis.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields.at(11).toLongLong() + fields.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

/// Processor seconds of this process's threads, added up by thread name.
using ThreadTimes = std::map<QString, double>;
inline ThreadTimes threadTimes()
{
    ThreadTimes out;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        QFile sched(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (!comm.open(QIODevice::ReadOnly) || !sched.open(QIODevice::ReadOnly))
            continue; // gone meanwhile
        const QString name = QString::fromUtf8(comm.readAll()).trimmed();
        out[name] +=
                QString::fromLatin1(sched.readAll()).section(QLatin1Char(' '), 0, 0).toDouble() /
                1e9;
    }
    return out;
}

/// What each kind of thread took between two readings (threads started meanwhile: all of theirs).
inline ThreadTimes threadUse(const ThreadTimes &before, const ThreadTimes &after)
{
    ThreadTimes used;
    for (const auto &[name, seconds] : after) {
        const auto was = before.find(name);
        used[name] = seconds - (was == before.end() ? 0.0 : was->second);
    }
    return used;
}

/// A "/proc/<pid>/status" figure such as "VmHWM:" (peak) or "VmRSS:" of a process, in MB.
inline double memoryMb(qint64 pid, const char *key)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray k(key);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(k))
            return line.mid(k.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

/// Process id of the server whose command line names dataDir (0 when none does).
inline qint64 serverPid(const QString &dataDir)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(dataDir.toLocal8Bit()))
            return pid;
    }
    return 0;
}

} // namespace test_cpu
