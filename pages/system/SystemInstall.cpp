#include "pages/system/SystemInstall.h"

#include "pages/system/orgs/SystemOrgsInstall.h"

void SystemInstall::install()
{
    SystemOrgsInstall::install();
#include "pages/system/servers/ServersInstall.h"

    void SystemInstall::install()
    {
        ServersInstall::install();
    }
