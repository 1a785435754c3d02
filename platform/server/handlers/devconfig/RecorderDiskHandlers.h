#pragma once
// The disks of the simulated recorders (NVR, DVR, hybrid): the disk report (status and sizes
// in MB), the parameter record of one disk and its set, and the format of one disk. Requests
// carry no command text: the recorder is named by its device id. A format is acknowledged
// at once; the disk then reports status 6 (formatting) until the format is done, and comes
// back empty. Devices other than recorders answer -13.

#include "platform/parlex/generated/ParlexStorage.h"

#include <QJsonObject>

#include <vector>

class PlatformServer;

class RecorderDiskHandlers
{
public:
    static void install(PlatformServer &server);

    static constexpr int StatusNormal = 1;
    static constexpr int StatusFormatting = 6;
    /// Longest expiration of recordings a disk takes, in days.
    static constexpr int MaxExpirationDays = 3650;
    /// How long a format takes unless the setting "DiskFormat/Milliseconds" says otherwise.
    static constexpr int DefaultFormatMs = 3000;

    /// The disks a recorder starts with: two, sizes and use from its device id.
    static std::vector<ST_MSGDiskReport> seededDisks(int deviceId);
};
