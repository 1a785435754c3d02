/*
 * Each request to FakeSource is written to `asked`, then passes through waiting(), and only then
 * is the answer filled and `fail` read. A test can therefore change the records or the outcome
 * from whileAsking, while the request is under way. StubVideo keeps a similar log in `calls`,
 * where the order of opening, switching, playing and closing can be checked. Both are plain
 * in-memory objects that a test reads directly.
 */
#pragma once
// What the dashboard tests put in place of the platform: the statistics source (records what
// is asked, answers with the records the test gives, fails on demand) and the alarm video
// windows.

#include "pages/dashboard/monitoring/DashboardSource.h"
#include "pages/dashboard/panels/DashboardAlarmVideo.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "platform/parlex/generated/ParlexStatisticsMeta.h"

#include <functional>
#include <QStringList>
#include <QWidget>

namespace dashboard_test {

class FakeSource : public DashboardSource
{
public:
    QStringList asked;
    /// The organization (attendance: the first group) of each request, in order.
    QList<int> askedFor;
    /// Runs while a request waits for its answer, with what was asked (as in `asked`).
    std::function<void(const QString &)> whileAsking;
    // Decides only the return value: the records are filled in even when the request is reported
    // as failed.
    bool fail = false;
    std::vector<ST_AlarmStatisticsOfOrgaRecords> alarms;
    std::vector<ST_SnapDetailSamplesOfOrgaRecords> traffic;

    // Leaves the response untouched, so the figures keep the values the caller's response started
    // with.
    bool getIntegratedMonitoringDataOfOrga(
            ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage &request,
            ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage &) override
    {
        asked << QStringLiteral("figures %1").arg(request.organization_id);
        waiting(request.organization_id);
        return !fail;
    }
    bool getAlarmStatisticsOfOrga(ParlexGetAlarmStatisticsOfOrgaRequestMessage &request,
                                  ParlexGetAlarmStatisticsOfOrgaResponseMessage &response) override
    {
        asked << QStringLiteral("alarms %1~%2")
                         .arg(QString::fromStdString(request.start_time),
                              QString::fromStdString(request.end_time));
        waiting(request.organization_id);
        response.records = alarms;
        return !fail;
    }
    bool getTrafficsStatisticsOfOrga(
            ParlexGetSnapDetailSamplesOfOrgaRequestMessage &request,
            ParlexGetSnapDetailSamplesOfOrgaResponseMessage &response) override
    {
        asked << QStringLiteral("traffic %1").arg(request.time_grain);
        waiting(request.organization_id);
        response.records = traffic;
        return !fail;
    }
    bool getAttendanceInfoStatisticsOfAttendanceGroup(
            ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage &request,
            ParlexGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage &response) override
    {
        asked << QStringLiteral("attendance %1")
                         .arg(request.detail_group_id_list.empty()
                                      ? 0
                                      : request.detail_group_id_list.front());
        // A request without groups is logged as 0, which also avoids front() on an empty list.
        waiting(request.detail_group_id_list.empty() ? 0 : request.detail_group_id_list.front());
        ST_AttendanceInfoStatisticsOfAttendanceGroupRecords r;
        r.should_attend = 10;
        r.really_attended = 8;
        r.late = 1;
        r.left_early = 2;
        response.records.push_back(r);
        return !fail;
    }
    // Call it only after appending to `asked`, as it hands on the last entry. One call for each
    // request keeps askedFor in step with `asked`, index for index.
    void waiting(int orga)
    {
        askedFor << orga;
        if (whileAsking)
            whileAsking(asked.last());
    }
    QString statisticsError() const override { return QStringLiteral("E"); }
    QString attendanceError() const override { return QStringLiteral("E"); }
    int userId() const override { return 1; }
};

// Records what the panel asks of a video window.
class StubVideo : public DashboardAlarmVideo
{
public:
    // The widget is a child of the host, which deletes it; widget() is usable only as long as the
    // host lives.
    explicit StubVideo(QWidget *host)
        : m_widget(new QWidget(host))
    {
    }
    QWidget *widget() override { return m_widget; }
    bool open(const QString &uid, const QString &, const QString &title) override
    {
        calls << QStringLiteral("open ") + uid;
        // The parameter hides the member of the same name, hence this->.
        this->title = title;
        return true;
    }
    void switchChannel(int channelId) override
    {
        calls << QStringLiteral("switch %1").arg(channelId);
    }
    // Changes only the title and leaves no entry in `calls`.
    void setTitle(const QString &t) override { title = t; }
    void play() override { calls << QStringLiteral("play"); }
    void close() override { calls << QStringLiteral("close"); }

    QStringList calls;
    QString title;

private:
    QWidget *m_widget;
};

} // namespace dashboard_test
