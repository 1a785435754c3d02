record CompareFaceAttr
  string field_6_carried  # byte string
  vector<int> field_7_carried  # sequence of int32
  int fields_1_5_carried  # int32 x5 (default -99999)

record ComparePersonBase
  string field_4_carried  # byte string
  int group_id  # int32 (default -99999)
  int person_id  # int32 (default -99999 = stranger)
  string url  # byte string (remote name, then local path)

record ComparePersonInfo
  ParlexArchive archive  # ParlexArchive (validity begin/end)
  ComparePersonBase archive_image  # ComparePersonBase
  int field_4_carried = 0  # int32 (default 0)
  int field_5_carried = 1  # int32 (default 1)
  int person_group_id  # int
  int person_id  # int (-99999 = no registered match)
  string person_picture_url  # text (remote path; replaced by the local cache path)
  float score = 0.0  # float (0..1; default 0.0)
  string second_text  # text
  array<int,2> two_ints  # int x2

record ParlexSnapTargetSource
  int alarm_id  # int32 (default -99999)
  string analysis_server_uid  # text, first text of the record (face-analysis server holding the pictures)
  int attendance_kind = 1  # int (default 1: 1 other, 2 sign-in, 3 sign-out)
  string capture_time  # text (date and time, time of day last; last 8 chars shown; access-control punches: the punch time, shown as sent)
  string channel_uid  # text (device uid "_" channel number)
  int comparison_filter_integer  # int (must be 0; meaning open)
  int device_type  # int (kept only for 2, 5, 14, 15, 16, 18, 21)
  int field_10_carried  # int32 (default -99999)
  int field_11 = 1  # int32 (default 1; type 0 shown on intelligent preview only when 1)
  int field_12_carried = 1  # int32 (default 1)
  int field_14_carried = 0  # int32 (default 0)
  string field_20_carried  # byte string
  string field_3_carried  # byte string
  string device_text  # text (device text shown; access-control punches: the terminal's name)
  int field_9_carried = 0  # int32 (default 0)
  int int_after_the_similarity  # int (copied from ParlexCompareResultSnapFaceInfo)
  int int_after_the_temperature  # int
  int notification_kind  # int (only 0 accepted)
  uint8 one_byte_flag  # one byte
  bool over_temperature_alarm  # bool (set = over-temperature)
  int over_temperature_state_1  # int (1 = over-temperature)
  int over_temperature_state_2  # int (1 = over-temperature)
  int punch_type_code  # int (0-4)
  int recognition_flag  # int (1 = compared with the person libraries)
  int record_number  # int; -99999 when unset
  int result_kind = 1  # int (default 1; 2 = attendance result)
  string second_picture_name  # text
  int show_flag  # int (0 = result to be shown)
  string snap_detail_image_url  # text; snapshot picture path on the IAU, replaced by the local cache path (access-control punches: the terminal's snapshot)
  int snapshot_type  # int32 (0 face comparison, 2 person, 3/4 vehicle)
  double temperature  # double, degrees Celsius (-99999 default)
  int temperature_present = 0  # int32 (default 0; 1 = measured)
  int temperature_state  # int (0 normal, 1 over, 2 and 3 abnormal)
  string trailing_text  # text

record CompareSnapInfo
  float age = 0.0  # float (default 0.0)
  CompareFaceAttr face_attributes  # CompareFaceAttr
  int field_2_carried = 0  # int32 (default 0)
  int field_4_carried = 0  # int32 (default 0)
  int field_5_carried  # int32 (default -99999)
  int field_6_carried = 0  # int32 (default 0)
  int gender  # int32 (default -99999; 1 male, 2 female)
  ParlexSnapTargetSource source  # ParlexSnapTargetSource

