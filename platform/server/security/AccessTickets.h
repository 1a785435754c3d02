#pragma once
// Short-lived accounts handed to clients in place of the server's own accounts: a stream
// ticket opens one channel once on the media server, for the user who asked, within
// Media/TicketSeconds (120 s by default) and while the session that asked for it is open; an
// analysis ticket logs one user in once to a face-analysis server with that user's rights,
// within the same time and while the central session that asked for it is open, and the
// analysis session it opened ends with that central session. Each ticket is an account of the
// server's realm (a name and a random password, an account id of the tickets' own range), so
// the client logs in with it as with any account; none outlives a restart.

#include <functional>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class PlatformServer;

class AccessTickets
{
public:
    struct Credentials
    {
        QString user;
        QString password;
        bool isValid() const { return !user.isEmpty(); }
    };

    explicit AccessTickets(PlatformServer &server);

    /// A ticket of the media realm for one stream of the channel, bound to the user and to the
    /// session that asked for it.
    Credentials issueStream(const QString &realm, int userId, const QString &channelUid,
                            int sessionId);
    /// Takes the stream ticket a media session logged in with, when it is for that channel and
    /// still valid; the ticket cannot log in or open anything afterwards. Returns its user id
    /// (0 when refused).
    int takeStream(const QString &ticketUser, const QString &channelUid);
    /// False for an account of a ticket that is no longer valid (expired, taken, or its
    /// session gone): its login is refused even with the right keys.
    bool mayLogIn(const QString &accountName, int accountId) const;
    /// Withdraws the tickets a session asked for (it logged out or was closed).
    void forgetSession(int sessionId);
    /// A new ticket of an analysis server's realm for the user, bound to the central session
    /// that asked for it.
    Credentials issueAnalysis(const QString &realm, int userId, int sessionId);
    /// The user a login of the account stands for, once its keys were checked: the account's
    /// own id, or for an analysis ticket the user it was issued to (the ticket is taken: it
    /// logs in no more, and the new session `loginSessionId` ends with the ticket's session);
    /// -1 for a ticket no longer valid.
    int userOfLogin(const QString &accountName, int accountId, int loginSessionId);
    /// True for the account ids of tickets (their keys are never renewed nor their addresses
    /// remembered).
    static bool isTicketAccount(int accountId);
    /// Withdraws every ticket of the user (deleted, or password reset by an administrator).
    void forgetUser(int userId);
    /// The sessions opened with tickets of the central session (to be closed with it).
    QList<int> sessionsOpenedBy(int sessionId) const;
    /// Removes the accounts of tickets a stopped server left in the store.
    void removeLeftovers(const QStringList &realms);

    int streamTicketSeconds() const;

private:
    struct StreamTicket
    {
        QString realm;
        int accountId = 0;
        int userId = 0;
        QString channelUid;
        int sessionId = 0;
        QDeadlineTimer deadline;
    };
    void purgeExpired();
    void removeStream(const QString &ticketUser);
    void removeStreamsWhere(const std::function<bool(const StreamTicket &)> &which);

    struct AnalysisTicket
    {
        QString realm;
        int accountId = 0;
        int userId = 0;
        int sessionId = 0;
        QDeadlineTimer deadline;
    };
    void removeAnalysis(const QString &ticketUser);
    void removeAnalysisWhere(const std::function<bool(const AnalysisTicket &)> &which);

    PlatformServer &m_server;
    QHash<QString, StreamTicket> m_streams; // by ticket user name
    QHash<QString, AnalysisTicket> m_analysis; // by ticket user name
    QHash<int, int> m_openedBy; // analysis session id -> central session id
    int m_lastStreamAccount = 0;
    int m_lastAnalysisAccount = 0;
};
