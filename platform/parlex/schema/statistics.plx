# message-library structure/list; fields not given (Qt metatype)
struct ST_MSGCenterDetectionDevAndSnapStatistics
  int devices_offline  # int32 (field 2 of 8)
  int devices_online  # int32 (field 1 of 8)
  int licence_plate_snapshots  # int32 (field 6 of 8)
  int organization_id  # int: the organization whose counters these are (its sub-organizations included)
  int person_snapshots  # int32 (field 5 of 8)
  int person_and_vehicle_snapshots  # int32 (field 8 of 8)
  int snapshots_today  # int32 (field 4 of 8)
  int vehicle_snapshots  # int32 (field 7 of 8)
  int warnings_today  # int32 (field 3 of 8)

record StatisticsQueryOfOrga
  string end  # std::string (same rule)
  vector<int> organization_ids  # std::vector<int> (at most one id; may be empty)
  string start  # std::string (grain format; "-01" appended to a 7-char "yyyy-MM")
  int time_grain  # int: 1 month, 2 day, 3 hour
  int two_further_ints  # int, default -99999, never set by the client
  int user_id  # int

# Element of ParlexGetAlarmStatisticsOfDeviceResponseMessage.
struct ST_AlarmStatisticsOfDeviceRecords
  int alarm_type  # int (alarm type code)
  int count  # int
  string time_label  # text

# Element of ParlexGetAlarmStatisticsOfDevicesResponseMessage.
struct ST_AlarmStatisticsOfDevicesRecords
  int alarm_count  # int
  string device_uid  # text (channel or device uid)
  int organization_id  # int

# Element of ParlexGetAlarmStatisticsOfOrgaResponseMessage.
struct ST_AlarmStatisticsOfOrgaRecords
  int alarm_type  # int (alarm type code)
  int count  # int
  string time_label  # text (dashboard: day "yyyy-MM-dd")

# Element of ParlexGetAlarmStatisticsOfOrgasResponseMessage.
struct ST_AlarmStatisticsOfOrgasRecords
  int alarm_count  # int
  string device_uid  # text (not used for type 1)
  int organization_id  # int

# Element of ParlexGetOnlineStatisticsOfDeviceResponseMessage.
struct ST_OnlineStatisticsOfDeviceRecords
  int count  # int
  string time_label  # text

# Element of ParlexGetOnlineStatisticsOfDevicesResponseMessage.
struct ST_OnlineStatisticsOfDevicesRecords
  int count  # int
  string uid  # text (device or channel uid)

# Element of ParlexGetOnlineStatisticsOfOrgaResponseMessage.
struct ST_OnlineStatisticsOfOrgaRecords
  int count  # int
  string time_label  # text

# Element of ParlexGetOnlineStatisticsOfOrgasResponseMessage.
struct ST_OnlineStatisticsOfOrgasRecords
  int count  # int
  int organization_id  # int

# Element of ParlexGetSnapDetailSamplesOfOrgaResponseMessage.
struct ST_SnapDetailSamplesOfOrgaRecordsSamples
  int count  # int
  int image_type  # int: 4 vehicle, 2 person/pedestrian (others ignored)

# Element of ParlexGetSnapDetailSamplesOfOrgaResponseMessage.
struct ST_SnapDetailSamplesOfOrgaRecords
  vector<ST_SnapDetailSamplesOfOrgaRecordsSamples> samples
  string time_label  # text (dashboard expects "yyyy-MM-dd" for grain 2, "yyyy-MM-dd HH" for grain 3)

# Element of ParlexGetSnapDetailSamplesOfOrgasResponseMessage.
struct ST_SnapDetailSamplesOfOrgasRecordsSamples
  int count  # int
  int image_type  # int: 4 vehicle, 2 pedestrian

# Element of ParlexGetSnapDetailSamplesOfOrgasResponseMessage.
struct ST_SnapDetailSamplesOfOrgasRecords
  int organization_id  # int
  vector<ST_SnapDetailSamplesOfOrgasRecordsSamples> samples

# Element of ParlexGetSnapDetailSamplesResponseMessage.
struct ST_SnapDetailSamplesDetailsValues
  int attribute_value  # int (text by AppTranslationHelper::getAttributeValueText; none -> TK_Other)
  int count  # int

# Element of ParlexGetSnapDetailSamplesResponseMessage.
struct ST_SnapDetailSamplesDetails
  int attribute_kind  # int: 1 car type, 2 car brand, 3 car colour, 4 age, 5 gender
  vector<ST_SnapDetailSamplesDetailsValues> values

