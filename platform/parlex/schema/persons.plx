record DetailImageInfo
  string rect  # std::string "x-y-width-height"
  string url  # std::string (server path; replaced by local cache path)

record ParlexArchive
  string address  # text; plate remark (set by the 0.16 dialog)
  int archive_group_id  # int; person's face library (node uid = group codeno.archive id)
  int archive_type_code  # int (2 for imported plates)
  string birthday  # ? (
  string certificate_no  # text (set by the 0.16 dialog)
  int certificate_type  # int; 4 for plates (set by the 0.16 dialog)
  int gender  # ? (
  string OutGuardian  # byte string (guardian account, SDK-transformed when received)
  int id  # int (-99999 = no person)
  string name  # text (matched person's name)
  string valid_time_begin  # byte string "yyyy-MM-dd hh:mm:ss" ("1970-01-01 00:00:00" both = permanent)
  string valid_time_end  # byte string "yyyy-MM-dd hh:mm:ss"

record ParlexArchiveGroup
  int archive_group_privilege  # int bit mask: 1 add, 2 delete, 4 edit, 8 (no button here); value outside 1-15 clears all
  int archive_group_type  # int: 1 person (face) libraries, 2 licence-plate libraries, 3 temporary library
  string code  # text; parent code + number >= 3 digits zero-padded; "001" when none
  string group_name  # text (may be a TK_ key, e.g. "TK_DefaultLib")
  int id  # int
  int parent_id  # int; equals own id for the default root
  string note  # text UTF-8 (remark; empty for libraries created by the import)

record ParlexArchiveInfo
  ParlexArchive archive  # ParlexArchive
  vector<string> face_picture_server_paths  # list of byte strings
  vector<string> picture_names  # list of remote picture names

record ParlexArchiveType
  int id  # int
  int type_code  # int
  string type_name  # 8-bit string

record ParlexPerson
  string address  # ? (
  string birthday  # ? (
  string certificate_no  # ? (
  int certificate_type  # ? (
  int gender  # ? (
  int id  # int
  string name  # ?
  int person_group_id  # int
  int person_type_code  # int

record ParlexPersonFaceInfo
  string face_picture_path  # byte string
  int person_group_id  # int, default -99999
  int person_id  # int, default -99999
  string second_byte_string  # byte string, unused (empty)

record ParlexPersonGroup
  string code  # text (uid of person nodes: code "no." person id)
  string group_name  # text (translated; "TK_DefaultLib" stored for the default library)
  int id  # int
  string note  # byte string (remark)
  int parent_id  # int (default root: parent id = own id)
  int person_group_privilege  # int (4-bit mask: bit0 add, bit1 delete, bit2 edit)



request ParlexAddArchiveGroupRequestMessage
  ParlexArchiveGroup archive_group : set=setArchiveGroup  # ParlexArchiveGroup
  int source_field  # int (2 for recorder operations)

response ParlexAddArchiveGroupResponseMessage
  int id  # int (assigned)
  string group_code  # text (assigned: parent code + three digits)

request ParlexAddArchiveRequestMessage
  vector<string> archive_image_list : add=addArchiveImage  # std::string (remote name), one call per picture
  string archive_name  # 8-bit string
  ParlexArchive archive : set=setArchive  # ParlexArchive with id -99999 (sent by AddLicensePlateInfo via ZRPClientAIManager::addArchive)
  ST_MsgChannelUidInfo device_info : set=setDeviceInfo  # ST_MsgChannelUidInfo
  ST_MSGNvrPersonIndex nvr_archive_info : set=setNvrArchiveInfo  # ST_MSGNvrPersonIndex
  int source_field  # int source field: 2 recorder (NVR) operations, 3 access-control terminal

response ParlexAddArchiveResponseMessage
  int id  # int (assigned)

request ParlexAddArchiveTypeRequestMessage
  string type_name : set=setTypeName  # std::string (UTF-8)

# no member named there
response ParlexAddArchiveTypeResponseMessage
  int id  # int
  string type_name

# filled by the caller
request ParlexAddArchivesRequestMessage
  vector<ParlexArchiveInfo> archive_info_list : set=setArchiveInfoList  # vector of ParlexArchiveInfo (at most 50)
  ST_MsgChannelUidInfo device_info : set=setDeviceInfo  # ST_MsgChannelUidInfo
  vector<ST_MSGNvrPersonIndex> nvr_archive_info_list : set=setNvrArchiveInfoList  # list of ST_MSGNvrPersonIndex (at most 20)
  int source_field  # int source field: 3 access-control terminal

# no member named there
response ParlexAddArchivesResponseMessage
  vector<ParlexArchive> archive_list  # vector of ParlexArchive in request order; id = new id, or result code below 1

request ParlexAddPersonGroupRequestMessage
  ParlexPersonGroup person_group : set=setPersonGroup  # ParlexPersonGroup

