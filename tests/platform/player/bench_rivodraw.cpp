// What drawing one picture costs, without decoding: the player's X11 renderer scales and
// converts a 4:2:0 picture into a window of an X server of the benchmark's own (Xvfb) and puts
// it there, picture after picture (2 ms apart, so the server is idle between them). Prints the
// drawing thread's processor time and the X server's per picture, for libyuv's path and for
// swscale in one step (RIVO_PLAYER_SWSCALE_ONLY), on the shared-memory path.
//
// Usage: bench_rivodraw [--pictures N]
#include "platform/player/RivoX11Renderer.h"
#include "tests/platform/player/RivoTestXServer.h"

#include "tests/common/ProcessCpu.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <ctime>
#include <unistd.h>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

// A 4:2:0 picture with diagonal bands and colour gradients.
AVFrame *makePicture(int w, int h)
{
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = w;
    frame->height = h;
    if (av_frame_get_buffer(frame, 64) < 0) {
        av_frame_free(&frame);
        return nullptr;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            frame->data[0][y * frame->linesize[0] + x] = uint8_t(16 + (x + 2 * y) % 220);
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x) {
            frame->data[1][y * frame->linesize[1] + x] = uint8_t(16 + (x * 224) / (w / 2));
            frame->data[2][y * frame->linesize[2] + x] = uint8_t(16 + (y * 224) / (h / 2));
        }
    return frame;
}

struct Case
{
    const char *name;
    int pictureW;
    int pictureH;
    int windowW;
    int windowH;
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int pictures = 400;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--pictures"))
            pictures = std::max(10, args.at(i + 1).toInt());
    }
    RivoTestXServer x({}, 1920, 1080);
    if (!x.start()) {
        std::fprintf(stderr, "needs Xvfb\n");
        return 1;
    }
    qputenv("DISPLAY", x.display().toLatin1());
    QFile load(QStringLiteral("/proc/loadavg"));
    load.open(QIODevice::ReadOnly);
    std::printf("X server %s, %d pictures per case, 2 ms apart; load average %s",
                qPrintable(x.display()), pictures, load.readAll().constData());

    const Case cases[] = {{"CIF into 240x135", 352, 288, 240, 135},
                          {"CIF into 480x270", 352, 288, 480, 270},
                          {"640x360 into 236x132", 640, 360, 236, 132},
                          {"720p into 1280x720", 1280, 720, 1280, 720}};
    for (const Case &c : cases) {
        AVFrame *picture = makePicture(c.pictureW, c.pictureH);
        if (!picture)
            return 1;
        for (const bool swscaleOnly : {false, true}) {
            if (swscaleOnly)
                qputenv("RIVO_PLAYER_SWSCALE_ONLY", "1");
            else
                qunsetenv("RIVO_PLAYER_SWSCALE_ONLY");
            const uint32_t window = x.createWindow(0, 0, c.windowW, c.windowH, 0);
            x.sync();
            RivoX11Renderer renderer;
            if (renderer.attach(window) != 0) {
                std::fprintf(stderr, "cannot attach\n");
                return 1;
            }
            RivoX11Renderer::Options options;
            for (int i = 0; i < 20; ++i)
                renderer.draw(picture, options);
            x.sync();
            double drawCpu = 0;
            int failed = 0;
            const double serverStart = test_cpu::processCpuSeconds(x.pid());
            for (int i = 0; i < pictures; ++i) {
                const double start = test_cpu::threadCpuSeconds();
                failed += renderer.draw(picture, options) != 0 ? 1 : 0;
                drawCpu += test_cpu::threadCpuSeconds() - start;
                QThread::usleep(2000);
            }
            x.sync();
            const double serverCpu = test_cpu::processCpuSeconds(x.pid()) - serverStart;
            std::printf("%-22s %-26s drawing thread %6.1f us, X server %6.1f us per picture%s\n",
                        c.name, swscaleOnly ? "swscale in one step:" : "libyuv (YUV scale first):",
                        1e6 * drawCpu / pictures, 1e6 * serverCpu / pictures,
                        failed ? " (some not drawn)" : "");
            std::fflush(stdout);
            renderer.detach();
            x.destroyWindow(window);
        }
        av_frame_free(&picture);
    }
    return 0;
}
