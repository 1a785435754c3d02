/*
 * Writes the base parameters of each stored device through the parameter service, telling it which
 * one has the id configured as web device.
 */
#include "platform/server/store/seed/DevConfigSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/devparam/DeviceBaseFamily.h"
#include "platform/server/handlers/devparam/DeviceParamService.h"
#include "platform/server/store/StoreKinds.h"

bool DevConfigSeed::seed(PlatformServer &server)
{
    DeviceParamService &service = DeviceParamService::of(server);
    const int webDevice = server.settings().value(QStringLiteral("DeviceWeb/Device"), 1).toInt();
    bool ok = true;
    // The call stands left of `&& ok`, so a failed device does not keep the later ones from being
    // seeded.
    for (const QJsonObject &device : server.store().all(store_kinds::kDevice))
        ok = DeviceBaseFamily::seed(service, device,
                                    device.value(QStringLiteral("id")).toInt() == webDevice) &&
                ok;
    return ok;
}