# Element of ParlexGetSnapSamplesResponseMessage.
struct ST_SnapSamplesSamplesChannelsItems
  int count  # int
  int image_type  # int: 4 vehicle, 2 pedestrian

# Element of ParlexGetSnapSamplesResponseMessage.
struct ST_SnapSamplesSamplesChannels
  string channel_uid  # text
  vector<ST_SnapSamplesSamplesChannelsItems> items

# Element of ParlexGetSnapSamplesResponseMessage.
struct ST_SnapSamplesSamples
  vector<ST_SnapSamplesSamplesChannels> channels
  string time_label  # text

# Element of ParlexGetSnapStatisticsResponseMessage.
struct ST_SnapStatisticsEntryItem
  int image_type  # int: 4 vehicle, 2 pedestrian
  int today_count  # int: snapshots within the asked range
  int total_count  # int: every stored snapshot of the channel and image type

# Element of ParlexGetSnapStatisticsResponseMessage.
struct ST_SnapStatisticsEntry
  string text  # text: channel uid
  vector<ST_SnapStatisticsEntryItem> items

# Element of ParlexGetTempAlarmHandleStatisticsOfOrgaResponseMessage.
struct ST_TempAlarmHandleStatisticsOfOrgaRecords
  int count  # int
  int state  # int: 2 accepted, 0 unaccepted
  string time_label  # text

# Element of ParlexGetTempStatisticsDistributionOfGroupsResponseMessage.
struct ST_TempStatisticsDistributionOfGroupsRecords
  int abnormal_count  # int, mode 1
  int count  # int, mode 2
  int over_temperature_reason_id  # int, mode 2 (-1 = none)
  int total_count  # int, mode 1

# Element of ParlexGetTempStatisticsDistributionOfOrgasResponseMessage.
struct ST_TempStatisticsDistributionOfOrgasRecords
  int class_  # int: 0 TK_NormalTemperature, 1 TK_OvertemperatureOfHighTemperature, 2 TK_LowTemp, 3 TK_AbnormalTemperature (others skipped)
  int count  # int

# Element of ParlexGetTemperatureStatisticsOfGroupResponseMessage.
struct ST_TemperatureStatisticsOfGroupRecords
  int count  # int
  string time_label  # text

# Element of ParlexGetTemperatureStatisticsOfGroupsResponseMessage.
struct ST_TemperatureStatisticsOfGroupsRecords
  int count  # int
  string group_name  # text (shown translated)
  int person_group_id  # int

# Element of ParlexGetTemperatureStatisticsOfPersonResponseMessage.
struct ST_TemperatureStatisticsOfPersonRecords
  int count  # int
  int over_temperature_reason_id  # int (-1 = none)
  string time_label  # text

# Element of ParlexGetTemperatureStatisticsOfPersonsResponseMessage.
struct ST_TemperatureStatisticsOfPersonsRecords
  int count  # int
  int person_id  # int
  string person_name  # text (used as is)

# carries the eight counters; ZrpClient turns it into ST_MSGCenterDetectionDevAndSnapStatistics
notify ParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage
  ST_MSGCenterDetectionDevAndSnapStatistics statistics_record  # ST_MSGCenterDetectionDevAndSnapStatistics

request ParlexGetAlarmStatisticsOfDeviceRequestMessage
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  string uid : set=setUID  # text (device or channel uid = bar key)
  int time_grain  # int: 1 month, 2 day, 3 hour

response ParlexGetAlarmStatisticsOfDeviceResponseMessage
  vector<ST_AlarmStatisticsOfDeviceRecords> records

request ParlexGetAlarmStatisticsOfDevicesRequestMessage with PagedRequest
  int organization_id  # int (0 when nothing is selected)
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  int sort_order  # int: 1 descending, 2 ascending
  int time_grain  # int: 1 month, 2 day, 3 hour
  int user_id  # int

response ParlexGetAlarmStatisticsOfDevicesResponseMessage with PagedResponse
  vector<ST_AlarmStatisticsOfDevicesRecords> records

request ParlexGetAlarmStatisticsOfOrgaRequestMessage
  int organization_id  # int (bar key; dashboard: chosen organization)
  int organization_scope  # int (dashboard: 2)
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH"); dashboard: today "yyyy-MM-dd"
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH"); dashboard: today-6 "yyyy-MM-dd"
  int time_grain  # int (dashboard: 2 day)
  int user_id  # int

response ParlexGetAlarmStatisticsOfOrgaResponseMessage
  vector<ST_AlarmStatisticsOfOrgaRecords> records

