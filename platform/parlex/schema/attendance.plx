record AttendanceDetailItem
  string attendance_date  # text
  string attendance_group_name  # text (may be a TK_ key)
  int face_library_id  # int (person group id)
  int first_punch  # int minutes after midnight (0 = none)
  int last_punch  # int minutes after midnight (0 = none)
  string name  # text
  string number  # text
  int person_id  # int (archive id)
  int status  # int 1-9 (-99999 = none); values: 1 = TK_Normal; 2 = TK_Absenteeism; 3 = TK_Late; 4 = TK_LeaveEarly; 5 = TK_LateAndLeaveEarly; 6 = TK_AbsentAndLate; 7 
  string work_off_time  # text
  string work_on_time  # text

record AttendanceGroupFigures
  int group_id  # int
  string group_name  # text
  array<int,12> twelve_ints  # 12 x int: 1 should, 2 real (attended), 3 late; 4-12 unused

record AttendanceStatisticItem
  int absenteeism  # int
  string department  # text (may be a TK_ key)
  int late  # int
  int late_and_leave_early  # int
  int leave_early  # int
  string name  # text
  string number  # text
  int real  # int
  int should  # int

# A person's temporary schedule: one time rule for a range of dates.
record ParlexAttendanceArchiveTempSchedule
  int id  # -99999 while not saved
  int archive_id  # the person
  int attendance_time_id  # the time rule (-99999 = none chosen)
  string start_time  # "yyyy-MM-dd HH:mm:ss" (saved with 00:00:00; new unsaved: current time)
  string end_time  # "yyyy-MM-dd HH:mm:ss" (saved with 00:00:00; inclusive)
  int enable_holiday_valid  # flag 2 yes 1 no: the schedule applies on holidays too
  int enable_no_clock_in  # flag 2 yes 1 no: no clock-in needed
  int enable_no_clock_out  # flag 2 yes 1 no: no clock-out needed

# A shift.
record ParlexAttendanceClass
  int id  # default constructor gives -99999 (not saved)
  string attendance_class_name  # text UTF-8; default shift "TK_DefaultFrequency"
  int cycle_time_unit  # 1 week, 2 day
  int cycle_time_value  # cycle length (1 for weeks; 1-10 days)

record ParlexAttendanceGroup
  int id
  string attendance_group_name  # text (default group stored as "TK_DefaultGroup")

# A group scheduled on a shift for a range of dates.
record ParlexAttendanceGroupSchedule
  int id  # -99999 = the group has no schedule
  int attendance_group_id
  int attendance_class_id  # the shift
  string start_time  # "yyyy-MM-dd HH:mm:ss" (written "yyyy-MM-dd 00:00:00")
  string end_time  # "yyyy-MM-dd HH:mm:ss" (written "yyyy-MM-dd 00:00:00"; inclusive)
  int enable_holiday_valid  # flag 2 yes 1 no: the schedule applies on holidays too
  int enable_no_clock_in  # flag 2 yes 1 no
  int enable_no_clock_out  # flag 2 yes 1 no

record ParlexAttendanceHoliday
  int id
  string holiday_name  # text (at most 20 characters, no special characters)
  string start_time  # "yyyy-MM-dd HH:mm:ss" (written with 00:00:00)
  string end_time  # "yyyy-MM-dd HH:mm:ss" (written with 00:00:00; inclusive)

# A time rule: a working period with its punch windows, tolerances and colour. Times of day
# are minutes after midnight.
record ParlexAttendanceTime
  int id
  string time_name  # text; default stored as "TK_TimeName.Default"
  int show_color  # colour number 1-7
  int clock_in_enable  # flag 2 yes 1 no
  int clock_in_time  # work-on time
  int clock_in_time_delay  # minutes of lateness tolerated
  int clock_in_time_min  # minutes before clock-in the window opens
  int clock_in_time_max  # minutes after clock-in the window closes
  int no_clock_in_state  # 2 absent, 3 late
  int no_clock_in_as_time  # minutes (edited in hours)
  int clock_out_enable  # flag 2 yes 1 no
  int clock_out_time  # work-off time (< clock_in = next day)
  int clock_out_time_early  # minutes of early leave tolerated
  int clock_out_time_min  # minutes before clock-out the window opens
  int clock_out_time_max  # minutes after clock-out the window closes
  int no_clock_out_state  # 2 absent, 3 early leave
  int no_clock_out_as_time  # minutes (edited in hours)

