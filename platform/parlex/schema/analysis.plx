struct ST_MSGAbilityRange
  bool f_1  # bool -> bSupport
  int f_2  # int minimum -> nMin
  int f_3  # int maximum -> nMax

struct ST_MSGAbilityRangeText
  bool f_1_3  # bool, int minimum, int maximum as the range record
  string f_4  # std::string (not read; page keeps str* empty)

struct ST_MSGAnalysisRule
  bool f_1_upload_flag  # bool -> bUploadInfo
  int f_2_common_part  # TODO-TYPE analysis rule common part -> stCommon
  vector<int> f_3_areas_or_lines  # std::vector of the kind's area/line record -> vecRegion (absent for signal abnormality)

struct ST_MSGAnalysisRuleCommon
  int f_1  # int -> nValue1 (starts -99999)
  vector<string> f_10  # std::vector of {6 int, 2 std::string} -> vecList3
  vector<string> f_11  # std::vector of {4 int, std::string} -> vecList4
  int f_2  # int -> nValue2 (starts -99999)
  string f_3  # std::string -> strText
  bool f_4  # bool -> bEnable
  int f_5  # int -> nValue3 (starts -99999)
  bool f_6  # bool -> bOption
  vector<DefenceTimeSection> f_7  # std::vector of DefenceTimeSection -> vecDefenceTime
  vector<int> f_8  # std::vector of {int, int} -> vecList1
  vector<string> f_9  # std::vector of {5 int, std::string} -> vecList2

struct ST_MSGPointXY
  float x  # float, percent of picture width 0-100
  float y  # float, percent of picture height 0-100

struct ST_MSGLoiterArea
  bool f_1  # bool -> bLimitType (loiter and multi loiter)
  int f_10  # int -> nMaxPeoples (loiter and multi loiter)
  vector<ST_MSGPointXY> f_11  # std::vector of ST_MSGPointXY -> vecPoints (loiter and multi loiter)
  int f_2  # int -> nTargetType (loiter and multi loiter)
  bool f_3  # bool -> bLimitSize (loiter and multi loiter)
  int f_4  # int -> nMinSize (loiter and multi loiter)
  int f_5  # int -> nMaxSize (loiter and multi loiter)
  int f_6  # int -> nStayTime (loiter and multi loiter)
  bool f_7  # bool -> bPathJudgment (loiter and multi loiter)
  bool f_8  # bool -> bLimitPeoples (loiter and multi loiter)
  int f_9  # int -> nMinPeoples (loiter and multi loiter)

struct ST_MSGLoiterParamInfo
  bool leading_flag  # bool (one byte) -> IntelligentRuleList bFlag, sent back ; loiter and multi loiter
  vector<int> rules  # std::vector of analysis rule records (loiter area records)

struct ST_MSGObjLeftArea
  int f_1  # int -> nMinSize
  int f_2  # int -> nMaxSize
  int f_3  # int -> nStayTime
  vector<ST_MSGPointXY> f_4  # std::vector of ST_MSGPointXY -> vecPoints

struct ST_MSGObjLeftParamInfo
  bool leading_flag  # bool (one byte) -> IntelligentRuleList bFlag, sent back
  vector<int> rules  # std::vector of analysis rule records (object-left/removed area records)

struct ST_MSGObjMovedParamInfo
  bool leading_flag  # bool (one byte) -> IntelligentRuleList bFlag, sent back
  vector<int> rules  # std::vector of analysis rule records (object-left/removed area records)

struct ST_MSGPerimeterArea
  int f_1  # int -> nAreaValue1
  vector<ST_MSGPointXY> f_10  # std::vector of ST_MSGPointXY -> vecPoints
  bool f_2  # bool -> bLimitType
  int f_3  # int -> nTargetType
  int f_4  # int -> nAreaValue2
  int f_5  # int -> nAreaValue3
  int f_6  # int -> nAreaValue4
  bool f_7  # bool -> bLimitSize
  int f_8  # int -> nMinSize (starts -99999)
  int f_9  # int -> nMaxSize (starts -99999)

struct ST_MSGPerimeterParamInfo
  bool leading_flag  # bool (one byte) -> IntelligentRuleList bFlag, sent back
  vector<int> rules  # std::vector of analysis rule records (perimeter area records)

struct ST_MSGSignalBadParamInfo
  bool leading_flag  # bool (one byte) -> IntelligentRuleList bFlag, sent back
  vector<int> rules  # std::vector of analysis rule records (no area vector)

