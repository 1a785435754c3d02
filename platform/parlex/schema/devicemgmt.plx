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
  int others  # TODO-TYPE ? (read by the discovery dialog)
  int port  # int
  uint16 ssl_port  # 16-bit unsigned (0 = none)
  string uid  # string

struct ST_MsgChannelUidInfo
  int device_id  # int32 (-99999 in a new record; the terminal id); Parts 13.130/13.131 put the channel id here
  string first_text  # text (ZrpClient::getCMUID)
  string second_text  # text (left empty)
  int two_texts  # TODO-TYPE 2 x std::string (left empty)

# Element of ParlexDeviceOnlineNotifyMessage.
struct ST_DeviceOnlineEntry
  int channel_type  # int
  int id  # int
  int kind  # int (0 device, 1 channel)
  int state  # int
  string uid  # 8-bit text

notify ParlexAddChannelNotifyMessage
  int parlex_device_channel_privilege  # TODO-TYPE devices and, per device id, channels (GetChannel)

notify ParlexDeviceOnlineNotifyMessage
  vector<ST_DeviceOnlineEntry> entry
  vector<int> get  # list of entries

request ParlexGetRoleChannelRequestMessage with PagedRequest
  int role_id  # int

response ParlexGetRoleChannelResponseMessage with PagedResponse
  ParlexDeviceChannelPrivilege parlex_device_channel_privilege  # ParlexDeviceChannelPrivilege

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

# no member named by these Parts
response ParlexModifyChannelResponseMessage

request ParlexModifyDeviceNameRequestMessage : ParlexDeviceParamRequestMessage
  string device_name : set=setDeviceName  # text

# response object passed to setDeviceName; nothing read
response ParlexModifyDeviceNameResponseMessage

