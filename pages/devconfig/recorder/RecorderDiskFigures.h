#pragma once
// Figures of the storage page: sizes in GB from the recorder's MB, the usage bar, the texts of
// the disk status codes, and where a disk's parameter record keeps its expiration.

#include "platform/parlex/generated/ParlexStorage.h"

#include <QString>

namespace recorder_disk {

constexpr int UnsetValue = -99999;
constexpr int StatusNormal = 1;
constexpr int StatusError = 2;
constexpr int StatusFormatting = 6;

// "1024.0GB" for 1048576 MB; "---" for no size (0, negative or unset).
QString totalSizeText(qint64 totalMb);
// Used space (total - free) as "768.0GB"; "---" when nothing is used or the sizes are unset.
QString usedSizeText(qint64 totalMb, qint64 freeMb);
// Used share in percent, truncated, 0 .. 100; 0 without a total.
int usagePercent(qint64 totalMb, qint64 freeMb);
// The translated text of a disk status code; an unknown code is named with its number.
QString statusText(int status);

// The expiration of recordings in days (0 overwrites the oldest recordings) is the third
// integer of the disk's parameter record.
int expirationDays(const ST_MSGDiskParam &param);
void setExpirationDays(ST_MSGDiskParam &param, int days);

} // namespace recorder_disk
