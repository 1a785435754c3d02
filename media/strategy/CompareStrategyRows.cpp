#include "media/strategy/CompareStrategyRows.h"

CompareStrategyRows::Result CompareStrategyRows::build(
        const std::vector<ParlexArchiveCompareParam> &strategies, int pageIndex, int pageSize)
{
    Result r;
    const int first = pageSize * (pageIndex - 1);
    const int end = pageSize * pageIndex;
    for (int i = 0; i < int(strategies.size()); ++i) {
        const ParlexArchiveCompareParam &p = strategies[size_t(i)];
        const ParlexAiCompareStrategy &s = p.get_strategy();
        if (s.get_strategy_type() == 2)
            continue;
        for (const auto &entry : p.get_library_map()) {
            const QString uid = QString::fromStdString(entry.first);
            QList<int> &ids = r.cameraStrategies[uid];
            if (!ids.contains(s.get_id()))
                ids.append(s.get_id());
            // A library strategy only joins its camera's ids; the camera's row comes from its
            // strategy for what is in no library.
            if (s.get_recognition_type() == 1)
                continue;
            if (r.total >= first && r.total < end)
                r.rows.append(Row {r.total + 1, uid, i, entry.second});
            ++r.total;
        }
    }
    return r;
}
