#pragma once

#include "platform/parlex/generated/ParlexAlarms.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "platform/parlex/generated/ParlexUsers.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

// What the shell needs of the server link, behind one object whose calls the start-up
// code points at the client connection and the request managers. Every call has a
// harmless default (nothing logged in, no privileges), so the windows also work in tests
// that fill only what they look at.
//
// The notification signals are emitted by whoever relays the client connection's
// signals (see ShellServerLinkBinding); the windows connect only to this object.
class ShellServerLink : public QObject
{
    Q_OBJECT

public:
    using LoginFn = std::function<bool(const QString &server, int port, const QString &user,
                                       const QString &password)>;
    using TextFn = std::function<QString()>;
    using MenuFn = std::function<bool(int menuId)>;
    using MenuListFn = std::function<QList<int>()>;
    using UserLogFn = std::function<void(int optionId, const QString &note)>;
    using ReleaseFn = std::function<void(QObject *object)>;
    using AlarmTypeNameFn = std::function<QString(int code)>;
    using AlarmTypeFlagFn = std::function<bool(int code, int *flag)>;
    using AlarmFillFn = std::function<bool(ParlexAlarmMessage &alarm)>;
    // Changes the logged-in user's own password on the platform (current and new password
    // as typed); false with the error text when the platform refuses or cannot be asked.
    using ModifyPasswordFn =
            std::function<bool(const QString &current, const QString &fresh, QString &error)>;
    using MenuRecordsFn = std::function<void(std::vector<ParlexMenuPrivilege> &list, int userId)>;
    using MenuOrderFn = std::function<bool(ParlexSetUserMenuOrderRequestMessage &request,
                                           ParlexSetUserMenuOrderResponseMessage &response)>;
    using UserIdFn = std::function<int()>;

    static ShellServerLink *instance();

    void setLogin(LoginFn fn) { m_fnLogin = std::move(fn); }
    void setLastErrorText(TextFn fn) { m_fnLastErrorText = std::move(fn); }
    void setMenuPrivilege(MenuFn fn) { m_fnMenu = std::move(fn); }
    void setMenuPrivilegeList(MenuListFn fn) { m_fnMenuList = std::move(fn); }
    void setCurrentUserName(TextFn fn) { m_fnUserName = std::move(fn); }
    void setRoleName(TextFn fn) { m_fnRoleName = std::move(fn); }
    void setUserLog(UserLogFn fn) { m_fnUserLog = std::move(fn); }
    void setObjectRelease(ReleaseFn fn) { m_fnRelease = std::move(fn); }
    void setAlarmTypeName(AlarmTypeNameFn fn) { m_fnAlarmTypeName = std::move(fn); }
    void setAlarmTypeFlag(AlarmTypeFlagFn fn) { m_fnAlarmTypeFlag = std::move(fn); }
    void setAlarmFill(AlarmFillFn fn) { m_fnAlarmFill = std::move(fn); }
    void setModifyPassword(ModifyPasswordFn fn) { m_fnModifyPassword = std::move(fn); }
    void setMenuPrivilegeRecords(MenuRecordsFn fn) { m_fnMenuRecords = std::move(fn); }
    void setUserMenuOrderSaver(MenuOrderFn fn) { m_fnMenuOrder = std::move(fn); }
    void setCurrentUserId(UserIdFn fn) { m_fnUserId = std::move(fn); }
    // Back to the defaults (tests).
    void reset();

    // ZrpClient::login: connection, user, organizations, privileges, type tables. After a
    // successful login the password is kept as a one-way hash (ShellCredential).
    bool login(const QString &server, int port, const QString &user, const QString &password);
    // Translated text of the last failing step's result code.
    QString getLastErrorText() const;
    // CuZRPClientUserManager::hasMenuPrivilege.
    bool hasMenuPrivilege(int menuId) const;
    // The menu privilege ids of the logged-in user, in the user's order.
    QList<int> menuPrivileges() const;
    // Plain user name of the logged-in user.
    QString currentUserName() const;
    // Name of the user's first role as the platform gives it (a TK_ key or a plain text);
    // empty when the role request fails or lists no role.
    QString roleName() const;
    // CuZRPClientLogManager::addUserLog; without a log manager the logout entry is reported
    // as handled at once, so that quitting never waits for nothing.
    void addUserLog(int optionId, const QString &note);
    // ZrpClient::registerObjectToRelease; by default the object is deleted later, once no
    // request's wait or other nested event processing runs (NestedEventLoop).
    void registerObjectToRelease(QObject *object);
    QString getAlarmTypeName(int code) const;
    // The alarm type's flag; false when the type is not known.
    bool getAlarmTypeFlag(int code, int *flag) const;
    // ZrpClient::alarmNotifyReceived: fills channel and device names from the cache.
    bool alarmNotifyReceived(ParlexAlarmMessage &alarm) const;
    // CuZRPClientUserManager::ModifyUserPassword for the logged-in user; without a
    // registered request it fails with a clear text and changes nothing.
    bool modifyPassword(const QString &current, const QString &fresh, QString &error);
    // ZrpClient::getMenuPrivileges: the user's menu privileges with the user's order and
    // type (-99999: the logged-in user); the list is emptied first, empty without a link.
    void getMenuPrivileges(std::vector<ParlexMenuPrivilege> &list, int userId);
    // CuZRPClientUserManager::SetUserMenuOrder; false without a registered request.
    bool SetUserMenuOrder(ParlexSetUserMenuOrderRequestMessage &request,
                          ParlexSetUserMenuOrderResponseMessage &response);
    // Id of the logged-in user; 0 when nobody is logged in.
    int currentUserId() const;

signals:
    void signalLogoutNotifyReceived(int reason);
    void signalUserOperateNotifyMessage(const ST_MSGOperationInfo &info);
    void signalAlarmNotifyReceived(const ParlexAlarmMessage &alarm, int messageCount);
    void signalCompareNotifyReceived(const ParlexCompareNotifyMessageList &list);
    // The operation-log worker handled a logout entry (option 2).
    void loginoutfinished();

private:
    explicit ShellServerLink(QObject *parent = nullptr);

    LoginFn m_fnLogin;
    TextFn m_fnLastErrorText;
    MenuFn m_fnMenu;
    MenuListFn m_fnMenuList;
    TextFn m_fnUserName;
    TextFn m_fnRoleName;
    UserLogFn m_fnUserLog;
    ReleaseFn m_fnRelease;
    AlarmTypeNameFn m_fnAlarmTypeName;
    AlarmTypeFlagFn m_fnAlarmTypeFlag;
    AlarmFillFn m_fnAlarmFill;
    ModifyPasswordFn m_fnModifyPassword;
    MenuRecordsFn m_fnMenuRecords;
    MenuOrderFn m_fnMenuOrder;
    UserIdFn m_fnUserId;
};
