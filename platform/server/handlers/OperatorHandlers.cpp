/*
 * A single call here passes the same server to four other handler groups in turn, so server setup
 * needs one entry point for them.
 */
#include "platform/server/handlers/OperatorHandlers.h"

#include "platform/server/handlers/AlarmHandlers.h"
#include "platform/server/handlers/DevParamHandlers.h"
#include "platform/server/handlers/LayoutHandlers.h"
#include "platform/server/handlers/OperationLogHandlers.h"

void OperatorHandlers::install(PlatformServer &server)
{
    DevParamHandlers::install(server);
    LayoutHandlers::install(server);
    AlarmHandlers::install(server);
    OperationLogHandlers::install(server);
}
