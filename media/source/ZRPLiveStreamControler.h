/*
 * Implements the stream interface for live viewing, with talk-back. Playback control is not
 * overridden, so a control request on a live stream gets the base class's 0 and does not reach the
 * SDK.
 */
#pragma once
// Live stream of a channel: open, close and talk-back.

#include "media/source/ZRPStreamControler.h"

class ZRPLiveStreamControler : public ZRPStreamControler
{
public:
    int open(const std::string &ip, int port, const std::string &user, const std::string &password,
             const std::string &channelUid, int streamId, ZRP_AVFrameCallBackFun frameCallback,
             ZRP_StreamEventCallBackFun eventCallback, void *user_, long &handle,
             long winId) override;
    int close(long handle, bool wait) override;
    int talkOpen(long handle, int encoderType) override;
    int talkClose(long handle, bool wait) override;
    int sendMediaData(long handle, ST_SDKAVFrameInfo *frame) override;
};
