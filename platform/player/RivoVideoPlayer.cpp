#include "platform/player/RivoVideoPlayer.h"

#include "platform/player/RivoSnapshotWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <pthread.h>

namespace {
// A frame given sooner than this after the previous one was decoded on the feeding thread comes
// from a backlog (a burst, a feeder that fell behind).
constexpr std::chrono::milliseconds kBacklogGap(2);
} // namespace

RivoVideoPlayer::RivoVideoPlayer(int32_t port, int mode)
    : m_port(port)
    , m_mode(mode)
    , m_corrector(mode)
{
    m_thread = std::thread(&RivoVideoPlayer::run, this);
}

RivoVideoPlayer::~RivoVideoPlayer()
{
    shutdown();
    m_capture.stop();
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    av_frame_free(&m_lastPicture);
    m_lastShown.reset();
}

void RivoVideoPlayer::shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_cv.notify_all();
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id()) {
        m_thread.detach();
        return;
    }
    {
        // Called from the decode callback of a frame decoded on this thread: the decode thread
        // waits for that frame to finish, so it is joined later (by the destructor).
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_busy && m_callerDecoding == std::this_thread::get_id())
            return;
    }
    m_thread.join();
}

int RivoVideoPlayer::inputFrame(const ST_AVFrameData &frame)
{
    if (!frame.pData || frame.nDataLen <= 0 || frame.nDataLen > kMaxQueuedBytes)
        return RIVO_ERR_PARAM;
    const int inlineResult = decodeOnCaller(frame);
    if (inlineResult != kNotTaken)
        return inlineResult;
    // The copy is made before the queue is locked, so the decode thread never waits for it.
    QueuedFrame queued;
    queued.meta = frame;
    const size_t length = static_cast<size_t>(frame.nDataLen);
    queued.buffer.reset(av_buffer_alloc(length + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!queued.buffer)
        return RIVO_ERR_GENERAL;
    std::memcpy(queued.buffer->data, frame.pData, length);
    std::memset(queued.buffer->data + length, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    queued.size = length;
    queued.meta.pData = nullptr;

    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_quit)
        return RIVO_ERR_GENERAL;
    if (m_queue.size() >= kMaxQueuedFrames || m_queuedBytes + frame.nDataLen > kMaxQueuedBytes) {
        ++m_dropped;
        return RIVO_ERR_BUFFER_FULL;
    }
    const bool video = frame.nFrameKind != RIVO_FRAME_AUDIO;
    if (video && m_needKeyFrame) {
        // After an open or a reset the decoder can only start at a key frame.
        if (frame.nFrameType != RIVO_FRAMETYPE_KEY && frame.nCodecType != RIVO_CODEC_MJPEG) {
            ++m_dropped;
            return RIVO_OK;
        }
        m_needKeyFrame = false;
    }
    const bool wasEmpty = m_queue.empty();
    m_queuedBytes += frame.nDataLen;
    m_queue.push_back(std::move(queued));
    lock.unlock();
    // Only a thread waiting for frames needs waking: with frames already queued it is decoding,
    // paused or pacing a picture, and a wake-up there (every frame of paced playback) is wasted.
    if (wasEmpty)
        m_cv.notify_all();
    return RIVO_OK;
}

int RivoVideoPlayer::decodeOnCaller(const ST_AVFrameData &frame)
{
    if (frame.nFrameKind == RIVO_FRAME_AUDIO)
        return kNotTaken;
    std::unique_lock<std::mutex> lock(m_mutex);
    // Paced playback holds pictures until they are due: that waiting belongs to the decode
    // thread, never to the thread that gives the frames.
    const bool paced = m_settings.useTimeStamp && !m_settings.live && !m_settings.grid;
    if (m_quit || m_busy || m_paused || m_flush || m_redraw || !m_queue.empty() || paced)
        return kNotTaken;
    if (std::chrono::steady_clock::now() - m_callerDoneAt < kBacklogGap)
        return kNotTaken;
    if (m_needKeyFrame) {
        if (frame.nFrameType != RIVO_FRAMETYPE_KEY && frame.nCodecType != RIVO_CODEC_MJPEG)
            return kNotTaken; // dropped and counted by the queue's own check
        m_needKeyFrame = false;
    }
    m_busy = true;
    m_callerDecoding = std::this_thread::get_id();
    const Settings settings = m_settings;
    const uint64_t generation = m_generation;
    lock.unlock();

    int result = RIVO_OK;
    const size_t length = static_cast<size_t>(frame.nDataLen);
    const size_t padded = length + AV_INPUT_BUFFER_PADDING_SIZE;
    // The decoder lets go of a frame once it has read it, so one buffer serves all frames;
    // a new one only when it is too small or still referenced.
    if (!m_callerBuffer || !av_buffer_is_writable(m_callerBuffer.get()) ||
        static_cast<size_t>(m_callerBuffer->size) < padded)
        m_callerBuffer.reset(av_buffer_alloc(std::max<size_t>(padded, 64 * 1024)));
    if (m_callerBuffer) {
        std::memcpy(m_callerBuffer->data, frame.pData, length);
        std::memset(m_callerBuffer->data + length, 0, AV_INPUT_BUFFER_PADDING_SIZE);
        ST_AVFrameData meta = frame;
        meta.pData = nullptr;
        processFrame(meta, m_callerBuffer->data, length, m_callerBuffer.get(), settings,
                     generation);
    } else {
        result = RIVO_ERR_GENERAL;
    }

    lock.lock();
    m_busy = false;
    m_callerDecoding = std::thread::id();
    m_callerDoneAt = std::chrono::steady_clock::now();
    const bool pending = m_quit || m_flush || m_redraw || !m_queue.empty();
    lock.unlock();
    if (pending)
        m_cv.notify_all();
    return result;
}

void RivoVideoPlayer::dropQueuedLocked()
{
    m_queue.clear();
    m_queuedBytes = 0;
    m_flush = true;
    m_needKeyFrame = true;
    ++m_generation;
}

int RivoVideoPlayer::reset()
{
    return changeLocked([&] { dropQueuedLocked(); }, true);
}

int RivoVideoPlayer::play(uint64_t window)
{
    return changeLocked(
            [&] {
                m_settings.window = window;
                m_settings.playing = true;
                m_paused = false;
                m_redraw = true;
            },
            true);
}

int RivoVideoPlayer::pause(bool paused)
{
    return changeLocked(
            [&] {
                m_paused = paused;
                ++m_generation; // pacing starts afresh
            },
            true);
}

int RivoVideoPlayer::stop()
{
    return changeLocked(
            [&] {
                m_settings.playing = false;
                m_settings.window = 0;
                dropQueuedLocked();
            },
            true);
}

int RivoVideoPlayer::setSpeed(float speed)
{
    if (!std::isfinite(speed) || speed == 0.0f || std::fabs(speed) > 64.0f)
        return RIVO_ERR_PARAM;
    return changeLocked(
            [&] {
                m_settings.speed = speed;
                ++m_generation;
            },
            true);
}

int RivoVideoPlayer::refresh()
{
    return changeLocked([&] { m_redraw = true; }, true);
}

int RivoVideoPlayer::setTargetRect(int x, int y, int w, int h)
{
    if (w < 0 || h < 0)
        return RIVO_ERR_PARAM;
    return changeLocked(
            [&] {
                m_settings.render.target = RivoX11Renderer::Rect {x, y, w, h};
                m_redraw = true;
            },
            true);
}

int RivoVideoPlayer::setViewPort(const ST_RivoRect &rect)
{
    return setTargetRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

int RivoVideoPlayer::zoomIn(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return RIVO_ERR_PARAM;
    return changeLocked(
            [&] {
                m_settings.render.zoom = RivoX11Renderer::Rect {x, y, w, h};
                m_redraw = true;
            },
            true);
}

int RivoVideoPlayer::restoreVideo()
{
    return changeLocked(
            [&] {
                m_settings.render.zoom = RivoX11Renderer::Rect {};
                m_redraw = true;
            },
            true);
}

int RivoVideoPlayer::setSound(bool on)
{
    return changeLocked([&] { m_settings.sound = on; });
}

int RivoVideoPlayer::setVolume(int volume)
{
    if (volume < 0 || volume > 100)
        return RIVO_ERR_PARAM;
    return changeLocked([&] { m_settings.volume = volume; });
}

int RivoVideoPlayer::snapshot(const char *path, const char *format)
{
    if (!path || !*path)
        return RIVO_ERR_PARAM;
    const RivoSnapshotWriter::Format kind = RivoSnapshotWriter::formatFor(format, path);
    if (kind == RivoSnapshotWriter::Format::Unknown)
        return RIVO_ERR_PARAM;
    AVFrame *copy = av_frame_alloc();
    if (!copy)
        return RIVO_ERR_GENERAL;
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        // With no corrected picture kept, the decoded one was shown as it is.
        const AVFrame *shown = m_lastShown               ? m_lastShown.get()
                : m_lastPicture && m_lastPicture->buf[0] ? m_lastPicture
                                                         : nullptr;
        if (!shown || av_frame_ref(copy, shown) < 0) {
            av_frame_free(&copy);
            return RIVO_ERR_NO_PICTURE;
        }
    }
    const int result = RivoSnapshotWriter::write(copy, path, kind);
    av_frame_free(&copy);
    return result;
}

int RivoVideoPlayer::setDecodeCallback(RivoDecodeCallBack callback, void *user)
{
    return changeLocked([&] {
        m_settings.callback = callback;
        m_settings.user = user;
    });
}

int RivoVideoPlayer::setDecodeMode(int mode)
{
    // Hardware decoding is not available here; software decoding serves both modes.
    if (mode != 0 && mode != 1)
        return RIVO_ERR_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_decodeMode = mode;
    return RIVO_OK;
}

int RivoVideoPlayer::setDrawFlag(bool draw)
{
    return changeLocked([&] { m_settings.draw = draw; });
}

int RivoVideoPlayer::setStretch(bool stretch)
{
    return changeLocked(
            [&] {
                m_settings.render.stretch = stretch;
                m_redraw = true;
            },
            true);
}

int RivoVideoPlayer::setUseTimeStamp(bool use)
{
    return changeLocked([&] { m_settings.useTimeStamp = use; });
}

int RivoVideoPlayer::setAutoResize(bool on)
{
    return changeLocked([&] { m_autoResize = on; });
}

int RivoVideoPlayer::setGridFlag(bool grid)
{
    return changeLocked([&] { m_settings.grid = grid; });
}

int RivoVideoPlayer::setLive(bool live)
{
    return changeLocked([&] {
        m_settings.live = live;
        ++m_generation;
    });
}

int RivoVideoPlayer::setMaxDelay(int milliseconds)
{
    if (milliseconds < 0)
        return RIVO_ERR_PARAM;
    return changeLocked([&] { m_settings.maxDelayMs = milliseconds; });
}

int RivoVideoPlayer::currentTimeStamp(int64_t *timeStamp)
{
    if (!timeStamp)
        return RIVO_ERR_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    *timeStamp = m_currentTimeStamp;
    return RIVO_OK;
}

int RivoVideoPlayer::changedCorrection(int result)
{
    // A paused or still picture shows the new correction at once; while pictures keep coming
    // the next one shows it (a redraw then would only hold them up, e.g. during a drag).
    if (result != RIVO_OK)
        return result;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_paused && !m_queue.empty())
            return result;
        m_redraw = true;
    }
    m_cv.notify_all();
    return result;
}

