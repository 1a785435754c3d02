#pragma once

// Registers the server management page for its two function ids (5 and 17).
class ServersInstall
{
public:
    static constexpr int ServerManageId = 5;
    static constexpr int ServerManageAltId = 17;
    static void install();
};
