#pragma once

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/zrp/ZrpTypes.h"
#include "serverlink/CuZRPClientManager.h"

#include <functional>
#include <vector>
#include <QMap>
#include <QMutex>

// Requests of devices and channels: add, modify, delete and list devices, the user's channels,
// the channels of a new device given to the operator's role with the default comparison
// strategies of face and plate cameras, the servers of the domains, the connection test and
// the LAN discovery through the platform (found devices buffered until the dialog takes them).
class CuZRPClientDeviceManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    static CuZRPClientDeviceManager *instance();

    bool addDevice(ParlexDevice &device);
    bool updateDevice(ParlexDevice &device);
    bool deleteDevices(const std::vector<int> &ids);
    /// A filter below 0 (the pages pass kNoFilter) and an empty name select everything.
    bool getDevices(int pageNumber, int pageSize, int deviceType, int state, const QString &name,
                    std::vector<ParlexDevice> *out);
    bool getDevicesOfUser(int pageNumber, int pageSize, int userId, std::vector<ParlexDevice> *out);
    bool getDevicesOfOrga(int pageNumber, int pageSize, int orgaId, std::vector<ParlexDevice> *out,
                          bool includeSubOrgas);
    void changeChannelInfo(const ParlexChannel &channel);
    void notifyDeviceChanged(const ParlexDevice &device);

    bool updateChannel(ParlexModifyChannelRequestMessage &request);
    bool getUserChannel(ParlexGetUserChannelRequestMessage request,
                        ParlexGetUserChannelResponseMessage *response);
    /// Always true; the reply (or a time-out after 90 s) reaches the caller's callback. A
    /// request the SDK refuses calls the callback at once with the code and no response.
    bool getUserChannelAsync(ParlexGetUserChannelRequestMessage request,
                             ZRP_AsyncMessageCallBackFun callback, void *user);
    /// Organization id -> "online/total" over the client's cached devices.
    void getOrgaOnlineCounts(QMap<int, QString> &out);
    static void countOnlineByOrga(const std::vector<ParlexDevice> &devices,
                                  QMap<int, QString> &out);

    bool addDevForRole(int deviceId);
    void newAddFaceCompArchives(int deviceId);
    void newAddPlateCompArchives(int deviceId);

    bool getServNameMap(QMap<int, QString> &out);
    bool getCurIAUList(std::vector<ParlexServer> &out);
    /// The face-analysis servers of the domain whose central server has the uid cmuId.
    static bool pickCurIAUList(const ParlexGetDomainServerResponseMessage &domains,
                               const QString &cmuId, std::vector<ParlexServer> &out);

    bool testDeviceConnect(ParlexDevice &device);
    /// Empties the found-device buffer, then starts a new search.
    bool startSearch(const QString &user, const QString &password, const QString &startIp,
                     const QString &endIp);
    /// Deliveries that arrive after the stop are dropped.
    bool stopSearch();
    static int doRecvDevice(long handle, std::vector<ParlexSearchDeviceInfo *> *found, void *user);
    void takeFoundDevices(std::vector<ParlexSearchDeviceInfo> &out);

    /// Licence-plate library ids the face-analysis manager holds; set by it at start-up
    /// (until then a plate camera's strategies name no library).
    using PlateLibrarySource = std::function<std::vector<int>()>;
    static void setPlateLibrarySource(PlateLibrarySource source);

    static constexpr int kNoFilter = -99999;
    static constexpr int kAsyncChannelTimeoutSec = 90;

private:
    CuZRPClientDeviceManager();
    bool readDomainServers(ParlexGetDomainServerResponseMessage &response);
    bool readPersonGroupIds(int roleId, int userId, std::vector<int> &ids);
    void copyPaging(int pageNumber, int pageCount, int pageSize, int totalCount);
    // Sends one device-list request and keeps its paging (and, withCounts, the online counts).
    bool requestDevices(ParlexGetDeviceRequestMessage &request, std::vector<ParlexDevice> *out,
                        bool withCounts);
    void sendDefaultStrategies(const QString &channelUid, const std::vector<int> &libraries,
                               bool plate, int deviceType);

    std::vector<ParlexSearchDeviceInfo> m_foundDevices;
    QMutex m_foundMutex;
    bool m_bSearching = true; ///< false from a stop to the next start: deliveries dropped
};
