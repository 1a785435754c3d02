#include "app/events/PlayStateChangeEvent.h"

PlayStateChangeEvent::PlayStateChangeEvent(int state, int code)
    : VarnokEvent(static_cast<QEvent::Type>(kPlayStateChangeEventType))
    , m_nState(state)
    , m_nCode(code)
{
}
