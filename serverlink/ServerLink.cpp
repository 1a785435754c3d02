#include "serverlink/ServerLink.h"

#include "app/core/ServerLinkHooks.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/ZrpDeviceDirectory.h"

void ServerLink::install()
{
    static ZrpDeviceDirectory directory;
    KtDeviceDirectory::registerDirectory(&directory);
    ServerLinkHooks::setCurrentUserNameProvider(
            [] { return ZrpClient::instance()->currentUserName(); });
}