record ParlexAiCompareStrategy
  int app_temp_type  # int (2 over-temperature persons, 1 all)
  int enable_strategy  # int (1/0)
  int id  # int strategy id (unset on a new strategy)
  int io_port  # int bit mask (bit i = alarm output i+1); -99999 unset
  int mail_id  # int mail strategy id (0 when the combo is empty)
  int recognition_type  # int (1 plates in chosen libraries; 2 plates in no library)
  int show_compare_info  # int flag (library page)
  int show_stranger_info  # int flag (1 = show result on the no-library page)
  int strategy_type  # int (3 plate; strategy type 2 skipped by the list)
  int trigger_compare_alarm  # int flag (plate-identified alarm; combo index 1)
  int trigger_expired_alarm  # int flag (expired-plate alarm; combo index 0)
  int trigger_io_alarm  # int flag
  int trigger_mail_alarm  # int flag
  int trigger_stranger_alarm  # int flag (no-library alarm)
  int mail_temp_type  # int (2 over-temperature persons, 1 all)
  int show_stranger  # int flag (0)
  float similarity = 80  # whole percent
  int trigger_app_push  # int (1/0)

record CompareStrategyInfo
  ParlexAiCompareStrategy leading_parlex_ai_compare_strategy  # ParlexAiCompareStrategy
  map<string,vector<int>> library_map  # channel uid -> person group ids

record DelFaceCompareParam
  vector<string> channel_uids  # vector of channel uid (the camera's uid alone)
  int id  # int (-99999 unset)

record IoOutputInfo
  int duration  # int ms; -99999 unset; accepted 1..999999; stored < 1 shown as 5000
  int port  # int, from 1
  int selected  # int 0 or 1

record IoOutputParam
  int duration  # int ms (1..999999; -99999 unset)
  int port  # int (from 1; 0 unset)
  bool selected  # bool

record ParlexMailStrategy
  int id  # int
  string strategy_name  # text
  string host_adress  # std::string
  int host_port  # int
  int image_quality  # int (0 high, 1 medium, 2 low)
  string sender  # std::string
  int trans_mode  # int (0 for a new strategy)
  string user_name  # std::string
  string user_pwd secret  # std::string

record MailStrategyInfo
  vector<string> recipient_list  # list of text (not read here)
  ParlexMailStrategy strategy  # ParlexMailStrategy

record VoiceBroadcastStrategyInfo
  vector<DefenceTimeSection> time_sections
  vector<int> face_library_ids

record ParlexAiCompareVoiceBroadcastStrategy
  int card_size  # int (1 big, 2 middle, 3 small)
  int display_mode  # int (1 card strip over grid full screen, 2 page's own full screen)
  int show_stranger  # int (2 = strangers shown)
  int id  # int (-99999 never saved)
  vector<VoiceBroadcastStrategyInfo> person_group_ids  # vector of int (held with the strategy in VoiceBroadcastStrategyInfo)
  int recognition_type  # int (1 registered persons of listed groups, 2 strangers); set in the default pair
  int show_content  # int (2 = speak the greeting)
  int show_name  # int (2 on, 1 off)
  int show_temperature  # int (2 on, 1 off)
  int show_time  # int (2 on, 1 off)
  string speech_content  # text ("TK_VisitorHello"/"TK_Hello" translated, else spoken as typed)
  int temperature_type  # int (1 all, 2 over only, 3 abnormal only)
  vector<DefenceTimeSection> time_sections  # vector of DefenceTimeSection (held with the strategy in VoiceBroadcastStrategyInfo)
  int user_id  # int (setter; logged-in user)

record ParlexArchiveCompareParam
  vector<IoOutputParam> io_output_list  # std::vector<IoOutputParam> (field 4)
  vector<DefenceTimeSection> defence_time_sections  # vector of DefenceTimeSection (field 2)
  map<string,vector<int>> library_map  # channel uid -> vector of int library ids (field 3; one entry as written by this client)
  ParlexAiCompareStrategy strategy  # ParlexAiCompareStrategy (field 1)

record ParlexRetrievalPerson
  int age_group_code  # int (1..4; -99999 any)
  int gender_code  # int (1, 2; -99999 any)
  vector<int> non_motor_vehicle_codes  # std::vector<int> ({-99999} = any)

record ParlexRetrievalVehicle
  array<int,4> attributes_1_4  # int x4; -99999 unset
  int brand_code  # int (1..64; -99999 any)
  vector<int> colour_codes  # std::vector<int> ({-99999} = any)
  int direction_code  # int (0..3; -99999 any)
  int fifth_int  # int (fifth attribute); -99999 unset
  string licence_plate  # std::string
  int orientation_code  # int (0..2; -99999 any)
  int vehicle_type_code  # int (0..6; -99999 any)

