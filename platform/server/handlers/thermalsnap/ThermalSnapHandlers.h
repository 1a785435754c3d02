#pragma once
// The thermal snapshots of the thermal cameras (kind "ThermalSnap", stored as
// ST_MSGThermalSnapInfo; pictures in the file store, downloadable on the login handle): paged
// by channel list and time span, only the channels the caller's role covers (an empty list
// asks for all of them), earliest first.

#include <QString>

class PlatformServer;

class ThermalSnapHandlers
{
public:
    static void install(PlatformServer &server);

    static const QString kKind;
};
