#include "pages/system/SystemInstall.h"

#include "pages/system/orgs/SystemOrgsInstall.h"
#include "pages/system/servers/ServersInstall.h"

void SystemInstall::install()
{
    SystemOrgsInstall::install();
    ServersInstall::install();
}
