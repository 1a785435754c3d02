#pragma once

#include "platform/mediasynth/MediaSynthStream.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Plays a synthetic stream out in real time on its own thread: live video, playback of a time
// range (with pause, continue, locate, drag, speed, step and grid locate) and download of a time
// range. Frames go to the frame sink; the end of a range goes to the event sink as -5019
// (playback) or -5020 (download). A download ends there; a playback stays open and plays on
// after a locate back into its range.
class MediaSynthPlayout
{
public:
    enum class Kind { Live, Playback, Download };

    // Playback control codes.
    enum Control {
        CtrlPause = 12,
        CtrlContinue = 13,
        CtrlLocate = 14,
        CtrlDrag = 15,
        CtrlSpeed = 16,
        CtrlSpeedReverse = 17,
        CtrlStep = 18,
        CtrlResume = 19,
        CtrlGridLocate = 20,
    };
    static constexpr int kEventPlaybackEnd = -5019;
    static constexpr int kEventDownloadEnd = -5020;
    static constexpr int kErrorBadControl = -5013;
    static constexpr int kErrorBadTime = -5014;

    // A frame sink returns false when the receiver is gone; the playout then ends quietly.
    using FrameSink = std::function<bool(const MediaSynthStream::Packet &)>;
    using EventSink = std::function<void(int code)>;

    // Live: origin is the current time. Playback/Download: frames from startUs to endUs,
    // beginning at playFromUs (0 or outside the range: at startUs).
    MediaSynthPlayout(std::shared_ptr<const MediaSynthClip> clip, Kind kind, int64_t startUs = 0,
                      int64_t endUs = 0, int64_t playFromUs = 0);
    ~MediaSynthPlayout();
    MediaSynthPlayout(const MediaSynthPlayout &) = delete;
    MediaSynthPlayout &operator=(const MediaSynthPlayout &) = delete;

    void start(FrameSink frames, EventSink events);
    void stop();

    // A playback control; timeUs for continue, locate, drag and grid locate (0: none).
    // Returns 0 or a negative error code.
    int control(int code, int speedIndex, int64_t timeUs);

    // Speed factor of a speed index: 0 1/8, 1 1/4, 2 1/2, 3 1, 4 2, 5 4, 6 8, 7 16, 8 32,
    // 9 -2, 10 -4, 11 -8, 12 -16, 13 -32; anything else 1.
    static double speedFactor(int index);
    // Now as the platform's times count: the local date and time fields read as UTC, in
    // microseconds (the scale of recorded time stamps and of the times the client shows).
    static int64_t wallClockUs();
    // A live frame's time stamp is the wall clock when it leaves: the frames keep their even
    // spacing while they are this close to it, and are set back on it past that (after a
    // stall, or when the clock was set).
    static constexpr int64_t kLiveSlackUs = 500000;
    // Download pace as a multiple of real time (default 16).
    void setDownloadFactor(double factor);

    Kind kind() const { return m_kind; }
    bool finished() const;

private:
    void run();
    bool sendOne(MediaSynthStream::Packet packet);
    // The live stamp of a frame the stream stamped `streamUs`.
    int64_t liveStamp(int64_t streamUs);

    const Kind m_kind;
    const int64_t m_start;
    const int64_t m_end;
    MediaSynthStream m_stream;

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_quit = false;
    // Set before stop() waits for the lock, which the thread holds while it waits for an
    // interval to be encoded: that wait then gives up.
    std::atomic<bool> m_stopping {false};
    bool m_paused = false;
    bool m_stepMode = false;
    int m_stepsPending = 0;
    bool m_gridPending = false;
    double m_factor = 1.0;
    double m_downloadFactor = 16.0;
    bool m_repace = false;
    bool m_finished = false;
    int64_t m_liveShiftUs = 0; // live: added to the stream's stamps
    int64_t m_lastLiveUs = 0;
    FrameSink m_frames;
    EventSink m_events;
    std::thread m_thread;
};
