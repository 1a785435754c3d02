#pragma once
// A hand-filled client cache for the map tests: devices with their channels, the signed-in
// user and the type tables, without a server.

#include "serverlink/ZrpClient.h"

#include "platform/parlex/generated/ParlexAll.h"

#include <string>

namespace gis_test {

inline void resetClient()
{
    ZrpClient::instance()->resetCaches();
}

/// The signed-in user, with its role (1: administrator).
inline void signIn(int userId, int roleId)
{
    ParlexUser user;
    user.set_id(userId);
    user.set_role_id(roleId);
    user.set_group_id(1);
    ZrpClient::instance()->loginUserResponse().users.clear();
    ZrpClient::instance()->loginUserResponse().addUser(user);
}

/// A camera device with one channel "<uid>_001" of the given type and state (1 online).
inline ParlexChannel addCamera(int deviceId, const std::string &deviceUid, int channelId,
                               int channelType = 1, int state = 1, int mapId = 0,
                               const std::string &position = std::string())
{
    ParlexDevice d;
    d.set_id(deviceId);
    d.set_device_uid(deviceUid);
    d.set_device_name("dev-" + deviceUid);
    d.set_device_type_id(channelType == 1 ? 1 : channelType);
    d.set_device_state(state);
    d.set_group_id(1);
    ParlexChannel c;
    c.set_id(channelId);
    c.set_device_id(deviceId);
    c.set_channel_uid(deviceUid + "_001");
    c.set_channel_name("cam-" + deviceUid);
    c.set_channel_state(state);
    c.set_channel_type_id(channelType);
    c.set_map_id(mapId);
    c.set_position(position);
    ParlexDeviceChannelPrivilege &set = ZrpClient::instance()->privilegeSet();
    set.AddDevice(d);
    set.AddChannel(deviceId, c);
    ZrpClient::instance()->buildChannelMap();
    return c;
}

inline void addDeviceType(int id, const char *name)
{
    ParlexDeviceType t;
    t.set_id(id);
    t.set_device_type_code(id);
    t.set_device_type_name(name);
    ZrpClient::instance()->typeTables().device_types.push_back(t);
}

inline void addAlarmType(int code, const char *name, int flag)
{
    ParlexAlarmType t;
    t.set_alarm_type_code(code);
    t.set_alarm_type_name(name);
    t.set_type_flag(flag);
    ZrpClient::instance()->typeTables().alarm_types.push_back(t);
}

} // namespace gis_test
