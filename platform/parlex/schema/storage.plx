struct ST_MSGDiskParam
  int disk_attribute  # int, 2nd int: 1 read-write, 2 read-only, 3 redundancy, other backup
  bool flag  # bool, field 1 (default false)
  int int_1  # int (default -99999)
  array<int,3> ints_3_5 = {{-99999,-99999,-99999}}
  string text  # text (default empty)

struct ST_MSGDiskReport
  int disk_id  # int, field 1 (default -99999)
  int field_2  # int, unused
  bool flag  # bool, unused (default false)
  int64 free_size  # int64 MB
  int status  # int, field 3 (disk status codes below); values: 0 = TK_PARLEX_DISK_STATUS_NOT_RECOGNIZE; 1 = TK_Normal (icon hd_normal); 2 = TK_PARLEX_DISK_STATUS_ERR
  int64 total_size  # int64 MB

struct ST_MSGRecordPolicy
  bool audio_enabled  # bool, field 9 (default false)
  string channel_name  # text, field 5; combo item text
  int channel_number  # int, field 4; combo item data
  int field_10  # int, carried
  vector<string> field_11  # list of entries {int, text, flag}, carried
  string field_19  # text, carried
  int field_2  # int, carried (default -99999)
  string field_3  # text, carried
  int field_6  # int, carried
  int field_8  # int, carried
  array<int,6> fields_13_18 = {{-99999,-99999,-99999,-99999,-99999,-99999}}  # carried
  bool record_enabled  # bool, field 1 (default false)
  vector<DefenceTimeSection> record_schedule  # list of DefenceTimeSection, field 12
  int recording_state  # int, field 7: 0 stopped, 1 recording (not shown)

request ParlexFormatDiskRequestMessage : ParlexDeviceParamRequestMessage
  int disk_id  # int public field

# read by the calling page; fields not given
response ParlexFormatDiskResponseMessage

request ParlexGetDiskParamRequestMessage : ParlexDeviceParamRequestMessage
  int disk_id  # int public field

# read by the calling page; fields not given
response ParlexGetDiskParamResponseMessage
  vector<ST_MSGDiskParam> disk_params  # public list of ST_MSGDiskParam (first element used)

request ParlexGetDiskReportRequestMessage : ParlexDeviceParamRequestMessage
  int second_value  # int public field (-1 = all disks)

# read by the calling page; fields not given
response ParlexGetDiskReportResponseMessage
  vector<ST_MSGDiskReport> disks  # public list of ST_MSGDiskReport

request ParlexGetRecordPolicyRequestMessage : ParlexDeviceParamRequestMessage
  int second_value  # int public field (1)

# read by the calling page; fields not given
response ParlexGetRecordPolicyResponseMessage
  vector<ST_MSGRecordPolicy> policies  # public list of ST_MSGRecordPolicy, one per recorder channel

request ParlexInstallDiskRequestMessage : ParlexDeviceParamRequestMessage

# read by the calling page; fields not given
response ParlexInstallDiskResponseMessage

request ParlexSetDiskParamRequestMessage : ParlexDeviceParamRequestMessage
  ST_MSGDiskParam disk_param : set=setDiskParam  # ST_MSGDiskParam (as read)

# read by the calling page; fields not given
response ParlexSetDiskParamResponseMessage

request ParlexSetRecordPolicyRequestMessage : ParlexDeviceParamRequestMessage
  vector<ST_MSGRecordPolicy> record_policy_list : add=addRecordPolicy  # ST_MSGRecordPolicy, one per call, every stored policy in key order

# read by the calling page; fields not given
response ParlexSetRecordPolicyResponseMessage

request ParlexUninstallDiskRequestMessage : ParlexDeviceParamRequestMessage

# read by the calling page; fields not given
response ParlexUninstallDiskResponseMessage

