#pragma once
// Device-parameter answers that depend on the channel asked about: the encoding of its three
// streams (what the media server streams for it) and whether it carries audio.

class PlatformServer;

class DevParamHandlers
{
public:
    static void install(PlatformServer &server);

    /// Video codec number of every synthetic stream (H.264).
    static constexpr int VideoCodecH264 = 1;
    /// Audio codec numbers of the cameras with audio.
    static constexpr int AudioCodecG711A = 102;
    static constexpr int AudioCodecG711U = 103;
    /// Frame rate of every synthetic stream.
    static constexpr int StreamFrameRate = 25;

    /// True for device types whose cameras have a microphone.
    static bool hasAudio(int deviceType);
};
