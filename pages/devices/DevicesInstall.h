#pragma once

// Start-up registration of the device management page with the shell's page factory.
class DevicesInstall
{
public:
    static void install();
};
