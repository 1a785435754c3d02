#include "pages/face/strategy/FaceStrategyTable.h"

#include <QStringList>

FaceStrategyTable::Result FaceStrategyTable::build(
        const std::vector<ParlexArchiveCompareParam> &strategies, int pageIndex, int pageSize)
{
    return CompareStrategyRows::build(strategies, pageIndex, pageSize);
}

QString FaceStrategyTable::joinNames(const QMap<int, QString> &names, const std::vector<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        if (names.contains(id))
            parts << names.value(id);
    return parts.join(QStringLiteral(", "));
}
