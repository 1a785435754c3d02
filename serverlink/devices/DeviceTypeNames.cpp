#include "serverlink/devices/DeviceTypeNames.h"

#include "app/i18n/AppTranslationHelper.h"
#include "serverlink/ZrpClient.h"

QString DeviceTypeNames::name(int code)
{
    if (const ParlexDeviceType *type = ZrpClient::instance()->getDeviceTypeByCode(code))
        return AppTranslationHelper::recordText(type->get_device_type_name());
    return AppTranslationHelper::getDeviceTypeText(code);
}
