// User and role requests against platformd: password change, modify requests rebuilt from the
// add request, paged role channels, the guardian role, roles of an organization.

#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A raw login of its own, closed at the end of the scope.
struct Login
{
    // Stays 0 unless ZRP_Login sets it, and the destructor logs out only a handle above 0.
    long handle = 0;
    int code = 0;
    // A refused login does not throw; the caller reads the result from code. Used as a temporary,
    // as in Login(...).code, the session is closed again at the end of that statement and cannot
    // disturb later steps.
    Login(const std::string &host, int port, const std::string &user, const std::string &password)
    {
        long userId = 0;
        std::string cmu;
        code = ZRP_Login(host, port, user, password, &handle, &userId, &cmu);
    }
    ~Login()
    {
        if (handle > 0)
            ZRP_Logout("", handle);
    }
};

// Builds an add request with the name and password in their ZRP_TransEncrypt form and group 1. It
// sets no channels or menu privileges, so what such a user can reach has to come from roleId.
ParlexAddUserRequestMessage newUser(const std::string &name, const std::string &password,
                                    int roleId)
{
    ParlexUser user;
    user.set_user_name(ZRP_TransEncrypt(name));
    user.set_user_pwd(ZRP_TransEncrypt(password));
    user.set_group_id(1);
    user.set_role_id(roleId);
    ParlexAddUserRequestMessage request;
    request.setUser(user);
    return request;
}

} // namespace

// Runs the user manager against one platformd that is started once and shared by the tests. Users
// and roles that a test adds stay there for the next ones, which is why each test picks names of
// its own. The session belongs to the ZrpClient singleton, so logging in as somebody else changes
// whom the manager acts for until the next login.
class TestUserManager : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

    bool loginAs(const std::string &user, const std::string &password)
    {
        // Replaces the session of the shared client, unlike the Login struct, which opens one
        // beside it.
        return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                            QString::fromStdString(user),
                                            QString::fromStdString(password));
    }
    bool loginAdmin() { return loginAs(m_pd.adminUser(), m_pd.adminPassword()); }

