#pragma once
// Handlers of the system-management requests: organizations and roles, recordings, domains
// and servers, thermal history, maps.

class PlatformServer;

class ManagementHandlers
{
public:
    static void install(PlatformServer &server);
};
