#pragma once
// The process's time zone set for a scope: TZ is set (and read again) on construction and
// put back as it was on destruction, also when a test returns early.

#include <QByteArray>
#include <QtGlobal>

#include <time.h>

class TimeZoneScope
{
public:
    explicit TimeZoneScope(const QByteArray &zone)
        : m_before(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (m_before.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_before);
        tzset();
    }
    TimeZoneScope(const TimeZoneScope &) = delete;
    TimeZoneScope &operator=(const TimeZoneScope &) = delete;

private:
    const QByteArray m_before;
};
