#include "app/startup/AppStartup.h"
#include "media/MediaInstall.h"
#include "pages/accesscontrol/AccessControlInstall.h"
#include "pages/alarms/AlarmsInstall.h"
#include "pages/devices/DevicesInstall.h"
#include "pages/face/FaceInstall.h"
#include "pages/liveview/LiveViewInstall.h"
#include "pages/playback/PlaybackInstall.h"
#include "pages/shell/ShellInstall.h"
#include "pages/system/SystemInstall.h"
#include "serverlink/ServerLink.h"
#include "widgets/KtWidgetKit.h"

int main(int argc, char *argv[])
{
    // Layers above the application core plug their services in before start-up.
    KtWidgetKit::install();
    ServerLink::install();
    MediaInstall::install();
    ShellInstall::install();
    LiveViewInstall::install();
    PlaybackInstall::install();
    DevicesInstall::install();
    AlarmsInstall::install();
    SystemInstall::install();
    AccessControlInstall::install();
    FaceInstall::install();
    return appMain(argc, argv);
}
