#pragma once
// What a simulated device reports about itself, from its type and its platform record: the
// base parameters of "get_device_base_param" (model, versions, serial number, web port,
// category, face-detection flag, capability) and what it can do.

#include <QJsonObject>
#include <QString>

class DeviceProfile
{
public:
    /// Category values: the thermal pages (13), a thermal detector whose second channel has no
    /// face detection (14), a face-analysis box configured only through its face algorithm (21).
    static constexpr int CategoryNone = 0;
    static constexpr int CategoryThermal = 13;
    static constexpr int CategoryThermalDetector = 14;
    static constexpr int CategoryFaceBox = 21;
    /// Capability values: the sensor mode and scheme are fixed (2); the device offers none of
    /// the network services (no DDNS) and no recorder pages (9999).
    static constexpr int CapabilityNone = 0;
    static constexpr int CapabilityFixedSensorMode = 2;
    static constexpr int CapabilityNoServices = 9999;
    /// Port of a device's own web interface.
    static constexpr int DefaultWebPort = 80;

    /// The base parameters a device of this record reports (the fields of
    /// ParlexGetDeviceBaseParamResponseMessage, plus "web_demo" for the device whose web
    /// interface the platform simulates).
    static QJsonObject baseOf(const QJsonObject &device);

    static int categoryOf(int deviceType);
    /// Alarm outputs of a device type (0 for types without any).
    static int alarmOutputsOf(int deviceType);
    static bool detectsFaces(int deviceType);
    static int capabilityOf(int deviceType);
    /// The capability of a device record: a recorder reached through a foreign protocol
    /// (access protocol other than 0) offers none of the recorder pages.
    static int capabilityOfDevice(const QJsonObject &device);
    /// True for devices that take firmware upgrades through the platform.
    static bool upgradable(int deviceType);
    /// Model name shown for a type ("KT-<type>" unless the record names one).
    static QString modelOf(int deviceType);
};