record ParlexSearchSnapFaceInfo
  string channel_uid  # std::string
  string face_picture_url  # std::string
  ParlexArchive matched_archive  # ParlexArchive (archive id -99999 when no person matched)
  string scene_picture_url  # std::string
  string server_uid  # std::string (uid of the face-analysis server that found it)
  float similarity  # float
  string snapshot_time_text  # std::string ("yyyy-MM-dd HH:mm:ss")
  double temperature  # double (above 0 when measured)

record ParlexSnap
  string ip_address  # string
  int body_snapshot_count  # int
  string channel_uid  # string
  int face_snapshot_count  # int
  string login_time  # string
  int port  # int
  int valid_body_count  # int
  int valid_face_count  # int

record ParlexSnapRetrieval
  string iau_server_uid  # std::string; the analysis server that holds the pictures
  int age  # int
  string camera_name  # text (plate snapshots)
  string channel_uid  # std::string
  vector<int> colours  # std::vector<int>
  int direction  # int
  string field_5_unused  # std::string
  string field_7_unused  # std::string
  array<string,3> fields_9_11_unused
  int gender_code  # int
  int id  # int
  vector<int> non_motor_vehicle_codes  # std::vector<int>
  int orientation  # int
  string picture_url  # std::string (cropped target; the plate picture of a plate snapshot)
  string plate  # std::string
  string plate_library  # text; plate library name, empty when the plate is in none
  string scene_picture_url  # std::string (full frame)
  string snapshot_time  # std::string (display text)
  int vehicle_brand  # int
  int vehicle_int_unused  # int
  int vehicle_type  # int
  string validity_begin  # text "yyyy-MM-dd hh:mm:ss" (plate library entry)
  string validity_end  # text "yyyy-MM-dd hh:mm:ss" (plate library entry)

# the plate snapshot record of a snapshot search is the same record
typedef SnapInfoRecord = ParlexSnapRetrieval

struct ST_MSGFaceCardInfo
  string card_number  # text (decimal text of the lookup integer)
  int integer  # int (always 1)

struct ST_MSGGuardianSyncState
  int archive_id  # int (-99999 used by the client for unreported persons)
  string associated_users  # text (SDK-transformed; shown through ZRP_TransDecrypt)
  int fail_reason  # int (0 success; 1 TK_ConflictsWithExistingSchemes; 2 TK_SynchronousAbnormal; 3 TK_NotAttendanceOfficer)
  int person_group_id  # int

# message-library structure/list; fields not given (Qt metatype)
struct ST_MSGGuardianSyncStateList
  bool last_flag  # bool (true in the last notification of a run; carried with the signal)
  vector<ST_MSGGuardianSyncState> states  # vector of ST_MSGGuardianSyncState

struct ST_MSGMailStrategy
  vector<string> recipients  # std::vector<std::string>
  ParlexMailStrategy strategy  # ParlexMailStrategy

# One person's write result on an access-control terminal.
struct ST_MSGNvrUploadNotifyInfo
  string card_number  # text
  int result_code  # int (0 = written; 1 duplicate card, 2 missing picture, 3 terminal offline)
  int second_integer  # int (unused)

# the write results of one add request, one entry per person sent
typedef ST_MSGNvrUploadNotifyInfoList = vector<ST_MSGNvrUploadNotifyInfo>

struct ST_MSGQueryCategoricalPropertyFaceNotifyInfo
  int f_6th_field_not_read  # int
  float f_confidence  # float
  float f_drift_angle  # float (degrees)
  float f_elevation_angle  # float (degrees)
  float f_ipd  # float (pixels)
  float f_mass_fraction  # float
  float f_roll_angle  # float (degrees)
  float f_temperature  # float (degrees Celsius; -99999.0 = not measured)
  int n_face_height  # int (pixels)
  int n_face_width  # int (pixels)
  int n_record_id  # int (record key in the server database)
  int n_similarity  # int (percent)
  string str_big_pic_url  # std::string (scene picture)
  string str_channel_uid  # std::string
  string str_iau_uid  # std::string (uid of the face-analysis server holding it)
  string str_small_pic_url  # std::string (face picture)
  string str_snap_time  # std::string (display text)

