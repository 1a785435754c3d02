// Player decode throughput on the 720p stream against plain libavcodec decoding of the same
// frames, and how many sub streams decode in real time at once on this machine.
#include "tests/platform/player/RivoPlayerTestApi.h"

#include "platform/mediasynth/MediaSynthLibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {
void benchDecodeCounter(int32_t, int32_t, int32_t, const ST_DecodedFrameInfo *, void *user)
{
    static_cast<std::atomic<int> *>(user)->fetch_add(1);
}

double plainDecodeSeconds(const MediaSynthClip &clip, int frames)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    ctx->thread_count = 1;
    avcodec_open2(ctx, codec, nullptr);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    QElapsedTimer timer;
    timer.start();
    int decoded = 0;
    for (int i = 0; i < frames; ++i) {
        const QByteArray &data = clip.frame(i % clip.frameCount()).data;
        av_new_packet(packet, data.size());
        memcpy(packet->data, data.constData(), size_t(data.size()));
        packet->pts = i;
        avcodec_send_packet(ctx, packet);
        av_packet_unref(packet);
        while (avcodec_receive_frame(ctx, frame) == 0)
            ++decoded;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    return decoded == frames ? seconds : -1.0;
}

// Feeds every port `frames` frames as fast as the player takes them; returns seconds until all
// decoded.
double playerDecodeSeconds(RivoPlayerTestApi &api,
                           const std::shared_ptr<const MediaSynthClip> &clip, int ports, int frames)
{
    std::vector<int32_t> ids(size_t(ports), 0);
    std::atomic<int> decoded {0};
    for (int32_t &id : ids) {
        api.openStream(&id, 0, 0, RIVO_OPEN_NORMAL);
        api.setDecodeCallBack(id, &benchDecodeCounter, &decoded);
    }
    std::vector<MediaSynthStream> streams;
    for (int p = 0; p < ports; ++p)
        streams.emplace_back(clip, 0);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i) {
        for (int p = 0; p < ports; ++p) {
            const ST_AVFrameData frame = RivoPlayerTestApi::frameOf(streams[size_t(p)].peek());
            while (api.inputAVFrame(ids[size_t(p)], &frame) == RIVO_ERR_BUFFER_FULL)
                QThread::usleep(500);
            streams[size_t(p)].next();
        }
    }
    while (decoded.load() < ports * frames && timer.elapsed() < 600000)
        QThread::usleep(500);
    const double seconds = timer.nsecsElapsed() / 1e9;
    for (int32_t id : ids)
        api.closeStream(id);
    return seconds;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RivoPlayerTestApi api;
    if (!api.load()) {
        std::fprintf(stderr, "player library not found\n");
        return 1;
    }
    auto main720 = MediaSynthLibrary::instance().clip(QStringLiteral("Bench main"), 1);
    auto sub = MediaSynthLibrary::instance().clip(QStringLiteral("Bench sub"), 2);
    if (!main720 || !sub)
        return 1;

    const int frames = 500;
    const double plain = plainDecodeSeconds(*main720, frames);
    const double player = playerDecodeSeconds(api, main720, 1, frames);
    std::printf(
            "720p decode: plain libavcodec %.1f fps, player %.1f fps, ratio player/plain %.3f\n",
            frames / plain, frames / player, plain / player);

    // Every port is fed as fast as it decodes; the total rate over 25 fps is the number of sub
    // streams this machine keeps up with at once.
    const int subFrames = 250;
    double bestFps = 0;
    for (int ports = 1; ports <= 64; ports *= 2) {
        const double seconds = playerDecodeSeconds(api, sub, ports, subFrames);
        const double aggregateFps = ports * subFrames / seconds;
        std::printf("%2d sub streams at once: %.1f frames/s in total\n", ports, aggregateFps);
        bestFps = std::max(bestFps, aggregateFps);
        if (aggregateFps < bestFps * 0.8)
            break;
    }
    std::printf("sub streams decodable in real time at once: %d\n", int(bestFps / 25.0));
    return 0;
}
