/*
 * Turns compressed frames into pictures through one FFmpeg decoder context. decode() settles the
 * codec and thread setup, reopens the context when either has to change, wraps the bytes in a
 * packet, notes the frame's details in m_pending and sends the packet; receivePictures() then
 * hands out whatever is ready and joins it to those details by time stamp. Nothing here locks, so
 * calls on one object must not overlap.
 */
#include "platform/player/RivoVideoDecoder.h"

#include "platform/playerapi/RivoPlayerSDK.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace {
// Pictures larger than this get frame threads.
constexpr int64_t kLargePicture = 1920LL * 1080LL;
} // namespace

int RivoVideoDecoder::s_threadCount = 1;

RivoVideoDecoder::RivoVideoDecoder()
    : m_packet(av_packet_alloc())
    , m_frame(av_frame_alloc())
{
}

RivoVideoDecoder::~RivoVideoDecoder()
{
    closeCodec();
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
}

void RivoVideoDecoder::setThreadCount(int count)
{
    // Read only when a decoder opens without frame threads; one already open keeps its count.
    s_threadCount = count < 0 ? 0 : count;
}

int RivoVideoDecoder::frameThreadCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency() may return 0 when the number is unknown, which becomes 2 here; 16
    // cores give 8.
    return static_cast<int>(std::clamp(cores, 2u, 8u));
}

AVCodecID RivoVideoDecoder::codecIdFor(int codecType, const uint8_t *data, size_t length)
{
    switch (codecType) {
    case RIVO_CODEC_H264:
        return AV_CODEC_ID_H264;
    case RIVO_CODEC_H265:
        return AV_CODEC_ID_HEVC;
    case RIVO_CODEC_MJPEG:
        return AV_CODEC_ID_MJPEG;
    default:
        break;
    }
    if (data && length >= 2 && data[0] == 0xFF && data[1] == 0xD8)
        return AV_CODEC_ID_MJPEG;
    // Annex B: look at the first NAL unit header after a start code.
    for (size_t i = 0; data && i + 4 < length && i < 64; ++i) {
        // A four-byte start code matches as well, one position later, on its last three bytes.
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            const uint8_t header = data[i + 3];
            // An HEVC type sits in bits 1 to 6: header 0x40 gives 32, so HEVC. An H.264 header
            // such as 0x67 has its lowest bit set and fails the 0x81 test.
            const int hevcType = (header >> 1) & 0x3F;
            if ((header & 0x81) == 0 && hevcType >= 32 && hevcType <= 40)
                return AV_CODEC_ID_HEVC;
            return AV_CODEC_ID_H264;
        }
    }
    return AV_CODEC_ID_H264;
}

// On failure m_context stays null, so the next decode() tries to open again. The thread fields
// must be set before avcodec_open2().
bool RivoVideoDecoder::openCodec(AVCodecID id, bool frameThreads)
{
    closeCodec();
    const AVCodec *codec = avcodec_find_decoder(id);
    if (!codec)
        return false;
    m_context = avcodec_alloc_context3(codec);
    if (!m_context)
        return false;
    if (frameThreads) {
        m_context->thread_count = frameThreadCount();
        m_context->thread_type = FF_THREAD_FRAME;
    } else {
        m_context->thread_count = s_threadCount;
        m_context->thread_type = FF_THREAD_SLICE;
    }
    if (avcodec_open2(m_context, codec, nullptr) < 0) {
        avcodec_free_context(&m_context);
        return false;
    }
    m_codecId = id;
    m_frameThreads = frameThreads;
    return true;
}

void RivoVideoDecoder::closeCodec()
{
    if (m_context)
        avcodec_free_context(&m_context);
    m_codecId = AV_CODEC_ID_NONE;
    m_frameThreads = false;
    m_pending.clear();
}

// The null packet puts the decoder into its end-of-stream state, where it takes no more packets
// until flushed or reopened; decode() therefore reopens it straight afterwards.
void RivoVideoDecoder::drain(const std::function<void(const Picture &)> &onPicture)
{
    if (!m_context)
        return;
    if (avcodec_send_packet(m_context, nullptr) == 0)
        receivePictures(onPicture);
}

