record ParlexBodyExamInfo
  string examination_time  # text (as received; sorted as "yyyy-MM-dd hh:mm:ss")
  string family_illnesses  # text
  float height  # float cm
  string important_illnesses  # text
  float left_eyesight  # float
  float right_eyesight  # float
  array<int,2> two_integers  # 2 x int (not read)
  float weight  # float kg

record ParlexNodeColorModeParam
  int palette  # choice (-1 no pseudo colour; 0..16); registered Qt meta-type
  vector<int> palette_choices  # the palettes the camera offers
  int temperature_strip  # int (1 shown, 2 hidden)

record ParlexQueryHistAreaTemp
  vector<int> area_id_list  # list of int (empty or one)
  vector<ST_MsgChannelUidInfo> channel_list  # list of ST_MsgChannelUidInfo (empty or one)
  string end_time  # text (as start)
  int interval  # int seconds (0, 5, 10, 30, 60, 300, 600)
  string keyword  # text (list: only when not empty; curve: empty, always set)
  float maximum_temperature  # float °C (curve: 1000.0)
  float minimum_temperature  # float °C (curve: -50.0)
  int record_type  # int (1 all, 2 alarm)
  string start_time  # text "yyyy-MM-dd HH:mm:ss" (curve mode may send without zero padding)

request ParlexGetInvadeAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetInvadeAbilityResponseMessage
  int ability_1  # int (not read)
  bool use  # bool -> IntelligentAnalysisAbility bUse
  bool upload_info  # bool -> IntelligentAnalysisAbility bUploadInfo
  ST_MSGAbilityRange shape_count  # range -> IntelligentAnalysisAbility stShapeCount
  ST_MSGAbilityRange limit_type  # range -> IntelligentAnalysisAbility stLimitType
  ST_MSGAbilityRange target_type  # range -> IntelligentAnalysisAbility stTargetType
  ST_MSGAbilityRange limit_size  # range (flag only) -> IntelligentAnalysisAbility bLimitSize
  ST_MSGAbilityRangeText min_size  # range with text -> IntelligentAnalysisAbility stMinSize
  ST_MSGAbilityRangeText max_size  # range with text -> IntelligentAnalysisAbility stMaxSize

# no fields; answer = alarm type table (list of ParlexAlarmType); sent once per alarm row
request ParlexGetParlexTypeRequestMessage

response ParlexGetParlexTypeResponseMessage
  vector<ParlexAlarmRank> alarm_ranks  # list of ParlexAlarmRank
  vector<ParlexAlarmType> alarm_types  # vector of ParlexAlarmType (class named only as 'and response')
  vector<ParlexDeviceProvider> device_providers  # list of ParlexDeviceProvider
  vector<ParlexDeviceType> device_types  # list of ParlexDeviceType
  vector<ParlexLogTypeOption> log_type_options  # list of ParlexLogTypeOption
  vector<ParlexLogType> log_types  # list of ParlexLogType
  vector<ParlexOverTemperatureReason> over_temperature_reasons  # list of ParlexOverTemperatureReason
  vector<ParlexPersonType> person_types  # list of ParlexPersonType

request ParlexQueryRecordDateRequestMessage : ParlexDeviceParamRequestMessage
  int month  # int (set directly)
  vector<int> list_record_type : set=setListRecordType  # list of int ([0])
  int third_integer  # int (set directly; record search passes 1)
  int year  # int (set directly)

# read by the record search
response ParlexQueryRecordDateResponseMessage
  string channel_uid  # text (the queried channel)
  vector<string> days : get=get add=add  # "yyyy-MM-dd"

# vector of int (ids)
typedef ParlexIDList = vector<int>

