#pragma once

#include "app/events/VarnokEvent.h"

// Play state of a video window changed (posted by play jobs).
class PlayStateChangeEvent : public VarnokEvent
{
public:
    PlayStateChangeEvent(int state, int code);

    int m_nState;
    int m_nCode;
    // Stream statistics, zero unless the poster fills them after construction.
    int m_nStatistics[5] = {0, 0, 0, 0, 0};
};
