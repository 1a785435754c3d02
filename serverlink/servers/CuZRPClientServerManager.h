#pragma once

#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "serverlink/CuZRPClientManager.h"
#include "serverlink/ZrpClient.h"

#include <map>
#include <vector>

// The platform's domains with their servers, the media relay list and the online devices and
// users of the central server; relays the server's backup, restore and device-upgrade progress
// from the client connection to the system-management dialogs. GUI thread.
class CuZRPClientServerManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    static CuZRPClientServerManager *instance();

    bool getDomainServer(ParlexGetDomainServerRequestMessage &request,
                         std::vector<ParlexDomain> &domains,
                         std::map<int, std::vector<ParlexServer>> &servers);
    bool getMDURelayInfo(ParlexGetMDURelayInfoRequestMessage &request,
                         std::vector<ParlexRelay> &relays);
    bool getCMUOnlineDevices(ParlexGetCMUOnlineDevicesRequestMessage &request,
                             std::vector<ParlexOnlineDevice> &devices);
    bool getCMUOnlineUsers(ParlexGetCMUOnlineUsersRequestMessage &request,
                           std::vector<ParlexOnlineUser> &users);
    // Sends the request and fills the response; true when the result code is 0.
    bool sendRequest(ParlexRequestMessage &request, ParlexResponseMessage &response);
    bool getServPayload(ParlexGetServerPayloadRequestMessage &request,
                        ParlexGetServerPayloadResponseMessage &response);
    // As sendRequest; on success also keeps the answer's paging counters.
    template<class PagedResponse>
    bool sendPagedQuery(ParlexRequestMessage &request, PagedResponse &response)
    {
        if (!sendRequest(request, response))
            return false;
        takePaging(response.page_number, response.page_count, response.page_size,
                   response.total_count);
        return true;
    }

public slots:
    void slotBackupDatabaseNotifyReceived(int process);
    void slotRestoreDatabaseNotifyReceived(int process);
    void slotDeviceUpgradeNotifyReceived(ST_MSGDevUpdateProgressList list);

signals:
    void signalBackupProcessChanged(int process);
    void signalRestoreProcessChanged(int process);
    void signalDeviceUpgradeProcessChanged(ST_MSGDevUpdateProgressList list);

private:
    explicit CuZRPClientServerManager(QObject *parent = nullptr);
    void takePaging(int pageNumber, int pageCount, int pageSize, int totalCount);
};
