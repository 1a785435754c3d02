# fields not given
record ParlexOnlineDevice
  string ip_address  # string
  string device_name  # string
  string device_uid  # string
  string login_time  # string
  int online_time  # int
  int port  # int

# fields not given
record ParlexOnlineUser
  string ip_address  # string
  string login_time  # string "yyyy-MM-dd hh:mm:ss"
  int online_time  # int
  int port  # int
  string user_name  # string

record ParlexSearchDeviceInfo
  int access_protocol  # int
  int channel_num  # int
  int connect_result  # int (0, -6004, -6005, -6006, -6007)
  string dev_name  # 8-bit text
  int dev_type  # int (device type code)
  string ip  # string
  string mac  # string
  string model  # string
  string others  # further details shown by the discovery dialog
  int port  # int
  uint16 ssl_port  # 16-bit unsigned (0 = none)
  string uid  # string

# Names a device or channel: texts = CMU id and channel uid, int = device id (the thermal history
# query puts a channel id there; the server reads the int per request class).
struct ST_MsgChannelUidInfo
  string cmu_id  # ZrpClient::getCMUID, or empty
  string channel_uid  # often empty
  int device_id  # -99999 in a new record

# One device or channel whose online state changed.
struct ParlexDeviceOnlineInfo
  int kind  # 0 device, 1 channel
  int id
  string uid
  int state
  int channel_type

# Channels added to devices the user sees.
notify ParlexAddChannelNotifyMessage
  ParlexDeviceChannelPrivilege device_channel_privilege : get=getDeviceChannelPrivilege set=setDeviceChannelPrivilege ref=deviceChannelPrivilege

notify ParlexDeviceOnlineNotifyMessage
  vector<ParlexDeviceOnlineInfo> entries : get=get add=add

# A device was added (0), removed (1) or changed (3): the device with its channels, sent to
# the users who see it.
notify ParlexDeviceChangedNotifyMessage
  int operator_type  # ParlexOperatorType
  ParlexDeviceChannelPrivilege device_channel_privilege : get=getDeviceChannelPrivilege set=setDeviceChannelPrivilege ref=deviceChannelPrivilege

request ParlexGetRoleChannelRequestMessage with PagedRequest
  int role_id  # int

response ParlexGetRoleChannelResponseMessage with PagedResponse
  ParlexDeviceChannelPrivilege device_channel_privilege : get=getDeviceChannelPrivilege set=setDeviceChannelPrivilege ref=deviceChannelPrivilege

request ParlexModifyChannelNameRequestMessage : ParlexDeviceParamRequestMessage
  int channel_id  # int
  string channel_name : set=setChannelName  # text

# response object passed to setChannelName; nothing read
response ParlexModifyChannelNameResponseMessage

request ParlexModifyChannelRequestMessage
  int channel_id  # int, set directly
  int map_id  # int, set directly
  string name : set=setName  # text (channel_name)
  string point1 : set=setPoint1  # text "x,y"
  string point2 : set=setPoint2  # text "x,y"
  string position : set=setPosition  # text "x,y"
  string site : set=setSite  # text

response ParlexModifyChannelResponseMessage

request ParlexModifyDeviceNameRequestMessage : ParlexDeviceParamRequestMessage
  string device_name : set=setDeviceName  # text

# response object passed to setDeviceName; nothing read
response ParlexModifyDeviceNameResponseMessage