struct ST_MSGQueryCategoricalPropertyFaceReq
  string begin_time  # string ("yyyy-MM-dd HH:mm:ss")
  float body_temperature_lower  # float (degrees Celsius); -99999 = no condition
  float body_temperature_upper  # float (degrees Celsius); -99999 = no condition
  vector<string> channel_uids  # list of strings (replaced per server by the export)
  float confidence_lower  # float; -99999 = no condition
  float confidence_upper  # float; -99999 = no condition
  float drift_angle_lower  # float (degrees); -99999 = no condition
  float drift_angle_upper  # float (degrees); -99999 = no condition
  float elevation_angle_lower  # float (degrees); -99999 = no condition
  float elevation_angle_upper  # float (degrees); -99999 = no condition
  string end_time  # string ("yyyy-MM-dd HH:mm:ss")
  int face_height_lower  # int (pixels); -99999 = no condition
  int face_height_upper  # int (pixels); -99999 = no condition
  int face_width_lower  # int (pixels); -99999 = no condition
  int face_width_upper  # int (pixels); -99999 = no condition
  int filtered_persons  # int (1 wanted, 0 not)
  float interpupillary_distance_lower  # float (pixels); -99999 = no condition
  float interpupillary_distance_upper  # float (pixels); -99999 = no condition
  float mass_fraction_lower  # float; -99999 = no condition
  float mass_fraction_upper  # float; -99999 = no condition
  int registered_persons  # int (1 wanted, 0 not)
  float roll_angle_lower  # float (degrees); -99999 = no condition
  float roll_angle_upper  # float (degrees); -99999 = no condition
  int similarity_lower  # int (percent); -99999 = no condition
  int similarity_upper  # int (percent); -99999 = no condition
  int strangers  # int (1 wanted, 0 not)

struct ST_MSGVoiceBroadcastStrategy
  vector<int> person_group_ids  # vector of int
  ParlexAiCompareVoiceBroadcastStrategy strategy  # ParlexAiCompareVoiceBroadcastStrategy
  vector<DefenceTimeSection> time_sections  # vector of DefenceTimeSection

struct ST_TempGroupRetrievalParam
  vector<string> channel_uids  # vector of std::string channel uids (empty = no device restriction)
  string end_time  # text (now "yyyy-MM-dd hh:mm:ss")
  int occurs  # int (0 when filter negative)
  int retrieval_type  # int (2 = limited by begin and end time)
  string start_time  # text (today "yyyy-MM-dd 00:00:00")

record SnapCompareRecord
  int f_32_bit_number  # 32-bit, not read
  int64 f_64_bit_number  # 64-bit, not read
  string analysis_server_uid  # string
  string big_picture_url  # string
  string channel_uid  # string
  array<int,4> four_32_bit_numbers  # not read
  float similarity  # 0 to 1
  int gender  # int (1 male, 2 female, else not given; -99999 unset)
  string normal_temperature_range  # string ("lower-upper", degrees Celsius)
  string organization_name  # string (a TK_ key or text, translated)
  int person_group_id  # int (-99999 unset; negative = unregistered)
  int person_id  # int (-99999 unset; negative = no registered person)
  string person_name  # string
  string person_picture_url  # string (rewritten in place with the local path)
  string small_picture_url  # string (rewritten in place with the local path)
  string snapshot_time  # string ("yyyy-MM-dd HH:mm:ss")
  double temperature  # double (degrees Celsius)
  int temperature_state  # int (1 over, 2 low, 3 abnormal, other normal)

record TempGroupConfig
  array<int,4> four_leading_fields  # 4 x int, not read; sent as -99999, 1, 1, 0
  int name_rule  # int (1 Stranger_FirstSnapTime_%c, 2 Stranger_%c, 3 %c)
  int photo_type  # int (1 first snapshot, 2 newest snapshot)
  int save_time  # int (1 one day, 2 one week, 3 one month)

record TempGroupRecord
  vector<string> channel_uids  # vector of std::string
  int id  # int (default -99999)
  string last_occur_time  # std::string
  string name  # std::string
  int occurs  # int (default -99999)
  map<string,vector<string>> pictures  # map std::string (face-analysis server uid) -> vector of std::string (paths)
  int second_field  # int, not read (default -99999)

