#pragma once

class ParlexDeviceChangedNotifyMessage;
class ZrpClient;

// Applies the platform's device-changed notification to the client's caches: an added device
// joins them, a removed one leaves, a modified one takes the new name, address and
// organization. Each emits the client's device-changed signal (0, 1 or 3) so open device
// trees follow. A change the client already holds (its own add or delete) changes nothing.
class DeviceChangedNotify
{
public:
    // The kind applied, or -1 when the notification changed nothing.
    static int apply(ZrpClient &client, const ParlexDeviceChangedNotifyMessage &message);
};
