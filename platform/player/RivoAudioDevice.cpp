/*
 * Picks ALSA device names from the environment and replaces ALSA's process-wide error handler with
 * one that prints nothing.
 */
#include "platform/player/RivoAudioDevice.h"

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <mutex>

namespace {
void rivoAudioQuietHandler(const char *, int, const char *, int, const char *, ...) { }

std::string rivoAudioDeviceFromEnv(const char *name)
{
    const char *value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return (value && *value) ? std::string(value) : std::string("default");
}
} // namespace

std::string RivoAudioDevice::playbackDevice()
{
    return rivoAudioDeviceFromEnv("RIVO_AUDIO_PLAYBACK_DEVICE");
}

std::string RivoAudioDevice::captureDevice()
{
    return rivoAudioDeviceFromEnv("RIVO_AUDIO_CAPTURE_DEVICE");
}

void RivoAudioDevice::silenceLibraryErrors()
{
    // Playback and capture may both get here, from different threads; the handler is installed
    // once.
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&rivoAudioQuietHandler); });
}
