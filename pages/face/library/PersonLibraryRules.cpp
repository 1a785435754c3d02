#include "pages/face/library/PersonLibraryRules.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/ui/InputValidator.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"

#include <limits>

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
    // The platform's customization table decides; a failed query keeps the remark.
    return ZRPClientAttendanceManager::instance()->getCustomizationFunc();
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
