#pragma once
// Organizations (add with a group code, names unique among siblings, deletes that leave no
// orphans), role queries (by role, by organization) and the channels of a role, paged.

class PlatformServer;

class OrgaRoleHandlers
{
public:
    static void install(PlatformServer &server);
};
