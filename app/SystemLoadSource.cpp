#include "SystemLoadSource.h"

static SystemLoadSource *&systemLoadSourceSlot()
{
    static SystemLoadSource *s_source = nullptr;
    return s_source;
}

SystemLoadSource *SystemLoadSource::instance()
{
    static SystemLoadSource s_default;
    SystemLoadSource *source = systemLoadSourceSlot();
    return source ? source : &s_default;
}

void SystemLoadSource::setInstance(SystemLoadSource *source)
{
    systemLoadSourceSlot() = source;
}