private slots:
    void initTestCase()
    {
        // An empty handler, so a restart asked for by the client does nothing to the test process.
        ZrpClient::setRestartHandler([] {});
        PlatformdFixture::Options o;
        // 54 demo devices and 150 one-channel recorders: three pages of 100 devices.
        o.settings.insert(QStringLiteral("Seed/ExtraRecorders"), QStringLiteral("150"));
        // With one channel each, the 150 recorders bring the total to 204 devices, which page as
        // 100, 100 and 4. The literal 204 and the page count 3 in the tests below depend on these
        // two settings.
        o.settings.insert(QStringLiteral("Seed/ExtraRecorderChannels"), QStringLiteral("1"));
        // A lock-out outlasts the test, so that it is seen however slow the machine.
        o.settings.insert(QStringLiteral("Server/LockoutDelayMs"), QStringLiteral("60000"));
        // The options are handed over here, so every setting has to be inserted before this call.
        QVERIFY2(m_pd.start(o), qPrintable(m_pd.errorString()));
    }

    // Answers the class with the code for count requests, after serving `after` normally.
    bool faultAfter(const QString &className, int code, int after, int count = 1)
    {
        // With after = 1 and count = 1 the first request is served, the second gets the code and
        // the third is served again. An answer without "ok" counts as false. Qt Test does not run
        // this slot as a test because it takes arguments.
        return m_pd
                .control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("fault")},
                                      {QStringLiteral("class"), className},
                                      {QStringLiteral("code"), code},
                                      {QStringLiteral("count"), count},
                                      {QStringLiteral("after"), after}})
                .value(QStringLiteral("ok"))
                .toBool();
    }

    // Several tests end logged in as a plain user or the operator, so each one starts with a fresh
    // administrator login.
    void init() { QVERIFY(loginAdmin()); }
    // Runs after a failed test as well, so a fault that was set but not used up cannot reach the
    // next test.
    void cleanup() { m_pd.clearFaults(); }

    void passwordChangeNeedsCurrentPassword()
    {
        CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
        ParlexAddUserRequestMessage add = newUser("pwuser", "first_pass", 3);
        QVERIFY(users->addUser(add));
        QVERIFY(loginAs("pwuser", "first_pass"));
        // Taken from the current session, so it is the id of pwuser only because the login above
        // came first.
        const int self = static_cast<int>(ZrpClient::instance()->getUserId());

        ParlexModifyUserPasswordRequestMessage request;
        request.setUserID(self);
        request.setPwd(ZRP_TransEncrypt("second_pass"));
        ParlexModifyUserPasswordResponseMessage response;
        // No current password, then a wrong one: refused, nothing changes.
        QVERIFY(!users->ModifyUserPassword(request, response));
        QCOMPARE(users->getLastErrorCode(), int(ZRP_ERR_PASSWORD));
        request.setOldPwd(ZRP_TransEncrypt("not it"));
        QVERIFY(!users->ModifyUserPassword(request, response));
        QCOMPARE(users->getLastErrorCode(), int(ZRP_ERR_PASSWORD));
        // The refusal code alone would not show that the stored password is untouched; a separate
        // login with the old one does.
        QCOMPARE(Login(m_pd.host(), m_pd.centralPort(), "pwuser", "first_pass").code, 0);

        // The log form of the request never shows either password.
        request.setOldPwd(ZRP_TransEncrypt("first_pass"));
        std::string text;
        request.toString(text);
        // The request holds the passwords in their ZRP_TransEncrypt form, so that form is what
        // must be missing from the text.
        QVERIFY(text.find(ZRP_TransEncrypt("first_pass")) == std::string::npos);
        QVERIFY(text.find(ZRP_TransEncrypt("second_pass")) == std::string::npos);

        QVERIFY(users->ModifyUserPassword(request, response));
        QCOMPARE(users->getLastErrorCode(), 0);
        QCOMPARE(Login(m_pd.host(), m_pd.centralPort(), "pwuser", "second_pass").code, 0);
        // The new password working is not enough: the old one must have stopped working too.
        QCOMPARE(Login(m_pd.host(), m_pd.centralPort(), "pwuser", "first_pass").code,
                 int(ZRP_ERR_PASSWORD));
    }

    void guessingTheCurrentPasswordLocksOut()
    {
        CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
        ParlexAddUserRequestMessage add = newUser("pwguess", "right_pass", 3);
        QVERIFY(users->addUser(add));
        QVERIFY(loginAs("pwguess", "right_pass"));
        ParlexModifyUserPasswordRequestMessage request;
        request.setUserID(static_cast<int>(ZrpClient::instance()->getUserId()));
        request.setPwd(ZRP_TransEncrypt("new_pass"));
        ParlexModifyUserPasswordResponseMessage response;
        // Five wrong guesses, 0 to 4, each still get the plain password error. The lock shows from
        // the sixth attempt on, so the loop count has to match the platform's limit.
        for (int i = 0; i < 5; ++i) {
            request.setOldPwd(ZRP_TransEncrypt("guess " + std::to_string(i)));
            QVERIFY(!users->ModifyUserPassword(request, response));
            QCOMPARE(users->getLastErrorCode(), int(ZRP_ERR_PASSWORD));
        }
        // Now even the right one is refused for a while, and so is a login.
        request.setOldPwd(ZRP_TransEncrypt("right_pass"));
        QVERIFY(!users->ModifyUserPassword(request, response));
        QCOMPARE(users->getLastErrorCode(), int(ZRP_ERR_USER_LOCKED));
        // The wrong guesses came through password changes, yet a login is refused as well: the
        // lock is on the account and not on one kind of request.
        QCOMPARE(Login(m_pd.host(), m_pd.centralPort(), "pwguess", "right_pass").code,
                 int(ZRP_ERR_USER_LOCKED));
        // new_pass was never set, so without the lock this would give ZRP_ERR_PASSWORD. Getting
        // the lock code instead shows that a locked account does not tell a right password from a
        // wrong one.
        QCOMPARE(Login(m_pd.host(), m_pd.centralPort(), "pwguess", "new_pass").code,
                 int(ZRP_ERR_USER_LOCKED));
    }

    void passwordOfAnotherUser()
    {
        CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
        ParlexAddUserRequestMessage add = newUser("pwother", "other_pass", 3);
        QVERIFY(users->addUser(add));
        ParlexAddUserRequestMessage add2 = newUser("pwvictim", "victim_pass", 3);
        QVERIFY(users->addUser(add2));
        std::vector<ParlexUser> all;
        QVERIFY(users->getUsers(1, 100, all));
        int victim = 0;
        // User names come back in their encrypted form and must be decrypted before they are
        // compared. If no name matches, victim stays 0 and the check below stops the test before a
        // request is sent for a user that does not exist.
        for (const ParlexUser &u : all)
            if (ZRP_TransDecrypt(u.get_user_name()) == "pwvictim")
                victim = u.get_id();
        QVERIFY(victim > 0);

        // A plain user may not set another user's password, even knowing it.
        QVERIFY(loginAs("pwother", "other_pass"));
        ParlexModifyUserPasswordRequestMessage request;
        request.setUserID(victim);
        request.setOldPwd(ZRP_TransEncrypt("victim_pass"));
        request.setPwd(ZRP_TransEncrypt("taken_over"));
        ParlexModifyUserPasswordResponseMessage response;
        QVERIFY(!users->ModifyUserPassword(request, response));
        // The old password sent is the right one, so the refusal must be about privilege and not
        // ZRP_ERR_PASSWORD.
        QCOMPARE(users->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
        QCOMPARE(Login(m_pd.host(), m_pd.centralPort(), "pwvictim", "victim_pass").code, 0);

        // An administrator resets it without knowing the old one.
        QVERIFY(loginAdmin());
        // The request is reused, so the old password left from the refused attempt has to be
        // emptied; otherwise the reset would not prove that an administrator can do without it.
        request.setOldPwd(std::string());
        request.setPwd(ZRP_TransEncrypt("reset_pass"));
        QVERIFY(users->ModifyUserPassword(request, response));
        QCOMPARE(Login(m_pd.host(), m_pd.centralPort(), "pwvictim", "reset_pass").code, 0);
    }

    void modifyRequestsAreRebuiltFromTheAddRequest()
    {
        ParlexAddUserRequestMessage add = newUser("rebuilt", "pass_word", 3);
        add.setMenuPrivilegeIDList({1, 2, 7});
        ParlexUserMenuPrivilege order;
        order.set_menu_privilege_id(7);
        order.set_menu_privilege_order(1);
        add.addUserMenuPrivilege(order);
        // Channel 11 gets two privileges and channel 12 one, so a copy that kept a single
        // privilege per channel would be noticed.
        add.addChannelPrivilegeID(11, 1);
        add.addChannelPrivilegeID(11, 2);
        add.addChannelPrivilegeID(12, 1);
        ST_MSGPersonGroupIDInfo library;
        library.person_group_id = 2;
        library.privilege_mask = 15;
        add.setPersonGroupList({library});

        // Every part of the add request is filled above and compared on its own below, because an
        // empty part would compare equal even if it were never copied.
        const ParlexModifyUserRequestMessage user =
                CuZRPClientUserManager::makeModifyUserRequest(add);
        QVERIFY(user.getUser() == add.getUser());
        QCOMPARE(user.getMenuPrivilegeIDList(), add.getMenuPrivilegeIDList());
        QVERIFY(user.getUserMenuPrivilegeList() == add.getUserMenuPrivilegeList());
        QCOMPARE(user.channel_privilege_ids, add.channel_privilege_ids);
        QVERIFY(user.getPersonGroupList() == add.getPersonGroupList());

        // The same check for roles, again with a value in each part that is compared.
        ParlexAddRoleRequestMessage addRole;
        ParlexRole role;
        role.set_role_name("Rebuilt role");
        role.set_group_id(2);
        addRole.setRole(role);
        addRole.setMenuPrivilegeIDList({1, 4});
        addRole.addPersonGroup(3);
        addRole.addChannelPrivilegeID(5, 1);
        const ParlexModifyRoleRequestMessage modify =
                CuZRPClientUserManager::makeModifyRoleRequest(addRole);
        QVERIFY(modify.getRole() == addRole.getRole());
        QCOMPARE(modify.getMenuPrivilegeIDList(), addRole.getMenuPrivilegeIDList());
        QVERIFY(modify.getPersonGroupList() == addRole.getPersonGroupList());
        QCOMPARE(modify.channel_privilege_ids, addRole.channel_privilege_ids);
    }

    void userAndRoleRoundTrip()
    {
        CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
        // Must exist before the first change. The counts below are running totals: 1 after the
        // user is added, 2 after the change, 3 after the deletion, with nothing added by role
        // requests or refused ones.
        QSignalSpy listChanged(users, &CuZRPClientUserManager::sig_updateUserList);

        // A role with two channels, then changed through the same add request to one.
        ParlexGetUserChannelResponseMessage all;
        ParlexGetUserResponseMessage me;
        QVERIFY(users->getUserInfo(1, me, all));
        const std::vector<ParlexDevice> &devices = all.deviceChannelPrivilege().GetDevice();
        // 54 demo devices and 150 recorders. Having more than one also makes front() and back()
        // below different devices.
        QCOMPARE(int(devices.size()), 204);
        const std::vector<ParlexChannel> first =
                all.deviceChannelPrivilege().GetChannel(devices.front().get_id());
        const std::vector<ParlexChannel> second =
                all.deviceChannelPrivilege().GetChannel(devices.back().get_id());
        QVERIFY(!first.empty() && !second.empty());

        ParlexAddRoleRequestMessage addRole;
        ParlexRole role;
        role.set_role_name("Night shift");
        role.set_group_id(3);
        addRole.setRole(role);
        addRole.setMenuPrivilegeIDList({1, 2});
        // One channel on each of two devices, so that the number of devices returned for the role
        // shows how many of its channels are left.
        addRole.addChannelPrivilegeID(first.front().get_id(), 1);
        addRole.addChannelPrivilegeID(second.front().get_id(), 1);
        QVERIFY(users->addRole(addRole));
        // The same name again: the platform's refusal code is kept.
        QVERIFY(!users->addRole(addRole));
        QCOMPARE(users->getLastErrorCode(), -3021);

        std::vector<ParlexRole> ofOrga;
        QVERIFY(users->getRolesOfOrga(3, ofOrga));
        // Exactly one role: this also shows that the refused second add stored nothing. It relies
        // on no other test adding a role to organization 3.
        QCOMPARE(int(ofOrga.size()), 1);
        // The add call hands back no id, so the role is found through its organization. The later
        // changes, the new user and the deletion all need this id.
        const int roleId = ofOrga.front().get_id();
        QCOMPARE(QString::fromStdString(ofOrga.front().get_role_name()),
                 QStringLiteral("Night shift"));

        ParlexGetRoleResponseMessage roleInfo;
        ParlexGetRoleChannelResponseMessage channels;
        QVector<Node> nodes;
        QVERIFY(users->getRoleChannel(roleId, roleInfo, channels, nodes));
        QCOMPARE(int(channels.deviceChannelPrivilege().GetDevice().size()), 2);
        QVERIFY(!nodes.isEmpty());

        // The add request was built without an id; a change needs it to say which role is meant.
        // The rest of addRole is kept, so the menu privileges 1 and 2 go out again.
        role.set_id(roleId);
        role.set_role_name("Night shift B");
        addRole.setRole(role);
        addRole.removeChannelPrivilegeByID(second.front().get_id());
        QVERIFY(users->modifyRole(addRole));
        QVERIFY(users->getRoleChannel(roleId, roleInfo, channels, nodes));
        // The same channels object held two devices before. One device now means that the call
        // replaces old content and does not append to it.
        QCOMPARE(int(channels.deviceChannelPrivilege().GetDevice().size()), 1);
        QCOMPARE(channels.deviceChannelPrivilege().GetDevice().front().get_id(),
                 devices.front().get_id());
        QCOMPARE(QString::fromStdString(roleInfo.getRole().front().get_role_name()),
                 QStringLiteral("Night shift B"));

        // A user of the role, changed through its add request.
        ParlexAddUserRequestMessage add = newUser("nightguard", "guard_pass", roleId);
        QVERIFY(users->addUser(add));
        QCOMPARE(listChanged.count(), 1);
        std::vector<ParlexUser> ofRole;
        QVERIFY(users->getUsersByRole(roleId, ofRole));
        QCOMPARE(int(ofRole.size()), 1);
        // Starts from the record the platform returned, since the one built by newUser() has no id
        // and could not be used for a change.
        ParlexUser user = ofRole.front();
        user.set_user_note("changed note");
        // No new password is meant here, so the field is emptied before the record is sent back.
        user.set_user_pwd(std::string());
        add.setUser(user);
        QVERIFY(users->modifyUser(add));
        QCOMPARE(listChanged.count(), 2);
        ParlexGetUserResponseMessage info;
        ParlexGetUserChannelResponseMessage userChannels;
        QVERIFY(users->getUserInfo(user.get_id(), info, userChannels));
        QCOMPARE(QString::fromStdString(info.getUser().front().get_user_note()),
                 QStringLiteral("changed note"));
        // The user was given no channels of its own. The single device comes from the role, which
        // by now covers one channel.
        QCOMPARE(int(userChannels.deviceChannelPrivilege().GetDevice().size()), 1);

        // A role still in use is the platform's to refuse or not; deleting the user emits,
        // deleting the role does not.
        QVERIFY(users->deleteUsers({user.get_id()}));
        QCOMPARE(listChanged.count(), 3);
        // The user is already gone, so the call must fail, and a failed call must not announce a
        // changed list.
        QVERIFY(!users->deleteUsers({user.get_id()}));
        QCOMPARE(listChanged.count(), 3);
        QVERIFY(users->deleteRoles({roleId}));
        QCOMPARE(listChanged.count(), 3);
    }

    void roleChannelsArePaged()
    {
        CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
        ParlexGetRoleResponseMessage role;
        ParlexGetRoleChannelResponseMessage channels;
        QVector<Node> nodes;
        QVERIFY(users->getRoleChannel(1, role, channels, nodes));
        // 204 devices at 100 a page make three pages. The sizes below show that the pages were
        // merged into one response with nothing lost or doubled.
        QCOMPARE(channels.page_count, 3);
        QCOMPARE(int(channels.deviceChannelPrivilege().GetDevice().size()), 204);
        QCOMPARE(int(channels.deviceChannelPrivilege().get_channels().size()), 204);
        QVERIFY(!channels.deviceChannelPrivilege().get_channel_privileges().empty());

        // Role 3 covers the North region's channels, on one page.
        QVERIFY(users->getRoleChannel(3, role, channels, nodes));
        QCOMPARE(channels.page_count, 1);
        QVERIFY(!channels.deviceChannelPrivilege().GetDevice().empty());
        // The response still held all 204 devices from the call before, so a smaller number also
        // shows that it was emptied first.
        QVERIFY(channels.deviceChannelPrivilege().GetDevice().size() < 204);

        // The second page fails: false with its code, the first page kept.
        QVERIFY(faultAfter(QStringLiteral("ParlexGetRoleChannelRequestMessage"), -7018, 1));
        ParlexGetRoleChannelResponseMessage partial;
        QVERIFY(!users->getRoleChannel(1, role, partial, nodes));
        QCOMPARE(users->getLastErrorCode(), -7018);
        // Exactly the first page. A caller must look at the return value, because the response
        // alone would pass for a small but complete role.
        QCOMPARE(int(partial.deviceChannelPrivilege().GetDevice().size()), 100);
        m_pd.clearFaults();

        // A role the platform does not have: no channel query at all.
        QVERIFY(!users->getRoleChannel(999, role, channels, nodes));
    }

    void guardianRoleId()
    {
        CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
        QCOMPARE(users->getGuardianRoleId(), 2);
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetRolesByUserRequestMessage"), -7018));
        // A failed query has a value of its own, so a caller can tell it from a role id; the
        // reason is in getLastErrorCode().
        QCOMPARE(users->getGuardianRoleId(), CuZRPClientUserManager::kGuardianQueryFailed);
        QCOMPARE(users->getLastErrorCode(), -7018);
        m_pd.clearFaults();

        // A change to the administrator keeps the guardian role it holds besides its own.
        ParlexGetUserResponseMessage admin;
        ParlexGetUserChannelResponseMessage channels;
        QVERIFY(users->getUserInfo(1, admin, channels));
        ParlexAddUserRequestMessage change;
        // The whole record is taken from the platform and only the note differs, so a lost
        // guardian role could come only from the way the change is sent.
        ParlexUser user = admin.getUser().front();
        user.set_user_note("first administrator");
        change.setUser(user);
        QVERIFY(users->modifyUser(change));
        QCOMPARE(users->getGuardianRoleId(), 2);
    }

    void rolesOfOrganization()
    {
        CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
        std::vector<ParlexRole> roles;
        QVERIFY(users->getRolesOfOrga(2, roles));
        QCOMPARE(int(roles.size()), 1);
        QCOMPARE(roles.front().get_id(), 3);
        QVERIFY(users->getRolesOfOrga(6, roles));
        // True with an empty list is the real "no roles" answer. The refused query further down
        // must stay distinguishable from it.
        QVERIFY(roles.empty());

        // A refused query is not "no roles": the organization page must not go on deleting.
        roles.assign(1, ParlexRole());
        QVERIFY(m_pd.fault(QStringLiteral("ParlexGetRoleRequestMessage"), -7018));
        QVERIFY(!users->getRolesOfOrga(2, roles));
        QCOMPARE(users->getLastErrorCode(), -7018);
        QCOMPARE(int(roles.size()), 1);
    }

    void menuPrivilegeAskedEveryTime()
    {
        CuZRPClientUserManager *users = CuZRPClientUserManager::instance();
        QVERIFY(users->hasMenuPrivilege(1));
        // An id that no menu has must give false even for the administrator, so the answer is not
        // simply true for that account.
        QVERIFY(!users->hasMenuPrivilege(987654));
        // The operator's role lacks system management.
        QVERIFY(loginAs(m_pd.operatorUser(), m_pd.operatorPassword()));
        // The manager is the same object as before the login, so an answer remembered from the
        // administrator would show up in the next check. Privilege 1 is asked first to show that
        // the operator is not simply refused everything.
        QVERIFY(users->hasMenuPrivilege(1));
        QVERIFY(!users->hasMenuPrivilege(3));
    }
};

// Uses QCoreApplication, so the test needs no display; the manager, the client and the signal spy
// work without a GUI.
QTEST_GUILESS_MAIN(TestUserManager)
#include "tst_usermanager.moc"
