#include "pages/system/SystemInstall.h"

#include "pages/system/users/UserAndRoleManager.h"

void SystemInstall::install()
{
    UserAndRoleManager::install();
}
