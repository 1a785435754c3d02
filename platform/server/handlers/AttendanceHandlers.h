#pragma once
// Attendance: groups and their members (one group per person), time rules, shifts, group and
// temporary schedules, holidays, app push rules, attendance points, guardian synchronisation,
// the customization table and the figures computed from the stored punches.
//
// The default group, time rule and shift ("TK_DefaultGroup", "TK_TimeName.Default",
// "TK_DefaultFrequency") are made once and never deleted. Deleting a time rule or shift still
// in use answers -3981; times that conflict (a shift whose day holds overlapping rules, a time
// rule whose new times make a shift or temporary schedule conflict, a temporary schedule that
// clashes with the group's shift or another one) answer -6216, judged by
// AttendanceTimeRules as the client judges them; a person already in another group answers
// -3982. Every refusal stores nothing.

#include <QString>

class PlatformServer;

class AttendanceHandlers
{
public:
    static void install(PlatformServer &server);

    /// Refusals of the attendance requests (besides the SDK's -7009 bad input and -7011 no
    /// such record).
    static constexpr int kInUse = -3981; ///< a time rule or shift still used
    static constexpr int kPersonGrouped = -3982; ///< the person belongs to another group
    static constexpr int kDefaultRecord = -3983; ///< the default group, time rule or shift stays
    static constexpr int kTimeConflict = -6216; ///< the times conflict with existing ones

    /// Names and texts longer than this are refused.
    static constexpr int kMaxNameLength = 20;
    /// Largest page of members, figures and details.
    static constexpr int kMaxMemberPage = 1000;
    static constexpr int kMaxFigurePage = 1000000;
    /// Guardian synchronisation: persons per notification and the pause between them
    /// (setting Attendance/GuardianStepMs).
    static constexpr int kGuardianBatch = 20;
    static constexpr int kGuardianStepMs = 200;
};
