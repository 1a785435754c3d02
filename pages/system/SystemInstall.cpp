#include "pages/system/SystemInstall.h"

#include "pages/system/servers/ServersInstall.h"

void SystemInstall::install()
{
    ServersInstall::install();
}
