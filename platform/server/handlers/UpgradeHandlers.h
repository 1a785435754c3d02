#pragma once
// Firmware upgrades of devices, for administrators.
//
// The package is uploaded first into the file store's folder "DeviceUpgrade". A start names
// that file and the devices: -6020 when the file is not in that folder, -6085 when its suffix
// is not one of `Upgrade/Suffixes`, -1 without devices; otherwise one result per device
// (0 = upgrading, -1 unknown device, -3 an upgrade of it already runs). A device being
// upgraded reads `updating` 1; the requester gets progress notifications every
// `Upgrade/StepMs`: 2, then 4, then 0 (done) — or 100 (network anomaly) for a device that is
// not online. A stop ends an upgrade that has not reached step 2; it is refused afterwards
// and when nothing runs.

#include <QString>

class PlatformServer;

class UpgradeHandlers
{
public:
    static void install(PlatformServer &server);

    static constexpr int kPackageMissing = -6020;
    static constexpr int kBadSuffix = -6085;
    static constexpr int kParamError = -1;
    static constexpr int kBusy = -3;
    static constexpr int kUnknownDevice = -1;
    static constexpr int kNetworkAnomaly = 100;
    static constexpr const char *kFolder = "DeviceUpgrade";
};
