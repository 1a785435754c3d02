// What receiving live streams costs the protocol SDK alone, with no decoding: N streams from
// platformd's media server at 25 fps, each delivered on the SDK's thread for it to a callback
// that only counts the frame; next to a bare reference in the same run: frames of the same sizes
// sent over plain loopback TCP, at the same pace, to a thread per stream that waits in poll()
// and reads them with recv(); the same again over TLS, a record a frame, each thread reading its
// record with SSL_read(); and TLS once more with the frames sent from a process of its own, as
// the server's are. All are processor time per frame of the receiving threads (the SDK's
// delivery and I/O threads; the bare receivers), all at once, medians of rounds. Bare TCP is the
// kernel's own wake-up and copy; bare TLS adds the record; a sender in another process adds what
// waking a thread costs when the processor last ran another process or sits idle; what the SDK
// takes beyond that is its own path (framing, hand-off) and whatever differs with platformd as
// the sender.
//   build-release/tests/media/source/bench_streamreceive [streams] [seconds a round]
// (run as "--send <port> <streams> <seconds> <sizes...>" it is that other process)
#include "platform/zrp/ZrpStreamSdk.h"
#include "tests/common/BenchStats.h"
#include "tests/common/ProcessCpu.h"
#include "tests/common/TlsFeed.h"
#include "tests/media/MediaTestServer.h"

#include <QCoreApplication>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <numeric>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRounds = 3;
using tls_feed::kFrameMs;
using tls_feed::TlsContexts;

// One counter a stream, each on its own cache line: the streams' threads do not share one.
struct alignas(64) Counter
{
    std::atomic<long> frames {0};
    // While sampling, the sizes of the frames as they come (key frames and all), for the bare
    // references to send the same.
    std::atomic<bool> sampling {false};
    std::mutex mutex;
    std::vector<int> sizes;
};

int countFrame(long, ST_SDKAVFrameInfo *frame, void *user)
{
    if (frame && frame->pData && frame->nDataLen > 0) {
        auto *counter = static_cast<Counter *>(user);
        counter->frames.fetch_add(1, std::memory_order_relaxed);
        if (counter->sampling.load(std::memory_order_relaxed)) {
            std::lock_guard<std::mutex> lock(counter->mutex);
            counter->sizes.push_back(int(frame->nDataLen));
        }
    }
    return 0;
}

using test_stats::median;

double secondsOf(const test_cpu::ThreadTimes &used, const char *prefix)
{
    double seconds = 0;
    for (const auto &[name, s] : used)
        if (name.startsWith(QLatin1String(prefix)))
            seconds += s;
    return seconds;
}

// The bare references: a socket pair over loopback TCP a stream, with TLS on it or not; a
// sender thread writes each stream its frames at the pace above; a thread a stream waits in
// poll() and reads with recv(), or with SSL_read() as the SDK does (reading ahead, so a record
// comes in one recv). Or the frames come over TLS from another process, started here, that
// sends for all the rounds.
struct BareStreams
{
    std::vector<int> senders, receivers;
    std::vector<SSL *> sendTls, receiveTls;
    std::unique_ptr<tls_feed::RemoteSender> sender;
    // The receiving threads' name, for profiles taken while the benchmark runs.
    const char *name;
    bool ok = false;

    struct Remote
    {
        int seconds = 0; ///< how long the other process sends
        std::vector<int> sizes;
    };

