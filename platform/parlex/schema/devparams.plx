# One adjustable value of the image and sensor settings with its bounds.
record ParlexParamRange
  int value
  int min
  int max

record ParlexAudioEncodeType
  string audio_codec_name  # text
  int audio_codec_number  # int
  int field_2_unread  # int

record ParlexDDNSParam
  string account  # text (UTF-8)
  bool enable  # bool
  string host_name  # text (UTF-8)
  string network_card  # text (UTF-8)
  string password secret  # text (secret)
  int provider_id  # int (-99999 unset)

record ParlexDayNightParam
  int ir_led_enable  # int (-1 no IR control; 0 off; written 0 or 2)
  int ir_led_mode  # choice (1 auto, 2 manual)
  vector<int> ir_led_mode_choices  # the values the camera allows
  ParlexParamRange ir_strength  # range
  int day_to_night_hour  # choice (0..23)
  vector<int> day_to_night_hour_choices
  int day_to_night_minute  # choice (0,10..50)
  vector<int> day_to_night_minute_choices
  ParlexParamRange day_to_night_threshold  # range (kept above night-to-day)
  ParlexParamRange delay  # range
  int mode  # choice (0 auto,1 day,2 night,3 timing)
  vector<int> mode_choices
  int night_to_day_hour  # choice
  vector<int> night_to_day_hour_choices
  int night_to_day_minute  # choice
  vector<int> night_to_day_minute_choices
  ParlexParamRange night_to_day_threshold  # range

record ParlexDeviceNetworkAbility
  string card_name  # 8-bit text

record ParlexEnhanceImageParam
  int blc_enable  # int (0/1)
  ParlexParamRange blc_level  # range
  int hlc_enable  # int (0/1)
  ParlexParamRange hlc_level  # range
  int wdr_enable  # int (0/1)
  ParlexParamRange wdr_level  # range
  int anti_shake_enable  # int (0/1)
  int defog_enable  # int (0/1)
  ParlexParamRange defog_level  # range

record ParlexExposureParam
  int exposure_mode  # choice (0 auto,1 manual,2 shutter priority)
  vector<int> exposure_mode_choices
  int further_choice_unused  # choice
  int gain_value  # int (the maximum gain the slider set, written with maximum_gain's value)
  int iris  # choice (0 all open, 1 auto)
  vector<int> iris_choices
  ParlexParamRange iris_speed  # range
  ParlexParamRange maximum_gain  # range (shown in GainSlider)
  int meter_mode  # choice (0 centre point,1 centre area,4 overall)
  vector<int> meter_mode_choices
  int shutter  # choice (index 0..25 into the shutter text list)
  vector<int> shutter_choices

record ParlexFFCControlParam
  int background_correction_operation  # int (-1 none; sequence 1..8)
  int control_mode  # choice (-1 no FFC; 0 auto, 1 manual); registered Qt meta-type
  vector<int> control_mode_choices
  ParlexParamRange interval_temperature  # range
  ParlexParamRange interval_time  # range
  int shutter_correction_operation  # int (-1 none; sequence 1..8)

record ParlexHostNetwork
  bool dhcp_flag  # bool
  string ip_address  # text
  int ip_protocol  # int (1 IPv4, 2 IPv6)
  string alternative_dns  # text
  string default_gateway  # text
  string preferred_dns  # text
  string subnet_mask  # text

# Twelve ints: value, minimum and maximum of brightness, contrast, saturation and sharpness.
record ParlexImageParam
  int brightness_maximum  # int
  int brightness_minimum  # int
  int brightness_value  # int
  int contrast_maximum  # int
  int contrast_minimum  # int
  int contrast_value  # int
  int fourth_maximum  # int
  int fourth_minimum  # int
  int fourth_value  # int; sharpness; holder calls it hue
  int saturation_maximum  # int
  int saturation_minimum  # int
  int saturation_value  # int

record ParlexNoiseReductionParam
  int f_2_d_enable  # int (written 0 or 2)
  ParlexParamRange f_2_d_manual_strength  # range
  ParlexParamRange f_2_d_maximum_strength  # range
  int f_2_d_mode  # choice (1 auto, 2 manual)
  vector<int> f_2_d_mode_choices
  int f_3_d_enable  # int (written 0 or 2)
  ParlexParamRange f_3_d_manual_strength  # range
  ParlexParamRange f_3_d_maximum_strength  # range
  int f_3_d_mode  # choice (1 auto, 2 manual)
  vector<int> f_3_d_mode_choices