# Which attendance events of which groups or persons go to a platform user's app.
struct ST_MSGAttendanceAppPushRules
  int id  # rule id from the server
  int user_id  # receiver ParlexUser id, must be > 0
  int third_field_unnamed  # not set or read by the client; sent back unchanged
  int association_type  # 1 attendance groups, 2 attendance persons
  int push_status  # 2 in use, other not in use
  int push_late  # 2 pushed, 1 not
  int push_leave_early  # 2 pushed, 1 not
  int push_without_check_in  # 2 pushed, 1 not
  int push_without_check_out  # 2 pushed, 1 not
  int push_normal_check_in  # 2 pushed, 1 not
  int push_normal_check_out  # 2 pushed, 1 not
  vector<int> twelfth_field_unnamed  # not filled or read by the client; sent back unchanged
  vector<int> linked_ids  # group ids for type 1, archive ids for type 2

# A member of an attendance group.
struct ST_MSGAttendanceArchive
  int archive_id
  int face_library_id  # the person's face library (archive group)
  string name
  int gender  # 1 male, other female
  string id_card_number

# A member with its scheduling state today.
struct ST_MSGAttendanceArchiveDetail
  string name  # UTF-8
  int archive_id
  int attendance_group_id
  int face_library_id
  int shift_id  # the group's current shift (ParlexAttendanceClass id; -99999 none)
  int schedule_kind  # 2 = a temporary schedule is in effect today, 1 = the group's shift
  int work_start  # today's clock-in, minutes after midnight (-99999 none)
  int work_end  # today's clock-out, minutes after midnight (-99999 none)

# One person and day of the attendance details.
struct ST_MSGAttendanceDetail
  int int_not_shown  # the person's archive id
  string number
  string name
  string group_name  # may be a key
  string attendance_date  # "yyyy-MM-dd"
  int first_punch  # minutes; 0 none
  int last_punch  # minutes; 0 none
  int status  # 1-9 (normal, absent, late, early, late+early, absent+late, absent+early, no check-in, no check-out)
  int face_library_id
  string work_on_time  # "HH:mm"
  string work_off_time  # "HH:mm"

# One group's figures for a time range (the first row is the total of all when two or more).
struct ST_MSGAttendanceGroupStatistics
  int group_id
  string group_name  # may be a key
  int should  # due
  int real  # attended
  int late
  array<int,9> nine_further_ints  # 1 left early, 2 absent, 3 not clocked in, 4 not clocked out; others 0

# An attendance point: a camera channel assigned to attendance groups.
struct ST_MSGAttendanceMapDeviceStrategy
  string dev_chn_uid  # camera channel uid; identifies the point
  int enable_state  # 2 enabled, 1 disabled, -99999 new
  vector<int> attendance_group_ids

struct ST_MSGAttendanceShiftDay
  int day_number  # int, from 1
  vector<int> time_rule_ids  # list of int, in shown order

# A shift with the time rules of its cycle days.
struct ST_MSGAttendanceShift
  ParlexAttendanceClass shift_record
  vector<ST_MSGAttendanceShiftDay> day_entries  # in the editor's order; a day may be missing

# One person's totals for a period.
struct ST_MSGAttendanceStatistic
  string number
  string name
  string department  # the attendance group name (may be a key)
  int due
  int actual
  int absent
  int late
  int left_early
  int late_and_left_early

