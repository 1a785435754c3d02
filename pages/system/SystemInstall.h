#pragma once

// Start-up registration of the administration pages with the shell's page factory:
// organizations, users and roles, servers, backup and restore, the operation log. Each
// feature folder installs itself with one call from here; calling it again does no harm.
class SystemInstall
{
public:
    static void install();
};
