#pragma once

#include "widgets/tree/KtDeviceDirectory.h"

// The widget kit's view of the logged-in user's devices, answered from ZrpClient's caches.
class ZrpDeviceDirectory : public KtDeviceDirectory
{
public:
    bool deviceState(int deviceId, int &state) const override;
    bool isIPCDeviceType(int type) const override;
    bool isPlayableTreeItem(const QString &uid, int type, const int &count) const override;
};
