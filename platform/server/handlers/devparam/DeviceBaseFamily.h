#pragma once
// What every simulated device answers about itself:
//  - "get_device_base_param": the base parameters of the device (channel number -1) or of one
//    of its channels (0 a camera's channel, n channel n of a recorder), from the device's stored
//    base parameters (seeded, else derived from its type);
//  - "get_device_info": the port of its web interface;
//  - "detect_device_update_port": for each device asked about, in order, one entry with whether
//    it takes firmware upgrades through the platform (only for administrators, who alone
//    upgrade); the first device's uid and flag also stand beside the list;
//  - "modify_device_name", "modify_channel_name": the name kept in the device or channel
//    record; empty names and names another device (another channel of the same device)
//    already has are refused.

#include <QJsonObject>
#include <QString>

class DeviceParamService;
struct DeviceParamTarget;

class DeviceBaseFamily
{
public:
    /// Family of the stored base parameters (per device, channel number -1).
    static const char *const Family;
    /// Longest name a device or channel takes.
    static constexpr int MaxNameLength = 64;
    /// Most devices one upgrade-ability question may name.
    static constexpr int MaxDetectEntries = 1000;

    static void install(DeviceParamService &service);

    /// The base parameters of a device: stored ones, else those its type gives.
    static QJsonObject baseOf(const DeviceParamService &service, const DeviceParamTarget &device);
    /// Writes the base parameters of a device that has none stored yet (seeding).
    static bool seed(DeviceParamService &service, const QJsonObject &device, bool webDemo);
};
