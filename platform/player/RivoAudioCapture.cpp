/*
 * Captures microphone audio on a thread of its own and hands it to a callback as G.711 frames.
 * start opens the ALSA device and passes the handle to run, which reads, encodes, delivers and
 * paces until stop raises m_stop, then closes the handle itself. The callback and encoder type are
 * shared with the setters under m_mutex, while the start and stop flags are atomics.
 */
#include "platform/player/RivoAudioCapture.h"

#include "platform/player/RivoAudioDevice.h"
#include "platform/player/RivoG711.h"

#include <alsa/asoundlib.h>

#include <chrono>
#include <vector>

RivoAudioCapture::~RivoAudioCapture()
{
    stop();
}

void RivoAudioCapture::setCallback(RivoAudioCaptureCallBack callback, void *user)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callback = callback;
    m_user = user;
}

int RivoAudioCapture::setEncoderType(int type)
{
    // A change during capture takes effect with the next frame, because run reads the type afresh
    // for each one.
    if (type != RIVO_AUDIO_ENC_G711A && type != RIVO_AUDIO_ENC_G711U)
        return RIVO_ERR_NOT_SUPPORTED;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_encoderType = type;
    return RIVO_OK;
}

int RivoAudioCapture::setStreamFormat(int format)
{
    if (format < 0)
        return RIVO_ERR_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_streamFormat = format;
    return RIVO_OK;
}

int RivoAudioCapture::start(int32_t port)
{
    if (m_running.load())
        return RIVO_ERR_AUDIO_BUSY;
    // A thread that ended by itself after a device error is still joinable, and assigning a new
    // std::thread over it would terminate the process.
    if (m_thread.joinable())
        m_thread.join();
    RivoAudioDevice::silenceLibraryErrors();
    snd_pcm_t *pcm = nullptr;
    if (snd_pcm_open(&pcm, RivoAudioDevice::captureDevice().c_str(), SND_PCM_STREAM_CAPTURE, 0) < 0)
        return RIVO_ERR_AUDIO_DEVICE;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                           RivoAudioDevice::kSampleRate, 1, 200000) < 0) {
        snd_pcm_close(pcm);
        return RIVO_ERR_AUDIO_DEVICE;
    }
    // Both flags are set before the thread exists: a stale m_stop would end run at once, and a
    // later m_running = true could overwrite the false that run leaves on exit.
    m_stop = false;
    m_running = true;
    m_thread = std::thread(&RivoAudioCapture::run, this, static_cast<void *>(pcm), port);
    return RIVO_OK;
}

int RivoAudioCapture::stop()
{
    m_stop = true;
    if (m_thread.joinable()) {
        // A callback that calls stop runs on the capture thread, which cannot join itself.
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
    m_running = false;
    return RIVO_OK;
}

void RivoAudioCapture::run(void *pcmHandle, int32_t port)
{
    snd_pcm_t *pcm = static_cast<snd_pcm_t *>(pcmHandle);
    const size_t samplesPerFrame = RivoAudioDevice::kSampleRate / 25; // 40 ms
    const auto framePeriod = std::chrono::milliseconds(40);
    std::vector<int16_t> samples(samplesPerFrame);
    std::vector<uint8_t> encoded(samplesPerFrame);
    int32_t sequence = 0;
    auto due = std::chrono::steady_clock::now();
    while (!m_stop.load()) {
        snd_pcm_sframes_t got = snd_pcm_readi(pcm, samples.data(), samplesPerFrame);
        if (got < 0) {
            // Recovery handles overruns, suspends and interrupted calls; other errors end the
            // capture.
            if (snd_pcm_recover(pcm, static_cast<int>(got), 1) < 0)
                break;
            continue;
        }
        if (got == 0)
            continue;
        // The settings are copied so that the callback runs without the lock and may call the
        // setters without deadlock.
        RivoAudioCaptureCallBack callback;
        void *user;
        bool ulaw;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            callback = m_callback;
            user = m_user;
            ulaw = m_encoderType == RIVO_AUDIO_ENC_G711U;
        }
        RivoG711::encode(samples.data(), static_cast<size_t>(got), ulaw, encoded.data());
        if (callback) {
            ST_AVFrameData frame {};
            frame.nFrameKind = RIVO_FRAME_AUDIO;
            frame.nCodecType = ulaw ? RIVO_CODEC_G711U : RIVO_CODEC_G711A;
            frame.nSequence = sequence++;
            frame.nTimeStamp = std::chrono::duration_cast<std::chrono::microseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
            // The buffer is overwritten by the next frame, so the data holds only during the call.
            frame.pData = encoded.data();
            frame.nDataLen = got;
            frame.nFrameRate = 25;
            frame.nWord56 = 1;
            callback(port, &frame, user);
        }
        // Devices that deliver faster than real time (e.g. a null device) are held to it.
        due += framePeriod * got / static_cast<snd_pcm_sframes_t>(samplesPerFrame);
        const auto now = std::chrono::steady_clock::now();
        // A short read advances the clock in proportion: 160 of 320 samples add 20 ms. After
        // falling more than a second behind, the schedule restarts from now instead of rushing to
        // catch up.
        if (due > now)
            std::this_thread::sleep_for(due - now);
        else if (now - due > std::chrono::seconds(1))
            due = now;
    }
    snd_pcm_close(pcm);
    m_running = false;
}
