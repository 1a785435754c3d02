#pragma once

#include "widgets/tree/Node.h"

#include "media/strategy/CompareStrategyRows.h"
#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <vector>

// The rows of the plate strategy list, built from the platform's strategy list: one row per
// camera that has a strategy for plates in no library (recognition type 2), numbered over the
// whole list, and for every camera the ids of all its plate strategies, those for plates in
// chosen libraries (type 1) included, so that editing or deleting a row acts on each of them.
// Strategies of strategy type 2 are not plate strategies and are passed over.
class PlateStrategyRows
{
public:
    using Row = CompareStrategyRows::Row;
    using Result = CompareStrategyRows::Result;

    // Page from 1 and page size: below 1 taken as 1, below 10 as 10.
    static void normalisePage(int &pageIndex, int &pageSize);
    static Result build(const std::vector<ParlexArchiveCompareParam> &strategies, int pageIndex,
                        int pageSize);
    static int pageCount(int total, int pageSize);
    // The names of the library nodes carrying each id, in the order of the ids, joined by ", ".
    static QString joinLibraryNames(const std::vector<int> &ids, const QVector<Node> &nodes);
};
