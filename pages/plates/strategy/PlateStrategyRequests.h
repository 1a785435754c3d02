#pragma once

#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QString>

#include <vector>

// The synchronous plate strategy requests of the list and the editor, through
// ZRPClientDeviceParamManager (whose getErrorString tells why one failed).
class PlateStrategyRequests
{
public:
    // The logged-in user's plate strategies (strategy type 3); false when the query failed.
    static bool getPlateStrategies(std::vector<ParlexArchiveCompareParam> &strategies);
    // One deletion request: each strategy taken off the one camera.
    static bool deleteFromCamera(const QList<int> &ids, const QString &channelUid);
    // A new strategy; `id` (optional) receives the platform's id.
    static bool addCompareStrategy(const ParlexArchiveCompareParam &strategy, int *id);
    static bool setFaceCompareParam(const ParlexArchiveCompareParam &strategy);
};
