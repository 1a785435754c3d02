/*
 * Sends device, channel, role, compare-strategy and server requests on ZrpClient's login handle
 * and, once a device or channel change has succeeded, brings ZrpClient's own records into step.
 * Requests made directly through the SDK mostly leave their code in m_nLastErrorCode, and the list
 * reads also fill m_pageInfo for the pager. A new device is set up in steps: addDevice must come
 * first, because addDevForRole and the two newAdd calls look its channels up in ZrpClient by
 * device id. Discovery runs apart from this: the SDK delivers devices to doRecvDevice, which
 * stores them under m_foundMutex until takeFoundDevices collects them.
 */
#include "serverlink/devices/CuZRPClientDeviceManager.h"

#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"

#include <algorithm>
#include <QDebug>
#include <QMutexLocker>

namespace {

// Holds the one source function in a local static, built on first use, so it can be set before the
// manager exists. It starts as an empty function, which newAddPlateCompArchives tests for before
// calling it.
CuZRPClientDeviceManager::PlateLibrarySource &plateLibrarySource()
{
    static CuZRPClientDeviceManager::PlateLibrarySource source;
    return source;
}

constexpr int kServerTypeCmu = 2;
constexpr int kServerTypeIau = 5;
constexpr int kDeviceTypeFaceCapture14 = 14;
constexpr int kRolePageSize = 100;

} // namespace

// The object is never deleted, so the pointer that startSearch hands to the SDK as callback
// context stays valid for the life of the process.
CuZRPClientDeviceManager *CuZRPClientDeviceManager::instance()
{
    static CuZRPClientDeviceManager *manager = new CuZRPClientDeviceManager();
    return manager;
}

CuZRPClientDeviceManager::CuZRPClientDeviceManager()
    : CuZRPClientManager(nullptr)
{
}

// Replaces the earlier source; an empty function takes it away, and plate strategies are then sent
// with an empty library list.
void CuZRPClientDeviceManager::setPlateLibrarySource(PlateLibrarySource source)
{
    plateLibrarySource() = std::move(source);
}

// Stores the paging of a successful answer; a negative total, such as -1, becomes 0. The online
// and offline counts are left as they were, so both callers set them right afterwards.
void CuZRPClientDeviceManager::copyPaging(int pageNumber, int pageCount, int pageSize,
                                          int totalCount)
{
    m_pageInfo.pageNumber = pageNumber;
    m_pageInfo.pageCount = pageCount;
    m_pageInfo.pageSize = pageSize;
    m_pageInfo.totalCount = std::max(0, totalCount);
}

// ---------------------------------------------------------------- devices

bool CuZRPClientDeviceManager::addDevice(ParlexDevice &device)
{
    // The platform answers per address, so the id is looked up by the device's IP. A call result
    // of 0 is not enough: a negative id is a refusal too and becomes the last error code, so the
    // caller finds the reason in the same place either way. The passed device is changed as well,
    // getting its new id on success or the platform's type on a type clash.
    ParlexAddDeviceRequestMessage request;
    request.deviceInfo().addDevice(device);
    ParlexAddDeviceResponseMessage response;
    m_nLastErrorCode = ZRP_AddDevice(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qWarning() << "add device error " << m_nLastErrorCode;
        return false;
    }
    const int id = response.getID(device.get_device_ip());
    if (id < 0) {
        if (id == PARLEX_RESULT_DEVICE_TYPE_CLASH) {
            // The platform knows that address under another type: the dialog shows both.
            device.set_device_type_id(response.getDevType(device.get_device_ip()));
        }
        qWarning() << "add device failed " << id;
        m_nLastErrorCode = id;
        return false;
    }
    qDebug() << "add device ok " << id;
    device.set_id(id);
    // The platform's device-changed notification may have brought the device in already.
    if (!ZrpClient::instance()->getDevicesById(id))
        ZrpClient::instance()->addDeviceToCurUser(
                device, response.getDeviceChannelPrivilege().GetChannel(id));
    return true;
}

