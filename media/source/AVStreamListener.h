#pragma once
// What a stream source delivers to: frames, stream events and the idle tick of its play loop.

#include "platform/playerapi/RivoPlayerSDK.h"

#include <chrono>
#include <thread>

class AVStreamListener
{
public:
    virtual ~AVStreamListener() = default;
    virtual void handleAVFrame(const ST_AVFrameData *frame) = 0;
    virtual void handleAVEvent(int code) = 0;
    virtual void handleIdelEvent() { }
    /// True once the job behind the listener has stopped; ends the source's play loop.
    virtual bool isStopped() = 0;
    /// The play loop's wait between idle ticks: at most ms, less when the job stops meanwhile.
    /// True once it has stopped.
    virtual bool waitStopped(int ms)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return isStopped();
    }
};
