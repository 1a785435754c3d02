#pragma once

// Start-up registration of the playback pieces: the playback video window for window type 2
// with the media layer's window table, and the meta-types the playback signals carry.
// Calling it again does no harm.
class PlaybackInstall
{
public:
    static void install();
};
