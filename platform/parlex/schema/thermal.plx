record ParlexHealthArchive
  string family_medical  # text (family illnesses)
  float height  # float
  float left_eyesight  # float
  int obj_id  # int (person id)
  string past_medical  # text (important illnesses)
  float right_eyesight  # float
  float weight  # float

record ParlexHealthArchiveInfo
  string id_card_number  # text
  string birthday  # text (first 10 chars shown)
  vector<ParlexBodyExamInfo> body_examinations  # list of ParlexBodyExamInfo (first = current)
  float body_temperature  # float °C (|t| < 1e-5 = no measurement)
  string creation_time  # text (first 10 chars shown)
  vector<string> face_picture_ur_ls  # list of text (first used; downloaded on the login handle)
  int gender  # int (1 male, 2 female, else unknown)
  string name  # text
  int person_group_id  # int
  int person_id  # int
  string temperature_measurement_time  # text (as received)
  int temperature_state  # int (1 over, 2 and 3 abnormal, else normal)

record ParlexOvertempDiagnosisInfo
  double body_temperature  # double °C
  string handler  # text, stored transformed; shown after ZRP_TransDecrypt
  int illness_reason  # int (0 common cold, else influenza)
  string picture_url  # text (on that server; replaced by the local path)
  string picture_server_uid  # text (face-analysis server uid)
  string third_text  # text (not read)
  string time  # text date-time (chars 5-9 = MM-dd shown)

record ParlexProcessOverTemperatureAlarm
  int alarm_id  # int; first field
  int confirmation  # int (1 misinformation, 2 over temperature)
  string note  # std::string (remark as typed, not trimmed)
  int process_state  # int (2)
  string process_time  # std::string "yyyy-MM-dd hh:mm:ss"
  string processor  # std::string (user name as held, not passed through ZRP_TransDecrypt)
  int reason_type  # int (-99999 unless confirmation is over temperature)
  double temperature  # double (field text via toFloat)
  int unnamed_int  # int (always -99999)

record ParlexQueryOverTemperatureAlarm
  ParlexAlarmMessage alarm  # ParlexAlarmMessage
  int confirmation  # int (1 misinformation, 2 over-temperature)
  string face_analysis_server_uid  # text
  int int_  # int (not used)
  ParlexCompareResultPersonInfo person  # ParlexCompareResultPersonInfo
  double real_temperature  # double (degrees Celsius)
  int reason_id  # int
  ParlexCompareResultSnapFaceInfo snapshot  # ParlexCompareResultSnapFaceInfo

record ParlexThermalAreaTemperature
  int area_info_id  # int (area id of the rule)
  float temperature_ave  # float
  float temperature_max  # float
  float temperature_min  # float
  int temperature_unit  # int (0 Celsius, 1 Fahrenheit)

record ThermalAreaRule
  int alarm_enable  # int32 1/0
  int alarm_type  # int32: 0 temperature-difference, 1 threshold, 2 section
  float alarm_value  # float32
  float alarm_value_max  # float32 (section alarm upper value)
  int area_type  # int32: 1 point, 2 line, 3 rectangle (first rule only), 4 polygon
  float distance  # float32
  float emissivity  # float32 0.10-0.99
  int enable  # int32 1/0 (rule in use)
  int id  # int32 rule (area) number
  string name  # byte string UTF-8
  vector<pair<int,int>> points  # (x, y) in percent 0-100
  float warning_value  # float32

record ParlexThermalTemperatureParam
  int measure_mode  # int32: 0 general, 1 preset, 2 face temperature; -99999 unset
  int preset_id  # int32: -1 no preset; -99999 unset
  vector<ThermalAreaRule> rules  # list of ThermalAreaRule (table order)

record PersonTempRecord
  double temperature  # double °C
  string time  # text "yyyy-MM-dd hh:mm:ss" (chars 6-10 MM-dd, 6-13 MM-dd hh)

struct ST_MSGThermalSnapInfo
  string area_picture_url  # text (dash-separated file name: one part contains "Area", last part before "." = picture name)
  string channel_uid  # text
  int id  # int (-99999 fresh)
  string picture_url  # text (replaced by local path after download)
  string snapshot_time  # text "yyyy-MM-dd hh:mm:ss"

struct ST_MSGThermalStrategyParamsInfo
  string channel_uid  # text
  vector<DefenceTimeSection> defence_times  # list of DefenceTimeSection
  int enable  # int (0 off, 1 on; page reads >=1 as on, strip reads !=0 as on)
  int snapshot_count  # int (1-10 entered; -99999 fresh)
  int snapshot_interval  # int seconds (1-10 entered; -99999 fresh)
  int strategy_id  # int (-99999 = new)

