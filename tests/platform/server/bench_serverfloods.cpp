// Figures of platformd under floods aimed at its tile endpoint, its media clips and its waiting
// connections, all on 127.0.0.1 and its loopback net, each bounded in count and time:
//  - tiles asked for without reading the answers: the server's memory during and after;
//  - tiles asked for in bulk (distinct ones, and at zoom 18): logins to the central server
//    meanwhile (p50, p99), the server's CPU, and how many tiles came or were refused;
//  - live and download streams on 24 channels, each closed: the server's memory during and
//    after (clips let go of once unused);
//  - 300 bare connections from one address: another address's tile;
//  - a wall of 16 streams opening at once from a logged-in address;
//  - logins from new addresses under floods from 50 addresses (plain TCP, 3,000 a second and
//    unthrottled) and from 200 addresses completing TLS;
//  - four sessions of accounts with an empty role pipelining the analysis-server list (a ticket
//    per analysis server each), and one operator session pipelining stream tickets: fresh
//    central logins and an administrator's requests meanwhile, tickets handed out;
//  - four floods of plain connections as fast as they open, from 200 addresses: the server's
//    memory during and after;
//  - 96 live streams of one operator that never read: how many open, the server's memory
//    while they are open and after they closed;
//  - 48 sessions of four accounts with two never-read streams each, live, playback or
//    download: the same figures (target: under 150 MB 10 s after they closed);
//  - 64 logins at once from one address;
//  - an operator's picture of 16000 x 16000 pixels (a PNG of 729 kB) named by persons and cut
//    into detail crops: how long one request takes and the server's memory meanwhile, and
//    logins while ten such requests are pipelined; and logins and an administrator's requests
//    while 32 persons with camera pictures of 4000 x 3000 never read before are pipelined.
// Run: bench_serverfloods [seconds per flood, default 10] [only this part: unread, bulk, clips,
// bare, wall, logins, tickets, connflood, streams, sessionstreams, oneaddress, pictures]
#include "platform/parlex/ParlexFactory.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpStreamSdk.h"
#include "tests/common/ConnectionFlood.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/ProcessCpu.h"
#include "tests/common/RawLink.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

namespace {

using namespace raw_link;

double percentile(std::vector<qint64> values, double p)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return double(values[std::min(values.size() - 1, size_t(p * (values.size() - 1) + 0.5))]);
}

/// The server's largest resident memory over the next `ms` (at least `peak`), in MB.
double peakRss(qint64 pid, int ms, double peak)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QThread::msleep(250);
        peak = std::max(peak, test_cpu::memoryMb(pid, "VmRSS:"));
    }
    return peak;
}

QString loopback(int a, int b)
{
    return QStringLiteral("127.0.%1.%2").arg(a).arg(b);
}

/// Repeats an attempt on a thread of its own while it runs, with a pause after each: how long
/// each took (failures count as 10 s). `prepare` runs first on that thread and returns the
/// attempt (its result code).
class Probe
{
public:
    Probe(int pauseMs, std::function<std::function<int()>()> prepare)
        : m_thread([this, pauseMs, prepare] {
            const std::function<int()> attempt = prepare();
            while (!m_stop) {
                QElapsedTimer t;
                t.start();
                const int code = attempt();
                if (code != 0)
                    ++m_failed;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_times.push_back(code == 0 ? t.elapsed() : 10000);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            }
        })
    {
    }
    ~Probe() { stop(); }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    std::vector<qint64> times() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_times;
    }
    int failed() const { return m_failed; }

private:
    std::atomic<bool> m_stop {false};
    std::atomic<int> m_failed {0};
    mutable std::mutex m_mutex;
    std::vector<qint64> m_times;
    std::thread m_thread;
};

/// Logs the operator in to the central server from 127.0.0.1 every 50 ms on a new connection.
class LoginProbe : public Probe
{
public:
    LoginProbe(int port, const QByteArray &password)
        : Probe(50, [port, password] {
            auto keys = std::make_shared<SaltedPasswords>();
            const auto salted = keys->of(password);
            {
                QSslSocket warm; // the salted password, derived before the clock runs
                connectTls(warm, port);
                scramLoginWith(warm, "operator", salted);
            }
            return std::function<int()>([port, keys, salted] {
                QSslSocket s;
                const int code = connectTls(s, port) ? scramLoginWith(s, "operator", salted) : -1;
                s.abort();
                return code;
            });
        })
    {
    }
};

/// One client of the tile endpoint at an address, pipelining distinct tiles of a zoom level
/// until stopped: without reading any answer, or reading them with up to `window` requests
/// ahead.
class TileClient
{
public:
    TileClient(int port, const QString &from, int zoom, int offset, bool reads, int window,
               int limit)
        : m_thread([=] { run(port, from, zoom, offset, reads, window, limit); })
    {
    }
    ~TileClient() { stop(); }
    void requestStop() { m_stop = true; }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    qint64 sent() const { return m_sent; }
    qint64 ok() const { return m_ok; }
    qint64 busy() const { return m_busy; }

private:
    void run(int port, const QString &from, int zoom, int offset, bool reads, int window, int limit)
    {
        QSslSocket s;
        if (!reads) {
            s.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 16384);
            s.setReadBufferSize(16384);
        }
        if (!connectTlsFrom(s, port, from))
            return;
        const qint64 side = qint64(1) << zoom;
        QByteArray in;
        qint64 answered = 0;
        // The answers read so far, counted as tiles or refusals.
        auto takeAnswers = [&] {
            in += s.readAll();
            for (int end = in.indexOf("\r\n\r\n"); end >= 0; end = in.indexOf("\r\n\r\n")) {
                const int at = in.indexOf("Content-Length: ");
                const qint64 length = in.mid(at + 16, in.indexOf('\r', at) - at - 16).toLongLong();
                if (in.size() < end + 4 + length)
                    break;
                ++(in.startsWith("HTTP/1.1 200") ? m_ok : m_busy);
                in.remove(0, int(end + 4 + length));
                ++answered;
            }
        };
        while (!m_stop && s.state() == QAbstractSocket::ConnectedState &&
               (limit <= 0 || m_sent < limit)) {
            if (!reads || m_sent - answered < window) {
                QByteArray batch;
                for (int i = 0; i < 32; ++i) {
                    const qint64 n = offset + m_sent++;
                    batch += tileRequest(zoom, n % side, (n / side) % side);
                }
                s.write(batch);
            }
            if (!reads) {
                s.waitForBytesWritten(20);
                continue;
            }
            s.waitForReadyRead(5);
            takeAnswers();
        }
        // Readers of a limited batch take the rest of their answers.
        QElapsedTimer t;
        t.start();
        while (reads && answered < m_sent && t.elapsed() < 5000 &&
               s.state() == QAbstractSocket::ConnectedState) {
            s.waitForReadyRead(20);
            takeAnswers();
        }
        s.abort();
    }

    std::atomic<bool> m_stop {false};
    std::atomic<qint64> m_sent {0};
    std::atomic<qint64> m_ok {0};
    std::atomic<qint64> m_busy {0};
    std::thread m_thread;
};

