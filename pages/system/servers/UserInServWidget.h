#pragma once

#include "pages/system/servers/ServerActivityList.h"
#include "pages/system/servers/ServerActivitySpecs.h"

// The users logged in to a management server.
class UserInServWidget : public ServerActivityList<server_activity::OnlineUsers>
{
public:
    using ServerActivityList::ServerActivityList;
};