    BareStreams(int count, const TlsContexts *tls, const Remote *remote = nullptr)
        : name(remote ? "bare-remote" : (tls ? "bare-tls" : "bare-tcp"))
    {
        if (remote) {
            // Frames from the other process: its links are the receivers (it keeps them).
            sender =
                    std::make_unique<tls_feed::RemoteSender>(count, remote->seconds, remote->sizes);
            ok = sender->ok();
            for (int i = 0; ok && i < count; ++i) {
                receiveTls.push_back(sender->link(i));
                receivers.push_back(SSL_get_fd(receiveTls.back()));
            }
            return;
        }
        sockaddr_in addr {};
        const int listener = tls_feed::listenLoopback(count, &addr);
        if (listener < 0)
            return;
        for (int i = 0; i < count; ++i) {
            const int c = tls_feed::connectLoopback(addr);
            if (c < 0)
                break;
            const int s = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (s < 0) {
                ::close(c);
                break;
            }
            const int one = 1;
            ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            senders.push_back(s);
            receivers.push_back(c);
        }
        ::close(listener);
        ok = int(receivers.size()) == count && (!tls || startTls(*tls));
        for (int fd : receivers)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    bool startTls(const TlsContexts &tls)
    {
        if (!tls.server || !tls.client)
            return false;
        for (size_t i = 0; i < receivers.size(); ++i) {
            sendTls.push_back(SSL_new(tls.server));
            receiveTls.push_back(SSL_new(tls.client));
            if (!sendTls.back() || !receiveTls.back())
                return false;
            SSL_set_fd(sendTls.back(), senders[i]);
            SSL_set_fd(receiveTls.back(), receivers[i]);
            SSL_set_read_ahead(receiveTls.back(), 1);
            int accepted = 0;
            std::thread server([&] { accepted = SSL_accept(sendTls.back()); });
            const int connected = SSL_connect(receiveTls.back());
            server.join();
            if (accepted != 1 || connected != 1)
                return false;
        }
        return true;
    }
    ~BareStreams()
    {
        if (sender) { // its own
            receiveTls.clear();
            receivers.clear();
        }
        for (SSL *ssl : sendTls)
            SSL_free(ssl);
        for (SSL *ssl : receiveTls)
            SSL_free(ssl);
        for (int fd : senders)
            ::close(fd);
        for (int fd : receivers)
            ::close(fd);
    }

    // Runs a round; returns the frames received, and the receiving threads' processor time.
    long run(const std::vector<int> &sizes, int seconds, double *cpuSeconds)
    {
        std::atomic<long> cpuNs {0};
        const int count = int(receivers.size());
        std::atomic<bool> stop {false};
        std::vector<std::unique_ptr<Counter>> counters;
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i) {
            counters.push_back(std::make_unique<Counter>());
            threads.emplace_back([&, i, counter = counters.back().get()] {
                pthread_setname_np(pthread_self(), name);
                const double from = test_cpu::threadCpuSeconds();
                std::vector<char> buffer(64 * 1024);
                SSL *ssl = receiveTls.empty() ? nullptr : receiveTls[size_t(i)];
                while (!stop.load(std::memory_order_relaxed)) {
                    if (ssl) {
                        counter->frames.fetch_add(tls_feed::awaitRecords(ssl, buffer, 100),
                                                  std::memory_order_relaxed);
                        continue;
                    }
                    pollfd p {receivers[size_t(i)], POLLIN, 0};
                    if (::poll(&p, 1, 100) > 0 &&
                        ::recv(receivers[size_t(i)], buffer.data(), buffer.size(), 0) > 0)
                        counter->frames.fetch_add(1, std::memory_order_relaxed);
                }
                cpuNs += long((test_cpu::threadCpuSeconds() - from) * 1e9);
            });
        }
        // This thread sends, unless the other process does.
        if (sender)
            std::this_thread::sleep_for(std::chrono::seconds(seconds));
        else
            tls_feed::paceFrames(count, sizes, seconds, [&](int i, const char *data, int size) {
                if (sendTls.empty())
                    (void)!::send(senders[size_t(i)], data, size_t(size), MSG_NOSIGNAL);
                else
                    (void)SSL_write(sendTls[size_t(i)], data, size);
            });
        QThread::msleep(100); // the last frames arrive
        stop = true;
        for (std::thread &t : threads)
            t.join();
        long frames = 0;
        for (const auto &c : counters)
            frames += c->frames.load();
        *cpuSeconds = double(cpuNs.load()) / 1e9;
        return frames;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--send") == 0)
        return tls_feed::sendMain(argc, argv);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int count = argc > 1 ? qBound(1, atoi(argv[1]), 256) : 32;
    const int seconds = argc > 2 ? qBound(1, atoi(argv[2]), 600) : 8;

    MediaTestServer server;
    QString error;
    if (!server.start(&error)) {
        out << "cannot start platformd: " << error << "\n";
        return 1;
    }
    std::vector<std::unique_ptr<Counter>> counters;
    std::vector<long> handles;
    for (int i = 0; i < count; ++i) {
        counters.push_back(std::make_unique<Counter>());
        long handle = 0;
        const int rc = server.openLive(countFrame, counters.back().get(), &handle);
        if (rc != 0) {
            out << "stream " << i << " did not open: " << rc
                << (rc == -1 ? " (media server lookup failed)" : "") << "\n";
            return 1;
        }
        handles.push_back(handle);
    }
    QTest::qWait(3000); // first key frames, the streams' pace settled
    const auto framesNow = [&] {
        long frames = 0;
        for (const auto &c : counters)
            frames += c->frames.load();
        return frames;
    };

    TlsContexts tls;
    BareStreams bare(count, nullptr);
    BareStreams bareTls(count, &tls);
    if (!bare.ok || !bareTls.ok) {
        out << "cannot set up the bare loopback streams\n";
        return 1;
    }
    std::vector<double> sdkUs, sdkIoUs, bareUs, tlsUs, remoteUs;
    // The bare references send the frames the streams brought in a key interval (two seconds),
    // each stream's in turn: the same sizes, key frames among them.
    for (const auto &c : counters)
        c->sampling = true;
    QTest::qWait(2000);
    std::vector<int> sizes;
    for (const auto &c : counters) {
        c->sampling = false;
        std::lock_guard<std::mutex> lock(c->mutex);
        sizes.insert(sizes.end(), c->sizes.begin(), c->sizes.end());
    }
    if (sizes.empty()) {
        out << "no frames came in\n";
        return 1;
    }
    const double size = std::accumulate(sizes.begin(), sizes.end(), 0.0) / double(sizes.size());
    const int largest = *std::max_element(sizes.begin(), sizes.end());
    const BareStreams::Remote remote {kRounds * (seconds + 1) + 5, sizes};
    BareStreams remoteTls(count, &tls, &remote);
    if (!remoteTls.ok) {
        out << "cannot set up the TLS streams from another process\n";
        return 1;
    }
    const auto perFrameUs = [](double cpu, long frames) {
        return cpu / double(std::max(1L, frames)) * 1e6;
    };
    for (int round = 0; round < kRounds; ++round) {
        // All at once, on the same machine: each one's figure is its own threads'.
        const auto before = test_cpu::threadTimes();
        const long frames0 = framesNow();
        long bareFrames = 0, tlsFrames = 0, remoteFrames = 0;
        double bareCpu = 0, tlsCpu = 0, remoteCpu = 0;
        std::thread bareRound([&] { bareFrames = bare.run(sizes, seconds, &bareCpu); });
        std::thread tlsRound([&] { tlsFrames = bareTls.run(sizes, seconds, &tlsCpu); });
        std::thread remoteRound([&] { remoteFrames = remoteTls.run(sizes, seconds, &remoteCpu); });
        QTest::qWait(seconds * 1000);
        const long frames1 = framesNow();
        bareRound.join();
        tlsRound.join();
        remoteRound.join();
        const auto used = test_cpu::threadUse(before, test_cpu::threadTimes());
        const double frames = double(std::max(1L, frames1 - frames0));
        sdkUs.push_back(secondsOf(used, "zrp-stream") / frames * 1e6);
        sdkIoUs.push_back(secondsOf(used, "zrp-io") / frames * 1e6);
        bareUs.push_back(perFrameUs(bareCpu, bareFrames));
        tlsUs.push_back(perFrameUs(tlsCpu, tlsFrames));
        remoteUs.push_back(perFrameUs(remoteCpu, remoteFrames));
        out << "round " << round + 1 << ": SDK " << QString::number(sdkUs.back(), 'f', 1)
            << " us a frame (delivery threads) + " << QString::number(sdkIoUs.back(), 'f', 1)
            << " us (I/O thread); bare TCP " << QString::number(bareUs.back(), 'f', 1)
            << " us; bare TLS " << QString::number(tlsUs.back(), 'f', 1)
            << " us; bare TLS from another process " << QString::number(remoteUs.back(), 'f', 1)
            << " us a frame\n";
        out.flush();
    }
    const double sdk = median(sdkUs) + median(sdkIoUs), plain = median(bareUs),
                 record = median(tlsUs), apart = median(remoteUs);
    out << count << " live streams at 25 fps, " << QString::number(size / 1024.0, 'f', 1)
        << " KB a frame (the largest " << QString::number(largest / 1024.0, 'f', 1)
        << " KB), median of " << kRounds << " rounds, processor time a frame received: SDK "
        << QString::number(sdk, 'f', 1) << " us; bare TCP (poll + recv) "
        << QString::number(plain, 'f', 1) << " us; bare TLS (poll + recv + SSL_read) "
        << QString::number(record, 'f', 1) << " us, from another process "
        << QString::number(apart, 'f', 1) << " us. Above bare TCP: the TLS record "
        << QString::number(record - plain, 'f', 1) << " us, a sender in another process "
        << QString::number(apart - record, 'f', 1)
        << " us, the rest (the SDK's own path, platformd as the sender) "
        << QString::number(sdk - apart, 'f', 1) << " us\n";
    for (long handle : handles)
        ZRP_LiveClose(handle, true);
    return 0;
}
