#pragma once

#include "pages/system/servers/ServerActivityList.h"
#include "pages/system/servers/ServerActivitySpecs.h"

// The snapshot counters per channel of an analysis server.
class SnapInfoInServWidget : public ServerActivityList<server_activity::Snapshots>
{
public:
    using ServerActivityList::ServerActivityList;
};
