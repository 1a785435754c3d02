#pragma once

#include <QDateTime>

namespace QXlsx {

// Spreadsheet date serial numbers: days since the epoch of the workbook's date
// system (1900, with its phantom 29 February 1900, or 1904), the time of day as
// the fraction.
class DateSerial
{
public:
    // Invalid QDateTime for a negative, non-finite or out-of-range number.
    static QDateTime fromNumber(double serial, bool is1904 = false);
    // The same as a calendar date and a time of day, without a time zone (a
    // local date-time may not exist where clocks move forward); false where
    // fromNumber() is invalid.
    static bool split(double serial, bool is1904, QDate &date, QTime &time);
    static double toNumber(const QDateTime &dateTime, bool is1904 = false);
};

} // namespace QXlsx
