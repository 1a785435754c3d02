#include "pages/dashboard/monitoring/DashboardSource.h"

#include "serverlink/ZrpClient.h"
#include "serverlink/statistics/ZRPClientStatisticsManager.h"

bool DashboardSource::getIntegratedMonitoringDataOfOrga(
        ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage &request,
        ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage &response)
{
    return ZRPClientStatisticsManager::instance()->getIntegratedMonitoringDataOfOrga(request,
                                                                                     response);
}

bool DashboardSource::getAlarmStatisticsOfOrga(
        ParlexGetAlarmStatisticsOfOrgaRequestMessage &request,
        ParlexGetAlarmStatisticsOfOrgaResponseMessage &response)
{
    return ZRPClientStatisticsManager::instance()->getAlarmStatisticsOfOrga(request, response);
}

bool DashboardSource::getTrafficsStatisticsOfOrga(
        ParlexGetSnapDetailSamplesOfOrgaRequestMessage &request,
        ParlexGetSnapDetailSamplesOfOrgaResponseMessage &response)
{
    return ZRPClientStatisticsManager::instance()->getTrafficsStatisticsOfOrga(request, response);
}

bool DashboardSource::getAttendanceInfoStatisticsOfAttendanceGroup(
        ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage &request,
        ParlexGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage &response)
{
    // Sent over the platform login like every request of the dashboard; the attendance
    // request manager's operation of the same name does the same.
    return ZRPClientStatisticsManager::instance()->sendsyncMessage(request, response);
}

QString DashboardSource::statisticsError() const
{
    return ZRPClientStatisticsManager::instance()->getErrorString();
}

QString DashboardSource::attendanceError() const
{
    return ZRPClientStatisticsManager::instance()->getErrorString();
}

int DashboardSource::userId() const
{
    return int(ZrpClient::instance()->getUserId());
}

DashboardSource *DashboardSource::platform()
{
    static DashboardSource source;
    return &source;
}
