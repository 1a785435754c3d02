#pragma once

#include "pages/system/servers/ServerActivityList.h"
#include "pages/system/servers/ServerActivitySpecs.h"

// The video streams a media server relays, with their measured bitrates.
class DispenseVideoInServWidget : public ServerActivityList<server_activity::Relays>
{
public:
    using ServerActivityList::ServerActivityList;
};
