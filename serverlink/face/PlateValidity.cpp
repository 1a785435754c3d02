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

QString PlateValidity::validityText(ValidType state, const QString &beginTime,
                                    const QString &endTime)
{
    switch (state) {
    case ValidPermanent:
        return AppLanguageTr::text(QStringLiteral("TK_PermanentValidity"));
    case ValidOutside:
        return AppLanguageTr::text(QStringLiteral("TK_HaveExpired"));
    case ValidInside:
        return beginTime + QLatin1Char('~') + endTime;
    case ValidUnreadable:
        break;
    }
    return AppLanguageTr::text(QStringLiteral("TK_InvalidValidityText"));
}

QString PlateValidity::validityText(const QString &beginTime, const QString &endTime)
{
    return validityText(isLicensePlateValid(beginTime, endTime), beginTime, endTime);
}

QString PlateValidity::noLibraryText()
{
    return AppLanguageTr::text(QStringLiteral("---"));
}