int RivoVideoPlayer::setFisheyeMountType(int type)
{
    return changedCorrection(m_corrector.setMountType(type));
}

int RivoVideoPlayer::setFisheyeShowMode(int mode, bool wall)
{
    return changedCorrection(m_corrector.setShowMode(mode, wall));
}

int RivoVideoPlayer::setFisheyeParameters(const ST_FisheyeRectifyParam &param)
{
    return changedCorrection(m_corrector.setParameters(param));
}

int RivoVideoPlayer::fisheyeParameters(ST_FisheyeRectifyParam *param)
{
    if (!param)
        return RIVO_ERR_PARAM;
    *param = m_corrector.parameters();
    return RIVO_OK;
}

int RivoVideoPlayer::setPanoShowMode(int mode)
{
    return changedCorrection(m_corrector.setFourEyeMode(mode));
}

int RivoVideoPlayer::setAutoCruise(bool on)
{
    return m_corrector.setAutoCruise(on);
}

void RivoVideoPlayer::windowToPicture(double *x, double *y) const
{
    RivoX11Renderer::Options render;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        render = m_settings.render;
    }
    int w = 0, h = 0;
    m_corrector.outputSize(&w, &h);
    // Without a viewport the points are taken as points of the picture itself.
    if (render.target.isEmpty() || w <= 0 || h <= 0)
        return;
    double left = render.target.x, top = render.target.y;
    double width = render.target.w, height = render.target.h;
    if (!render.stretch) {
        const double scale = std::min(width / w, height / h);
        left += (width - w * scale) / 2;
        top += (height - h * scale) / 2;
        width = w * scale;
        height = h * scale;
    }
    *x = (*x - left) * w / width;
    *y = (*y - top) * h / height;
}

