/*
 * Fills the shell's server link with callables that forward to the ZrpClient singleton or send
 * protocol requests on its login handle. The client is not touched by install() itself but by the
 * callables when they run. A login first wires the client's notifications to the link, then logs
 * in, then reads the role name into one session-wide string that later queries just return.
 * Operation logs are sent asynchronously, and a logout log ends in the link's loginoutfinished
 * signal whether the request was answered or refused at once.
 */
#include "pages/shell/core/ShellServerLinkBinding.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/shell/core/ShellServerLink.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#if __has_include("serverlink/users/CuZRPClientUserManager.h")
#include "serverlink/users/CuZRPClientUserManager.h"
// The user manager is optional at build time. Without its header, the callables for changing the
// password and saving the menu order are not installed, and the rest of the binding still
// compiles.
#define SHELL_HAS_USER_MANAGER 1
#endif

#include <QDateTime>

namespace {
// A function-local static, built on the first call. It is written only after a successful login,
// so a refused attempt leaves the earlier name in place.
QString &roleNameOfSession()
{
    static QString name;
    return name;
}

// The name of the logged-in user's first role, through the user's role list.
QString loadRoleName()
{
    // Blocks until the platform answers, and needs the user id and login handle of a finished
    // login, so it must not run before login() has returned true.
    ZrpClient *client = ZrpClient::instance();
    ParlexGetRolesByUserRequestMessage request;
    request.setUserID(int(client->getUserId()));
    ParlexGetRolesByUserResponseMessage response;
    // The call itself, the code inside the reply and the size of the list can each fail
    // separately. The test for an empty list also protects front() below, which is undefined on an
    // empty container.
    if (ZRP_GetRolesByUser(client->getLoginHandle(), &request, &response) != 0 ||
        response.getCode() != 0 || response.getRole().empty())
        return QString();
    return QString::fromStdString(response.getRole().front().get_role_name());
}

// The user record carries the name encrypted, so it is decrypted here for display and for
// addUserLog. With no current user the result is a null string.
QString plainUserName()
{
    ParlexUser user;
    if (!ZrpClient::instance()->getCurrentUser(user))
        return QString();
    return QString::fromStdString(ZRP_TransDecrypt(user.get_user_name()));
}

// The alarm as the title bar reads it, until the alarm manager hands over its own records.
int logCallback(long, int, ParlexResponseMessage *response, void *user)
{
    // The reply is freed here on every path and its content is not read, so a logout log that the
    // platform rejects still counts as finished.
    delete response;
    // The user pointer is not an address but the option id that addUserLog cast into it: 2 goes
    // out as a pointer value and comes back as 2.
    if (reinterpret_cast<intptr_t>(user) == 2) {
        ShellServerLink *link = ShellServerLink::instance();
        // Queued with the link as context, so the signal is emitted from the event loop of the
        // link's thread, whatever thread the SDK uses for this callback.
        QMetaObject::invokeMethod(
                link, [link] { emit link->loginoutfinished(); }, Qt::QueuedConnection);
    }
    return 0;
}

// Option id 1 gets the login text and other ids get the logout text, but only 2 leads to
// loginoutfinished. A note is added in brackets, so the note "abc" turns the text into text[abc].
void addUserLog(int optionId, const QString &note)
{
    ZrpClient *client = ZrpClient::instance();
    ParlexLog log;
    log.set_type_option_id(optionId);
    // The name is decrypted by plainUserName and encrypted again for the record, while the note
    // below is sent as plain text.
    log.set_user_name(ZRP_TransEncrypt(plainUserName().toStdString()));
    log.set_create_time(QDateTime::currentDateTime()
                                .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                .toStdString());
    QString text = AppLanguageTr::text(optionId == 1 ? QStringLiteral("TK_LogLogin")
                                                     : QStringLiteral("TK_LogLogout"));
    if (!note.isEmpty())
        text += QStringLiteral("[") + note + QStringLiteral("]");
    log.set_log_note(text.toStdString());
    ParlexAddUserLogRequestMessage request;
    request.setUserLog(log);
    long requestHandle = 0;
    const int code =
            ZRP_AsyncMessageReq(client->getLoginHandle(), &request, &logCallback, &requestHandle,
                                reinterpret_cast<void *>(intptr_t(optionId)), 10);
    // A refused request gets no reply; quitting must not wait for one.
    if (code != 0 && optionId == 2) {
        // Queued like the answered case: a caller on the link's thread that starts waiting right
        // after this call returns still receives the signal.
        ShellServerLink *link = ShellServerLink::instance();
        QMetaObject::invokeMethod(
                link, [link] { emit link->loginoutfinished(); }, Qt::QueuedConnection);
    }
}
#ifdef SHELL_HAS_USER_MANAGER
// The logged-in user's own password: the request carries the current password as well,
// and the platform checks it and that the user is the caller.
bool modifyOwnPassword(const QString &current, const QString &fresh, QString &error)
{
    ZrpClient *client = ZrpClient::instance();
    ParlexUser user;
    if (!client->getCurrentUser(user)) {
        error = AppLanguageTr::text(QStringLiteral("TK_ModifyPwdUnavailable"));
        return false;
    }
    ParlexModifyUserPasswordRequestMessage request;
    request.setUserID(user.get_id());
    // Both passwords are turned into UTF-8 and encrypted before they enter the request.
    request.setPwd(ZRP_TransEncrypt(fresh.toUtf8().toStdString()));
    request.setOldPwd(ZRP_TransEncrypt(current.toUtf8().toStdString()));
    ParlexModifyUserPasswordResponseMessage response;
    CuZRPClientUserManager *manager = CuZRPClientUserManager::instance();
    if (!manager->ModifyUserPassword(request, response)) {
        error = manager->getErrorString();
        return false;
    }
    // Reached only once the change was accepted, so a refusal leaves the client's sign-in password
    // as it was.
    client->setSignInPassword(fresh);
    return true;
}
#endif
} // namespace

