/*
 * RivoPlayerSDK: the player library's plain C interface.
 *
 * The library (libRivoPlayerSDK.so) is not linked by the client: it is loaded at run time
 * (see RivoPlayerLoader) and every entry point is looked up by its name. This header gives
 * the records, the callbacks and the entry points with their exact C signatures, so that a
 * caller can declare matching function pointers (the RivoFn_* typedefs below).
 *
 * Results: 0 success, a negative RIVO_ERR_* code on failure.
 */
#ifndef RIVO_PLAYER_SDK_H
#define RIVO_PLAYER_SDK_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#if defined(RIVO_PLAYER_BUILD)
#define RIVO_API __attribute__((visibility("default")))
#else
#define RIVO_API
#endif

/* ---- result codes ---- */
#define RIVO_OK 0
#define RIVO_ERR_GENERAL (-1) /* failure without a more precise code */
#define RIVO_ERR_PARAM (-2) /* bad argument (null pointer, unknown value) */
#define RIVO_ERR_PORT (-3) /* no player with that port */
#define RIVO_ERR_NO_PICTURE (-4) /* nothing decoded yet (snapshot, refresh) */
#define RIVO_ERR_FILE (-5) /* file cannot be created or written */
#define RIVO_ERR_CODEC (-6) /* codec not available or codec failure */
#define RIVO_ERR_MP4_HANDLE (-7) /* no MP4 package with that handle */
#define RIVO_ERR_MP4_FORMAT (-8) /* MP4 packaging failed (header, packet, trailer) */
#define RIVO_ERR_BUFFER_FULL (-13) /* play buffer full: the frame was not taken */
#define RIVO_ERR_AUDIO_DEVICE (-20) /* no usable audio device */
#define RIVO_ERR_AUDIO_BUSY (-21) /* audio capture already running */
#define RIVO_ERR_NOT_SUPPORTED (-22) /* the requested mode is not supported */
#define RIVO_ERR_RENDER (-23) /* the window cannot be drawn into (visual not supported) */

/* ---- codec types (ST_AVFrameData::nCodecType) ---- */
#define RIVO_CODEC_UNKNOWN 0
#define RIVO_CODEC_H264 1
#define RIVO_CODEC_H265 2
#define RIVO_CODEC_MJPEG 3
#define RIVO_CODEC_G711A 10
#define RIVO_CODEC_G711U 11

/* ---- frame kinds (ST_AVFrameData::nFrameKind) and frame types ---- */
#define RIVO_FRAME_VIDEO 1
#define RIVO_FRAME_AUDIO 2
#define RIVO_FRAMETYPE_KEY 1 /* key frame (I-frame); anything else is a delta frame */

/* ---- talk-back encoder types (AudioCapture_SetEncoderType) ---- */
#define RIVO_AUDIO_ENC_G711U 101
#define RIVO_AUDIO_ENC_G711A 102

/* ---- Player_OpenStream modes ---- */
#define RIVO_OPEN_NORMAL 0
#define RIVO_OPEN_FOUR_EYE 1
#define RIVO_OPEN_FISHEYE 2

/*
 * The program's media frame record. The field order and meaning follow the 32-bit record
 * that the platform defines; pointers and the data length are 64-bit here.
 */
typedef struct ST_AVFrameData
{
    int32_t nWord0; /* copied through from the stream */
    int32_t nFrameKind; /* RIVO_FRAME_VIDEO or RIVO_FRAME_AUDIO */
    int32_t nCodecType; /* RIVO_CODEC_* */
    int32_t nWord12; /* copied through from the stream */
    int32_t nSequence; /* frame sequence number */
    int32_t nFrameType; /* RIVO_FRAMETYPE_KEY for a key frame */
    int64_t nTimeStamp; /* microseconds since 1970-01-01 (UTC) */
    int64_t nValue64; /* 0 */
    const uint8_t *pData; /* frame data (H.264/H.265 Annex B, a JPEG picture, G.711 bytes) */
    int64_t nDataLen; /* bytes at pData */
    int32_t nFrameRate; /* frames per second */
    int32_t nWord52; /* copied through from the stream */
    int32_t nWord56; /* 1 */
    int32_t nWidth; /* picture width */
    int32_t nHeight; /* picture height */
    int32_t nVideoFlag; /* 1 for a video frame, else 0 */
    int32_t nWord72; /* 0 */
    int32_t nWord76; /* copied through from the stream */
    int32_t nWord80; /* 0 */
    int32_t nWord84; /* 0 */
} ST_AVFrameData;

/* A decoded picture as the decode callback sees it; nTimeStamp sits at byte offset 8. */
typedef struct ST_DecodedFrameInfo
{
    int32_t nWidth;
    int32_t nHeight;
    int64_t nTimeStamp; /* microseconds, the time stamp of the frame that was decoded */
    int32_t nFrameType; /* RIVO_FRAMETYPE_KEY or 0 */
    int32_t nCodecType; /* RIVO_CODEC_* */
    int64_t nSequence; /* the frame's sequence number */
} ST_DecodedFrameInfo;