record ThermalTempRange
  float high  # float32, unit of the current temperatureUnit
  float low  # float32, unit of the current temperatureUnit
  int range_id  # int32

record ThermalAbility
  vector<int> dimming_modes  # list of int (0,1,2 used)
  vector<int> fourth_list  # list of int, copied not read
  vector<int> mix_stream_modes  # list of int (0-3 used)
  vector<int> raw_data_upload_intervals  # list of int
  array<int,7> seven_leading_ints  # 7 x int, copied not read (new page: first 0, others -99999)
  vector<ThermalTempRange> temp_ranges  # list of ThermalTempRange

# Base thermometry settings of a thermal channel. In a set request unset numbers (-99999) and
# flags 0 mean "leave unchanged".
record ThermalBaseParam
  float ambient_temperature  # float32, offset 20, record's unit
  float correction_factor  # float32, offset 16
  uint8 custom_font_color = 0  # one-byte flag, offset 53
  int dimming_mode  # int32, offset 68 (0 off, 1 automatic, 2 manual)
  uint8 display_alarm = 0  # one-byte flag, offset 1 (DisplayAlarmBox)
  int display_mode  # int32, offset 28 (0 hide, 1 lower left, 2 lower right, 3 upper right, 4 areas only); record 156 bytes LE, ints -99999 / reals -99999.0 / flags 0 when 
  uint8 font_border = 0  # one-byte flag, offset 52
  array<int,3> font_color  # 3 x int32 RGB 0-255, offsets 56/60/64
  array<int,3> greater_color  # 3 x int32 RGB, offsets 92/96/100
  uint8 greater_prominent = 0  # one-byte flag, offset 85
  float greater_value  # float32, offset 88
  float intra_temperature  # float32, offset 24, record's unit
  array<int,3> less_color  # 3 x int32 RGB, offsets 136/140/144
  uint8 less_prominent = 0  # one-byte flag, offset 128
  float less_value  # float32, offset 132
  float manual_range_max  # float32, offset 80
  float manual_range_min  # float32, offset 76
  int measure_mode  # int32, offset 4 (0 general, 1 preset)
  int mix_stream_mode  # int32, offset 148 (value from ability mixStreamModes 0-3)
  float offset_36  # float32, not edited
  float offset_40  # float32, not edited
  int offset_72  # int32, not edited
  int offset_8  # int32, not edited (sent unset)
  uint8 offset_84 = 0  # one-byte flag, not edited
  int raw_data_upload_interval  # int32, offset 152 (value from ability rawDataUploadIntervals)
  float region_alarm_interval  # float32, offset 44, whole number 1-1800
  array<int,3> section_color  # 3 x int32 RGB, offsets 116/120/124
  float section_max  # float32, offset 112
  float section_min  # float32, offset 108
  uint8 section_prominent = 0  # one-byte flag, offset 104
  int temp_range_id  # int32, offset 48 (ThermalTempRange rangeId)
  int temperature_measure  # int32, offset 12 (0 highest; 2 highest+lowest; 5 highest+lowest+average)
  int temperature_unit  # int32, offset 32 (0 Celsius, 1 Fahrenheit; other incl. -99999 counts as Fahrenheit); record 156 bytes LE, ints -99999 / reals -99999.0 / flags 0 when 
  uint8 thermometry_enable = 0  # one-byte flag, offset 0 (enableCheckBox)





# Element of ParlexGetThermalHistoryAreaTemperatureResponseMessage.
struct ST_ThermalHistoryAreaTemperatureHistoryRecord
  int value  # int
  float alarm_temperature  # float °C
  string area_name  # text
  float average_temperature  # float °C
  string device_name  # text
  float maximum_temperature  # float °C
  float minimum_temperature  # float °C
  int preset_number  # int
  string record_time  # text "yyyy-MM-dd hh:mm:ss" (shown as received)

request ParlexAddHealthArchiveRequestMessage
  ParlexHealthArchive health_archive_info : set=setHealthArchiveInfo  # ParlexHealthArchive

# result code only
response ParlexAddHealthArchiveResponseMessage

request ParlexAddOverTemperatureReasonRequestMessage
  string reason_type_name : set=setReasonTypeName  # text (trimmed name)

response ParlexAddOverTemperatureReasonResponseMessage
  int id  # int

