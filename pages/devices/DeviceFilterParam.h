#pragma once

#include <QMetaType>
#include <QString>

// The device list's filter: -99999 means no criterion for type and state, an empty name
// none for the name.
struct DeviceFilterParam
{
    static constexpr int kAll = -99999;

    int deviceTypeId = kAll;
    int onlineState = kAll; ///< 1 online, 0 offline, 4 wrong password
    QString deviceName;

    bool isEmpty() const
    {
        return deviceTypeId == kAll && onlineState == kAll && deviceName.isEmpty();
    }
};

Q_DECLARE_METATYPE(DeviceFilterParam)