# Element of ParlexGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage.
struct ST_AttendanceInfoStatisticsOfAttendanceGroupRecords
  int late  # int
  int left_early  # int
  int really_attended  # int
  int should_attend  # int
  string text  # text (first field; not shown)

request ParlexAddAttendanceArchiveTempScheduleRequestMessage
  ParlexAttendanceArchiveTempSchedule attendance_archive_temp_schedule : set=setAttendanceArchiveTempSchedule  # void (ParlexAttendanceArchiveTempSchedule)

response ParlexAddAttendanceArchiveTempScheduleResponseMessage
  int id  # int (id of the added temporary schedule)

request ParlexAddAttendanceGroupRequestMessage
  string name : set=setName  # void (text UTF-8 group name)

response ParlexAddAttendanceGroupResponseMessage
  int id  # int

request ParlexAddAttendanceGroupScheduleRequestMessage
  ParlexAttendanceGroupSchedule attendance_group_schedule : set=setAttendanceGroupSchedule  # void (ParlexAttendanceGroupSchedule); also fills the Set request

# nothing read
response ParlexAddAttendanceGroupScheduleResponseMessage

request ParlexAddAttendanceHolidaysRequestMessage
  ParlexAttendanceHoliday attendance_holiday : set=setAttendanceHoliday  # ParlexAttendanceHoliday (id -99999)

# nothing read
response ParlexAddAttendanceHolidaysResponseMessage

request ParlexAddAttendanceMapDeviceStrategyRequestMessage
  ST_MSGAttendanceMapDeviceStrategy attendance_map_device_strategy : set=setAttendanceMapDeviceStrategy  # void (ST_MSGAttendanceMapDeviceStrategy)

# nothing read
response ParlexAddAttendanceMapDeviceStrategyResponseMessage

request ParlexAddAttendancePushRulesRequestMessage
  ST_MSGAttendanceAppPushRules attendance_app_push_rules : set=setAttendanceAppPushRules  # void (ST_MSGAttendanceAppPushRules)

# nothing read
response ParlexAddAttendancePushRulesResponseMessage

request ParlexAddAttendanceShiftRequestMessage
  ST_MSGAttendanceShift attendance_shift : set=setAttendanceShift  # void (ST_MSGAttendanceShift)

response ParlexAddAttendanceShiftResponseMessage
  int id  # int; -6216 = time conflict

request ParlexAddAttendanceTimeRuleRequestMessage
  ParlexAttendanceTime attendance_time_info : set=setAttendanceTimeInfo  # void (ParlexAttendanceTime)

response ParlexAddAttendanceTimeRuleResponseMessage
  int id  # int

request ParlexApplyTempScheduleToAttendanceGroupRequestMessage
  ParlexAttendanceArchiveTempSchedule attendance_archive_temp_schedule : set=setAttendanceArchiveTempSchedule  # ParlexAttendanceArchiveTempSchedule (may carry id -99999)
  vector<int> attendance_group_id_list : set=setAttendanceGroupIDList  # vector of int (group ids, ascending)

# result code only
response ParlexApplyTempScheduleToAttendanceGroupResponseMessage

request ParlexDelAttendanceArchiveTempScheduleRequestMessage : ParlexDelRequestMessage
  vector<pair<int,int>> archive_temp_schedule_list : set=setArchiveTempScheduleList  # (archive id, temporary schedule id) pairs

# nothing read
response ParlexDelAttendanceArchiveTempScheduleResponseMessage

request ParlexDelAttendanceGroupRequestMessage : ParlexDelRequestMessage

# nothing read
response ParlexDelAttendanceGroupResponseMessage

request ParlexDelAttendanceHolidaysRequestMessage : ParlexDelRequestMessage

# nothing read
response ParlexDelAttendanceHolidaysResponseMessage

request ParlexDelAttendanceMapDeviceStrategyRequestMessage : ParlexDelRequestMessage
  vector<string> dev_chn_uid_list : add=addDevChnUID  # std::string (channel uid; once per point)