record ParlexOSD
  int blue  # int32 (0..255)
  bool bright_background  # bool
  bool enable  # bool
  int font_size  # int32 (16, 32, 64)
  int green  # int32 (0..255)
  int id  # int32 (1 time, 2 first custom, 3 device name, 4+ custom; record position = id-1; never written)
  int red  # int32 (0..255)
  int second_font_size  # int32 (written same as font size)
  string text : set=setPlainText  # std::string: the item text (setPlainText sets it)
  int time_format  # int32 (1-based position in the ability list)
  int transparency  # int32 (0, 16, 32, 48)
  int type  # int32 (1 device name, 4 time, 5 custom)
  int x  # int32 (percent of picture width)
  int y  # int32 (percent of picture height)

record ParlexOSDFontAbility
  vector<ParlexFontColor> font_colours  # list of ParlexFontColor
  vector<int> font_sizes  # list of int (first -2 = unsupported)
  vector<int> transparency_values  # list of int (first -2 = unsupported)

record ParlexOSDTimeFormatAbility
  vector<ParlexTimeFormatType> time_formats  # list of ParlexTimeFormatType

record ParlexSceneParam
  int aisle_mode  # int (0 off; written as check state 0 or 2)
  int mirror  # choice (0 normal,1 horizontal,2 vertical,3 both)
  vector<int> mirror_choices
  int scene  # choice (0 indoor, 1 outdoor)
  vector<int> scene_choices

record ParlexTimeSegmentParam
  int end_hour  # int followed by a list of int (hour 0..24; minute 0,10..50)
  int end_minute  # int followed by a list of int (hour 0..24; minute 0,10..50)
  int start_hour  # int followed by a list of int (hour 0..24; minute 0,10..50)
  int start_minute  # int followed by a list of int (hour 0..24; minute 0,10..50)
  int use  # int (1 used, 0 not)

record ParlexVideoEncodeChannel
  uint i_frame_interval  # unsigned
  int audio_codec  # int
  uint bit_rate  # unsigned
  int bit_rate_type  # int (1 CBR, 2 VBR)
  int carried_int  # copied unchanged into the set request
  string channel_uid : set=setChannelUID get=getChannelUID
  string carried_text  # 8-bit text (copied unchanged into the set request)
  uint frame_rate  # unsigned
  int height  # int
  int level  # int
  uint quality  # unsigned
  int stream_id  # int
  int video_codec  # int
  int width  # int

record ParlexVideoMotionSchedule
  string begin  # 8-bit text "hh-mm"
  int day  # int (0 Sunday..6 Saturday)
  string end  # 8-bit text "hh-mm" ("24-00" end of day)

record ParlexWhiteBalanceParam
  ParlexParamRange blue_gain  # range
  int mode  # choice (0 auto,1 tungsten,2 fluorescent,3 daylight,4 shadow,9 manual)
  vector<int> mode_choices
  ParlexParamRange red_gain  # range

# One point of a face-detection region, in percent (0 to 100) of the picture.
struct ParlexFaceRegionPoint
  float x
  float y

# One region of the picture in which faces are detected.
struct ParlexFaceDetectRegion
  int value  # int (the page writes -99999)
  vector<ParlexFaceRegionPoint> points

struct ST_FaceDetectParam
  bool ftp_upload_of_the_image  # bool
  bool ftp_upload_of_the_whole_image  # bool
  int confidence_coefficient  # int (30, 60, 90)
  bool face_detection  # bool
  bool flag_11_unused  # bool
  bool full_body  # bool
  int image_matting_quality  # int (30, 60, 80)
  int int_6_unused  # int (-99999)
  int int_8_unused  # int (-99999)
  int int_9_unused  # int (-99999)
  int maximum_face_size  # int (300..3000 px)
  int minimum_face_size  # int (30..300 px)
  vector<ParlexFaceDetectRegion> regions  # the regions faces are detected in
  vector<DefenceTimeSection> schedule  # the arming schedule: day, "hh-mm" begin and end
  int snapshot_mode  # int (0 timing, 1 optimal)
  int tilt_degree  # int (0..90)
  bool trace_information  # bool
  int upload_image_matting_interval  # int (0..10)
  bool upper_body  # bool
  int yaw_degree  # int (0..90)

