#include "pages/face/library/PersonLibraryRules.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/ui/InputValidator.h"

#include <QSet>

#include <limits>
#include <map>
#include <string>

namespace {

quint64 secondsOf(const QString &text)
{
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!t.isValid() || t.toSecsSinceEpoch() < 0)
        return std::numeric_limits<quint32>::max();
    return quint64(t.toSecsSinceEpoch());
}

} // namespace

bool PersonLibraryRules::guardianMode()
{
    // The customization table is read through the attendance requests; without them the
    // person pages keep the remark.
    return false;
}

bool PersonLibraryRules::isPermanent(const QString &begin, const QString &end)
{
    if (begin != end)
        return false;
    return begin.isEmpty() || begin == permanentText() ||
            begin == QLatin1String("0000-01-01 00:00:00");
}

int PersonLibraryRules::getValidityState(const QString &begin, const QString &end,
                                         const QDateTime &now)
{
    if (isPermanent(begin, end))
        return 0;
    const quint64 n = quint64(qMax<qint64>(0, now.toSecsSinceEpoch()));
    if (n < secondsOf(begin) || n > secondsOf(end))
        return 1;
    return 2;
}

void PersonLibraryRules::clampPage(int &pageNumber, int &pageSize)
{
    if (pageNumber < 1) {
        pageNumber = 1;
        pageSize = 50;
    }
    if (pageSize < 10)
        pageSize = 50;
}

QString PersonLibraryRules::libraryNameError(const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return AppLanguageTr::text(QStringLiteral("TK_LibNameEmpty"));
    QString error;
    if (checkSpecialChar(typed, error))
        return error;
    if (!checkStringLength(typed.trimmed(), error, 1, 20))
        return error;
    return QString();
}

std::vector<ParlexArchiveCompareParam> PersonLibraryRules::extendCompareParams(
        const std::vector<ParlexArchiveCompareParam> &strategies, const QList<int> &before,
        const QList<int> &now)
{
    std::vector<ParlexArchiveCompareParam> out;
    const QSet<int> old(before.begin(), before.end());
    const QSet<int> all(now.begin(), now.end());
    if (old.isEmpty() || all == old || !all.contains(old))
        return out;
    const std::vector<int> every(now.begin(), now.end());
    for (int type : {1, 2}) {
        for (const ParlexArchiveCompareParam &s : strategies) {
            if (s.get_strategy().get_recognition_type() != type)
                continue;
            std::map<std::string, std::vector<int>> map = s.get_library_map();
            bool touched = false;
            for (auto &entry : map) {
                const QSet<int> ids(entry.second.begin(), entry.second.end());
                if (int(entry.second.size()) == old.size() && ids == old) {
                    entry.second = every;
                    touched = true;
                }
            }
            if (!touched)
                continue;
            ParlexArchiveCompareParam changed = s;
            changed.set_library_map(map);
            out.push_back(changed);
        }
    }
    return out;
}
