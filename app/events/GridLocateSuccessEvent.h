#pragma once

#include "app/events/VarnokEvent.h"

// Outcome of locating a time in grid (time-slice) playback; its type is the one
// registered for the hint 1008.
class GridLocateSuccessEvent : public VarnokEvent
{
public:
    GridLocateSuccessEvent();

    void setSuccess(bool success);
    bool isSuccess() const;

private:
    bool m_bSuccess = false;
};
