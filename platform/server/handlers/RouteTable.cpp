/*
 * Registers each request class name with a closure over its handler and the server's address, so
 * the server must outlive the router's entries.
 */
#include "platform/server/handlers/RouteTable.h"

#include "platform/server/core/PlatformServer.h"

void RouteTable::install(PlatformServer &server, std::initializer_list<Route> routes)
{
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    for (const Route &route : routes) {
        const Handler handler = route.second;
        r.add(QString::fromLatin1(route.first),
              [s, handler](const ServerCall &c) { return handler(*s, c); });
    }
}
