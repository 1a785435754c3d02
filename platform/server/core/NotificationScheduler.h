#pragma once
// Pushes alarms, device on/offline changes and face comparisons to the logged-in clients
// at configurable rates (settings group Scheduler; 0 switches one off). The scheduled state
// changes come and go only on the demo devices seeded offline: the devices seeded online stay
// online, so that an operator can configure them (tests change states by control commands).

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

class PlatformServer;

class NotificationScheduler : public QObject
{
    Q_OBJECT
public:
    NotificationScheduler(PlatformServer *server, QObject *parent = nullptr);

    void startFromSettings();
    /// Milliseconds between pushes; 0 stops that kind.
    void setIntervals(int alarmMs, int deviceStateMs, int compareMs);
    /// Alarms per second beyond what one push per timer tick gives (ticks are at least
    /// 10 ms apart): every 10 ms the alarms due since the start are pushed. 0 stops it.
    void setAlarmRate(int alarmsPerSecond);

    void pushAlarm();
    void pushDeviceState();
    void pushCompare();

    /// Body of a notification of that class: its default form, with every field whose type is a
    /// record (or a list of records) filled from `values` where the names match.
    static QJsonObject buildBody(const QString &className, const QJsonObject &values);

private:
    PlatformServer *m_server;
    QTimer m_alarm;
    QTimer m_deviceState;
    QTimer m_compare;
    QTimer m_alarmRate;
    QElapsedTimer m_alarmRateClock;
    int m_alarmsPerSecond = 0;
    qint64 m_alarmRatePushed = 0;
    int m_counter = 0;
    int m_stateCounter = 0;
};
