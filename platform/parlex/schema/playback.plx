record ParlexRecord
  string begin_time : set=setBeginTime  # string "yyyy-MM-dd HH:mm:ss"
  string channel_uid : set=setChannelUID get=getChannelUID  # result
  int device_id  # int (set directly)
  string end_time : set=setEndTime  # string "yyyy-MM-dd HH:mm:ss"
  int first_integer  # int (set directly; passed through)
  array<int,4> four_integers  # int x4; result
  int second_integer  # int (set directly; passed through)
  vector<int> list_alarm_type : set=setListAlarmType  # list of int
  vector<int> list_record_type : set=setListRecordType  # list of int

request ParlexPlayBackRequestMessage
  int control_code  # int (12 pause, 13 continue, 14 locate, 15 drag, 16 speed, 17 reverse speed, 18 step, 19 step back/resume, 20 grid locate)
  string play_rec_time : set=setPlayRecTime  # yyyy-MM-dd HH:mm:ss (continue, locate, drag, grid locate)
  int speed_member  # int (speed index 0-13)
  int type_member  # int (record type 0 playback, 1 download; written by the record controller)

# empty
response ParlexPlayBackResponseMessage

response ParlexQueryRecordChannelByDateResponseMessage
  vector<int> channel_numbers : get=get add=add  # n > 0 becomes "UID_0n" / "UID_n"

request ParlexRecordQueryRequestMessage with PagedRequest
  int device_id  # int
  int interval  # int seconds
  ParlexRecord record : set=setRecord  # ParlexRecord (criteria)
  int stream_id  # int

response ParlexRecordQueryResponseMessage with PagedResponse
  vector<ParlexRecord> records : get=get add=add  # record segments found

