#include "pages/devices/DeviceAddFollowUp.h"

#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "serverlink/oplog/CuZRPClientLogManager.h"

void DeviceAddFollowUp::setUpComparison(int deviceId, int typeCode)
{
    CuZRPClientDeviceManager *manager = CuZRPClientDeviceManager::instance();
    if (typeCode == 14 || typeCode == 15 || typeCode == 18)
        manager->newAddFaceCompArchives(deviceId);
    else if (typeCode == 16)
        manager->newAddPlateCompArchives(deviceId);
}

void DeviceAddFollowUp::afterAdded(const ParlexDevice &device, int typeCode)
{
    setUpComparison(device.get_id(), typeCode);
    CuZRPClientDeviceManager::instance()->addDevForRole(device.get_id());
}

void DeviceAddFollowUp::afterAddedLogged(const ParlexDevice &device, int typeCode)
{
    CuZRPClientLogManager::instance()->addUserLog(kOpLogAdd,
                                                  QString::fromStdString(device.get_device_name()));
    afterAdded(device, typeCode);
}