struct ST_MSGDevDetectPort
  string cmu_id  # text (decimal)
  int device_id  # int
  string device_uid  # text
  int int_5  # int (-99999 unset)
  int int_6  # int (-99999 unset)
  string text_4  # text (empty)

# message-library structure/list; fields not given (Qt metatype)
struct ST_MSGDevUpdateProgressList
  int state_code  # int (of the first entry only: 0, 2, 4, 100-108)
  string text  # string (not used)

request ParlexDetectDeviceUpdatePortRequestMessage
  vector<ST_MSGDevDetectPort> device_uid_detect_port_list : set=setDeviceUidDetectPortList  # list of ST_MSGDevDetectPort (one entry)

response ParlexDetectDeviceUpdatePortResponseMessage
  string entry_device_uid  # text
  vector<int> entry_list  # list of entries (empty = ability unknown)
  bool entry_supported  # bool (first entry decides)

notify ParlexDeviceUpdateNotifyMessage
  ST_MSGDevUpdateProgressList progress_list  # ST_MSGDevUpdateProgressList

request ParlexGetAudioEncodeAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetAudioEncodeAbilityResponseMessage
  bool ability_value  # bool/int (becomes talk-supported flag)
  vector<ParlexAudioEncodeType> audio_codec_list  # list of ParlexAudioEncodeType (read directly)

request ParlexGetDDNSProviderRequestMessage : ParlexDeviceParamRequestMessage

# One DDNS provider a device offers.
record ParlexDDNSProvider
  int id  # int (combo item data)
  string name  # text (combo item text)
  string text  # text (not shown)

# handed whole to ddnsWidget::setDDNSProviders
response ParlexGetDDNSProviderResponseMessage
  vector<ParlexDDNSProvider> provider_list : get=getProviderList add=addProvider

request ParlexGetDDNSRequestMessage : ParlexDeviceParamRequestMessage

# handed whole to ddnsWidget::loadDDNSParam (members not named)
response ParlexGetDDNSResponseMessage
  ParlexDDNSParam ddns_parameter  # ParlexDDNSParam

request ParlexGetDeviceBaseParamRequestMessage : ParlexDeviceParamRequestMessage
  int64 channel_number  # int64 (-1 device item; 0 camera channel; recorder channel number from uid)

# read by the calling page; fields not given
response ParlexGetDeviceBaseParamResponseMessage
  string ip_address  # std::string (local 8-bit)
  int alarm_output_count  # int (field name left to implementer)
  int capability_value  # int; 9999 = device offers none of the recorder pages
  int device_category  # int (13 thermal tab; 14 no face detection on channel 2; 21 face-algorithm tab only)
  int device_type  # int
  string face_algorithm_version  # std::string (local 8-bit; shown for type 21)
  bool face_detection_flag  # bool
  string hardware_version  # std::string (UTF-8)
  string id_text  # std::string (UTF-8)
  string product_model  # std::string (UTF-8)
  string serial_number  # std::string (local 8-bit)
  string software_version  # std::string (local 8-bit)
  int web_port  # int (read and written)

request ParlexGetDeviceEncodeAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetDeviceEncodeAbilityResponseMessage
  vector<ParlexVideoAbilityParam> ability_list  # list of ParlexVideoAbilityParam (read directly)

request ParlexGetDeviceInfoRequestMessage : ParlexDeviceParamRequestMessage
  string uid : set=setUID  # text (device uid)

# read by the calling page; fields not given
response ParlexGetDeviceInfoResponseMessage
  int http_port  # int (80 used when the request fails)

request ParlexGetDeviceMTURequestMessage : ParlexDeviceParamRequestMessage

# read by the calling page; fields not given
response ParlexGetDeviceMTUResponseMessage
  int mtu_value  # int (read directly; used even when the query failed)

request ParlexGetDeviceNetworkAbilityRequestMessage : ParlexDeviceParamRequestMessage

# read by the calling page; fields not given
response ParlexGetDeviceNetworkAbilityResponseMessage
  vector<ParlexDeviceNetworkAbility> ability : get=getAbility  # (list of ParlexDeviceNetworkAbility&)

request ParlexGetDeviceNetworkParamRequestMessage : ParlexDeviceParamRequestMessage
  int further_int_a = -1  # int = -1
  int further_int_b = 1  # int = 1
  int further_int_c = 1  # int = 1

# read by the calling page; fields not given
response ParlexGetDeviceNetworkParamResponseMessage
  vector<ParlexHostNetwork> network_list : get=getNetworkList  # (list of ParlexHostNetwork&)

