#include "PlayTimeChangeEvent.h"

PlayTimeChangeEvent::PlayTimeChangeEvent()
    : VarnokEvent(static_cast<QEvent::Type>(kPlayTimeChangeEventType))
{
}
