#pragma once

#include "pages/system/servers/ServerActivityList.h"
#include "pages/system/servers/ServerActivitySpecs.h"

// The devices online on a management server. Its refresh waits 100 ms and lets pending events run
// first.
class DevInServWidget : public ServerActivityList<server_activity::OnlineDevices>
{
public:
    using ServerActivityList::ServerActivityList;

    void refreshCurrentPage() override;

private:
    void slotReqDevData();
};
