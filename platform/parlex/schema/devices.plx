# Devices, channels, device types and the user's device and channel privileges.

record ParlexDevice
  int id
  string device_uid
  string device_name
  string device_ip
  int device_port
  string device_mac
  string device_model
  string device_authname
  string device_authpassword secret
  int device_type_id  # 21 face box; 1, 4, 6, 9, 11, 13, 15, 16, 18, 21, 104, 121, 999 single-camera types
  int device_state  # 0 offline, 1 online, 2 no channel, 5 playing
  int access_protocol  # 3 = sub stream preferred
  int group_id  # organization of the device
  int cmu_id  # platform server id; sent as decimal text through setCMUID
  int mdu_id
  int nru_id
  int iau_id  # face-analysis server the device is bound to
  int input_number
  int updating
  int load_balance
  int checkDevType

record ParlexChannel
  int id
  string channel_uid  # device uid + "_" + 3 digits
  string channel_name
  string channel_ip
  int channel_state  # 1 online, 5 playing; 2 and 7 not playable
  int channel_type_id  # 1,6,9,11,13 camera; 4 dome; 14 thermal; 15,16 face; 999 other
  int channel_recordState  # 0 not recording, 1 recording
  string channel_latestRecordTime  # "yyyy-MM-dd HH:mm:ss"
  int device_id
  int map_id  # 0 = on no map
  string position  # "x,y" with six decimals
  string point1  # "a,b"
  string point2  # "a,b"
  int organization_id
  string site  # carried unchanged

record ParlexDeviceType
  int id
  int device_type_code
  string device_type_name  # TK_ key

record ParlexDeviceProvider
  int access_protocol
  string protocol_name

# Device list carried by the add, get and modify requests.
record ParlexDeviceInfo
  vector<ParlexDevice> devices : add=addDevice get=getDevice

# The user's privilege set: devices, the channels of each device and the privileges of each channel.
record ParlexDeviceChannelPrivilege
  vector<ParlexDevice> devices : add=AddDevice get=GetDevice ref=devicesRef
  map<int,vector<ParlexChannel>> channels : keyget=GetChannel keyset=SetChannel keyadd=AddChannel ref=channelsRef  # by device id; missing = empty
  map<int,vector<ParlexChannelPrivilege>> channel_privileges : keyget=GetChannelPrivilege keyset=SetChannelPrivilege keyadd=AddChannelPrivilege  # by channel id

struct ST_MSGDeviceUID
  string device_uid

# ---- user channels ----

request ParlexGetUserChannelRequestMessage with PagedRequest
  int user_id : set=setUserID get=getUserID
  int query_flag = 0

response ParlexGetUserChannelResponseMessage with PagedResponse
  ParlexDeviceChannelPrivilege device_channel_privilege : get=getDeviceChannelPrivilege set=setDeviceChannelPrivilege ref=deviceChannelPrivilege

# ---- devices ----

request ParlexGetDeviceRequestMessage with PagedRequest
  int user_id : set=setUserID get=getUserID
  int organization_id
  bool include_sub_organizations
  int device_type  # filter; negative = any
  int state  # filter; negative = any
  string device_name : set=setDeviceName get=getDeviceName
  vector<ST_MSGDeviceUID> device_uids : set=setDeviceUIDList get=getDeviceUIDList

response ParlexGetDeviceResponseMessage with PagedResponse, OnlineCounts
  ParlexDeviceInfo device_info : get=getDeviceInfo set=setDeviceInfo ref=deviceInfo

request ParlexAddDeviceRequestMessage
  ParlexDeviceInfo device_info : set=setDeviceInfo get=getDeviceInfo ref=deviceInfo

response ParlexAddDeviceResponseMessage
  map<string,int> ids : keyget=getID keyset=setID absent=-1  # by device ip: new id; <0 failure, -6024 type mismatch
  map<string,int> device_types : keyget=getDevType keyset=setDevType absent=-1  # by device ip: real type
  ParlexDeviceChannelPrivilege device_channel_privilege : get=getDeviceChannelPrivilege set=setDeviceChannelPrivilege ref=deviceChannelPrivilege

request ParlexModifyDeviceRequestMessage
  ParlexDevice device : set=setDevice get=getDevice

response ParlexModifyDeviceResponseMessage

request ParlexDelDeviceRequestMessage : ParlexDelRequestMessage

response ParlexDelDeviceResponseMessage

request ParlexTestDeviceConnectRequestMessage
  string ip : set=setIP get=getIP
  int port
  int access_protocol
  string user : set=setUser get=getUser
  string pwd secret : set=setPwd get=getPwd

response ParlexTestDeviceConnectResponseMessage
  int connect_result = -1  # 0 reachable