bool startServer(PlatformdFixture &pd, QTextStream &out,
                 const PlatformdFixture::Options &options = PlatformdFixture::Options())
{
    if (pd.start(options))
        return true;
    out << "cannot start platformd: " << pd.errorString() << "\n";
    return false;
}

void loginFigures(QTextStream &out, const Probe &probe)
{
    const std::vector<qint64> t = probe.times();
    out << "central logins meanwhile: " << t.size() << " (" << probe.failed() << " failed), p50 "
        << percentile(t, 0.5) << " ms, p99 " << percentile(t, 0.99) << " ms, worst "
        << percentile(t, 1.0) << " ms\n";
}

void tilesNotRead(QTextStream &out, int seconds)
{
    PlatformdFixture pd;
    if (!startServer(pd, out))
        return;
    const qint64 pid = test_cpu::serverPid(pd.dataDir());
    const double before = test_cpu::memoryMb(pid, "VmRSS:");
    LoginProbe probe(pd.centralPort(), QByteArray::fromStdString(pd.operatorPassword()));
    std::vector<std::unique_ptr<TileClient>> clients;
    // Eight connections at two addresses, distinct tiles of zoom 12, nothing read.
    for (int i = 0; i < 8; ++i)
        clients.push_back(std::make_unique<TileClient>(pd.tilesPort(), loopback(6, 1 + i % 2), 12,
                                                       i * 100000, false, 0, 0));
    const double peak = peakRss(pid, seconds * 1000, before);
    qint64 sent = 0;
    for (auto &c : clients)
        c->requestStop();
    for (auto &c : clients) {
        c->stop();
        sent += c->sent();
    }
    clients.clear();
    probe.stop();
    const QJsonObject counts = pd.control({{QStringLiteral("cmd"), QStringLiteral("tiles")}});
    const int served = counts.value("requests").toInt();
    QThread::msleep(3000);
    const double after = test_cpu::memoryMb(pid, "VmRSS:");
    out << "tiles not read: 8 connections from 2 addresses for " << seconds << " s wrote " << sent
        << " requests, " << served << " answered; server RSS " << before << " MB before, peak "
        << peak << " MB, " << after << " MB 3 s after they left\n";
    loginFigures(out, probe);
    out.flush();
}

void tilesInBulk(QTextStream &out, int seconds)
{
    PlatformdFixture pd;
    if (!startServer(pd, out))
        return;
    const qint64 pid = test_cpu::serverPid(pd.dataDir());
    LoginProbe probe(pd.centralPort(), QByteArray::fromStdString(pd.operatorPassword()));
    QThread::msleep(1000);
    const double cpu0 = test_cpu::processCpuSeconds(pid);
    QElapsedTimer t;
    t.start();
    std::vector<std::unique_ptr<TileClient>> clients;
    // Two clients pipelining 4,000 distinct tiles each, eight more at zoom 18 without end.
    for (int i = 0; i < 2; ++i)
        clients.push_back(std::make_unique<TileClient>(pd.tilesPort(), loopback(7, 1 + i), 14,
                                                       i * 4000, true, 256, 4000));
    for (int i = 0; i < 8; ++i)
        clients.push_back(std::make_unique<TileClient>(pd.tilesPort(), loopback(7, 10 + i), 18,
                                                       i * 1000000, true, 64, 0));
    QThread::msleep(quint64(seconds) * 1000);
    qint64 ok = 0, busy = 0;
    for (auto &c : clients)
        c->requestStop();
    for (auto &c : clients) {
        c->stop();
        ok += c->ok();
        busy += c->busy();
    }
    const double elapsed = t.elapsed() / 1000.0;
    const double cpu = test_cpu::processCpuSeconds(pid) - cpu0;
    clients.clear();
    probe.stop();
    const QJsonObject counts = pd.control({{QStringLiteral("cmd"), QStringLiteral("tiles")}});
    out << "tiles in bulk: 2 clients x 4,000 distinct tiles + 8 clients at zoom 18 for " << seconds
        << " s: " << ok << " tiles, " << busy << " refused (503); the server drew "
        << counts.value("rendered").toInt() << ", refused " << counts.value("busy").toInt()
        << "; server CPU " << QString::number(100.0 * cpu / elapsed, 'f', 0) << " % of one core\n";
    loginFigures(out, probe);
    out.flush();
}

std::atomic<int> g_frames {0};
int countFrame(long, ST_SDKAVFrameInfo *frame, void *)
{
    if (frame->nSequence >= 0)
        ++g_frames;
    return 0;
}
int ignoreEvent(long, ZRPSocketEventType, void *)
{
    return 0;
}

