#include "pages/devices/DevicesInstall.h"

#include "app/core/DeviceDialogHooks.h"
#include "app/core/PageCreators.h"
#include "pages/devices/DevManageWidget.h"
#include "pages/devices/DeviceFilterParam.h"
#include "pages/devices/DeviceUpgradeDlg.h"

void DevicesInstall::install()
{
    qRegisterMetaType<DeviceFilterParam>("DeviceFilterParam");
    PageCreators::registerCreator(
            DevManageWidget::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new DevManageWidget(); });
    DeviceDialogHooks::setUpgradeDialog(
            [](QWidget *parent) { return new DeviceUpgradeDlg(parent); },
            [](QWidget *dialog, const ParlexDevice *device) {
                if (auto *upgrade = qobject_cast<DeviceUpgradeDlg *>(dialog))
                    upgrade->setDevice(device);
            });
}
