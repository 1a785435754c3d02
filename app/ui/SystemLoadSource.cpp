#include "app/ui/SystemLoadSource.h"

#include "platform/utility/System.h"

static SystemLoadSource *&systemLoadSourceSlot()
{
    static SystemLoadSource *s_source = nullptr;
    return s_source;
}

void SystemLoadSource::init()
{
    System::getInstance()->init();
}

void SystemLoadSource::unInit()
{
    System::getInstance()->unInit();
}

void SystemLoadSource::getSystemCpuInfo(unsigned &cpuLoad)
{
    unsigned unused = 0;
    cpuLoad = 0;
    System::getSystemCpuInfo(cpuLoad, unused, 0);
}

void SystemLoadSource::getSystemMemoryInfo(unsigned &total, unsigned &inUse)
{
    unsigned unused = 0;
    total = inUse = 0;
    System::getSystemMemoryInfo(total, inUse, unused, 0);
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
