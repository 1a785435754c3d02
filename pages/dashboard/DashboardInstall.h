#pragma once

// Registers the dashboard's pages with the shell's page factory: the data-statistics page for
// function ids 12, 34 and 35.
class DashboardInstall
{
public:
    static void install();
};