request ParlexGetAlarmStatisticsOfOrgasRequestMessage
  int organization_scope  # int: 1 TK_LowSum, 2 TK_AllSum, 3 TK_OnlyCurrent
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  vector<int> list_org : set=setListOrg  # std::vector<int> organization ids (0 or 1 id)
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  int sort_order  # int: 1 descending, 2 ascending
  int time_grain  # int: 1 month, 2 day, 3 hour
  int user_id  # int

response ParlexGetAlarmStatisticsOfOrgasResponseMessage
  vector<ST_AlarmStatisticsOfOrgasRecords> records

request ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage
  int organization_id  # int (chosen organization)
  int user_id  # int

# not read; figures come as the notify below
response ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage

request ParlexGetOnlineStatisticsOfDeviceRequestMessage
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  string uid : set=setUID  # text (bar key)
  int time_grain  # int: 1 month, 2 day, 3 hour

response ParlexGetOnlineStatisticsOfDeviceResponseMessage
  vector<ST_OnlineStatisticsOfDeviceRecords> records

request ParlexGetOnlineStatisticsOfDevicesRequestMessage with PagedRequest
  int organization_id  # int (0 when nothing is selected)
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  int sort_order  # int: 1 descending, 2 ascending
  int time_grain  # int: 1 month, 2 day, 3 hour
  int user_id  # int

response ParlexGetOnlineStatisticsOfDevicesResponseMessage with PagedResponse
  vector<ST_OnlineStatisticsOfDevicesRecords> records

request ParlexGetOnlineStatisticsOfOrgaRequestMessage
  int organization_id  # int (bar key)
  int organization_scope  # int: 1 TK_LowSum, 2 TK_AllSum, 3 TK_OnlyCurrent
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  int time_grain  # int: 1 month, 2 day, 3 hour
  int user_id  # int

response ParlexGetOnlineStatisticsOfOrgaResponseMessage
  vector<ST_OnlineStatisticsOfOrgaRecords> records

request ParlexGetOnlineStatisticsOfOrgasRequestMessage
  int organization_scope  # int: 1 TK_LowSum, 2 TK_AllSum, 3 TK_OnlyCurrent
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  vector<int> list_org : set=setListOrg  # std::vector<int> organization ids (0 or 1 id)
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  int sort_order  # int: 1 descending, 2 ascending
  int time_grain  # int: 1 month, 2 day, 3 hour
  int user_id  # int

response ParlexGetOnlineStatisticsOfOrgasResponseMessage
  vector<ST_OnlineStatisticsOfOrgasRecords> records

request ParlexGetRealTimeTempSnapStatisticsOfOrgaRequestMessage
  int organization_id  # int
  string end_time : set=setEndTime  # text "yyyy-MM-dd" (today)
  string start_time : set=setStartTime  # text "yyyy-MM-dd" (today)
  int user_id  # int

response ParlexGetRealTimeTempSnapStatisticsOfOrgaResponseMessage
  int over_temperature_snapshot_count  # int
  int total_snapshot_count  # int

request ParlexGetSnapDetailSamplesOfOrgaRequestMessage
  int organization_id  # int (bar key; dashboard: chosen organization)
  int organization_scope  # int (dashboard: 2)
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH"); dashboard: today "yyyy-MM-dd" (grain 2) or now "yyyy-MM-dd hh:mm:ss" (grain 3)
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH"); dashboard: today-6 "yyyy-MM-dd" (grain 2) or "yyyy-MM-dd 00:00:00" (grain 3)
  int time_grain  # int: 1 month, 2 day, 3 hour
  int user_id  # int

response ParlexGetSnapDetailSamplesOfOrgaResponseMessage
  vector<ST_SnapDetailSamplesOfOrgaRecords> records

request ParlexGetSnapDetailSamplesOfOrgasRequestMessage
  int organization_scope  # int: 1 TK_LowSum, 2 TK_AllSum, 3 TK_OnlyCurrent
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  vector<int> list_org : set=setListOrg  # std::vector<int> organization ids (0 or 1 id)
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  int sort_order  # int: 1 descending, 2 ascending
  int time_grain  # int: 1 month, 2 day, 3 hour

response ParlexGetSnapDetailSamplesOfOrgasResponseMessage
  vector<ST_SnapDetailSamplesOfOrgasRecords> records

request ParlexGetSnapDetailSamplesRequestMessage : ParlexDeviceParamRequestMessage
  int image_type  # int: 4 vehicle, 2 pedestrian
  int organization_id  # int (-99999 in the channel form; the key as int in the organization form)
  int organization_scope  # int: 1 TK_LowSum, 2 TK_AllSum, 3 TK_OnlyCurrent
  string begin_time : set=setBeginTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  string end_t_ime : set=setEndTIme  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH") (sic, capital I)
  int time_grain  # int: 1 month, 2 day, 3 hour
  cpp void setChannelUid(const std::string &v) { channel_uid = v; }

