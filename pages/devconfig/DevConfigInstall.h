#pragma once

// Start-up registration of the device configuration page with the shell's page factory.
class DevConfigInstall
{
public:
    static void install();
};