request ParlexAddThermalStrategyRequestMessage
  ST_MSGThermalStrategyParamsInfo thermal_strategy_params_info : set=setThermalStrategyParamsInfo  # ST_MSGThermalStrategyParamsInfo (strategy id -99999)

# result code only
response ParlexAddThermalStrategyResponseMessage

request ParlexDeleteOverTemperatureReasonRequestMessage
  int id  # int, plain member

response ParlexDeleteOverTemperatureReasonResponseMessage

request ParlexGetHealthArchiveRequestMessage with PagedRequest
  int exam_scope_flag  # int, direct (1 first exam only, 0 all exams)
  bool include_sub_groups_flag  # bool, direct
  int person_id  # int, direct
  string certificate_no : set=setCertificateNo  # text (ID card number filter; only when typed)
  vector<int> list_pa_group_id : set=setListPAGroupID  # list of int (one person group id; 1 when none chosen)
  string name : set=setName  # text (name filter; only when typed)
  string search_time : set=setSearchTime  # text "yyyy-MM-dd hh:mm:ss" (UTF-8)
  string search_time_end : set=setSearchTimeEnd  # text "yyyy-MM-dd hh:mm:ss" (UTF-8)
  int user_id  # int, direct (logged-in user)

response ParlexGetHealthArchiveResponseMessage with PagedResponse
  vector<ParlexHealthArchiveInfo> archive_list  # list of ParlexHealthArchiveInfo

# filled by the caller
request ParlexGetOverTemperatureAlarmRequestMessage with PagedRequest
  int alarm_id  # int
  int in_group_flag  # int (0 or 1)
  int person_group_id  # int
  int processing_state  # int (-99999 all, 0 unprocessed, 2 processed)
  string end_time : set=setEndTime  # text
  string start_time : set=setStartTime  # text
  int user_id  # int

response ParlexGetOverTemperatureAlarmResponseMessage with PagedResponse
  vector<ParlexQueryOverTemperatureAlarm> alarm_list  # vector of ParlexQueryOverTemperatureAlarm

# no field set
request ParlexGetOverTemperatureReasonRequestMessage

response ParlexGetOverTemperatureReasonResponseMessage
  vector<pair<int,string>> reason_list  # list of {id int, reason type name text}

request ParlexGetOvertempDiagnosisRequestMessage with PagedRequest
  int person_id  # int, direct

response ParlexGetOvertempDiagnosisResponseMessage
  vector<ParlexOvertempDiagnosisInfo> diagnosis_list  # list of ParlexOvertempDiagnosisInfo

# no fields set
request ParlexGetTemperatureParamRequestMessage

# read by the caller
response ParlexGetTemperatureParamResponseMessage
  int alarm_interval  # int32 seconds
  int id  # int32
  int low_temperature_alarm  # int32 (1 off, 2 on)
  float lower_threshold  # float (degrees Celsius)
  float normal_maximum  # float °C (the only bound the chart tests against)
  float normal_minimum  # float (degrees Celsius)
  float upper_threshold  # float (degrees Celsius)

request ParlexGetThermalAbilityRequestMessage : ParlexDeviceParamRequestMessage
  cpp void setChannelUid(const std::string &v) { channel_uid = v; }

response ParlexGetThermalAbilityResponseMessage
  ThermalAbility ability : get=getAbility set=setAbility

# built by the temperature history page
request ParlexGetThermalAreaInfoRequestMessage : ParlexDeviceParamRequestMessage
  int first_selection_integer  # int, direct (3)
  int second_selection_integer
  vector<int> area_id_list : set=setAreaIdList  # list of int (empty)
  cpp void setChannelUid(const std::string &v) { channel_uid = v; }

response ParlexGetThermalAreaInfoResponseMessage
  vector<ParlexThermalTemperatureParam> rule_groups : get=getRuleGroups add=addRuleGroup

request ParlexGetThermalAreaTemperatureRequestMessage : ParlexDeviceParamRequestMessage
  int selection_integer  # int, direct (3)
  cpp void setChannelUid(const std::string &v) { channel_uid = v; }

response ParlexGetThermalAreaTemperatureResponseMessage
  vector<ParlexThermalAreaTemperature> area_temperatures : get=getAreaTemperatureList add=addAreaTemperature  # ParlexThermalAreaTemperatureList

request ParlexGetThermalBaseParamRequestMessage : ParlexDeviceParamRequestMessage
  cpp void setChannelUid(const std::string &v) { channel_uid = v; }

