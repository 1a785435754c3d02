// Many platformd sub-streams, each played by a play job into its own native window, against
// plain libavcodec decoding of the same frames in the same process. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb
//       build/tests/media/job/bench_workthread_windows [seconds] [window counts...]
// Every other window is played by a play job, the rest by their players alone, fed the same
// frames at the same pace by threads of the benchmark's own, one per window (no play jobs, no
// server link), all at the same time. Prints for each side: pictures drawn per second, frames
// dropped, processor time per drawn frame (from the threads each side runs on) as a multiple of
// plain decoding, measured in the same round by a few threads decoding the same frames alongside
// (the figure on the quiet machine before the rounds is printed too); the difference is the play
// jobs' own share. Four rounds, the sides changing windows each round, and their medians; before
// them a round with no play jobs, for the main thread's own use.
// With --tls-fed the players alone are fed as a play job receives: each feeder waits on a TLS
// link from a process of its own (this program again) that sends the server's frame sizes at the
// same pace, and feeds its player a frame for each record that comes. The play jobs' share is
// then what they add above receiving the same way. With --sdk-fed each player alone gets a
// stream of its own from platformd through the protocol SDK, and the SDK's callback feeds the
// player straight away: the play jobs' share is then what the play job adds above the SDK (the
// SDK's I/O thread, which both sides then share, is counted on the play jobs' side).
#include "media/job/WorkThread.h"
#include "media/player/KtPlayer.h"
#include "media/source/AVStreamListener.h"
#include "media/source/ParseZRPFile.h"
#include "platform/zrp/ZrpStreamSdk.h"

#include "tests/common/ProcessCpu.h"
#include "tests/common/TlsFeed.h"
#include "tests/media/MediaTestServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <pthread.h>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {
double cpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

using test_cpu::ThreadTimes;
using test_cpu::threadTimes;
using test_cpu::threadUse;

// The main thread's name (the process's), and that of the threads decoding plainly alongside.
const QLatin1String kMainThread("bench_workthrea");
const QLatin1String kPlainThread("plain");

// What each kind of thread took, per drawn frame, as a multiple of plain decoding (those decoding
// plainly left out).
QString threadShares(const ThreadTimes &used, qint64 drawn, double plainCost)
{
    std::vector<std::pair<double, QString>> shares;
    for (const auto &[name, seconds] : used) {
        const double share = seconds / double(std::max<qint64>(1, drawn)) / plainCost;
        if (share >= 0.0005 && name != kPlainThread)
            shares.emplace_back(share, name);
    }
    std::sort(shares.rbegin(), shares.rend());
    QStringList parts;
    for (const auto &[share, name] : shares)
        parts << QStringLiteral("%1 %2").arg(name).arg(share, 0, 'f', 3);
    return parts.join(QStringLiteral(", "));
}

// Keeps a copy of the frames of one stream (bytes, and the description without its pointer).
struct FrameCollector : AVStreamListener
{
    QMutex mutex;
    QVector<QByteArray> frames;
    QVector<ST_AVFrameData> descriptions;
    int wanted = 0;
    void handleAVFrame(const ST_AVFrameData *frame) override
    {
        QMutexLocker lock(&mutex);
        if (frame->nFrameKind != RIVO_FRAME_VIDEO || frames.size() >= wanted)
            return;
        if (frames.isEmpty() && frame->nFrameType != RIVO_FRAMETYPE_KEY)
            return;
        frames.append(
                QByteArray(reinterpret_cast<const char *>(frame->pData), int(frame->nDataLen)));
        ST_AVFrameData description = *frame;
        description.pData = nullptr;
        descriptions.append(description);
    }
    void handleAVEvent(int) override { }
    bool isStopped() override { return false; }
    int count()
    {
        QMutexLocker lock(&mutex);
        return frames.size();
    }
};