# Element of ParlexCompareNotifyMessage.
struct ST_CompareMatchedPerson
  ParlexArchive archive  # ParlexArchive
  int archive_group_id  # int (person group; -99999 unset)
  int person_id  # int (-99999 = no registered person)
  string person_picture_url  # text (on the analysis server)
  string second_text  # text (copied)
  float similarity_score  # float (set to 0 for strangers)
  array<int,2> two_integers  # 2 x int (copied)

# Element of ParlexGetTemporaryGroupInfoResponseMessage.
struct ST_TemporaryGroupInfoRecords
  int appearance_count  # int
  string appearance_time  # text "yyyy-MM-dd hh:mm:ss"
  vector<string> channel_uids  # list of text (first one named on the card)
  map<string,vector<string>> face_pictures  # face-analysis server uid -> list of picture URLs (lowest uid, first URL used)
  int id  # logged
  string name  # text (empty -> TK_unregistered)

request ParlexAddAiCompareVoiceBroadcastStrategyRequestMessage
  ST_MSGVoiceBroadcastStrategy voice_broadcast_strategy : set=setVoiceBroadcastStrategy  # ST_MSGVoiceBroadcastStrategy (strategy + time sections + person-group ids)

response ParlexAddAiCompareVoiceBroadcastStrategyResponseMessage
  int id  # int (assigned)
  int strategy_id  # int (manager caches the strategy under it)

request ParlexAddFaceCompareParamRequestMessage : ParlexDeviceParamRequestMessage
  ParlexArchiveCompareParam face_compare_param : set=setFaceCompareParam  # ParlexArchiveCompareParam

# the new strategy's id
response ParlexAddFaceCompareParamResponseMessage
  int id  # int (the platform's id of the strategy just added)

request ParlexAddMailStrategyRequestMessage
  ST_MSGMailStrategy mail_strategy_params_info : set=setMailStrategyParamsInfo  # ST_MSGMailStrategy

response ParlexAddMailStrategyResponseMessage
  int id  # int

# element of the list
notify ParlexCompareFaceNotifyMessage

notify ParlexCompareFaceNotifyWrapperMessage
  vector<ParlexCompareFaceNotifyMessage> list_of_parlex_compare_face_notify_message  # ParlexCompareFaceNotifyMessageList

notify ParlexCompareNotifyMessage
  vector<ST_CompareMatchedPerson> matched_person
  vector<int> attribute_int_list  # list of int
  array<int,5> attribute_part_five_ints  # int x5; the fifth is the plate's country code on plate snapshots
  string attribute_text  # text; recognised plate text on plate snapshots
  vector<ComparePersonInfo> compare_info_vec  # sequence of ComparePersonInfo (matched persons; empty or person id -99999 = stranger / no library match)
  CompareFaceAttr face_attributes  # copied into the result
  string picture_url  # text (logged for the first result)
  array<int,6> six_integers  # 6 x int (copied into the result)
  CompareSnapInfo snapshot_side  # CompareSnapInfo, whose member source is the ParlexSnapTargetSource
  array<int,6> snapshot_side_six_ints  # int x6
  int status  # int (first status integer of the result block; 0 passes)
  int temperature_flag  # int (1 = measured)
  int temperature_state  # int (0 normal, 1 and 2 alarm, 3 abnormal)
  string time_text  # text (logged for the first result)
  int value  # int (-99999 = unset)

notify ParlexCompareNotifyWrapperMessage
  vector<ParlexCompareNotifyMessage> result_list  # list of ParlexCompareNotifyMessage (ParlexCompareNotifyMessageList)
  int type_field  # int (2 = entrance guard)

# filled / read by the caller
request ParlexCtrlFaceCategoricalPropertyNoticeRateRequestMessage
  int control_value  # int, direct field (1 stop pushing, 2 start again)

# filled / read by the caller
response ParlexCtrlFaceCategoricalPropertyNoticeRateResponseMessage

request ParlexDelAiCompareVoiceBroadcastStrategyRequestMessage : ParlexDelRequestMessage
  vector<int> id_list  # vector of int

