/*
 * Sends a clip's frames to a sink from a thread of its own, at the pace of live video, playback or
 * download. run() takes packets from m_stream and waits until the next is due; control() changes
 * the shared state under m_mutex and sets m_repace to wake it. Both sinks are called with the
 * mutex released. Live frames are stamped near the wall clock, while recordings end at their time
 * bounds. stop(), also called by the destructor, ends the thread.
 */
#include "platform/mediasynth/MediaSynthPlayout.h"

#include <QDateTime>

#include <chrono>
#include <cmath>
#include <cstdlib>

int64_t MediaSynthPlayout::wallClockUs()
{
    // offsetFromUtc() is in seconds. At 12:00 UTC in a zone two hours ahead, 7200 s are added and
    // the result reads 14:00 as UTC.
    const QDateTime now = QDateTime::currentDateTime();
    return (now.toMSecsSinceEpoch() + qint64(now.offsetFromUtc()) * 1000) * 1000;
}

double MediaSynthPlayout::speedFactor(int index)
{
    static const double factors[14] = {0.125, 0.25, 0.5, 1, 2, 4, 8, 16, 32, -2, -4, -8, -16, -32};
    return (index >= 0 && index < 14) ? factors[index] : 1.0;
}

MediaSynthPlayout::MediaSynthPlayout(std::shared_ptr<const MediaSynthClip> clip, Kind kind,
                                     int64_t startUs, int64_t endUs, int64_t playFromUs)
    : m_kind(kind)
    , m_start(kind == Kind::Live ? wallClockUs() : startUs)
    , m_end(kind == Kind::Live ? INT64_MAX : endUs)
    , m_stream(std::move(clip), kind == Kind::Live ? m_start : startUs)
{
    m_stream.setClockFollowsTime(kind != Kind::Live);
    m_stream.setWanted([this] { return !m_stopping.load(); });
    // Half a key interval is added so that the key frame before the sum is the one nearest to the
    // target: with 50 frames at 25 fps it is 1 s, so 3.2 s after the start becomes 4.2 s and lands
    // on 4 s.
    if (kind != Kind::Live && playFromUs > startUs && playFromUs < endUs)
        m_stream.seek(playFromUs +
                      m_stream.clip().params().keyInterval * m_stream.clip().frameDurationUs() / 2);
}

MediaSynthPlayout::~MediaSynthPlayout()
{
    stop();
}

void MediaSynthPlayout::setDownloadFactor(double factor)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_downloadFactor = factor > 0 ? factor : 16.0;
}

bool MediaSynthPlayout::finished() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_finished;
}

void MediaSynthPlayout::start(FrameSink frames, EventSink events)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A finished thread stays joinable until stop() joins it, so a second start() does nothing.
    if (m_thread.joinable())
        return;
    m_frames = std::move(frames);
    m_events = std::move(events);
    m_thread = std::thread(&MediaSynthPlayout::run, this);
}

