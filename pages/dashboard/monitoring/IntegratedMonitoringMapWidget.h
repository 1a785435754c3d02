#pragma once

#include "gis/maptools/FunctionToolWidget.h"
#include "gis/page/GisMapPageBase.h"
#include "gis/view/GisMapGraphWidget.h"
#include "pages/dashboard/panels/ComprehensiveAttendance.h"
#include "pages/dashboard/panels/RealTimeAlarmStatistic.h"
#include "pages/dashboard/persons/PersonSnapStatistic.h"

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexStatistics.h"
#include "platform/parlex/generated/ParlexUsers.h"

#include <functional>
#include <vector>
#include <QPointer>
#include <QSet>

class DashboardHost;
class DashboardRefresher;
class DashboardSource;
class DayStatisticChart;
class HourPersonCarStatistic;
class QLabel;
class QPushButton;
class RangeStatisticsWidget;
class SnapStatistics;
class WaitingState;

// What the dashboard overlay gets its figures, alarm video and groups from (the platform's when
// empty); tests put fakes in.
struct MonitoringOverlaySources
{
    DashboardSource *statistics = nullptr;
    RealTimeAlarmStatistic::VideoFactory alarmVideos;
    ComprehensiveAttendance::GroupSource groups;
    PersonSnapSources persons;
    /// Person snapshot panel; none when false (tests of the other panels).
    bool personSnapshots = true;
};

// The map view of the integrated monitoring page with the dashboard laid over the map: the
// organization's figures, today's snapshots and the last seven days on the left, today's
// persons and vehicles per hour at the bottom, the attendance of a group, today's strangers
// and comparisons and the latest alarms on the right; the map shows through in the middle.
// A title bar with a close button shows only in full screen. The figures are kept current by
// the dashboard's refresh cycle; a click on an alarm row finds its camera on the page's maps.
// When the organization (or the attendance group) changes, the panels that depend on it show
// the new choice with their figures blank and waiting until its answers came; a part whose
// request failed or timed out says so, with Retry.
class IntegratedMonitoringMapWidget : public GisMapGraphWidget
{
    Q_OBJECT
public:
    using Sources = MonitoringOverlaySources;

    explicit IntegratedMonitoringMapWidget(QWidget *parent = nullptr, Sources sources = {});
    ~IntegratedMonitoringMapWidget() override;

    /// The page whose maps an alarm's camera is looked up on.
    void setPage(GisMapPageBase *page) { m_page = page; }
    DashboardHost *host() const { return m_host; }
    DashboardRefresher *refresher() const { return m_refresher; }

    void getChoice(ParlexGroup &orga, std::vector<int> &attendanceGroups) const;
    /// Stops the refresh cycle and lets go of every signal it listened to.
    void stopRefresh();
    void retranslateTexts();

    RangeStatisticsWidget *rangePanel() const { return m_range; }
    SnapStatistics *snapPanel() const { return m_snap; }
    DayStatisticChart *dayPanel() const { return m_day; }
    HourPersonCarStatistic *hourPanel() const { return m_hour; }
    RealTimeAlarmStatistic *alarmPanel() const { return m_alarms; }
    PersonSnapStatistic *personPanel() const { return m_persons; }
    ComprehensiveAttendance *attendancePanel() const { return m_attendance; }
    QWidget *titleBar() const { return m_title; }
    /// The waits of the organization's figures, snapshot counters, 7-day and hourly charts,
    /// and the group's attendance.
    WaitingState *figuresWait() const { return m_figuresWait; }
    WaitingState *snapWait() const { return m_snapWait; }
    WaitingState *dayWait() const { return m_dayWait; }
    WaitingState *hourWait() const { return m_hourWait; }
    WaitingState *attendanceWait() const { return m_attendanceWait; }
    QPushButton *closeButton() const { return m_close; }

signals:
    void exitFullScreen(FunctionToolWidget::ClickStatus status);

public slots:
    void slotCurChoosedOrgaChanged(ParlexOrga orga);
    void slotProcessParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(
            ST_MSGCenterDetectionDevAndSnapStatistics figures);
    void slotNotifyTimeOut();
    void slotCurChoosedAttendanceChanged(std::vector<int> groups);
    void slotAlarmMessageClicked(ParlexAlarmMessage alarm);
    void slotFullScreenStateChange(bool full);
    void slotrefreshTimeOut();
    void on_pushButtonClose_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm(const Sources &sources);
    void connectSignals();
    void restoreChoice();
    void loadAttendanceGroups();
    void toast(const QString &text, int kind);
    // Blanks the panels of the organization and/or the attendance group and waits for them.
    void awaitChoice(bool orga, bool attendance);
    // Retry: every panel of the current choice asked for again.
    void refreshChoice();
    // Ends the wait of a part that has its answer.
    static void answered(WaitingState *wait);
    // A part's data arrived: its wait ends and an earlier failure over it goes, unless the
    // refresh that brought it failed for that part (`part`: a DashboardRefresher part).
    void settled(WaitingState *wait, int part);

    DashboardHost *m_host = nullptr;
    DashboardRefresher *m_refresher = nullptr;
    // The parts the running refresh failed for, until it is done.
    QSet<int> m_failedNow;
    QWidget *m_title = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_close = nullptr;
    RangeStatisticsWidget *m_range = nullptr;
    SnapStatistics *m_snap = nullptr;
    DayStatisticChart *m_day = nullptr;
    HourPersonCarStatistic *m_hour = nullptr;
    RealTimeAlarmStatistic *m_alarms = nullptr;
    PersonSnapStatistic *m_persons = nullptr;
    ComprehensiveAttendance *m_attendance = nullptr;
    WaitingState *m_figuresWait = nullptr;
    WaitingState *m_snapWait = nullptr;
    WaitingState *m_dayWait = nullptr;
    WaitingState *m_hourWait = nullptr;
    WaitingState *m_attendanceWait = nullptr;
    QPointer<GisMapPageBase> m_page;
    QList<QMetaObject::Connection> m_connections;
    bool m_stopped = false;
};
