#pragma once
// Who may send each request class and on which port it is served. Every request passes
// through `check` before any handler sees it, generic or special: a class without an entry is
// refused, and so is a caller outside the entry's right. The table names every request class
// of the message library; a class added there needs an entry here to be served.

#include <QJsonObject>
#include <QString>
#include <QStringList>

class CallerScope;
class PlatformServer;
class ServerSession;
struct ServerCall;

class RightsTable
{
public:
    enum class Right {
        None, ///< not served as a request (session frames, bases of other requests)
        Any, ///< any logged-in user (lists are filtered by the caller's role)
        Owner, ///< the owner of the record it names, or an administrator
        Channel, ///< whoever's role covers the channel or device it names, or an administrator
        Admin, ///< administrators only
    };
    enum Port { kCentral = 1, kAnalysis = 2, kMedia = 4 };

    struct Entry
    {
        const char *stem; ///< class name without "Parlex" and "RequestMessage"
        Right right;
        int ports;
        /// Record kind whose stored records the request names by id (owner or channel checks).
        const char *kind;
        /// Accepted as done with an empty answer: an action on a synthetic device or server.
        bool acknowledged = false;
    };

    /// The entry of a request class; null when the class has none.
    static const Entry *entry(const QString &className);
    /// Every request class the table names.
    static QStringList classes();
    /// Port bit of the endpoint a session belongs to (0 for roles without requests).
    static int portOf(const ServerSession &session);

    /// 0 when the session may send the call, else the code to refuse it with:
    /// ZRP_ERR_UNKNOWN_MESSAGE for classes without an entry, ZRP_ERR_NO_PRIVILEGE otherwise.
    static int check(PlatformServer &server, const ServerCall &call);
    /// True when the class is served by an acknowledgement alone.
    static bool acknowledges(const QString &className);
    /// True when the session's role covers every channel or device the notification names.
    static bool maySeeNotification(PlatformServer &server, const ServerSession &session,
                                   const QJsonObject &body);
    /// 0 when the session may open the file transfer, else the refusal code. Only central and
    /// analysis sessions move files, each as `FileRights` allows it.
    static int fileAccess(PlatformServer &server, const ServerSession &session, bool download,
                          const QString &path);
    /// Fields of a new record that come from the caller, not the request (layout owner, log
    /// entry author).
    static void stampOwner(const CallerScope &scope, const QString &kind, QJsonObject &record);
    /// Field holding the owner's user id, for kinds that have one.
    static QString ownerField(const QString &kind);
};