// ZrpClient's record is changed only after the platform has accepted the new values, so a failed
// request leaves the local list as it was.
bool CuZRPClientDeviceManager::updateDevice(ParlexDevice &device)
{
    ParlexModifyDeviceRequestMessage request;
    request.setDevice(device);
    ParlexModifyDeviceResponseMessage response;
    m_nLastErrorCode =
            ZRP_ModifyDevice(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qWarning() << "updateDevice falied!" << m_nLastErrorCode;
        return false;
    }
    ZrpClient::instance()->modifyDeviceOfCurUser(device);
    return true;
}

// One request carries the whole list of ids, and they leave ZrpClient's list together once that
// request has succeeded.
bool CuZRPClientDeviceManager::deleteDevices(const std::vector<int> &ids)
{
    ParlexDelDeviceRequestMessage request;
    for (int id : ids)
        request.addID(id);
    ParlexDelDeviceResponseMessage response;
    m_nLastErrorCode =
            ZRP_DeleteDevice(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qWarning() << "delete device error" << m_nLastErrorCode;
        return false;
    }
    qDebug() << "delete device ok ";
    ZrpClient::instance()->removeDevicesFromCurUser(ids);
    return true;
}

// Reads a page of the logged-in user's devices. A negative deviceType or state is sent as -1,
// while 0 goes out as a real value, so callers that want no filter must pass a negative number. An
// empty name is not set on the request at all.
bool CuZRPClientDeviceManager::getDevices(int pageNumber, int pageSize, int deviceType, int state,
                                          const QString &name, std::vector<ParlexDevice> *out)
{
    ParlexGetDeviceRequestMessage request;
    request.setUserID(int(ZrpClient::instance()->getUserId()));
    request.page_number = pageNumber;
    request.page_size = pageSize;
    if (!name.isEmpty())
        request.setDeviceName(name.toStdString());
    request.device_type = deviceType >= 0 ? deviceType : -1;
    request.state = state >= 0 ? state : -1;
    return requestDevices(request, out, true);
}

// Unlike getDevices, this takes the user id from the caller, so the devices of another account can
// be listed; type and state are fixed at -1.
bool CuZRPClientDeviceManager::getDevicesOfUser(int pageNumber, int pageSize, int userId,
                                                std::vector<ParlexDevice> *out)
{
    ParlexGetDeviceRequestMessage request;
    request.setUserID(userId);
    request.page_number = pageNumber;
    request.page_size = pageSize;
    request.device_type = -1;
    request.state = -1;
    return requestDevices(request, out, true);
}

// Passes withCounts as false, so m_pageInfo shows 0 online and 0 offline after this read, whatever
// an earlier one left there.
bool CuZRPClientDeviceManager::getDevicesOfOrga(int pageNumber, int pageSize, int orgaId,
                                                std::vector<ParlexDevice> *out,
                                                bool includeSubOrgas)
{
    ParlexGetDeviceRequestMessage request;
    request.setUserID(int(ZrpClient::instance()->getUserId()));
    request.page_number = pageNumber;
    request.page_size = pageSize;
    request.device_type = -1;
    request.state = -1;
    request.organization_id = orgaId;
    request.include_sub_organizations = includeSubOrgas;
    return requestDevices(request, out, false);
}

// Shared end of the three device reads. On failure it returns before touching `out` or m_pageInfo,
// so the caller keeps the previous page and its paging. On success `out` is replaced, not appended
// to; a null `out` is allowed and then just the paging and counts are refreshed.
bool CuZRPClientDeviceManager::requestDevices(ParlexGetDeviceRequestMessage &request,
                                              std::vector<ParlexDevice> *out, bool withCounts)
{
    ParlexGetDeviceResponseMessage response;
    m_nLastErrorCode = ZRP_GetDevice(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qWarning() << "ZRP_GetDevice failed! " << m_nLastErrorCode;
        return false;
    }
    if (out)
        *out = response.getDeviceInfo().getDevice();
    copyPaging(response.page_number, response.page_count, response.page_size, response.total_count);
    // Only the user's whole list carries the online and offline counts.
    m_pageInfo.onlineCount = withCounts ? std::max(0, response.online_count) : 0;
    m_pageInfo.offlineCount = withCounts ? std::max(0, response.offline_count) : 0;
    return true;
}

void CuZRPClientDeviceManager::changeChannelInfo(const ParlexChannel &channel)
{
    ZrpClient::instance()->changeChannelInfo(&channel);
}

