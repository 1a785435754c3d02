#include "pages/devices/DevicesInstall.h"

#include "app/core/PageCreators.h"
#include "pages/devices/DevManageWidget.h"
#include "pages/devices/DeviceFilterParam.h"

void DevicesInstall::install()
{
    qRegisterMetaType<DeviceFilterParam>("DeviceFilterParam");
    PageCreators::registerCreator(
            DevManageWidget::kFunctionId,
            [](int, int, const LastSaveInfo &, const ParamMap &) { return new DevManageWidget(); });
}
