// Cost of correcting a 1280 x 720 fisheye picture on one core, per show mode, against decoding
// the same picture (processor time of the thread), and against FFmpeg's v360 filter doing the
// panorama and one view.
#include "platform/mediasynth/MediaSynthClip.h"
#include "platform/player/RivoFisheyeCorrector.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <ctime>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/opt.h>
}

namespace {

using FramePtr = RivoRemapTable::FramePtr;

// This thread's processor time, so that other work on a busy machine does not count.
class CpuTimer
{
public:
    void start() { m_start = now(); }
    void restart() { m_start = now(); }
    double nsecsElapsed() const { return now() - m_start; }

private:
    static double now()
    {
        timespec ts {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e9 + ts.tv_nsec;
    }
    double m_start = 0;
};

// Decodes the clip on one thread; returns milliseconds per frame and keeps the last picture.
double decodeMs(const MediaSynthClip &clip, FramePtr *last)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    ctx->thread_count = 1;
    avcodec_open2(ctx, codec, nullptr);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    CpuTimer timer;
    timer.start();
    int decoded = 0;
    for (int i = 0; i < clip.frameCount(); ++i) {
        const QByteArray &data = clip.frame(i).data;
        av_new_packet(packet, data.size());
        std::memcpy(packet->data, data.constData(), size_t(data.size()));
        packet->pts = i;
        avcodec_send_packet(ctx, packet);
        av_packet_unref(packet);
        while (avcodec_receive_frame(ctx, frame) == 0) {
            ++decoded;
            last->reset(av_frame_clone(frame));
        }
    }
    const double ms = timer.nsecsElapsed() / 1e6 / std::max(1, decoded);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    return ms;
}

// One v360 filter graph on one thread; milliseconds per frame over `rounds` frames.
double v360Ms(const AVFrame &source, const char *options, int rounds)
{
    AVFilterGraph *graph = avfilter_graph_alloc();
    graph->nb_threads = 1;
    char args[256];
    std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/25:pixel_aspect=1/1",
                  source.width, source.height, source.format);
    AVFilterContext *src = nullptr, *sink = nullptr;
    avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), "in", args, nullptr, graph);
    avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                 graph);
    AVFilterInOut *outputs = avfilter_inout_alloc();
    AVFilterInOut *inputs = avfilter_inout_alloc();
    outputs->name = av_strdup("in");
    outputs->filter_ctx = src;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink;
    double ms = -1;
    if (avfilter_graph_parse_ptr(graph, options, &inputs, &outputs, nullptr) >= 0 &&
        avfilter_graph_config(graph, nullptr) >= 0) {
        AVFrame *out = av_frame_alloc();
        CpuTimer timer;
        for (int i = 0; i <= rounds; ++i) {
            if (i == 1)
                timer.start(); // the first frame builds the filter's maps
            AVFrame *in = av_frame_clone(&source);
            in->pts = i;
            const int added = av_buffersrc_add_frame(src, in);
            av_frame_free(&in);
            if (added < 0)
                break;
            while (av_buffersink_get_frame(sink, out) >= 0)
                av_frame_unref(out);
        }
        ms = timer.nsecsElapsed() / 1e6 / rounds;
        av_frame_free(&out);
    }
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    avfilter_graph_free(&graph);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MediaSynthClip::Params params;
    params.caption = QStringLiteral("Bench fisheye");
    params.lens = MediaSynthClip::Lens::Fisheye;
    params.seconds = 4;
    const MediaSynthClip clip(params);
    if (!clip.isValid()) {
        std::fprintf(stderr, "clip: %s\n", qPrintable(clip.errorString()));
        return 1;
    }
    FramePtr picture;
    const double decode = decodeMs(clip, &picture);
    if (!picture)
        return 1;
    std::printf("decode 1280x720 H.264, one thread: %.2f ms/frame\n", decode);

    struct Mode
    {
        const char *name;
        int mount;
        int mode;
    };
    const Mode modes[] = {
            {"360 panorama (ceiling)", RivoFisheyeCorrector::Ceiling,
             RivoFisheyeCorrector::Panorama360},
            {"double 180 panorama", RivoFisheyeCorrector::Ceiling,
             RivoFisheyeCorrector::DoublePanorama},
            {"wall 180 panorama", RivoFisheyeCorrector::Wall, RivoFisheyeCorrector::WallPanorama},
            {"one view", RivoFisheyeCorrector::Ceiling, RivoFisheyeCorrector::OneView},
            {"four views", RivoFisheyeCorrector::Ceiling, RivoFisheyeCorrector::FourViews},
            {"circle + three views", RivoFisheyeCorrector::Ceiling,
             RivoFisheyeCorrector::CircleThreeViews}};
    const int rounds = 100;
    for (const Mode &m : modes) {
        RivoFisheyeCorrector corrector(RIVO_OPEN_FISHEYE);
        corrector.setMountType(m.mount);
        corrector.setShowMode(m.mode, m.mount == RivoFisheyeCorrector::Wall);
        CpuTimer timer;
        timer.start();
        FramePtr out = corrector.correct(*picture, 0);
        const double build = timer.nsecsElapsed() / 1e6;
        timer.restart();
        for (int i = 0; i < rounds; ++i)
            out = corrector.correct(*picture, i);
        const double apply = timer.nsecsElapsed() / 1e6 / rounds;
        std::printf(
                "%-24s %4dx%-4d table %6.1f ms once, apply %5.2f ms/frame = %3.0f%% of decode\n",
                m.name, out->width, out->height, build, apply, 100.0 * apply / decode);
    }
    const double v360Pano =
            v360Ms(*picture,
                   "v360=input=fisheye:output=equirect:ih_fov=180:iv_fov=180:h_fov=360:v_fov=70:"
                   "pitch=-55:interp=linear:w=1280:h=248",
                   rounds / 4);
    const double v360View = v360Ms(*picture,
                                   "v360=input=fisheye:output=flat:ih_fov=180:iv_fov=180:h_fov=90:"
                                   "v_fov=58.7:interp=linear:w=1280:h=720",
                                   rounds / 4);
    std::printf(
            "v360 360 panorama 1280x248: %.2f ms/frame; v360 one view 1280x720: %.2f ms/frame\n",
            v360Pano, v360View);
    return 0;
}
