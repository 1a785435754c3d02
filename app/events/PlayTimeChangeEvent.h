#pragma once

#include "app/events/VarnokEvent.h"

#include <QtGlobal>

// Play time of a video window changed (posted by play jobs). The poster overwrites the
// values after construction; receivers use the current time only when it is above 0.
class PlayTimeChangeEvent : public VarnokEvent
{
public:
    PlayTimeChangeEvent();

    qint64 m_nStartTime = 0;
    qint64 m_nCurrentTime = 0;
    qint64 m_nEndTime = 0;
    qint64 m_nSpeed = 1;
};
