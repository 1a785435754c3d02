#pragma once

#include "app/settings/AppConfigRecords.h"
#include "serverlink/thermal/SnapComparesMessage.h"

#include <QVector>

// Which notifications the intelligent preview shows: those of the intelligent cameras
// (device types 18 and 16) of the kinds and cameras the snapshot settings let through; face
// comparisons (snapshot type 0) only while refreshing and when their source marks them as
// shown (field 11 = 1), person snapshots (2) with persons, vehicle snapshots (3, 4) with cars.
class IntelligentPreviewFilter
{
public:
    static bool accepts(const ParlexSnapTargetSource &source,
                        const IntelligentSnapConfigParam &config, bool stopRefresh);
    // The results of one notification the page shows: one per candidate, strangers included,
    // or the snapshot alone when there is none; nothing when the filter refuses it.
    static QVector<SnapComparesMessage> buildPairs(const ParlexCompareNotifyMessage &notify,
                                                   const IntelligentSnapConfigParam &config,
                                                   bool stopRefresh);
};
