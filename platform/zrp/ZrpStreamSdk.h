#pragma once
// Stream calls of the client protocol SDK: live video, playback and download of recordings,
// playback control and talk-back. Frames and stream events are delivered on an SDK thread of
// the stream (one per stream, in arrival order); after the close call returns no callback of
// that stream runs any more.

#include "platform/zrp/ZrpTypes.h"

#include <cstdint>
#include <string>

/// The SDK's frame record. Field order and meaning are the platform's; pointers and the data
/// length are 64-bit here.
struct ST_SDKAVFrameInfo
{
    int32_t nWord0 = 0; ///< copied through
    int32_t nFrameKind = 0; ///< 1 video, 2 audio
    int32_t nCodecType = 0; ///< 1 H.264, 2 H.265, 3 MJPEG, 10 G.711 A-law, 11 G.711 mu-law
    int32_t nWord12 = 0; ///< copied through
    int32_t nSequence = 0; ///< frame sequence number; negative: a stream event/error code, no frame
    int32_t nFrameType = 0; ///< 1 key frame
    int64_t nTimeStamp = 0; ///< microseconds since 1970-01-01 UTC
    int32_t nFrameRate = 0;
    int32_t nWord36 = 0; ///< copied through
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    int32_t nWord48 = 0; ///< copied through
    const uint8_t *pData = nullptr; ///< valid during the callback only
    int64_t nDataLen = 0;
};

/// Stream end and error events that arrive as frame records with a negative sequence number.
enum ZrpStreamEventCode {
    ZRP_STREAM_PLAYBACK_END = -5019, ///< a played-back range reached its end
    ZRP_STREAM_DOWNLOAD_END = -5020, ///< a downloaded range is complete
    ZRP_STREAM_NO_CHANNEL = -5003, ///< the channel or stream does not exist
    ZRP_STREAM_BAD_TIME = -5014, ///< a time outside the range or not readable
    ZRP_STREAM_BAD_CONTROL = -5013, ///< an unknown control code or speed index
    ZRP_STREAM_NO_MEDIA = -5005 ///< the server has no media for the stream
};

typedef int (*ZRP_AVFrameCallBackFun)(long handle, ST_SDKAVFrameInfo *frame, void *user);
typedef int (*ZRP_StreamEventCallBackFun)(long handle, ZRPSocketEventType event, void *user);

/// Opens the live stream (streamId 1 main, 2 sub, 3 third) of a channel on a media server.
/// winId only names the window in the SDK's log lines.
int ZRP_LiveOpen(const std::string &address, int port, const std::string &user,
                 const std::string &password, const std::string &channelUid, int streamId,
                 ZRP_AVFrameCallBackFun frameCallback, ZRP_StreamEventCallBackFun eventCallback,
                 void *userData, long *handle, long winId);
int ZRP_LiveClose(long handle, bool wait);

/// Opens the playback (recordType 0) or the download (recordType 1) of a channel's recording
/// from startTime to endTime ("yyyy-MM-dd HH:mm:ss", UTC), beginning at playFromTime (empty:
/// at the start).
int ZRP_PlayBackOpen(const std::string &address, int port, const std::string &user,
                     const std::string &password, const std::string &channelUid, int streamId,
                     int recordType, ZRP_AVFrameCallBackFun frameCallback,
                     ZRP_StreamEventCallBackFun eventCallback, const std::string &startTime,
                     const std::string &endTime, const std::string &playFromTime, void *userData,
                     long *handle, long winId);
int ZRP_PlayBackClose(long handle, bool wait);
/// A playback control (ParlexPlayBackRequestMessage: control code 12-20, speed index, time).
int ZRP_PlayBackCtrl(long handle, ParlexRequestMessage *request, ParlexResponseMessage *response);

/// Talk-back on a live stream: open with the audio encoder type, send audio packets, close.
int ZRP_TalkOpen(long handle, int encoderType);
int ZRP_TalkClose(long handle, bool wait);
int ZRP_SendMediaData(long handle, ST_SDKAVFrameInfo *frame);
