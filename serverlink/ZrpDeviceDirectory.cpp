#include "serverlink/ZrpDeviceDirectory.h"

#include "serverlink/ZrpClient.h"

bool ZrpDeviceDirectory::deviceState(int deviceId, int &state) const
{
    const ParlexDevice *device = ZrpClient::instance()->getDevicesById(deviceId);
    if (!device)
        return false;
    state = device->get_device_state();
    return true;
}

bool ZrpDeviceDirectory::isIPCDeviceType(int type) const
{
    return ZrpClient::isIPCDeviceType(type);
}

bool ZrpDeviceDirectory::isPlayableTreeItem(const QString &uid, int type, const int &count) const
{
    return ZrpClient::isPlayableTreeItem(uid, type, count);
}
