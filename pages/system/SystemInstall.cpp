#include "pages/system/SystemInstall.h"

#include "pages/system/orgs/SystemOrgsInstall.h"

void SystemInstall::install()
{
    SystemOrgsInstall::install();
}