response ParlexDelAiCompareVoiceBroadcastStrategyResponseMessage

request ParlexDelFaceCompareParamRequestMessage : ParlexDeviceParamRequestMessage
  vector<DelFaceCompareParam> param_id_list : set=setParamIdList  # std::vector<DelFaceCompareParam>

# read by the calling page
response ParlexDelFaceCompareParamResponseMessage
  vector<pair<int,int>> result_list  # (strategy id, result code: 0 removed from the cameras named), one per entry in request order

# filled by the caller
request ParlexDelMailStrategyRequestMessage : ParlexDelRequestMessage

response ParlexDelMailStrategyResponseMessage

response ParlexGeSnapInfoResponseMessage with PagedResponse, PageRecordCount
  vector<ParlexSnapRetrieval> records  # std::vector<ParlexSnapRetrieval>

# filled by the caller
request ParlexGetAcsFaceCardImageUrlRequestMessage
  vector<ST_MSGFaceCardInfo> card_info_list : set=setCardInfoList  # list of ST_MSGFaceCardInfo (one entry)
  ST_MsgChannelUidInfo device_info : set=setDeviceInfo  # ST_MsgChannelUidInfo

# read by the caller
response ParlexGetAcsFaceCardImageUrlResponseMessage
  vector<pair<string,string>> list : get=getList add=addEntry  # (remote picture name, picture URL)

request ParlexGetAiCompareVoiceBroadcastStrategyRequestMessage
  int user_id  # int (logged-in user)

response ParlexGetAiCompareVoiceBroadcastStrategyResponseMessage
  vector<ST_MSGVoiceBroadcastStrategy> strategy_list  # list of strategies (with time entries and library ids)

request ParlexGetFaceCompareParamRequestMessage : ParlexDeviceParamRequestMessage
  int archive_group_id  # int public field (0 for all)
  string server_uid : set=setServerUID  # std::string (empty)
  string update_time : set=setUpdateTime  # std::string (empty)
  int strategy_type  # int public field (3 licence-plate strategies, 1 face strategies)
  int user_id  # int public field, logged-in user id

# read by the calling page; fields not given
response ParlexGetFaceCompareParamResponseMessage
  vector<ParlexArchiveCompareParam> strategy_list  # list of ParlexArchiveCompareParam, read directly

# sent through sendPagedQueryB (second paging layout)
request ParlexGetIAUSnapInfoRequestMessage with PagedRequest
  string uid : set=setUID  # byte string (server uid)

response ParlexGetIAUSnapInfoResponseMessage with PagedResponse
  vector<ParlexSnap> snapshot_list  # vector of ParlexSnap

# sent asynchronously with nothing set
request ParlexGetMailStrategyRequestMessage

# read by the caller
response ParlexGetMailStrategyResponseMessage
  vector<ST_MSGMailStrategy> strategy_list  # list of ST_MSGMailStrategy (recipient list + ParlexMailStrategy)

# filled by the caller
request ParlexGetSnapCompareResultRequestMessage with PagedRequest
  int person_group_id  # int, direct field (by library; 1 when none)
  int person_type  # int, direct field (0 stranger, else person type id)
  int search_type  # int, direct field (1 by library, 2 by device)
  string certificate_no : set=setCertificateNo  # ? (ID text)
  vector<string> dev_uid_list : set=setDevUidList  # ? (list of channel uids)
  string end_time : set=setEndTime  # ? (text "yyyy-MM-dd HH:mm:ss")
  string start_time : set=setStartTime  # ? (text "yyyy-MM-dd HH:mm:ss")
  int temperature_state  # int, direct field (1 all, 2 over, 3 normal, 4 low, 5 abnormal)
  int user_id  # logged-in user id

response ParlexGetSnapCompareResultResponseMessage with PagedResponse, PageRecordCount
  vector<SnapCompareRecord> record_list  # list of SnapCompareRecord
  int response_result_code  # int (must be 0)