int RivoVideoPlayer::setMouseButton(int button, int action, double x, double y)
{
    windowToPicture(&x, &y);
    return changedCorrection(m_corrector.mouseButton(button, action, x, y));
}

int RivoVideoPlayer::setMouseDrag(double x, double y)
{
    windowToPicture(&x, &y);
    return changedCorrection(m_corrector.mouseDrag(x, y));
}

int RivoVideoPlayer::setMouseScroll(double delta, double x, double y)
{
    windowToPicture(&x, &y);
    return changedCorrection(m_corrector.mouseScroll(delta, x, y));
}

const AVFrame *RivoVideoPlayer::correctPicture(const AVFrame *picture, int64_t timeStamp)
{
    // The kept decoded picture, when it needs no correction, is also the one shown: no second
    // reference to it is made.
    const bool kept = picture == m_lastPicture;
    bool unchanged = false;
    RivoRemapTable::FramePtr shown =
            m_corrector.correct(*picture, timeStamp, kept ? &unchanged : nullptr);
    if (!shown && !unchanged)
        return nullptr;
    // Only this thread replaces the kept pictures, so they stay valid here until the next one.
    std::lock_guard<std::mutex> pictureLock(m_pictureMutex);
    m_lastShown = std::move(shown);
    return unchanged ? picture : m_lastShown.get();
}

