#pragma once
// The install step the handler families share: each request class of a table routed to its
// handler, which is called with the server and the call.

#include "platform/server/core/RequestRouter.h"

#include <initializer_list>
#include <utility>

class PlatformServer;

class RouteTable
{
public:
    using Handler = ServerReply (*)(PlatformServer &server, const ServerCall &call);
    using Route = std::pair<const char *, Handler>;

    static void install(PlatformServer &server, std::initializer_list<Route> routes);
};
