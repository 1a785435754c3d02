#pragma once
// Short-lived accounts handed to clients in place of the server's own accounts: a stream
// ticket opens one channel once on the media server, for the user who asked, within
// Media/TicketSeconds (120 s by default) and while the session that asked for it is open; an
// analysis ticket logs one user in once to a face-analysis server with that user's rights,
// within the same time and while the central session that asked for it is open, and the
// analysis session it opened ends with that central session. Each ticket is an account of the
// server's realm (a name, a random password and its login keys, an account id of the tickets'
// own range), so the client logs in with it as with any account. Tickets live in memory only:
// none is written to the store, and none outlives a restart.
//
// A ticket's keys are derived on worker threads of their own, never on the thread serving the
// sessions, and the answer waits for them. What one user may ask is bounded: tickets are
// handed out at Media/TicketsPerSecond (32) per user, after a burst of Media/TicketBurst (128:
// a full grid of streams opening at once, or a face search asking for the analysis servers
// for each of its cameras), and a user holds at most Media/OpenTicketsPerUser (128) unused
// tickets (its oldest unused analysis tickets make way for new ones; a stream ticket beyond
// it is refused); beyond the rate the request is refused (ZRP_ERR_BUSY), so no account can
// slow another's login.

#include "platform/server/store/ServerStore.h"

#include <functional>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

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
    /// Called on the server's thread once the tickets are there: 0 and one ticket per realm
    /// asked for, or the refusal code and none.
    using Issued = std::function<void(int code, const QList<Credentials> &tickets)>;

    explicit AccessTickets(PlatformServer &server);
    ~AccessTickets();

    /// A ticket of the media realm for one stream of the channel, bound to the user and to the
    /// session that asked for it.
    void issueStream(const QString &realm, int userId, const QString &channelUid, int sessionId,
                     Issued done);
    /// A new ticket of each analysis server's realm for the user, bound to the central session
    /// that asked for them (all or none).
    void issueAnalysis(const QStringList &realms, int userId, int sessionId, Issued done);

    /// The login account of a valid ticket of the realm (false for any other name).
    bool account(const QString &realm, const QString &name, ServerStore::Account &out) const;
    /// Takes the stream ticket a media session logged in with, when it is for that channel and
    /// still valid; the ticket cannot log in or open anything afterwards. Returns its user id
    /// (0 when refused), and the session that asked for it in *askedBy.
    int takeStream(const QString &ticketUser, const QString &channelUid, int *askedBy = nullptr);
    /// False for an account of a ticket that is no longer valid (expired, taken, or its
    /// session gone): its login is refused even with the right keys.
    bool mayLogIn(const QString &accountName, int accountId) const;
    /// Withdraws the tickets a session asked for (it logged out or was closed), those still
    /// being made too.
    void forgetSession(int sessionId);
    /// The user a login of the account stands for, once its keys were checked: the account's
    /// own id, or for an analysis ticket the user it was issued to (the ticket is taken: it
    /// logs in no more, and the new session `loginSessionId` ends with the ticket's session);
    /// -1 for a ticket no longer valid.
    int userOfLogin(const QString &accountName, int accountId, int loginSessionId);
    /// True for the account ids of tickets (their keys are never renewed nor their addresses
    /// remembered).
    static bool isTicketAccount(int accountId);
    /// Withdraws every ticket of the user (deleted, or its password changed), but those the
    /// session `keepSessionId` asked for.
    void forgetUser(int userId, int keepSessionId = 0);
    /// The sessions opened with tickets of the central session (to be closed with it).
    QList<int> sessionsOpenedBy(int sessionId) const;
    /// Removes the accounts of tickets an earlier version left in the store.
    void removeLeftovers(const QStringList &realms);

    int streamTicketSeconds() const;

private:
    enum class Kind { Stream, Analysis };
    struct Ticket
    {
        Kind kind = Kind::Stream;
        QString realm;
        int userId = 0;
        QString channelUid; ///< streams only
        int sessionId = 0;
        QDeadlineTimer deadline;
        ServerStore::Account account;
    };
    /// Tickets asked for whose keys are being derived.
    struct Job
    {
        int userId = 0;
        int sessionId = 0;
        bool cancelled = false;
    };
    /// The user's allowance of new tickets.
    struct Budget
    {
        double tokens = 0;
        qint64 lastMs = 0;
    };

    /// Takes `count` new tickets from the user's allowance; false (nothing taken) beyond it.
    bool spend(int userId, int count);
    /// Derives the keys of the tickets on a worker and adds them once there.
    void issue(QList<Ticket> tickets, Issued done);
    void insert(const QString &name, const Ticket &ticket);
    void remove(const QString &name);
    void removeWhere(const std::function<bool(const Ticket &)> &which);
    void purgeExpired();
    int nextAccountId(Kind kind);

    PlatformServer &m_server;
    QHash<QString, Ticket> m_tickets; // by ticket user name
    QHash<int, int> m_openByUser;
    QHash<int, int> m_openBySession;
    QHash<int, int> m_openedBy; // analysis session id -> central session id
    QHash<quint64, Job> m_jobs;
    quint64 m_lastJob = 0;
    QHash<int, Budget> m_budgets;
    int m_lastStreamAccount = 0;
    int m_lastAnalysisAccount = 0;
    /// Finished derivations are handed back to the server's thread through it.
    QObject m_context;
    QThreadPool m_workers;
};