response ParlexAddPersonGroupResponseMessage
  int id  # int (assigned)
  string group_code  # text (assigned: parent code + three digits)

request ParlexAddPersonRequestMessage
  vector<string> person_face_list : add=addPersonFace  # std::string (inherited by ParlexModifyPersonRequestMessage)
  ParlexPerson person : set=setPerson  # const ParlexPerson& (inherited by ParlexModifyPersonRequestMessage)

response ParlexAddPersonResponseMessage
  int id  # int (assigned)

request ParlexAddPersonTypeRequestMessage
  string type_name : set=setTypeName  # std::string (UTF-8)

response ParlexAddPersonTypeResponseMessage
  int code_field  # int (becomes type code)
  int id  # int (assigned)
  string type_name  # 8-bit string

# One person of a batch add with the remote names of its face pictures.
struct ST_MSGPersonInfo
  ParlexPerson person
  vector<string> face_list

request ParlexAddPersonsRequestMessage
  vector<ST_MSGPersonInfo> person_info_list : set=setPersonInfoList  # list of (person, face pictures)

response ParlexAddPersonsResponseMessage

request ParlexDelArchiveGroupRequestMessage : ParlexDelRequestMessage
  vector<int> id_list  # vector<int>
  int source_field  # int (2 for recorder operations)

response ParlexDelArchiveGroupResponseMessage

request ParlexDelArchiveRequestMessage : ParlexDelRequestMessage
  vector<int> id_list  # vector<int>
  vector<ST_MSGDelNvrPersonIndex> del_info_nvr_index_list : set=setDelInfoNvrIndexList  # list of ST_MSGDelNvrPersonIndex
  ST_MsgChannelUidInfo device_info : set=setDeviceInfo  # ST_MsgChannelUidInfo
  int source_field  # int source field: 2 recorder (NVR) operations, 3 access-control terminal

response ParlexDelArchiveResponseMessage

request ParlexDelPersonGroupRequestMessage : ParlexDelRequestMessage
  vector<int> id_list  # vector<int>

response ParlexDelPersonGroupResponseMessage

request ParlexDelPersonRequestMessage : ParlexDelRequestMessage
  vector<int> id_list  # vector<int>

response ParlexDelPersonResponseMessage

request ParlexDeleteArchiveTypeRequestMessage
  int id  # int
  int source_field  # int (set to 2 before sending)

response ParlexDeleteArchiveTypeResponseMessage

request ParlexDeletePersonTypeRequestMessage
  int id  # int, set directly

response ParlexDeletePersonTypeResponseMessage

# filled by the caller
request ParlexGetArchiveGroupConfigRequestMessage
  int archive_group_id  # int
  int int_1  # int
  int user_id  # int

# Automatic refresh settings of a person library.
struct ST_MSGArchiveGroupConfig
  int archive_group_id
  int automatic_refresh  # 1 on, other off
  int refresh_time  # 1 January, other January and June
  int apply_to  # 1 current organization, other lower organizations
  int fifth_field = 2  # not read
  int sixth_field = 1  # not read

response ParlexGetArchiveGroupConfigResponseMessage
  ST_MSGArchiveGroupConfig config : get=getConfig set=setConfig

# reloads the plate libraries
request ParlexGetArchiveGroupRequestMessage
  int archive_group_type  # int (1 person libraries, 2 licence-plate libraries, 3 temporary library)
  int role_id  # int
  ST_MsgChannelUidInfo device_info : set=setDeviceInfo get=getDeviceInfo  # CMU id in decimal and device id
  int source_field  # int (2 = recorder)
  int user_id  # int, set directly (logged-in user)

response ParlexGetArchiveGroupResponseMessage
  vector<ParlexArchiveGroup> archive_groups  # list of ParlexArchiveGroup

request ParlexGetArchiveRequestMessage with PagedRequest
  int flag_field  # int (1 in the full load)
  int gender  # int 1/2; -99999 = no criterion (default)
  bool include_sub_groups_flag  # bool public field (m_bShowSubLib)
  int person_type_type_code  # int; -99999 = no criterion (default)
  int picture_validity  # int 1 valid, 0 invalid; -99999 = no criterion (default)
  string archive_name : set=setArchiveName  # text UTF-8 (plate filter; not set by the export)
  string certificate_no : set=setCertificateNo  # std::string (UTF-8); empty = no criterion
  ST_MsgChannelUidInfo device_info : set=setDeviceInfo  # ST_MsgChannelUidInfo
  vector<int> list_group_id : set=setListGroupID  # library (archive-group) ids (ParlexArchiveGroupIDList)
  string note : set=setNote  # text UTF-8 (remark filter; not set by the export)
  int source_field  # int source field: 1 full face-library load (with flag field 1), 2 recorder (NVR) variant, 3 access-control terminal
  int two_further_int_fields_set_to_1  # int
  int user_id  # int public field, logged-in user id

