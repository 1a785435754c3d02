#pragma once

#include "platform/parlex/generated/ParlexAttendance.h"
#include "platform/parlex/generated/ParlexStatistics.h"

#include <QString>

// Where the dashboard's refresh cycle gets its figures: the statistics requests and the
// attendance figures of groups. The platform's by default; tests put a fake in its place.
class DashboardSource
{
public:
    virtual ~DashboardSource() = default;

    virtual bool getIntegratedMonitoringDataOfOrga(
            ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage &request,
            ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage &response);
    virtual bool getAlarmStatisticsOfOrga(ParlexGetAlarmStatisticsOfOrgaRequestMessage &request,
                                          ParlexGetAlarmStatisticsOfOrgaResponseMessage &response);
    virtual bool getTrafficsStatisticsOfOrga(
            ParlexGetSnapDetailSamplesOfOrgaRequestMessage &request,
            ParlexGetSnapDetailSamplesOfOrgaResponseMessage &response);
    virtual bool getAttendanceInfoStatisticsOfAttendanceGroup(
            ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage &request,
            ParlexGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage &response);
    /// Translated text of the last failure of the statistics requests, resp. of the attendance
    /// request.
    virtual QString statisticsError() const;
    virtual QString attendanceError() const;
    /// The logged-in user.
    virtual int userId() const;

    static DashboardSource *platform();
};
