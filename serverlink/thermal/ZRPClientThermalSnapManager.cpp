#include "serverlink/thermal/ZRPClientThermalSnapManager.h"

#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>

ZRPClientThermalSnapManager *ZRPClientThermalSnapManager::instance()
{
    static ZRPClientThermalSnapManager *const s_instance = new ZRPClientThermalSnapManager();
    return s_instance;
}

ZRPClientThermalSnapManager::ZRPClientThermalSnapManager(QObject *parent)
    : CuZRPClientManager(parent)
{
}

int ZRPClientThermalSnapManager::send(ParlexRequestMessage &request,
                                      ParlexResponseMessage &response, const char *what)
{
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0)
        qWarning().nospace() << "ZRPClientThermalSnapManager::" << what
                             << " failed, nRet = " << m_nLastErrorCode;
    return m_nLastErrorCode;
}

int ZRPClientThermalSnapManager::addThermalSnapInfo(const ST_MSGThermalStrategyParamsInfo &info)
{
    ParlexAddThermalStrategyRequestMessage request;
    request.setThermalStrategyParamsInfo(info);
    ParlexAddThermalStrategyResponseMessage response;
    return send(request, response, "addThermalSnapInfo");
}

int ZRPClientThermalSnapManager::modifyThermalSnapInfo(const ST_MSGThermalStrategyParamsInfo &info)
{
    ParlexSetThermalStrategyRequestMessage request;
    request.setThermalStrategyParamsInfo(info);
    ParlexSetThermalStrategyResponseMessage response;
    return send(request, response, "modifyThermalSnapInfo");
}

int ZRPClientThermalSnapManager::queryThermalSnapInfo(
        const std::string &channelUid, std::vector<ST_MSGThermalStrategyParamsInfo> &out)
{
    ParlexGetThermalStrategyRequestMessage request;
    request.setChannelUID(channelUid);
    ParlexGetThermalStrategyResponseMessage response;
    const int code = send(request, response, "queryThermalSnapInfo");
    if (code == 0)
        out = response.strategy_list;
    return code;
}

bool ZRPClientThermalSnapManager::queryThermalSnapInfo(ParlexRequestMessage &request,
                                                       ParlexResponseMessage &response)
{
    return send(request, response, "queryThermalSnapInfo") == 0;
}

#include "moc_ZRPClientThermalSnapManager.cpp"