response ParlexGetSnapDetailSamplesResponseMessage
  vector<ST_SnapDetailSamplesDetails> details

request ParlexGetSnapSamplesRequestMessage
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  int time_grain  # int (3 hourly, 2 daily, 1 monthly)

response ParlexGetSnapSamplesResponseMessage
  vector<ST_SnapSamplesSamples> samples  # one per time bucket of the range; channels with snapshots only

request ParlexGetSnapStatisticsRequestMessage
  string end_time : set=setEndTime  # std::string "yyyy-MM-dd hh:mm:ss"
  string start_time : set=setStartTime  # std::string "yyyy-MM-dd 00:00:00"
  vector<int> vec_image_type : set=setVecImageType  # vector of int {2, 4}

response ParlexGetSnapStatisticsResponseMessage
  vector<ST_SnapStatisticsEntry> entry_list  # one per channel with snapshots of the asked image types

request ParlexGetTempAlarmHandleStatisticsOfOrgaRequestMessage
  StatisticsQueryOfOrga query_statistics_of_orga : set=setQueryStatisticsOfOrga  # StatisticsQueryOfOrga

response ParlexGetTempAlarmHandleStatisticsOfOrgaResponseMessage
  vector<ST_TempAlarmHandleStatisticsOfOrgaRecords> records

request ParlexGetTempStatisticsDistributionOfGroupsRequestMessage
  int distribution_mode  # int: 1 by number, 2 by etiology
  int organization_scope  # int: 1 TK_LowSum, 2 TK_AllSum, 3 TK_OnlyCurrent
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  vector<int> person_gorup_id_list : set=setPersonGorupIDList  # list of int (one id: the bar key) (sic)
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  int time_grain  # int: 1 month, 2 day, 3 hour
  int user_id  # int

response ParlexGetTempStatisticsDistributionOfGroupsResponseMessage
  vector<ST_TempStatisticsDistributionOfGroupsRecords> records

request ParlexGetTempStatisticsDistributionOfOrgasRequestMessage
  StatisticsQueryOfOrga query_statistics_of_orga : set=setQueryStatisticsOfOrga  # StatisticsQueryOfOrga

response ParlexGetTempStatisticsDistributionOfOrgasResponseMessage
  vector<ST_TempStatisticsDistributionOfOrgasRecords> records

request ParlexGetTemperatureStatisticsOfGroupRequestMessage
  int organization_scope  # int: 1 TK_LowSum, 2 TK_AllSum, 3 TK_OnlyCurrent
  int person_group_id  # int (bar key)
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  int time_grain  # int: 1 month, 2 day, 3 hour
  int user_id  # int

response ParlexGetTemperatureStatisticsOfGroupResponseMessage
  vector<ST_TemperatureStatisticsOfGroupRecords> records

request ParlexGetTemperatureStatisticsOfGroupsRequestMessage
  int organization_scope  # int: 1 TK_LowSum, 2 TK_AllSum, 3 TK_OnlyCurrent
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  vector<int> person_gorup_id_list : set=setPersonGorupIDList  # list of int (selected group, 0 or 1 id) (sic)
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  int sort_order  # int: 1 descending, 2 ascending
  int time_grain  # int: 1 month, 2 day, 3 hour
  int user_id  # int

response ParlexGetTemperatureStatisticsOfGroupsResponseMessage
  vector<ST_TemperatureStatisticsOfGroupsRecords> records

request ParlexGetTemperatureStatisticsOfPersonRequestMessage
  int person_id  # int (bar key)
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  int time_grain  # int: 1 month, 2 day, 3 hour

response ParlexGetTemperatureStatisticsOfPersonResponseMessage
  vector<ST_TemperatureStatisticsOfPersonRecords> records

request ParlexGetTemperatureStatisticsOfPersonsRequestMessage with PagedRequest
  int person_group_id  # int (selected group; 0 when none)
  string end_time : set=setEndTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  string start_time : set=setStartTime  # text in the grain's format ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH")
  int sort_order  # int: 1 descending, 2 ascending
  int time_grain  # int: 1 month, 2 day, 3 hour
  int user_id  # int

response ParlexGetTemperatureStatisticsOfPersonsResponseMessage with PagedResponse
  vector<ST_TemperatureStatisticsOfPersonsRecords> records

