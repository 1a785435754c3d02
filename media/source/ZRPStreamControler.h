/*
 * Defines one interface over live streams and recordings, so that a source can work with either.
 * Subclasses must supply open and close; talk-back and playback control are optional and answer 0
 * by default. The object does not remember the stream it opened: the caller keeps the handle and
 * passes it to each later call.
 */
#pragma once
// Opens, closes and controls one stream of the client protocol SDK for a stream source.

#include "platform/zrp/ZrpStreamSdk.h"

#include <string>

class ParlexRequestMessage;
class ParlexResponseMessage;

class ZRPStreamControler
{
public:
    virtual ~ZRPStreamControler() = default;

    virtual int open(const std::string &ip, int port, const std::string &user,
                     const std::string &password, const std::string &channelUid, int streamId,
                     ZRP_AVFrameCallBackFun frameCallback, ZRP_StreamEventCallBackFun eventCallback,
                     void *user_, long &handle, long winId) = 0;
    virtual int close(long handle, bool wait) = 0;
    virtual int talkOpen(long handle, int encoderType);
    virtual int talkClose(long handle, bool wait);
    virtual int sendMediaData(long handle, ST_SDKAVFrameInfo *frame);
    virtual int playBackCtrl(long handle, ParlexRequestMessage *request,
                             ParlexResponseMessage *response);

    // Takes effect at the next open; a stream already open is not touched.
    void setTimes(const std::string &startTime, const std::string &endTime,
                  const std::string &playFromTime);
    void setRecordType(int recordType) { m_nRecordType = recordType; }
    int recordType() const { return m_nRecordType; }

protected:
    std::string m_strStartTime;
    std::string m_strEndTime;
    std::string m_strPlayFromTime;
    int m_nRecordType = 0;
};
