// Loopback figures of the protocol SDK against platformd, each next to a bare reference
// measured in the same run:
//  - synchronous round trips (one thread, then eight) against a bare TCP ping-pong;
//  - login and the user-channel list of 10,048 channels page by page (100 devices a page)
//    against the same answer bytes over bare TCP, parsed with RapidJSON and (where the build
//    has it) with simdjson.
// "bench_zrp list [rounds]" runs the list part alone (for profiles).
#include "platform/parlex/ParlexFactory.h"
#include "platform/parlex/generated/ParlexAll.h"
#include "platform/zrp/ZrpSdk.h"
#include "tests/common/BenchStats.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/ProcessCpu.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <rapidjson/document.h>
#ifdef KT_HAVE_SIMDJSON
#include <simdjson.h>
#endif
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

bool sendAll(int fd, const char *p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

bool recvAll(int fd, char *p, size_t n)
{
    while (n > 0) {
        const ssize_t r = ::recv(fd, p, n, 0);
        if (r <= 0)
            return false;
        p += r;
        n -= size_t(r);
    }
    return true;
}

/// Arithmetic that takes a steady time on a warm processor and that the compiler keeps.
quint64 busyWork(quint64 iterations)
{
    quint64 x = 1;
    for (quint64 i = 0; i < iterations; ++i)
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    return x;
}

/// How many busyWork() iterations take `us` microseconds here, timed on a warm processor.
quint64 busyIterationsFor(double us)
{
    const quint64 probe = 2000000;
    volatile quint64 sink = busyWork(probe / 10);
    QElapsedTimer t;
    t.start();
    sink = busyWork(probe);
    Q_UNUSED(sink);
    return quint64(double(probe) * us * 1000.0 / double(qMax<qint64>(1, t.nsecsElapsed())));
}

/// Bare reference over loopback TCP: the client sends a 4-byte index, the server answers with
/// a 4-byte length and the answer stored under that index (index 0: a 32-byte pong). With
/// `workPerRequest` the server first computes that many busyWork() iterations, standing for a
/// server that does some work for each request.
class BareServer
{
public:
    explicit BareServer(std::vector<QByteArray> answers, quint64 workPerRequest = 0)
        : m_answers(std::move(answers))
        , m_work(workPerRequest)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_listen, 1);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~BareServer()
    {
        m_thread.join();
        ::close(m_listen);
    }
    int port() const { return m_port; }

    static int connectTo(int port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(quint16(port));
        ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        return fd;
    }
    /// One exchange; the answer lands in `answer`, with `padding` spare bytes after it.
    static bool exchange(int fd, quint32 index, QByteArray &answer, int padding = 0)
    {
        const quint32 req = htonl(index);
        quint32 len = 0;
        if (!sendAll(fd, reinterpret_cast<const char *>(&req), 4) ||
            !recvAll(fd, reinterpret_cast<char *>(&len), 4))
            return false;
        answer.reserve(int(ntohl(len)) + padding);
        answer.resize(int(ntohl(len)));
        return recvAll(fd, answer.data(), size_t(answer.size()));
    }

private:
    void serve()
    {
        const int fd = ::accept(m_listen, nullptr, nullptr);
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        const QByteArray pong(32, 'p');
        quint32 req = 0;
        while (recvAll(fd, reinterpret_cast<char *>(&req), 4)) {
            const quint32 i = ntohl(req);
            if (m_work > 0)
                m_sink += busyWork(m_work);
            const QByteArray &a = i == 0 || i > m_answers.size() ? pong : m_answers[i - 1];
            const quint32 len = htonl(quint32(a.size()));
            QByteArray out(reinterpret_cast<const char *>(&len), 4);
            out.append(a);
            if (!sendAll(fd, out.constData(), size_t(out.size())))
                break;
        }
        ::close(fd);
    }

    std::vector<QByteArray> m_answers;
    quint64 m_work = 0;
    std::atomic<quint64> m_sink {0};
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
};

using test_stats::median;

/// Median of five runs of `n` bare ping-pongs against a fresh bare server (microseconds).
double bareRoundTrip(int n, quint64 workPerRequest)
{
    BareServer bare({}, workPerRequest);
    const int fd = BareServer::connectTo(bare.port());
    QByteArray answer;
    for (int i = 0; i < 200; ++i)
        BareServer::exchange(fd, 0, answer);
    std::vector<double> us;
    QElapsedTimer t;
    for (int rep = 0; rep < 5; ++rep) {
        t.restart();
        for (int i = 0; i < n; ++i)
            BareServer::exchange(fd, 0, answer);
        us.push_back(double(t.nsecsElapsed()) / 1000.0 / n);
    }
    ::close(fd);
    return median(us);
}

