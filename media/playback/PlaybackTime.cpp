#include "media/playback/PlaybackTime.h"

#include "media/util/TimeConvertHelper.h"

#include <QDate>
#include <QDateTime>

const QString &PlaybackTime::textFormat()
{
    static const QString s_format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return s_format;
}

namespace {
// Digits of text[from, from + count) as a number; -1 when one of them is not a digit.
int fieldDigits(const QString &text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + int(c - '0');
    }
    return value;
}
} // namespace

bool PlaybackTime::parse(const QString &text, quint32 &seconds)
{
    // Parsed by hand: answers carry thousands of these texts, and the general date parser
    // costs far more than the arithmetic.
    if (text.size() != 19 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-') ||
        text.at(10) != QLatin1Char(' ') || text.at(13) != QLatin1Char(':') ||
        text.at(16) != QLatin1Char(':'))
        return false;
    const int year = fieldDigits(text, 0, 4);
    const int month = fieldDigits(text, 5, 2);
    const int day = fieldDigits(text, 8, 2);
    const int hour = fieldDigits(text, 11, 2);
    const int minute = fieldDigits(text, 14, 2);
    const int second = fieldDigits(text, 17, 2);
    if (year < 1970 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return false;
    if (day > QDate(year, month, 1).daysInMonth())
        return false;
    // Days from the calendar formula (March-based year), in 32-bit unsigned seconds.
    int y = year;
    int m = month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    const qint64 days =
            qint64(y) / 4 - y / 100 + y / 400 + 367 * (m - 2) / 12 + day + 365 * qint64(y) - 719499;
    seconds = quint32(((quint64(days) * 24 + quint64(hour)) * 60 + quint64(minute)) * 60 +
                      quint64(second));
    return true;
}

QString PlaybackTime::format(quint32 seconds)
{
    QDateTime dateTime;
    TimeConvertHelper::instance()->secondsToDateTime(seconds, dateTime);
    return dateTime.toString(textFormat());
}

quint32 PlaybackTime::now()
{
    return TimeConvertHelper::instance()->dateTimeToSeconds(QDateTime::currentDateTime());
}
