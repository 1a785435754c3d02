record ParlexAlarmInfo
  int alarm_id  # int
  int alarm_rank_code  # int
  string alarm_time  # 8-bit text
  int alarm_type_code  # int (must be in the type tables)
  int area_id  # int
  string area_name  # 8-bit text
  string channel_name  # 8-bit text
  string device_name  # 8-bit text
  int device_type_code  # int
  float maximum_temperature  # float
  float maximum_temperature_x  # float
  float maximum_temperature_y  # float
  float minimum_temperature  # float
  int preset_id  # int
  float temperature_threshold  # float
  string uid  # 8-bit text (device or channel uid)

record ParlexAlarmMessage
  string accept_time  # ? (left at defaults by the conversion)
  string accepter  # ? (left at defaults by the conversion)
  string alarm_location  # ? (left at defaults by the conversion)
  string alarm_note  # ? (left at defaults by the conversion)
  int alarm_status  # int; 0 unaccepted, 1 accepting, 2 accepted
  int alarm_type_code  # int
  int areaid  # int (set by the manager's conversion; setter not named)
  int channel_source_flag  # flag: the source is a channel rather than a device
  string channel_name  # text
  string device_name  # string (filled by ZrpClient::alarmNotifyReceived)
  string alarm_time  # text ("yyyy-MM-dd HH:mm:ss")
  string area_name  # text
  int device_type_code  # int (13 = thermal device)
  int id  # int
  float max_temperature  # degrees (shown rounded to one decimal)
  float min_temperature  # degrees (shown rounded to one decimal)
  int presetid  # int (-99999 unset)
  int rank_code  # int (rank id)
  float temperature_threshold  # degrees (shown rounded to one decimal)
  string uid  # text (channel uid; server or device uid for categories 1 and 2)
  float max_temperature_x  # ? (set by the manager's conversion; setter not named)
  float max_temperature_y  # ? (set by the manager's conversion; setter not named)
  string occupier  # ? (left at defaults by the conversion)

record ParlexAlarmRank
  int rank_code  # int
  string rank_name  # text (translation key)
  int id  # int

record ParlexAlarmType
  int alarm_type_code  # int
  string alarm_type_name  # 8-bit text (may be a TK_ key)
  int type_flag  # int (1 server, 2 device, 3 channel, 4 face comparison, 5 over-temperature, 6 licence plate)

record ParlexQueryCompareAlarm
  ParlexAlarmMessage alarm  # ParlexAlarmMessage
  string face_analysis_server_uid  # text
  ParlexCompareResultPersonInfo person  # ParlexCompareResultPersonInfo
  ParlexCompareResultSnapFaceInfo snapshot  # ParlexCompareResultSnapFaceInfo

record ParlexQueryTargetCompareAlarm
  ParlexAlarmMessage alarm  # ParlexAlarmMessage
  string analysis_server_uid  # text
  ParlexCompareResultPersonInfo matched_library_entry  # ParlexCompareResultPersonInfo
  string plate_text  # text
  string snapshot_picture_path  # text; replaced by the local cache path

struct ST_MSGHistoryAlarmInfo
  string card_number  # text (read as decimal int as a key)
  int punch_type  # int (0 all, 1 fingerprint ok, 2 fingerprint refused, 3 face ok, 4 face refused)
  string third_text  # text (never shown)
  string time  # text (shown as sent)

struct ST_MSGQueryHistoryAlarmReq
  string card_number  # text (may be empty)
  string end_time  # text "yyyy-MM-dd HH:mm:ss"
  string name  # text (may be empty)
  int punch_type  # int (0 = all)
  string start_time  # text "yyyy-MM-dd HH:mm:ss"

notify ParlexAlarmNotifyMessage
  ParlexAlarmInfo parlex_alarm_info  # ParlexAlarmInfo

request ParlexGetAlarmMessageRequestMessage with PagedRequest
  int condition  # int (processing state; -99999 all)
  string end_time : set=setEndTime  # 8-bit text
  vector<int> id_list : set=setIDList  # vector of int (empty here)
  string keyword : set=setKeyword  # text (device name)
  string start_time : set=setStartTime  # 8-bit text
  vector<int> list_alarm_type : set=setlistAlarmType get=getlistAlarmType  # vector of int
  vector<string> list_uid : set=setlistUID get=getlistUID  # vector of uid texts (set only when not empty)
  int user_id  # int (set directly)

response ParlexGetAlarmMessageResponseMessage with PagedResponse
  vector<ParlexAlarmMessage> alarm_list  # vector of ParlexAlarmMessage (class named only as 'and response')

# filled by the caller
request ParlexGetCompareAlarmRequestMessage with PagedRequest
  int alarm_id  # int
  int person_group_id  # int
  int processing_state  # int
  string end_time : set=setEndTime  # text
  string start_time : set=setStartTime  # text
  vector<int> list_alarm_type : set=setlistAlarmType get=getlistAlarmType  # vector of int
  int user_id  # int

response ParlexGetCompareAlarmResponseMessage with PagedResponse
  vector<ParlexQueryCompareAlarm> alarm_list  # vector of ParlexQueryCompareAlarm

# filled by the caller
request ParlexGetDeviceHistoryAlarmsRequestMessage with PagedRequest
  ST_MsgChannelUidInfo device_info : set=setDeviceInfo  # ST_MsgChannelUidInfo (device id 0 before any selection)
  ST_MSGQueryHistoryAlarmReq query_info : set=setQueryInfo  # ST_MSGQueryHistoryAlarmReq

response ParlexGetDeviceHistoryAlarmsResponseMessage with PagedResponse
  vector<ST_MSGHistoryAlarmInfo> list  # list of ST_MSGHistoryAlarmInfo

# filled by the caller
request ParlexGetTargetCompareAlarmRequestMessage with PagedRequest
  int library_id  # int; 2 when none chosen
  int processing_state  # int
  string end_time : set=setEndTime  # void (text)
  string start_time : set=setStartTime  # void (text); only when the range splits into two parts
  vector<int> list_alarm_type : set=setlistAlarmType get=getlistAlarmType  # void (vector of int alarm type codes)
  int user_id  # int

# read by the caller
response ParlexGetTargetCompareAlarmResponseMessage with PagedResponse, PageRecordCount
  vector<ParlexQueryTargetCompareAlarm> alarm_list  # target compare alarm records

request ParlexSetAlarmMessageRequestMessage
  vector<ParlexAlarmMessage> list_alarm_message : set=setListAlarmMessage  # vector of ParlexAlarmMessage

response ParlexSetAlarmMessageResponseMessage