struct Ticket
{
    std::string user, password;
    int port = 0;
};

bool ticketFor(PlatformClient &client, const QString &channel, int streamId, Ticket *ticket)
{
    QJsonObject media;
    if (client.call(QStringLiteral("ParlexGetMediaServerRequestMessage"),
                    {{QStringLiteral("channel_uid"), channel},
                     {QStringLiteral("stream_id_field"), streamId}},
                    &media) != 0)
        return false;
    ticket->user = media.value(QStringLiteral("user_name")).toString().toStdString();
    ticket->password = media.value(QStringLiteral("password")).toString().toStdString();
    ticket->port = media.value(QStringLiteral("port")).toInt();
    return true;
}

QString channelOf(int device)
{
    return QStringLiteral("KT%1_001").arg(device, 10, 10, QLatin1Char('0'));
}

void clipsOfManyChannels(QTextStream &out)
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    // Clips of 4 s (10 s by default): each takes seconds to encode on a loaded machine.
    o.settings.insert(QStringLiteral("Media/ClipSeconds"), QStringLiteral("4"));
    // Unused clips go after 5 s here (30 s by default), so the run stays short.
    o.settings.insert(QStringLiteral("Media/UnusedClipMs"), QStringLiteral("5000"));
    if (!startServer(pd, out, o))
        return;
    const qint64 pid = test_cpu::serverPid(pd.dataDir());
    PlatformClient admin(pd.host(), pd.centralPort(), QString::fromStdString(pd.adminUser()),
                         QString::fromStdString(pd.adminPassword()));
    if (!admin.ok()) {
        out << "clips: no login\n";
        return;
    }
    const double before = test_cpu::memoryMb(pid, "VmRSS:");
    double peak = before;
    int opened = 0, refused = 0;
    // Clips are encoded while the streams open: logins meanwhile.
    LoginProbe probe(pd.centralPort(), QByteArray::fromStdString(pd.operatorPassword()));
    for (int device = 1; device <= 24; ++device) {
        for (int streamId : {2}) {
            for (int recordType : {-1, 1}) { // live, then a download
                Ticket ticket;
                if (!ticketFor(admin, channelOf(device), streamId, &ticket)) {
                    ++refused;
                    continue;
                }
                long handle = 0;
                const int code = recordType < 0
                        ? ZRP_LiveOpen("127.0.0.1", ticket.port, ticket.user, ticket.password,
                                       channelOf(device).toStdString(), streamId, &countFrame,
                                       &ignoreEvent, nullptr, &handle, device)
                        : ZRP_PlayBackOpen("127.0.0.1", ticket.port, ticket.user, ticket.password,
                                           channelOf(device).toStdString(), streamId, 1,
                                           &countFrame, &ignoreEvent, "2025-12-06 05:00:00",
                                           "2025-12-06 05:10:00", "", nullptr, &handle, device);
                if (code != 0) {
                    ++refused;
                    continue;
                }
                ++opened;
                const int frames = g_frames;
                QElapsedTimer t;
                t.start();
                while (g_frames < frames + 5 && t.elapsed() < 10000)
                    QThread::msleep(10);
                if (recordType < 0)
                    ZRP_LiveClose(handle, true);
                else
                    ZRP_PlayBackClose(handle, true);
                peak = std::max(peak, test_cpu::memoryMb(pid, "VmRSS:"));
            }
        }
    }
    probe.stop();
    const double closed = test_cpu::memoryMb(pid, "VmRSS:");
    QThread::msleep(9000); // unused after 5 s, swept every 1.7 s, handed back a second later
    const double after = test_cpu::memoryMb(pid, "VmRSS:");
    out << "clips: " << opened << " live and download streams on 24 channels (sub stream) "
        << "opened and closed one by one (" << refused << " refused); server RSS " << before
        << " MB before, peak " << peak << " MB, " << closed << " MB once closed, " << after
        << " MB 9 s later\n";
    loginFigures(out, probe);
    out.flush();
}

void bareConnections(QTextStream &out)
{
    PlatformdFixture pd;
    if (!startServer(pd, out))
        return;
    std::vector<std::unique_ptr<QTcpSocket>> bare;
    for (int i = 0; i < 300; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->bind(QHostAddress(loopback(8, 1)));
        s->connectToHost(QStringLiteral("127.0.0.1"), quint16(pd.tilesPort()));
        s->waitForConnected(2000);
        bare.push_back(std::move(s));
    }
    QThread::msleep(500);
    int open = 0;
    for (auto &s : bare) {
        s->waitForReadyRead(1);
        open += s->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    }
    QElapsedTimer t;
    t.start();
    QSslSocket s;
    int status = -1;
    if (connectTlsFrom(s, pd.tilesPort(), loopback(8, 2))) {
        s.write(tileRequest(6, 10, 20));
        QByteArray in;
        while (!in.contains("\r\n\r\n") && t.elapsed() < 10000 && s.waitForReadyRead(100))
            in += s.readAll();
        status = in.mid(9, 3).toInt();
    }
    out << "300 bare tile connections from one address: " << open
        << " kept open; another address's tile: status " << status << " after " << t.elapsed()
        << " ms\n";
    out.flush();
}

void wallOfStreams(QTextStream &out)
{
    PlatformdFixture pd;
    if (!startServer(pd, out))
        return;
    PlatformClient admin(pd.host(), pd.centralPort(), QString::fromStdString(pd.adminUser()),
                         QString::fromStdString(pd.adminPassword()));
    if (!admin.ok())
        return;
    constexpr int streams = 16;
    std::vector<Ticket> tickets(streams);
    for (int i = 0; i < streams; ++i)
        ticketFor(admin, channelOf(1 + i), 2, &tickets[size_t(i)]);
    std::vector<long> handles(streams, 0);
    std::vector<int> results(streams, -1);
    std::vector<std::thread> openers;
    for (int i = 0; i < streams; ++i)
        openers.emplace_back([&, i] {
            const Ticket &k = tickets[size_t(i)];
            results[size_t(i)] = ZRP_LiveOpen("127.0.0.1", k.port, k.user, k.password,
                                              channelOf(1 + i).toStdString(), 2, &countFrame,
                                              &ignoreEvent, nullptr, &handles[size_t(i)], i);
        });
    for (std::thread &t : openers)
        t.join();
    const int opened = int(std::count(results.begin(), results.end(), 0));
    for (long h : handles)
        if (h > 0)
            ZRP_LiveClose(h, true);
    out << "a wall of " << streams
        << " live streams opened at once from a logged-in address: " << opened << " opened\n";
    out.flush();
}