void CuZRPClientDeviceManager::notifyDeviceChanged(const ParlexDevice &device)
{
    ZrpClient::instance()->notifyDeviceChanged(device);
}

// ---------------------------------------------------------------- channels

bool CuZRPClientDeviceManager::updateChannel(ParlexModifyChannelRequestMessage &request)
{
    ParlexModifyChannelResponseMessage response;
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qCritical() << "updateChannel falied!" << m_nLastErrorCode;
        return false;
    }
    // The map id, the two points and the position are copied to ZrpClient's channel through the
    // returned pointer. A channel that ZrpClient does not know is skipped, and the call still
    // succeeds because the platform has taken the change.
    if (ParlexChannel *channel = ZrpClient::instance()->getChannelById(request.channel_id)) {
        channel->set_map_id(request.map_id);
        channel->set_point1(request.point1);
        channel->set_point2(request.point2);
        channel->set_position(request.position);
    }
    return true;
}

// A null response is allowed: a local one then receives the answer and just the paging is kept.
// The counts are reset to 0 so that those of an earlier device read do not linger beside a channel
// page.
bool CuZRPClientDeviceManager::getUserChannel(ParlexGetUserChannelRequestMessage request,
                                              ParlexGetUserChannelResponseMessage *response)
{
    ParlexGetUserChannelResponseMessage local;
    ParlexGetUserChannelResponseMessage *target = response ? response : &local;
    m_nLastErrorCode =
            ZRP_GetUserChannel(ZrpClient::instance()->getLoginHandle(), &request, target);
    if (m_nLastErrorCode != 0) {
        qWarning() << "CuZRPClientDeviceManager::getUserChannel failed!";
        return false;
    }
    copyPaging(target->page_number, target->page_count, target->page_size, target->total_count);
    m_pageInfo.onlineCount = 0;
    m_pageInfo.offlineCount = 0;
    return true;
}

// The outcome reaches the caller through the callback, and the return value is true even for a
// refused request. On refusal the callback runs before this method returns, with handle 0 and a
// null response, so the caller must have its `user` state ready beforehand and must check the code
// before reading the response. The SDK's code is not stored in m_nLastErrorCode here.
bool CuZRPClientDeviceManager::getUserChannelAsync(ParlexGetUserChannelRequestMessage request,
                                                   ZRP_AsyncMessageCallBackFun callback, void *user)
{
    long requestHandle = 0;
    const int rc = ZRP_AsyncMessageReq(ZrpClient::instance()->getLoginHandle(), &request, callback,
                                       &requestHandle, user, kAsyncChannelTimeoutSec);
    if (rc != 0) {
        // No reply will come for a refused request: the caller hears of it at once, with the
        // SDK's code and no response, as if it had failed on the way.
        qWarning() << "CuZRPClientDeviceManager::getUserChannelAsync refused" << rc;
        if (callback)
            callback(0, rc, nullptr, user);
    }
    return true;
}

void CuZRPClientDeviceManager::getOrgaOnlineCounts(QMap<int, QString> &out)
{
    countOnlineByOrga(ZrpClient::instance()->getDevices(), out);
}

// Builds an "online/total" text per group id, with state 1 alone counting as online. The running
// counts live in the text itself and are parsed back for each further device: states 1, 0, 1 in
// one group give "1/1", then "1/2", then "2/3".
void CuZRPClientDeviceManager::countOnlineByOrga(const std::vector<ParlexDevice> &devices,
                                                 QMap<int, QString> &out)
{
    out.clear();
    for (const ParlexDevice &device : devices) {
        const int group = device.get_group_id();
        const bool online = device.get_device_state() == 1;
        const QString text = out.value(group);
        // A stored text is never empty, so an empty one means that this is the group's first
        // device.
        if (text.isEmpty()) {
            out[group] = online ? QStringLiteral("1/1") : QStringLiteral("0/1");
            continue;
        }
        const int slash = text.lastIndexOf(QLatin1Char('/'));
        const int a = text.left(slash).toInt();
        const int b = text.mid(slash + 1).toInt();
        out[group] = QStringLiteral("%1/%2").arg(online ? a + 1 : a).arg(b + 1);
    }
}