# whole response handed to ThermalParameterWidget::setBaseParam
response ParlexGetThermalBaseParamResponseMessage
  ThermalBaseParam base_param : get=getBaseParam set=setBaseParam

request ParlexGetThermalHistoryAreaTemperatureRequestMessage with PagedRequest
  ParlexQueryHistAreaTemp query_info : set=setQueryInfo  # ParlexQueryHistAreaTemp

response ParlexGetThermalHistoryAreaTemperatureResponseMessage with PagedResponse
  vector<ST_ThermalHistoryAreaTemperatureHistoryRecord> history_record
  vector<int> history_record_list  # list of history records

request ParlexGetThermalPointTemperatureRequestMessage : ParlexDeviceParamRequestMessage
  int x  # int (stream pixel)
  int y  # int (stream pixel)
  cpp void setChannelUid(const std::string &v) { channel_uid = v; }

response ParlexGetThermalPointTemperatureResponseMessage
  float temperature_value  # float
  int unit  # int (1 = Fahrenheit)

# sent through sendPagedQuery (first paging layout)
request ParlexGetThermalSnapRequestMessage with PagedRequest
  vector<string> channel_uid_list : set=setChannelUIDList get=getChannelUIDList  # may be empty
  string end_time : set=setEndTime  # text "yyyy-MM-dd HH:mm:ss"
  string start_time : set=setStartTime  # text "yyyy-MM-dd HH:mm:ss"

response ParlexGetThermalSnapResponseMessage with PagedResponse, PageRecordCount
  vector<ST_MSGThermalSnapInfo> record_list  # list of ST_MSGThermalSnapInfo

request ParlexGetThermalStrategyRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetThermalStrategyResponseMessage
  vector<ST_MSGThermalStrategyParamsInfo> strategy_list  # list of ST_MSGThermalStrategyParamsInfo

notify ParlexProcessedOverTemperatureAlarmNotifyMessage
  vector<int> list_of_integers  # list of int (alarm ids)

request ParlexResetThermalBadPointRequestMessage : ParlexDeviceParamRequestMessage

# read by the calling page; fields not given
response ParlexResetThermalBadPointResponseMessage

request ParlexSetOverTemperatureAlarmRequestMessage
  vector<ParlexProcessOverTemperatureAlarm> list_alarm_message : set=setListAlarmMessage  # vector of ParlexProcessOverTemperatureAlarm

response ParlexSetOverTemperatureAlarmResponseMessage

# filled by the caller
request ParlexSetTemperatureParamRequestMessage
  int alarm_interval  # int32 seconds
  int id  # int32
  int low_temperature_alarm  # int32 (1 off, 2 on)
  float lower_threshold  # float (degrees Celsius)
  float normal_maximum  # float (degrees Celsius)
  float normal_minimum  # float (degrees Celsius)
  float upper_threshold  # float (degrees Celsius)

response ParlexSetTemperatureParamResponseMessage

request ParlexSetThermalAreaInfoRequestMessage : ParlexDeviceParamRequestMessage
  int integer_after_the_device_id  # int (2)
  vector<ParlexThermalTemperatureParam> thermal_temperature_param_list : set=setThermalTemperatureParamList  # list of one rule group (measuring mode, second integer, rules with shape points; starts -99999, filled by ThermalAreaConfigureWiget::getAreaInfo)
  cpp void setChannelUid(const std::string &v) { channel_uid = v; }

# only the result code is used
response ParlexSetThermalAreaInfoResponseMessage

request ParlexSetThermalBadPointRequestMessage : ParlexDeviceParamRequestMessage

# read by the calling page; fields not given
response ParlexSetThermalBadPointResponseMessage

request ParlexSetThermalBaseParamRequestMessage : ParlexDeviceParamRequestMessage
  ThermalBaseParam base_param : set=setBaseParam get=getBaseParam  # unset fields are left unchanged
  cpp void setChannelUid(const std::string &v) { channel_uid = v; }

# only the result code is used
response ParlexSetThermalBaseParamResponseMessage

request ParlexSetThermalStrategyRequestMessage
  ST_MSGThermalStrategyParamsInfo thermal_strategy_params_info : set=setThermalStrategyParamsInfo  # ST_MSGThermalStrategyParamsInfo (strategy id of the stored strategy)

# result code only
response ParlexSetThermalStrategyResponseMessage

# ordered vector of ParlexThermalAreaTemperature, copied by value; signal argument type under this exact name
typedef ParlexThermalAreaTemperatureList = vector<ParlexThermalAreaTemperature>

