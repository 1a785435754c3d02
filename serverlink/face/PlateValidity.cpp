#include "serverlink/face/PlateValidity.h"

#include "app/i18n/AppLanguageTr.h"

bool PlateValidity::isPermanent(const QString &beginTime, const QString &endTime)
{
    if (beginTime != endTime)
        return false;
    return beginTime.isEmpty() || beginTime == permanentText() ||
            beginTime == QLatin1String("0000-01-01 00:00:00");
}

ValidType PlateValidity::isLicensePlateValid(const QString &beginTime, const QString &endTime)
{
    return isLicensePlateValid(beginTime, endTime, QDateTime::currentDateTime());
}

ValidType PlateValidity::isLicensePlateValid(const QString &beginTime, const QString &endTime,
                                             const QDateTime &now)
{
    if (isPermanent(beginTime, endTime))
        return ValidPermanent;
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime begin = QDateTime::fromString(beginTime, format);
    const QDateTime end = QDateTime::fromString(endTime, format);
    // A period that cannot be read is not a period at all: it is never taken as running.
    if (!begin.isValid() || !end.isValid())
        return ValidUnreadable;
    const qint64 at = now.toSecsSinceEpoch();
    if (at < begin.toSecsSinceEpoch() || at > end.toSecsSinceEpoch())
        return ValidOutside;
    return ValidInside;
}

namespace {

QString plateValidityText(ValidType state, const QString &beginTime, const QString &endTime,
                          const QDateTime &now)
{
    switch (state) {
    case ValidPermanent:
        return AppLanguageTr::text(QStringLiteral("TK_PermanentValidity"));
    case ValidOutside: {
        const QDateTime begin =
                QDateTime::fromString(beginTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return AppLanguageTr::text(begin.isValid() && now < begin
                                           ? QStringLiteral("TK_NotYetValid")
                                           : QStringLiteral("TK_HaveExpired"));
    }
    case ValidInside:
        return beginTime + QLatin1Char('~') + endTime;
    case ValidUnreadable:
        break;
    }
    return AppLanguageTr::text(QStringLiteral("TK_InvalidValidityText"));
}

} // namespace

QString PlateValidity::validityText(ValidType state, const QString &beginTime,
                                    const QString &endTime)
{
    return plateValidityText(state, beginTime, endTime, QDateTime::currentDateTime());
}

QString PlateValidity::validityText(const QString &beginTime, const QString &endTime)
{
    return validityText(beginTime, endTime, QDateTime::currentDateTime());
}

QString PlateValidity::validityText(const QString &beginTime, const QString &endTime,
                                    const QDateTime &now)
{
    return plateValidityText(isLicensePlateValid(beginTime, endTime, now), beginTime, endTime, now);
}

QString PlateValidity::noLibraryText()
{
    return AppLanguageTr::text(QStringLiteral("---"));
}
