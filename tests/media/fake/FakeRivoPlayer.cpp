// A stand-in for the player library in the media tests: every entry point counts its calls and
// returns a result the test chose (0 by default). The MP4 calls write the frame bytes into the
// named file, so names and sizes can be checked. Loaded through RIVO_PLAYER_SDK_PATH.
#include "platform/playerapi/RivoPlayerSDK.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#define FAKE_API extern "C" __attribute__((visibility("default")))

namespace {
// Guards the three maps and g_nextHandle. Callbacks run without it, so a callback may call the
// player functions again without deadlock.
std::mutex g_mutex;
std::map<std::string, int> g_results;
std::map<std::string, int> g_calls;
std::map<int32_t, FILE *> g_files;
int32_t g_nextHandle = 1;
RivoAudioCaptureCallBack g_capture = nullptr;
void *g_captureUser = nullptr;
std::atomic<RivoDecodeCallBack> g_decoded {nullptr};
std::atomic<void *> g_decodedUser {nullptr};

// Takes g_mutex itself, and std::mutex is not recursive, so an entry point must call this before
// it locks. The first call of a name creates its counter at 0 and raises it to 1.
int enter(const char *name)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_calls[name];
    const auto it = g_results.find(name);
    return it == g_results.end() ? 0 : it->second;
}
} // namespace

FAKE_API void FakePlayer_SetResult(const char *name, int result)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_results[name] = result;
}

FAKE_API int FakePlayer_Calls(const char *name)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_calls.find(name);
    return it == g_calls.end() ? 0 : it->second;
}

// Forgets only results and counts. Installed callbacks, open files and the handle counter stay, so
// a handle opened earlier can still be written and closed.
FAKE_API void FakePlayer_Clear()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_results.clear();
    g_calls.clear();
}

/// Delivers one captured audio frame to the installed capture callback.
FAKE_API void FakePlayer_Capture(const ST_AVFrameData *frame)
{
    if (g_capture)
        g_capture(1, frame, g_captureUser);
}

/// Reports one decoded picture of the given time (microseconds) to the installed decode callback,
/// on the calling thread, as the player does on the thread that decoded it.
FAKE_API void FakePlayer_Decoded(int64_t timeStampUs)
{
    // Loaded once, so the pointer that was tested is the one that gets called even if another
    // thread replaces it in between.
    const RivoDecodeCallBack callBack = g_decoded.load();
    if (!callBack)
        return;
    ST_DecodedFrameInfo picture {};
    picture.nTimeStamp = timeStampUs;
    // 7 is the port Player_OpenStream hands out, so the receiver can match the picture to its
    // stream.
    callBack(7, RIVO_FRAME_VIDEO, 0, &picture, g_decodedUser.load());
}

// The port is written even when the chosen result is an error, and every stream gets the same one.
FAKE_API int Player_OpenStream(int32_t *port, int32_t, int32_t, int32_t)
{
    *port = 7;
    return enter("Player_OpenStream");
}
FAKE_API int Player_CloseStream(int32_t)
{
    return enter("Player_CloseStream");
}
FAKE_API int Player_InputAVFrame(int32_t, const ST_AVFrameData *)
{
    return enter("Player_InputAVFrame");
}
FAKE_API int Player_Reset(int32_t)
{
    return enter("Player_Reset");
}
FAKE_API int Player_Play(int32_t, uint32_t, uint32_t)
{
    return enter("Player_Play");
}
FAKE_API int Player_SetDecodeMode(int32_t, int32_t)
{
    return enter("Player_SetDecodeMode");
}
FAKE_API int Player_Stop(int32_t)
{
    return enter("Player_Stop");
}
FAKE_API int Player_SetUseTimeStamp(int32_t, int32_t)
{
    return enter("Player_SetUseTimeStamp");
}
FAKE_API int Player_SetAutoResizeFlag(int32_t, int32_t)
{
    return enter("Player_SetAutoResizeFlag");
}
FAKE_API int Player_SetLivePlayFlag(int32_t, int32_t)
{
    return enter("Player_SetLivePlayFlag");
}
FAKE_API int Player_SetMaxDelayTime(int32_t, int32_t)
{
    return enter("Player_SetMaxDelayTime");
}
FAKE_API int Player_SetDecodeCallBack(int32_t, RivoDecodeCallBack callBack, void *user)
{
    // The user pointer is stored first: a thread that already sees the new callback then also sees
    // the pointer that belongs to it.
    g_decodedUser = user;
    g_decoded = callBack;
    return enter("Player_SetDecodeCallBack");
}
FAKE_API int Player_PlaySound(int32_t)
{
    return enter("Player_PlaySound");
}
FAKE_API int Player_StopSound(int32_t)
{
    return enter("Player_StopSound");
}
FAKE_API int AudioCapture_Start(int32_t)
{
    return enter("AudioCapture_Start");
}
FAKE_API int AudioCapture_Stop(int32_t)
{
    return enter("AudioCapture_Stop");
}
FAKE_API int AudioCapture_SetCallback(int32_t, RivoAudioCaptureCallBack callBack, void *user)
{
    g_capture = callBack;
    g_captureUser = user;
    return enter("AudioCapture_SetCallback");
}
FAKE_API int AudioCapture_SetEncoderType(int32_t, int32_t)
{
    return enter("AudioCapture_SetEncoderType");
}
FAKE_API int AudioCapture_SetStreamFormat(int32_t, int32_t)
{
    return enter("AudioCapture_SetStreamFormat");
}
FAKE_API int MP4Package_Open(int32_t *handle, const char *fileName)
{
    // A chosen error returns before the file is created and leaves *handle as it was; the call is
    // still counted.
    const int rc = enter("MP4Package_Open");
    if (rc != 0)
        return rc;
    FILE *file = std::fopen(fileName, "wb");
    if (!file)
        return RIVO_ERR_FILE;
    std::lock_guard<std::mutex> lock(g_mutex);
    *handle = g_nextHandle++;
    // Handles start at 1 and are not reused after a close: open, close, open gives 1 and then 2.
    g_files[*handle] = file;
    return 0;
}
FAKE_API int MP4Package_Write(int32_t handle, const ST_AVFrameData *frame)
{
    const int rc = enter("MP4Package_Write");
    if (rc != 0)
        return rc;
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_files.find(handle);
    if (it == g_files.end())
        return RIVO_ERR_MP4_HANDLE;
    // Only the raw bytes are written, with no container around them, so frames of 100 and 50 bytes
    // give a file of 150 bytes once it is closed.
    std::fwrite(frame->pData, 1, size_t(frame->nDataLen), it->second);
    return 0;
}
FAKE_API int MP4Package_Close(int32_t handle)
{
    // Unlike open and write, a chosen error does not return early: the file is closed and
    // forgotten first, then the error is returned. For an unknown or already closed handle
    // RIVO_ERR_MP4_HANDLE replaces the chosen result.
    const int rc = enter("MP4Package_Close");
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_files.find(handle);
    if (it == g_files.end())
        return RIVO_ERR_MP4_HANDLE;
    std::fclose(it->second);
    g_files.erase(it);
    return rc;
}
