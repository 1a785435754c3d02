#pragma once

#include <QString>

class ParlexArchive;

// What the platform accepts as a licence plate: a plate text of 1 to 20 characters without
// the special characters the client refuses too, and a validity that is either permanent
// (both ends "1970-01-01 00:00:00", both "0000-01-01 00:00:00" or both empty) or two
// "yyyy-MM-dd HH:mm:ss" date-times whose begin is not after the end.
class PlateRecordCheck
{
public:
    static constexpr int kMaxPlateLength = 20;

    static bool plateTextAccepted(const QString &plate);
    static bool validityAccepted(const QString &begin, const QString &end);
    // ZRP_OK, or the invalid-parameter code when the plate or its validity is refused.
    static int check(const ParlexArchive &plate);
};
