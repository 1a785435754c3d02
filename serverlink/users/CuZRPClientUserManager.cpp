#include "serverlink/users/CuZRPClientUserManager.h"

#include "app/events/NestedEventLoop.h"
#include "app/i18n/AppTranslationHelper.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"

#include <QCoreApplication>
#include <QDebug>

CuZRPClientUserManager *CuZRPClientUserManager::instance()
{
    static CuZRPClientUserManager *const s_instance = new CuZRPClientUserManager();
    return s_instance;
}

CuZRPClientUserManager::CuZRPClientUserManager(QObject *parent)
    : CuZRPClientManager(parent)
{
}

namespace {

long loginHandleCuZRPClientUserManager()
{
    return ZrpClient::instance()->getLoginHandle();
}

int loginUserId()
{
    return static_cast<int>(ZrpClient::instance()->getUserId());
}

// Counters as the platform gave them; a negative figure reads as 0.
int count(int value)
{
    return value < 0 ? 0 : value;
}

template<class Request>
void copyChannelPrivilegeIds(const ParlexAddUserRequestMessage &from, Request &to)
{
    for (const auto &entry : from.channel_privilege_ids)
        to.setChannelPrivilegeID(entry.first, entry.second);
}

} // namespace

void CuZRPClientUserManager::takePaging(int pageNumber, int pageCount, int pageSize, int totalCount)
{
    ZrpPageInfo info = m_pageInfo;
    info.pageNumber = count(pageNumber);
    info.pageCount = count(pageCount);
    info.pageSize = count(pageSize);
    info.totalCount = count(totalCount);
    m_pageInfo = info;
}

// ---- changes ----

