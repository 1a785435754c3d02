/*
 * Validates the editor's values of a time rule in a fixed sequence and stops at the first failure
 * with a translated message. The typed fields are first turned into numbers, then the order of the
 * two times picks one of two branches: a period within one day, or one that runs past midnight.
 * Later limits are built from values already checked, such as the lateness against the check-in
 * window, so the order of the checks matters.
 */
#include "pages/attendance/rules/TimeRuleCheck.h"

#include "app/ui/InputValidator.h"
#include "pages/attendance/AttendanceTr.h"

namespace {

// A value within 0 to max; otherwise the error: prefix, ":", the range text, the unit.
bool inRange(int value, int max, const QString &prefix, QString &error)
{
    QString range;
    if (checkNumberRange(0, max, value, range))
        return true;
    error = prefix + QLatin1Char(':') + range + attendanceTr("TK_Minute");
    return false;
}

QString hoursOf(double minutes)
{
    return QString::number(minutes / 60.0, 'f', 1);
}

} // namespace

int TimeRuleCheck::minutesOf(const QString &text)
{
    return text.trimmed().toInt();
}

int TimeRuleCheck::minutesOfHours(const QString &hours)
{
    const float h = hours.trimmed().toFloat();
    return int(h * 60.0f);
}

QString TimeRuleCheck::hoursText(int minutes)
{
    // A full day would wrap to 0 below, so it is answered first.
    if (minutes == 1440)
        return QStringLiteral("24");
    // Adding a day before the second remainder brings negative values into range: -30 becomes
    // 1410, shown as 23.5.
    const int m = ((minutes % 1440) + 1440) % 1440;
    return QString::number(m / 60 + (m % 60) / 60.0, 'f', 1);
}

bool TimeRuleCheck::check(const Form &f, QString &error)
{
    // Equal times are refused first, so whatever passes the same-day branch below can only be a
    // period over midnight.
    if (f.in == f.out) {
        error = attendanceTr("TK_WorkOnTimeAndWorkOffTimeUnequal");
        return false;
    }
    // Looks at the typed text, because an empty field would otherwise parse to an acceptable 0.
    const auto empty = [&error](const QString &text) {
        if (!text.isEmpty())
            return false;
        error = attendanceTr("TK_Empty");
        return true;
    };
    const int inBefore = minutesOf(f.inBefore);
    const int inAfter = minutesOf(f.inAfter);
    const int late = minutesOf(f.late);
    const float noInHours = f.noInHours.trimmed().toFloat();
    const int noIn = int(noInHours * 60.0f);
    const int outBefore = minutesOf(f.outBefore);
    const int outAfter = minutesOf(f.outAfter);
    const int early = minutesOf(f.early);
    const int noOut = minutesOfHours(f.noOutHours);
    const QString inBeforeText =
            attendanceTr("TK_WorkOnTimeBefore") + QLatin1Char(' ') + attendanceTr("TK_CheckInTime");
    const QString inAfterText =
            attendanceTr("TK_WorkOnTimeAfter") + QLatin1Char(' ') + attendanceTr("TK_CheckInTime");
    const QString outBeforeText = attendanceTr("TK_WorkOffTimeBefore") + QLatin1Char(' ') +
            attendanceTr("TK_CheckOutTime");
    const QString outAfterText = attendanceTr("TK_WorkOffTimeAfter") + QLatin1Char(' ') +
            attendanceTr("TK_CheckOutTime");
    const auto noInError = [&error](double maxMinutes) {
        error = attendanceTr("TK_InvalidTimeCheckInNotGreaterThan") + hoursOf(maxMinutes) +
                attendanceTr("TK_Hour");
        return false;
    };
    // The time counted for both missing punches together may not exceed the period: with 480
    // minutes and 2.5 hours for the check-in, 330 minutes remain, so the check-out may count for
    // up to 5.5 hours.
    const auto noOutCheck = [&](int d) {
        const float rest = float(d) - noInHours * 60.0f;
        if (noOut >= 0 && noOut <= int(rest))
            return true;
        error = attendanceTr("TK_InvalidTimeCheckOutNotGreaterThan") + hoursOf(rest) +
                attendanceTr("TK_Hour");
        return false;
    };

    if (f.in < f.out) {
        const int d = f.out - f.in;
        if (empty(f.inBefore) || !inRange(inBefore, f.in, inBeforeText, error))
            return false;
        if (empty(f.inAfter) || !inRange(inAfter, d, inAfterText, error))
            return false;
        if (!inRange(late, inAfter, attendanceTr("TK_AllowLateCheckIn"), error))
            return false;
        if (noIn < 0 || noIn > d)
            return noInError(d);
        if (empty(f.outBefore))
            return false;
        // The check-out window may open only in what the check-in window leaves: 09:00 to 18:00
        // gives 540 minutes, and 240 after the start leave 300. With nothing left, only 0 passes.
        const int gap = d - inAfter;
        if (gap == 0 && outBefore > 0) {
            error = attendanceTr("TK_AttendanceTimeConflict");
            return false;
        }
        if (!inRange(outBefore, gap, outBeforeText, error))
            return false;
        if (empty(f.outAfter) || !inRange(outAfter, 1440 - f.out, outAfterText, error))
            return false;
        if (!inRange(early, outBefore, attendanceTr("TK_AllowEarlyCheckOut"), error))
            return false;
        return noOutCheck(d);
    }
    // The working period ends on the next day.
    const int d = f.out - f.in + 1440;
    if (empty(f.inBefore) || !inRange(inBefore, f.in, inBeforeText, error))
        return false;
    // For 22:00 to 06:00 (1320 and 360) the check-in window must close by midnight, here within
    // 120 minutes, and the check-out window may open at most 360 minutes early, so neither crosses
    // midnight into the other and no gap check is needed.
    if (empty(f.inAfter) || !inRange(inAfter, 1440 - f.in, inAfterText, error))
        return false;
    if (!inRange(late, inAfter, attendanceTr("TK_LateCheckIn"), error))
        return false;
    if (noIn < 0 || noIn > 1440 - f.in)
        return noInError(1440 - f.in);
    if (empty(f.outBefore) || !inRange(outBefore, f.out, outBeforeText, error))
        return false;
    if (empty(f.outAfter) || !inRange(outAfter, 1440 - f.out, outAfterText, error))
        return false;
    if (!inRange(early, f.out, attendanceTr("TK_EarlyCheckOut"), error))
        return false;
    return noOutCheck(d);
}
