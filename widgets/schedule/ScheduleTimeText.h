#pragma once

#include <QString>

// The "hh-mm" time text of device schedule records: hours and minutes after midnight, two
// digits each, "24-00" for the end of the day.

// "hh-mm" of seconds after midnight: 0 gives "00-00", 34200 "09-30", 86400 "24-00".
QString secondsToHourMinuteText(int seconds);

// Seconds after midnight of an "hh-mm" text: hours (before the first "-") * 3600 + minutes
// (after it) * 60, a part that is no number counting 0. `ok`, when given, tells whether the
// text was a well-formed time of the day: digits "-" digits, hours 0 .. 24, minutes 0 .. 59,
// nothing past "24-00"; callers that must not take a malformed device text as midnight ask it.
int hourMinuteTextToSeconds(const QString &text, bool *ok = nullptr);
