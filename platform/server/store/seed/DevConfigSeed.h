#pragma once
// Demo data of the device configuration page: the base parameters each seeded device reports
// (model, versions, serial number, web port, category, face detection, capability), and the
// device whose web interface the platform simulates (`[DeviceWeb]` `Device`).

class PlatformServer;

class DevConfigSeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
};
