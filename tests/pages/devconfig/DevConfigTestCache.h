#pragma once
// A client cache without a platform for the configuration tests: one organization ("001",
// id 1) and the devices a test adds, each channel with the preview privilege (id 1).

#include "serverlink/ZrpClient.h"
#include "widgets/tree/Node.h"

#include <string>
#include <vector>

namespace dev_config_test {

inline void resetCache()
{
    ZrpClient *client = ZrpClient::instance();
    client->resetCaches();
    ParlexGroup orga;
    orga.set_id(1);
    orga.set_group_code("001");
    orga.set_group_name("Head office");
    client->getOrgas().append(orga);
}

// Adds a device with `channels` channels (ids deviceId * 10 + n, uids "<uid>_00n").
inline void addDevice(int deviceId, int type, int channels, int state = 1, int channelState = 1)
{
    ParlexDevice device;
    device.set_id(deviceId);
    device.set_device_uid("TD" + std::to_string(deviceId));
    device.set_device_name("Device " + std::to_string(deviceId));
    device.set_device_type_id(type);
    device.set_device_state(state);
    device.set_group_id(1);
    device.set_cmu_id(1);
    device.set_device_ip("127.0.0.1");
    device.set_device_authname("admin");
    device.set_device_authpassword("device-secret");
    std::vector<ParlexChannel> list;
    for (int n = 1; n <= channels; ++n) {
        ParlexChannel c;
        c.set_id(deviceId * 10 + n);
        c.set_channel_uid("TD" + std::to_string(deviceId) + "_00" + std::to_string(n));
        c.set_channel_name("Device " + std::to_string(deviceId) + "-" + std::to_string(n));
        c.set_channel_state(channelState);
        c.set_channel_type_id(1);
        list.push_back(c);
    }
    ZrpClient *client = ZrpClient::instance();
    client->addDeviceToCurUser(device, list);
    ParlexChannelPrivilege preview;
    preview.set_id(1);
    for (const ParlexChannel &c : list)
        client->privilegeSet().SetChannelPrivilege(c.get_id(), {preview});
}

// The tree item of a device ("001#id"), built as the client builds it.
inline Node deviceNode(int deviceId)
{
    QVector<Node> nodes;
    ZrpClient *client = ZrpClient::instance();
    const ParlexDevice *device = client->getDevicesById(deviceId);
    if (!device)
        return Node();
    client->initDeviceTree({*device}, client->getChannelList(), 1, nodes);
    for (const Node &n : nodes)
        if (n.uid == QStringLiteral("001#%1").arg(deviceId))
            return n;
    return Node();
}

// The tree item of channel n of a device ("001#id#channel").
inline Node channelNode(int deviceId, int n)
{
    QVector<Node> nodes;
    ZrpClient *client = ZrpClient::instance();
    const ParlexDevice *device = client->getDevicesById(deviceId);
    if (!device)
        return Node();
    client->initDeviceTree({*device}, client->getChannelList(), 1, nodes);
    for (const Node &node : nodes)
        if (node.uid == QStringLiteral("001#%1#%2").arg(deviceId).arg(deviceId * 10 + n))
            return node;
    return Node();
}

} // namespace dev_config_test
