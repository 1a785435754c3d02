#include "serverlink/thermal/ZRPClientThermalHistoryManager.h"

#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"

ZRPClientThermalHistoryManager *ZRPClientThermalHistoryManager::instance()
{
    static ZRPClientThermalHistoryManager *const s_instance = new ZRPClientThermalHistoryManager();
    return s_instance;
}

ZRPClientThermalHistoryManager::ZRPClientThermalHistoryManager(QObject *parent)
    : CuZRPClientManager(parent)
{
}

bool ZRPClientThermalHistoryManager::getThermalAreaNames(
        ParlexGetThermalAreaInfoRequestMessage &request, QMap<int, QString> &names)
{
    names.clear();
    ParlexGetThermalAreaInfoResponseMessage response;
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0)
        return false;
    for (const ParlexThermalTemperatureParam &group : response.getRuleGroups())
        for (const ThermalAreaRule &rule : group.get_rules())
            names.insert(rule.get_id(), QString::fromStdString(rule.get_name()));
    return true;
}

bool ZRPClientThermalHistoryManager::getHistoryAreaTemperature(
        ParlexGetThermalHistoryAreaTemperatureRequestMessage &request,
        std::vector<ST_ThermalHistoryAreaTemperatureHistoryRecord> &history)
{
    ParlexGetThermalHistoryAreaTemperatureResponseMessage response;
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0)
        return false;
    history = response.history_record;
    m_pageInfo.pageNumber = qMax(0, response.page_number);
    m_pageInfo.pageCount = qMax(0, response.page_count);
    m_pageInfo.pageSize = qMax(0, response.page_size);
    m_pageInfo.totalCount = qMax(0, response.total_count);
    return true;
}

#include "moc_ZRPClientThermalHistoryManager.cpp"