# nothing read
response ParlexDelAttendanceMapDeviceStrategyResponseMessage

request ParlexDelAttendancePushRulesRequestMessage : ParlexDelRequestMessage

# result code only
response ParlexDelAttendancePushRulesResponseMessage

request ParlexDelAttendanceShiftRequestMessage : ParlexDelRequestMessage

# code -3981 = shift in use
response ParlexDelAttendanceShiftResponseMessage

request ParlexDelAttendanceTimeRuleRequestMessage : ParlexDelRequestMessage

# code -3981 = rule in use
response ParlexDelAttendanceTimeRuleResponseMessage

request ParlexGetAttendanceArchiveDetailRequestMessage with PagedRequest
  int group_id  # int
  int user_id  # int (logged-in user)

response ParlexGetAttendanceArchiveDetailResponseMessage with PagedResponse
  vector<ST_MSGAttendanceArchiveDetail> entries  # list of ST_MSGAttendanceArchiveDetail

request ParlexGetAttendanceArchiveRequestMessage with PagedRequest
  int group_id  # int
  int user_id  # int

response ParlexGetAttendanceArchiveResponseMessage with PagedResponse
  vector<ST_MSGAttendanceArchive> member_entries  # list of ST_MSGAttendanceArchive
  int total_member_count  # int

request ParlexGetAttendanceArchiveTempScheduleRequestMessage
  int archive_id  # int (names the archive)

response ParlexGetAttendanceArchiveTempScheduleResponseMessage
  vector<ParlexAttendanceArchiveTempSchedule> schedules  # list of ParlexAttendanceArchiveTempSchedule

request ParlexGetAttendanceDetailRequestMessage with PagedRequest
  string begin_time : set=setBeginTime  # text "yyyy-MM-dd"
  vector<int> detail_group_id_list : set=setDetailGroupIDList  # vector of int (attendance group ids; may be empty)
  vector<int> detail_person_id_list : set=setDetailPersonIDList  # vector of int (person/archive ids; may be empty)
  string end_time : set=setEndTime  # text "yyyy-MM-dd" (inclusive)
  int user_id  # int, set directly (logged-in user)

response ParlexGetAttendanceDetailResponseMessage with PagedResponse
  vector<ST_MSGAttendanceDetail> rows  # list of ST_MSGAttendanceDetail

request ParlexGetAttendanceGroupRequestMessage
  int user_id  # int

response ParlexGetAttendanceGroupResponseMessage
  vector<ParlexAttendanceGroup> group_list  # list of ParlexAttendanceGroup

request ParlexGetAttendanceGroupScheduleRequestMessage
  int group_id  # int (names the group)

response ParlexGetAttendanceGroupScheduleResponseMessage
  ParlexAttendanceGroupSchedule schedule  # ParlexAttendanceGroupSchedule; id -99999 when the group has none

request ParlexGetAttendanceHolidaysRequestMessage
  int user_id  # int, set directly

response ParlexGetAttendanceHolidaysResponseMessage
  vector<ParlexAttendanceHoliday> holidays  # vector of ParlexAttendanceHoliday

request ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage
  string begin_time : set=setBeginTime  # void (text "yyyy-MM-dd hh:mm:ss")
  vector<int> detail_group_id_list : set=setDetailGroupIDList  # DetailGroupIDList (list of int; the chosen group)
  string end_time : set=setEndTime  # text (now "yyyy-MM-dd hh:mm:ss", same as begin)
  int user_id  # int, set directly (logged-in user)

response ParlexGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage
  vector<ST_AttendanceInfoStatisticsOfAttendanceGroupRecords> records
  vector<ST_MSGAttendanceGroupStatistics> rows  # list of ST_MSGAttendanceGroupStatistics; with two or more rows the first is the overall (group) total

