#pragma once

#include "platform/parlex/generated/ParlexAttendance.h"
#include "platform/parlex/generated/ParlexStatistics.h"

#include <functional>
#include <vector>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QVector>

class DashboardSource;
class QTimer;

// The dashboard's refresh cycle: every tick (30 s) the device and snapshot figures of the
// chosen organization (they arrive later as a notification) and today's attendance of the
// chosen group; the hourly persons and vehicles every 120 ticks and the 7-day alarms, persons
// and vehicles every 2880 ticks, and all of them at once when the choice changes. A refresh
// asked for while one is on the wire runs right after it; one whose choice changed meanwhile
// shows nothing and is run again for the new choice. A part whose request failed, or whose
// figures did not come in time, is told with partFailed (for the current choice only). The
// ticks, the time-out and "now" can be driven by tests.
class DashboardRefresher : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 30000;
    static constexpr int kNotifyTimeoutMs = 30000;
    static constexpr int kTicksPerHour = 120;
    static constexpr int kTicksPerDay = 2880;
    /// What a failure is about.
    enum Part { FiguresPart = 0, DaysPart, HoursPart, AttendancePart };

    explicit DashboardRefresher(DashboardSource *source = nullptr, QObject *parent = nullptr);

    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const;
    QTimer *refreshTimer() const { return m_refresh; }
    QTimer *notifyTimer() const { return m_notify; }

    int organizationId() const { return m_orgaId; }
    std::vector<int> attendanceGroups() const { return m_groups; }
    void setChoice(int orgaId, const std::vector<int> &groups);
    int dayTicks() const { return m_dayTicks; }
    int hourTicks() const { return m_hourTicks; }

    const QMap<QString, double> &alarmsPerDay() const { return m_alarmsPerDay; }
    const QMap<QString, double> &personsPerDay() const { return m_personsPerDay; }
    const QMap<QString, double> &vehiclesPerDay() const { return m_vehiclesPerDay; }
    const QMap<QString, double> &personsPerHour() const { return m_personsPerHour; }
    const QMap<QString, double> &vehiclesPerHour() const { return m_vehiclesPerHour; }
    const std::vector<ST_AttendanceInfoStatisticsOfAttendanceGroupRecords> &attendance() const
    {
        return m_attendance;
    }

    /// One refresh; also run by each tick and by every change of the choice.
    void refreshData();
    /// Stops both timers; nothing more is asked.
    void stop();

    static void parseAlarmStatistics(const std::vector<ST_AlarmStatisticsOfOrgaRecords> &records,
                                     const QDate &today, QMap<QString, double> &alarms);
    static void parsePersonCarStatistics(
            const std::vector<ST_SnapDetailSamplesOfOrgaRecords> &records, const QDate &today,
            QMap<QString, double> &persons, QMap<QString, double> &vehicles);
    static void parsePersonCarStatisticsByHour(
            const std::vector<ST_SnapDetailSamplesOfOrgaRecords> &records,
            QMap<QString, double> &persons, QMap<QString, double> &vehicles);

signals:
    /// A toast over the dashboard: the translated text and its kind (1 success, 2 warning, 3
    /// error).
    void toast(QString text, int kind);
    /// The eight figures of the organization asked for last.
    void figuresReady(QVector<int> figures);
    void dayDataReady(QMap<QString, double> alarms, QMap<QString, double> persons,
                      QMap<QString, double> vehicles);
    void hourDataReady(QMap<QString, double> persons, QMap<QString, double> vehicles);
    void attendanceReady(ST_AttendanceInfoStatisticsOfAttendanceGroupRecords record);
    /// Every refresh: the person snapshot panel asks for today's strangers.
    void strangersDue();
    /// A part of the current choice has nothing to show: its request failed (the operator's
    /// text of it) or its figures did not come in time.
    void partFailed(int part, QString text);
    /// A refresh of the current choice has had every answer but the figures' notification.
    void refreshDone();

public slots:
    void slotCurChoosedOrgaChanged(int orgaId);
    void slotCurChoosedAttendanceChanged(std::vector<int> groups);
    void slotrefreshTimeOut();
    void slotNotifyTimeOut();
    /// The statistics notification: taken only when it is of the organization asked for last.
    void slotProcessParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(
            ST_MSGCenterDetectionDevAndSnapStatistics figures);

private:
    void queryDevStatusAndSnapStatistics();
    void queryAlarmOfOrga();
    void queryPersonCarInfoByOrga();
    void queryPersonCarInfoByHour();
    void queryAttendanceInfo();
    void refreshOnce();
    void updateDayStatisticChart(bool changed);
    QString tk(const char *key) const;
    // False, with the toast of a failed or empty answer, unless the request brought records;
    // a failure is noted for the part.
    bool answered(bool ok, bool empty, const char *name, const QString &error, Part part);
    void noteFailure(Part part, const QString &reason);

    DashboardSource *m_source;
    std::function<QDateTime()> m_clock;
    QTimer *m_refresh = nullptr;
    QTimer *m_notify = nullptr;
    int m_orgaId = 0;
    int m_askedOrgaId = -1;
    // The choice the running refresh asks for.
    int m_askOrgaId = 0;
    std::vector<int> m_askGroups;
    int m_choiceSerial = 0;
    bool m_rerun = false;
    std::vector<int> m_groups;
    std::vector<ST_AttendanceInfoStatisticsOfAttendanceGroupRecords> m_attendance;
    QMap<QString, double> m_alarmsPerDay;
    QMap<QString, double> m_personsPerDay;
    QMap<QString, double> m_vehiclesPerDay;
    QMap<QString, double> m_personsPerHour;
    QMap<QString, double> m_vehiclesPerHour;
    int m_dayTicks = 0;
    int m_hourTicks = 0;
    bool m_choiceChanged = false;
    // The failures of the running refresh, told once it is known to be of the current choice.
    QMap<int, QString> m_failures;
    bool m_busy = false;
    bool m_stopped = false;
};
