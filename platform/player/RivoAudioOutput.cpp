/*
 * Decodes G.711 frames to 16-bit samples, scales them and writes them to a non-blocking ALSA
 * device that the first playable frame opens. A failed opening is remembered until close, so later
 * frames return early.
 */
#include "platform/player/RivoAudioOutput.h"

#include "platform/player/RivoAudioDevice.h"
#include "platform/player/RivoG711.h"
#include "platform/playerapi/RivoPlayerSDK.h"

#include <alsa/asoundlib.h>

RivoAudioOutput::~RivoAudioOutput()
{
    close();
}

bool RivoAudioOutput::open()
{
    if (m_pcm)
        return true;
    if (m_failed)
        return false;
    RivoAudioDevice::silenceLibraryErrors();
    snd_pcm_t *pcm = nullptr;
    if (snd_pcm_open(&pcm, RivoAudioDevice::playbackDevice().c_str(), SND_PCM_STREAM_PLAYBACK,
                     SND_PCM_NONBLOCK) < 0) {
        m_failed = true;
        return false;
    }
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                           RivoAudioDevice::kSampleRate, 1, 300000) < 0) {
        snd_pcm_close(pcm);
        m_failed = true;
        return false;
    }
    m_pcm = pcm;
    return true;
}

void RivoAudioOutput::close()
{
    if (m_pcm) {
        // Drop discards queued sound instead of waiting for it to play out.
        snd_pcm_drop(m_pcm);
        snd_pcm_close(m_pcm);
        m_pcm = nullptr;
    }
    m_failed = false;
}

void RivoAudioOutput::play(const uint8_t *data, size_t length, int codecType, int volume)
{
    if (!data || length == 0 || (codecType != RIVO_CODEC_G711A && codecType != RIVO_CODEC_G711U))
        return;
    if (!open())
        return;
    // G.711 holds one sample per byte, so the byte count is also the sample count.
    m_samples.resize(length);
    RivoG711::decode(data, length, codecType == RIVO_CODEC_G711U, m_samples.data());
    // 100 and above leave the samples untouched, 50 halves them and negative values mute.
    if (volume < 100) {
        const int v = volume < 0 ? 0 : volume;
        for (int16_t &s : m_samples)
            s = static_cast<int16_t>(s * v / 100);
    }
    snd_pcm_sframes_t written = snd_pcm_writei(m_pcm, m_samples.data(), m_samples.size());
    // A full buffer (-EAGAIN) needs no recovery. After an underrun the device is made ready again,
    // but this frame is not rewritten.
    if (written < 0 && written != -EAGAIN)
        snd_pcm_recover(m_pcm, static_cast<int>(written), 1);
}