// ---------------------------------------------------------------- new devices

bool CuZRPClientDeviceManager::readPersonGroupIds(int roleId, int userId, std::vector<int> &ids)
{
    ParlexGetPersonGroupRequestMessage request;
    request.role_id = roleId;
    request.user_id = userId;
    ParlexGetPersonGroupResponseMessage response;
    if (!sendsyncMessage(request, response))
        return false;
    for (const ParlexPersonGroup &g : response.group_list)
        ids.push_back(g.get_id());
    return true;
}

// Gives the current user's role access to the channels of a new device. The modify request is
// assembled from the role record, the menus, the new channels, the role's present channels and its
// person groups. A failure in any of these reads that is reported returns before ZRP_ModifyRole,
// so a role is never sent with a half-read channel list.
bool CuZRPClientDeviceManager::addDevForRole(int deviceId)
{
    ZrpClient *client = ZrpClient::instance();
    std::vector<ParlexChannel> channels;
    client->getChannelsOfDevice(deviceId, channels);
    ParlexUser user;
    if (!client->getCurrentUser(user)) {
        qWarning() << "ZRPClientDeviceManager::addDevForRole() getCurUserInfo error";
        return false;
    }
    if (user.get_role_id() == 1)
        return true; // that role sees every channel already
    const long handle = client->getLoginHandle();

    // The role as it stands: record, menus and channels with their privileges.
    ParlexGetRolesByUserRequestMessage rolesRequest;
    rolesRequest.setUserID(user.get_id());
    ParlexGetRolesByUserResponseMessage rolesResponse;
    m_nLastErrorCode = ZRP_GetRolesByUser(handle, &rolesRequest, &rolesResponse);
    if (m_nLastErrorCode != 0) {
        qWarning() << "ZRPClientDeviceManager::addDevForRole() getRole error" << m_nLastErrorCode;
        return false;
    }
    ParlexModifyRoleRequestMessage request;
    const std::vector<ParlexRole> roles = rolesResponse.getRole();
    ParlexRole role;
    role.set_id(user.get_role_id());
    for (const ParlexRole &r : roles)
        if (r.get_id() == user.get_role_id())
            role = r;
    request.setRole(role);
    std::vector<ParlexMenuPrivilege> menus;
    client->getCurUserMenuPrivileges(menus);
    for (const ParlexMenuPrivilege &m : menus)
        request.addMenuPrivilegeID(m.get_id());

    // Each new channel gets the full set of channel privileges the current user holds: with 2
    // channels and privileges 1, 2 and 3, both channels are added with 1, 2 and 3.
    std::vector<ParlexChannelPrivilege> privileges;
    client->getCurUserChannelPrivileges(privileges);
    std::vector<int> privilegeIds;
    for (const ParlexChannelPrivilege &p : privileges)
        privilegeIds.push_back(p.get_id());
    for (const ParlexChannel &c : channels)
        request.addChannelPrivilegeID(c.get_id(), privilegeIds);

    // Carries the role's present channels over, each with its own privileges rather than the
    // user's full set. Pages start at 1 and the test comes after the request, so a page_count of 3
    // reads pages 1, 2 and 3, while a page_count of 0 stops after page 1.
    for (int page = 1;; ++page) {
        ParlexGetRoleChannelRequestMessage channelRequest;
        channelRequest.role_id = role.get_id();
        channelRequest.page_number = page;
        channelRequest.page_size = kRolePageSize;
        ParlexGetRoleChannelResponseMessage channelResponse;
        m_nLastErrorCode = ZRP_GetRoleChannel(handle, &channelRequest, &channelResponse);
        if (m_nLastErrorCode != 0) {
            qWarning() << "ZRPClientDeviceManager::addDevForRole() getRoleChannel error"
                       << m_nLastErrorCode;
            return false;
        }
        const ParlexDeviceChannelPrivilege &set = channelResponse.getDeviceChannelPrivilege();
        for (const ParlexDevice &d : set.GetDevice()) {
            for (const ParlexChannel &c : set.GetChannel(d.get_id())) {
                std::vector<int> ids;
                for (const ParlexChannelPrivilege &p : set.GetChannelPrivilege(c.get_id()))
                    ids.push_back(p.get_id());
                request.addChannelPrivilegeID(c.get_id(), ids);
            }
        }
        if (page >= channelResponse.page_count)
            break;
    }

    std::vector<int> groups;
    if (!readPersonGroupIds(role.get_id(), 0, groups)) {
        qWarning() << "ZRPClientDeviceManager::addDevForRole() getPersonGroup error";
        return false;
    }
    for (int id : groups)
        request.addPersonGroup(id);

    ParlexModifyRoleResponseMessage response;
    m_nLastErrorCode = ZRP_ModifyRole(handle, &request, &response);
    if (m_nLastErrorCode != 0) {
        qWarning() << "ZRPClientDeviceManager::addDevForRole() updateRole error";
        return false;
    }
    return true;
}