request ParlexGetAttendanceMapDeviceStrategyRequestMessage
  int user_id  # int, set directly (logged-in user)

response ParlexGetAttendanceMapDeviceStrategyResponseMessage
  vector<ST_MSGAttendanceMapDeviceStrategy> points  # vector of ST_MSGAttendanceMapDeviceStrategy (no paging)

request ParlexGetAttendancePushRulesRequestMessage with PagedRequest
  int user_id  # int, set directly (logged-in user)

response ParlexGetAttendancePushRulesResponseMessage with PagedResponse
  vector<ST_MSGAttendanceAppPushRules> rules  # vector of ST_MSGAttendanceAppPushRules

# nothing set
request ParlexGetAttendanceShiftRequestMessage

response ParlexGetAttendanceShiftResponseMessage
  vector<ST_MSGAttendanceShift> shift_list  # list of ST_MSGAttendanceShift

request ParlexGetAttendanceStatisticRequestMessage with PagedRequest
  string begin_time : set=setBeginTime  # text "yyyy-MM-dd"
  string end_time : set=setEndTime  # text "yyyy-MM-dd" (inclusive)
  vector<int> statistic_group_id_list : set=setStatisticGroupIDList  # vector of int (attendance group ids; may be empty)
  vector<int> statistic_person_id_list : set=setStatisticPersonIDList  # vector of int (person/archive ids; may be empty)
  int user_id  # int, set directly (logged-in user)

response ParlexGetAttendanceStatisticResponseMessage with PagedResponse
  vector<ST_MSGAttendanceStatistic> rows  # list of ST_MSGAttendanceStatistic

# nothing set
request ParlexGetAttendanceTimeRuleRequestMessage

response ParlexGetAttendanceTimeRuleResponseMessage
  vector<ParlexAttendanceTime> time_rule_list  # list of ParlexAttendanceTime

request ParlexSetAttendanceArchiveRequestMessage
  int group_id  # int
  vector<int> archive_list : set=setArchiveList  # void (list of int archive ids; replaces the group's members)
  int user_id  # int

# nothing read
response ParlexSetAttendanceArchiveResponseMessage

request ParlexSetAttendanceArchiveTempScheduleRequestMessage : ParlexAddAttendanceArchiveTempScheduleRequestMessage

# -6216 = time conflict
response ParlexSetAttendanceArchiveTempScheduleResponseMessage

request ParlexSetAttendanceGroupRequestMessage
  ParlexAttendanceGroup attendance_group : set=setAttendanceGroup  # void (ParlexAttendanceGroup with id and new name)

# nothing read
response ParlexSetAttendanceGroupResponseMessage

request ParlexSetAttendanceGroupScheduleRequestMessage : ParlexAddAttendanceGroupScheduleRequestMessage

# nothing read
response ParlexSetAttendanceGroupScheduleResponseMessage

request ParlexSetAttendanceHolidaysRequestMessage : ParlexAddAttendanceHolidaysRequestMessage

# nothing read
response ParlexSetAttendanceHolidaysResponseMessage

request ParlexSetAttendanceMapDeviceStrategyRequestMessage : ParlexAddAttendanceMapDeviceStrategyRequestMessage

# nothing read
response ParlexSetAttendanceMapDeviceStrategyResponseMessage

request ParlexSetAttendancePushRulesRequestMessage : ParlexAddAttendancePushRulesRequestMessage

# nothing read
response ParlexSetAttendancePushRulesResponseMessage

request ParlexSetAttendanceShiftRequestMessage
  vector<ST_MSGAttendanceShift> shift_list : add=addAttendanceShift  # one per changed shift

# getCode -6216 = time conflict
response ParlexSetAttendanceShiftResponseMessage

request ParlexSetAttendanceTimeRuleRequestMessage : ParlexAddAttendanceTimeRuleRequestMessage

# getCode -6216 = time conflict
response ParlexSetAttendanceTimeRuleResponseMessage

