/*
 * Paints a synthetic picture frame by frame and compresses it to H.264 within the constructor, so
 * a finished object holds its whole clip in memory. The parameters are brought into range first;
 * then encode() paints into one reused YUV 4:2:0 picture, passes it to libavcodec and appends the
 * packets to m_frames. Frame indexes, key intervals and drawn times rely on one packet per
 * picture, in order. A failure leaves m_frames empty and a message in m_error.
 */
#include "platform/mediasynth/MediaSynthClip.h"

#include "platform/mediasynth/MediaSynthText.h"

#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

bool MediaSynthClip::sizeForStream(int streamId, int *width, int *height)
{
    int w = 0, h = 0;
    switch (streamId) {
    case 1:
        w = 1280;
        h = 720;
        break;
    case 2:
        w = 640;
        h = 360;
        break;
    case 3:
        w = 352;
        h = 288;
        break;
    default:
        return false;
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
    return true;
}

MediaSynthClip::MediaSynthClip(const Params &params)
    : m_params(params)
{
    // Clearing the lowest bit makes the sizes even, 1281 becoming 1280, because the chroma planes
    // have half the width and height.
    m_params.width = std::max(16, m_params.width & ~1);
    m_params.height = std::max(16, m_params.height & ~1);
    // clockAt() and frameDurationUs() divide by the frame rate, so it must not be zero.
    m_params.frameRate = std::max(1, std::min(60, m_params.frameRate));
    m_params.keyInterval = std::max(1, m_params.keyInterval);
    m_params.seconds = std::max(1, m_params.seconds);
    if (!m_params.clockStart.isValid())
        m_params.clockStart = QDateTime::currentDateTime();
    // Two bits per pixel per second: 1280x720 gives 1,843,200 bit/s, while 320x180 would give
    // 115,200 and is raised to 200,000.
    if (m_params.bitRate <= 0)
        m_params.bitRate = std::max<int64_t>(
                200000, static_cast<int64_t>(m_params.width) * m_params.height * 2);
    encode();
}

QDateTime MediaSynthClip::clockAt(int index) const
{
    // Multiplying before dividing keeps rounding from adding up: at 30 fps frame 1 is at 33 ms,
    // frame 2 at 66 ms and frame 30 at exactly 1000 ms.
    return m_params.clockStart.addMSecs(static_cast<qint64>(index) * 1000 / m_params.frameRate);
}

// index moves the picture and clockIndex the drawn time. They differ in a clip with a firstFrame:
// its motion starts midway, but clockStart already belongs to its first frame.
void MediaSynthClip::paint(uint8_t *const planes[3], const int strides[3], int index,
                           int clockIndex, const MediaSynthScene *scene) const
{
    const int w = m_params.width;
    const int h = m_params.height;
    if (scene) {
        scene->paint(planes, strides, index);
        paintText(planes, strides, clockIndex);
        return;
    }
    const uint hash = qHash(m_params.caption);
    // Moving diagonal bands.
    for (int y = 0; y < h; ++y) {
        // Luma runs from 40 to 119, darker than the square and the text. The pattern shifts 6
        // pixels a frame and repeats after 80 frames, since 480 is three periods of 160.
        uint8_t *line = planes[0] + static_cast<ptrdiff_t>(y) * strides[0];
        for (int x = 0; x < w; ++x)
            line[x] = static_cast<uint8_t>(40 + ((x + y + index * 6) % 160) / 2);
    }
    const int hue = static_cast<int>(hash % 360);
    const double phase = index * 0.05 + hue * M_PI / 180.0;
    for (int y = 0; y < h / 2; ++y) {
        uint8_t *u = planes[1] + static_cast<ptrdiff_t>(y) * strides[1];
        uint8_t *v = planes[2] + static_cast<ptrdiff_t>(y) * strides[2];
        for (int x = 0; x < w / 2; ++x) {
            u[x] = static_cast<uint8_t>(128 + 40 * std::sin(phase + x * 0.01));
            v[x] = static_cast<uint8_t>(128 + 40 * std::cos(phase + y * 0.01));
        }
    }
    // A bright square bouncing across the picture.
    const int box = std::max(8, h / 6);
    const int spanX = std::max(1, w - box);
    const int spanY = std::max(1, h - box);
    // The position runs up and back down: at 1280x720 the square is 120 wide and spanX 1160, so at
    // index 200 tx is 1400 % 2320 = 1400 and bx is 2320 - 1400 = 920.
    const int tx = (index * 7) % (2 * spanX);
    const int ty = (index * 5) % (2 * spanY);
    const int bx = tx < spanX ? tx : 2 * spanX - tx;
    const int by = ty < spanY ? ty : 2 * spanY - ty;
    for (int y = by; y < by + box && y < h; ++y)
        std::fill_n(planes[0] + static_cast<ptrdiff_t>(y) * strides[0] + bx, std::min(box, w - bx),
                    uint8_t(220));

    paintText(planes, strides, clockIndex);
}

void MediaSynthClip::paintText(uint8_t *const planes[3], const int strides[3], int index) const
{
    const int w = m_params.width;
    const int h = m_params.height;
    const int textHeight = std::max(10, h / 18);
    const int margin = textHeight / 2;
    // A four-eye camera's strip leaves out where each sensor overlaps its neighbours: the text
    // starts past the first sensor's overlap, so the strip shows it whole.
    const int left =
            margin + (m_params.lens == Lens::FourEye ? MediaSynthScene::fourEyeOverlap(w) : 0);
    const QDateTime clock = clockAt(index);
    MediaSynthText &text = MediaSynthText::instance();
    text.draw(planes[0], strides[0], w, h, left, margin, textHeight, m_params.caption, 235);
    if (!m_params.drawClock)
        return;
    text.draw(planes[0], strides[0], w, h, left, h - margin - textHeight * 3 / 2, textHeight,
              clock.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), 235);
}

