// What receiving live streams costs the protocol SDK alone, with no decoding: N streams from
// platformd's media server at 25 fps, each delivered on the SDK's thread for it to a callback
// that only counts the frame; next to a bare reference in the same run: frames of the same sizes
// sent over plain loopback TCP, at the same pace, to a thread per stream that waits in poll()
// and reads them with recv(). Both are processor time per frame of the receiving threads (the
// SDK's delivery and I/O threads; the bare receivers), both sides at once, medians of rounds. The
// difference is what the SDK adds above the kernel's own wake-up and copy: TLS, framing, hand-off.
//   build-release/tests/media/source/bench_streamreceive [streams] [seconds a round]
#include "platform/zrp/ZrpStreamSdk.h"
#include "tests/common/BenchStats.h"
#include "tests/common/ProcessCpu.h"
#include "tests/media/MediaTestServer.h"

#include <QCoreApplication>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRounds = 3;
constexpr int kFrameMs = 40;

// One counter a stream, each on its own cache line: the streams' threads do not share one.
struct alignas(64) Counter
{
    std::atomic<long> frames {0};
    std::atomic<long> bytes {0};
};

int countFrame(long, ST_SDKAVFrameInfo *frame, void *user)
{
    if (frame && frame->pData && frame->nDataLen > 0) {
        auto *counter = static_cast<Counter *>(user);
        counter->frames.fetch_add(1, std::memory_order_relaxed);
        counter->bytes.fetch_add(frame->nDataLen, std::memory_order_relaxed);
    }
    return 0;
}

int ignoreEvent(long, ZRPSocketEventType, void *)
{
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

// The bare reference: a socket pair over loopback TCP a stream; a sender thread writes each
// stream a frame every 40 ms, the streams spread over the 40 ms as the server's are; a thread a
// stream waits in poll() and reads with recv().
struct BareStreams
{
    std::vector<int> senders, receivers;
    bool ok = false;

    explicit BareStreams(int count)
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&addr), len) != 0 ||
            ::listen(listener, count) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
            if (listener >= 0)
                ::close(listener);
            return;
        }
        for (int i = 0; i < count; ++i) {
            const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (c < 0 || ::connect(c, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
                if (c >= 0)
                    ::close(c);
                break;
            }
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
        ok = int(receivers.size()) == count;
    }
    ~BareStreams()
    {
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
                const double from = test_cpu::threadCpuSeconds();
                std::vector<char> buffer(64 * 1024);
                while (!stop.load(std::memory_order_relaxed)) {
                    pollfd p {receivers[size_t(i)], POLLIN, 0};
                    if (::poll(&p, 1, 100) <= 0)
                        continue;
                    const ssize_t n = ::recv(receivers[size_t(i)], buffer.data(), buffer.size(),
                                             MSG_DONTWAIT);
                    if (n > 0)
                        counter->frames.fetch_add(1, std::memory_order_relaxed);
                }
                cpuNs += long((test_cpu::threadCpuSeconds() - from) * 1e9);
            });
        }
        std::thread sender([&] {
            pthread_setname_np(pthread_self(), "bare-send");
            const std::vector<char> payload(size_t(*std::max_element(sizes.begin(), sizes.end())),
                                            'x');
            auto due = std::chrono::steady_clock::now();
            const auto end = due + std::chrono::seconds(seconds);
            for (size_t f = 0; due < end; ++f, due += std::chrono::milliseconds(kFrameMs)) {
                for (int i = 0; i < count; ++i) {
                    std::this_thread::sleep_until(
                            due + std::chrono::microseconds(kFrameMs * 1000 * i / count));
                    const int size = sizes[(f + size_t(i)) % sizes.size()];
                    (void)!::send(senders[size_t(i)], payload.data(), size_t(size), MSG_NOSIGNAL);
                }
            }
        });
        sender.join();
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
        if (!server.lookup()) {
            out << "media server lookup failed\n";
            return 1;
        }
        counters.push_back(std::make_unique<Counter>());
        long handle = 0;
        const int rc =
                ZRP_LiveOpen(server.host.toStdString(), server.port, server.user.toStdString(),
                             server.password.toStdString(), MediaTestServer::channel(), 2,
                             countFrame, ignoreEvent, counters.back().get(), &handle, 0);
        if (rc != 0) {
            out << "stream " << i << " did not open: " << rc << "\n";
            return 1;
        }
        handles.push_back(handle);
    }
    QTest::qWait(3000); // first key frames, the streams' pace settled
    const auto framesNow = [&] {
        long frames = 0, bytes = 0;
        for (const auto &c : counters) {
            frames += c->frames.load();
            bytes += c->bytes.load();
        }
        return std::make_pair(frames, bytes);
    };

    BareStreams bare(count);
    if (!bare.ok) {
        out << "cannot set up the bare loopback streams\n";
        return 1;
    }
    std::vector<double> sdkUs, sdkIoUs, bareUs;
    // A second of the streams gives the bare frames their size.
    int size = 0;
    {
        const auto [frames0, bytes0] = framesNow();
        QTest::qWait(1000);
        const auto [frames1, bytes1] = framesNow();
        size = qMax(1, int((bytes1 - bytes0) / std::max(1L, frames1 - frames0)));
    }
    for (int round = 0; round < kRounds; ++round) {
        // Both sides at once, on the same machine: each one's figure is its own threads'.
        const auto before = test_cpu::threadTimes();
        const long frames0 = framesNow().first;
        long bareFrames = 0;
        double bareCpu = 0;
        std::thread bareRound([&] {
            bareFrames = bare.run({size / 2, size, size * 3 / 2}, seconds, &bareCpu);
        });
        QTest::qWait(seconds * 1000);
        const long frames1 = framesNow().first;
        bareRound.join();
        const auto used = test_cpu::threadUse(before, test_cpu::threadTimes());
        const double frames = double(std::max(1L, frames1 - frames0));
        sdkUs.push_back(secondsOf(used, "zrp-stream") / frames * 1e6);
        sdkIoUs.push_back(secondsOf(used, "zrp-io") / frames * 1e6);
        bareUs.push_back(bareCpu / double(std::max(1L, bareFrames)) * 1e6);
        out << "round " << round + 1 << ": SDK " << QString::number(sdkUs.back(), 'f', 1)
            << " us a frame (delivery threads) + " << QString::number(sdkIoUs.back(), 'f', 1)
            << " us (I/O thread); bare TCP " << QString::number(bareUs.back(), 'f', 1)
            << " us a frame\n";
        out.flush();
    }
    const double sdk = median(sdkUs) + median(sdkIoUs), plain = median(bareUs);
    out << count << " live streams at 25 fps, " << QString::number(size / 1024.0, 'f', 1)
        << " KB a frame, median of " << kRounds << " rounds: SDK " << QString::number(sdk, 'f', 1)
        << " us processor time a frame received, bare TCP (poll "
        << "+ recv) " << QString::number(plain, 'f', 1) << " us; the SDK's own share "
        << QString::number(sdk - plain, 'f', 1) << " us\n";
    for (long handle : handles)
        ZRP_LiveClose(handle, true);
    return 0;
}
