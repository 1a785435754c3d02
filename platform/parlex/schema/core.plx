# Bases of every request and response, the shared request headers and the session messages.

mixin PagedRequest
  int page_number = 1  # from 1
  int page_size = 20

mixin PagedResponse
  int page_number = 0
  int page_count = 0
  int page_size = 0
  int total_count = 0  # readers treat a negative count as 0

mixin OnlineCounts
  int online_count = 0
  int offline_count = 0

mixin PageRecordCount
  int record_count = 0  # records on this page

# Base of every request.
message ParlexRequestMessage : ParlexMessage

# Base of every response: the platform's own result, beside the SDK's call result.
message ParlexResponseMessage : ParlexMessage
  int code = 0 : get=getCode set=setCode  # 0 success; negative = platform error code

# Base of the requests that delete records by id.
request ParlexDelRequestMessage
  vector<int> ids : add=addID set=setListID get=getIDList

# Common header of the device-parameter requests; never sent under its own name.
request ParlexDeviceParamRequestMessage
  string cmu_id : set=setCMUID get=getCMUID  # main server's CMU id as decimal text; "-99999" = resolve from the channel
  string channel_uid : set=setChannelUID get=getChannelUID  # "<device uid>_<nnn>"
  string device_uid : set=setDeviceUID get=getDeviceUID
  int device_id

# Session opening of the protocol SDK (ZRP_Login). The password arrives already transformed.
request ParlexLoginRequestMessage
  string user_name : set=setUserName get=getUserName
  string password secret : set=setPassword get=getPassword
  string client_version : set=setClientVersion get=getClientVersion

response ParlexLoginResponseMessage
  int user_id : get=getUserID set=setUserID
  string cmu_id : get=getCMUID set=setCMUID
  string session_id secret

request ParlexLogoutRequestMessage
  string user_name : set=setUserName get=getUserName

response ParlexLogoutResponseMessage

# Keeps an idle session alive.
request ParlexHeartbeatRequestMessage

response ParlexHeartbeatResponseMessage
  string server_time  # "yyyy-MM-dd HH:mm:ss"

# What happened to a record announced by a notification.
enum ParlexOperatorType
  PARLEX_OPERATOR_ADD = 0
  PARLEX_OPERATOR_DELETE = 1  # the notification carries the removed record
  PARLEX_OPERATOR_NONE = 2  # changes nothing
  PARLEX_OPERATOR_MODIFY = 3  # information, state or channels changed

# Which devices a device tree shows.
enum ParlexDeviceShowType
  PARLEX_SHOW_ALL = 0
  PARLEX_SHOW_CAMERAS = 1
  PARLEX_SHOW_RECORDERS = 2
  PARLEX_SHOW_THERMAL = 3
  PARLEX_SHOW_FACE = 4
  PARLEX_SHOW_ATTENDANCE_POINTS = 5  # cameras that are attendance points

# Connection events of the protocol SDK.
enum ZRPSocketEventType
  ZRP_SOCKET_CONNECTING = 1
  ZRP_SOCKET_CONNECTED = 2
  ZRP_SOCKET_RECONNECTED = 3
  ZRP_SOCKET_DISCONNECTED = 4  # link lost
  ZRP_SOCKET_ERROR = 5  # link lost

# States reported by the file-transfer callback of the protocol SDK.
enum ZRPFileTransferState
  ZRP_FILE_TRANSFER_INIT = 0
  ZRP_FILE_TRANSFER_OPENED = 1
  ZRP_FILE_TRANSFER_WAITING = 2
  ZRP_FILE_TRANSFER_PROGRESS = 3
  ZRP_FILE_TRANSFER_FINISHED = 4
  ZRP_FILE_TRANSFER_DONE = 5  # finished (uploads)
  ZRP_FILE_TRANSFER_FAILED = 6
  ZRP_FILE_TRANSFER_CANCELLED = 7