// One plain libavcodec H.264 decoder on one thread, as the yardstick.
class PlainDecoder
{
public:
    PlainDecoder()
    {
        const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        m_ctx = avcodec_alloc_context3(codec);
        if (!m_ctx)
            return;
        m_ctx->thread_count = 1;
        m_open = avcodec_open2(m_ctx, codec, nullptr) >= 0;
    }
    ~PlainDecoder()
    {
        av_frame_free(&m_picture);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_ctx);
    }
    PlainDecoder(const PlainDecoder &) = delete;
    PlainDecoder &operator=(const PlainDecoder &) = delete;

    bool isOpen() const { return m_open && m_packet && m_picture; }
    // Pictures the frame brought out (an empty frame drains the decoder).
    int decode(const QByteArray &frame)
    {
        m_packet->data = reinterpret_cast<uint8_t *>(const_cast<char *>(frame.constData()));
        m_packet->size = frame.size();
        if (avcodec_send_packet(m_ctx, frame.isEmpty() ? nullptr : m_packet) < 0)
            return 0;
        int decoded = 0;
        while (avcodec_receive_frame(m_ctx, m_picture) == 0)
            ++decoded;
        return decoded;
    }

private:
    AVCodecContext *m_ctx = nullptr;
    AVPacket *m_packet = av_packet_alloc();
    AVFrame *m_picture = av_frame_alloc();
    bool m_open = false;
};

// CPU seconds per frame of plain decoding (one decoder, one thread, no drawing).
double plainDecodeCost(const QVector<QByteArray> &frames, int rounds)
{
    PlainDecoder decoder;
    if (!decoder.isOpen())
        return -1;
    int decoded = 0;
    const double start = cpuSeconds();
    for (int r = 0; r < rounds; ++r) {
        for (const QByteArray &f : frames)
            decoded += decoder.decode(f);
    }
    decoded += decoder.decode(QByteArray());
    return (cpuSeconds() - start) / std::max(1, decoded);
}

// The windows of one side: what they drew, dropped and decoded in the window of time.
struct Side
{
    qint64 drawn = 0, dropped = 0, decoded = 0;
    double minFps = 1e9, maxFps = 0;
    int windows = 0;
};

struct Measured
{
    double cpu = 0;
    double elapsed = 0;
    double plainCost = 0; // plain decoding alongside, seconds per frame
    ThreadTimes threadsUsed; // by thread name
    Side jobs, alone;
};

// Threads decoding plainly alongside each round, for the cost of plain decoding under its load.
constexpr int kPlainThreads = 4;

// A player drawing into the widget's native window.
std::unique_ptr<KtPlayer> playingInto(QWidget &widget)
{
    auto player = std::make_unique<KtPlayer>();
    player->openStream(RIVO_OPEN_NORMAL);
    player->setStretchMode(true);
    player->setDecodeMode(0);
    player->setPlayWindow(qint64(widget.winId()));
    player->play();
    return player;
}

struct Window
{
    std::unique_ptr<QWidget> widget;
    QPointer<QWidget> guard;
    std::unique_ptr<KtPlayer> player;
    QPointer<WorkThread> job;
    bool byJob = false;
};

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

QString joined(const std::vector<double> &values)
{
    QStringList parts;
    for (double value : values)
        parts << QString::number(value, 'f', 3);
    return parts.join(QStringLiteral(", "));
}

// How the players alone are fed.
enum class Feed { Timer, Tls, Sdk };

// The SDK's callback for a player fed straight from its stream. The stream's delivery thread
// takes the feeders' name, so that its time is counted on the players' side.
int feedFromSdk(long, ST_SDKAVFrameInfo *frame, void *user)
{
    thread_local bool named = false;
    if (!named) {
        pthread_setname_np(pthread_self(), "feeder");
        named = true;
    }
    if (!frame || !frame->pData || frame->nDataLen <= 0 || frame->nFrameKind != RIVO_FRAME_VIDEO)
        return 0;
    ST_AVFrameData data;
    ParseZRPFile::fillFrameData(*frame, data);
    static_cast<KtPlayer *>(user)->inputAVFrame(&data);
    return 0;
}

