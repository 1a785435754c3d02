#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct _snd_pcm;

// Plays G.711 audio frames of a stream through ALSA (8 kHz mono). Never blocks: when the
// device buffer is full the rest of a frame is dropped. Without a device nothing is played.
class RivoAudioOutput
{
public:
    RivoAudioOutput() = default;
    ~RivoAudioOutput();
    RivoAudioOutput(const RivoAudioOutput &) = delete;
    RivoAudioOutput &operator=(const RivoAudioOutput &) = delete;

    void play(const uint8_t *data, size_t length, int codecType, int volume);
    void close();

private:
    bool open();

    _snd_pcm *m_pcm = nullptr;
    bool m_failed = false; // opening failed once: do not retry until closed
    std::vector<int16_t> m_samples;
};
