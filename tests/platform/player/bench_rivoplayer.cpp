// What decoding and drawing cost against decoding alone, on an X server of the benchmark's own
// (Xvfb). Each scenario plays streams paced at 25 fps into their own windows and measures the
// processor time of the player's process and of the X server (from /proc), the frames decoded,
// drawn and not drawn per window. Each stream is fed by a thread of its own, as each of the
// client's play jobs feeds its player (--feeders N spreads them over N threads instead), which
// also decodes the same frames with plain libavcodec (one single-threaded decoder per stream, as
// the player's live ports) at the same pace and time, so both see the same machine load; that time
// and the feeding threads' own are taken out of the player's, and the two sides take turns going
// first. The player's time is printed apart from the X server's. Frames per window are counted over
// the wall time, so a feeder that falls behind shows.
//
// The median line of a scenario also gives plain decoding's time per frame during the runs against
// the same clip decoded on its own before them: how far the machine was from quiet.
//
// Scenarios: one 720p stream into a 1280 x 720 window, 16 CIF streams into 480 x 270 tiles, 64 CIF
// streams into 240 x 135 tiles. Also the 720p decode rate of one stream played fast (frame threads)
// against plain decoding.
//
// The processor time is counted on both sides from the second second on, so the decoders' and
// windows' start-up (opening the decoder, first-touch allocations of its pictures, attaching the
// window) is not taken for a per-frame cost; --from-start counts from the first frame.
//
// Usage: bench_rivoplayer [--runs N] [--seconds S] [--only 720p|16|64] [--feeders N] [--no-shm]
//                         [--from-start]
#include "tests/platform/player/RivoPlayerTestApi.h"
#include "tests/platform/player/RivoTestXServer.h"

#include "platform/mediasynth/MediaSynthLibrary.h"

#include "tests/common/BenchStats.h"
#include "tests/common/ProcessCpu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

using test_stats::median;

// Processor time of plain libavcodec decoding `frames` frames of each of `streams` streams
// (one single-threaded decoder per stream, like the player's live ports).
double plainDecodeCpu(const MediaSynthClip &clip, int streams, int frames, int threads = 1)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    const double start = test_cpu::threadCpuSeconds();
    for (int s = 0; s < streams; ++s) {
        AVCodecContext *ctx = avcodec_alloc_context3(codec);
        ctx->thread_count = threads;
        ctx->thread_type = threads > 1 ? FF_THREAD_FRAME : FF_THREAD_SLICE;
        avcodec_open2(ctx, codec, nullptr);
        for (int i = 0; i < frames; ++i) {
            const QByteArray &data = clip.frame(i % clip.frameCount()).data;
            av_new_packet(packet, data.size());
            memcpy(packet->data, data.constData(), size_t(data.size()));
            packet->pts = i;
            avcodec_send_packet(ctx, packet);
            av_packet_unref(packet);
            while (avcodec_receive_frame(ctx, frame) == 0) { }
        }
        avcodec_free_context(&ctx);
    }
    const double seconds = test_cpu::threadCpuSeconds() - start;
    av_frame_free(&frame);
    av_packet_free(&packet);
    return seconds;
}

struct Scenario
{
    const char *name;
    std::shared_ptr<const MediaSynthClip> clip;
    int streams;
    int tileW;
    int tileH;
    int columns;
};

struct Result
{
    double playerCpu = 0;
    double serverCpu = 0;
    double plainCpu = 0;
    int64_t decoded = 0;
    int64_t drawn = 0;
    int64_t dropped = 0;
    int64_t minDrawn = 0;
    int64_t maxNotDrawn = 0;
    int64_t drawnMeasured = 0; // drawn while the processor time was counted
    int64_t minDrawnMeasured = 0; // by the window that drew the fewest, in the same time
    double wall = 0;
    double ratio() const { return plainCpu > 0 ? (playerCpu + serverCpu) / plainCpu : 0; }
    double playerRatio() const { return plainCpu > 0 ? playerCpu / plainCpu : 0; }
    double serverRatio() const { return plainCpu > 0 ? serverCpu / plainCpu : 0; }
};

