/*
 * Hands calls on a live stream straight to the SDK's live and talk functions and returns their
 * result codes unchanged.
 */
#include "media/source/ZRPLiveStreamControler.h"

// The times and record type kept by the base class play no part in a live stream. The address of
// `handle` is passed on, so the SDK can write the new stream's handle into the caller's variable.
int ZRPLiveStreamControler::open(const std::string &ip, int port, const std::string &user,
                                 const std::string &password, const std::string &channelUid,
                                 int streamId, ZRP_AVFrameCallBackFun frameCallback,
                                 ZRP_StreamEventCallBackFun eventCallback, void *user_,
                                 long &handle, long winId)
{
    return ZRP_LiveOpen(ip, port, user, password, channelUid, streamId, frameCallback,
                        eventCallback, user_, &handle, winId);
}

int ZRPLiveStreamControler::close(long handle, bool wait)
{
    return ZRP_LiveClose(handle, wait);
}

int ZRPLiveStreamControler::talkOpen(long handle, int encoderType)
{
    return ZRP_TalkOpen(handle, encoderType);
}

int ZRPLiveStreamControler::talkClose(long handle, bool wait)
{
    return ZRP_TalkClose(handle, wait);
}

int ZRPLiveStreamControler::sendMediaData(long handle, ST_SDKAVFrameInfo *frame)
{
    return ZRP_SendMediaData(handle, frame);
}