request ParlexGetSnapInfoRequestMessage with PagedRequest
  string begin_time : set=setBeginTime  # std::string "yyyy-MM-dd HH:mm:ss"
  vector<string> chn_uid_list : set=setChnUIDList  # void (list of text channel uids; refused by searchSnapFace when empty)
  string end_time : set=setEndTime  # std::string "yyyy-MM-dd HH:mm:ss"
  string image_name : set=setImageName  # void (text); plate text as typed, may be empty
  vector<int> image_type_list : set=setImageTypeList  # std::vector<int> ({4} or {2})
  vector<string> list_channel_uid : set=setListChannelUID  # list of channel uids (empty list: not sent)
  ParlexRetrievalPerson person : set=setPerson  # ParlexRetrievalPerson
  ParlexRetrievalVehicle vehicle : set=setVehicle  # void (ParlexRetrievalVehicle); country code only; not set by the export

request ParlexGetTemporaryGroupConfigRequestMessage
  int user_id  # int, set directly

response ParlexGetTemporaryGroupConfigResponseMessage
  TempGroupConfig configuration_block  # TempGroupConfig

# sent through sendPagedQuery (first paging layout)
request ParlexGetTemporaryGroupInfoRequestMessage with PagedRequest
  ST_TempGroupRetrievalParam retrieval_param : set=setRetrievalParam  # ST_TempGroupRetrievalParam
  int user_id  # int, set directly

response ParlexGetTemporaryGroupInfoResponseMessage with PagedResponse
  int auto_add_flag  # int (list taken only when 1; meaning open)
  vector<TempGroupRecord> records  # vector of TempGroupRecord (id, name, occurs, last occurrence time, channel uids, pictures per analysis-server uid)

notify ParlexNvrArchivesUploadingNotifyMessage
  int type  # int (unused by the import); type
  vector<ST_MSGNvrUploadNotifyInfo> upload_list  # ST_MSGNvrUploadNotifyInfoList

notify ParlexQueryCategoricalPropertyFaceNotifyMessage
  bool end_flag  # bool
  vector<ST_MSGQueryCategoricalPropertyFaceNotifyInfo> records  # ST_MSGQueryCategoricalPropertyFaceNotifyList
  int total  # int (results that server reports for the query)

request ParlexQueryCategoricalPropertyFaceRequestMessage with PagedRequest
  int query_kind  # int, direct field (1 attribute page, 2 export)
  int result_count_so_far_total  # int, direct field (-99999 on page 1; export: m_allTotal)
  vector<string> list_channel_uid : set=setListChannelUID  # list of channel uids (empty list: not sent)
  ST_MSGQueryCategoricalPropertyFaceReq query_info : set=setQueryInfo  # ST_MSGQueryCategoricalPropertyFaceReq

# results arrive as notifications
response ParlexQueryCategoricalPropertyFaceResponseMessage
  int result_code  # int

notify ParlexSearchNvrSnapFaceNotifyMessage
  bool end_flag  # bool
  vector<int> result_list  # ST_MSGSearchNvrSnapNotifyInfoList
  int total  # int

notify ParlexSearchSnapFaceNotifyMessage
  bool end_flag  # bool
  vector<ParlexSearchSnapFaceInfo> result_list  # ParlexSearchSnapFaceInfoList
  int total  # int

# Search of snapshots by face picture. Paging -99999 = not set.
request ParlexSearchSnapFaceRequestMessage
  int page_number = -99999
  int page_size = -99999
  vector<int> archive_id_list : add=addArchiveID get=getArchiveIDList  # person / archive ids
  vector<string> list_channel_uid : set=setListChannelUID get=getListChannelUID add=addChannelUID  # empty: all channels
  vector<string> list_face_url : set=setListFaceURL get=getListFaceURL  # picture names; one entry: the uploaded remote name
  string start_time : set=setStartTime get=getStartTime  # "yyyy-MM-dd HH:mm:ss"
  string end_time : set=setEndTime get=getEndTime  # "yyyy-MM-dd HH:mm:ss"
  int search_condition = 3  # 3 all, 1 library persons only, 2 strangers only
  int similarity_threshold  # percent 0-100
  float lower_temperature_bound  # degrees Celsius
  float upper_temperature_bound  # degrees Celsius
  array<int,17> embedded_record = {{-99999,0,0,0,-99999,-99999,-99999,-99999,0,0,0,0,0,-99999,0,-99999,0}}  # positions 1, 5, 6, 7, 8, 14, 16 unset

