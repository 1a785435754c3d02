#include "serverlink/statistics/ZRPClientStatisticsManager.h"

#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>

ZRPClientStatisticsManager *ZRPClientStatisticsManager::instance()
{
    static ZRPClientStatisticsManager *const s_instance = new ZRPClientStatisticsManager();
    return s_instance;
}

ZRPClientStatisticsManager::ZRPClientStatisticsManager(QObject *parent)
    : CuZRPClientManager(parent)
{
}

template<class Request, class Response>
bool ZRPClientStatisticsManager::send(Request &request, Response &response, const char *failureText,
                                      const char *callText)
{
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (callText)
        qDebug().noquote() << callText << m_nLastErrorCode;
    if (m_nLastErrorCode == 0)
        return true;
    qDebug().noquote() << QString::fromLatin1(failureText) + getErrorString();
    return false;
}

bool ZRPClientStatisticsManager::getAlarmStatisticsOfDevice(
        ParlexGetAlarmStatisticsOfDeviceRequestMessage &request,
        ParlexGetAlarmStatisticsOfDeviceResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getAlarmStatisticsOfDevice failed! ", nullptr);
}

bool ZRPClientStatisticsManager::getAlarmStatisticsOfDevices(
        ParlexGetAlarmStatisticsOfDevicesRequestMessage &request,
        ParlexGetAlarmStatisticsOfDevicesResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getAlarmStatisticsOfDevices failed! ", nullptr);
}

bool ZRPClientStatisticsManager::getAlarmStatisticsOfOrga(
        ParlexGetAlarmStatisticsOfOrgaRequestMessage &request,
        ParlexGetAlarmStatisticsOfOrgaResponseMessage &response)
{
    return send(request, response, "ZRPClientStatisticsManager::getAlarmStatisticsOfOrga failed! ",
                nullptr);
}

bool ZRPClientStatisticsManager::getAlarmStatisticsOfOrgas(
        ParlexGetAlarmStatisticsOfOrgasRequestMessage &request,
        ParlexGetAlarmStatisticsOfOrgasResponseMessage &response)
{
    return send(request, response, "ZRPClientStatisticsManager::getAlarmStatisticsOfOrgas failed! ",
                nullptr);
}

bool ZRPClientStatisticsManager::getIntegratedMonitoringDataOfOrga(
        ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage &request,
        ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getIntegratedMonitoringDataOfOrga failed! ", nullptr);
}

bool ZRPClientStatisticsManager::getOnlineStatisticsOfDevice(
        ParlexGetOnlineStatisticsOfDeviceRequestMessage &request,
        ParlexGetOnlineStatisticsOfDeviceResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getGetOnlineStatisticsOfDevice failed! ",
                "ZRPClientStatisticsManager::getOnlineStatisticsOfDevice");
}

bool ZRPClientStatisticsManager::getOnlineStatisticsOfDevices(
        ParlexGetOnlineStatisticsOfDevicesRequestMessage &request,
        ParlexGetOnlineStatisticsOfDevicesResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getGetOnlineStatisticsOfDevices failed! ", nullptr);
}

bool ZRPClientStatisticsManager::getOnlineStatisticsOfOrga(
        ParlexGetOnlineStatisticsOfOrgaRequestMessage &request,
        ParlexGetOnlineStatisticsOfOrgaResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getGetOnlineStatisticsOfOrga failed! ", nullptr);
}

bool ZRPClientStatisticsManager::getOnlineStatisticsOfOrgas(
        ParlexGetOnlineStatisticsOfOrgasRequestMessage &request,
        ParlexGetOnlineStatisticsOfOrgasResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getGetOnlineStatisticsOfOrgas failed! ", nullptr);
}

bool ZRPClientStatisticsManager::getSnapDetailSamples(
        ParlexGetSnapDetailSamplesRequestMessage &request,
        ParlexGetSnapDetailSamplesResponseMessage &response)
{
    return send(request, response, "ZRPClientStatisticsManager::getSnapDetailSamples failed! ",
                nullptr);
}

bool ZRPClientStatisticsManager::getSnapSamplesResource(
        ParlexGetSnapSamplesRequestMessage &request, ParlexGetSnapSamplesResponseMessage &response)
{
    return send(request, response, "ZRPClientStatisticsManager::getSnapSamplesResource failed! ",
                nullptr);
}

bool ZRPClientStatisticsManager::getTempAlarmHandleStatistics(
        ParlexGetTempAlarmHandleStatisticsOfOrgaRequestMessage &request,
        ParlexGetTempAlarmHandleStatisticsOfOrgaResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getTempAlarmHandleStatistics failed! ", nullptr);
}

bool ZRPClientStatisticsManager::getTempStatisticsDistributionOfGroups(
        ParlexGetTempStatisticsDistributionOfGroupsRequestMessage &request,
        ParlexGetTempStatisticsDistributionOfGroupsResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getTempStatisticsDistributionOfGroups failed! ",
                nullptr);
}

bool ZRPClientStatisticsManager::getTemperatureOfDevice(
        ParlexGetTempStatisticsDistributionOfOrgasRequestMessage &request,
        ParlexGetTempStatisticsDistributionOfOrgasResponseMessage &response)
{
    return send(request, response, "ZRPClientStatisticsManager::getTemperatureOfDevice failed! ",
                "ZRPClientStatisticsManager::getTemperatureOfDevice");
}

bool ZRPClientStatisticsManager::getTemperatureStatisticsOfGroup(
        ParlexGetTemperatureStatisticsOfGroupRequestMessage &request,
        ParlexGetTemperatureStatisticsOfGroupResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getTemperatureStatisticsOfGroup failed! ", nullptr);
}

bool ZRPClientStatisticsManager::getTemperatureStatisticsOfPerson(
        ParlexGetTemperatureStatisticsOfPersonRequestMessage &request,
        ParlexGetTemperatureStatisticsOfPersonResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getTemperatureStatisticsOfPerson failed! ", nullptr);
}

bool ZRPClientStatisticsManager::getTemperatureStatisticsOfGroups(
        ParlexGetTemperatureStatisticsOfGroupsRequestMessage &request,
        ParlexGetTemperatureStatisticsOfGroupsResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getTemperatureStatisticsOfGroups failed! ", nullptr);
}

bool ZRPClientStatisticsManager::getTemperatureStatisticsOfGroups(
        ParlexGetTemperatureStatisticsOfPersonsRequestMessage &request,
        ParlexGetTemperatureStatisticsOfPersonsResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getTemperatureStatisticsOfGroups failed! ", nullptr);
}

bool ZRPClientStatisticsManager::getTrafficsStatisticsOfOrga(
        ParlexGetSnapDetailSamplesOfOrgaRequestMessage &request,
        ParlexGetSnapDetailSamplesOfOrgaResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getTrafficsStatisticsOfOrga failed! ", nullptr);
}

bool ZRPClientStatisticsManager::getTrafficsStatisticsOfOrgas(
        ParlexGetSnapDetailSamplesOfOrgasRequestMessage &request,
        ParlexGetSnapDetailSamplesOfOrgasResponseMessage &response)
{
    return send(request, response,
                "ZRPClientStatisticsManager::getTrafficsStatisticsOfOrgas failed! ", nullptr);
}
