#pragma once
// Role queries (by role, by organization) and the channels of a role, paged. Organizations
// have handlers of their own (OrgaHandlers).

class PlatformServer;

class OrgaRoleHandlers
{
public:
    static void install(PlatformServer &server);
};
