record FishEyeControlParam
  int channel_id  # int
  int mount_type  # int (player SDK numbering)
  array<float,8> pan  # float[8]
  int show_mode  # int (player SDK numbering)
  array<float,8> tilt  # float[8]
  array<float,8> zoom  # float[8]

# tour point (fields not given here)
struct ST_TourPoint
  int dwell_time = 5  # int (0..255, default 5)
  int fourth_integer  # int (editor sets 0 or -99999; never shown or compared)
  string preset_name  # std::string
  int preset_number  # int

record ParlexTour
  int default_and_copy_construction_assignment_qt_meta_type_parlex_tour  # TODO-TYPE -
  int id  # int
  string name  # std::string (UTF-8); setTourName
  vector<ST_TourPoint> point_list  # std::vector<ST_TourPoint>; setTourPointList

# constructed and destroyed only; never filled or sent
record ParlexZoomFocusParam

# tour to delete (fields not given here)
struct ST_TourParam
  int cruise_id  # int
  string cruise_name  # std::string

request ParlexAddPTZPresetRequestMessage : ParlexDeviceParamRequestMessage
  int constant_0  # int 0
  int index  # int; preset number
  int preset_flag  # int (holder value; the further int of KtPTZCtrlManager)
  string preset_name : set=setPresetName  # std::string

# arrive at the holder receiver as event 1003
response ParlexAddPTZPresetResponseMessage

request ParlexAddPTZTourRequestMessage : ParlexDeviceParamRequestMessage
  int constant_1  # int 1
  string tour_name : set=setTourName  # std::string
  vector<ST_TourPoint> tour_point_list : set=setTourPointList  # std::vector<ST_TourPoint>
  int tour_id  # int

# arrive at the holder receiver as event 1003
response ParlexAddPTZTourResponseMessage

request ParlexDelPTZPresetRequestMessage : ParlexDeviceParamRequestMessage
  int constant_0  # int 0
  int constant_1  # int (from holder, then set to 1)
  int index  # int; preset number

# arrive at the holder receiver as event 1003
response ParlexDelPTZPresetResponseMessage

request ParlexDelPTZTourRequestMessage : ParlexDeviceParamRequestMessage
  int constant_1  # int 1
  vector<ST_TourParam> tour_list : set=setTourList  # std::vector<ST_TourParam>

# arrive at the holder receiver as event 1003
response ParlexDelPTZTourResponseMessage

request ParlexGetPTZPresetRequestMessage : ParlexDeviceParamRequestMessage

# arrive at the holder receiver as event 1003
response ParlexGetPTZPresetResponseMessage
  int preset_record_first_integer  # int; flag
  int preset_record_name  # TODO-TYPE ? (converted to QString)
  int preset_record_second_integer  # int; preset number
  vector<string> preset_records  # list of preset record (class not named)

request ParlexGetPTZTourRequestMessage : ParlexDeviceParamRequestMessage
  int constant_1  # int

# arrive at the holder receiver as event 1003
response ParlexGetPTZTourResponseMessage
  vector<ParlexTour> cruises  # std::vector<ParlexTour>

request ParlexPTZAbilityRequestMessage : ParlexDeviceParamRequestMessage
  cpp void setChannelUid(const std::string &v) { channel_uid = v; }

# arrive at the holder receiver as event 1003
response ParlexPTZAbilityResponseMessage
  int member_10_preset_limit  # int
  int member_11  # int; kept, unused
  int member_12  # int; kept, unused
  int member_13  # int; kept, unused
  int member_14  # int; kept, unused
  int member_15_cruises  # int; 1 offer and fetch
  int member_16_lowest_cruise_id  # int
  int member_17_highest_cruise_id  # int; 0 with member 16 = 0: member 18 - 1
  int member_18_cruise_limit  # int
  int member_19  # int; kept, unused
  int member_1_ptz  # int; non-zero = channel can be steered (adds "TK_Preset"); read as "the capability value" by Parts 13.143 and 15.204
  int member_20  # int; kept, unused
  int member_21  # int; kept, unused
  int member_22  # int; kept, unused
  int member_23  # int; kept, unused
  int member_24_lowest_speed  # int
  int member_25_highest_speed  # int
  int member_2_3_d_positioning  # int; >0 available
  int member_3_light  # int; 1 enables
  int member_4_wiper  # int; 1 enables
  int member_5  # int; kept, unused
  int member_6  # int; kept, unused
  int member_7_presets  # int; 1 offer and fetch
  int member_8  # int; kept, unused
  int member_9  # int; kept, unused

request ParlexPTZCtrlRequestMessage : ParlexDeviceParamRequestMessage
  int action  # int (action code; -1 when never set)
  int index  # int; preset number or cruise id
  int int_member_3_constant_1  # int
  int int_member_5_constant_0  # int
  int int_member_6_constant_1  # int
  int parameter_member_1  # int; params[0]; 0 when params empty
  int parameter_member_2  # int; params[1]
  int parameter_member_3  # int; params[2]
  int speed  # int
  int three_further_fields  # TODO-TYPE fixed 1, 0, 1
  int three_parameters  # TODO-TYPE first three ints of the holder list (empty list: 0,0,0)

# arrive at the holder receiver as event 1003
response ParlexPTZCtrlResponseMessage

# std::vector<ParlexTour>; Qt meta-type "ParlexTourList", iterable as a sequence in QVariant
typedef ParlexTourList = vector<ParlexTour>