int64_t RivoVideoPlayer::decodedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_decoded;
}

int RivoVideoPlayer::statistics(int64_t *decoded, int64_t *drawn, int64_t *dropped) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (decoded)
        *decoded = m_decoded;
    if (drawn)
        *drawn = m_drawn;
    if (dropped)
        *dropped = m_dropped;
    return RIVO_OK;
}

void RivoVideoPlayer::run()
{
    pthread_setname_np(pthread_self(), "rivo-player");
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit) {
        m_cv.wait(lock, [this] {
            return m_quit || (!m_busy && (m_flush || m_redraw || (!m_paused && !m_queue.empty())));
        });
        if (m_quit)
            break;
        m_busy = true;
        if (m_flush) {
            m_flush = false;
            m_paceValid = false;
            lock.unlock();
            m_decoder.flush();
            lock.lock();
            m_busy = false;
            continue;
        }
        if (m_redraw) {
            m_redraw = false;
            const Settings settings = m_settings;
            const int64_t timeStamp = m_currentTimeStamp;
            lock.unlock();
            AVFrame *copy = av_frame_alloc();
            bool have = false;
            {
                std::lock_guard<std::mutex> pictureLock(m_pictureMutex);
                have = copy && m_lastPicture && av_frame_ref(copy, m_lastPicture) == 0;
            }
            if (have) {
                if (const AVFrame *shown = correctPicture(copy, timeStamp)) {
                    m_renderer.wantFreshState();
                    presentPicture(shown, settings);
                }
            }
            av_frame_free(&copy);
            lock.lock();
            m_busy = false;
            continue;
        }
        QueuedFrame frame = std::move(m_queue.front());
        m_queue.pop_front();
        m_queuedBytes -= frame.meta.nDataLen;
        const Settings settings = m_settings;
        const uint64_t generation = m_generation;
        lock.unlock();
        processFrame(frame.meta, frame.bytes(), frame.size, frame.buffer.get(), settings,
                     generation);
        frame.buffer.reset();
        lock.lock();
        m_busy = false;
    }
    // A frame still being decoded on a feeding thread uses the renderer.
    m_cv.wait(lock, [this] { return !m_busy; });
    lock.unlock();
    m_renderer.detach();
    m_audioOutput.close();
}

