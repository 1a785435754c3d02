// Many platformd sub-streams, each played by a play job into its own native window, against
// plain libavcodec decoding of the same frames in the same process. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb
//       build/tests/media/job/bench_workthread_windows [seconds] [window counts...]
// Prints per window and in all: pictures drawn per second, frames dropped, CPU per frame.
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

#include <ctime>
#include <memory>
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

// Keeps a copy of the frames of one stream.
struct FrameCollector : AVStreamListener
{
    QMutex mutex;
    QVector<QByteArray> frames;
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

struct Window
{
    std::unique_ptr<QWidget> widget;
    QPointer<QWidget> guard;
    std::unique_ptr<KtPlayer> player;
    QPointer<WorkThread> job;
    qint64 drawn0 = 0, dropped0 = 0, decoded0 = 0;
};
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
            win.player = std::make_unique<KtPlayer>();
            win.player->openStream(RIVO_OPEN_NORMAL);
            win.player->setStretchMode(true);
            win.player->setDecodeMode(0);
            win.player->setPlayWindow(qint64(win.widget->winId()));
            win.player->play();
            auto *job = new WorkThread;
            job->setFilePath(server.url(2, 0));
            job->setPlayer(win.player.get());
            job->setWinId(qint64(win.widget->winId()));
            job->setWidget(&win.guard);
            job->openDataSource();
            job->startThread();
            win.job = job;
        }
        // Warm up, then measure.
        QTest::qWait(3000);
        for (Window &win : windows)
            win.player->getPlayStatistics(&win.decoded0, &win.drawn0, &win.dropped0);
        const double cpu0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(seconds * 1000);
        const double cpu = cpuSeconds() - cpu0;
        const double elapsed = wall.elapsed() / 1000.0;
        qint64 drawn = 0, dropped = 0, decoded = 0;
        double minFps = 1e9, maxFps = 0;
        for (Window &win : windows) {
            qint64 dec = 0, dr = 0, drop = 0;
            win.player->getPlayStatistics(&dec, &dr, &drop);
            const double fps = double(dr - win.drawn0) / elapsed;
            minFps = std::min(minFps, fps);
            maxFps = std::max(maxFps, fps);
            drawn += dr - win.drawn0;
            dropped += drop - win.dropped0;
            decoded += dec - win.decoded0;
        }
        const double costPerFrame = cpu / std::max<qint64>(1, drawn);
        out << QStringLiteral(
                       "%1 windows, %2 s: drawn %3 fps in all, per window %4 (min %5, max %6); "
                       "decoded %7, dropped %8; CPU %9 s = %10 ms per drawn frame = %11 x "
                       "plain decode\n")
                        .arg(count)
                        .arg(elapsed, 0, 'f', 1)
                        .arg(drawn / elapsed, 0, 'f', 1)
                        .arg(drawn / elapsed / count, 0, 'f', 2)
                        .arg(minFps, 0, 'f', 2)
                        .arg(maxFps, 0, 'f', 2)
                        .arg(decoded)
                        .arg(dropped)
                        .arg(cpu, 0, 'f', 2)
                        .arg(costPerFrame * 1000.0, 0, 'f', 3)
                        .arg(costPerFrame / plainCost, 0, 'f', 2);
        out.flush();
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
        }
    }
    return 0;
}