void loginsOfNewAddresses(QTextStream &out, int seconds)
{
    struct Case
    {
        const char *name;
        int addresses;
        int perSecond;
        bool tls;
    };
    for (const Case &c : {Case {"no flood", 1, 0, false},
                          Case {"3,000 plain connections/s from 50 addresses", 50, 3000, false},
                          Case {"plain connections from 50 addresses as fast as one thread "
                                "opens them",
                                50, 1000000, false},
                          Case {"TLS completed from 200 addresses", 200, 0, true},
                          Case {"TLS completed from 200 addresses at 60/s", 200, 60, true}}) {
        PlatformdFixture pd;
        if (!startServer(pd, out))
            return;
        const qint64 pid = test_cpu::serverPid(pd.dataDir());
        SaltedPasswords keys;
        const auto op = keys.of(QByteArray::fromStdString(pd.operatorPassword()));
        {
            QSslSocket warm;
            connectTls(warm, pd.centralPort());
            scramLoginWith(warm, "operator", op);
        }
        // Connections from `addresses` addresses of 127.0.9.x.
        std::unique_ptr<ConnectionFlood> flood;
        const int addresses = c.addresses;
        if (c.perSecond > 0 || c.tls)
            flood = std::make_unique<ConnectionFlood>(
                    pd.centralPort(),
                    [addresses](qint64 n) { return loopback(9, 1 + int(n % addresses)); },
                    c.perSecond, c.tls ? ConnectionFlood::Tls : ConnectionFlood::Plain);
        QThread::msleep(500);
        const double cpu0 = test_cpu::processCpuSeconds(pid);
        QElapsedTimer all;
        all.start();
        int inTime = 0, tried = 0, failed = 0;
        std::vector<qint64> times;
        while (all.elapsed() < seconds * 1000 && tried < 400) {
            const QString from = loopback(10 + tried / 200, 1 + tried % 200);
            ++tried;
            QElapsedTimer t;
            t.start();
            QSslSocket s;
            const int code = connectTlsFrom(s, pd.centralPort(), from)
                    ? scramLoginWith(s, "operator", op)
                    : -1;
            times.push_back(code == 0 ? t.elapsed() : 10000);
            if (code == 0 && t.elapsed() <= 2000)
                ++inTime;
            failed += code == 0 ? 0 : 1;
            s.abort();
        }
        const double cpu = test_cpu::processCpuSeconds(pid) - cpu0;
        const double elapsed = all.elapsed() / 1000.0;
        const qint64 opened = flood ? flood->opened() : 0;
        flood.reset();
        out << "logins from new addresses, " << c.name << " (" << opened
            << " flood connections): " << inTime << " of " << tried << " within 2 s ("
            << QString::number(100.0 * inTime / std::max(1, tried), 'f', 1) << " %, " << failed
            << " failed), p50 " << percentile(times, 0.5) << " ms, p99 " << percentile(times, 0.99)
            << " ms; server CPU " << QString::number(100.0 * cpu / elapsed, 'f', 0) << " %\n";
        out.flush();
    }
}

/// One session logged in by hand that pipelines one request, keeping `window` of them
/// unanswered, until stopped; counts the answers by code.
class Pipeliner
{
public:
    Pipeliner(int port, const QByteArray &user, const QByteArray &password, const QString &cls,
              const QJsonObject &body, int window)
        : m_thread([=] { run(port, user, password, cls, body, window); })
    {
    }
    ~Pipeliner() { stop(); }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    bool loggedIn() const { return m_loggedIn; }
    qint64 answered(int code) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_codes.value(code);
    }
    qint64 answeredOtherwise(int code) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        qint64 n = 0;
        for (auto it = m_codes.cbegin(); it != m_codes.cend(); ++it)
            n += it.key() == code ? 0 : it.value();
        return n;
    }

private:
    void run(int port, const QByteArray &user, const QByteArray &password, const QString &cls,
             const QJsonObject &body, int window)
    {
        SaltedPasswords keys;
        QSslSocket s;
        if (!connectTls(s, port) || scramLoginWith(s, user, keys.of(password)) != 0)
            return;
        m_loggedIn = true;
        const QByteArray request =
                jsonBytes({{QStringLiteral("class"), cls}, {QStringLiteral("body"), body}});
        quint32 seq = 100;
        qint64 outstanding = 0;
        while (!m_stop && s.state() == QAbstractSocket::ConnectedState) {
            while (outstanding < window) {
                s.write(frameBytes(0x10, ++seq, request));
                ++outstanding;
            }
            const Frame f = readFrame(s, 200);
            if (f.kind == 0x11) {
                --outstanding;
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_codes[f.code];
            }
        }
        s.abort();
    }

    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_loggedIn {false};
    mutable std::mutex m_mutex;
    QHash<int, qint64> m_codes;
    std::thread m_thread;
};

/// An administrator's small request every 100 ms.
class AdminProbe : public Probe
{
public:
    explicit AdminProbe(PlatformdFixture &pd)
        : Probe(100, [&pd] {
            auto admin = std::make_shared<PlatformClient>(
                    pd.host(), pd.centralPort(), QString::fromStdString(pd.adminUser()),
                    QString::fromStdString(pd.adminPassword()));
            return std::function<int()>([admin] {
                return admin->ok()
                        ? admin->call(QStringLiteral("ParlexGetOrgaRequestMessage"), QJsonObject())
                        : -1;
            });
        })
    {
    }
};

