#pragma once

#include <QString>

// The one table of device-type names that every page naming a device type reads (Device
// Management, its dialogs, the device configuration page): the platform's type table, whose
// names (a key, translated, or a plain text) say what its codes mean; for a code it does not
// list, the client's own name of the code (AppTranslationHelper::getDeviceTypeText). A code
// neither knows has no name (empty).
class DeviceTypeNames
{
public:
    static QString name(int code);
};