request ParlexGetFaceBoxAnithmeticParamsRequestMessage : ParlexDeviceParamRequestMessage
  ST_MsgChannelUidInfo device_info : set=setDeviceInfo  # ST_MsgChannelUidInfo

# read by the calling page; fields not given
response ParlexGetFaceBoxAnithmeticParamsResponseMessage
  float confidence  # float 0..1
  float quality  # float 0..1

request ParlexGetFaceDetectParamsRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetFaceDetectParamsResponseMessage
  ST_FaceDetectParam face_detect_parameter  # ST_FaceDetectParam

request ParlexGetIntelligenceLibInfoRequestMessage : ParlexDeviceParamRequestMessage

# One analysis library installed on a device.
struct ParlexIntelligenceLib
  int id
  string name
  string version
  int enabled

response ParlexGetIntelligenceLibInfoResponseMessage
  int entry_flag  # ? flag (any set = show intelligent-analysis tab)
  int int_1  # int (unread)
  int int_2  # int (unread)
  vector<ParlexIntelligenceLib> library_list : get=getLibraryList add=addLibrary  # read only when the code is 0

request ParlexGetOSDAbilityRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetOSDAbilityResponseMessage
  ParlexOSDFontAbility font_ability  # ParlexOSDFontAbility
  int maximum_number_of_osd_items  # int32 (M; device-name item only when M >= 4; at most M-2 custom texts)
  ParlexOSDTimeFormatAbility time_format_ability  # ParlexOSDTimeFormatAbility

request ParlexGetOSDRequestMessage : ParlexDeviceParamRequestMessage
  int further_int = 1  # int = 1

response ParlexGetOSDResponseMessage
  vector<ParlexOSD> osd_list : get=get add=add  # device order

request ParlexGetSensorParamRequestMessage : ParlexDeviceParamRequestMessage
  int further_int = 0  # int = 0
  int further_integer_field  # int
  int scheme_index  # int (-1 current; 0..3 after a scheme switch)

# read by the calling page; fields not given
response ParlexGetSensorParamResponseMessage
  ParlexFFCControlParam ffc_control : set=setFFCControlParam  # ParlexFFCControlParam
  ParlexDayNightParam day_night  # ParlexDayNightParam
  ParlexExposureParam exposure  # ParlexExposureParam
  ParlexImageParam image  # ParlexImageParam
  ParlexEnhanceImageParam image_enhance  # ParlexEnhanceImageParam
  ParlexNodeColorModeParam node_colour_mode : set=setNodeColorModeParam  # ParlexNodeColorModeParam
  ParlexNoiseReductionParam noise_reduction  # ParlexNoiseReductionParam
  ParlexSceneParam scene  # ParlexSceneParam
  int scheme_index  # int (sent back when 0..3)
  int sensor_mode  # int (sent back when 0..1)
  ParlexTimeSegmentParam time_segment  # ParlexTimeSegmentParam
  ParlexWhiteBalanceParam white_balance  # ParlexWhiteBalanceParam

request ParlexGetVideoEncodeParamRequestMessage : ParlexDeviceParamRequestMessage
  int further_int_a = -1  # int = -1
  int further_int_b = -1  # int = -1

# read by the calling page; fields not given
response ParlexGetVideoEncodeParamResponseMessage
  vector<ParlexVideoEncodeChannel> channels : get=get add=add

request ParlexGetVideoMotionRequestMessage : ParlexDeviceParamRequestMessage

response ParlexGetVideoMotionResponseMessage
  int alarm_interval  # int (seconds)
  vector<int> cell_list  # list of int (cell numbers 0..395, read directly)
  bool enable  # bool
  vector<ParlexVideoMotionSchedule> schedules : get=get add=add
  int sensitivity  # int (1..10)

request ParlexRestoreSensorParamRequestMessage : ParlexDeviceParamRequestMessage

# read by the calling page; fields not given
response ParlexRestoreSensorParamResponseMessage

request ParlexSetDDNSRequestMessage : ParlexDeviceParamRequestMessage
  ParlexDDNSParam ddns_param : set=setDDNSParam  # ParlexDDNSParam

# read by the calling page; fields not given
response ParlexSetDDNSResponseMessage

request ParlexSetFaceBoxAnithmeticParamsRequestMessage : ParlexDeviceParamRequestMessage
  float confidence  # float 0..1
  float quality  # float 0..1
  ST_MsgChannelUidInfo device_info : set=setDeviceInfo  # ST_MsgChannelUidInfo

