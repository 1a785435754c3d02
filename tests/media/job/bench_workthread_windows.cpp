// Many platformd sub-streams, each played by a play job into its own native window, against
// plain libavcodec decoding of the same frames in the same process. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb
//       build/tests/media/job/bench_workthread_windows [seconds] [window counts...]
// Prints per window and in all: pictures drawn per second, frames dropped, CPU per frame. Then the
// same windows are played by the players alone, fed the same frames at the same pace by threads
// of the benchmark's own, one per window (no play jobs, no server link): the difference is the play
// jobs' own share, printed as a multiple of plain decoding like the rest. Three rounds of both,
// one after the other, and their medians.
#include "media/job/WorkThread.h"
#include "media/player/KtPlayer.h"
#include "media/source/AVStreamListener.h"
#include "media/source/ParseZRPFile.h"

#include "tests/media/MediaTestServer.h"

#include <QApplication>
#include <QElapsedTimer>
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
#include <memory>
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

// CPU seconds per frame of plain decoding (one decoder, one thread, no drawing).
double plainDecodeCost(const QVector<QByteArray> &frames, int rounds)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    ctx->thread_count = 1;
    if (avcodec_open2(ctx, codec, nullptr) < 0)
        return -1;
    AVPacket *packet = av_packet_alloc();
    AVFrame *picture = av_frame_alloc();
    int decoded = 0;
    const double start = cpuSeconds();
    for (int r = 0; r < rounds; ++r) {
        for (const QByteArray &f : frames) {
            packet->data = reinterpret_cast<uint8_t *>(const_cast<char *>(f.constData()));
            packet->size = f.size();
            if (avcodec_send_packet(ctx, packet) < 0)
                continue;
            while (avcodec_receive_frame(ctx, picture) == 0)
                ++decoded;
        }
    }
    avcodec_send_packet(ctx, nullptr);
    while (avcodec_receive_frame(ctx, picture) == 0)
        ++decoded;
    const double cost = (cpuSeconds() - start) / std::max(1, decoded);
    av_frame_free(&picture);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    return cost;
}

struct Measured
{
    double cpu = 0;
    double elapsed = 0;
    qint64 drawn = 0, dropped = 0, decoded = 0;
    double minFps = 1e9, maxFps = 0;
};

// Waits for start-up, then measures the process and the players for `seconds`.
template<typename Players>
Measured measurePlayers(const Players &players, int seconds)
{
    QTest::qWait(3000);
    std::vector<qint64> drawn0(players.size()), dropped0(players.size()), decoded0(players.size());
    for (size_t i = 0; i < players.size(); ++i)
        players[i]->getPlayStatistics(&decoded0[i], &drawn0[i], &dropped0[i]);
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(seconds * 1000);
    Measured m;
    m.cpu = cpuSeconds() - cpu0;
    m.elapsed = wall.elapsed() / 1000.0;
    for (size_t i = 0; i < players.size(); ++i) {
        qint64 dec = 0, dr = 0, drop = 0;
        players[i]->getPlayStatistics(&dec, &dr, &drop);
        const double fps = double(dr - drawn0[i]) / m.elapsed;
        m.minFps = std::min(m.minFps, fps);
        m.maxFps = std::max(m.maxFps, fps);
        m.drawn += dr - drawn0[i];
        m.dropped += drop - dropped0[i];
        m.decoded += dec - decoded0[i];
    }
    return m;
}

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
};
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString joined(const std::vector<double> &values)
{
    QStringList parts;
    for (double value : values)
        parts << QString::number(value, 'f', 3);
    return parts.join(QStringLiteral(", "));
}

// The windows played by play jobs from the server's stream, one job per window.
Measured measureJobs(std::vector<Window> &windows, MediaTestServer &server, int seconds)
{
    for (Window &win : windows) {
        win.player = playingInto(*win.widget);
        auto *job = new WorkThread;
        job->setFilePath(server.url(2, 0));
        job->setPlayer(win.player.get());
        job->setWinId(qint64(win.widget->winId()));
        job->setWidget(&win.guard);
        job->openDataSource();
        job->startThread();
        win.job = job;
    }
    std::vector<KtPlayer *> players;
    for (Window &win : windows)
        players.push_back(win.player.get());
    const Measured jobs = measurePlayers(players, seconds);
    for (Window &win : windows)
        if (win.job)
            win.job->stopThread();
    QElapsedTimer t;
    t.start();
    while (WorkThread::threadPool()->activeThreadCount() > 0 && t.elapsed() < 20000)
        QTest::qWait(50);
    for (Window &win : windows) {
        win.player->stop();
        win.player->closeStream();
        win.player.reset();
    }
    return jobs;
}

