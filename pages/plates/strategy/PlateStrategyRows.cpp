/*
 * Adapts the shared strategy row code to the plate list by clamping the page values before rows
 * are built.
 */
#include "pages/plates/strategy/PlateStrategyRows.h"

#include "serverlink/face/CompareStrategyRequests.h"

void PlateStrategyRows::normalisePage(int &pageIndex, int &pageSize)
{
    if (pageIndex < 1)
        pageIndex = 1;
    if (pageSize < 10)
        pageSize = 10;
}

PlateStrategyRows::Result PlateStrategyRows::build(
        const std::vector<ParlexArchiveCompareParam> &strategies, int pageIndex, int pageSize)
{
    // Changes only the local copies, so the caller's page values stay as they were.
    normalisePage(pageIndex, pageSize);
    return CompareStrategyRows::build(strategies, pageIndex, pageSize);
}

int PlateStrategyRows::pageCount(int total, int pageSize)
{
    // Guards the division below against zero.
    if (pageSize <= 0)
        return 0;
    // A partly filled page counts as a page: 21 rows at 10 per page give 2 + 1 = 3.
    return total / pageSize + (total % pageSize != 0 ? 1 : 0);
}

QString PlateStrategyRows::joinLibraryNames(const std::vector<int> &ids, const QVector<Node> &nodes)
{
    return CompareStrategyRequests::joinNodeNames(ids, nodes);
}
