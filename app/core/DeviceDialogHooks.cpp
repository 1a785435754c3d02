#include "app/core/DeviceDialogHooks.h"

namespace {

struct Registry
{
    DeviceDialogHooks::UpgradeDialogFactory upgradeFactory;
    DeviceDialogHooks::UpgradeDeviceSetter upgradeDevice;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

void DeviceDialogHooks::setUpgradeDialog(UpgradeDialogFactory factory,
                                         UpgradeDeviceSetter setDevice)
{
    registry().upgradeFactory = std::move(factory);
    registry().upgradeDevice = std::move(setDevice);
}

bool DeviceDialogHooks::hasUpgradeDialog()
{
    return bool(registry().upgradeFactory);
}

QWidget *DeviceDialogHooks::createUpgradeDialog(QWidget *parent)
{
    return hasUpgradeDialog() ? registry().upgradeFactory(parent) : nullptr;
}

void DeviceDialogHooks::setUpgradeDevice(QWidget *dialog, const ParlexDevice *device)
{
    if (dialog && registry().upgradeDevice)
        registry().upgradeDevice(dialog, device);
}

void DeviceDialogHooks::reset()
{
    registry() = Registry();
}
