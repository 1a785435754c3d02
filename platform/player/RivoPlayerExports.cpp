// The exported C entry points: each finds the port's player and forwards the call.
#include "platform/player/RivoMp4Package.h"
#include "platform/player/RivoPlayerRegistry.h"
#include "platform/player/RivoVideoPlayer.h"

#include <cstring>

// Returns from the enclosing function on both paths, so nothing after it runs and argument checks
// must come before it. The local shared_ptr keeps the player alive until the call returns, even if
// the port is closed meanwhile. The call text is pasted behind "player->", which also allows
// chains such as audioCapture().stop(), and its arguments are evaluated only once the port is
// found.
#define RIVO_WITH_PLAYER(port, call) \
    do { \
        const std::shared_ptr<RivoVideoPlayer> player = RivoPlayerRegistry::instance().find(port); \
        if (!player) \
            return RIVO_ERR_PORT; \
        return player->call; \
    } while (false)

extern "C" {

// The two unnamed parameters are accepted and ignored; only the mode reaches the registry, which
// fills in the port.
RIVO_API int Player_OpenStream(int32_t *pPort, int32_t, int32_t, int32_t nMode)
{
    return RivoPlayerRegistry::instance().open(pPort, nMode);
}

RIVO_API int Player_CloseStream(int32_t nPort)
{
    return RivoPlayerRegistry::instance().close(nPort);
}

RIVO_API int Player_InputAVFrame(int32_t nPort, const ST_AVFrameData *pFrame)
{
    // Checked before the port, so a null frame gives RIVO_ERR_PARAM even for an unknown port; the
    // macro's argument dereferences the pointer.
    if (!pFrame)
        return RIVO_ERR_PARAM;
    RIVO_WITH_PLAYER(nPort, inputFrame(*pFrame));
}

RIVO_API int Player_Reset(int32_t nPort)
{
    RIVO_WITH_PLAYER(nPort, reset());
}

RIVO_API int Player_Play(int32_t nPort, uint32_t nWindowLow, uint32_t nWindowHigh)
{
    // The window handle comes as two 32-bit halves. The high one is widened before the shift,
    // because shifting a 32-bit value by 32 is undefined. High 1 and low 0x10 give 0x100000010.
    const uint64_t window = (static_cast<uint64_t>(nWindowHigh) << 32) | nWindowLow;
    if (window == 0)
        return RIVO_ERR_PARAM;
    RIVO_WITH_PLAYER(nPort, play(window));
}

RIVO_API int Player_Pause(int32_t nPort, int32_t nPause)
{
    // Only 1 pauses. Any other value, 2 or -1 included, is passed on as false, unlike the flags
    // below that take every nonzero value as true.
    RIVO_WITH_PLAYER(nPort, pause(nPause == 1));
}
// Reaches the player only; giving up the port itself goes through Player_CloseStream().
RIVO_API int Player_Stop(int32_t nPort)
{
    RIVO_WITH_PLAYER(nPort, stop());
}
RIVO_API int Player_SetSpeed(int32_t nPort, float fSpeed)
{
    RIVO_WITH_PLAYER(nPort, setSpeed(fSpeed));
}
RIVO_API int Player_Refresh(int32_t nPort)
{
    RIVO_WITH_PLAYER(nPort, refresh());
}
// Does the same as Player_Refresh().
RIVO_API int Player_ReShowWindow(int32_t nPort)
{
    RIVO_WITH_PLAYER(nPort, refresh());
}

RIVO_API int Player_ResizeVideoWnd(int32_t nPort, int32_t x, int32_t y, int32_t w, int32_t h)
{
    RIVO_WITH_PLAYER(nPort, setTargetRect(x, y, w, h));
}

RIVO_API int Player_RestoreVideo(int32_t nPort)
{
    RIVO_WITH_PLAYER(nPort, restoreVideo());
}

RIVO_API int Player_ZoomInVideoEx(int32_t nPort, int32_t x, int32_t y, int32_t w, int32_t h)
{
    RIVO_WITH_PLAYER(nPort, zoomIn(x, y, w, h));
}

RIVO_API int Player_SetWindowViewPort(int32_t nPort, ST_RivoRect rect)
{
    RIVO_WITH_PLAYER(nPort, setViewPort(rect));
}
RIVO_API int Player_PlaySound(int32_t nPort)
{
    RIVO_WITH_PLAYER(nPort, setSound(true));
}
RIVO_API int Player_StopSound(int32_t nPort)
{
    RIVO_WITH_PLAYER(nPort, setSound(false));
}
RIVO_API int Player_SetVolume(int32_t nPort, int32_t nVolume)
{
    RIVO_WITH_PLAYER(nPort, setVolume(nVolume));
}

// Both strings are forwarded as they come, null included; nothing is checked here.
RIVO_API int Player_Snapshot(int32_t nPort, const char *pPath, const char *pFormat)
{
    RIVO_WITH_PLAYER(nPort, snapshot(pPath, pFormat));
}

// Takes no port: the value is stored once for the whole process, and every number is accepted with
// RIVO_OK.
RIVO_API int RivoPlayer_SetCharSet(int32_t nCharSet)
{
    // Paths are handed to the file system as they come (UTF-8 on this platform).
    RivoPlayerRegistry::s_charSet = nCharSet;
    return RIVO_OK;
}

RIVO_API int Player_SetDecodeCallBack(int32_t nPort, RivoDecodeCallBack pCallBack, void *pUser)
{
    RIVO_WITH_PLAYER(nPort, setDecodeCallback(pCallBack, pUser));
}

RIVO_API int Player_SetDecodeMode(int32_t nPort, int32_t nMode)
{
    RIVO_WITH_PLAYER(nPort, setDecodeMode(nMode));
}
RIVO_API int Player_SetDrawVideoFlag(int32_t nPort, bool bDraw)
{
    RIVO_WITH_PLAYER(nPort, setDrawFlag(bDraw));
}
RIVO_API int Player_SetStretchMode(int32_t nPort, bool bStretch)
{
    RIVO_WITH_PLAYER(nPort, setStretch(bStretch));
}
RIVO_API int Player_SetUseTimeStamp(int32_t nPort, int32_t nUse)
{
    RIVO_WITH_PLAYER(nPort, setUseTimeStamp(nUse != 0));
}
RIVO_API int Player_SetAutoResizeFlag(int32_t nPort, int32_t nFlag)
{
    RIVO_WITH_PLAYER(nPort, setAutoResize(nFlag != 0));
}

// The flag comes by pointer, so null is refused before the macro's argument reads it.
RIVO_API int Player_SetGridTypeFlag(int32_t nPort, const bool *pFlag)
{
    if (!pFlag)
        return RIVO_ERR_PARAM;
    RIVO_WITH_PLAYER(nPort, setGridFlag(*pFlag));
}

RIVO_API int Player_SetLivePlayFlag(int32_t nPort, int32_t nLive)
{
    RIVO_WITH_PLAYER(nPort, setLive(nLive != 0));
}
RIVO_API int Player_SetMaxDelayTime(int32_t nPort, int32_t nMs)
{
    RIVO_WITH_PLAYER(nPort, setMaxDelay(nMs));
}

RIVO_API int Player_GetCurrentAVFrameTimeStamp(int32_t nPort, int64_t *pTimeStamp)
{
    RIVO_WITH_PLAYER(nPort, currentTimeStamp(pTimeStamp));
}

// The three result pointers go to the player unchecked.
RIVO_API int Player_GetPlayStatistics(int32_t nPort, int64_t *pDecoded, int64_t *pDrawn,
                                      int64_t *pDropped)
{
    RIVO_WITH_PLAYER(nPort, statistics(pDecoded, pDrawn, pDropped));
}

RIVO_API int Player_SetFisheyeMountType(int32_t nPort, int32_t nType)
{
    RIVO_WITH_PLAYER(nPort, setFisheyeMountType(nType));
}

// RivoFisheyeCorrector::State keeps one show mode for the wall and one shared by ceiling and
// desktop, and picks between them by mount type. The false here stands for the shared one, the
// true in Player_SetFisheyeWallShowMode() for the wall.
RIVO_API int Player_SetFisheyeCeilingDesktopShowMode(int32_t nPort, int32_t nMode)
{
    RIVO_WITH_PLAYER(nPort, setFisheyeShowMode(nMode, false));
}

RIVO_API int Player_SetFisheyeWallShowMode(int32_t nPort, int32_t nMode)
{
    RIVO_WITH_PLAYER(nPort, setFisheyeShowMode(nMode, true));
}

RIVO_API int Player_SetFisheyeRectifyParameters(int32_t nPort, void *pParam)
{
    if (!pParam)
        return RIVO_ERR_PARAM;
    // The block may sit anywhere in the caller's record: copy it out byte-wise.
    ST_FisheyeRectifyParam block;
    // Reads the full size of the structure through an untyped pointer, so the caller must supply
    // at least that many bytes; alignment does not matter.
    std::memcpy(&block, pParam, sizeof block);
    RIVO_WITH_PLAYER(nPort, setFisheyeParameters(block));
}

// Written out without RIVO_WITH_PLAYER, which would return before the block could be copied to the
// caller.
RIVO_API int Player_GetFisheyeRectifyParameters(int32_t nPort, void *pParam)
{
    if (!pParam)
        return RIVO_ERR_PARAM;
    const std::shared_ptr<RivoVideoPlayer> player = RivoPlayerRegistry::instance().find(nPort);
    if (!player)
        return RIVO_ERR_PORT;
    ST_FisheyeRectifyParam block {};
    const int result = player->fisheyeParameters(&block);
    // The caller's memory is written only on success and keeps its old content after an error. The
    // copy is byte-wise, so pParam needs no alignment but must have room for the whole structure.
    if (result == RIVO_OK)
        std::memcpy(pParam, &block, sizeof block);
    return result;
}

RIVO_API int Player_SetPanoShowMode(int32_t nPort, int32_t nMode)
{
    RIVO_WITH_PLAYER(nPort, setPanoShowMode(nMode));
}
RIVO_API int Player_SetAutoCruise(int32_t nPort, int32_t nOn)
{
    RIVO_WITH_PLAYER(nPort, setAutoCruise(nOn != 0));
}

RIVO_API int Player_SetMouseButtonOperation(int32_t nPort, int32_t nButton, int32_t nAction,
                                            double x, double y)
{
    RIVO_WITH_PLAYER(nPort, setMouseButton(nButton, nAction, x, y));
}

RIVO_API int Player_SetMouseDragOperation(int32_t nPort, double x, double y)
{
    RIVO_WITH_PLAYER(nPort, setMouseDrag(x, y));
}

RIVO_API int Player_SetMouseScrollOperation(int32_t nPort, double delta, double x, double y)
{
    RIVO_WITH_PLAYER(nPort, setMouseScroll(delta, x, y));
}

// The capture object is reached through the player, so the port must be open even when only sound
// is recorded. The port number is used twice: to find the player and as the argument of start().
RIVO_API int AudioCapture_Start(int32_t nPort)
{
    RIVO_WITH_PLAYER(nPort, audioCapture().start(nPort));
}
RIVO_API int AudioCapture_Stop(int32_t nPort)
{
    RIVO_WITH_PLAYER(nPort, audioCapture().stop());
}

RIVO_API int AudioCapture_SetCallback(int32_t nPort, RivoAudioCaptureCallBack pCallBack,
                                      void *pUser)
{
    const std::shared_ptr<RivoVideoPlayer> player = RivoPlayerRegistry::instance().find(nPort);
    if (!player)
        return RIVO_ERR_PORT;
    // The result of setCallback() is not passed on: once the port is found, the answer is RIVO_OK.
    // A null callback is handed over like any other.
    player->audioCapture().setCallback(pCallBack, pUser);
    return RIVO_OK;
}

RIVO_API int AudioCapture_SetEncoderType(int32_t nPort, int32_t nType)
{
    RIVO_WITH_PLAYER(nPort, audioCapture().setEncoderType(nType));
}
RIVO_API int AudioCapture_SetStreamFormat(int32_t nPort, int32_t nFormat)
{
    RIVO_WITH_PLAYER(nPort, audioCapture().setStreamFormat(nFormat));
}

// These handles are counted apart from the ports, and no player is looked up, so a file can be
// written without an open port. Calls go in the order open, write, close.
RIVO_API int MP4Package_Open(int32_t *pHandle, const char *pFileName)
{
    return RivoMp4Package::openHandle(pHandle, pFileName);
}
RIVO_API int MP4Package_Write(int32_t nHandle, const ST_AVFrameData *pFrame)
{
    return RivoMp4Package::writeHandle(nHandle, pFrame);
}
// The handle is gone after this call even when finishing the file fails, so a repeated close gives
// RIVO_ERR_MP4_HANDLE and not the first error.
RIVO_API int MP4Package_Close(int32_t nHandle)
{
    return RivoMp4Package::closeHandle(nHandle);
}

} // extern "C"
