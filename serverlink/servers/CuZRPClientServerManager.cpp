#include "serverlink/servers/CuZRPClientServerManager.h"

#include "platform/zrp/ZrpSdk.h"

#include <QDebug>

CuZRPClientServerManager *CuZRPClientServerManager::instance()
{
    static CuZRPClientServerManager *const s_instance = new CuZRPClientServerManager();
    return s_instance;
}

CuZRPClientServerManager::CuZRPClientServerManager(QObject *parent)
    : CuZRPClientManager(parent)
{
    ZrpClient *client = ZrpClient::instance();
    connect(client, &ZrpClient::signalBackupDatabaseNotifyReceived, this,
            &CuZRPClientServerManager::slotBackupDatabaseNotifyReceived);
    connect(client, &ZrpClient::signalRestoreDatabaseNotifyReceived, this,
            &CuZRPClientServerManager::slotRestoreDatabaseNotifyReceived);
    connect(client, &ZrpClient::signalDeviceUpgradeNotifyReceived, this,
            &CuZRPClientServerManager::slotDeviceUpgradeNotifyReceived);
}

void CuZRPClientServerManager::takePaging(int pageNumber, int pageCount, int pageSize,
                                          int totalCount)
{
    m_pageInfo.pageNumber = qMax(0, pageNumber);
    m_pageInfo.pageCount = qMax(0, pageCount);
    m_pageInfo.pageSize = qMax(0, pageSize);
    m_pageInfo.totalCount = qMax(0, totalCount);
}

bool CuZRPClientServerManager::getDomainServer(ParlexGetDomainServerRequestMessage &request,
                                               std::vector<ParlexDomain> &domains,
                                               std::map<int, std::vector<ParlexServer>> &servers)
{
    ParlexGetDomainServerResponseMessage response;
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qWarning() << "CuZRPClientServerManager::getDomainServer error " << m_nLastErrorCode;
        return false;
    }
    servers.clear();
    domains = response.domains;
    for (const ParlexDomain &domain : domains)
        servers[domain.get_id()] = response.getServerList(domain.get_id());
    return true;
}

bool CuZRPClientServerManager::getMDURelayInfo(ParlexGetMDURelayInfoRequestMessage &request,
                                               std::vector<ParlexRelay> &relays)
{
    ParlexGetMDURelayInfoResponseMessage response;
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0)
        return false;
    relays = response.getRelayList();
    takePaging(response.page_number, response.page_count, response.page_size, response.total_count);
    return true;
}

bool CuZRPClientServerManager::getCMUOnlineDevices(ParlexGetCMUOnlineDevicesRequestMessage &request,
                                                   std::vector<ParlexOnlineDevice> &devices)
{
    ParlexGetCMUOnlineDevicesResponseMessage response;
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0)
        return false;
    devices = response.getDeviceList();
    takePaging(response.page_number, response.page_count, response.page_size, response.total_count);
    return true;
}

bool CuZRPClientServerManager::getCMUOnlineUsers(ParlexGetCMUOnlineUsersRequestMessage &request,
                                                 std::vector<ParlexOnlineUser> &users)
{
    ParlexGetCMUOnlineUsersResponseMessage response;
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0)
        return false;
    users = response.getUserList();
    takePaging(response.page_number, response.page_count, response.page_size, response.total_count);
    return true;
}

bool CuZRPClientServerManager::sendRequest(ParlexRequestMessage &request,
                                           ParlexResponseMessage &response)
{
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    return m_nLastErrorCode == 0;
}

bool CuZRPClientServerManager::getServPayload(ParlexGetServerPayloadRequestMessage &request,
                                              ParlexGetServerPayloadResponseMessage &response)
{
    return sendRequest(request, response);
}

void CuZRPClientServerManager::slotBackupDatabaseNotifyReceived(int process)
{
    emit signalBackupProcessChanged(process);
}

void CuZRPClientServerManager::slotRestoreDatabaseNotifyReceived(int process)
{
    emit signalRestoreProcessChanged(process);
}

void CuZRPClientServerManager::slotDeviceUpgradeNotifyReceived(ST_MSGDevUpdateProgressList list)
{
    emit signalDeviceUpgradeProcessChanged(list);
}

#include "moc_CuZRPClientServerManager.cpp"