std::vector<int64_t> drawnByPort(RivoFn_Player_GetPlayStatistics statistics,
                                 const std::vector<int32_t> &ports)
{
    std::vector<int64_t> drawn(ports.size(), 0);
    for (size_t i = 0; i < ports.size(); ++i)
        statistics(ports[i], nullptr, &drawn[i], nullptr);
    return drawn;
}

// Waits (at most 2 s) until every port has decoded `frames` frames.
void waitUntilDecoded(RivoFn_Player_GetPlayStatistics statistics, const std::vector<int32_t> &ports,
                      int frames)
{
    for (int wait = 0; wait < 200; ++wait) {
        int64_t total = 0;
        for (int32_t port : ports) {
            int64_t decoded = 0;
            statistics(port, &decoded, nullptr, nullptr);
            total += decoded;
        }
        if (total >= int64_t(ports.size()) * frames)
            return;
        QThread::msleep(10);
    }
}

// Plays `frames` frames per stream; the processor time is counted from frame `warmupFrames` on.
Result runScenario(RivoPlayerTestApi &api, RivoFn_Player_GetPlayStatistics statistics,
                   RivoTestXServer &x, const Scenario &scenario, int frames, int warmupFrames,
                   bool draw, int feeders)
{
    const int n = scenario.streams;
    std::vector<uint32_t> windows;
    std::vector<int32_t> ports(size_t(n), 0);
    std::vector<MediaSynthStream> streams;
    for (int i = 0; i < n; ++i) {
        if (draw)
            windows.push_back(x.createWindow((i % scenario.columns) * scenario.tileW,
                                             (i / scenario.columns) * scenario.tileH,
                                             scenario.tileW, scenario.tileH, 0));
        api.openStream(&ports[size_t(i)], 0, 0, RIVO_OPEN_NORMAL);
        if (draw)
            api.play(ports[size_t(i)], windows.back(), 0);
        streams.emplace_back(scenario.clip, 0);
    }
    // Plain decoders for the same frames.
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    std::vector<AVCodecContext *> plain;
    for (int i = 0; i < n; ++i) {
        AVCodecContext *ctx = avcodec_alloc_context3(codec);
        ctx->thread_count = 1;
        avcodec_open2(ctx, codec, nullptr);
        plain.push_back(ctx);
    }
    // The frames are taken from the synthetic streams before the clock starts: the player's
    // account holds what the player does with a frame, not what the stand-in source costs.
    std::vector<std::vector<MediaSynthStream::Packet>> packets(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        packets[size_t(i)].reserve(size_t(frames));
        for (int f = 0; f < frames; ++f)
            packets[size_t(i)].push_back(streams[size_t(i)].next());
    }
    QThread::msleep(300);
    Result result;
    std::atomic<int64_t> refused {0};
    // The streams are fed by `feeders` threads (stream i by thread i % feeders; 0: one thread per
    // stream, as the client's play jobs feed their players); each thread also decodes every frame
    // it gives with plain libavcodec. Paced at 25 fps: every 40 ms each stream gets its next frame.
    // The two sides take turns going first: whatever runs first after a thread wakes finds the
    // caches filled by other threads and pays for it (about 15 % of a CIF decode here), so the side
    // that always went first would be charged with the other's warm start. What the feeding
    // threads do besides the two calls (their loop, sleeps and clock reads) is the benchmark's own
    // and counted for neither side.
    struct Fed
    {
        double plain = 0; // plain decoding
        double own = 0; // the feeding threads' own work
    };
    const int threads = feeders > 0 ? std::min(feeders, n) : n;
    const auto feed = [&](int first, int last) {
        std::vector<Fed> spent(static_cast<size_t>(threads));
        std::vector<std::thread> running;
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < threads; ++k) {
            running.emplace_back([&, k] {
                const double threadStart = test_cpu::threadCpuSeconds();
                double inPlayer = 0;
                AVPacket *packet = av_packet_alloc();
                AVFrame *picture = av_frame_alloc();
                auto due = start;
                for (int f = first; f < last; ++f) {
                    for (int i = k; i < n; i += threads) {
                        const MediaSynthStream::Packet &next = packets[size_t(i)][size_t(f)];
                        const auto toPlayer = [&] {
                            const double from = test_cpu::threadCpuSeconds();
                            const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(next);
                            if (api.inputAVFrame(ports[size_t(i)], &frame) != RIVO_OK)
                                ++refused;
                            inPlayer += test_cpu::threadCpuSeconds() - from;
                        };
                        const auto plainDecode = [&] {
                            const double from = test_cpu::threadCpuSeconds();
                            av_new_packet(packet, next.data->size());
                            memcpy(packet->data, next.data->constData(), size_t(next.data->size()));
                            packet->pts = f;
                            avcodec_send_packet(plain[size_t(i)], packet);
                            av_packet_unref(packet);
                            while (avcodec_receive_frame(plain[size_t(i)], picture) == 0) { }
                            spent[size_t(k)].plain += test_cpu::threadCpuSeconds() - from;
                        };
                        if ((f + i) % 2 == 0) {
                            toPlayer();
                            plainDecode();
                        } else {
                            plainDecode();
                            toPlayer();
                        }
                    }
                    due += std::chrono::milliseconds(40);
                    std::this_thread::sleep_until(due);
                }
                av_frame_free(&picture);
                av_packet_free(&packet);
                spent[size_t(k)].own = test_cpu::threadCpuSeconds() - threadStart - inPlayer -
                        spent[size_t(k)].plain;
            });
        }
        for (std::thread &thread : running)
            thread.join();
        Fed total;
        for (const Fed &one : spent) {
            total.plain += one.plain;
            total.own += one.own;
        }
        return total;
    };
    const qint64 self = QCoreApplication::applicationPid();
    double playerStart = test_cpu::processCpuSeconds(self);
    double serverStart = test_cpu::processCpuSeconds(x.pid());
    std::vector<int64_t> drawnAtStart(ports.size(), 0);
    QElapsedTimer wall;
    wall.start();
    if (warmupFrames > 0) {
        // Start-up (decoders opened, their first pictures allocated, windows attached) is fed
        // first; both sides are measured from there on, over the same frames.
        feed(0, warmupFrames);
        waitUntilDecoded(statistics, ports, warmupFrames);
        playerStart = test_cpu::processCpuSeconds(self);
        serverStart = test_cpu::processCpuSeconds(x.pid());
        drawnAtStart = drawnByPort(statistics, ports);
        wall.restart();
    }
    const Fed fed = feed(warmupFrames, frames);
    result.plainCpu = fed.plain;
    result.dropped = refused.load();
    // Let the last frames through.
    waitUntilDecoded(statistics, ports, frames);
    result.wall = wall.nsecsElapsed() / 1e9;
    result.playerCpu = test_cpu::processCpuSeconds(self) - playerStart - fed.plain - fed.own;
    result.serverCpu = test_cpu::processCpuSeconds(x.pid()) - serverStart;
    result.minDrawn = frames;
    result.minDrawnMeasured = frames;
    for (size_t i = 0; i < ports.size(); ++i) {
        int64_t decoded = 0, drawn = 0, dropped = 0;
        statistics(ports[i], &decoded, &drawn, &dropped);
        result.decoded += decoded;
        result.drawn += drawn;
        result.dropped += dropped;
        result.drawnMeasured += drawn - drawnAtStart[i];
        result.minDrawn = std::min(result.minDrawn, drawn);
        result.minDrawnMeasured = std::min(result.minDrawnMeasured, drawn - drawnAtStart[i]);
        result.maxNotDrawn = std::max(result.maxNotDrawn, decoded - drawn);
        api.closeStream(ports[i]);
    }
    for (uint32_t window : windows)
        x.destroyWindow(window);
    for (AVCodecContext *ctx : plain)
        avcodec_free_context(&ctx);
    return result;
}