/// The bare ping-pong again with a server that computes for a while on each request (as long
/// as platformd's own processing of one takes when both ends share a warm processor): where
/// waking the other process on another processor is dear, this shows what any server doing
/// that much work pays for it.
constexpr double kBusyServerUs = 10.0;

void printBusyReference(QTextStream &out, int n, double rt)
{
    const double busy = bareRoundTrip(n, busyIterationsFor(kBusyServerUs));
    out << "round trip against a bare TCP ping-pong whose server computes "
        << QString::number(kBusyServerUs, 'f', 0)
        << " us a request: " << QString::number(busy, 'f', 1) << " us, ratio "
        << QString::number(rt / busy, 'f', 2) << "\n";
}

} // namespace

static int benchRoundTrips(long handle, int count)
{
    int ok = 0;
    for (int i = 0; i < count; ++i) {
        ParlexGetOrgaRequestMessage req;
        req.setUserID(1);
        ParlexGetOrgaResponseMessage resp;
        if (ZRP_GetOrgas(handle, &req, &resp) == 0)
            ++ok;
    }
    return ok;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bool listOnly = argc > 1 && qstrcmp(argv[1], "list") == 0;
    const int listRounds = listOnly && argc > 2 ? qBound(1, atoi(argv[2]), 1000) : 5;
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Seed/Devices"), QStringLiteral("0"));
    o.settings.insert(QStringLiteral("Seed/ExtraRecorders"), QStringLiteral("157"));
    o.settings.insert(QStringLiteral("Seed/ExtraRecorderChannels"), QStringLiteral("64"));
    QElapsedTimer t;
    t.start();
    if (!pd.start(o)) {
        out << "cannot start platformd: " << pd.errorString() << "\n";
        return 1;
    }
    out << "platformd start with 10,048 channels seeded: " << t.elapsed() << " ms\n";
    PlatformClient::initSdk();
    long h = 0, user = 0;
    std::string cmu;
    if (ZRP_Login(pd.host(), pd.centralPort(), pd.adminUser(), pd.adminPassword(), &h, &user,
                  &cmu) != 0) {
        out << "login failed\n";
        return 1;
    }

    const int n = listOnly ? 0 : 2000;
    benchRoundTrips(h, n / 10); // warm up
    std::vector<double> sdkUs;
    // Processor time per round trip of this process (caller and SDK threads) and of
    // platformd: steadier than the wall time on a busy machine.
    const qint64 pdPid = test_cpu::serverPid(pd.dataDir());
    const double cpu0 = test_cpu::processCpuSeconds(QCoreApplication::applicationPid());
    const double pdCpu0 = test_cpu::processCpuSeconds(pdPid);
    int roundTrips = 0;
    for (int rep = 0; rep < 5 && n > 0; ++rep) {
        t.restart();
        const int ok = benchRoundTrips(h, n);
        roundTrips += ok;
        sdkUs.push_back(double(t.nsecsElapsed()) / 1000.0 / qMax(1, ok));
    }
    const double perTrip = 1e6 / qMax(1, roundTrips);
    if (n > 0)
        out << "processor time per round trip: SDK process "
            << QString::number((test_cpu::processCpuSeconds(QCoreApplication::applicationPid()) -
                                cpu0) * perTrip,
                               'f', 1)
            << " us, platformd "
            << QString::number((test_cpu::processCpuSeconds(pdPid) - pdCpu0) * perTrip, 'f', 1)
            << " us\n";

    std::atomic<int> total {0};
    t.restart();
    std::vector<std::thread> threads;
    for (int i = 0; i < 8 && n > 0; ++i)
        threads.emplace_back([&] { total += benchRoundTrips(h, n / 8); });
    for (auto &th : threads)
        th.join();
    if (n > 0)
        out << "sync round trips, 8 threads: " << total.load() << " in " << t.elapsed()
            << " ms = " << qRound(total.load() * 1000.0 / qMax<qint64>(1, t.elapsed())) << "/s\n";
    if (app.arguments().contains(QStringLiteral("--round-trips-only"))) {
        // Round trips alone (for profiling): the bare ping-pongs, no channel list.
        const double rt = median(sdkUs), rtBare = bareRoundTrip(n, 0);
        out << "round trip: SDK " << QString::number(rt, 'f', 1) << " us, bare TCP ping-pong "
            << QString::number(rtBare, 'f', 1) << " us, ratio "
            << QString::number(rt / rtBare, 'f', 2) << "\n";
        printBusyReference(out, n, rt);
        ZRP_Logout("admin", h);
        return 0;
    }

    // Login and the whole channel list; the answers are kept for the bare reference.
    std::vector<QByteArray> answers;
    std::vector<double> listMs;
    std::vector<double> loginMs;
    int channels = 0, pages = 0, devices = 0;
    for (int round = 0; round < listRounds; ++round) {
        t.restart();
        long h2 = 0;
        if (ZRP_Login(pd.host(), pd.centralPort(), pd.adminUser(), pd.adminPassword(), &h2, &user,
                      &cmu) != 0) {
            out << "login failed\n";
            return 1;
        }
        loginMs.push_back(double(t.nsecsElapsed()) / 1e6);
        channels = pages = devices = 0;
        ParlexGetUserChannelRequestMessage req;
        req.setUserID(int(user));
        req.page_size = 100;
        int pageCount = 1;
        for (int page = 1; page <= pageCount; ++page) {
            req.page_number = page;
            ParlexGetUserChannelResponseMessage resp;
            if (ZRP_GetUserChannel(h2, &req, &resp) != 0) {
                out << "page " << page << " failed\n";
                return 1;
            }
            pageCount = resp.page_count;
            ++pages;
            for (const ParlexDevice &d : resp.getDeviceChannelPrivilege().GetDevice()) {
                ++devices;
                channels += int(resp.getDeviceChannelPrivilege().GetChannel(d.get_id()).size());
            }
            if (round == 0)
                answers.push_back(ParlexFactory::encode(resp));
        }
        listMs.push_back(double(t.nsecsElapsed()) / 1e6);
        ZRP_Logout("admin", h2);
    }
    qint64 answerBytes = 0;
    for (const QByteArray &a : answers)
        answerBytes += a.size();

    // Bare references: a ping-pong, then the same answers page by page, parsed.
    BareServer bare(answers);
    const int fd = BareServer::connectTo(bare.port());
    QByteArray answer;
    for (int i = 0; i < 200; ++i)
        BareServer::exchange(fd, 0, answer);
    std::vector<double> bareUs;
    for (int rep = 0; rep < 5 && n > 0; ++rep) {
        t.restart();
        for (int i = 0; i < n; ++i)
            BareServer::exchange(fd, 0, answer);
        bareUs.push_back(double(t.nsecsElapsed()) / 1000.0 / n);
    }
    std::vector<double> bareListMs;
    size_t parsedMembers = 0;
    for (int round = 0; round < 5; ++round) {
        t.restart();
        for (quint32 i = 1; i <= answers.size(); ++i) {
            BareServer::exchange(fd, i, answer);
            rapidjson::Document doc;
            doc.Parse(answer.constData(), size_t(answer.size()));
            parsedMembers += doc.IsObject() ? doc.MemberCount() : 0;
        }
        bareListMs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::vector<double> simdListMs;
#ifdef KT_HAVE_SIMDJSON
    simdjson::dom::parser simd;
    for (int round = 0; round < 5; ++round) {
        t.restart();
        for (quint32 i = 1; i <= answers.size(); ++i) {
            BareServer::exchange(fd, i, answer, int(simdjson::SIMDJSON_PADDING));
            simdjson::dom::object root;
            if (simd.parse(answer.constData(), size_t(answer.size()), false).get(root) ==
                simdjson::SUCCESS)
                parsedMembers += root.size();
        }
        simdListMs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
#endif
    ::close(fd);

    const double rt = median(sdkUs), rtBare = median(bareUs);
    const double list = median(listMs), listBare = median(bareListMs);
    out << "medians of 5 runs\n";
    if (n > 0)
        out << "round trip: SDK " << QString::number(rt, 'f', 1) << " us, bare TCP ping-pong "
            << QString::number(rtBare, 'f', 1) << " us, ratio "
            << QString::number(rt / rtBare, 'f', 2) << "\n";
    if (n > 0)
        printBusyReference(out, n, rt);
    out << "login + user-channel list (" << devices << " devices, " << channels << " channels, "
        << pages << " pages, " << answerBytes << " bytes): SDK " << QString::number(list, 'f', 1)
        << " ms, bare TCP + RapidJSON " << QString::number(listBare, 'f', 2) << " ms, ratio "
        << QString::number(list / listBare, 'f', 2) << " (login alone "
        << QString::number(median(loginMs), 'f', 1) << " ms)\n";
    if (!simdListMs.empty()) {
        const double simdBare = median(simdListMs);
        out << "same list against bare TCP + simdjson " << QString::number(simdBare, 'f', 2)
            << " ms: ratio " << QString::number(list / simdBare, 'f', 2) << "\n";
    }
    ZRP_Logout("admin", h);
    return parsedMembers > 0 ? 0 : 1;
}