void ticketRequests(QTextStream &out, int seconds)
{
    PlatformdFixture pd;
    if (!startServer(pd, out))
        return;
    PlatformClient admin(pd.host(), pd.centralPort(), QString::fromStdString(pd.adminUser()),
                         QString::fromStdString(pd.adminPassword()));
    if (!admin.ok())
        return;
    // Four accounts whose role holds nothing.
    for (int i = 0; i < 4; ++i)
        admin.addUser(QStringLiteral("empty%1").arg(i), QStringLiteral("Empty_role_%1").arg(i), 0);
    LoginProbe probe(pd.centralPort(), QByteArray::fromStdString(pd.operatorPassword()));
    AdminProbe requests(pd);
    QThread::msleep(500);
    std::vector<std::unique_ptr<Pipeliner>> sessions;
    for (int i = 0; i < 4; ++i)
        sessions.push_back(std::make_unique<Pipeliner>(
                pd.centralPort(), QStringLiteral("empty%1").arg(i).toUtf8(),
                QStringLiteral("Empty_role_%1").arg(i).toUtf8(),
                QStringLiteral("ParlexGetIAURequestMessage"), QJsonObject(), 16));
    QThread::msleep(quint64(seconds) * 1000);
    qint64 ok = 0, refused = 0;
    for (auto &p : sessions) {
        p->stop();
        ok += p->answered(0);
        refused += p->answeredOtherwise(0);
    }
    probe.stop();
    requests.stop();
    const std::vector<qint64> t = requests.times();
    out << "4 empty-role sessions pipelining the analysis-server list for " << seconds
        << " s: " << ok << " lists with tickets, " << refused
        << " refused; administrator's requests "
        << "meanwhile: " << t.size() << ", p50 " << percentile(t, 0.5) << " ms, p99 "
        << percentile(t, 0.99) << " ms\n";
    loginFigures(out, probe);
    // One operator session asking for stream tickets without pause.
    Pipeliner streams(
            pd.centralPort(), "operator", QByteArray::fromStdString(pd.operatorPassword()),
            QStringLiteral("ParlexGetMediaServerRequestMessage"),
            {{QStringLiteral("channel_uid"), channelOf(1)}, {QStringLiteral("stream_id_field"), 1}},
            16);
    QThread::msleep(quint64(seconds) * 1000);
    streams.stop();
    out << "1 operator session pipelining stream tickets for " << seconds
        << " s: " << streams.answered(0) << " tickets, " << streams.answeredOtherwise(0)
        << " refused\n";
    out.flush();
}

void connectionFlood(QTextStream &out, int seconds)
{
    PlatformdFixture pd;
    if (!startServer(pd, out))
        return;
    const qint64 pid = test_cpu::serverPid(pd.dataDir());
    QThread::msleep(1000);
    const double before = test_cpu::memoryMb(pid, "VmRSS:");
    double peak = before;
    qint64 opened = 0;
    {
        LoginProbe probe(pd.centralPort(), QByteArray::fromStdString(pd.operatorPassword()));
        std::vector<std::unique_ptr<ConnectionFlood>> floods;
        for (int k = 0; k < 4; ++k)
            floods.push_back(std::make_unique<ConnectionFlood>(
                    pd.centralPort(),
                    [k](qint64 n) { return loopback(11, 1 + int((n * 4 + k) % 200)); }, 1000000));
        peak = peakRss(pid, seconds * 1000, peak);
        for (auto &f : floods)
            opened += f->opened();
        floods.clear();
        probe.stop();
        out << "4 floods of plain connections as fast as they open from 200 addresses for "
            << seconds << " s: " << opened << " connections ("
            << QString::number(double(opened) / seconds, 'f', 0) << "/s)\n";
        loginFigures(out, probe);
    }
    const double gone = test_cpu::memoryMb(pid, "VmRSS:");
    QThread::msleep(10000);
    const double after10 = test_cpu::memoryMb(pid, "VmRSS:");
    QThread::msleep(20000);
    const double after30 = test_cpu::memoryMb(pid, "VmRSS:");
    out << "  server RSS " << before << " MB before, peak " << peak << " MB, " << gone
        << " MB as the flood ends, " << after10 << " MB 10 s after, " << after30
        << " MB 30 s after\n";
    out.flush();
}

/// A main stream opened by hand on the media server with the ticket, never read again (a small
/// receive buffer): live (recordType -1), a playback (0) or a download (1); null when it did
/// not open.
std::unique_ptr<QSslSocket> unreadStream(const Ticket &ticket, const QString &channel,
                                         int recordType = -1)
{
    auto s = std::make_unique<QSslSocket>();
    s->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    s->setReadBufferSize(4096);
    SaltedPasswords keys;
    if (!connectTls(*s, ticket.port) ||
        scramLoginWith(*s, QByteArray::fromStdString(ticket.user),
                       keys.of(QByteArray::fromStdString(ticket.password))) != 0)
        return nullptr;
    QJsonObject open {{QStringLiteral("kind"), QStringLiteral("live")},
                      {QStringLiteral("channelUid"), channel},
                      {QStringLiteral("streamId"), 1}};
    if (recordType >= 0) {
        open.insert(QStringLiteral("kind"), QStringLiteral("playback"));
        open.insert(QStringLiteral("recordType"), recordType);
        open.insert(QStringLiteral("startTime"), QStringLiteral("2025-12-06 05:00:00"));
        open.insert(QStringLiteral("endTime"), QStringLiteral("2025-12-06 06:00:00"));
    }
    s->write(frameBytes(0x40, 7, jsonBytes(open)));
    const Frame answer = readFrame(*s, 30000);
    if (answer.kind != 0x11 || answer.code != 0)
        return nullptr;
    return s;
}