// Sends two strategies for one channel, tied to the given libraries. The stranger pass sets
// recognition type 2 and shows stranger info; the comparison pass sets type 1 and shows compare
// info. Plate strategies have type 3 and raise the stranger alarm in the first pass and the
// expired alarm in the second; face strategies have type 1 and raise neither. m_nLastErrorCode is
// not written here, so it does not tell whether the strategies were accepted.
void CuZRPClientDeviceManager::sendDefaultStrategies(const QString &channelUid,
                                                     const std::vector<int> &libraries, bool plate,
                                                     int deviceType)
{
    // Stranger strategy first, then the comparison strategy.
    for (int kind = 0; kind < 2; ++kind) {
        const bool stranger = kind == 0;
        ParlexAiCompareStrategy strategy;
        strategy.set_similarity(80);
        strategy.set_enable_strategy(1);
        strategy.set_strategy_type(plate ? 3 : 1);
        strategy.set_show_stranger(0);
        strategy.set_trigger_compare_alarm(0);
        strategy.set_trigger_stranger_alarm(plate && stranger ? 1 : 0);
        strategy.set_trigger_expired_alarm(plate && !stranger ? 1 : 0);
        strategy.set_trigger_io_alarm(0);
        strategy.set_trigger_mail_alarm(0);
        // Applies to face strategies alone, so deviceType has no effect when `plate` is true.
        // Device type 14 gets template type 2 for both mail and app, and other types get 1.
        if (!plate) {
            strategy.set_trigger_app_push(0);
            const int templ = deviceType == kDeviceTypeFaceCapture14 ? 2 : 1;
            strategy.set_mail_temp_type(templ);
            strategy.set_app_temp_type(templ);
        }
        strategy.set_show_stranger_info(stranger ? 1 : 0);
        strategy.set_show_compare_info(stranger ? 0 : 1);
        strategy.set_recognition_type(stranger ? 2 : 1);

        ParlexArchiveCompareParam param;
        param.set_strategy(strategy);
        std::map<std::string, std::vector<int>> libraryMap;
        libraryMap[channelUid.toStdString()] = libraries;
        param.set_library_map(libraryMap);
        // Seven sections, days 0 to 6, each running from "00-00" to "24-00", keep the strategy in
        // force around the clock.
        std::vector<DefenceTimeSection> week;
        for (int day = 0; day < 7; ++day) {
            DefenceTimeSection s;
            s.set_day(day);
            s.set_begin("00-00");
            s.set_end("24-00");
            week.push_back(s);
        }
        param.set_defence_time_sections(week);

        ParlexAddFaceCompareParamRequestMessage request;
        request.setCmd("add_face_compare_param");
        request.setChannelUID(channelUid.toStdString());
        QString cmu;
        ZrpClient::instance()->getCMUID(cmu);
        request.setCMUID(cmu.toStdString());
        request.setFaceCompareParam(param);
        ParlexAddFaceCompareParamResponseMessage response;
        // The results are not looked at: the device is added either way.
        ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    }
}

