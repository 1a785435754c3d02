#include "ClientInstall.h"
#include "app/startup/AppStartup.h"

int main(int argc, char *argv[])
{
    // Layers above the application core plug their services in before start-up.
    installClientLayers();
    return appMain(argc, argv);
}
