#pragma once

#include "platform/parlex/generated/ParlexStatistics.h"
#include "serverlink/CuZRPClientManager.h"

// The statistics requests of the chart pages and the dashboard: each operation sends the
// caller's filled request over the platform login and waits for the answer, which the SDK
// writes into the caller's response. True on result code 0; otherwise the code stays as the
// manager's last result and one line is logged. Holds no state and no lock: the SDK runs the
// event loop while it waits, so a slot of the caller may run in the middle. GUI thread.
class ZRPClientStatisticsManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    static ZRPClientStatisticsManager *instance();
    bool getAlarmStatisticsOfDevice(ParlexGetAlarmStatisticsOfDeviceRequestMessage &request,
                                    ParlexGetAlarmStatisticsOfDeviceResponseMessage &response);
    bool getAlarmStatisticsOfDevices(ParlexGetAlarmStatisticsOfDevicesRequestMessage &request,
                                     ParlexGetAlarmStatisticsOfDevicesResponseMessage &response);
    bool getAlarmStatisticsOfOrga(ParlexGetAlarmStatisticsOfOrgaRequestMessage &request,
                                  ParlexGetAlarmStatisticsOfOrgaResponseMessage &response);
    bool getAlarmStatisticsOfOrgas(ParlexGetAlarmStatisticsOfOrgasRequestMessage &request,
                                   ParlexGetAlarmStatisticsOfOrgasResponseMessage &response);
    bool getIntegratedMonitoringDataOfOrga(
            ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage &request,
            ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage &response);
    bool getOnlineStatisticsOfDevice(ParlexGetOnlineStatisticsOfDeviceRequestMessage &request,
                                     ParlexGetOnlineStatisticsOfDeviceResponseMessage &response);
    bool getOnlineStatisticsOfDevices(ParlexGetOnlineStatisticsOfDevicesRequestMessage &request,
                                      ParlexGetOnlineStatisticsOfDevicesResponseMessage &response);
    bool getOnlineStatisticsOfOrga(ParlexGetOnlineStatisticsOfOrgaRequestMessage &request,
                                   ParlexGetOnlineStatisticsOfOrgaResponseMessage &response);
    bool getOnlineStatisticsOfOrgas(ParlexGetOnlineStatisticsOfOrgasRequestMessage &request,
                                    ParlexGetOnlineStatisticsOfOrgasResponseMessage &response);
    bool getSnapDetailSamples(ParlexGetSnapDetailSamplesRequestMessage &request,
                              ParlexGetSnapDetailSamplesResponseMessage &response);
    bool getSnapSamplesResource(ParlexGetSnapSamplesRequestMessage &request,
                                ParlexGetSnapSamplesResponseMessage &response);
    bool getTempAlarmHandleStatistics(
            ParlexGetTempAlarmHandleStatisticsOfOrgaRequestMessage &request,
            ParlexGetTempAlarmHandleStatisticsOfOrgaResponseMessage &response);
    bool getTempStatisticsDistributionOfGroups(
            ParlexGetTempStatisticsDistributionOfGroupsRequestMessage &request,
            ParlexGetTempStatisticsDistributionOfGroupsResponseMessage &response);
    bool getTemperatureOfDevice(
            ParlexGetTempStatisticsDistributionOfOrgasRequestMessage &request,
            ParlexGetTempStatisticsDistributionOfOrgasResponseMessage &response);
    bool getTemperatureStatisticsOfGroup(
            ParlexGetTemperatureStatisticsOfGroupRequestMessage &request,
            ParlexGetTemperatureStatisticsOfGroupResponseMessage &response);
    bool getTemperatureStatisticsOfPerson(
            ParlexGetTemperatureStatisticsOfPersonRequestMessage &request,
            ParlexGetTemperatureStatisticsOfPersonResponseMessage &response);
    bool getTemperatureStatisticsOfGroups(
            ParlexGetTemperatureStatisticsOfGroupsRequestMessage &request,
            ParlexGetTemperatureStatisticsOfGroupsResponseMessage &response);
    bool getTemperatureStatisticsOfGroups(
            ParlexGetTemperatureStatisticsOfPersonsRequestMessage &request,
            ParlexGetTemperatureStatisticsOfPersonsResponseMessage &response);
    bool getTrafficsStatisticsOfOrga(ParlexGetSnapDetailSamplesOfOrgaRequestMessage &request,
                                     ParlexGetSnapDetailSamplesOfOrgaResponseMessage &response);
    bool getTrafficsStatisticsOfOrgas(ParlexGetSnapDetailSamplesOfOrgasRequestMessage &request,
                                      ParlexGetSnapDetailSamplesOfOrgasResponseMessage &response);

private:
    explicit ZRPClientStatisticsManager(QObject *parent = nullptr);
    /// Sends, keeps the code, logs `callText` with the code on every call when given, and
    /// `failureText` with the code's text on failure.
    template<class Request, class Response>
    bool send(Request &request, Response &response, const char *failureText, const char *callText);
};