// Sets up the face strategies on the device's first channel, using the person groups of the
// logged-in user.
void CuZRPClientDeviceManager::newAddFaceCompArchives(int deviceId)
{
    ZrpClient *client = ZrpClient::instance();
    std::vector<ParlexChannel> channels;
    client->getChannelsOfDevice(deviceId, channels);
    if (channels.empty()) {
        qWarning() << "newAddFaceCompArchives failed! list is empty";
        return;
    }
    const QString channelUid = QString::fromStdString(channels.front().get_channel_uid());
    std::vector<int> groups;
    // The return value can be ignored because a failed read leaves `groups` empty, which the next
    // check catches.
    readPersonGroupIds(0, int(client->getUserId()), groups);
    if (groups.empty() || channelUid.isEmpty()) {
        qWarning() << "newAddFaceCompArchives failed! personGroupIdList or strChannelUid is empty";
        return;
    }
    sendDefaultStrategies(channelUid, groups, false,
                          client->getDeviceTypeByChannelUid(channelUid.toStdString()));
}

// Takes the libraries from the source set through setPlateLibrarySource instead of asking the
// platform for person groups. The device type passed on is not used on the plate path.
void CuZRPClientDeviceManager::newAddPlateCompArchives(int deviceId)
{
    ZrpClient *client = ZrpClient::instance();
    std::vector<ParlexChannel> channels;
    client->getChannelsOfDevice(deviceId, channels);
    const QString channelUid = channels.empty()
            ? QString()
            : QString::fromStdString(channels.front().get_channel_uid());
    std::vector<int> libraries;
    if (plateLibrarySource())
        libraries = plateLibrarySource()();
    sendDefaultStrategies(channelUid, libraries, true, 16);
}

// ---------------------------------------------------------------- servers

bool CuZRPClientDeviceManager::readDomainServers(ParlexGetDomainServerResponseMessage &response)
{
    ParlexGetDomainServerRequestMessage request;
    return sendsyncMessage(request, response);
}

// Maps server id to server name across the domains of the answer. If an id appears twice, the name
// read last stays. The map is cleared before the request, so it is empty after a failure.
bool CuZRPClientDeviceManager::getServNameMap(QMap<int, QString> &out)
{
    out.clear();
    ParlexGetDomainServerResponseMessage response;
    if (!readDomainServers(response)) {
        qWarning() << "CuZRPClientDeviceManager::getServNameMap getDomainServer error";
        return false;
    }
    for (const ParlexDomain &d : response.domains)
        for (const ParlexServer &s : response.getServerList(d.get_id()))
            out[s.get_id()] = QString::fromStdString(s.get_server_name());
    return true;
}

// Clears `out` before the request, so that a failed read does not leave an earlier list behind.
// The selection itself is in pickCurIAUList, which works on the answer and the CMU id alone and
// sends nothing.
bool CuZRPClientDeviceManager::getCurIAUList(std::vector<ParlexServer> &out)
{
    out.clear();
    ParlexGetDomainServerResponseMessage response;
    if (!readDomainServers(response)) {
        qWarning() << "CuZRPClientDeviceManager::getCurIAUList() getDomainServer error";
        return false;
    }
    QString cmu;
    ZrpClient::instance()->getCMUID(cmu);
    return pickCurIAUList(response, cmu, out);
}

// Finds the domain that holds the CMU server with the given uid, then lists that domain's IAU
// servers. It returns false when no domain matches; true with an empty list means that the domain
// was found but has no IAU server.
bool CuZRPClientDeviceManager::pickCurIAUList(const ParlexGetDomainServerResponseMessage &domains,
                                              const QString &cmuId, std::vector<ParlexServer> &out)
{
    out.clear();
    // Sorts a copy, since the answer is const. Going through the domains by ascending id makes the
    // result independent of the answer's order: if domains 7 and 3 both matched, 3 would be taken.
    std::vector<ParlexDomain> ordered = domains.domains;
    std::sort(ordered.begin(), ordered.end(),
              [](const ParlexDomain &a, const ParlexDomain &b) { return a.get_id() < b.get_id(); });
    const std::string cmu = cmuId.toStdString();
    // -1 stands for "not found", so a domain with id 0 still counts as a match. The inner break
    // leaves just the server loop, which is why the outer loop tests `current` again.
    int current = -1;
    for (const ParlexDomain &d : ordered) {
        for (const ParlexServer &s : domains.getServerList(d.get_id())) {
            if (s.get_server_type_code() == kServerTypeCmu && s.get_server_uid() == cmu) {
                current = d.get_id();
                break;
            }
        }
        if (current >= 0)
            break;
    }
    if (current < 0)
        return false;
    for (const ParlexServer &s : domains.getServerList(current))
        if (s.get_server_type_code() == kServerTypeIau)
            out.push_back(s);
    return true;
}