/* Window rectangle for Player_SetWindowViewPort (16 bytes, passed by value). */
typedef struct ST_RivoRect
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} ST_RivoRect;

/* ---- fisheye mount types and show modes (see platform/player/README.md) ---- */
#define RIVO_FISHEYE_MOUNT_CEILING 0
#define RIVO_FISHEYE_MOUNT_DESKTOP 1
#define RIVO_FISHEYE_MOUNT_WALL 2
/* The numbers are those of the client's fisheye tool buttons. */
#define RIVO_FISHEYE_SHOW_CIRCLE 0
#define RIVO_FISHEYE_SHOW_CIRCLE_THREE_VIEWS 1
#define RIVO_FISHEYE_SHOW_CIRCLE_EIGHT_VIEWS 2
#define RIVO_FISHEYE_SHOW_PANORAMA_180 3
#define RIVO_FISHEYE_SHOW_PANORAMA_360 4
#define RIVO_FISHEYE_SHOW_PANORAMA_360_ONE_VIEW 5
#define RIVO_FISHEYE_SHOW_PANORAMA_360_THREE_VIEWS 6
#define RIVO_FISHEYE_SHOW_PANORAMA_360_SIX_VIEWS 7
#define RIVO_FISHEYE_SHOW_PANORAMA_360_EIGHT_VIEWS 8
#define RIVO_FISHEYE_SHOW_TWO_VIEWS 9
#define RIVO_FISHEYE_SHOW_FOUR_VIEWS 10
#define RIVO_FISHEYE_SHOW_ONE_VIEW 11
/* The 180-degree panorama by mount: two strips (ceiling, desktop), one panorama (wall). */
#define RIVO_FISHEYE_SHOW_DOUBLE_PANORAMA RIVO_FISHEYE_SHOW_PANORAMA_180
#define RIVO_FISHEYE_SHOW_WALL_PANORAMA RIVO_FISHEYE_SHOW_PANORAMA_180
#define RIVO_FISHEYE_VIEWS 8

/*
 * Fisheye correction block (104 bytes): mount type, show mode, then pan, tilt and zoom of the
 * eight perspective views as 32-bit floats (degrees, degrees, magnification).
 */
typedef struct ST_FisheyeRectifyParam
{
    int32_t nMountType;
    int32_t nShowMode;
    float fPan[RIVO_FISHEYE_VIEWS];
    float fTilt[RIVO_FISHEYE_VIEWS];
    float fZoom[RIVO_FISHEYE_VIEWS];
} ST_FisheyeRectifyParam;

/*
 * Decode callback, called on the player's decode thread once per decoded picture:
 * (port, frame type, reserved, decoded picture, user pointer).
 */
typedef void (*RivoDecodeCallBack)(int32_t nPort, int32_t nFrameType, int32_t nReserved,
                                   const ST_DecodedFrameInfo *pFrame, void *pUser);

/*
 * Talk-back capture callback, called on the capture thread once per encoded audio frame:
 * (port, frame with kind RIVO_FRAME_AUDIO and G.711 data, user pointer).
 */
typedef void (*RivoAudioCaptureCallBack)(int32_t nPort, const ST_AVFrameData *pFrame, void *pUser);

/* ---- entry points ---- */
RIVO_API int Player_OpenStream(int32_t *pPort, int32_t nReserved1, int32_t nReserved2,
                               int32_t nMode);
RIVO_API int Player_CloseStream(int32_t nPort);
RIVO_API int Player_InputAVFrame(int32_t nPort, const ST_AVFrameData *pFrame);
RIVO_API int Player_Reset(int32_t nPort);
RIVO_API int Player_Play(int32_t nPort, uint32_t nWindowLow, uint32_t nWindowHigh);
RIVO_API int Player_Pause(int32_t nPort, int32_t nPause);
RIVO_API int Player_Stop(int32_t nPort);
RIVO_API int Player_SetSpeed(int32_t nPort, float fSpeed);
RIVO_API int Player_Refresh(int32_t nPort);
RIVO_API int Player_ReShowWindow(int32_t nPort);
RIVO_API int Player_ResizeVideoWnd(int32_t nPort, int32_t x, int32_t y, int32_t w, int32_t h);
RIVO_API int Player_RestoreVideo(int32_t nPort);
RIVO_API int Player_ZoomInVideoEx(int32_t nPort, int32_t x, int32_t y, int32_t w, int32_t h);
RIVO_API int Player_SetWindowViewPort(int32_t nPort, ST_RivoRect rect);
RIVO_API int Player_PlaySound(int32_t nPort);
RIVO_API int Player_StopSound(int32_t nPort);
RIVO_API int Player_SetVolume(int32_t nPort, int32_t nVolume);
RIVO_API int Player_Snapshot(int32_t nPort, const char *pPath, const char *pFormat);
RIVO_API int RivoPlayer_SetCharSet(int32_t nCharSet);
RIVO_API int Player_SetDecodeCallBack(int32_t nPort, RivoDecodeCallBack pCallBack, void *pUser);
RIVO_API int Player_SetDecodeMode(int32_t nPort, int32_t nMode);
RIVO_API int Player_SetDrawVideoFlag(int32_t nPort, bool bDraw);
RIVO_API int Player_SetStretchMode(int32_t nPort, bool bStretch);
RIVO_API int Player_SetUseTimeStamp(int32_t nPort, int32_t nUse);
RIVO_API int Player_SetAutoResizeFlag(int32_t nPort, int32_t nFlag);
RIVO_API int Player_SetGridTypeFlag(int32_t nPort, const bool *pFlag);
RIVO_API int Player_SetLivePlayFlag(int32_t nPort, int32_t nLive);
RIVO_API int Player_SetMaxDelayTime(int32_t nPort, int32_t nMilliseconds);
RIVO_API int Player_GetCurrentAVFrameTimeStamp(int32_t nPort, int64_t *pTimeStamp);
/* Frames decoded, pictures drawn and frames dropped since the port was opened (any may be null). */
RIVO_API int Player_GetPlayStatistics(int32_t nPort, int64_t *pDecoded, int64_t *pDrawn,
                                      int64_t *pDropped);