/// The first `most` channels the client gets stream tickets for (each device's first one).
QStringList channelsOf(PlatformClient &client, int most)
{
    QStringList channels;
    for (int device = 1; device <= 54 && channels.size() < most; ++device) {
        Ticket probe;
        if (ticketFor(client, channelOf(device), 1, &probe))
            channels << channelOf(device);
    }
    return channels;
}

/// A ticket for the channel's main stream: tickets come at the user's allowance, so it is asked
/// again while refused as busy (for up to 30 s).
Ticket ticketWhenDue(PlatformClient &client, const QString &channel)
{
    Ticket ticket;
    QElapsedTimer wait;
    wait.start();
    while (!ticketFor(client, channel, 1, &ticket) && wait.elapsed() < 30000)
        QThread::msleep(100);
    return ticket;
}

/// The server's memory while never-read streams stay open for 20 s (its peak), then 10 s and
/// 45 s after they closed.
struct StreamMemory
{
    double peak = 0;
    double after10 = 0;
    double after45 = 0;
};
StreamMemory memoryAroundStreams(qint64 pid, double before,
                                 std::vector<std::unique_ptr<QSslSocket>> &open)
{
    StreamMemory m;
    m.peak = peakRss(pid, 20000, before);
    for (auto &s : open)
        s->abort();
    open.clear();
    QThread::msleep(10000);
    m.after10 = test_cpu::memoryMb(pid, "VmRSS:");
    QThread::msleep(35000);
    m.after45 = test_cpu::memoryMb(pid, "VmRSS:");
    return m;
}

void unreadStreams(QTextStream &out)
{
    PlatformdFixture pd;
    if (!startServer(pd, out))
        return;
    const qint64 pid = test_cpu::serverPid(pd.dataDir());
    PlatformClient op(pd.host(), pd.centralPort(), QString::fromStdString(pd.operatorUser()),
                      QString::fromStdString(pd.operatorPassword()));
    if (!op.ok())
        return;
    const double before = test_cpu::memoryMb(pid, "VmRSS:");
    const QStringList channels = channelsOf(op, 8);
    constexpr int streams = 96;
    std::vector<std::unique_ptr<QSslSocket>> open;
    int opened = 0, refused = 0;
    for (int i = 0; i < streams && !channels.isEmpty(); ++i) {
        const QString channel = channels.at(i % channels.size());
        std::unique_ptr<QSslSocket> s = unreadStream(ticketWhenDue(op, channel), channel);
        ++(s ? opened : refused);
        if (s)
            open.push_back(std::move(s));
    }
    const StreamMemory m = memoryAroundStreams(pid, before, open);
    out << streams << " live main streams of one operator on " << channels.size()
        << " channels that never read: " << opened << " opened, " << refused
        << " refused; server RSS " << before << " MB before, peak " << m.peak << " MB while open, "
        << m.after10 << " MB 10 s after they closed, " << m.after45 << " MB 45 s after\n";
    out.flush();
}

void unreadStreamsOfManySessions(QTextStream &out, int recordType)
{
    PlatformdFixture pd;
    if (!startServer(pd, out))
        return;
    const qint64 pid = test_cpu::serverPid(pd.dataDir());
    PlatformClient admin(pd.host(), pd.centralPort(), QString::fromStdString(pd.adminUser()),
                         QString::fromStdString(pd.adminPassword()));
    PlatformClient op(pd.host(), pd.centralPort(), QString::fromStdString(pd.operatorUser()),
                      QString::fromStdString(pd.operatorPassword()));
    if (!admin.ok() || !op.ok())
        return;
    // Four accounts with the operator's role, twelve sessions each.
    constexpr int accounts = 4;
    constexpr int sessionCount = 48;
    for (int i = 0; i < accounts; ++i)
        admin.addUser(QStringLiteral("viewer%1").arg(i), QStringLiteral("Viewer_pw_%1x").arg(i), 3);
    const QStringList channels = channelsOf(op, 96);
    const double before = test_cpu::memoryMb(pid, "VmRSS:");
    std::vector<std::unique_ptr<PlatformClient>> sessions;
    std::vector<std::unique_ptr<QSslSocket>> open;
    int opened = 0, refused = 0;
    for (int i = 0; i < sessionCount && !channels.isEmpty(); ++i) {
        auto session = std::make_unique<PlatformClient>(
                pd.host(), pd.centralPort(), QStringLiteral("viewer%1").arg(i % accounts),
                QStringLiteral("Viewer_pw_%1x").arg(i % accounts));
        if (!session->ok()) {
            refused += 2;
            continue;
        }
        for (int k = 0; k < 2; ++k) {
            const QString channel = channels.at((2 * i + k) % channels.size());
            std::unique_ptr<QSslSocket> s =
                    unreadStream(ticketWhenDue(*session, channel), channel, recordType);
            ++(s ? opened : refused);
            if (s)
                open.push_back(std::move(s));
        }
        sessions.push_back(std::move(session));
    }
    const StreamMemory m = memoryAroundStreams(pid, before, open);
    const char *kinds[] = {"live", "playback", "download"};
    out << sessionCount << " sessions of " << accounts << " accounts x 2 " << kinds[recordType + 1]
        << " main streams on " << channels.size() << " channels that never read: " << opened
        << " opened, " << refused << " refused; server RSS " << before << " MB before, peak "
        << m.peak << " MB while open, " << m.after10 << " MB 10 s after they closed, " << m.after45
        << " MB 45 s after (target: under 150 MB 10 s after)\n";
    out.flush();
}

