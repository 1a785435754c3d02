#pragma once

#include "platform/playerapi/RivoPlayerSDK.h"

#include <atomic>
#include <mutex>
#include <thread>

// Talk-back capture: reads 8 kHz mono audio from ALSA on its own thread, encodes it as
// G.711 and hands every 40 ms frame to the capture callback.
class RivoAudioCapture
{
public:
    RivoAudioCapture() = default;
    ~RivoAudioCapture();
    RivoAudioCapture(const RivoAudioCapture &) = delete;
    RivoAudioCapture &operator=(const RivoAudioCapture &) = delete;

    void setCallback(RivoAudioCaptureCallBack callback, void *user);
    int setEncoderType(int type);
    int setStreamFormat(int format);
    // RIVO_ERR_AUDIO_DEVICE when no capture device can be opened.
    int start(int32_t port);
    int stop();
    bool isRunning() const { return m_running.load(); }

private:
    void run(void *pcm, int32_t port);

    std::mutex m_mutex;
    RivoAudioCaptureCallBack m_callback = nullptr;
    void *m_user = nullptr;
    int m_encoderType = RIVO_AUDIO_ENC_G711A;
    int m_streamFormat = 1;
    std::atomic<bool> m_running {false};
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};
