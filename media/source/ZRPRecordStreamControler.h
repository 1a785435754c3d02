/*
 * Implements the stream interface for recordings. The talk functions are not overridden, so
 * talk-back on a recording gets the base class's 0 and does not reach the SDK.
 */
#pragma once
// Playback (record type 0) or download (record type 1) of a channel's recording.

#include "media/source/ZRPStreamControler.h"

class ZRPRecordStreamControler : public ZRPStreamControler
{
public:
    int open(const std::string &ip, int port, const std::string &user, const std::string &password,
             const std::string &channelUid, int streamId, ZRP_AVFrameCallBackFun frameCallback,
             ZRP_StreamEventCallBackFun eventCallback, void *user_, long &handle,
             long winId) override;
    int close(long handle, bool wait) override;
    int playBackCtrl(long handle, ParlexRequestMessage *request,
                     ParlexResponseMessage *response) override;
};
