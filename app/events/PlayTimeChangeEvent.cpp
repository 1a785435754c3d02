#include "app/events/PlayTimeChangeEvent.h"

PlayTimeChangeEvent::PlayTimeChangeEvent()
    : VarnokEvent(static_cast<QEvent::Type>(kPlayTimeChangeEventType))
{
}