void ShellServerLinkBinding::install()
{
    // The client connection is made on first use (after the application object exists).
    ShellServerLink *link = ShellServerLink::instance();
    link->setLogin([link](const QString &server, int port, const QString &user,
                          const QString &password) {
        ZrpClient *client = ZrpClient::instance();
        // Connected before login(), so notifications raised while logging in already reach the
        // link. This runs on each attempt, and Qt::UniqueConnection keeps a second attempt from
        // delivering every notification twice. That flag works here because both ends are member
        // functions; it cannot detect duplicate lambdas.
        QObject::connect(client, &ZrpClient::signalLogoutNotifyReceived, link,
                         &ShellServerLink::signalLogoutNotifyReceived, Qt::UniqueConnection);
        QObject::connect(client, &ZrpClient::signalUserOperateNotifyMessage, link,
                         &ShellServerLink::signalUserOperateNotifyMessage, Qt::UniqueConnection);
        QObject::connect(client, &ZrpClient::signalCompareNotifyReceived, link,
                         &ShellServerLink::signalCompareNotifyReceived, Qt::UniqueConnection);
        // The title bar takes alarms from the alarm manager: whole messages (id, uid, status)
        // that passed its privilege check, and the count of its real-time list.
        QObject::connect(ZrpClientAlarmManager::instance(),
                         &ZrpClientAlarmManager::signalAlarmNotifyReceived, link,
                         &ShellServerLink::signalAlarmNotifyReceived, Qt::UniqueConnection);
        if (!client->login(server, port, user, password))
            return false;
        // Needs the handle and user id that login() has just obtained, and finishes before success
        // is reported, so the role name is ready for whoever reacts to the login.
        roleNameOfSession() = loadRoleName();
        return true;
    });
    link->setLastErrorText([] {
        QString text;
        ZrpClient::instance()->getLastErrorText(text);
        return text;
    });
    link->setMenuPrivilege([](int id) { return ZrpClient::instance()->hasMenuPrivilege(id); });
    link->setMenuPrivilegeList([] {
        std::vector<ParlexMenuPrivilege> menus;
        ZrpClient::instance()->getCurUserMenuPrivileges(menus);
        QList<int> ids;
        for (const ParlexMenuPrivilege &menu : menus)
            ids.append(menu.get_id());
        return ids;
    });
    link->setCurrentUserName(&plainUserName);
    link->setRoleName([] { return roleNameOfSession(); });
    link->setUserLog(&addUserLog);
#ifdef SHELL_HAS_USER_MANAGER
    link->setModifyPassword(&modifyOwnPassword);
    link->setUserMenuOrderSaver([](ParlexSetUserMenuOrderRequestMessage &request,
                                   ParlexSetUserMenuOrderResponseMessage &response) {
        return CuZRPClientUserManager::instance()->SetUserMenuOrder(request, response);
    });
#endif
    link->setMenuPrivilegeRecords([](std::vector<ParlexMenuPrivilege> &list, int userId) {
        ZrpClient::instance()->getMenuPrivileges(list, userId);
    });
    link->setCurrentUserId([] { return int(ZrpClient::instance()->getUserId()); });
    link->setAlarmTypeName([](int code) { return ZrpClient::instance()->getAlarmTypeName(code); });
    // False means the code is unknown, and *flag is then left untouched. The flag pointer may be
    // null when the caller only wants to know whether the type exists.
    link->setAlarmTypeFlag([](int code, int *flag) {
        const ParlexAlarmType *type = ZrpClient::instance()->getAlarmTypeByCode(code);
        if (!type)
            return false;
        if (flag)
            *flag = type->get_type_flag();
        return true;
    });
}
