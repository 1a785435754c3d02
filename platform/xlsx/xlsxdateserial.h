#pragma once

#include <QDateTime>

namespace QXlsx {

// Spreadsheet date serial numbers: days since the epoch of the workbook's date
// system (1900, with its phantom 29 February 1900, or 1904), the time of day as
// the fraction.
class DateSerial
{
public:
    // The wall-clock value in local time; where the local clock skips it (it moves
    // forward), the same date and time of day in UTC. Invalid for a negative, non-finite
    // or out-of-range number.
    static QDateTime fromNumber(double serial, bool is1904 = false);
    // The same as a calendar date and a time of day, without a time zone (a
    // local date-time may not exist where clocks move forward); false where
    // fromNumber() is invalid.
    static bool split(double serial, bool is1904, QDate &date, QTime &time);
    static double toNumber(const QDateTime &dateTime, bool is1904 = false);
    static double toNumber(const QDate &date, const QTime &time, bool is1904 = false);
    // A date as a cell shows it: "yyyy-MM-dd" at midnight, else "yyyy-MM-dd HH:mm:ss".
    static QString text(const QDate &date, const QTime &time);

    // An ISO 8601 date-time ("2024-03-10T02:30:00", a space instead of the T, seconds and
    // their fraction optional), date ("2024-03-10") or time of day ("02:30:00") as the
    // wall-clock value it writes, without a time zone: a time where the local clock jumps
    // stays what it says. A "Z" or an offset after the time is left out. date is null for
    // a time of day alone; false when the text is none of these.
    static bool readIso(const char *text, int size, QDate &date, QTime &time);
};

} // namespace QXlsx
