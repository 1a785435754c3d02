/*
 * Opens, closes and controls a recording through the SDK's playback functions. The times and
 * record type come from the base class, so setTimes and setRecordType have to run before open.
 */
#include "media/source/ZRPRecordStreamControler.h"

#include "platform/parlex/generated/ParlexPlayback.h"

int ZRPRecordStreamControler::open(const std::string &ip, int port, const std::string &user,
                                   const std::string &password, const std::string &channelUid,
                                   int streamId, ZRP_AVFrameCallBackFun frameCallback,
                                   ZRP_StreamEventCallBackFun eventCallback, void *user_,
                                   long &handle, long winId)
{
    return ZRP_PlayBackOpen(ip, port, user, password, channelUid, streamId, m_nRecordType,
                            frameCallback, eventCallback, m_strStartTime, m_strEndTime,
                            m_strPlayFromTime, user_, &handle, winId);
}

int ZRPRecordStreamControler::close(long handle, bool wait)
{
    return ZRP_PlayBackClose(handle, wait);
}

int ZRPRecordStreamControler::playBackCtrl(long handle, ParlexRequestMessage *request,
                                           ParlexResponseMessage *response)
{
    // A playback request gets this object's record type written into it, replacing what the caller
    // had set. Other requests, and a null one, for which the cast also gives null, go on
    // unchanged.
    if (auto *playBack = dynamic_cast<ParlexPlayBackRequestMessage *>(request))
        playBack->type_member = m_nRecordType;
    return ZRP_PlayBackCtrl(handle, request, response);
}