/// A PNG of width x height black RGB pixels, compressed as far as zlib goes (16000 x 16000
/// takes 747 kB).
QByteArray blackPng(int width, int height)
{
    auto chunk = [](const char *type, const QByteArray &data) {
        QByteArray c(4, '\0');
        qToBigEndian<quint32>(quint32(data.size()), reinterpret_cast<uchar *>(c.data()));
        const QByteArray body = QByteArray(type, 4) + data;
        QByteArray crc(4, '\0');
        qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()),
                                            uInt(body.size()))),
                              reinterpret_cast<uchar *>(crc.data()));
        return c + body + crc;
    };
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), reinterpret_cast<uchar *>(header.data()));
    qToBigEndian<quint32>(quint32(height), reinterpret_cast<uchar *>(header.data()) + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    z_stream z {};
    deflateInit(&z, 9);
    const QByteArray row(1 + 3 * width, '\0'); // filter 0, then black
    QByteArray packed;
    QByteArray buffer(1 << 16, '\0');
    for (int y = 0; y < height; ++y) {
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(row.constData()));
        z.avail_in = uInt(row.size());
        do {
            z.next_out = reinterpret_cast<Bytef *>(buffer.data());
            z.avail_out = uInt(buffer.size());
            deflate(&z, y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
            packed += buffer.left(buffer.size() - int(z.avail_out));
        } while (z.avail_out == 0 || (y + 1 == height && z.avail_in > 0));
    }
    deflateEnd(&z);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) +
            chunk("IEND", QByteArray());
}

int uploadDone(long, long, ZRPFileTransferState state, long long, void *user)
{
    if (state == ZRP_FILE_TRANSFER_DONE || state == ZRP_FILE_TRANSFER_FAILED)
        static_cast<std::atomic<int> *>(user)->store(state == ZRP_FILE_TRANSFER_DONE ? 1 : -1);
    return 0;
}

/// Uploads the bytes under the remote name and waits for the end; true when stored.
bool upload(PlatformClient &client, const QByteArray &bytes, const QString &remote)
{
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("up"));
    QFile f(local);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    std::atomic<int> done {0};
    long transfer = 0;
    if (client.link->openUpload(local, remote, &uploadDone, &done, transfer) != 0)
        return false;
    QElapsedTimer t;
    t.start();
    while (done == 0 && t.elapsed() < 60000)
        QThread::msleep(10);
    ZrpConnection::closeTransfer(transfer);
    return done == 1;
}

/// The server's largest resident memory while `work` runs (sampled every 20 ms), in MB.
double peakRssDuring(qint64 pid, const std::function<void()> &work)
{
    std::atomic<bool> done {false};
    double peak = test_cpu::memoryMb(pid, "VmRSS:");
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak, test_cpu::memoryMb(pid, "VmRSS:"));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    work();
    done = true;
    sampler.join();
    return std::max(peak, test_cpu::memoryMb(pid, "VmRSS:"));
}

/// The request body of a person of library 3 (the operator adds persons there) with the
/// picture as its face.
QJsonObject personNaming(const QString &picture, int n)
{
    auto defaults = [](const char *cls) {
        const ParlexClassInfo *info = ParlexFactory::classInfo(cls);
        void *obj = info->create();
        const QJsonObject json = info->toJson(obj);
        info->destroy(obj);
        return json;
    };
    QJsonObject archive = defaults("ParlexArchive");
    archive.insert(QStringLiteral("name"), QStringLiteral("Pictured %1").arg(n));
    archive.insert(QStringLiteral("archive_group_id"), 3);
    QJsonObject request = defaults("ParlexAddArchiveRequestMessage");
    request.insert(QStringLiteral("archive"), archive);
    request.insert(QStringLiteral("archive_image_list"), QJsonArray {picture});
    return request;
}

/// One session logged in by hand that sends `count` requests at once and reads their
/// answers (within `timeoutMs`): the codes, and how long the last one took.
struct Burst
{
    QList<int> codes;
    qint64 ms = 0;
};
Burst burstOf(int port, const QByteArray &user, const QByteArray &password, const QString &cls,
              const std::function<QJsonObject(int)> &body, int count, int timeoutMs)
{
    Burst b;
    SaltedPasswords keys;
    QSslSocket s;
    if (!connectTls(s, port) || scramLoginWith(s, user, keys.of(password)) != 0)
        return b;
    QElapsedTimer t;
    t.start();
    QByteArray all;
    for (int i = 0; i < count; ++i)
        all += frameBytes(
                0x10, quint32(100 + i),
                jsonBytes({{QStringLiteral("class"), cls}, {QStringLiteral("body"), body(i)}}));
    s.write(all);
    while (b.codes.size() < count && t.elapsed() < timeoutMs &&
           s.state() == QAbstractSocket::ConnectedState) {
        const Frame f = readFrame(s, 500);
        if (f.kind == 0x11)
            b.codes << f.code;
    }
    b.ms = t.elapsed();
    s.abort();
    return b;
}

QString codesOf(const QList<int> &codes)
{
    QMap<int, int> byCode;
    for (int c : codes)
        ++byCode[c];
    QStringList parts;
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it)
        parts << QStringLiteral("%1 x %2").arg(it.value()).arg(it.key());
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

