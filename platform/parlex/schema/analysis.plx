# Intelligent-analysis rules of a camera: abilities (ranges the device supports) and rule sets.

# One ability: supported flag and the allowed range.
struct ST_MSGAbilityRange
  bool support
  int min
  int max

# An ability range with a unit or hint text.
struct ST_MSGAbilityRangeText
  bool support
  int min
  int max
  string text  # not read by the client

struct ST_MSGPointXY
  float x  # percent of picture width 0-100
  float y  # percent of picture height 0-100

# Sub-lists of the common part, carried unchanged.
struct ST_MSGRuleIntPair
  int value1
  int value2

struct ST_MSGRuleListItem4
  array<int,4> values
  string text

struct ST_MSGRuleListItem5
  array<int,5> values
  string text

struct ST_MSGRuleListItem6
  array<int,6> values
  string text1
  string text2

struct ST_MSGAnalysisRuleCommon
  int value1  # starts -99999
  int value2  # starts -99999
  string text
  bool enable
  int value3  # starts -99999
  bool option
  vector<DefenceTimeSection> defence_time
  vector<ST_MSGRuleIntPair> list1
  vector<ST_MSGRuleListItem5> list2
  vector<ST_MSGRuleListItem6> list3
  vector<ST_MSGRuleListItem4> list4

struct ST_MSGPerimeterArea
  int area_value1
  bool limit_type
  int target_type
  int area_value2
  int area_value3
  int area_value4
  bool limit_size
  int min_size  # starts -99999
  int max_size  # starts -99999
  vector<ST_MSGPointXY> points

struct ST_MSGLoiterArea
  bool limit_type  # loiter and multi loiter
  int target_type
  bool limit_size
  int min_size
  int max_size
  int stay_time
  bool path_judgment
  bool limit_peoples
  int min_peoples
  int max_peoples
  vector<ST_MSGPointXY> points

# Object left and object removed.
struct ST_MSGObjLeftArea
  int min_size
  int max_size
  int stay_time
  vector<ST_MSGPointXY> points

struct ST_MSGTripWireLine
  bool limit_type  # trip wire and multi trip wire
  int target_type
  bool limit_size
  int min_size
  int max_size
  bool bidirectional
  int crossing_time
  int direction1  # 1 or 2
  int direction2  # 1 or 2
  array<int,4> line1  # x1, y1, x2, y2 in percent
  array<int,4> line2  # x1, y1, x2, y2 in percent

# One rule: upload flag, common part and the areas or lines of its kind (the others stay empty).
struct ST_MSGAnalysisRule
  bool upload_info
  ST_MSGAnalysisRuleCommon common
  vector<ST_MSGPerimeterArea> perimeter_areas
  vector<ST_MSGLoiterArea> loiter_areas
  vector<ST_MSGObjLeftArea> obj_areas
  vector<ST_MSGTripWireLine> lines

struct ST_MSGLoiterParamInfo
  bool flag  # sent back unchanged; loiter and multi loiter
  vector<ST_MSGAnalysisRule> rules

struct ST_MSGObjLeftParamInfo
  bool flag  # sent back unchanged
  vector<ST_MSGAnalysisRule> rules

struct ST_MSGObjMovedParamInfo
  bool flag  # sent back unchanged
  vector<ST_MSGAnalysisRule> rules

struct ST_MSGPerimeterParamInfo
  bool flag  # sent back unchanged
  vector<ST_MSGAnalysisRule> rules

struct ST_MSGSignalBadParamInfo
  bool flag  # sent back unchanged
  vector<ST_MSGAnalysisRule> rules  # no areas

struct ST_MSGTripWireParamInfo
  bool flag  # sent back unchanged; trip wire and multi trip wire
  vector<ST_MSGAnalysisRule> rules

request ParlexGetLoiterAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetLoiterAbilityResponseMessage
  int reserved1  # not read
  ST_MSGAbilityRangeText max_size  # range with text -> IntelligentAnalysisAbility stMaxSize
  ST_MSGAbilityRangeText stay_time  # range with text -> IntelligentAnalysisAbility stStayTime
  bool use  # bool -> IntelligentAnalysisAbility bUse
  bool upload_info  # bool -> IntelligentAnalysisAbility bUploadInfo
  ST_MSGAbilityRange shape_count  # range -> IntelligentAnalysisAbility stShapeCount
  ST_MSGAbilityRange path_judgment  # range (flag only) -> IntelligentAnalysisAbility bPathJudgment
  ST_MSGAbilityRange limit_type  # range -> IntelligentAnalysisAbility stLimitType
  ST_MSGAbilityRange target_type  # range -> IntelligentAnalysisAbility stTargetType
  ST_MSGAbilityRange limit_size  # range (flag only) -> IntelligentAnalysisAbility bLimitSize
  ST_MSGAbilityRangeText min_size  # range with text -> IntelligentAnalysisAbility stMinSize

request ParlexGetLoiterParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetLoiterParamResponseMessage
  ST_MSGLoiterParamInfo rule_parameters  # ST_MSGLoiterParamInfo (public data)

request ParlexGetMultiLoiterAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetMultiLoiterAbilityResponseMessage
  int reserved1  # not read
  ST_MSGAbilityRangeText max_size  # range with text -> IntelligentAnalysisAbility stMaxSize
  ST_MSGAbilityRangeText stay_time  # range with text -> IntelligentAnalysisAbility stStayTime
  ST_MSGAbilityRange min_peoples  # range -> IntelligentAnalysisAbility stMinPeoples
  ST_MSGAbilityRange max_peoples  # range -> IntelligentAnalysisAbility stMaxPeoples
  bool use  # bool -> IntelligentAnalysisAbility bUse
  bool upload_info  # bool -> IntelligentAnalysisAbility bUploadInfo
  bool reserved4  # not read
  bool limit_peoples  # bool -> IntelligentAnalysisAbility bLimitPeoples
  ST_MSGAbilityRange shape_count  # range -> IntelligentAnalysisAbility stShapeCount
  ST_MSGAbilityRange path_judgment  # range (flag only) -> IntelligentAnalysisAbility bPathJudgment
  ST_MSGAbilityRange limit_size  # range (flag only) -> IntelligentAnalysisAbility bLimitSize
  ST_MSGAbilityRangeText min_size  # range with text -> IntelligentAnalysisAbility stMinSize

request ParlexGetMultiLoiterParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetMultiLoiterParamResponseMessage
  ST_MSGLoiterParamInfo rule_parameters  # ST_MSGLoiterParamInfo (public data)

request ParlexGetMultiTripWireParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetMultiTripWireParamResponseMessage
  ST_MSGTripWireParamInfo rule_parameters  # ST_MSGTripWireParamInfo (public data)

request ParlexGetMultiTripwireAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetMultiTripwireAbilityResponseMessage
  int reserved1  # not read
  ST_MSGAbilityRange limit_size  # range (flag only) -> IntelligentAnalysisAbility bLimitSize
  ST_MSGAbilityRangeText min_size  # range with text -> IntelligentAnalysisAbility stMinSize
  ST_MSGAbilityRangeText max_size  # range with text -> IntelligentAnalysisAbility stMaxSize
  bool use  # bool -> IntelligentAnalysisAbility bUse
  bool upload_info  # bool -> IntelligentAnalysisAbility bUploadInfo
  bool reserved4  # not read
  bool direction  # bool -> IntelligentAnalysisAbility bDirection
  ST_MSGAbilityRange shape_count  # range -> IntelligentAnalysisAbility stShapeCount
  ST_MSGAbilityRangeText crossing_time  # range with text -> IntelligentAnalysisAbility stCrossingTime
  ST_MSGAbilityRange limit_type  # range -> IntelligentAnalysisAbility stLimitType
  ST_MSGAbilityRange target_type  # range -> IntelligentAnalysisAbility stTargetType

request ParlexGetObjLeftAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetObjLeftAbilityResponseMessage
  int reserved1  # not read
  bool use  # bool -> IntelligentAnalysisAbility bUse
  bool upload_info  # bool -> IntelligentAnalysisAbility bUploadInfo
  ST_MSGAbilityRange shape_count  # range -> IntelligentAnalysisAbility stShapeCount
  ST_MSGAbilityRangeText min_size  # range with text -> IntelligentAnalysisAbility stMinSize
  ST_MSGAbilityRangeText max_size  # range with text -> IntelligentAnalysisAbility stMaxSize
  ST_MSGAbilityRangeText stay_time  # range with text -> IntelligentAnalysisAbility stStayTime

request ParlexGetObjLeftParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetObjLeftParamResponseMessage
  ST_MSGObjLeftParamInfo rule_parameters  # ST_MSGObjLeftParamInfo (public data)

request ParlexGetObjMovedAbilityRequestMessage : ParlexGetObjLeftAbilityRequestMessage

response ParlexGetObjMovedAbilityResponseMessage
  int reserved1  # not read
  bool use  # bool -> IntelligentAnalysisAbility bUse
  bool upload_info  # bool -> IntelligentAnalysisAbility bUploadInfo
  ST_MSGAbilityRange shape_count  # range -> IntelligentAnalysisAbility stShapeCount
  ST_MSGAbilityRangeText min_size  # range with text -> IntelligentAnalysisAbility stMinSize
  ST_MSGAbilityRangeText max_size  # range with text -> IntelligentAnalysisAbility stMaxSize
  ST_MSGAbilityRangeText stay_time  # range with text -> IntelligentAnalysisAbility stStayTime

request ParlexGetObjMovedParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetObjMovedParamResponseMessage
  ST_MSGObjMovedParamInfo rule_parameters  # ST_MSGObjMovedParamInfo (public data)

request ParlexGetPerimeterParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetPerimeterParamResponseMessage
  ST_MSGPerimeterParamInfo rule_parameters  # ST_MSGPerimeterParamInfo (public data)

request ParlexGetSignalBadAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetSignalBadAbilityResponseMessage
  int reserved1  # not read
  bool use  # bool -> IntelligentAnalysisAbility bUse
  bool upload_info  # bool -> IntelligentAnalysisAbility bUploadInfo

request ParlexGetSignalBadParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetSignalBadParamResponseMessage
  ST_MSGSignalBadParamInfo rule_parameters  # ST_MSGSignalBadParamInfo (public data)

request ParlexGetTripWireParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetTripWireParamResponseMessage
  ST_MSGTripWireParamInfo rule_parameters  # ST_MSGTripWireParamInfo (public data)

request ParlexGetTripwireAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetTripwireAbilityResponseMessage
  int reserved1  # not read
  ST_MSGAbilityRange limit_size  # range (flag only) -> IntelligentAnalysisAbility bLimitSize
  ST_MSGAbilityRangeText min_size  # range with text -> IntelligentAnalysisAbility stMinSize
  ST_MSGAbilityRangeText max_size  # range with text -> IntelligentAnalysisAbility stMaxSize
  bool use  # bool -> IntelligentAnalysisAbility bUse
  bool upload_info  # bool -> IntelligentAnalysisAbility bUploadInfo
  bool reserved4  # not read
  bool direction  # bool -> IntelligentAnalysisAbility bDirection
  bool bidirectional  # bool -> IntelligentAnalysisAbility bBidirectional
  ST_MSGAbilityRange shape_count  # range -> IntelligentAnalysisAbility stShapeCount
  ST_MSGAbilityRange limit_type  # range -> IntelligentAnalysisAbility stLimitType
  ST_MSGAbilityRange target_type  # range -> IntelligentAnalysisAbility stTargetType

request ParlexSetLoiterParamRequestMessage : ParlexDeviceParamRequestMessage
  ST_MSGLoiterParamInfo loiter_param_info : set=setLoiterParamInfo  # ST_MSGLoiterParamInfo

# nothing read; only the result code
response ParlexSetLoiterParamResponseMessage

request ParlexSetMultiLoiterParamRequestMessage : ParlexSetLoiterParamRequestMessage

# nothing read; only the result code
response ParlexSetMultiLoiterParamResponseMessage

request ParlexSetTripWireParamRequestMessage : ParlexDeviceParamRequestMessage
  ST_MSGTripWireParamInfo trip_wire_param_info : set=setTripWireParamInfo  # ST_MSGTripWireParamInfo

request ParlexSetMultiTripWireParamRequestMessage : ParlexSetTripWireParamRequestMessage

# nothing read; only the result code
response ParlexSetMultiTripWireParamResponseMessage

request ParlexSetObjLeftParamRequestMessage : ParlexDeviceParamRequestMessage
  ST_MSGObjLeftParamInfo obj_left_param_info : set=setObjLeftParamInfo  # ST_MSGObjLeftParamInfo

# nothing read; only the result code
response ParlexSetObjLeftParamResponseMessage

request ParlexSetObjMovedParamRequestMessage : ParlexDeviceParamRequestMessage
  ST_MSGObjMovedParamInfo obj_moved_param_info : set=setObjMovedParamInfo  # ST_MSGObjMovedParamInfo

# nothing read; only the result code
response ParlexSetObjMovedParamResponseMessage

request ParlexSetPerimeterParamRequestMessage : ParlexDeviceParamRequestMessage
  ST_MSGPerimeterParamInfo perimeter_param_info : set=setPerimeterParamInfo  # ST_MSGPerimeterParamInfo

# nothing read; only the result code
response ParlexSetPerimeterParamResponseMessage

request ParlexSetSignalBadParamRequestMessage : ParlexDeviceParamRequestMessage
  ST_MSGSignalBadParamInfo signal_bad_param_info : set=setSignalBadParamInfo  # ST_MSGSignalBadParamInfo

# nothing read; only the result code
response ParlexSetSignalBadParamResponseMessage

# nothing read; only the result code
response ParlexSetTripWireParamResponseMessage

