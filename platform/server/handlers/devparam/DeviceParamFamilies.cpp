/*
 * Starts the simulated web interface on the service, then installs the base and analysis rule
 * families into the same service.
 */
#include "platform/server/handlers/devparam/DeviceParamFamilies.h"

#include "platform/server/handlers/devparam/DeviceBaseFamily.h"
#include "platform/server/handlers/devparam/DeviceParamService.h"
#include "platform/server/handlers/devparam/DeviceWebServer.h"
#include "platform/server/handlers/devparam/analysis/AnalysisRuleFamily.h"

void DeviceParamFamilies::install(DeviceParamService &service)
{
    DeviceWebServer::start(service);
    DeviceBaseFamily::install(service);
    AnalysisRuleFamily::install(service);
}