# read by the calling page; fields not given
response ParlexSetFaceBoxAnithmeticParamsResponseMessage

request ParlexSetFaceDetectParamsRequestMessage : ParlexDeviceParamRequestMessage
  ST_FaceDetectParam face_detect_param : set=setFaceDetectParam  # ST_FaceDetectParam

# read by the calling page; fields not given
response ParlexSetFaceDetectParamsResponseMessage

request ParlexSetOSDRequestMessage : ParlexDeviceParamRequestMessage
  vector<ParlexOSD> osd_list : add=add get=get  # one per record, in list order

# read by the calling page; fields not given
response ParlexSetOSDResponseMessage

request ParlexSetSensorParamRequestMessage : ParlexDeviceParamRequestMessage
  ParlexImageParam image_param  # ParlexImageParam; only the four values filled
  int parameter_kind  # int (1 time segment,2 image,3 scene,4 day/night,5 enhance,6 exposure,7 noise,8 white balance,10 pseudo colour,11 FFC; default when header-only)
  int scheme_index  # int (0 when outside 0..3)
  int sensor_mode  # int (public field; 0 debug, 1 normal)
  ParlexDayNightParam day_night_param : set=setDayNightParam  # copies the record passed
  ParlexEnhanceImageParam enhance_image_param : set=setEnhanceImageParam  # copies the record passed
  ParlexExposureParam exposure_param : set=setExposureParam  # copies the record passed
  ParlexFFCControlParam ffc_control_param : set=setFFCControlParam  # copies the record passed
  ParlexNodeColorModeParam node_color_mode_param : set=setNodeColorModeParam  # copies the record passed
  ParlexNoiseReductionParam noise_reduction_param : set=setNoiseReductionParam  # copies the record passed
  ParlexSceneParam scene_param : set=setSceneParam  # copies the record passed
  ParlexTimeSegmentParam time_segment_param : set=setTimeSegmentParam  # copies the record passed
  ParlexWhiteBalanceParam white_balance_param : set=setWhiteBalanceParam  # copies the record passed

# read by the calling page; fields not given
response ParlexSetSensorParamResponseMessage

request ParlexSetVideoEncodeParamRequestMessage : ParlexDeviceParamRequestMessage
  vector<ST_ParlexAVStreamInfo> av_stream_param_list : set=setAVStreamParamList  # list of ST_ParlexAVStreamInfo (at most three)

# read by the calling page; fields not given
response ParlexSetVideoEncodeParamResponseMessage

request ParlexSetVideoMotionRequestMessage : ParlexDeviceParamRequestMessage
  vector<DefenceTimeSection> schedule  # one per schedule segment
  cpp void add(int day, const std::string &begin, const std::string &end) { DefenceTimeSection s; s.set_day(day); s.set_begin(begin); s.set_end(end); schedule.push_back(s); }
  int alarm_interval  # int
  bool enable_flag  # bool/int (DetectionParamConfig::isMotionDetectionEnabled)
  int further_int = 1  # int = 1
  int grid_height = 18  # int = 18
  int grid_width = 22  # int = 22
  int sensitivity  # int
  vector<int> cell_no : set=setCellNo  # list of int (selected cells)

# internal to ZRPClientDeviceParamManager::setVideoMotionParam
response ParlexSetVideoMotionResponseMessage

request ParlexStartDeviceUpdateRequestMessage : ParlexDeviceParamRequestMessage
  vector<ST_MSGDeviceUID> device_uid_list : set=setDeviceUidList  # list of ST_MSGDeviceUID
  string update_file_path : set=setUpdateFilePath  # std::string (UTF-8)

# read by the calling page; fields not given
response ParlexStartDeviceUpdateResponseMessage
  vector<string> per_device_result_list  # list of (int code, text)

request ParlexStopDeviceUpdateRequestMessage : ParlexDeviceParamRequestMessage
  vector<ST_MSGDeviceUID> device_list  # list of ST_MSGDeviceUID (setter not named)

# read by the calling page; fields not given
response ParlexStopDeviceUpdateResponseMessage

request ParlexTestDDNSRequestMessage : ParlexDeviceParamRequestMessage
  ParlexDDNSParam ddns_param : set=setDDNSParam  # ParlexDDNSParam

# read by the calling page; fields not given
response ParlexTestDDNSResponseMessage