void MediaSynthClip::encode()
{
    // The log level is shared by the whole process; a quieter level already set is left alone.
    if (av_log_get_level() > AV_LOG_ERROR)
        av_log_set_level(AV_LOG_ERROR);
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!codec) {
        m_error = QStringLiteral("no H.264 encoder available");
        return;
    }
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    AVFrame *picture = av_frame_alloc();
    AVPacket *packet = av_packet_alloc();
    const int keyInterval = m_params.keyInterval;
    const int wanted =
            m_params.frames > 0 ? m_params.frames : m_params.seconds * m_params.frameRate;
    // Rounds up: 60 wanted frames with a key interval of 50 become 100, so a looped clip goes from
    // the end of a full interval to a key frame.
    const int total = ((wanted + keyInterval - 1) / keyInterval) * keyInterval;
    auto drain = [&]() {
        while (avcodec_receive_packet(ctx, packet) == 0) {
            Frame frame;
            frame.data = QByteArray(reinterpret_cast<const char *>(packet->data), packet->size);
            frame.key = (packet->flags & AV_PKT_FLAG_KEY) != 0;
            m_frames.append(frame);
            av_packet_unref(packet);
        }
    };
    // Runs once; a break on failure leads to the frees below, which accept null pointers.
    do {
        if (!ctx || !picture || !packet) {
            m_error = QStringLiteral("out of memory");
            break;
        }
        ctx->width = m_params.width;
        ctx->height = m_params.height;
        ctx->time_base = AVRational {1, m_params.frameRate};
        ctx->framerate = AVRational {m_params.frameRate, 1};
        ctx->pix_fmt = AV_PIX_FMT_YUV420P;
        ctx->gop_size = keyInterval;
        ctx->keyint_min = keyInterval;
        // Without B-frames the packets leave in display order, so m_frames[i] is the picture
        // painted for i.
        ctx->max_b_frames = 0;
        ctx->bit_rate = m_params.bitRate;
        ctx->thread_count = 2;
        // Set before avcodec_open2(), which reads them. The results are ignored, so an encoder
        // that lacks these options is still opened, with its own defaults.
        av_opt_set(ctx->priv_data, "preset", "veryfast", 0);
        av_opt_set(ctx->priv_data, "tune", "zerolatency", 0);
        av_opt_set(ctx->priv_data, "x264-params", "scenecut=0:open-gop=0:repeat-headers=1", 0);
        if (avcodec_open2(ctx, codec, nullptr) < 0) {
            m_error = QStringLiteral("cannot open the H.264 encoder");
            break;
        }
        picture->format = AV_PIX_FMT_YUV420P;
        picture->width = m_params.width;
        picture->height = m_params.height;
        if (av_frame_get_buffer(picture, 0) < 0) {
            m_error = QStringLiteral("out of memory");
            break;
        }
        m_frames.reserve(total);
        std::unique_ptr<MediaSynthScene> scene;
        if (m_params.lens != Lens::Flat)
            scene = std::make_unique<MediaSynthScene>(m_params.lens == Lens::Fisheye
                                                              ? MediaSynthScene::Kind::Fisheye
                                                              : MediaSynthScene::Kind::FourEye,
                                                      m_params.width, m_params.height);
        bool failed = false;
        for (int i = 0; i < total && !failed; ++i) {
            // The encoder may still hold a reference to the last picture's buffer; this gives a
            // buffer of our own before painting over it.
            if (av_frame_make_writable(picture) < 0) {
                failed = true;
                break;
            }
            paint(picture->data, picture->linesize, m_params.firstFrame + i, i, scene.get());
            picture->pts = i;
            // Key frames exactly at every key interval, so the loop and every entry point are
            // clean.
            picture->pict_type = (i % keyInterval == 0) ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
            picture->key_frame = i % keyInterval == 0;
            if (avcodec_send_frame(ctx, picture) < 0)
                failed = true;
            drain();
        }
        // A null frame tells the encoder that the input has ended, so that it hands out the
        // packets it still holds.
        if (!failed && avcodec_send_frame(ctx, nullptr) >= 0)
            drain();
        // total is at least 1, so first() is reached only when a frame exists. A partial clip is
        // discarded whole.
        if (failed || m_frames.size() != total || !m_frames.first().key) {
            m_error = QStringLiteral("encoding failed");
            m_frames.clear();
        }
        for (int i = 0; i < m_frames.size() && m_params.drawClock; ++i) {
            // Reads the drawn fields as UTC: a frame showing 14:00:00 local time gets the stamp of
            // 14:00:00 UTC. The index is i without firstFrame, the same as for drawing.
            const QDateTime clock = clockAt(i);
            m_frames[i].clockUs =
                    QDateTime(clock.date(), clock.time(), Qt::UTC).toMSecsSinceEpoch() * 1000;
        }
    } while (false);
    av_packet_free(&packet);
    av_frame_free(&picture);
    avcodec_free_context(&ctx);
}

qint64 MediaSynthClip::byteSize() const
{
    qint64 bytes = 0;
    for (const Frame &f : m_frames)
        bytes += f.data.size();
    return bytes;
}
