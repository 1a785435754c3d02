#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

extern "C" {
#include <libavcodec/avcodec.h>
}

// One FFmpeg video decoder; reopens itself when the codec of the stream changes.
class RivoVideoDecoder
{
public:
    struct Picture
    {
        // The decoder's picture: the callback may take it over (av_frame_move_ref); whatever is
        // left in it is let go once the callback returns.
        AVFrame *frame = nullptr;
        int64_t timeStamp = 0; // microseconds
        int32_t sequence = 0;
        int32_t frameType = 0;
    };

    RivoVideoDecoder();
    ~RivoVideoDecoder();
    RivoVideoDecoder(const RivoVideoDecoder &) = delete;
    RivoVideoDecoder &operator=(const RivoVideoDecoder &) = delete;

    // Decodes one compressed frame and calls onPicture for every picture it yields.
    // Returns 0, or a negative RIVO_ERR_* code (the decoder stays usable). When `owner` holds
    // the data followed by AV_INPUT_BUFFER_PADDING_SIZE zero bytes, the decoder takes a
    // reference to it instead of copying the frame.
    int decode(const uint8_t *data, size_t length, int codecType, int64_t timeStamp,
               int32_t sequence, int32_t frameType,
               const std::function<void(const Picture &)> &onPicture, AVBufferRef *owner = nullptr);
    // Forgets every reference picture; the next frame should be a key frame.
    void flush();

    // The FFmpeg codec for a RIVO_CODEC_* value; an unknown value is guessed from the data.
    static AVCodecID codecIdFor(int codecType, const uint8_t *data, size_t length);
    // Threads given to each decoder (0 = FFmpeg's choice); set before the first decode.
    static void setThreadCount(int count);
    // A stream that must decode faster than one core allows (played fast, or pictures above
    // 1080p, which the decoder also sees by itself): frame threads from the next key frame on.
    // Ordinary streams keep one thread each.
    void setFastHint(bool fast) { m_fastHint = fast; }
    bool usesFrameThreads() const { return m_frameThreads; }
    // Threads a fast stream's decoder gets.
    static int frameThreadCount();

private:
    bool openCodec(AVCodecID id, bool frameThreads);
    // Hands out the pictures still inside the decoder (before it is reopened).
    void drain(const std::function<void(const Picture &)> &onPicture);
    void closeCodec();
    void receivePictures(const std::function<void(const Picture &)> &onPicture);

    struct Pending
    {
        int64_t timeStamp;
        int32_t sequence;
        int32_t frameType;
    };

    AVCodecContext *m_context = nullptr;
    AVCodecID m_codecId = AV_CODEC_ID_NONE;
    AVPacket *m_packet = nullptr;
    AVFrame *m_frame = nullptr;
    std::deque<Pending> m_pending;
    bool m_fastHint = false;
    bool m_frameThreads = false;
    static int s_threadCount;
};
