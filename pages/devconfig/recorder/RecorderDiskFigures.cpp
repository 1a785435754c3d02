/*
 * Turns a disk's raw megabyte counts and status code into what the storage page shows, and reads
 * or writes the expiration in its parameter record. The functions keep no state.
 */
#include "pages/devconfig/recorder/RecorderDiskFigures.h"

#include "pages/devconfig/DevConfigTr.h"

namespace recorder_disk {

namespace {

QString gigabytesText(qint64 megabytes)
{
    // Divides by 1024 and keeps one decimal: 1536 MB gives 1.5GB.
    return QString::number(double(megabytes) / 1024.0, 'f', 1) + QStringLiteral("GB");
}

} // namespace

QString totalSizeText(qint64 totalMb)
{
    return totalMb > 0 ? gigabytesText(totalMb) : QStringLiteral("---");
}

QString usedSizeText(qint64 totalMb, qint64 freeMb)
{
    // A negative free size counts as unknown, and a free size at or above the total leaves nothing
    // used.
    if (totalMb <= 0 || freeMb < 0 || totalMb - freeMb <= 0)
        return QStringLiteral("---");
    return gigabytesText(totalMb - freeMb);
}

int usagePercent(qint64 totalMb, qint64 freeMb)
{
    if (totalMb <= 0 || freeMb < 0)
        return 0;
    // Free space larger than the total would make this negative, so it is clamped to 0.
    const qint64 used = qBound(qint64(0), totalMb - freeMb, totalMb);
    // The cast truncates: 2 of 3 MB used gives 66, not 67.
    return int(double(used) / double(totalMb) * 100.0);
}

QString statusText(int status)
{
    switch (status) {
    case 0:
        return devConfigTr("TK_PARLEX_DISK_STATUS_NOT_RECOGNIZE");
    case 1:
        return devConfigTr("TK_Normal");
    case 2:
        return devConfigTr("TK_PARLEX_DISK_STATUS_ERROR");
    case 3:
        return devConfigTr("TK_PARLEX_DISK_STATUS_SD_NOT_EXISTENT");
    case 4:
        return devConfigTr("TK_PARLEX_DISK_STATUS_WRITE_PROTECT");
    case 6:
        return devConfigTr("TK_PARLEX_DISK_STATUS_FORMATTING");
    case 7:
        return devConfigTr("TK_DiskDoesNotExist");
    case 15:
        return devConfigTr("TK_PARLEX_DISK_STATUS_DISK_REMOVED");
    case 16:
        return devConfigTr("TK_PARLEX_DISK_STATUS_WAIT_FROMAT");
    case 17:
        return devConfigTr("TK_PARLEX_DISK_STATUS_DISK_ISREMOVING");
    // Codes without a case, such as 5, keep their number in the text.
    default:
        return devConfigTr("TK_UnknownError") + QString::number(status);
    }
}

int expirationDays(const ST_MSGDiskParam &param)
{
    return param.ints_3_5[0];
}

void setExpirationDays(ST_MSGDiskParam &param, int days)
{
    param.ints_3_5[0] = days;
}

} // namespace recorder_disk