struct ST_MSGTripWireLine
  bool f_1  # bool -> bLimitType (trip wire and multi trip wire)
  int f_10_13  # TODO-TYPE 4 int -> nLine1X1, nLine1Y1, nLine1X2, nLine1Y2 (percent) (trip wire and multi trip wire)
  int f_14_17  # TODO-TYPE 4 int -> nLine2X1, nLine2Y1, nLine2X2, nLine2Y2 (percent) (trip wire and multi trip wire)
  int f_2  # int -> nTargetType (trip wire and multi trip wire)
  bool f_3  # bool -> bLimitSize (trip wire and multi trip wire)
  int f_4  # int -> nMinSize (trip wire and multi trip wire)
  int f_5  # int -> nMaxSize (trip wire and multi trip wire)
  bool f_6  # bool -> bBidirectional (trip wire and multi trip wire)
  int f_7  # int -> nCrossingTime (trip wire and multi trip wire)
  int f_8  # int -> nDirection1 (1 or 2) (trip wire and multi trip wire)
  int f_9  # int -> nDirection2 (1 or 2) (trip wire and multi trip wire)

struct ST_MSGTripWireParamInfo
  bool leading_flag  # bool (one byte) -> IntelligentRuleList bFlag, sent back ; trip wire and multi trip wire
  vector<int> rules  # std::vector of analysis rule records (trip-wire line records)

request ParlexGetLoiterAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetLoiterAbilityResponseMessage
  int ability_1  # int (not read)
  ST_MSGAbilityRangeText ability_10  # range with text -> IntelligentAnalysisAbility stMaxSize
  ST_MSGAbilityRangeText ability_11  # range with text -> IntelligentAnalysisAbility stStayTime
  bool ability_2  # bool -> IntelligentAnalysisAbility bUse
  bool ability_3  # bool -> IntelligentAnalysisAbility bUploadInfo
  ST_MSGAbilityRange ability_4  # range -> IntelligentAnalysisAbility stShapeCount
  ST_MSGAbilityRange ability_5  # range (flag only) -> IntelligentAnalysisAbility bPathJudgment
  ST_MSGAbilityRange ability_6  # range -> IntelligentAnalysisAbility stLimitType
  ST_MSGAbilityRange ability_7  # range -> IntelligentAnalysisAbility stTargetType
  ST_MSGAbilityRange ability_8  # range (flag only) -> IntelligentAnalysisAbility bLimitSize
  ST_MSGAbilityRangeText ability_9  # range with text -> IntelligentAnalysisAbility stMinSize

request ParlexGetLoiterParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetLoiterParamResponseMessage
  ST_MSGLoiterParamInfo rule_parameters  # ST_MSGLoiterParamInfo (public data)

request ParlexGetMultiLoiterAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetMultiLoiterAbilityResponseMessage
  int ability_1  # int (not read)
  ST_MSGAbilityRangeText ability_10  # range with text -> IntelligentAnalysisAbility stMaxSize
  ST_MSGAbilityRangeText ability_11  # range with text -> IntelligentAnalysisAbility stStayTime
  ST_MSGAbilityRange ability_12  # range -> IntelligentAnalysisAbility stMinPeoples
  ST_MSGAbilityRange ability_13  # range -> IntelligentAnalysisAbility stMaxPeoples
  bool ability_2  # bool -> IntelligentAnalysisAbility bUse
  bool ability_3  # bool -> IntelligentAnalysisAbility bUploadInfo
  bool ability_4  # bool (not read)
  bool ability_5  # bool -> IntelligentAnalysisAbility bLimitPeoples
  ST_MSGAbilityRange ability_6  # range -> IntelligentAnalysisAbility stShapeCount
  ST_MSGAbilityRange ability_7  # range (flag only) -> IntelligentAnalysisAbility bPathJudgment
  ST_MSGAbilityRange ability_8  # range (flag only) -> IntelligentAnalysisAbility bLimitSize
  ST_MSGAbilityRangeText ability_9  # range with text -> IntelligentAnalysisAbility stMinSize

request ParlexGetMultiLoiterParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetMultiLoiterParamResponseMessage
  ST_MSGLoiterParamInfo rule_parameters  # ST_MSGLoiterParamInfo (public data)

request ParlexGetMultiTripWireParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetMultiTripWireParamResponseMessage
  ST_MSGTripWireParamInfo rule_parameters  # ST_MSGTripWireParamInfo (public data)

request ParlexGetMultiTripwireAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetMultiTripwireAbilityResponseMessage
  int ability_1  # int (not read)
  ST_MSGAbilityRange ability_10  # range (flag only) -> IntelligentAnalysisAbility bLimitSize
  ST_MSGAbilityRangeText ability_11  # range with text -> IntelligentAnalysisAbility stMinSize
  ST_MSGAbilityRangeText ability_12  # range with text -> IntelligentAnalysisAbility stMaxSize
  bool ability_2  # bool -> IntelligentAnalysisAbility bUse
  bool ability_3  # bool -> IntelligentAnalysisAbility bUploadInfo
  bool ability_4  # bool (not read)
  bool ability_5  # bool -> IntelligentAnalysisAbility bDirection
  ST_MSGAbilityRange ability_6  # range -> IntelligentAnalysisAbility stShapeCount
  ST_MSGAbilityRangeText ability_7  # range with text -> IntelligentAnalysisAbility stCrossingTime
  ST_MSGAbilityRange ability_8  # range -> IntelligentAnalysisAbility stLimitType
  ST_MSGAbilityRange ability_9  # range -> IntelligentAnalysisAbility stTargetType

request ParlexGetObjLeftAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetObjLeftAbilityResponseMessage
  int ability_1  # int (not read)
  bool ability_2  # bool -> IntelligentAnalysisAbility bUse
  bool ability_3  # bool -> IntelligentAnalysisAbility bUploadInfo
  ST_MSGAbilityRange ability_4  # range -> IntelligentAnalysisAbility stShapeCount
  ST_MSGAbilityRangeText ability_5  # range with text -> IntelligentAnalysisAbility stMinSize
  ST_MSGAbilityRangeText ability_6  # range with text -> IntelligentAnalysisAbility stMaxSize
  ST_MSGAbilityRangeText ability_7  # range with text -> IntelligentAnalysisAbility stStayTime

request ParlexGetObjLeftParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetObjLeftParamResponseMessage
  ST_MSGObjLeftParamInfo rule_parameters  # ST_MSGObjLeftParamInfo (public data)

request ParlexGetObjMovedAbilityRequestMessage : ParlexGetObjLeftAbilityRequestMessage

response ParlexGetObjMovedAbilityResponseMessage
  int ability_1  # int (not read)
  bool ability_2  # bool -> IntelligentAnalysisAbility bUse
  bool ability_3  # bool -> IntelligentAnalysisAbility bUploadInfo
  ST_MSGAbilityRange ability_4  # range -> IntelligentAnalysisAbility stShapeCount
  ST_MSGAbilityRangeText ability_5  # range with text -> IntelligentAnalysisAbility stMinSize
  ST_MSGAbilityRangeText ability_6  # range with text -> IntelligentAnalysisAbility stMaxSize
  ST_MSGAbilityRangeText ability_7  # range with text -> IntelligentAnalysisAbility stStayTime

request ParlexGetObjMovedParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetObjMovedParamResponseMessage
  ST_MSGObjMovedParamInfo rule_parameters  # ST_MSGObjMovedParamInfo (public data)

request ParlexGetPerimeterParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetPerimeterParamResponseMessage
  ST_MSGPerimeterParamInfo rule_parameters  # ST_MSGPerimeterParamInfo (public data)

request ParlexGetSignalBadAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetSignalBadAbilityResponseMessage
  int ability_1  # int (not read)
  bool ability_2  # bool -> IntelligentAnalysisAbility bUse
  bool ability_3  # bool -> IntelligentAnalysisAbility bUploadInfo

request ParlexGetSignalBadParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetSignalBadParamResponseMessage
  ST_MSGSignalBadParamInfo rule_parameters  # ST_MSGSignalBadParamInfo (public data)

request ParlexGetTripWireParamRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetTripWireParamResponseMessage
  ST_MSGTripWireParamInfo rule_parameters  # ST_MSGTripWireParamInfo (public data)

request ParlexGetTripwireAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetTripwireAbilityResponseMessage
  int ability_1  # int (not read)
  ST_MSGAbilityRange ability_10  # range (flag only) -> IntelligentAnalysisAbility bLimitSize
  ST_MSGAbilityRangeText ability_11  # range with text -> IntelligentAnalysisAbility stMinSize
  ST_MSGAbilityRangeText ability_12  # range with text -> IntelligentAnalysisAbility stMaxSize
  bool ability_2  # bool -> IntelligentAnalysisAbility bUse
  bool ability_3  # bool -> IntelligentAnalysisAbility bUploadInfo
  bool ability_4  # bool (not read)
  bool ability_5  # bool -> IntelligentAnalysisAbility bDirection
  bool ability_6  # bool -> IntelligentAnalysisAbility bBidirectional
  ST_MSGAbilityRange ability_7  # range -> IntelligentAnalysisAbility stShapeCount
  ST_MSGAbilityRange ability_8  # range -> IntelligentAnalysisAbility stLimitType
  ST_MSGAbilityRange ability_9  # range -> IntelligentAnalysisAbility stTargetType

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

