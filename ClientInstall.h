#pragma once
// Every layer above the application core plugs its services and pages in: what the client
// does before start-up, and what a test that makes every page does first.

#include "gis/GisInstall.h"
#include "media/MediaInstall.h"
#include "pages/accesscontrol/AccessControlInstall.h"
#include "pages/alarms/AlarmsInstall.h"
#include "pages/attendance/AttendanceInstall.h"
#include "pages/dashboard/DashboardInstall.h"
#include "pages/devconfig/DevConfigInstall.h"
#include "pages/devices/DevicesInstall.h"
#include "pages/face/FaceInstall.h"
#include "pages/liveview/LiveViewInstall.h"
#include "pages/maps/MapsInstall.h"
#include "pages/plates/PlatesInstall.h"
#include "pages/playback/PlaybackInstall.h"
#include "pages/shell/ShellInstall.h"
#include "pages/system/SystemInstall.h"
#include "pages/thermal/ThermalInstall.h"
#include "serverlink/ServerLink.h"
#include "widgets/KtWidgetKit.h"

inline void installClientLayers()
{
    KtWidgetKit::install();
    ServerLink::install();
    MediaInstall::install();
    GisInstall::install();
    ShellInstall::install();
    LiveViewInstall::install();
    PlaybackInstall::install();
    DevicesInstall::install();
    DevConfigInstall::install();
    AlarmsInstall::install();
    FaceInstall::install();
    SystemInstall::install();
    MapsInstall::install();
    AccessControlInstall::install();
    DashboardInstall::install();
    AttendanceInstall::install();
    PlatesInstall::install();
    ThermalInstall::install();
}
