#include "platform/server/handlers/ManagementHandlers.h"

#include "platform/server/handlers/DomainHandlers.h"
#include "platform/server/handlers/MapHandlers.h"
#include "platform/server/handlers/OrgaRoleHandlers.h"
#include "platform/server/handlers/RecordHandlers.h"
#include "platform/server/handlers/ThermalHistoryHandlers.h"

void ManagementHandlers::install(PlatformServer &server)
{
    OrgaRoleHandlers::install(server);
    RecordHandlers::install(server);
    DomainHandlers::install(server);
    ThermalHistoryHandlers::install(server);
    MapHandlers::install(server);
}
