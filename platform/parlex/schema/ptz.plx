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

struct ST_PTZPreset
  int flag
  int preset_number
  string name

response ParlexGetPTZPresetResponseMessage
  vector<ST_PTZPreset> presets : get=getPresetList add=addPreset

request ParlexGetPTZTourRequestMessage : ParlexDeviceParamRequestMessage
  int constant_1  # int

# arrive at the holder receiver as event 1003
response ParlexGetPTZTourResponseMessage
  vector<ParlexTour> cruises  # std::vector<ParlexTour>

request ParlexPTZAbilityRequestMessage : ParlexDeviceParamRequestMessage
  cpp void setChannelUid(const std::string &v) { channel_uid = v; }

# 25 ints; the named ones are those the client reads.
response ParlexPTZAbilityResponseMessage
  int ptz  # non-zero = channel can be steered; "the capability value"
  int positioning_3d  # >0 available
  int light  # 1 enables
  int wiper  # 1 enables
  int member5
  int member6
  int presets  # 1 offer and fetch
  int member8
  int member9
  int preset_limit
  array<int,4> members11_14  # kept, unused
  int cruises  # 1 offer and fetch
  int lowest_cruise_id
  int highest_cruise_id  # 0 with lowest 0: cruise_limit - 1
  int cruise_limit
  array<int,5> members19_23  # kept, unused
  int lowest_speed
  int highest_speed

request ParlexPTZCtrlRequestMessage : ParlexDeviceParamRequestMessage
  int action = -1  # action code
  int speed
  int constant3 = 1
  int index  # preset number or cruise id
  int constant5 = 0
  int constant6 = 1
  array<int,3> params  # first three ints of the holder list (0 when missing)

# arrive at the holder receiver as event 1003
response ParlexPTZCtrlResponseMessage

# std::vector<ParlexTour>; Qt meta-type "ParlexTourList", iterable as a sequence in QVariant
typedef ParlexTourList = vector<ParlexTour>

