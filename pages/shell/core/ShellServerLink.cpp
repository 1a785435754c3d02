/*
 * Forwards each shell request to the function registered for it, or gives a fixed default when
 * none is set. Apart from those functions the object holds no session data, so answers about the
 * user are fetched anew at each call. A successful login is the one place that also hands the
 * password to ShellCredential.
 */
#include "pages/shell/core/ShellServerLink.h"

#include "app/events/NestedEventLoop.h"
#include "app/i18n/AppLanguageTr.h"
#include "pages/shell/core/ShellCredential.h"

#include <QCoreApplication>
#include <QTimer>

ShellServerLink *ShellServerLink::instance()
{
    // The parent is read only at the first call, which must therefore come after the application
    // object exists and on its thread. The application deletes the link as its child, so it must
    // not be used after that.
    static ShellServerLink *link = new ShellServerLink(QCoreApplication::instance());
    return link;
}

ShellServerLink::ShellServerLink(QObject *parent)
    : QObject(parent)
{
}

// Clears each registered function; a newly added one needs its line here, or it carries over into
// the next test. Signal connections and the hash in ShellCredential stay.
void ShellServerLink::reset()
{
    m_fnLogin = nullptr;
    m_fnLastErrorText = nullptr;
    m_fnMenu = nullptr;
    m_fnMenuList = nullptr;
    m_fnUserName = nullptr;
    m_fnRoleName = nullptr;
    m_fnUserLog = nullptr;
    m_fnRelease = nullptr;
    m_fnAlarmTypeName = nullptr;
    m_fnAlarmTypeFlag = nullptr;
    m_fnAlarmFill = nullptr;
    m_fnModifyPassword = nullptr;
    m_fnMenuRecords = nullptr;
    m_fnMenuOrder = nullptr;
    m_fnUserId = nullptr;
}

bool ShellServerLink::login(const QString &server, int port, const QString &user,
                            const QString &password)
{
    // A failed login returns before the password is remembered, so an earlier hash stays in place.
    if (!m_fnLogin || !m_fnLogin(server, port, user, password))
        return false;
    ShellCredential::instance()->remember(password);
    return true;
}

QString ShellServerLink::getLastErrorText() const
{
    return m_fnLastErrorText ? m_fnLastErrorText() : QString();
}

bool ShellServerLink::hasMenuPrivilege(int menuId) const
{
    // A registered test decides alone: if it refuses an id, the list is not asked, even when it
    // contains that id.
    if (m_fnMenu)
        return m_fnMenu(menuId);
    return m_fnMenuList && m_fnMenuList().contains(menuId);
}

QList<int> ShellServerLink::menuPrivileges() const
{
    return m_fnMenuList ? m_fnMenuList() : QList<int>();
}

QString ShellServerLink::currentUserName() const
{
    return m_fnUserName ? m_fnUserName() : QString();
}

QString ShellServerLink::roleName() const
{
    return m_fnRoleName ? m_fnRoleName() : QString();
}

void ShellServerLink::addUserLog(int optionId, const QString &note)
{
    if (m_fnUserLog) {
        m_fnUserLog(optionId, note);
        return;
    }
    // Sent from the event loop, not inside this call, so a caller that starts waiting right
    // afterwards still receives it.
    if (optionId == 2)
        QTimer::singleShot(0, this, &ShellServerLink::loginoutfinished);
}

void ShellServerLink::registerObjectToRelease(QObject *object)
{
    if (!object)
        return;
    if (m_fnRelease)
        m_fnRelease(object);
    else
        NestedEventLoop::deleteWhenNotNested(object); // a page closed in its own wait
}

QString ShellServerLink::getAlarmTypeName(int code) const
{
    return m_fnAlarmTypeName ? m_fnAlarmTypeName(code) : QString();
}

bool ShellServerLink::getAlarmTypeFlag(int code, int *flag) const
{
    // Without a registered function *flag is left untouched, so callers must check the result
    // before reading it.
    return m_fnAlarmTypeFlag ? m_fnAlarmTypeFlag(code, flag) : false;
}

bool ShellServerLink::alarmNotifyReceived(ParlexAlarmMessage &alarm) const
{
    // The default true lets an alarm through with its fields unchanged.
    return m_fnAlarmFill ? m_fnAlarmFill(alarm) : true;
}

bool ShellServerLink::modifyPassword(const QString &current, const QString &fresh, QString &error)
{
    error.clear();
    if (!m_fnModifyPassword) {
        error = AppLanguageTr::text(QStringLiteral("TK_ModifyPwdUnavailable"));
        return false;
    }
    // This method does not renew the hash in ShellCredential; until remember() is called with the
    // new password, verify() still matches the old one.
    return m_fnModifyPassword(current, fresh, error);
}

void ShellServerLink::getMenuPrivileges(std::vector<ParlexMenuPrivilege> &list, int userId)
{
    list.clear();
    // The user id is passed on as given; the registered function has to interpret the special
    // value for the logged-in user.
    if (m_fnMenuRecords)
        m_fnMenuRecords(list, userId);
}

bool ShellServerLink::SetUserMenuOrder(ParlexSetUserMenuOrderRequestMessage &request,
                                       ParlexSetUserMenuOrderResponseMessage &response)
{
    return m_fnMenuOrder ? m_fnMenuOrder(request, response) : false;
}

int ShellServerLink::currentUserId() const
{
    return m_fnUserId ? m_fnUserId() : 0;
}

#include "moc_ShellServerLink.cpp"