void RivoVideoDecoder::flush()
{
    if (m_context)
        avcodec_flush_buffers(m_context);
    // The pictures these entries belong to were discarded with the flush.
    m_pending.clear();
}

int RivoVideoDecoder::decode(const uint8_t *data, size_t length, int codecType, int64_t timeStamp,
                             int32_t sequence, int32_t frameType,
                             const std::function<void(const Picture &)> &onPicture,
                             AVBufferRef *owner)
{
    if (!data || length == 0 || length > 64u * 1024u * 1024u)
        return RIVO_ERR_PARAM;
    const AVCodecID id = codecIdFor(codecType, data, length);
    // The size comes from the open decoder, so a new one has to learn it from the stream first.
    // Exactly 1920x1080 does not count as large; 2560x1440 does.
    const bool large =
            m_context && static_cast<int64_t>(m_context->width) * m_context->height > kLargePicture;
    const bool frameThreads = m_fastHint || large;
    if (id != m_codecId || !m_context) {
        if (!openCodec(id, frameThreads))
            return RIVO_ERR_CODEC;
    } else if (frameThreads != m_frameThreads && frameType == RIVO_FRAMETYPE_KEY) {
        // A new thread setup needs a new decoder; a key frame needs no earlier pictures.
        drain(onPicture);
        if (!openCodec(id, frameThreads))
            return RIVO_ERR_CODEC;
    }
    av_packet_unref(m_packet);
    // The padding must fit inside the owner too: with 64 bytes of padding, a 1000-byte frame at
    // offset 0 of a 1064-byte buffer is shared, at offset 1 it is copied.
    const bool shared = owner && data >= owner->data &&
            static_cast<size_t>(owner->data + owner->size - data) >=
                    length + AV_INPUT_BUFFER_PADDING_SIZE;
    if (shared) {
        // The decoder may hold this reference after decode() returns, so the caller must not
        // overwrite the buffer until it is writable again.
        m_packet->buf = av_buffer_ref(owner);
        if (!m_packet->buf)
            return RIVO_ERR_GENERAL;
        m_packet->data = const_cast<uint8_t *>(data);
        m_packet->size = static_cast<int>(length);
    } else {
        if (av_new_packet(m_packet, static_cast<int>(length)) < 0)
            return RIVO_ERR_GENERAL;
        std::memcpy(m_packet->data, data, length);
    }
    m_packet->pts = timeStamp;
    m_packet->dts = timeStamp;
    if (frameType == RIVO_FRAMETYPE_KEY)
        m_packet->flags |= AV_PKT_FLAG_KEY;
    // Queued before sending, since the picture may come out within this same call.
    m_pending.push_back(Pending {timeStamp, sequence, frameType});
    // Frames that never yield a picture would otherwise pile up.
    while (m_pending.size() > 64)
        m_pending.pop_front();
    const int sent = avcodec_send_packet(m_context, m_packet);
    av_packet_unref(m_packet);
    receivePictures(onPicture);
    if (sent < 0 && sent != AVERROR(EAGAIN))
        return RIVO_ERR_CODEC;
    return RIVO_OK;
}

void RivoVideoDecoder::receivePictures(const std::function<void(const Picture &)> &onPicture)
{
    while (avcodec_receive_frame(m_context, m_frame) == 0) {
        Picture picture;
        picture.frame = m_frame;
        const int64_t pts = m_frame->best_effort_timestamp != AV_NOPTS_VALUE
                ? m_frame->best_effort_timestamp
                : m_frame->pts;
        picture.timeStamp = pts;
        // Match the picture with the frame it came from (same time stamp); drop older entries.
        while (!m_pending.empty()) {
            // With 100, 200 and 300 pending, a picture at 200 drops 100, takes 200 and leaves 300.
            // If the front entry is already later, it stays and the picture keeps sequence and
            // frameType 0.
            const Pending p = m_pending.front();
            if (p.timeStamp == pts) {
                picture.sequence = p.sequence;
                picture.frameType = p.frameType;
                m_pending.pop_front();
                break;
            }
            if (pts != AV_NOPTS_VALUE && p.timeStamp > pts)
                break;
            m_pending.pop_front();
        }
        if (onPicture)
            onPicture(picture);
        // Does nothing harmful when the callback moved the picture out, as that leaves an empty
        // frame.
        av_frame_unref(m_frame);
    }
}
