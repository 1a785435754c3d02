/*
 * Connects ShellServerLink to the protocol SDK by registering functions that work on one shared
 * session record. A login fills that record with the user's name, menus and role and stores the
 * handle last; the registered getters then read it at each call. In the other direction, SDK
 * callbacks copy what they need out of a message and queue a signal of ShellServerLink, so the
 * windows receive it from the event loop and not inside the callback.
 */
#include "pages/shell/core/ShellSdkLink.h"

#include "app/core/AppCoreHooks.h"
#include "app/i18n/AppLanguageTr.h"
#include "pages/shell/core/ShellServerLink.h"
#include "platform/parlex/generated/ParlexSystem.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "platform/zrp/ZrpSdk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMutex>
#include <QPointer>
#include <QThread>

#include <atomic>

namespace {
struct SdkSession
{
    // Atomic because notifyCallback compares the handle on whatever thread the SDK calls it. The
    // plain members below have no such protection and belong to the thread that logs in.
    std::atomic<long> handle {0};
    std::atomic<int> userId {0};
    int lastError = 0;
    QString userName;
    QString roleName;
    QList<int> menus;
};

SdkSession &session()
{
    static SdkSession s;
    return s;
}

// Queues the call to the thread ShellServerLink lives in. Even a call from that same thread runs
// later, from the event loop, and not before this function returns.
void runOnGui(std::function<void()> fn)
{
    QObject *link = ShellServerLink::instance();
    QMetaObject::invokeMethod(link, std::move(fn), Qt::QueuedConnection);
}

int waitCallback(void *)
{
    // Only the GUI thread runs pending events here, so repaints, timers and queued signals go on.
    // User input stays queued, which keeps a click from starting another action in the middle of
    // an SDK call. Other slots can still run at this point.
    if (QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return 0;
}

int notifyCallback(long handle, ParlexMessage *message, void *)
{
    // Drops messages of any other connection. login stores the handle only after the user is
    // loaded, so messages for a new connection that arrive before that are dropped too.
    if (!message || handle != session().handle.load())
        return 0;
    ShellServerLink *link = ShellServerLink::instance();
    const std::string name = message->getClassName();
    if (name == ParlexUserLogoutNotifyMessage::kClassName) {
        const int reason = static_cast<ParlexUserLogoutNotifyMessage *>(message)->reason;
        runOnGui([link, reason] { emit link->signalLogoutNotifyReceived(reason); });
    } else if (name == ParlexUserOperationInfoNotifyMessage::kClassName) {
        // A copy, captured by value below, so the queued call does not touch the message after
        // this callback has returned.
        const ST_MSGOperationInfo info =
                static_cast<ParlexUserOperationInfoNotifyMessage *>(message)->operation_record;
        runOnGui([link, info] { emit link->signalUserOperateNotifyMessage(info); });
    } else if (name == ParlexCompareNotifyWrapperMessage::kClassName) {
        const ParlexCompareNotifyMessageList list =
                static_cast<ParlexCompareNotifyWrapperMessage *>(message)->result_list;
        runOnGui([link, list] { emit link->signalCompareNotifyReceived(list); });
    }
    return 0;
}

// The user pointer carries the option id that addUserLog passed in, not an address. For 2, the
// logout entry, loginoutfinished is sent whatever the response says, so a refused entry also ends
// the wait. The response is deleted here, while notifyCallback leaves its message alone.
int logCallback(long, int, ParlexResponseMessage *response, void *user)
{
    delete response;
    if (reinterpret_cast<intptr_t>(user) == 2) {
        ShellServerLink *link = ShellServerLink::instance();
        runOnGui([link] { emit link->loginoutfinished(); });
    }
    return 0;
}

bool loadUser(long handle, int userId)
{
    SdkSession &s = session();
    ParlexGetUserRequestMessage request;
    request.setUserID(userId);
    ParlexGetUserResponseMessage response;
    int code = ZRP_GetUsers(handle, &request, &response);
    if (code == 0)
        code = response.getCode();
    // Two codes count: the call's own result and, when that is 0, the one inside the response. If
    // both are 0 but no user is listed, lastError becomes -1 so that the failure still has a code.
    if (code != 0 || response.getUser().empty()) {
        s.lastError = code != 0 ? code : -1;
        return false;
    }
    const ParlexUser &user = response.getUser().front();
    s.userName = QString::fromStdString(ZRP_TransDecrypt(user.get_user_name()));
    s.menus.clear();
    for (const ParlexUserMenuPrivilege &menu : response.getMenuPrivilege(userId))
        s.menus.append(menu.get_menu_privilege_id());

    ParlexGetRolesByUserRequestMessage roleRequest;
    roleRequest.setUserID(userId);
    ParlexGetRolesByUserResponseMessage roleResponse;
    s.roleName.clear();
    // A failed role request leaves the name empty but does not fail the login.
    if (ZRP_GetRolesByUser(handle, &roleRequest, &roleResponse) == 0 &&
        roleResponse.getCode() == 0 && !roleResponse.getRole().empty())
        s.roleName = QString::fromStdString(roleResponse.getRole().front().get_role_name());
    return true;
}

bool login(const QString &server, int port, const QString &user, const QString &password)
{
    SdkSession &s = session();
    long handle = 0;
    long userId = 0;
    std::string cmu;
    s.lastError = ZRP_Login(server.toStdString(), port, user.toStdString(), password.toStdString(),
                            &handle, &userId, &cmu);
    if (s.lastError != 0)
        return false;
    if (!loadUser(handle, int(userId))) {
        // The connection is already open here, so it is closed again. lastError keeps the code
        // loadUser set, as the result of the logout is not stored.
        ZRP_Logout(user.toStdString(), handle);
        return false;
    }
    s.handle = handle;
    s.userId = int(userId);
    return true;
}

void addUserLog(int optionId, const QString &note)
{
    SdkSession &s = session();
    ParlexAddUserLogRequestMessage request;
    ParlexLog log;
    log.set_type_option_id(optionId);
    log.set_user_name(ZRP_TransEncrypt(s.userName.toStdString()));
    log.set_create_time(QDateTime::currentDateTime()
                                .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                .toStdString());
    QString text = AppLanguageTr::text(optionId == 1 ? QStringLiteral("TK_LogLogin")
                                                     : QStringLiteral("TK_LogLogout"));
    // A note "abc" is appended to the translated text as "[abc]".
    if (!note.isEmpty())
        text += QStringLiteral("[") + note + QStringLiteral("]");
    log.set_log_note(text.toStdString());
    request.setUserLog(log);
    long requestHandle = 0;
    const int code = ZRP_AsyncMessageReq(s.handle.load(), &request, &logCallback, &requestHandle,
                                         reinterpret_cast<void *>(intptr_t(optionId)), 10);
    // When the logout request cannot be started, the signal is sent from here instead of
    // logCallback. It is queued, so this call returns before the signal arrives.
    if (code != 0 && optionId == 2) {
        ShellServerLink *link = ShellServerLink::instance();
        runOnGui([link] { emit link->loginoutfinished(); });
    }
}
} // namespace

void ShellSdkLink::install()
{
    // Guards only the SDK start. The functions below are registered again on each call, which
    // restores them after ShellServerLink::reset().
    static bool started = false;
    if (!started) {
        started = true;
        char uid[32] = {0};
        ZRP_GenerateUID(uid, sizeof(uid));
        ZRP_SDKInit(uid, &waitCallback, nullptr);
        ZRP_SetDefaultNotifyCallbackFun(&notifyCallback, nullptr);
    }
    ShellServerLink *link = ShellServerLink::instance();
    link->setLogin(&login);
    link->setLastErrorText([] {
        return AppLanguageTr::text(QStringLiteral("TK_LoginFailedCode")).arg(session().lastError);
    });
    // No single-id test is registered here, so unless another caller sets one, hasMenuPrivilege
    // searches this list.
    link->setMenuPrivilegeList([] { return session().menus; });
    link->setCurrentUserName([] { return session().userName; });
    link->setRoleName([] { return session().roleName; });
    link->setUserLog(&addUserLog);
    AppCoreHooks::setCurrentUserNameProvider([] { return session().userName; });
}

long ShellSdkLink::loginHandle()
{
    return session().handle.load();
}

int ShellSdkLink::userId()
{
    return session().userId.load();
}
