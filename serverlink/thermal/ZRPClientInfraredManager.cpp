#include "serverlink/thermal/ZRPClientInfraredManager.h"

#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>

ZRPClientInfraredManager *ZRPClientInfraredManager::instance()
{
    static ZRPClientInfraredManager *const s_instance = new ZRPClientInfraredManager();
    return s_instance;
}

ZRPClientInfraredManager::ZRPClientInfraredManager(QObject *parent)
    : CuZRPClientManager(parent)
{
}

bool ZRPClientInfraredManager::getThermalAreaInfo(ParlexGetThermalAreaInfoRequestMessage &request,
                                                  ParlexGetThermalAreaInfoResponseMessage &response)
{
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qDebug() << "ZRPClientInfraredManager::getThermalAreaInfo failed! " << getErrorString();
        return false;
    }
    return true;
}

bool ZRPClientInfraredManager::getThermalAreaTemperature(
        ParlexGetThermalAreaTemperatureRequestMessage &request,
        ParlexGetThermalAreaTemperatureResponseMessage &response)
{
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qDebug() << "ZRPClientInfraredManager::getThermalAreaTemperature failed! "
                 << getErrorString();
        return false;
    }
    return true;
}

long ZRPClientInfraredManager::getThermalTemperatureAsync(ParlexRequestMessage &request,
                                                          QObject *receiver)
{
    return sendAsyncMessage(request, receiver, 0);
}

#include "moc_ZRPClientInfraredManager.cpp"
