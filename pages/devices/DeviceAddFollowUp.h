#pragma once

#include "platform/parlex/generated/ParlexDevices.h"

// What follows a device's arrival on the platform, whichever way it came (typed in, read from
// a sheet, chosen from a LAN discovery, added again from the failure report): an analysis
// device gets its comparison set-up, the user's roles get the device, and the operation log a
// line.
class DeviceAddFollowUp
{
public:
    // The operation-log kind of an added device.
    static constexpr int kOpLogAdd = 13;

    // The comparison set-up of an analysis device: face types 14, 15 and 18, plates 16.
    static void setUpComparison(int deviceId, int typeCode);
    // The comparison set-up, then the device for the user's roles.
    static void afterAdded(const ParlexDevice &device, int typeCode);
    // The log line under the device's name, then afterAdded.
    static void afterAddedLogged(const ParlexDevice &device, int typeCode);
};
