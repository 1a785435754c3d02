#pragma once

#include "media/strategy/CompareStrategyRows.h"
#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QMap>
#include <QString>

#include <vector>

// The rows of the face-comparison strategy table, built from the platform's strategy list:
// one row per camera and stranger strategy (a strategy whose recognition type is not 1),
// numbered over the whole list, and for every camera the ids of all its face strategies, so
// that editing or deleting a row acts on each strategy of that camera, also on a strategy
// deployed to several cameras.
class FaceStrategyTable
{
public:
    using Row = CompareStrategyRows::Row;
    using Result = CompareStrategyRows::Result;

    // pageIndex from 1; both already normalised by the caller.
    static Result build(const std::vector<ParlexArchiveCompareParam> &strategies, int pageIndex,
                        int pageSize);
    // Names of the libraries, in the order of the ids, joined by ", ".
    static QString joinNames(const QMap<int, QString> &names, const std::vector<int> &ids);
};