RIVO_API int Player_SetFisheyeMountType(int32_t nPort, int32_t nMountType);
RIVO_API int Player_SetFisheyeCeilingDesktopShowMode(int32_t nPort, int32_t nShowMode);
RIVO_API int Player_SetFisheyeWallShowMode(int32_t nPort, int32_t nShowMode);
RIVO_API int Player_SetFisheyeRectifyParameters(int32_t nPort, void *pParam);
RIVO_API int Player_GetFisheyeRectifyParameters(int32_t nPort, void *pParam);
RIVO_API int Player_SetPanoShowMode(int32_t nPort, int32_t nShowMode);
RIVO_API int Player_SetAutoCruise(int32_t nPort, int32_t nOn);
RIVO_API int Player_SetMouseButtonOperation(int32_t nPort, int32_t nButton, int32_t nAction,
                                            double x, double y);
RIVO_API int Player_SetMouseDragOperation(int32_t nPort, double x, double y);
RIVO_API int Player_SetMouseScrollOperation(int32_t nPort, double delta, double x, double y);
RIVO_API int AudioCapture_Start(int32_t nPort);
RIVO_API int AudioCapture_Stop(int32_t nPort);
RIVO_API int AudioCapture_SetCallback(int32_t nPort, RivoAudioCaptureCallBack pCallBack,
                                      void *pUser);
RIVO_API int AudioCapture_SetEncoderType(int32_t nPort, int32_t nEncoderType);
RIVO_API int AudioCapture_SetStreamFormat(int32_t nPort, int32_t nFormat);
RIVO_API int MP4Package_Open(int32_t *pHandle, const char *pFileName);
RIVO_API int MP4Package_Write(int32_t nHandle, const ST_AVFrameData *pFrame);
RIVO_API int MP4Package_Close(int32_t nHandle);

/* Function-pointer types for callers that resolve the entry points at run time. */
typedef int (*RivoFn_Player_OpenStream)(int32_t *, int32_t, int32_t, int32_t);
typedef int (*RivoFn_PortOnly)(int32_t);
typedef int (*RivoFn_PortInt)(int32_t, int32_t);
typedef int (*RivoFn_PortBool)(int32_t, bool);
typedef int (*RivoFn_PortRect4)(int32_t, int32_t, int32_t, int32_t, int32_t);
typedef int (*RivoFn_Player_InputAVFrame)(int32_t, const ST_AVFrameData *);
typedef int (*RivoFn_Player_Play)(int32_t, uint32_t, uint32_t);
typedef int (*RivoFn_Player_SetSpeed)(int32_t, float);
typedef int (*RivoFn_Player_SetWindowViewPort)(int32_t, ST_RivoRect);
typedef int (*RivoFn_Player_Snapshot)(int32_t, const char *, const char *);
typedef int (*RivoFn_RivoPlayer_SetCharSet)(int32_t);
typedef int (*RivoFn_Player_SetDecodeCallBack)(int32_t, RivoDecodeCallBack, void *);
typedef int (*RivoFn_Player_SetGridTypeFlag)(int32_t, const bool *);
typedef int (*RivoFn_Player_GetCurrentAVFrameTimeStamp)(int32_t, int64_t *);
typedef int (*RivoFn_PortPointer)(int32_t, void *);
typedef int (*RivoFn_Player_GetPlayStatistics)(int32_t, int64_t *, int64_t *, int64_t *);
typedef int (*RivoFn_Player_SetMouseButtonOperation)(int32_t, int32_t, int32_t, double, double);
typedef int (*RivoFn_Player_SetMouseDragOperation)(int32_t, double, double);
typedef int (*RivoFn_Player_SetMouseScrollOperation)(int32_t, double, double, double);
typedef int (*RivoFn_AudioCapture_SetCallback)(int32_t, RivoAudioCaptureCallBack, void *);
typedef int (*RivoFn_MP4Package_Open)(int32_t *, const char *);
typedef int (*RivoFn_MP4Package_Write)(int32_t, const ST_AVFrameData *);
typedef int (*RivoFn_MP4Package_Close)(int32_t);

#ifdef __cplusplus
}
#endif

#endif /* RIVO_PLAYER_SDK_H */