// Seconds the player takes to decode `frames` frames of one stream fed as fast as it takes them.
double playerDecodeSeconds(RivoPlayerTestApi &api, RivoFn_Player_GetPlayStatistics statistics,
                           const std::shared_ptr<const MediaSynthClip> &clip, int frames,
                           float speed)
{
    int32_t port = 0;
    api.openStream(&port, 0, 0, RIVO_OPEN_NORMAL);
    api.setSpeed(port, speed);
    MediaSynthStream stream(clip, 0);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i) {
        const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(stream.peek());
        while (api.inputAVFrame(port, &frame) == RIVO_ERR_BUFFER_FULL)
            QThread::usleep(500);
        stream.next();
    }
    // Frame threads keep a few pictures inside the decoder until more frames come.
    const int64_t expected = frames - 10;
    int64_t decoded = 0;
    while (decoded < expected && timer.elapsed() < 600000) {
        statistics(port, &decoded, nullptr, nullptr);
        QThread::usleep(500);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    api.closeStream(port);
    return seconds * frames / std::max<int64_t>(1, decoded);
}

double plainDecodeWallSeconds(const MediaSynthClip &clip, int frames, int threads)
{
    QElapsedTimer timer;
    timer.start();
    plainDecodeCpu(clip, 1, frames, threads);
    return timer.nsecsElapsed() / 1e9;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 3;
    int seconds = 10;
    int feeders = 0; // one per stream
    QString only;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs"))
            runs = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--seconds"))
            seconds = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--only"))
            only = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--feeders"))
            feeders = std::max(1, args.at(i + 1).toInt());
    }
    if (args.contains(QStringLiteral("--no-shm")))
        qputenv("RIVO_PLAYER_NO_SHM", "1");
    RivoPlayerTestApi api;
    if (!api.load()) {
        std::fprintf(stderr, "player library not found\n");
        return 1;
    }
    const auto statistics =
            RivoPlayerLoader::resolve<RivoFn_Player_GetPlayStatistics>("Player_GetPlayStatistics");
    RivoTestXServer x({}, 1920, 1080);
    if (!statistics || !x.start()) {
        std::fprintf(stderr, "needs Xvfb\n");
        return 1;
    }
    qputenv("DISPLAY", x.display().toLatin1());
    auto main720 = MediaSynthLibrary::instance().clip(QStringLiteral("Bench main"), 1);
    auto cif = MediaSynthLibrary::instance().clip(QStringLiteral("Bench cif"), 3);
    if (!main720 || !cif)
        return 1;
    QFile load(QStringLiteral("/proc/loadavg"));
    load.open(QIODevice::ReadOnly);
    std::printf("X server %s (MIT-SHM %s, XVideo extension %s), 25 fps paced, %d s per run, "
                "%d runs; load average %s",
                qPrintable(x.display()), x.hasExtension("MIT-SHM") ? "yes" : "no",
                x.hasExtension("XVideo") ? "yes" : "no", seconds, runs, load.readAll().constData());

    const Scenario scenarios[] = {{"720p", main720, 1, 1280, 720, 1},
                                  {"16", cif, 16, 480, 270, 4},
                                  {"64", cif, 64, 240, 135, 8}};
    const int frames = seconds * 25;
    // Plain decoding on the machine as quiet as the benchmark finds it (one decoder, nothing else
    // running), to tell how much the load of a run (the benchmark's own and the machine's) slows
    // decoding down: the best of three.
    const auto quietPerFrame = [](const MediaSynthClip &clip) {
        const int count = 250;
        double best = 0;
        for (int i = 0; i < 3; ++i) {
            const double one = plainDecodeCpu(clip, 1, count) / count;
            best = i == 0 ? one : std::min(best, one);
        }
        return best;
    };
    // One second of start-up before the clock starts, unless asked to count from the first frame.
    const int warmup = args.contains(QStringLiteral("--from-start")) ? 0 : 25;
    for (const Scenario &scenario : scenarios) {
        if (!only.isEmpty() && only != QLatin1String(scenario.name))
            continue;
        std::vector<double> ratios, decodeOnlyRatios, playerRatios, serverRatios, alongside;
        const double quiet = quietPerFrame(*scenario.clip);
        for (int run = 0; run < runs; ++run) {
            const Result r = runScenario(api, statistics, x, scenario, frames + warmup, warmup,
                                         true, feeders);
            const Result d = runScenario(api, statistics, x, scenario, frames + warmup, warmup,
                                         false, feeders);
            ratios.push_back(r.ratio());
            playerRatios.push_back(r.playerRatio());
            serverRatios.push_back(r.serverRatio());
            decodeOnlyRatios.push_back(d.playerRatio());
            alongside.push_back(r.plainCpu / std::max(1, scenario.streams * frames));
            // Drawn while measured, over the wall time it took (frames fed late count against it).
            const double perWindowFps = double(r.minDrawnMeasured) / std::max(1e-3, r.wall);
            std::printf("%-4s x%-2d run %d: player %.2f s + X %.2f s CPU vs plain decode %.2f s "
                        "-> %.3fx (player %.3fx, X %.3fx; player decoding without drawing "
                        "%.3fx); decoded %lld/%lld, "
                        "drawn %lld, not taken %lld; per window: fewest drawn %lld (%.1f fps), "
                        "most not drawn %lld; %.2f ms CPU per frame drawn\n",
                        scenario.name, scenario.streams, run + 1, r.playerCpu, r.serverCpu,
                        r.plainCpu, r.ratio(), r.playerRatio(), r.serverRatio(), d.playerRatio(),
                        (long long)r.decoded,
                        (long long)(int64_t(scenario.streams) * (frames + warmup)),
                        (long long)r.drawn, (long long)r.dropped, (long long)r.minDrawn,
                        perWindowFps, (long long)r.maxNotDrawn,
                        1000.0 * (r.playerCpu + r.serverCpu) /
                                std::max<int64_t>(1, r.drawnMeasured));
            std::fflush(stdout);
        }
        std::printf("%-4s x%-2d median: decode and draw %.3fx plain decode (player %.3fx, X server "
                    "%.3fx; player decoding only %.3fx); plain decode alongside %.3f ms a frame, "
                    "%.2fx the quiet machine's %.3f ms\n",
                    scenario.name, scenario.streams, median(ratios), median(playerRatios),
                    median(serverRatios), median(decodeOnlyRatios), 1000 * median(alongside),
                    median(alongside) / std::max(1e-9, quiet), 1000 * quiet);
    }

    if (only.isEmpty() || only == QLatin1String("fast")) {
        // One 720p stream played fast: frame threads against one thread and plain libavcodec.
        const int fastFrames = 500;
        const double one = playerDecodeSeconds(api, statistics, main720, fastFrames, 1.0f);
        const double fast = playerDecodeSeconds(api, statistics, main720, fastFrames, 8.0f);
        const double plain1 = plainDecodeWallSeconds(*main720, fastFrames, 1);
        const double plainN = plainDecodeWallSeconds(*main720, fastFrames, 8);
        std::printf("720p fed as fast as taken: player at 1x %.0f fps, at 8x %.0f fps (frame "
                    "threads); plain libavcodec 1 thread %.0f fps, 8 frame threads %.0f fps\n",
                    fastFrames / one, fastFrames / fast, fastFrames / plain1, fastFrames / plainN);
    }
    return 0;
}
