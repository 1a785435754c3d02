// Figures of platformd under hostile clients:
//  - logins from other addresses while one address opens plain TCP connections (never a TLS
//    hello) at a fixed rate: how many succeed within 2 s, and the server's CPU;
//  - failed logins with long names and with many names from many addresses: the server's
//    memory;
//  - one account's sessions each sending most of a 16 MiB frame: the server's peak memory and
//    what stays after they close.
// Run: bench_serverhardening [connections per second, default 3000] [logins, default 240]
#include "platform/zrp/ZrpAuth.h"
#include "tests/common/ConnectionFlood.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/ProcessCpu.h"
#include "tests/common/RawLink.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSslSocket>
#include <QTextStream>
#include <QThread>
#include <QtEndian>

namespace {

using namespace raw_link;

/// Starts the server with its default settings; false (said on out) when it does not start.
bool startServer(PlatformdFixture &pd, QTextStream &out)
{
    if (pd.start())
        return true;
    out << "cannot start platformd: " << pd.errorString() << "\n";
    return false;
}

void loginsUnderFlood(QTextStream &out, int perSecond, int logins)
{
    PlatformdFixture pd;
    if (!startServer(pd, out))
        return;
    const qint64 pid = test_cpu::serverPid(pd.dataDir());
    SaltedPasswords keys;
    const auto op = keys.of(QByteArray::fromStdString(pd.operatorPassword()));
    {
        QSslSocket warm; // the salted password, derived once before the clock runs
        connectTls(warm, pd.centralPort());
        scramLoginWith(warm, "operator", op);
    }
    for (int rate : {0, perSecond}) {
        std::unique_ptr<ConnectionFlood> flood;
        if (rate > 0)
            flood = std::make_unique<ConnectionFlood>(
                    pd.centralPort(), [](qint64) { return QStringLiteral("127.0.0.66"); }, rate);
        QThread::msleep(500); // let the flood reach its rate
        const double cpu0 = test_cpu::processCpuSeconds(pid);
        QElapsedTimer all;
        all.start();
        int inTime = 0, failed = 0;
        qint64 worst = 0;
        for (int i = 0; i < logins; ++i) {
            // Addresses that never logged in before: no share kept for them.
            const QString from = QStringLiteral("127.0.%1.%2").arg(10 + i / 200).arg(1 + i % 200);
            QElapsedTimer t;
            t.start();
            QSslSocket s;
            const int code = connectTlsFrom(s, pd.centralPort(), from)
                    ? scramLoginWith(s, "operator", op)
                    : -1;
            const qint64 ms = t.elapsed();
            worst = qMax(worst, ms);
            if (code == 0 && ms <= 2000)
                ++inTime;
            else if (code != 0)
                ++failed;
            s.abort();
        }
        const double seconds = all.elapsed() / 1000.0;
        const double cpu = test_cpu::processCpuSeconds(pid) - cpu0;
        out << "flood " << rate << " connections/s from one address ("
            << (flood ? flood->opened() : 0) << " opened): " << inTime << " of " << logins
            << " logins from other addresses within 2 s ("
            << QString::number(100.0 * inTime / logins, 'f', 1) << " %), " << failed
            << " failed, slowest " << worst << " ms; server CPU "
            << QString::number(100.0 * cpu / seconds, 'f', 0) << " %\n";
        out.flush();
    }
}

void lockoutTableMemory(QTextStream &out)
{
    PlatformdFixture pd;
    if (!startServer(pd, out))
        return;
    const qint64 pid = test_cpu::serverPid(pd.dataDir());
    const auto wrong = SaltedPasswords::wrong();
    const double before = test_cpu::memoryMb(pid, "VmRSS:");
    // 1,500 addresses, each trying a 60,000-character name.
    int refused = 0;
    for (int i = 0; i < 1500; ++i) {
        QSslSocket s;
        if (connectTlsFrom(s, pd.centralPort(),
                           QStringLiteral("127.0.%1.%2").arg(20 + i / 250).arg(1 + i % 250)) &&
            scramLoginWith(s, QByteArray(60000, 'n'), wrong) == int(ZRP_ERR_INVALID_PARAM))
            ++refused;
    }
    const double afterLong = test_cpu::memoryMb(pid, "VmRSS:");
    // The same addresses, each trying five 64-byte names (the longest accepted) on one link.
    for (int i = 0; i < 1500; ++i) {
        QSslSocket s;
        if (!connectTlsFrom(s, pd.centralPort(),
                            QStringLiteral("127.0.%1.%2").arg(30 + i / 250).arg(1 + i % 250)))
            continue;
        for (int k = 0; k < 5; ++k) {
            QByteArray name = QByteArray::number(i * 5 + k).rightJustified(64, 'u');
            if (k == 0) {
                scramLoginWith(s, name, wrong);
                continue;
            }
            // Further attempts on the same connection (no Hello again).
            const QByteArray first = ZrpAuth::clientFirstBare(name, ZrpAuth::nonce());
            s.write(frameBytes(
                    0x02, 1,
                    jsonBytes({{QStringLiteral("scram"), QString::fromLatin1("n,," + first)}})));
            const Frame c = readFrame(s);
            if (c.kind != 0x02 || c.code != 0)
                break;
            s.write(frameBytes(
                    0x03, 2,
                    jsonBytes({{QStringLiteral("scram"), QStringLiteral("c=biws,r=x,p=AAAA")}})));
            readFrame(s);
        }
    }
    const double afterMany = test_cpu::memoryMb(pid, "VmRSS:");
    out << "lockout table: server RSS " << before << " MB before; " << afterLong << " MB after "
        << refused << " of 1500 logins with 60,000-character names (refused); " << afterMany
        << " MB after 7,500 failed logins with distinct 64-byte names from 1,500 addresses\n";
    out.flush();
}

void halfFramesMemory(QTextStream &out)
{
    PlatformdFixture pd;
    if (!startServer(pd, out))
        return;
    const qint64 pid = test_cpu::serverPid(pd.dataDir());
    SaltedPasswords keys;
    const auto op = keys.of(QByteArray::fromStdString(pd.operatorPassword()));
    const double before = test_cpu::memoryMb(pid, "VmRSS:");
    std::vector<std::unique_ptr<QSslSocket>> sessions;
    int loggedIn = 0, refused = 0;
    const QByteArray chunk(1024 * 1024, 'h');
    for (int i = 0; i < 120; ++i) {
        auto s = std::make_unique<QSslSocket>();
        if (!connectTls(*s, pd.centralPort()))
            continue;
        const int code = scramLoginWith(*s, "operator", op);
        if (code != 0) {
            ++refused;
            continue;
        }
        ++loggedIn;
        QByteArray header(13, '\0');
        qToBigEndian<quint32>(quint32(16 * 1024 * 1024 - 4),
                              reinterpret_cast<uchar *>(header.data()));
        header[4] = char(0x10);
        s->write(header);
        for (int k = 0; k < 15 && s->state() == QAbstractSocket::ConnectedState; ++k) {
            s->write(chunk);
            while (s->bytesToWrite() > 0 && s->state() == QAbstractSocket::ConnectedState)
                s->waitForBytesWritten(1000);
        }
        sessions.push_back(std::move(s));
    }
    int open = 0;
    for (auto &s : sessions) {
        s->waitForReadyRead(10);
        open += s->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    }
    const double peak = test_cpu::memoryMb(pid, "VmHWM:");
    const double during = test_cpu::memoryMb(pid, "VmRSS:");
    sessions.clear();
    QThread::msleep(3000); // the server hands freed memory back a second after the closes
    const double after = test_cpu::memoryMb(pid, "VmRSS:");
    out << "half-sent frames: " << loggedIn << " sessions of one account logged in (" << refused
        << " refused), " << open
        << " still open after each sent 15 MiB of a 16 MiB frame; server RSS " << before
        << " MB before, " << during << " MB during (peak " << peak << " MB), " << after
        << " MB after they closed\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    PlatformdFixture::setUnboundLoginAllowed(true); // the logins by hand cannot bind
    QCoreApplication app(argc, argv);
    const int rate = argc > 1 ? atoi(argv[1]) : 3000;
    const int logins = argc > 2 ? atoi(argv[2]) : 240;
    QTextStream out(stdout);
    loginsUnderFlood(out, rate, logins);
    lockoutTableMemory(out);
    halfFramesMemory(out);
    return 0;
}
