record ParlexDomain
  int id  # int
  string node_name  # text (TK_ key)

record ParlexLog
  string create_time  # text "yyyy-MM-dd hh:mm:ss"
  string log_note  # text (translated action text + "[" + note + "]")
  int type_option_id  # int
  string user_name  # 8-bit text

record ParlexLogType
  int type_id  # int
  string type_name  # 8-bit text; type name

record ParlexLogTypeOption
  int option_id  # int
  string option_name  # text (TK_ key)
  int option_type_id  # int

record ParlexServer
  int id  # int
  string server_ip  # text
  string server_name  # text
  int server_port  # int
  int server_type_code  # int 1-5 (2 CMU, 3 MDU, 5 IAU)
  string server_uid  # text

# message-library structure/list; fields not given (Qt metatype)
struct ST_MSGOperationInfo
  vector<int> channel_list  # list of channel ids (window pairs built by client)
  int operation_type  # int (1 and 2 acted on)
  int value  # int seconds

struct ST_ParlexServerDel
  int id  # int (get_id)
  string uid  # text (get_server_uid)

# Element of ParlexGetIAUResponseMessage.
struct ST_IAUServerEntry
  string address  # 8-bit string ("127.0.0.1" replaced by login address)
  string login_password secret  # 8-bit string
  string login_user_name  # 8-bit string
  int port  # int
  int server_id  # int
  array<int,2> two_more_integers  # int x2 (not read)
  string uid  # 8-bit string

request ParlexAddUserLogRequestMessage
  ParlexLog user_log : set=setUserLog  # ParlexLog

# reply of the asynchronous operation-log request; nothing read
response ParlexAddUserLogResponseMessage

notify ParlexBackupDatabaseNotifyMessage
  int progress  # int 0..100, negative = failure (relayed as CuZRPClientServerManager::signalBackupProcessChanged)

request ParlexBackupDatabaseRequestMessage
  int backup_kind  # int (1 all, 2 database, 3 log, 4 alarm); integer field

response ParlexBackupDatabaseResponseMessage
  string string_field  # text (backup file name on the server, "\"-separated)

request ParlexDeleteServerRequestMessage
  vector<ST_ParlexServerDel> list : set=setList  # vector of ST_ParlexServerDel (one element)

response ParlexDeleteServerResponseMessage

request ParlexGetCMUOnlineDevicesRequestMessage with PagedRequest
  string uid : set=setUID  # byte string (server uid)

response ParlexGetCMUOnlineDevicesResponseMessage with PagedResponse
  vector<ParlexOnlineDevice> device_list : get=getDeviceList  # vector<ParlexOnlineDevice>

request ParlexGetCMUOnlineUsersRequestMessage with PagedRequest
  string uid : set=setUID  # byte string (server uid)

response ParlexGetCMUOnlineUsersResponseMessage with PagedResponse
  vector<ParlexOnlineUser> user_list : get=getUserList  # vector<ParlexOnlineUser>

request ParlexGetCustomizationFuncRequestMessage with PagedRequest

response ParlexGetCustomizationFuncResponseMessage
  map<string,int> function_table  # function name to value; "Func_GuardianSync" non-zero = offered

# sent default-constructed
request ParlexGetDomainServerRequestMessage

response ParlexGetDomainServerResponseMessage
  vector<ParlexDomain> domains  # list of ParlexDomain (answer order)
  map<int,vector<ParlexServer>> server_list : keyget=getServerList keyset=setServerList keyadd=addServer  # by domain id

# nothing set
request ParlexGetIAURequestMessage

response ParlexGetIAUResponseMessage
  vector<ST_IAUServerEntry> server_entry
  vector<int> server_list  # list of server entries

request ParlexGetMDURelayInfoRequestMessage with PagedRequest
  string uid : set=setUID  # byte string (server uid)

response ParlexGetMDURelayInfoResponseMessage with PagedResponse
  vector<ParlexRelay> relay_list : get=getRelayList  # vector<ParlexRelay>

request ParlexGetMediaServerRequestMessage : ParlexDeviceParamRequestMessage
  int stream_id_field  # int

response ParlexGetMediaServerResponseMessage
  string media_server_address  # 8-bit text ("127.0.0.1" replaced by login address)
  string password secret  # 8-bit text
  int port  # int
  string user_name  # 8-bit text

request ParlexGetServerParamRequestMessage
  string uid : set=setUID  # std::string (server uid)

response ParlexGetServerParamResponseMessage
  vector<pair<string,string>> param_pair_list : get=getParamPairList add=addParamPair  # (key, value) in server order
  string name  # text
  string remote_ip  # text
  int remote_port  # int
  int run_state  # int (0 offline, 1 online)
  int run_time  # int (seconds)
  string start_up_time  # text
  string version  # text

request ParlexGetServerPayloadRequestMessage
  string uid : set=setUID  # byte string (server uid)

response ParlexGetServerPayloadResponseMessage
  ParlexCPU cpu_record  # ParlexCPU
  ParlexMemory memory_record  # ParlexMemory
  int run_environment_code  # int (0 unknown, 1 GPU, 2 CPU, 3 CPU ok/GPU error, 4 GPU parts ok, 5 CPU parts ok, 6 GPU error, 7 CPU error, 8 both error)

request ParlexGetUserLogRequestMessage with PagedRequest
  string begin_time : set=setBeginTime  # 8-bit "yyyy-MM-dd hh:mm:ss"
  string end_time : set=setEndTime  # 8-bit "yyyy-MM-dd hh:mm:ss"
  string keyword : set=setKeyword  # 8-bit (trimmed, at most 20 chars)
  vector<int> log_type_option_id_list : set=setLogTypeOptionIDList  # vector<int>
  string user_name : set=setUserName  # 8-bit (logged-in user name as held)

response ParlexGetUserLogResponseMessage with PagedResponse
  vector<ParlexLog> log_list  # vector<ParlexLog>

request ParlexModifyServerParamRequestMessage
  map<string,string> server_params : keyset=addServerParam keyget=getServerParam  # ascending key order
  int integer_field_that_follows_the_remote_port  # int (1 from the panel, 2 from the parameter dialog)
  int remote_port  # int (0 when empty or no number; panel only)
  string name : set=setName  # std::string
  string remote_ip : set=setRemoteIP  # std::string (panel only)
  string uid : set=setUID  # std::string

response ParlexModifyServerParamResponseMessage

request ParlexRestoreBackupDatabaseRequestMessage
  string url : set=setURL  # text ("ParlexDatabase\%1", %1 = uploaded file name)

response ParlexRestoreBackupDatabaseResponseMessage

notify ParlexRestoreDatabaseNotifyMessage
  int progress  # int 0..100, negative = failure (relayed as CuZRPClientServerManager::signalRestoreProcessChanged)

notify ParlexUserOperationInfoNotifyMessage
  ST_MSGOperationInfo operation_record  # ST_MSGOperationInfo

