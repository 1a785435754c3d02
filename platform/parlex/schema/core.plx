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
