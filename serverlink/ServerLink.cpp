/*
 * Connects the application's device-directory and user-name hooks to the server client.
 */
#include "serverlink/ServerLink.h"

#include "app/core/AppCoreHooks.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/ZrpDeviceDirectory.h"

void ServerLink::install()
{
    // Static because its address stays registered after this function returns.
    static ZrpDeviceDirectory directory;
    KtDeviceDirectory::registerDirectory(&directory);
    AppCoreHooks::setCurrentUserNameProvider(
            [] { return ZrpClient::instance()->currentUserName(); });
}