bool CuZRPClientUserManager::addUser(ParlexAddUserRequestMessage &request)
{
    ParlexAddUserResponseMessage response;
    m_nLastErrorCode = ZRP_AddUser(loginHandleCuZRPClientUserManager(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qWarning() << "add user error " << m_nLastErrorCode;
        return false;
    }
    if (response.getID() < 0) {
        qWarning() << "add user failed " << response.getID();
        m_nLastErrorCode = response.getID();
        return false;
    }
    qDebug() << "add user ok " << response.getID();
    emit sig_updateUserList();
    return true;
}

ParlexModifyUserRequestMessage CuZRPClientUserManager::makeModifyUserRequest(
        const ParlexAddUserRequestMessage &request)
{
    ParlexModifyUserRequestMessage modify;
    modify.setUser(request.getUser());
    modify.setMenuPrivilegeIDList(request.getMenuPrivilegeIDList());
    modify.setUserMenuPrivilegeList(request.getUserMenuPrivilegeList());
    copyChannelPrivilegeIds(request, modify);
    modify.setPersonGroupList(request.getPersonGroupList());
    return modify;
}

bool CuZRPClientUserManager::modifyUser(ParlexAddUserRequestMessage &request)
{
    ParlexModifyUserRequestMessage modify = makeModifyUserRequest(request);
    ParlexModifyUserResponseMessage response;
    m_nLastErrorCode = ZRP_ModifyUser(loginHandleCuZRPClientUserManager(), &modify, &response);
    if (m_nLastErrorCode != 0)
        return false;
    emit sig_updateUserList();
    return true;
}

bool CuZRPClientUserManager::deleteUsers(std::vector<int> ids)
{
    ParlexDelUserRequestMessage request;
    request.setListID(ids);
    ParlexDelUserResponseMessage response;
    m_nLastErrorCode = ZRP_DeleteUsers(loginHandleCuZRPClientUserManager(), &request, &response);
    if (m_nLastErrorCode != 0)
        return false;
    emit sig_updateUserList();
    return true;
}

bool CuZRPClientUserManager::addRole(ParlexAddRoleRequestMessage &request)
{
    ParlexAddRoleResponseMessage response;
    m_nLastErrorCode = ZRP_AddRole(loginHandleCuZRPClientUserManager(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qWarning() << "add role error " << m_nLastErrorCode;
        return false;
    }
    if (response.getID() < 0) {
        qWarning() << "add role failed " << response.getID();
        m_nLastErrorCode = response.getID();
        return false;
    }
    qDebug() << "add role ok " << response.getID();
    return true;
}

ParlexModifyRoleRequestMessage CuZRPClientUserManager::makeModifyRoleRequest(
        const ParlexAddRoleRequestMessage &request)
{
    ParlexModifyRoleRequestMessage modify;
    modify.setRole(request.getRole());
    modify.setMenuPrivilegeIDList(request.getMenuPrivilegeIDList());
    modify.setPersonGroupList(request.getPersonGroupList());
    for (const auto &entry : request.channel_privilege_ids)
        modify.setChannelPrivilegeID(entry.first, entry.second);
    return modify;
}

bool CuZRPClientUserManager::modifyRole(ParlexAddRoleRequestMessage &request)
{
    ParlexModifyRoleRequestMessage modify = makeModifyRoleRequest(request);
    ParlexModifyRoleResponseMessage response;
    m_nLastErrorCode = ZRP_ModifyRole(loginHandleCuZRPClientUserManager(), &modify, &response);
    return m_nLastErrorCode == 0;
}

bool CuZRPClientUserManager::deleteRoles(std::vector<int> ids)
{
    ParlexDelRoleRequestMessage request;
    request.setListID(ids);
    ParlexDelRoleResponseMessage response;
    m_nLastErrorCode = ZRP_DeleteRoles(loginHandleCuZRPClientUserManager(), &request, &response);
    return m_nLastErrorCode == 0;
}

bool CuZRPClientUserManager::ModifyUserPassword(ParlexModifyUserPasswordRequestMessage &request,
                                                ParlexModifyUserPasswordResponseMessage &response)
{
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(loginHandleCuZRPClientUserManager(), &request, &response);
    if (m_nLastErrorCode == 0)
        return true;
    qWarning() << "CuZRPClientUserManager::ModifyUserPassword failed! " << getErrorString();
    return false;
}

bool CuZRPClientUserManager::SetUserMenuOrder(ParlexSetUserMenuOrderRequestMessage &request,
                                              ParlexSetUserMenuOrderResponseMessage &response)
{
    m_nLastErrorCode =
            ZRP_SendReqAndRecvResp(loginHandleCuZRPClientUserManager(), &request, &response);
    if (m_nLastErrorCode == 0)
        return true;
    qWarning() << "CuZRPClientUserManager::SetUserMenuOrder failed! " << getErrorString();
    return false;
}

// ---- queries ----

bool CuZRPClientUserManager::getUsers(int pageNumber, int pageSize, std::vector<ParlexUser> &users)
{
    ParlexGetUserRequestMessage request;
    request.setUserID(loginUserId());
    request.query_flag = 1;
    request.page_number = pageNumber;
    request.page_size = pageSize;
    ParlexGetUserResponseMessage response;
    m_nLastErrorCode = ZRP_GetUsers(loginHandleCuZRPClientUserManager(), &request, &response);
    users = response.getUser();
    takePaging(response.page_number, response.page_count, response.page_size, response.total_count);
    return m_nLastErrorCode == 0;
}

bool CuZRPClientUserManager::getUsersOfOrga(const int &orgaId, std::vector<ParlexUser> &users)
{
    ParlexGetUserRequestMessage request;
    request.setUserID(loginUserId());
    request.query_flag = 1;
    request.organization_id = orgaId;
    request.page_number = 1;
    request.page_size = kUserPageSize;
    ParlexGetUserResponseMessage first;
    m_nLastErrorCode = ZRP_GetUsers(loginHandleCuZRPClientUserManager(), &request, &first);
    const std::vector<ParlexUser> &firstUsers = first.getUser();
    users.insert(users.end(), firstUsers.begin(), firstUsers.end());
    takePaging(first.page_number, first.page_count, first.page_size, first.total_count);
    const int pageCount = count(first.page_count);
    for (int page = 2; page <= pageCount; ++page) {
        request.page_number = page;
        ParlexGetUserResponseMessage response;
        m_nLastErrorCode = ZRP_GetUsers(loginHandleCuZRPClientUserManager(), &request, &response);
        const std::vector<ParlexUser> &pageUsers = response.getUser();
        users.insert(users.end(), pageUsers.begin(), pageUsers.end());
        takePaging(response.page_number, response.page_count, response.page_size,
                   response.total_count);
    }
    return m_nLastErrorCode == 0;
}

bool CuZRPClientUserManager::getUsersByRole(int roleId, std::vector<ParlexUser> &users)
{
    ParlexGetUserRequestMessage request;
    request.setUserID(loginUserId());
    request.query_flag = 0;
    request.role_id = roleId;
    ParlexGetUserResponseMessage response;
    m_nLastErrorCode = ZRP_GetUsers(loginHandleCuZRPClientUserManager(), &request, &response);
    users = response.getUser();
    takePaging(response.page_number, response.page_count, response.page_size, response.total_count);
    return m_nLastErrorCode == 0;
}

void CuZRPClientUserManager::mergeChannelPage(ParlexDeviceChannelPrivilege &target,
                                              const ParlexDeviceChannelPrivilege &page)
{
    int i = 0;
    for (const ParlexDevice &device : page.GetDevice()) {
        target.AddDevice(device);
        if (i++ % 50 == 0)
            NestedEventLoop::processEvents();
    }
    i = 0;
    for (const auto &entry : page.get_channels()) {
        target.AddChannel(entry.first, entry.second);
        if (++i % 50 == 0)
            NestedEventLoop::processEvents();
    }
    NestedEventLoop::processEvents();
    i = 0;
    for (const auto &entry : page.get_channel_privileges()) {
        target.AddChannelPrivilege(entry.first, entry.second);
        if (++i % 50 == 0)
            NestedEventLoop::processEvents();
    }
    NestedEventLoop::processEvents();
}

bool CuZRPClientUserManager::getUserInfo(int userId, ParlexGetUserResponseMessage &user,
                                         ParlexGetUserChannelResponseMessage &channels)
{
    ParlexGetUserRequestMessage request;
    request.setUserID(loginUserId());
    request.fetch_user_id = userId;
    request.query_flag = 0;
    m_nLastErrorCode = ZRP_GetUsers(loginHandleCuZRPClientUserManager(), &request, &user);
    if (m_nLastErrorCode != 0) {
        qCritical() << "ZRP_GetUsers of " << userId << "failed!";
        return false;
    }
    ParlexGetUserChannelRequestMessage channelRequest;
    channelRequest.setUserID(userId);
    channelRequest.page_number = 1;
    channelRequest.page_size = kChannelPageSize;
    m_nLastErrorCode =
            ZRP_GetUserChannel(loginHandleCuZRPClientUserManager(), &channelRequest, &channels);
    if (m_nLastErrorCode != 0) {
        qCritical() << "ZRP_GetUserChannel of " << userId << "failed!";
        return false;
    }
    qDebug() << "ZrpClient::getCurUserChannel " << channels.page_count << channels.total_count;
    const int pageCount = count(channels.page_count);
    for (int page = 2; page <= pageCount; ++page) {
        channelRequest.page_number = page;
        ParlexGetUserChannelResponseMessage response;
        m_nLastErrorCode =
                ZRP_GetUserChannel(loginHandleCuZRPClientUserManager(), &channelRequest, &response);
        if (m_nLastErrorCode != 0) {
            qWarning() << "ZRP_GetUserChannel() failed!";
            return false;
        }
        qDebug() << "ZrpClient::getCurUserChannel " << response.page_count << response.total_count;
        mergeChannelPage(channels.deviceChannelPrivilege(), response.deviceChannelPrivilege());
    }
    return true;
}

bool CuZRPClientUserManager::getRoleInfo(int roleId, ParlexGetRoleResponseMessage &role)
{
    ParlexGetRoleRequestMessage request;
    request.setUserID(loginUserId());
    request.role_id = roleId;
    m_nLastErrorCode = ZRP_GetRoles(loginHandleCuZRPClientUserManager(), &request, &role);
    if (m_nLastErrorCode != 0) {
        qCritical() << "getRoleInfo of " << roleId << "failed!";
        return false;
    }
    return true;
}

bool CuZRPClientUserManager::getRoleChannel(int roleId, ParlexGetRoleResponseMessage &role,
                                            ParlexGetRoleChannelResponseMessage &channels,
                                            QVector<Node> &orgaNodes)
{
    if (!getRoleInfo(roleId, role))
        return false;
    if (role.getRole().empty()) {
        qCritical() << "getRoleInfo of " << roleId << "failed!";
        return false;
    }
    orgaNodes = ZrpClient::instance()->getOrgaNodesByOrgaId(role.getRole().front().get_group_id());

    ParlexGetRoleChannelRequestMessage request;
    request.role_id = roleId;
    request.page_number = 1;
    request.page_size = kChannelPageSize;
    m_nLastErrorCode = ZRP_GetRoleChannel(loginHandleCuZRPClientUserManager(), &request, &channels);
    if (m_nLastErrorCode != 0) {
        qCritical() << "ZRP_GetRoleChannel of " << roleId << "failed!";
        return false;
    }
    qDebug() << "ZrpClient::getCurUserChannel " << channels.page_count << channels.total_count;
    const int pageCount = count(channels.page_count);
    for (int page = 2; page <= pageCount; ++page) {
        request.page_number = page;
        ParlexGetRoleChannelResponseMessage response;
        m_nLastErrorCode =
                ZRP_GetRoleChannel(loginHandleCuZRPClientUserManager(), &request, &response);
        if (m_nLastErrorCode != 0) {
            qWarning() << "ZRP_GetRoleChannel() failed!";
            return false;
        }
        qDebug() << "ZrpClient::ZRP_GetRoleChannel " << response.page_count << response.total_count;
        mergeChannelPage(channels.deviceChannelPrivilege(), response.deviceChannelPrivilege());
    }
    return true;
}

bool CuZRPClientUserManager::getCurrentUserRoles(std::vector<ParlexRole> &roles)
{
    ParlexGetRolesByUserRequestMessage request;
    request.setUserID(loginUserId());
    ParlexGetRolesByUserResponseMessage response;
    m_nLastErrorCode = ZRP_GetRolesByUser(loginHandleCuZRPClientUserManager(), &request, &response);
    roles = response.getRole();
    return m_nLastErrorCode == 0;
}

int CuZRPClientUserManager::getGuardianRoleId()
{
    ParlexGetRolesByUserRequestMessage request;
    request.setUserID(1);
    ParlexGetRolesByUserResponseMessage response;
    m_nLastErrorCode = ZRP_GetRolesByUser(loginHandleCuZRPClientUserManager(), &request, &response);
    if (m_nLastErrorCode != 0)
        return kGuardianQueryFailed;
    const QString guardian = AppTranslationHelper::translate("TK_Guardian");
    for (const ParlexRole &role : response.getRole())
        if (AppTranslationHelper::translate(role.get_role_name().c_str()) == guardian)
            return role.get_id();
    return 0;
}

bool CuZRPClientUserManager::getRolesOfOrga(const int &orgaId, std::vector<ParlexRole> &roles)
{
    // The organization page deletes an organization only when no role is filed under it, so
    // the answer must come from the platform: a failed query reports false and no roles.
    ParlexGetRoleRequestMessage request;
    request.setUserID(loginUserId());
    request.organization_id = orgaId;
    ParlexGetRoleResponseMessage response;
    m_nLastErrorCode = ZRP_GetRoles(loginHandleCuZRPClientUserManager(), &request, &response);
    if (m_nLastErrorCode != 0) {
        qWarning() << "getRolesOfOrga of " << orgaId << "failed!" << getErrorString();
        return false;
    }
    roles = response.getRole();
    return true;
}

bool CuZRPClientUserManager::hasMenuPrivilege(int menuId)
{
    std::vector<ParlexMenuPrivilege> privileges;
    ZrpClient::instance()->getMenuPrivileges(privileges, -99999);
    for (const ParlexMenuPrivilege &p : privileges)
        if (p.get_id() == menuId)
            return true;
    return false;
}

#include "moc_CuZRPClientUserManager.cpp"
