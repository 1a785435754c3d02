#include "app/events/GridLocateSuccessEvent.h"

GridLocateSuccessEvent::GridLocateSuccessEvent()
    : VarnokEvent(VarnokEvent::registeredGridLocateType())
{
}

void GridLocateSuccessEvent::setSuccess(bool success)
{
    m_bSuccess = success;
}

bool GridLocateSuccessEvent::isSuccess() const
{
    return m_bSuccess;
}
