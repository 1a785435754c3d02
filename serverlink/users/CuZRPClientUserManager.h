#pragma once

#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "serverlink/CuZRPClientManager.h"
#include "widgets/tree/Node.h"

#include <vector>
#include <QVector>

// Every user and role request of the program: users and roles added, changed, deleted and
// read back with their channel privileges (100 per page), the logged-in user's password and
// menu order, the guardian role and menu privilege checks. Passwords travel only inside the
// request records the dialogs build; this manager passes them on unchanged and never logs
// them. GUI thread only.
class CuZRPClientUserManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    static CuZRPClientUserManager *instance();

    // Size of one page of channel privileges.
    static constexpr int kChannelPageSize = 100;
    // Size of one page of users of an organization.
    static constexpr int kUserPageSize = 50;
    // Result of getGuardianRoleId when the platform refused the query.
    static constexpr int kGuardianQueryFailed = -99999;

    // ---- changes ----
    bool addUser(ParlexAddUserRequestMessage &request);
    bool modifyUser(ParlexAddUserRequestMessage &request);
    bool deleteUsers(std::vector<int> ids);
    bool addRole(ParlexAddRoleRequestMessage &request);
    bool modifyRole(ParlexAddRoleRequestMessage &request);
    bool deleteRoles(std::vector<int> ids);
    bool ModifyUserPassword(ParlexModifyUserPasswordRequestMessage &request,
                            ParlexModifyUserPasswordResponseMessage &response);
    bool SetUserMenuOrder(ParlexSetUserMenuOrderRequestMessage &request,
                          ParlexSetUserMenuOrderResponseMessage &response);

    // The modify requests as they are sent: rebuilt from an add request.
    static ParlexModifyUserRequestMessage makeModifyUserRequest(
            const ParlexAddUserRequestMessage &request);
    static ParlexModifyRoleRequestMessage makeModifyRoleRequest(
            const ParlexAddRoleRequestMessage &request);

    // ---- queries ----
    bool getUsers(int pageNumber, int pageSize, std::vector<ParlexUser> &users);
    bool getUsersOfOrga(const int &orgaId, std::vector<ParlexUser> &users);
    bool getUsersByRole(int roleId, std::vector<ParlexUser> &users);
    bool getUserInfo(int userId, ParlexGetUserResponseMessage &user,
                     ParlexGetUserChannelResponseMessage &channels);
    bool getRoleInfo(int roleId, ParlexGetRoleResponseMessage &role);
    bool getRoleChannel(int roleId, ParlexGetRoleResponseMessage &role,
                        ParlexGetRoleChannelResponseMessage &channels, QVector<Node> &orgaNodes);
    bool getCurrentUserRoles(std::vector<ParlexRole> &roles);
    int getGuardianRoleId();
    bool getRolesOfOrga(const int &orgaId, std::vector<ParlexRole> &roles);
    bool hasMenuPrivilege(int menuId);

    // Appends one page of channel privileges to what was gathered so far, letting the event
    // loop run every 50 entries.
    static void mergeChannelPage(ParlexDeviceChannelPrivilege &target,
                                 const ParlexDeviceChannelPrivilege &page);

signals:
    void sig_updateUserList();

private:
    explicit CuZRPClientUserManager(QObject *parent = nullptr);
    void takePaging(int pageNumber, int pageCount, int pageSize, int totalCount);
};
