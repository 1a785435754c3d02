#pragma once

#include <QDateTime>
#include <QString>

// The validity state of a licence plate's library entry: 0 permanent, 1 outside its period
// (shown as expired), 2 inside it, 3 a period whose begin or end cannot be read (shown as
// invalid, never as valid).
enum ValidType { ValidPermanent = 0, ValidOutside = 1, ValidInside = 2, ValidUnreadable = 3 };

// The one validity rule of every plate screen: the state of a period given as two
// "yyyy-MM-dd hh:mm:ss" texts, and the text a validity cell or label shows for it.
class PlateValidity
{
public:
    // The texts of a permanent entry (both ends).
    static QString permanentText() { return QStringLiteral("1970-01-01 00:00:00"); }
    // Both ends "1970-01-01 00:00:00", both "0000-01-01 00:00:00" or both empty: the forms the
    // platform keeps a permanent entry in.
    static bool isPermanent(const QString &beginTime, const QString &endTime);

    static ValidType isLicensePlateValid(const QString &beginTime, const QString &endTime);
    // Against the given moment (local time); a moment equal to either end counts as inside.
    static ValidType isLicensePlateValid(const QString &beginTime, const QString &endTime,
                                         const QDateTime &now);

    // The cell text of a plate in a library: "Permanent", "Expired" (or "Not yet valid" for a
    // period still to come, as the library page says), begin "~" end, or the invalid-period
    // text.
    static QString validityText(ValidType state, const QString &beginTime, const QString &endTime);
    static QString validityText(const QString &beginTime, const QString &endTime);
    static QString validityText(const QString &beginTime, const QString &endTime,
                                const QDateTime &now);
    // The text of a plate that is in no library.
    static QString noLibraryText();
};
