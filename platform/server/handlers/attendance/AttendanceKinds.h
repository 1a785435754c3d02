#pragma once
// Where the store keeps attendance: record kinds and the values naming the records the
// platform made itself (the default group, time rule and shift, which are never deleted).

#include <QString>

namespace attendance_kinds {
inline const QString kAttendanceGroup = QStringLiteral("ParlexAttendanceGroup");
/// One record per person in a group: id = the person's archive id, "group_id".
inline const QString kMember = QStringLiteral("AttendanceMember");
inline const QString kTimeRule = QStringLiteral("ParlexAttendanceTime");
/// The shift's ST_MSGAttendanceShift form under the shift's id.
inline const QString kShift = QStringLiteral("ST_MSGAttendanceShift");
inline const QString kGroupSchedule = QStringLiteral("ParlexAttendanceGroupSchedule");
inline const QString kTempSchedule = QStringLiteral("ParlexAttendanceArchiveTempSchedule");
inline const QString kHoliday = QStringLiteral("ParlexAttendanceHoliday");
/// As the generic handler keeps them (it serves their lists and deletes).
inline const QString kPushRule = QStringLiteral("ST_MSGAttendanceAppPushRules");
/// The point's form with an "id" of the store's own; the channel uid names it.
inline const QString kPoint = QStringLiteral("ST_MSGAttendanceMapDeviceStrategy");
/// A person's punch in front of an attendance camera: "archive_id", "time", "channel_uid".
inline const QString kPunch = QStringLiteral("AttendancePunch");
/// The platform's customization table: "name", "value".
inline const QString kCustomization = QStringLiteral("CustomizationFunc");
inline const QString kArchive = QStringLiteral("ParlexArchive");
inline const QString kArchiveGroup = QStringLiteral("ParlexArchiveGroup");

inline const QString kDefaultGroupValue = QStringLiteral("attendance/defaultGroup");
inline const QString kDefaultTimeRuleValue = QStringLiteral("attendance/defaultTimeRule");
inline const QString kDefaultShiftValue = QStringLiteral("attendance/defaultShift");

inline const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
inline const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
} // namespace attendance_kinds