void hugePictures(QTextStream &out)
{
    PlatformdFixture pd;
    if (!startServer(pd, out))
        return;
    const qint64 pid = test_cpu::serverPid(pd.dataDir());
    PlatformClient op(pd.host(), pd.centralPort(), QString::fromStdString(pd.operatorUser()),
                      QString::fromStdString(pd.operatorPassword()));
    if (!op.ok())
        return;
    const QByteArray password = QByteArray::fromStdString(pd.operatorPassword());
    const QByteArray huge = blackPng(16000, 16000);
    const QString name = QStringLiteral("register/bench/huge.png");
    if (!upload(op, huge, name)) {
        out << "pictures: the upload failed\n";
        return;
    }
    const double before = test_cpu::memoryMb(pid, "VmRSS:");
    int code = -1;
    QElapsedTimer t;
    t.start();
    double peak = peakRssDuring(pid, [&] {
        code = op.call(QStringLiteral("ParlexAddArchiveRequestMessage"), personNaming(name, 0));
    });
    out << "a person naming a PNG of 16000 x 16000 (" << huge.size() / 1024 << " kB): answer "
        << code << " after " << t.elapsed() << " ms; server RSS " << before << " MB before, peak "
        << peak << " MB\n";
    t.restart();
    peak = peakRssDuring(pid, [&] {
        code = op.call(QStringLiteral("ParlexGetDetailImageInfoRequestMessage"),
                       {{QStringLiteral("raw_image_url"), name}});
    });
    out << "  its detail crops: answer " << code << " after " << t.elapsed()
        << " ms; server RSS peak " << peak << " MB\n";
    // The server is itself again (the crops may still be in the making) before the next part.
    {
        QElapsedTimer wait;
        wait.start();
        SaltedPasswords keys;
        for (int rc = -1; rc != 0 && wait.elapsed() < 120000;) {
            QSslSocket s;
            rc = connectTls(s, pd.centralPort()) ? scramLoginWith(s, "operator", keys.of(password))
                                                 : -1;
        }
        out << "  the server took logins again " << t.elapsed()
            << " ms after the crops were asked for\n";
    }
    {
        // Ten such persons pipelined on one session; fresh logins meanwhile (at least six).
        LoginProbe probe(pd.centralPort(), password);
        const Burst b = burstOf(
                pd.centralPort(), "operator", password,
                QStringLiteral("ParlexAddArchiveRequestMessage"),
                [&](int i) { return personNaming(name, 1 + i); }, 10, 60000);
        QElapsedTimer wait;
        wait.start();
        while (probe.times().size() < 6 && wait.elapsed() < 30000)
            QThread::msleep(50);
        probe.stop();
        out << "  10 such persons pipelined: answered " << codesOf(b.codes) << " within " << b.ms
            << " ms\n  ";
        loginFigures(out, probe);
    }
    // Camera pictures (4000 x 3000), each named by a person for the first time, 32 pipelined
    // on one session: each is decoded once.
    constexpr int cameras = 32;
    QStringList names;
    qint64 jpegBytes = 0;
    for (int i = 0; i < cameras; ++i) {
        QImage camera(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < camera.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(camera.scanLine(y));
            for (int x = 0; x < camera.width(); ++x)
                line[x] = qRgb((x + i * 7) & 255, (y / 4) & 255, (x ^ y) & 255);
        }
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        camera.save(&buffer, "JPG", 85);
        jpegBytes += jpeg.size();
        names << QStringLiteral("register/bench/camera%1.jpg").arg(i);
        if (!upload(op, jpeg, names.last())) {
            out << "pictures: a camera picture's upload failed\n";
            return;
        }
    }
    {
        LoginProbe probe(pd.centralPort(), password);
        AdminProbe requests(pd);
        QThread::msleep(500);
        const Burst b = burstOf(
                pd.centralPort(), "operator", password,
                QStringLiteral("ParlexAddArchiveRequestMessage"),
                [&](int i) { return personNaming(names.at(i), 100 + i); }, cameras, 120000);
        probe.stop();
        requests.stop();
        const std::vector<qint64> times = requests.times();
        out << cameras << " persons pipelined, each with a camera picture of 4000 x 3000 not read "
            << "before (JPEG, " << jpegBytes / cameras / 1024 << " kB each): answered "
            << codesOf(b.codes) << " within " << b.ms
            << " ms; administrator's requests meanwhile: " << times.size() << ", p50 "
            << percentile(times, 0.5) << " ms, p99 " << percentile(times, 0.99) << " ms\n  ";
        loginFigures(out, probe);
    }
    out.flush();
}

void loginsOfOneAddress(QTextStream &out)
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Server/MaxSessionsPerUser"), QStringLiteral("100"));
    if (!startServer(pd, out, o))
        return;
    for (int logins : {16, 64}) {
        const std::vector<LoginAtOnce> room =
                loginsAtOnce(pd.centralPort(), loopback(12, 1), "operator",
                             QByteArray::fromStdString(pd.operatorPassword()), logins);
        std::vector<qint64> times;
        int in = 0;
        for (const LoginAtOnce &l : room) {
            times.push_back(l.ms);
            in += l.code == 0 ? 1 : 0;
        }
        out << logins << " logins at once from one address: " << in << " logged in, p50 "
            << percentile(times, 0.5) << " ms, worst " << percentile(times, 1.0) << " ms\n";
    }
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    PlatformdFixture::setUnboundLoginAllowed(true); // the logins by hand cannot bind
    QCoreApplication app(argc, argv);
    PlatformClient::initSdk();
    const int seconds = argc > 1 ? std::max(2, atoi(argv[1])) : 10;
    const QString only = argc > 2 ? QString::fromLatin1(argv[2]) : QString();
    QTextStream out(stdout);
    auto wanted = [&only](const char *name) {
        return only.isEmpty() || only == QLatin1String(name);
    };
    if (wanted("unread"))
        tilesNotRead(out, seconds);
    if (wanted("bulk"))
        tilesInBulk(out, seconds);
    if (wanted("clips"))
        clipsOfManyChannels(out);
    if (wanted("bare"))
        bareConnections(out);
    if (wanted("wall"))
        wallOfStreams(out);
    if (wanted("logins"))
        loginsOfNewAddresses(out, seconds);
    if (wanted("tickets"))
        ticketRequests(out, seconds);
    if (wanted("connflood"))
        connectionFlood(out, std::max(seconds, 15));
    if (wanted("streams"))
        unreadStreams(out);
    if (wanted("sessionstreams"))
        for (int recordType : {-1, 0, 1})
            unreadStreamsOfManySessions(out, recordType);
    if (wanted("oneaddress"))
        loginsOfOneAddress(out);
    if (wanted("pictures"))
        hugePictures(out);
    return 0;
}
