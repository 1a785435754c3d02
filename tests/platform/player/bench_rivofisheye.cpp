// Cost of correcting a 1280 x 720 fisheye picture on one core, per show mode, against decoding
// the same picture (processor time of the thread), and against FFmpeg's v360 filter doing the
// panorama and one view.
#include "platform/mediasynth/MediaSynthClip.h"
#include "platform/player/RivoFisheyeCorrector.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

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
    // start() and restart() do the same; reading the time does not stop the timer, so it can be
    // read repeatedly.
    void start() { m_start = now(); }
    void restart() { m_start = now(); }
    double nsecsElapsed() const { return now() - m_start; }

private:
    // Counts only the calling thread. Work handed to other threads would go unseen, which is why
    // the decoders and the filter graph here are held to one thread.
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
        // The packet gets its own buffer because FFmpeg's decoders may read a little past the end
        // of the data, and av_new_packet adds the padding for that. The copy is part of the
        // measured time.
        av_new_packet(packet, data.size());
        std::memcpy(packet->data, data.constData(), size_t(data.size()));
        packet->pts = i;
        avcodec_send_packet(ctx, packet);
        av_packet_unref(packet);
        // One packet may yield no picture or several, so pictures are taken until the decoder has
        // none ready.
        while (avcodec_receive_frame(ctx, frame) == 0) {
            ++decoded;
            // The clone takes its own reference to the pixels, so the last picture outlives both
            // the frame reused here and the decoder. If nothing is decoded, `last` is left as it
            // was.
            last->reset(av_frame_clone(frame));
        }
    }
    // Divides by the pictures that came out, not the packets that went in; the lower bound of 1
    // avoids dividing by zero.
    const double ms = timer.nsecsElapsed() / 1e6 / std::max(1, decoded);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    return ms;
}

// A camera-like stream of the same picture: sensor noise on every frame, 4 Mbit/s, so that the
// decoder has real work (the synthetic clip itself is nearly static and decodes very cheaply).
// Returns milliseconds per decoded frame.
double noisyDecodeMs(const AVFrame &picture, int frames)
{
    // libx264 is an optional part of FFmpeg; without it there is no noisy stream to measure and
    // the result is -1.
    const AVCodec *encoder = avcodec_find_encoder_by_name("libx264");
    if (!encoder)
        return -1;
    AVCodecContext *enc = avcodec_alloc_context3(encoder);
    enc->width = picture.width;
    enc->height = picture.height;
    enc->time_base = AVRational {1, 25};
    enc->framerate = AVRational {25, 1};
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->gop_size = 50;
    enc->max_b_frames = 0;
    // At 25 frames a second this is 160000 bits, or about 20000 bytes, per frame on average.
    enc->bit_rate = 4000000;
    av_opt_set(enc->priv_data, "preset", "veryfast", 0);
    av_opt_set(enc->priv_data, "tune", "zerolatency", 0);
    std::vector<QByteArray> packets;
    AVPacket *packet = av_packet_alloc();
    if (avcodec_open2(enc, encoder, nullptr) >= 0) {
        // A fixed seed gives the same noise, and so the same encoder input, on every run.
        uint32_t seed = 12345;
        // Runs one round more than there are frames: the extra one sends a null frame, which makes
        // the encoder hand out whatever it still holds.
        for (int i = 0; i <= frames; ++i) {
            FramePtr frame(av_frame_alloc());
            frame->format = AV_PIX_FMT_YUV420P;
            frame->width = picture.width;
            frame->height = picture.height;
            const bool last = i == frames;
            if (!last && av_frame_get_buffer(frame.get(), 0) >= 0 &&
                av_frame_copy(frame.get(), &picture) >= 0) {
                for (int y = 0; y < frame->height; ++y) {
                    uint8_t *line = frame->data[0] + y * frame->linesize[0];
                    for (int x = 0; x < frame->width; ++x) {
                        // Steps a linear congruential generator modulo 2^32 and uses its top four
                        // bits, which are more random than the low ones. They give 0 to 15, so the
                        // luma changes by -8 to +7: the first step from 12345 gives 87628868,
                        // whose top bits are 0, hence -8. The clamp stops a dark 3 from wrapping
                        // round to 251. Chroma is left alone.
                        seed = seed * 1664525u + 1013904223u;
                        line[x] = static_cast<uint8_t>(
                                std::min(255, std::max(0, line[x] + int(seed >> 28) - 8)));
                    }
                }
                frame->pts = i;
            }
            if (avcodec_send_frame(enc, last ? nullptr : frame.get()) < 0)
                break;
            while (avcodec_receive_packet(enc, packet) == 0) {
                packets.emplace_back(reinterpret_cast<const char *>(packet->data), packet->size);
                av_packet_unref(packet);
            }
        }
    }
    avcodec_free_context(&enc);
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    ctx->thread_count = 1;
    avcodec_open2(ctx, codec, nullptr);
    AVFrame *frame = av_frame_alloc();
    CpuTimer timer;
    // Starts after all encoding is done, so only decoding is timed.
    timer.start();
    int decoded = 0;
    for (const QByteArray &data : packets) {
        av_new_packet(packet, data.size());
        std::memcpy(packet->data, data.constData(), size_t(data.size()));
        avcodec_send_packet(ctx, packet);
        av_packet_unref(packet);
        while (avcodec_receive_frame(ctx, frame) == 0)
            ++decoded;
    }
    const double ms = timer.nsecsElapsed() / 1e6 / std::max(1, decoded);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    // If the encoder did not open, there are no packets, nothing is decoded and the result is -1
    // instead of a time near zero.
    return decoded > 0 ? ms : -1;
}