bool RivoVideoPlayer::waitUntilDue(int64_t timeStamp, int frameRate, const Settings &settings,
                                   uint64_t generation)
{
    using namespace std::chrono;
    const auto now = steady_clock::now();
    const double speed = std::fabs(settings.speed) > 0.0f ? std::fabs(settings.speed) : 1.0;
    m_paceLate = false;
    if (!m_paceValid) {
        m_paceValid = true;
        m_paceTimeStamp = timeStamp;
        m_paceDue = now;
        return true;
    }
    int64_t step = std::llabs(timeStamp - m_paceTimeStamp);
    const int64_t nominal = 1000000 / std::max(1, frameRate);
    if (step > 2000000)
        step = nominal; // a jump (locate, loop): keep the frame rate
    m_paceTimeStamp = timeStamp;
    m_paceDue += microseconds(static_cast<int64_t>(step / speed));
    if (now - m_paceDue > seconds(1))
        m_paceDue = now; // far behind: start again from now
    m_paceLate = now - m_paceDue > microseconds(nominal);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cv.wait_until(lock, m_paceDue,
                    [this, generation] { return m_quit || m_generation != generation; });
    return !m_quit && m_generation == generation;
}

void RivoVideoPlayer::processFrame(const ST_AVFrameData &meta, const uint8_t *bytes, size_t size,
                                   AVBufferRef *owner, const Settings &settings,
                                   uint64_t generation)
{
    if (meta.nFrameKind == RIVO_FRAME_AUDIO) {
        if (settings.sound)
            m_audioOutput.play(bytes, size, meta.nCodecType, settings.volume);
        else
            m_audioOutput.close();
        return;
    }
    const int64_t area = static_cast<int64_t>(std::max(0, meta.nWidth)) * std::max(0, meta.nHeight);
    m_decoder.setFastHint(std::fabs(settings.speed) > 4.0f || area > 1920LL * 1080LL);
    const auto onPicture = [&](const RivoVideoDecoder::Picture &picture) {
        // Under load the latest picture wins: one that a newer frame waiting
        // in the queue would replace at once is decoded and counted, not drawn.
        // Paced playback keeps frames queued ahead on purpose, so there only a
        // late picture gives way.
        bool superseded = false;
        // A time-slice grid player is handed single located pictures: each is
        // drawn at once, never held back by the pace of a stream.
        if (settings.useTimeStamp && !settings.live && !settings.grid) {
            if (!waitUntilDue(picture.timeStamp, meta.nFrameRate, settings, generation))
                return;
            superseded = m_paceLate && newerFrameWaiting();
        } else {
            m_paceValid = false;
            superseded = newerFrameWaiting();
        }
        // The decoder's picture becomes the kept one (no new references to its planes): only this
        // thread replaces it, so it is used below without the lock.
        AVFrame *decoded = picture.frame;
        {
            std::lock_guard<std::mutex> pictureLock(m_pictureMutex);
            if (!m_lastPicture)
                m_lastPicture = av_frame_alloc();
            if (m_lastPicture) {
                av_frame_unref(m_lastPicture);
                av_frame_move_ref(m_lastPicture, picture.frame);
                decoded = m_lastPicture;
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_currentTimeStamp = picture.timeStamp;
            ++m_decoded;
        }
        const AVFrame *shown = correctPicture(decoded, picture.timeStamp);
        if (!shown)
            return;
        if (!superseded)
            presentPicture(shown, settings);
        if (settings.callback) {
            ST_DecodedFrameInfo info {};
            info.nWidth = shown->width;
            info.nHeight = shown->height;
            info.nTimeStamp = picture.timeStamp;
            info.nFrameType = picture.frameType;
            info.nCodecType = meta.nCodecType;
            info.nSequence = picture.sequence;
            settings.callback(m_port, picture.frameType, 0, &info, settings.user);
        }
    };
    // Handed on by reference: the lambda's captures would not fit the function object's own room,
    // which would take an allocation for every frame.
    m_decoder.decode(bytes, size, meta.nCodecType, meta.nTimeStamp, meta.nSequence, meta.nFrameType,
                     std::cref(onPicture), owner);
}

bool RivoVideoPlayer::newerFrameWaiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_queue.begin(), m_queue.end(), [](const QueuedFrame &queued) {
        return queued.meta.nFrameKind != RIVO_FRAME_AUDIO;
    });
}

bool RivoVideoPlayer::presentPicture(const AVFrame *picture, const Settings &settings)
{
    if (!settings.playing || !settings.draw || settings.window == 0) {
        if (m_renderer.window() != 0)
            m_renderer.detach();
        return false;
    }
    const uint32_t window = static_cast<uint32_t>(settings.window);
    if (m_renderer.window() != window &&
        (!RivoX11Renderer::displayAvailable() || m_renderer.attach(window) != RIVO_OK))
        return false;
    if (m_renderer.draw(picture, settings.render) != RIVO_OK)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_drawn;
    return true;
}
