#pragma once

// Registers the temperature pages with the application (called once from main).
class ThermalInstall
{
public:
    static void install();
};
