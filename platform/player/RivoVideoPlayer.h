#pragma once

#include "platform/player/RivoAudioCapture.h"
#include "platform/player/RivoAudioOutput.h"
#include "platform/player/RivoFisheyeCorrector.h"
#include "platform/player/RivoVideoDecoder.h"
#include "platform/player/RivoX11Renderer.h"
#include "platform/playerapi/RivoPlayerSDK.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
}

// One player instance ("port"): a frame queue, a decode thread that paces, decodes and draws,
// the last picture for snapshots, stream audio and talk-back capture. An unpaced video frame that
// finds the port idle (nothing queued, nothing being decoded, not paused) is decoded and drawn on
// the thread that gives it, without a hand-off; everything else goes through the queue. Only one
// thread at a time uses the decoder and the renderer (`m_busy`).
class RivoVideoPlayer
{
public:
    static constexpr size_t kMaxQueuedFrames = 250;
    static constexpr int64_t kMaxQueuedBytes = 64LL * 1024 * 1024;

    RivoVideoPlayer(int32_t port, int mode);
    ~RivoVideoPlayer();
    RivoVideoPlayer(const RivoVideoPlayer &) = delete;
    RivoVideoPlayer &operator=(const RivoVideoPlayer &) = delete;

    // Stops the decode thread (joins it unless called from it).
    void shutdown();

    int inputFrame(const ST_AVFrameData &frame);
    int reset();
    int play(uint64_t window);
    int pause(bool paused);
    int stop();
    int setSpeed(float speed);
    int refresh();
    int setTargetRect(int x, int y, int w, int h);
    int setViewPort(const ST_RivoRect &rect);
    int zoomIn(int x, int y, int w, int h);
    int restoreVideo();
    int setSound(bool on);
    int setVolume(int volume);
    int snapshot(const char *path, const char *format);
    int setDecodeCallback(RivoDecodeCallBack callback, void *user);
    int setDecodeMode(int mode);
    int setDrawFlag(bool draw);
    int setStretch(bool stretch);
    int setUseTimeStamp(bool use);
    int setAutoResize(bool on);
    int setGridFlag(bool grid);
    int setLive(bool live);
    int setMaxDelay(int milliseconds);
    int currentTimeStamp(int64_t *timeStamp);
    int setFisheyeMountType(int type);
    int setFisheyeShowMode(int mode, bool wall);
    int setFisheyeParameters(const ST_FisheyeRectifyParam &param);
    int fisheyeParameters(ST_FisheyeRectifyParam *param);
    int setPanoShowMode(int mode);
    int setAutoCruise(bool on);
    int setMouseButton(int button, int action, double x, double y);
    int setMouseDrag(double x, double y);
    int setMouseScroll(double delta, double x, double y);
    RivoAudioCapture &audioCapture() { return m_capture; }

    // Frames decoded since the port was opened (tests and benchmarks).
    int64_t decodedCount() const;
    // Frames decoded, pictures drawn into the window, frames dropped (buffer full, waiting for
    // a key frame, cleared by a reset) since the port was opened.
    int statistics(int64_t *decoded, int64_t *drawn, int64_t *dropped) const;

private:
    struct BufferUnref
    {
        void operator()(AVBufferRef *buffer) const { av_buffer_unref(&buffer); }
    };
    struct QueuedFrame
    {
        ST_AVFrameData meta {};
        // The frame's bytes followed by the decoder's zero padding, so the decoder refers to
        // them instead of copying them again.
        std::unique_ptr<AVBufferRef, BufferUnref> buffer;
        size_t size = 0;
        const uint8_t *bytes() const { return buffer ? buffer->data : nullptr; }
    };
    struct Settings
    {
        uint64_t window = 0;
        bool playing = false;
        bool draw = true;
        bool grid = false; ///< time-slice grid: located pictures drawn at once, unpaced
        bool sound = false;
        int volume = 100;
        float speed = 1.0f;
        bool useTimeStamp = false;
        bool live = true;
        int maxDelayMs = 1000;
        RivoX11Renderer::Options render;
        RivoDecodeCallBack callback = nullptr;
        void *user = nullptr;
    };

    void run();
    // Decodes the frame on the calling thread when the port is idle and the frame needs no
    // pacing; kNotTaken when it has to go through the queue.
    static constexpr int kNotTaken = 1;
    int decodeOnCaller(const ST_AVFrameData &frame);
    void processFrame(const ST_AVFrameData &meta, const uint8_t *bytes, size_t size,
                      AVBufferRef *owner, const Settings &settings, uint64_t generation);
    // Draws the picture into the window; true when it was drawn.
    bool presentPicture(const AVFrame *picture, const Settings &settings);
    // A newer video frame is waiting in the queue (the picture in hand would be replaced at once).
    bool newerFrameWaiting() const;
    // Corrects a decoded picture for fisheye and four-eye ports and keeps it for snapshots; the
    // kept picture, valid on the decode thread until the next call (null when it failed).
    const AVFrame *correctPicture(const AVFrame *picture, int64_t timeStamp);
    // Turns a point of the window into a point of the corrected picture.
    void windowToPicture(double *x, double *y) const;
    int changedCorrection(int result);
    // Drops the waiting frames; the decoder starts afresh at the next key frame. Under the lock.
    void dropQueuedLocked();
    // Runs `change` on the settings under the lock; with `wake` the decode thread looks again.
    template<typename Change>
    int changeLocked(Change &&change, bool wake = false)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            change();
        }
        if (wake)
            m_cv.notify_all();
        return RIVO_OK;
    }
    bool waitUntilDue(int64_t timeStamp, int frameRate, const Settings &settings,
                      uint64_t generation);

    const int32_t m_port;
    const int m_mode;

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<QueuedFrame> m_queue;
    int64_t m_queuedBytes = 0;
    bool m_quit = false;
    bool m_paused = false;
    bool m_flush = false;
    bool m_redraw = false;
    bool m_needKeyFrame = true;
    // A thread holds the decoder and renderer (the decode thread or a feeding one).
    bool m_busy = false;
    std::thread::id m_callerDecoding; // the feeding thread decoding now, if any
    // When the last frame decoded on a feeding thread was done: a frame given right after it
    // means the feeder has more waiting, and those go through the queue, where the latest
    // picture wins.
    std::chrono::steady_clock::time_point m_callerDoneAt;
    uint64_t m_generation = 0;
    Settings m_settings;
    int64_t m_currentTimeStamp = 0;
    int64_t m_decoded = 0;
    int64_t m_drawn = 0;
    int64_t m_dropped = 0;
    int m_decodeMode = 0;
    bool m_autoResize = false;
    // Fisheye and four-eye correction (settings from any thread, pictures on the decode thread).
    RivoFisheyeCorrector m_corrector;

    // Pacing state (decode thread only).
    bool m_paceValid = false;
    bool m_paceLate = false; // the last paced picture came more than a frame late
    int64_t m_paceTimeStamp = 0;
    std::chrono::steady_clock::time_point m_paceDue;

    std::mutex m_pictureMutex;
    AVFrame *m_lastPicture = nullptr; // as decoded
    RivoRemapTable::FramePtr m_lastShown; // as corrected; null when shown unchanged

    // Whoever holds m_busy only.
    // The frame decoded on a feeding thread, padded for the decoder; reused while the decoder
    // holds no reference to it.
    std::unique_ptr<AVBufferRef, BufferUnref> m_callerBuffer;
    RivoVideoDecoder m_decoder;
    RivoX11Renderer m_renderer;
    RivoAudioOutput m_audioOutput;

    RivoAudioCapture m_capture;
    std::thread m_thread;
};
