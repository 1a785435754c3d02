#pragma once

#include <string>

// ALSA device names and quiet error reporting shared by audio output and capture.
class RivoAudioDevice
{
public:
    // Device names: RIVO_AUDIO_PLAYBACK_DEVICE / RIVO_AUDIO_CAPTURE_DEVICE, else "default".
    static std::string playbackDevice();
    static std::string captureDevice();
    // Keeps ALSA from printing its own errors to stderr (no device is a normal case here).
    static void silenceLibraryErrors();
    static constexpr unsigned kSampleRate = 8000;
};
