record DefenceTimeSection
  string begin  # text "hh-mm" (two-digit hours, '-', two-digit minutes)
  int day  # int 0 = Sunday .. 6 = Saturday, -99999 unset
  string end  # std::string "hh-mm" ("24-00" = end of day)

record ParlexVideoEncoderParamItems
  vector<int> bit_rate_types  # list of int (1 CBR, 2 VBR)
  int field_1_unread  # int
  int height  # int
  int maximum_i_frame_interval  # int
  int maximum_bit_rate  # int
  int maximum_frame_rate  # int (50 gives min..25 then 50)
  int maximum_quality  # int
  int minimum_i_frame_interval  # int
  int minimum_bit_rate  # int
  int minimum_frame_rate  # int
  int minimum_quality  # int
  string resolution_name  # text
  int width  # int

record ParlexVideoEncoderParam
  string codec_name  # text
  int codec_number  # int (AppTranslationHelper::getCodecText codes; 2 = MJPEG)
  vector<int> level_numbers  # list of int (1 low, 2 medium, 3 high)
  vector<ParlexVideoEncoderParamItems> resolution_items  # list of ParlexVideoEncoderParamItems

record ParlexBaseStream
  vector<ParlexVideoEncoderParam> encoder_list  # list of ParlexVideoEncoderParam (one per codec)
  int stream_id  # int

record ParlexCPU
  int server_cpu_usage  # int (per cent)
  int total_cpu_usage  # int (per cent)

record ParlexCompareResultPersonInfo
  int gender  # int (1 male, 2 female)
  int last_int  # int; id of the plate library of the matched entry
  string name  # text (empty for a stranger)
  int person_id  # int (negative, default -99999, for a stranger)
  int person_group_id  # int
  string picture_name  # text (name on the face-analysis server; replaced by the local path)

record ParlexCompareResultSnapFaceInfo
  array<int,4> four_ints  # int x4 (not used)
  int int_after_the_similarity  # int
  int int_after_the_temperature  # int
  uint8 one_byte_flag  # one byte
  string second_picture_name  # text
  float similarity  # float 0..1
  string snapshot_picture_name  # text (name on the server; replaced by the local path)
  double temperature  # double (degrees Celsius)
  string trailing_text  # text

record ParlexFontColor
  int int_1  # int (-2 in the first element = colours unsupported)
  int int_2  # int (unread)
  int int_3  # int (unread)

record ParlexMemory
  int server_memory  # int (MB)
  int total_memory  # int (MB; must be > 0)
  int used_memory  # int (MB)

record ParlexOverTemperatureReason
  int id  # int
  string reason_type_name  # text (translation key)

record ParlexPersonType
  string type_name  # byte string (may be a "TK_" key)
  int id  # int

# fields not given
record ParlexRelay
  string ip_address  # string
  string channel_uid  # string
  int input_bitrate  # int
  int output_bitrate  # int
  int port  # int
  string request_time  # string

record ParlexTimeFormatType
  int code  # int32 (-2 in the first element = unsupported)
  string name  # std::string (combo text, not translated)

record ParlexVideoAbilityParam
  vector<ParlexBaseStream> stream_list  # list of ParlexBaseStream (first entry's list used)

struct ST_MSGDelNvrPersonIndex
  string first_text  # text (empty)
  int integer  # int (0)
  string second_text  # text (empty)
  string third_text  # text (card number of the person to delete)

struct ST_MSGNvrPersonIndex
  uint8 byte = 0  # byte, default 0; not used; field 7
  string card_number  # text (identifies the person on the terminal); field 5
  vector<string> face_pictures  # list of texts (remote names of uploaded pictures; one entry); field 14
  uint8 flag = 1  # byte, default 1; not used; field 6
  int integer = -1  # int32, default -1; not used; field 2
  string leading_text  # text, default empty; not used; field 1
  string name  # UTF-8 text; field 4
  string text  # text, default empty; not used; field 10
  string validity_begin  # text "yyyy-MM-dd HH:mm:ss"; field 12
  string validity_end  # text "yyyy-MM-dd HH:mm:ss"; field 13
  uint16 work_number = 0  # uint16, default 0 (input truncated to 16 bits); field 8

struct ST_ParlexAVStreamInfo
  int i_frame_interval  # int
  int audio_codec  # int
  int bit_rate  # int
  int bit_rate_type  # int
  int frame_rate  # int
  int height  # int
  int int_10 = 2  # int (default 2; copied from the encoding channel)
  int level  # int
  int quality  # int (defaults 0)
  int stream_id  # int (default -99999)
  string text  # 8-bit text (default empty; copied from the encoding channel)
  int video_codec  # int
  int width  # int