response ParlexGetArchiveResponseMessage with PagedResponse
  vector<ParlexArchive> archives  # vector of ParlexArchive
  map<int,vector<string>> face_picture_map  # map person id (int) -> vector of byte strings (server paths)
  vector<ST_MSGNvrPersonIndex> terminal_persons  # list of ST_MSGNvrPersonIndex

# no member named there
request ParlexGetArchiveTypeRequestMessage
  int user_id  # int

# read by the caller
response ParlexGetArchiveTypeResponseMessage
  vector<pair<int,string>> type_list  # list of (int id, name)

# filled by the caller
request ParlexGetBatchArchivesRequestMessage
  vector<int> archive_id_list : set=setArchiveIDList  # vector of int (archive ids; -99999 may be included)

# read by the caller
response ParlexGetBatchArchivesResponseMessage
  vector<ParlexArchive> archives  # list of ParlexArchive

# sent to an analysis server with sendIAUMessage
request ParlexGetDetailImageInfoRequestMessage
  string raw_image_url : set=setRawImageURL  # std::string (picture path on the server)

response ParlexGetDetailImageInfoResponseMessage
  vector<DetailImageInfo> detail_image_list  # vector of DetailImageInfo (url, rect "x-y-w-h" in scene-picture pixels)
  string detail_image_picture_url  # std::string
  string detail_image_rectangle_text  # std::string ("x-y-w-h" in scene-picture pixels)
  string server_uid  # std::string (uid of the face-analysis server holding the detail images)

# no member named there
request ParlexGetPersonGroupRequestMessage
  int role_id  # int
  int user_id  # int (logged-in user)

response ParlexGetPersonGroupResponseMessage
  vector<ParlexPersonGroup> group_list  # list of ParlexPersonGroup

request ParlexGetPersonRequestMessage with PagedRequest
  bool boolean_option  # bool, direct field
  int person_type_id  # int
  vector<int> list_group_id : set=setListGroupID  # vector of int (empty = every library)

response ParlexGetPersonResponseMessage with PagedResponse
  map<int,vector<string>> face_picture_map  # map from person id to list of face picture file names
  vector<ParlexPerson> persons  # list of persons

request ParlexGetPersonTempRequestMessage
  int person_id  # int, direct
  int second_integer  # int, direct (1)
  string end_time : set=setEndTime  # text "yyyy-MM-dd hh:mm:ss" (now)
  string start_time : set=setStartTime  # text "yyyy-MM-dd 00:00:00" (today - 6 days)

response ParlexGetPersonTempResponseMessage
  vector<PersonTempRecord> readings_list  # list of PersonTempRecord

# no member named there
request ParlexGetPersonTypeRequestMessage
  int user_id  # int, set directly

response ParlexGetPersonTypeResponseMessage
  vector<pair<int,string>> type_list  # list of (int id, name) in platform order

# filled by the caller
request ParlexManualUpdateArchiveGroupRequestMessage
  vector<int> group_id_list : set=setGroupIDList  # vector of int

# read by the caller
response ParlexManualUpdateArchiveGroupResponseMessage

request ParlexModifyArchiveGroupRequestMessage
  ParlexArchiveGroup archive_group : set=setArchiveGroup  # ParlexArchiveGroup
  int source_field  # int (2 for recorder operations)

response ParlexModifyArchiveGroupResponseMessage

request ParlexModifyArchiveRequestMessage : ParlexAddArchiveRequestMessage

response ParlexModifyArchiveResponseMessage

request ParlexModifyPersonGroupRequestMessage
  ParlexPersonGroup person_group : set=setPersonGroup  # ParlexPersonGroup

response ParlexModifyPersonGroupResponseMessage

request ParlexModifyPersonRequestMessage : ParlexAddPersonRequestMessage

# ? (only the result code)
response ParlexModifyPersonResponseMessage

# filled by the caller
request ParlexSetArchiveGroupConfigRequestMessage
  ST_MSGArchiveGroupConfig config : set=setConfig get=getConfig
  int int_1  # int
  int int_1_last  # int
  int user_id  # int

# read by the caller
response ParlexSetArchiveGroupConfigResponseMessage
  int result_code_only  # int

# list of int (attendance / person-group ids; std::vector<int> with one id)
typedef DetailGroupIDList = vector<int>

# vector of int library ids
typedef ParlexArchiveGroupIDList = vector<int>

# sequence of ParlexArchiveInfo (Qt metatype "ParlexArchiveInfoList")
typedef ParlexArchiveInfoList = vector<ParlexArchiveInfo>

# sequence of ParlexArchive (Qt metatype "ParlexArchiveList")
typedef ParlexArchiveList = vector<ParlexArchive>

# list of int (library ids)
typedef ParlexPersonGroupIDList = vector<int>

