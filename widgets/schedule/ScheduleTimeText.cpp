#include "widgets/schedule/ScheduleTimeText.h"

#include <QStringList>

namespace {
QString twoDigits(int value)
{
    return value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
}

bool allDigits(const QString &text)
{
    if (text.isEmpty() || text.size() > 2)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

QString secondsToHourMinuteText(int seconds)
{
    const int hours = seconds / 3600;
    const int minutes = (seconds % 3600) / 60;
    return twoDigits(hours) + QLatin1Char('-') + twoDigits(minutes);
}

int hourMinuteTextToSeconds(const QString &text, bool *ok)
{
    const int dash = text.indexOf(QLatin1Char('-'));
    const QString hourText = dash < 0 ? text : text.left(dash);
    const QString minuteText = dash < 0 ? QString() : text.mid(dash + 1);
    bool hourOk = false;
    bool minuteOk = false;
    int hours = hourText.toInt(&hourOk, 10);
    int minutes = minuteText.toInt(&minuteOk, 10);
    if (!hourOk)
        hours = 0;
    if (!minuteOk)
        minutes = 0;
    if (ok) {
        *ok = dash > 0 && allDigits(hourText) && allDigits(minuteText) && hours <= 24 &&
                minutes <= 59 && (hours < 24 || minutes == 0);
    }
    return hours * 3600 + minutes * 60;
}
