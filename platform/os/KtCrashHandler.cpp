#include "platform/os/KtCrashHandler.h"

#include "platform/os/KtProcess.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

// Everything the handler touches, prepared at install time.
struct KtCrashState
{
    std::string dumpPrefix; // "<folder>/<app>_"
    std::string program;
    std::vector<std::string> args;
    std::vector<char *> argv;
    std::string workingFolder;
    long utcOffsetSeconds = 0;
    std::atomic<KtCrashHandler::Hook> beforeDump {nullptr};
    std::atomic<KtCrashHandler::Hook> afterDump {nullptr};
    std::atomic<long> handlingThread {0};
    bool installed = false;
    std::vector<char> altStack;
};

static KtCrashState &ktCrashState()
{
    static KtCrashState *s = new KtCrashState; // never destroyed: a crash may come at exit
    return *s;
}

static const int kKtCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// --- async-signal-safe text helpers -------------------------------------------------

struct KtCrashBuffer
{
    char data[1024];
    size_t len = 0;
    void add(const char *s)
    {
        while (*s && len < sizeof(data) - 1)
            data[len++] = *s++;
        data[len] = '\0';
    }
    void addUnsigned(unsigned long long v, int width = 0, int base = 10)
    {
        char tmp[32];
        int n = 0;
        do {
            const int d = int(v % unsigned(base));
            tmp[n++] = char(d < 10 ? '0' + d : 'a' + d - 10);
            v /= unsigned(base);
        } while (v && n < 31);
        while (n < width && n < 31)
            tmp[n++] = '0';
        while (n > 0 && len < sizeof(data) - 1)
            data[len++] = tmp[--n];
        data[len] = '\0';
    }
    void addSigned(long long v)
    {
        if (v < 0) {
            add("-");
            addUnsigned(static_cast<unsigned long long>(-(v + 1)) + 1);
        } else {
            addUnsigned(static_cast<unsigned long long>(v));
        }
    }
};

