#pragma once
// "get_device_base_param": what a device reports about itself (type, address, model, hardware
// and software versions, serial number, web port, category, face detection, capability and
// the number of its alarm outputs). The request names the device by uid (or one of its
// channels); the caller's role must cover it, and an offline device answers -4005. The
// values are the device's stored base parameters, or, for a device that has none stored yet
// (added after the demo data), those its model reports by default.

#include <QJsonObject>

class PlatformServer;

class DeviceBaseParamHandlers
{
public:
    static void install(PlatformServer &server);

    /// Store kind of the base parameters, one record per device id.
    static const QString &kind();
    /// The base parameters a device of this stored record reports by default.
    static QJsonObject defaultsFor(const QJsonObject &device);
    /// Alarm outputs of a device type (0 for types without any).
    static int alarmOutputsOfType(int deviceType);
};