void MediaSynthPlayout::stop()
{
    // Set before locking: run() holds m_mutex while it fetches frames, and the callback given to
    // m_stream reads this flag without that lock.
    m_stopping = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_cv.notify_all();
    if (m_thread.joinable()) {
        // A sink may call stop() on the playout thread, which can't join itself.
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
}

int MediaSynthPlayout::control(int code, int speedIndex, int64_t timeUs)
{
    if (m_kind == Kind::Live)
        return kErrorBadControl;
    std::lock_guard<std::mutex> lock(m_mutex);
    const int64_t half =
            m_stream.clip().params().keyInterval * m_stream.clip().frameDurationUs() / 2;
    switch (code) {
    case CtrlPause:
        m_paused = true;
        break;
    case CtrlContinue:
        m_paused = false;
        m_stepMode = false;
        break;
    case CtrlLocate:
    case CtrlDrag:
    case CtrlGridLocate:
        if (timeUs < m_start || timeUs > m_end)
            return kErrorBadTime;
        // The key frame nearest to the target, so play resumes within one key interval / 2.
        m_stream.seek(timeUs + half);
        // Near the end rounding up can pass m_end: with key frames every 2 s and an end at 9.5 s,
        // a target of 9.2 s would go to 10 s, so the key frame before it is taken, 8 s.
        if (m_stream.timeOf(m_stream.position()) > m_end)
            m_stream.seek(timeUs);
        // One frame is still sent while paused, to show the new position.
        m_gridPending = code == CtrlGridLocate;
        if (m_gridPending)
            m_paused = true;
        break;
    case CtrlSpeed:
    case CtrlSpeedReverse:
        if (speedIndex < 0 || speedIndex > 13)
            return kErrorBadControl;
        m_factor = speedFactor(speedIndex);
        if ((m_factor < 0) != m_stream.reverse()) {
            // Reverse play shows key frames only: start at the key frame at or before the cursor.
            m_stream.seek(m_stream.timeOf(m_stream.position()));
            m_stream.setReverse(m_factor < 0);
        }
        m_stepMode = false;
        break;
    case CtrlStep:
        m_stepMode = true;
        m_paused = false;
        ++m_stepsPending;
        break;
    case CtrlResume:
        m_stepMode = false;
        m_paused = false;
        m_stepsPending = 0;
        break;
    default:
        return kErrorBadControl;
    }
    // Wakes run() and makes it pace from now; the error returns above leave play undisturbed.
    m_repace = true;
    m_cv.notify_all();
    return 0;
}

int64_t MediaSynthPlayout::liveStamp(int64_t streamUs)
{
    const int64_t wall = wallClockUs();
    // The shift maps stream time to the wall clock and stays fixed while the two agree within
    // kLiveSlackUs, so the stamps keep the stream's own spacing.
    int64_t stamp = streamUs + m_liveShiftUs;
    if (std::llabs(stamp - wall) > kLiveSlackUs) {
        m_liveShiftUs += wall - stamp;
        stamp = wall;
    }
    // Never back in time, whatever the clock did.
    if (m_lastLiveUs != 0 && stamp <= m_lastLiveUs)
        stamp = m_lastLiveUs + 1;
    m_lastLiveUs = stamp;
    return stamp;
}

bool MediaSynthPlayout::sendOne(MediaSynthStream::Packet packet)
{
    return m_frames ? m_frames(packet) : true;
}

void MediaSynthPlayout::run()
{
    using Clock = std::chrono::steady_clock;
    std::unique_lock<std::mutex> lock(m_mutex);
    Clock::time_point due = Clock::now();
    int endEvent = 0;
    // A recording played to its end (or back to its start) says so once and stays open, as a
    // recorder's stream does: a seek back into it plays on. False once the stream is closed.
    const auto restAtEnd = [&] {
        // The sink is copied and called unlocked, so it may itself call control(). A control
        // arriving meanwhile sets m_repace, and the wait below returns at once.
        EventSink events = m_events;
        lock.unlock();
        if (events)
            events(kEventPlaybackEnd);
        lock.lock();
        m_cv.wait(lock, [this] { return m_quit || m_repace; });
        m_repace = false;
        due = Clock::now();
        return !m_quit;
    };
    while (!m_quit) {
        const bool grid = m_gridPending;
        const bool stepping = m_stepMode && !grid;
        if (!grid && (m_paused || (stepping && m_stepsPending == 0))) {
            m_cv.wait(lock, [this] { return m_quit || m_repace; });
            m_repace = false;
            due = Clock::now();
            continue;
        }
        if (m_repace) {
            m_repace = false;
            due = Clock::now();
        }
        const MediaSynthStream::Packet peeked = m_stream.peek();
        const bool reverse = m_stream.reverse();
        if (m_kind != Kind::Live &&
            (peeked.timeStampUs > m_end || (reverse && peeked.timeStampUs < m_start))) {
            if (m_kind == Kind::Playback) {
                if (restAtEnd())
                    continue;
                break;
            }
            endEvent = kEventDownloadEnd;
            break;
        }
        if (!grid && !stepping) {
            m_cv.wait_until(lock, due, [this] { return m_quit || m_repace; });
            if (m_quit)
                break;
            // A control may have moved the cursor or turned play around, so the peeked packet is
            // looked up anew.
            if (m_repace)
                continue;
        }
        const bool lastReverse = reverse && m_stream.position() == 0;
        MediaSynthStream::Packet packet = m_stream.next();
        if (m_kind == Kind::Live)
            packet.timeStampUs = liveStamp(packet.timeStampUs);
        if (grid) {
            m_gridPending = false;
        } else if (stepping) {
            --m_stepsPending;
        }
        const double factor = m_kind == Kind::Download
                ? m_downloadFactor
                : (m_kind == Kind::Live ? 1.0 : std::fabs(m_factor));
        const int64_t frameUs = m_stream.clip().frameDurationUs();
        // Reverse play sends key frames only, so one covers a whole interval: 50 frames of 40 ms
        // are 2 s, which at factor -4 means a frame every 500 ms.
        const int64_t mediaUs = reverse ? frameUs * m_stream.clip().params().keyInterval : frameUs;
        // due grows from its own last value, so small delays don't add up; more than 2 s behind,
        // it starts again from now rather than sending a burst.
        due += std::chrono::microseconds(static_cast<int64_t>(mediaUs / factor));
        if (Clock::now() - due > std::chrono::seconds(2))
            due = Clock::now();
        lock.unlock();
        const bool delivered = sendOne(packet);
        lock.lock();
        if (!delivered) {
            m_finished = true;
            return;
        }
        if (lastReverse && m_kind == Kind::Playback) {
            if (restAtEnd())
                continue;
            break;
        }
        if (lastReverse && m_kind == Kind::Download) {
            endEvent = kEventDownloadEnd;
            break;
        }
    }
    // Set before the event goes out, so a sink asking finished() gets true.
    m_finished = true;
    EventSink events = m_events;
    lock.unlock();
    if (endEvent != 0 && events)
        events(endEvent);
}