# results arrive as notifications
response ParlexSearchSnapFaceResponseMessage with PagedResponse
  int hit_count  # int (face-analysis server only; >0: records follow as notifications)
  vector<ParlexSearchSnapFaceInfo> record_list  # ParlexSearchSnapFaceInfoList

request ParlexSetAiCompareVoiceBroadcastStrategyRequestMessage
  ST_MSGVoiceBroadcastStrategy voice_broadcast_strategy : set=setVoiceBroadcastStrategy  # ST_MSGVoiceBroadcastStrategy (with id)

response ParlexSetAiCompareVoiceBroadcastStrategyResponseMessage

request ParlexSetFaceCompareParamRequestMessage : ParlexDeviceParamRequestMessage
  ParlexArchiveCompareParam face_compare_param : set=setFaceCompareParam  # ParlexArchiveCompareParam

# read by the calling page; fields not given
response ParlexSetFaceCompareParamResponseMessage

# filled by the caller
request ParlexSetMailStrategyRequestMessage
  ST_MSGMailStrategy mail_strategy_params_info : set=setMailStrategyParamsInfo  # ST_MSGMailStrategy

response ParlexSetMailStrategyResponseMessage

request ParlexSetTemporaryGroupConfigRequestMessage
  TempGroupConfig configuration_block  # TempGroupConfig

# only the result code is used
response ParlexSetTemporaryGroupConfigResponseMessage

request ParlexSetTemporaryGroupInfoRequestMessage
  int auto_add_flag  # int 1 on, 0 off
  int user_id  # int, set directly

# only the result code is used
response ParlexSetTemporaryGroupInfoResponseMessage

# recognised and dropped
notify ParlexSnapFaceNotifyMessage

request ParlexStartSearchRequestMessage
  vector<string> ip_range : set=setIPRange  # one (start address, end address) pair, dotted texts
  string pwd secret : set=setPwd  # 8-bit text
  string user : set=setUser  # 8-bit text

# filled / read by the caller
request ParlexStopSearchSnapFaceRequestMessage

# filled / read by the caller
response ParlexStopSearchSnapFaceResponseMessage

# no field set
request ParlexSyncGuardianRequestMessage

# nothing read; progress arrives as ParlexSyncGuardianStateNotifyMessage
response ParlexSyncGuardianResponseMessage
  int count_of_persons  # int (below 1 read as 0)

# guardian synchronisation progress
notify ParlexSyncGuardianStateNotifyMessage
  bool end_flag  # bool
  ST_MSGGuardianSyncStateList state_list  # ST_MSGGuardianSyncStateList

request ParlexTestMailConnectivityRequestMessage
  int port  # int
  string host_adress : set=setHostAdress  # std::string
  string password secret : set=setPassword  # std::string
  vector<string> recipient_list : set=setRecipientList  # std::vector<std::string>
  string sender : set=setSender  # std::string
  string user : set=setUser  # std::string
  int transport_mode  # int
  int strategy_id  # int stored strategy whose password the test uses when none is typed (-99999 none)

response ParlexTestMailConnectivityResponseMessage
  vector<int> per_recipient_results  # list of {result code int}
  int result_code  # int (-1, -6025, -6535 special)

# list type (signal argument)
typedef ParlexCompareFaceNotifyMessageList = vector<ParlexCompareFaceNotifyMessage>

# list of ParlexCompareNotifyMessage taken from a compare-notify wrapper whose type is 2 (access control)
typedef ParlexCompareNotifyMessageList = vector<ParlexCompareNotifyMessage>

# std::vector<ParlexSearchSnapFaceInfo>
typedef ParlexSearchSnapFaceInfoList = vector<ParlexSearchSnapFaceInfo>

# vector of ST_MSGQueryCategoricalPropertyFaceNotifyInfo
typedef ST_MSGQueryCategoricalPropertyFaceNotifyList = vector<ST_MSGQueryCategoricalPropertyFaceNotifyInfo>

# message-library structure/list; fields not given (Qt metatype)
typedef ST_MSGSearchNvrSnapNotifyInfoList = vector<int>

