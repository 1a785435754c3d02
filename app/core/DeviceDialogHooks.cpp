#include "app/core/DeviceDialogHooks.h"

namespace {

struct DeviceDialogRegistry
{
    DeviceDialogHooks::UpgradeDialogFactory upgradeFactory;
    DeviceDialogHooks::UpgradeDeviceSetter upgradeDevice;
};

DeviceDialogRegistry &deviceDialogRegistry()
{
    static DeviceDialogRegistry r;
    return r;
}

} // namespace

void DeviceDialogHooks::setUpgradeDialog(UpgradeDialogFactory factory,
                                         UpgradeDeviceSetter setDevice)
{
    deviceDialogRegistry().upgradeFactory = std::move(factory);
    deviceDialogRegistry().upgradeDevice = std::move(setDevice);
}

bool DeviceDialogHooks::hasUpgradeDialog()
{
    return bool(deviceDialogRegistry().upgradeFactory);
}

QWidget *DeviceDialogHooks::createUpgradeDialog(QWidget *parent)
{
    return hasUpgradeDialog() ? deviceDialogRegistry().upgradeFactory(parent) : nullptr;
}

void DeviceDialogHooks::setUpgradeDevice(QWidget *dialog, const ParlexDevice *device)
{
    if (dialog && deviceDialogRegistry().upgradeDevice)
        deviceDialogRegistry().upgradeDevice(dialog, device);
}

void DeviceDialogHooks::reset()
{
    deviceDialogRegistry() = DeviceDialogRegistry();
}
