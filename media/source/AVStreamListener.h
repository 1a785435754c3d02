#pragma once
// What a stream source delivers to: frames, stream events and the idle tick of its play loop.

#include "platform/playerapi/RivoPlayerSDK.h"

class AVStreamListener
{
public:
    virtual ~AVStreamListener() = default;
    virtual void handleAVFrame(const ST_AVFrameData *frame) = 0;
    virtual void handleAVEvent(int code) = 0;
    virtual void handleIdelEvent() { }
    /// True once the job behind the listener has stopped; ends the source's play loop.
    virtual bool isStopped() = 0;
};
