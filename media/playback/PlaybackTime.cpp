#include "media/playback/PlaybackTime.h"

#include "media/util/TimeConvertHelper.h"

#include <QDateTime>

const QString &PlaybackTime::textFormat()
{
    static const QString s_format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return s_format;
}

bool PlaybackTime::parse(const QString &text, quint32 &seconds)
{
    const QDateTime dateTime = QDateTime::fromString(text, textFormat());
    if (!dateTime.isValid())
        return false;
    seconds = TimeConvertHelper::instance()->dateTimeToSeconds(dateTime);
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