// Every window plays at once: those marked byJob by a play job from the server's stream, one
// job per window; the others by their player alone, fed the collected frames at 25 fps by a
// thread per window (as each play job's stream delivers its frames on a thread of its own). Each
// feeder keeps a phase of its own within the 40 ms, as the server's streams do (see
// tls_feed::streamPhasesUs): fed evenly, the players alone would be spared the moments where
// several frames come at once, which the play jobs are not. Both sides run at the same time on
// the same machine, so what differs between them is the play jobs' own work.
Measured measureSideBySide(std::vector<Window> &windows, MediaTestServer &server,
                           FrameCollector &collector, int seconds, Feed feedBy)
{
    const bool tlsFed = feedBy == Feed::Tls;
    const int count = static_cast<int>(windows.size());
    for (Window &win : windows) {
        win.player = playingInto(*win.widget);
        if (!win.byJob)
            continue;
        auto *job = new WorkThread;
        job->setFilePath(server.url(2, 0));
        job->setPlayer(win.player.get());
        job->setWinId(qint64(win.widget->winId()));
        job->setWidget(&win.guard);
        job->openDataSource();
        job->startThread();
        win.job = job;
    }
    std::atomic<bool> stopFeeding {false};
    std::vector<std::thread> feeders;
    std::unique_ptr<tls_feed::RemoteSender> feed;
    const auto fedCount =
            std::count_if(windows.begin(), windows.end(), [](const Window &w) { return !w.byJob; });
    if (tlsFed) {
        std::vector<int> sizes;
        for (const QByteArray &f : collector.frames)
            sizes.push_back(f.size());
        feed = std::make_unique<tls_feed::RemoteSender>(int(fedCount), seconds + 10, sizes);
        if (!feed->ok())
            qFatal("cannot set up the TLS links that feed the players");
    }
    const std::vector<int> phases = tls_feed::streamPhasesUs(int(fedCount));
    const auto feedStart = std::chrono::steady_clock::now();
    std::vector<long> sdkStreams;
    for (int k = 0, fedIndex = 0; k < count; ++k) {
        if (windows[size_t(k)].byJob)
            continue;
        if (feedBy == Feed::Sdk) {
            long handle = 0;
            if (server.openLive(feedFromSdk, windows[size_t(k)].player.get(), &handle) != 0)
                qFatal("cannot open the streams that feed the players");
            sdkStreams.push_back(handle);
            continue;
        }
        KtPlayer *player = windows[size_t(k)].player.get();
        SSL *link = feed ? feed->link(fedIndex) : nullptr;
        const int phaseUs = phases[size_t(fedIndex++)];
        feeders.emplace_back([&, player, link, phaseUs] {
            pthread_setname_np(pthread_self(), "feeder");
            const auto feedFrame = [&](int f) {
                const int at = f % collector.frames.size();
                ST_AVFrameData frame = collector.descriptions.at(at);
                frame.pData =
                        reinterpret_cast<const uint8_t *>(collector.frames.at(at).constData());
                player->inputAVFrame(&frame);
            };
            if (link) {
                std::vector<char> buffer(64 * 1024);
                for (int f = 0; !stopFeeding.load();) {
                    for (int n = tls_feed::awaitRecords(link, buffer, 100); n > 0; --n)
                        feedFrame(f++);
                }
                return;
            }
            auto due = feedStart + std::chrono::microseconds(phaseUs);
            std::this_thread::sleep_until(due);
            for (int f = 0; !stopFeeding.load(); ++f) {
                feedFrame(f);
                due += std::chrono::milliseconds(40);
                std::this_thread::sleep_until(due);
            }
        });
    }

    // Plain decoding under the same load: a few threads of their own decode the same frames at the
    // same pace alongside both sides, timed frame by frame while the round is measured.
    std::atomic<bool> measuring {false};
    std::atomic<int64_t> plainNs {0}, plainFrames {0};
    std::vector<std::thread> plainDecoders;
    for (int k = 0; k < kPlainThreads; ++k) {
        plainDecoders.emplace_back([&, k] {
            pthread_setname_np(pthread_self(), kPlainThread.data());
            PlainDecoder decoder;
            if (!decoder.isOpen())
                return;
            auto due = std::chrono::steady_clock::now() +
                    std::chrono::microseconds(40000 * k / kPlainThreads + 20000 / count);
            std::this_thread::sleep_until(due);
            for (int f = 0; !stopFeeding.load(); ++f) {
                const double from = test_cpu::threadCpuSeconds();
                const int decoded =
                        decoder.decode(collector.frames.at(f % collector.frames.size()));
                if (measuring.load()) {
                    plainNs += int64_t((test_cpu::threadCpuSeconds() - from) * 1e9);
                    plainFrames += decoded;
                }
                due += std::chrono::milliseconds(40);
                std::this_thread::sleep_until(due);
            }
        });
    }

    QTest::qWait(3000); // start-up: logins, first key frames, windows attached
    std::vector<qint64> drawn0(windows.size()), dropped0(windows.size()), decoded0(windows.size());
    for (size_t i = 0; i < windows.size(); ++i)
        windows[i].player->getPlayStatistics(&decoded0[i], &drawn0[i], &dropped0[i]);
    Measured m;
    const ThreadTimes threadsBefore = threadTimes();
    const double cpu0 = cpuSeconds();
    measuring = true;
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(seconds * 1000);
    measuring = false;
    m.cpu = cpuSeconds() - cpu0;
    m.plainCost = plainFrames.load() > 0 ? double(plainNs.load()) / 1e9 / double(plainFrames.load())
                                         : 0.0;
    m.threadsUsed = threadUse(threadsBefore, threadTimes());
    m.elapsed = wall.elapsed() / 1000.0;
    for (size_t i = 0; i < windows.size(); ++i) {
        qint64 dec = 0, dr = 0, drop = 0;
        windows[i].player->getPlayStatistics(&dec, &dr, &drop);
        Side &side = windows[i].byJob ? m.jobs : m.alone;
        const double fps = double(dr - drawn0[i]) / m.elapsed;
        side.minFps = std::min(side.minFps, fps);
        side.maxFps = std::max(side.maxFps, fps);
        side.drawn += dr - drawn0[i];
        side.dropped += drop - dropped0[i];
        side.decoded += dec - decoded0[i];
        ++side.windows;
    }

    stopFeeding = true;
    for (std::thread &feeder : feeders)
        feeder.join();
    for (long handle : sdkStreams)
        ZRP_LiveClose(handle, true);
    for (std::thread &decoder : plainDecoders)
        decoder.join();
    for (Window &win : windows)
        if (win.job)
            win.job->stopThread();
    QElapsedTimer t;
    t.start();
    QThreadPool *pool = WorkThread::threadPool(); // none before the first job
    while (pool && pool->activeThreadCount() > 0 && t.elapsed() < 20000)
        QTest::qWait(50);
    for (Window &win : windows) {
        win.player->stop();
        win.player->closeStream();
        win.player.reset();
    }
    return m;
}

