#include "pages/face/strategy/FaceStrategyTable.h"

#include <QStringList>

FaceStrategyTable::Result FaceStrategyTable::build(
        const std::vector<ParlexArchiveCompareParam> &strategies, int pageIndex, int pageSize)
{
    Result r;
    const int first = pageSize * (pageIndex - 1);
    const int end = pageSize * pageIndex;
    for (int i = 0; i < int(strategies.size()); ++i) {
        const ParlexAiCompareStrategy &s = strategies[size_t(i)].get_strategy();
        if (s.get_strategy_type() == 2)
            continue;
        for (const auto &entry : strategies[size_t(i)].get_library_map()) {
            const QString uid = QString::fromStdString(entry.first);
            QList<int> &ids = r.cameraStrategies[uid];
            if (!ids.contains(s.get_id()))
                ids.append(s.get_id());
            if (s.get_recognition_type() == 1)
                continue;
            if (r.total >= first && r.total < end)
                r.rows.append(Row {r.total + 1, uid, i});
            ++r.total;
        }
    }
    return r;
}

QString FaceStrategyTable::joinNames(const QMap<int, QString> &names, const std::vector<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        if (names.contains(id))
            parts << names.value(id);
    return parts.join(QStringLiteral(", "));
}