// The same windows played by the players alone, fed the collected frames at 25 fps by a thread
// per window (as each play job's stream delivers its frames on a thread of its own), so what
// differs is the play jobs' own work. The feeders' frames are spread evenly over the 40 ms, as
// the server's streams are: all of them due at once would cost the players more than the jobs.
Measured measureAlone(std::vector<Window> &windows, FrameCollector &collector, int seconds)
{
    const int count = static_cast<int>(windows.size());
    std::vector<KtPlayer *> players;
    for (Window &win : windows) {
        win.player = playingInto(*win.widget);
        players.push_back(win.player.get());
    }
    std::atomic<bool> stopFeeding {false};
    std::vector<std::thread> feeders;
    for (int k = 0; k < count; ++k) {
        feeders.emplace_back([&, k] {
            auto due =
                    std::chrono::steady_clock::now() + std::chrono::microseconds(40000 * k / count);
            std::this_thread::sleep_until(due);
            for (int f = 0; !stopFeeding.load(); ++f) {
                const int at = f % collector.frames.size();
                ST_AVFrameData frame = collector.descriptions.at(at);
                frame.pData =
                        reinterpret_cast<const uint8_t *>(collector.frames.at(at).constData());
                players[size_t(k)]->inputAVFrame(&frame);
                due += std::chrono::milliseconds(40);
                std::this_thread::sleep_until(due);
            }
        });
    }
    const Measured alone = measurePlayers(players, seconds);
    stopFeeding = true;
    for (std::thread &feeder : feeders)
        feeder.join();
    for (Window &win : windows) {
        win.player->stop();
        win.player->closeStream();
        win.player.reset();
    }
    return alone;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList args = app.arguments().mid(1);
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
    out << QStringLiteral(
                   "plain libavcodec decode (640x360 H.264, 1 thread): %1 ms CPU per frame\n")
                    .arg(plainCost * 1000.0, 0, 'f', 3);
    out.flush();

    // Each count is measured in rounds: the play jobs, then the players alone, three times over,
    // and the medians printed. The two parts of one round run a few seconds apart, and what the
    // machine does meanwhile moves a single pair's difference by more than the jobs' share.
    const int rounds = 3;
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
        std::vector<double> jobCosts, aloneCosts, shares;
        for (int round = 1; round <= rounds; ++round) {
            const Measured jobs = measureJobs(windows, server, seconds);
            const double costPerFrame = jobs.cpu / std::max<qint64>(1, jobs.drawn);
            out << QStringLiteral(
                           "%1 windows, round %12, %2 s: drawn %3 fps in all, per window %4 (min "
                           "%5, max %6); decoded %7, dropped %8; CPU %9 s = %10 ms per drawn "
                           "frame = %11 x plain decode\n")
                            .arg(count)
                            .arg(jobs.elapsed, 0, 'f', 1)
                            .arg(jobs.drawn / jobs.elapsed, 0, 'f', 1)
                            .arg(jobs.drawn / jobs.elapsed / count, 0, 'f', 2)
                            .arg(jobs.minFps, 0, 'f', 2)
                            .arg(jobs.maxFps, 0, 'f', 2)
                            .arg(jobs.decoded)
                            .arg(jobs.dropped)
                            .arg(jobs.cpu, 0, 'f', 2)
                            .arg(costPerFrame * 1000.0, 0, 'f', 3)
                            .arg(costPerFrame / plainCost, 0, 'f', 2)
                            .arg(round);
            out.flush();
            const Measured alone = measureAlone(windows, collector, seconds);
            const double aloneCost = alone.cpu / std::max<qint64>(1, alone.drawn);
            out << QStringLiteral("%1 windows, round %7, players alone: drawn %2 fps in all (min "
                                  "%3 per window), dropped %4; %5 ms per drawn frame = %6 x plain "
                                  "decode\n")
                            .arg(count)
                            .arg(alone.drawn / alone.elapsed, 0, 'f', 1)
                            .arg(alone.minFps, 0, 'f', 2)
                            .arg(alone.dropped)
                            .arg(aloneCost * 1000.0, 0, 'f', 3)
                            .arg(aloneCost / plainCost, 0, 'f', 2)
                            .arg(round);
            out.flush();
            jobCosts.push_back(costPerFrame / plainCost);
            aloneCosts.push_back(aloneCost / plainCost);
            shares.push_back((costPerFrame - aloneCost) / plainCost);
        }
        out << QStringLiteral("%1 windows, median of %2 rounds: play jobs %3 x plain decode, "
                              "players alone %4 x, the play jobs' own share %5 x (rounds %6)\n")
                        .arg(count)
                        .arg(rounds)
                        .arg(median(jobCosts), 0, 'f', 2)
                        .arg(median(aloneCosts), 0, 'f', 2)
                        .arg(median(shares), 0, 'f', 3)
                        .arg(joined(shares));
        out.flush();
    }
    return 0;
}
