/*
 * Replays one device notification on the client's cached devices. The kind of change belongs to
 * the message and holds for all its devices, while each device is looked up by id to see whether
 * the change still applies. Adding and removing go through the client, whereas a modification
 * edits the cached object in place and then announces it.
 */
#include "serverlink/DeviceChangedNotify.h"

#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>

int DeviceChangedNotify::apply(ZrpClient &client, const ParlexDeviceChangedNotifyMessage &message)
{
    const ParlexDeviceChannelPrivilege &set = message.device_channel_privilege;
    const std::vector<ParlexDevice> &devices = set.GetDevice();
    if (devices.empty()) {
        qWarning() << "DeviceChangedNotify: notification without a device";
        return -1;
    }
    // Stays -1 until a device really changes. If an add names two devices and one is already
    // cached, only the other is added and the result is PARLEX_OPERATOR_ADD.
    int applied = -1;
    for (const ParlexDevice &device : devices) {
        ParlexDevice *cached = client.getDevicesById(device.get_id());
        switch (message.operator_type) {
        case PARLEX_OPERATOR_ADD: {
            // A cached device is not added twice, and an id of 0 or below is ignored.
            if (cached || device.get_id() <= 0)
                break;
            std::vector<ParlexChannel> channels;
            set.GetChannel(device.get_id(), channels);
            client.addDeviceToCurUser(device, channels);
            applied = PARLEX_OPERATOR_ADD;
            break;
        }
        case PARLEX_OPERATOR_DELETE:
            if (!cached)
                break;
            client.removeDevicesFromCurUser({device.get_id()});
            applied = PARLEX_OPERATOR_DELETE;
            break;
        case PARLEX_OPERATOR_MODIFY:
            if (!cached)
                break;
            // The notification carries no password: the cached one stays.
            cached->set_device_name(device.get_device_name());
            cached->set_device_ip(device.get_device_ip());
            cached->set_device_port(device.get_device_port());
            cached->set_group_id(device.get_group_id());
            cached->set_device_state(device.get_device_state());
            // Announced after all the fields are set, so listeners do not see a half-updated
            // device.
            client.notifyDeviceChanged(*cached);
            applied = PARLEX_OPERATOR_MODIFY;
            break;
        default:
            qWarning() << "DeviceChangedNotify: unknown kind of change" << message.operator_type;
            break;
        }
    }
    return applied;
}
