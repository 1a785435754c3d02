#include "app/startup/AppStartup.h"
#include "pages/shell/ShellInstall.h"
#include "widgets/KtWidgetKit.h"

int main(int argc, char *argv[])
{
    // Layers above the application core plug their services in before start-up.
    KtWidgetKit::install();
    ShellInstall::install();
    return appMain(argc, argv);
}