// One v360 filter graph on one thread; milliseconds per frame over `rounds` frames.
double v360Ms(const AVFrame &source, const char *options, int rounds)
{
    AVFilterGraph *graph = avfilter_graph_alloc();
    graph->nb_threads = 1;
    char args[256];
    // The buffer source has to know size, pixel format and time base before the graph is
    // configured. The base of 1/25 fits the timestamps below, which go up by one per frame.
    std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/25:pixel_aspect=1/1",
                  source.width, source.height, source.format);
    AVFilterContext *src = nullptr, *sink = nullptr;
    avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), "in", args, nullptr, graph);
    avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                 graph);
    AVFilterInOut *outputs = avfilter_inout_alloc();
    AVFilterInOut *inputs = avfilter_inout_alloc();
    // The names are seen from the graph that already exists: its open output is the source, which
    // feeds the parsed filter's input, and its open input is the sink. The labels are duplicated
    // because avfilter_inout_free frees them.
    outputs->name = av_strdup("in");
    outputs->filter_ctx = src;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink;
    double ms = -1;
    if (avfilter_graph_parse_ptr(graph, options, &inputs, &outputs, nullptr) >= 0 &&
        avfilter_graph_config(graph, nullptr) >= 0) {
        AVFrame *out = av_frame_alloc();
        CpuTimer timer;
        // The first frame builds the filter's maps; then the fastest batch of ten frames counts
        // (the least disturbed by other work on the machine).
        ms = 1e9;
        for (int i = 0; i <= rounds; ++i) {
            // Frame 0 is not timed. The clock starts at frame 1 and is read at frame 11, covering
            // frames 1 to 10, then restarts for the next ten. A batch is therefore counted only
            // when the frame after it comes round: 51 rounds give five batches, read at 11, 21,
            // 31, 41 and 51.
            if (i > 1 && i % 10 == 1)
                ms = std::min(ms, timer.nsecsElapsed() / 1e6 / 10);
            if (i % 10 == 1)
                timer.start();
            // The clone shares the pixels but has its own timestamp. Adding it hands its reference
            // to the graph, and av_frame_free then releases the emptied frame.
            AVFrame *in = av_frame_clone(&source);
            in->pts = i;
            const int added = av_buffersrc_add_frame(src, in);
            av_frame_free(&in);
            if (added < 0)
                break;
            // Takes the results out at once so that they do not pile up in the sink, and so that
            // the filtering falls within the batch being timed.
            while (av_buffersink_get_frame(sink, out) >= 0)
                av_frame_unref(out);
        }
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
    double decode = 1e9;
    // Keeps the fastest of three runs, since disturbance from other work can only add time. The
    // picture left over is the last one of the third run, and the later measurements all use it.
    for (int run = 0; run < 3; ++run)
        decode = std::min(decode, decodeMs(clip, &picture));
    if (!picture)
        return 1;
    const double noisy = noisyDecodeMs(*picture, 50);
    std::printf("decode 1280x720 H.264, one thread: synthetic clip %.2f ms/frame, camera-like "
                "4 Mbit/s %.2f ms/frame\n",
                decode, noisy);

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
        // A new corrector for each mode, so that no mode profits from a table built for the one
        // before.
        RivoFisheyeCorrector corrector(RIVO_OPEN_FISHEYE);
        corrector.setMountType(m.mount);
        corrector.setShowMode(m.mode, m.mount == RivoFisheyeCorrector::Wall);
        CpuTimer timer;
        timer.start();
        // Timed separately because it includes the one-time set-up; the figure printed as the
        // table's cost therefore also contains one correction.
        FramePtr out = corrector.correct(*picture, 0);
        const double build = timer.nsecsElapsed() / 1e6;
        double apply = 1e9; // the fastest batch of ten
        // Ten batches of ten corrections. The minimum is kept, as in v360Ms(), so the two results
        // can be compared.
        for (int batch = 0; batch < rounds / 10; ++batch) {
            timer.restart();
            for (int i = 0; i < 10; ++i)
                out = corrector.correct(*picture, i);
            apply = std::min(apply, timer.nsecsElapsed() / 1e6 / 10);
        }
        std::printf("%-24s %4dx%-4d table %6.1f ms once, apply %5.2f ms/frame = %3.0f%% of "
                    "synthetic, %3.0f%% of camera-like decode\n",
                    m.name, out->width, out->height, build, apply, 100.0 * apply / decode,
                    100.0 * apply / noisy);
    }
    // The added 1 lets the fifth batch of ten be counted: with 50 rounds, frames 41 to 50 would
    // run but their time would not be read.
    const double v360Pano =
            v360Ms(*picture,
                   "v360=input=fisheye:output=equirect:ih_fov=180:iv_fov=180:h_fov=360:v_fov=70:"
                   "pitch=-55:interp=linear:w=1280:h=248",
                   rounds / 2 + 1);
    const double v360View = v360Ms(*picture,
                                   "v360=input=fisheye:output=flat:ih_fov=180:iv_fov=180:h_fov=90:"
                                   "v_fov=58.7:interp=linear:w=1280:h=720",
                                   rounds / 2 + 1);
    std::printf(
            "v360 360 panorama 1280x248: %.2f ms/frame; v360 one view 1280x720: %.2f ms/frame\n",
            v360Pano, v360View);
    return 0;
}