// ---------------------------------------------------------------- connection test, discovery

bool CuZRPClientDeviceManager::testDeviceConnect(ParlexDevice &device)
{
    ParlexTestDeviceConnectRequestMessage request;
    request.setIP(device.get_device_ip());
    request.port = device.get_device_port();
    request.access_protocol = device.get_access_protocol();
    request.setUser(device.get_device_authname());
    request.setPwd(device.get_device_authpassword());
    ParlexTestDeviceConnectResponseMessage response;
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(ZrpClient::instance()->getLoginHandle(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qWarning() << "testDeviceConnect falied!" << m_nLastErrorCode;
        return false;
    }
    qDebug() << "getConnectResult " << response.connect_result << " getCode " << response.getCode();
    m_nLastErrorCode = response.connect_result;
    return response.connect_result == 0;
}

// The list is cleared and the flag set before the SDK call, because doRecvDevice drops what
// arrives while the flag is false, and the first devices may come in before ZRP_StartSearch
// returns. The lock is released before that call, so such a delivery can take it.
bool CuZRPClientDeviceManager::startSearch(const QString &user, const QString &password,
                                           const QString &startIp, const QString &endIp)
{
    {
        // Devices of an earlier search are not this search's results.
        QMutexLocker lock(&m_foundMutex);
        m_foundDevices.clear();
        m_bSearching = true;
    }
    ParlexStartSearchRequestMessage request;
    request.setUser(user.toStdString());
    request.setPwd(password.toStdString());
    request.setIPRange({startIp.toStdString(), endIp.toStdString()});
    m_nLastErrorCode = ZRP_StartSearch(ZrpClient::instance()->getLoginHandle(), &request,
                                       &CuZRPClientDeviceManager::doRecvDevice, this);
    return m_nLastErrorCode == 0;
}

// The flag falls before the SDK is told to stop, so late deliveries are dropped from that moment.
// Devices already stored stay available to takeFoundDevices until the next startSearch clears
// them.
bool CuZRPClientDeviceManager::stopSearch()
{
    {
        // Deliveries still under way belong to the stopped search.
        QMutexLocker lock(&m_foundMutex);
        m_bSearching = false;
    }
    m_nLastErrorCode = ZRP_StopSearch(ZrpClient::instance()->getLoginHandle());
    return m_nLastErrorCode == 0;
}

// SDK callback; `user` is the manager that startSearch passed in. The entries are copied by value
// under the lock, so nothing kept here depends on the SDK's pointers after the return. Null
// entries are skipped.
int CuZRPClientDeviceManager::doRecvDevice(long, std::vector<ParlexSearchDeviceInfo *> *found,
                                           void *user)
{
    auto *manager = static_cast<CuZRPClientDeviceManager *>(user);
    if (!found || found->empty() || !manager) {
        qCritical() << "doRecvDevice finished! but result is null!";
        return 0;
    }
    QMutexLocker lock(&manager->m_foundMutex);
    if (!manager->m_bSearching)
        return 0;
    for (const ParlexSearchDeviceInfo *device : *found) {
        if (!device)
            continue;
        qDebug() << "CuZRPClientDeviceManager:doRecvDevice "
                 << "ChannelNum " << device->get_channel_num() << "devName "
                 << device->get_dev_name().c_str() << "devType " << device->get_dev_type();
        manager->m_foundDevices.push_back(*device);
    }
    return 0;
}

// Appends to `out` and empties the store under one lock, so a device delivered meanwhile is
// neither lost nor handed out twice. It can be called repeatedly during a search, and each call
// adds just what has arrived since the last one.
void CuZRPClientDeviceManager::takeFoundDevices(std::vector<ParlexSearchDeviceInfo> &out)
{
    QMutexLocker lock(&m_foundMutex);
    out.insert(out.end(), m_foundDevices.begin(), m_foundDevices.end());
    m_foundDevices.clear();
}

#include "moc_CuZRPClientDeviceManager.cpp"