// Processor seconds of the threads whose names say whose work they do. The play jobs' side
// takes the SDK's threads, the job pool's, and what the main thread does beyond its use with no
// play jobs at all (`mainAlone`, seconds per second: the benchmark's own event loop and the
// windows' events), which is the jobs' events; the players alone take the feeders; the rest (the
// players' own threads, the main thread's own use) is shared out by the pictures drawn.
struct Split
{
    double jobs = 0, alone = 0, shared = 0;
};

Split splitByThread(const Measured &m, double mainAlone)
{
    Split split;
    for (const auto &[name, used] : m.threadsUsed) {
        if (name == kPlainThread) {
            continue; // the benchmark's own yardstick, on neither side
        } else if (name == QLatin1String("feeder")) {
            split.alone += used;
        } else if (name == kMainThread) {
            const double own = std::min(used, mainAlone * m.elapsed);
            split.shared += own;
            split.jobs += used - own;
        } else if (name.startsWith(QLatin1String("zrp-")) ||
                   name == QLatin1String("Thread (pooled)")) {
            split.jobs += used;
        } else {
            split.shared += used;
        }
    }
    return split;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--send") == 0)
        return tls_feed::sendMain(argc, argv);
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList args = app.arguments().mid(1);
    // Both flags leave the arguments, whichever wins, so neither is read as a count.
    const bool tlsFed = args.removeAll(QStringLiteral("--tls-fed")) > 0;
    const bool sdkFed = args.removeAll(QStringLiteral("--sdk-fed")) > 0;
    const Feed feedBy = tlsFed ? Feed::Tls : sdkFed ? Feed::Sdk : Feed::Timer;
    const int seconds = args.isEmpty() ? 10 : args.takeFirst().toInt();
    QList<int> counts;
    for (const QString &a : args)
        counts << a.toInt();
    if (counts.isEmpty())
        counts = {16, 64};

    MediaTestServer server;
    QString error;
    if (!server.start(&error)) {
        out << "platformd: " << error << "\n";
        return 1;
    }

    // The frames the server sends, for the plain decoding.
    FrameCollector collector;
    collector.wanted = 250;
    {
        ParseZRPFile source;
        source.setFilePath(server.url(2, 0));
        source.setListener(&collector);
        if (source.open() != 0) {
            out << "cannot open the stream\n";
            return 1;
        }
        QElapsedTimer t;
        t.start();
        while (collector.count() < collector.wanted && t.elapsed() < 30000)
            QThread::msleep(20);
        source.close();
    }
    const double plainCost = plainDecodeCost(collector.frames, 4);
    qint64 frameBytes = 0;
    for (const QByteArray &f : collector.frames)
        frameBytes += f.size();
    out << QStringLiteral("plain libavcodec decode (640x360 H.264, 1 thread, %2 KB a frame on "
                          "average): %1 ms CPU per frame\n")
                    .arg(plainCost * 1000.0, 0, 'f', 3)
                    .arg(double(frameBytes) / std::max(1, int(collector.frames.size())) / 1024.0, 0,
                         'f', 1);
    if (feedBy == Feed::Tls)
        out << "the players alone are fed over TLS links from a process of their own\n";
    else if (feedBy == Feed::Sdk)
        out << "the players alone are fed by the SDK's streams from platformd\n";
    out.flush();

    // Each count is measured in rounds, the two sides at the same time, each on every other
    // window, changing places from one round to the next; the medians are printed. A round of
    // one side after the other was at the mercy of what the machine did meanwhile, which moved
    // a single pair's difference by more than the jobs' share.
    const int rounds = 4;
    for (int count : counts) {
        std::vector<Window> windows(static_cast<size_t>(count));
        const int columns = count <= 16 ? 4 : 8;
        const int w = 1920 / columns - 4, h = w * 9 / 16;
        for (int i = 0; i < count; ++i) {
            Window &win = windows[size_t(i)];
            win.widget = std::make_unique<QWidget>();
            win.widget->setAttribute(Qt::WA_NativeWindow);
            win.widget->setAttribute(Qt::WA_PaintOnScreen);
            win.widget->setAttribute(Qt::WA_NoSystemBackground);
            win.widget->setGeometry((i % columns) * (w + 4), (i / columns) * (h + 4) % 1000, w, h);
            win.widget->show();
            win.guard = win.widget.get();
        }
        // The main thread's use with every window played by its player alone.
        for (Window &win : windows)
            win.byJob = false;
        const Measured none = measureSideBySide(windows, server, collector, seconds, feedBy);
        const auto mainUse = none.threadsUsed.find(QString(kMainThread));
        const double mainAlone =
                mainUse == none.threadsUsed.end() ? 0.0 : mainUse->second / none.elapsed;
        out << QStringLiteral("%1 windows, no play jobs: main thread %2 ms a second\n")
                        .arg(count)
                        .arg(mainAlone * 1000.0, 0, 'f', 2);
        out.flush();
        std::vector<double> jobCosts, aloneCosts, shares, quietShares;
        for (int round = 1; round <= rounds; ++round) {
            for (int i = 0; i < count; ++i)
                windows[size_t(i)].byJob = (i + round) % 2 == 0;
            const Measured m = measureSideBySide(windows, server, collector, seconds, feedBy);
            const Split split = splitByThread(m, mainAlone);
            const qint64 drawn = m.jobs.drawn + m.alone.drawn;
            const double shared = split.shared / double(std::max<qint64>(1, drawn));
            const double jobCost = split.jobs / double(std::max<qint64>(1, m.jobs.drawn)) + shared;
            const double aloneCost =
                    split.alone / double(std::max<qint64>(1, m.alone.drawn)) + shared;
            // The yardstick: plain decoding under this round's load (the quiet one if missing).
            const double plain = m.plainCost > 0 ? m.plainCost : plainCost;
            const auto plainUse = m.threadsUsed.find(QString(kPlainThread));
            const double cpu = m.cpu - (plainUse == m.threadsUsed.end() ? 0.0 : plainUse->second);
            auto side = [&](const Side &s, double cost) {
                return QStringLiteral("drawn %1 fps in all, per window min %2, max %3; decoded "
                                      "%4, dropped %5; %6 ms per drawn frame = %7 x plain decode")
                        .arg(s.drawn / m.elapsed, 0, 'f', 1)
                        .arg(s.minFps, 0, 'f', 2)
                        .arg(s.maxFps, 0, 'f', 2)
                        .arg(s.decoded)
                        .arg(s.dropped)
                        .arg(cost * 1000.0, 0, 'f', 3)
                        .arg(cost / plain, 0, 'f', 2);
            };
            out << QStringLiteral("%1 windows, round %2, %3 s, process CPU %4 s = %5 x plain "
                                  "decode per drawn frame; plain decode alongside %6 ms a frame "
                                  "(%7 x the quiet machine's)\n")
                            .arg(count)
                            .arg(round)
                            .arg(m.elapsed, 0, 'f', 1)
                            .arg(cpu, 0, 'f', 2)
                            .arg(cpu / double(std::max<qint64>(1, drawn)) / plain, 0, 'f', 2)
                            .arg(plain * 1000.0, 0, 'f', 3)
                            .arg(plain / plainCost, 0, 'f', 2);
            out << "  play jobs (" << m.jobs.windows << " windows): " << side(m.jobs, jobCost)
                << "\n";
            out << "  players alone (" << m.alone.windows
                << " windows): " << side(m.alone, aloneCost) << "\n";
            out << "  by thread, per frame drawn in all: "
                << threadShares(m.threadsUsed, drawn, plain) << "\n";
            out.flush();
            jobCosts.push_back(jobCost / plain);
            aloneCosts.push_back(aloneCost / plain);
            shares.push_back((jobCost - aloneCost) / plain);
            quietShares.push_back((jobCost - aloneCost) / plainCost);
        }
        out << QStringLiteral("%1 windows, median of %2 rounds: play jobs %3 x plain decode, "
                              "players alone %4 x, the play jobs' own share %5 x (rounds %6); "
                              "against plain decoding on the quiet machine %7 x\n")
                        .arg(count)
                        .arg(rounds)
                        .arg(medianOf(jobCosts), 0, 'f', 2)
                        .arg(medianOf(aloneCosts), 0, 'f', 2)
                        .arg(medianOf(shares), 0, 'f', 3)
                        .arg(joined(shares))
                        .arg(medianOf(quietShares), 0, 'f', 3);
        out.flush();
    }
    return 0;
}
