#pragma once

// Start-up registration of the GIS map page (function id 7) with the shell's page factory.
class MapsInstall
{
public:
    static void install();
};
