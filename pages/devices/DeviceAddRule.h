#pragma once

#include "platform/parlex/generated/ParlexDevices.h"

#include <QString>

#include <vector>

// The one rule a device must pass to go onto the platform, whether it is typed into the add
// dialog, read from an imported sheet or chosen from a LAN discovery: the field rules of the
// add dialog, and no second device with the same name or at the same address and port.
// Every function answers with the translated reason of the refusal, empty when it passes.
class DeviceAddRule
{
public:
    enum Field { Name, Address, DeviceId, Port, User, Password };

    // The state a refused device carries in a batch's failure list (no platform code).
    static constexpr int RefusedState = -10200;

    static constexpr int kMultiSensorType = 121;
    static constexpr int kDeviceIdProtocol = 3; // the address field holds a device id

    // One field's text. typeCode decides the user and password lengths; passwordKept lets an
    // empty password pass (a modified device keeps its stored one).
    static QString fieldReason(Field field, const QString &text, int typeCode,
                               bool passwordKept = false);
    // Every field of a device, in the dialog's order; the first refusal.
    static QString deviceReason(const ParlexDevice &device, bool passwordKept = false);
    // A known device (other than ownId) with the same name, or at the same address and port.
    static QString duplicateReason(const ParlexDevice &device,
                                   const std::vector<ParlexDevice> &known, int ownId = 0);
    // Both: the fields first, then the duplicates.
    static QString reason(const ParlexDevice &device, const std::vector<ParlexDevice> &known,
                          bool passwordKept = false, int ownId = 0);
};
