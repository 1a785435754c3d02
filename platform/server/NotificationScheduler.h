#pragma once
// Pushes alarms, device on/offline changes and face comparisons to the logged-in clients
// at configurable rates (settings group Scheduler; 0 switches one off).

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
    int m_counter = 0;
};