static void ktCrashWriteAll(int fd, const char *data, size_t len)
{
    while (len > 0) {
        const ssize_t n = ::write(fd, data, len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        len -= size_t(n);
    }
}

static void ktCrashWrite(int fd, const KtCrashBuffer &b)
{
    ktCrashWriteAll(fd, b.data, b.len);
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
static void ktCrashCivil(long long days, int &y, unsigned &m, unsigned &d)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = unsigned(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = int(yy + (m <= 2));
}

static void ktCrashStamp(KtCrashBuffer &b, long utcOffset)
{
    struct timespec ts;
    ::clock_gettime(CLOCK_REALTIME, &ts);
    const long long local = (long long)ts.tv_sec + utcOffset;
    long long days = local / 86400;
    long long secs = local % 86400;
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    int y;
    unsigned m, d;
    ktCrashCivil(days, y, m, d);
    b.addUnsigned(unsigned(y), 4);
    b.addUnsigned(m, 2);
    b.addUnsigned(d, 2);
    b.add("-");
    b.addUnsigned(unsigned(secs / 3600), 2);
    b.addUnsigned(unsigned(secs / 60 % 60), 2);
    b.addUnsigned(unsigned(secs % 60), 2);
    b.add("-");
    b.addUnsigned(unsigned(ts.tv_nsec / 1000000), 3);
}

static const char *ktCrashSignalName(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

static void ktCrashDie(int sig)
{
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof(dfl));
    dfl.sa_handler = SIG_DFL;
    ::sigaction(sig, &dfl, nullptr);
    sigset_t set;
    ::sigemptyset(&set);
    ::sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

static void ktCrashSignalHandler(int sig, siginfo_t *info, void *)
{
    KtCrashState &st = ktCrashState();
    const long self = ::syscall(SYS_gettid);
    long expected = 0;
    if (!st.handlingThread.compare_exchange_strong(expected, self)) {
        if (expected == self)
            ktCrashDie(sig); // crashed inside the handler itself
        // Another thread is writing the dump: let it finish and end the process.
        for (int i = 0; i < 100; ++i) {
            struct timespec t = {0, 100 * 1000 * 1000};
            ::nanosleep(&t, nullptr);
        }
        ktCrashDie(sig);
    }

    if (KtCrashHandler::Hook h = st.beforeDump.load())
        h(sig);

    KtCrashBuffer path;
    path.add(st.dumpPrefix.c_str());
    ktCrashStamp(path, st.utcOffsetSeconds);
    path.add(".dmp");
    const int fd = ::open(path.data, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        ktCrashDie(sig); // no dump: no restart either

    KtCrashBuffer head;
    head.add("crash dump\npid: ");
    head.addSigned(::getpid());
    head.add("\nthread: ");
    head.addSigned(self);
    head.add("\nsignal: ");
    head.addSigned(sig);
    head.add(" (");
    head.add(ktCrashSignalName(sig));
    head.add(")\ncode: ");
    head.addSigned(info ? info->si_code : 0);
    head.add("\nfault address: 0x");
    head.addUnsigned(reinterpret_cast<unsigned long long>(info ? info->si_addr : nullptr), 0, 16);
    head.add("\nbacktrace:\n");
    ktCrashWrite(fd, head);
    void *frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    const char mapsTitle[] = "memory map:\n";
    ktCrashWriteAll(fd, mapsTitle, sizeof(mapsTitle) - 1);
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps >= 0) {
        char chunk[4096];
        ssize_t n;
        while ((n = ::read(maps, chunk, sizeof(chunk))) > 0)
            ktCrashWriteAll(fd, chunk, size_t(n));
        ::close(maps);
    }
    ::fsync(fd);
    ::close(fd);

    if (KtCrashHandler::Hook h = st.afterDump.load())
        h(sig);

    if (!st.program.empty())
        KtProcess::spawnAfterExitRaw(st.program.c_str(), st.argv.data(), st.workingFolder.c_str());
    ktCrashDie(sig);
}

QString KtCrashHandler::dumpFilePath(const QString &dumpFolder, const QString &appName,
                                     const QDateTime &localTime)
{
    return dumpFolder + QLatin1Char('/') + appName + QLatin1Char('_') +
            localTime.toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")) + QStringLiteral(".dmp");
}

bool KtCrashHandler::install(const Settings &settings)
{
    KtCrashState &st = ktCrashState();
    QString folder = settings.dumpFolder;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    st.dumpPrefix =
            QFile::encodeName(folder + QLatin1Char('/') + settings.appName + QLatin1Char('_'))
                    .toStdString();
    if (st.dumpPrefix.size() > 900)
        return false; // the handler's path buffer could not hold it
    st.program = QFile::encodeName(settings.program).toStdString();
    st.args.clear();
    st.args.push_back(st.program);
    for (const QString &a : settings.arguments)
        st.args.push_back(QFile::encodeName(a).toStdString());
    st.argv.clear();
    for (std::string &a : st.args)
        st.argv.push_back(&a[0]);
    st.argv.push_back(nullptr);
    st.workingFolder = QFile::encodeName(settings.workingFolder).toStdString();

    const time_t now = ::time(nullptr);
    struct tm local;
    ::localtime_r(&now, &local);
    st.utcOffsetSeconds = local.tm_gmtoff;

    void *warm[2];
    ::backtrace(warm, 2); // loads the unwinder now, not inside the handler

    if (st.altStack.empty()) {
        st.altStack.resize(std::max<size_t>(SIGSTKSZ, 64 * 1024));
        stack_t ss;
        std::memset(&ss, 0, sizeof(ss));
        ss.ss_sp = st.altStack.data();
        ss.ss_size = st.altStack.size();
        ::sigaltstack(&ss, nullptr);
    }
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_sigaction = ktCrashSignalHandler;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigemptyset(&sa.sa_mask);
    for (int sig : kKtCrashSignals) {
        if (::sigaction(sig, &sa, nullptr) != 0)
            return false;
    }
    st.installed = true;
    return true;
}

void KtCrashHandler::uninstall()
{
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof(dfl));
    dfl.sa_handler = SIG_DFL;
    for (int sig : kKtCrashSignals)
        ::sigaction(sig, &dfl, nullptr);
    ktCrashState().installed = false;
}

void KtCrashHandler::setBeforeDumpHook(Hook hook)
{
    ktCrashState().beforeDump.store(hook);
}

void KtCrashHandler::setAfterDumpHook(Hook hook)
{
    ktCrashState().afterDump.store(hook);
}
