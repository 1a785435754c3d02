#pragma once
// Short-lived accounts handed to clients in place of the server's own accounts: a stream
// ticket opens one channel once on the media server, for the user who asked, within
// Media/TicketSeconds (120 s by default) and while the session that asked for it is open; an
// analysis ticket logs one user in to a face-analysis server with that user's
// rights. Each ticket is an account of the server's realm (a name and a random password), so
// the client logs in with it as with any account.

#include <functional>
#include <QDeadlineTimer>
#include <QHash>
#include <QString>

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
    /// True while the account name is an issued stream ticket (its keys are never renewed).
    bool isStreamTicket(const QString &ticketUser) const { return m_streams.contains(ticketUser); }
    /// False for an account of a stream ticket that is no longer valid (expired, taken, or
    /// its session gone): its login is refused even with the right keys.
    bool mayLogIn(const QString &accountName, int accountId) const;
    /// Withdraws the stream tickets a session asked for (it logged out or was closed).
    void forgetSession(int sessionId);
    /// The ticket of an analysis server's realm bound to the user: the same one while it is
    /// valid, so clients that log in again later keep working.
    Credentials issueAnalysis(const QString &realm, int userId);
    /// Withdraws every ticket of the user (deleted, or password reset by an administrator).
    void forgetUser(int userId);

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

    PlatformServer &m_server;
    QHash<QString, StreamTicket> m_streams; // by ticket user name
    QHash<QString, Credentials> m_analysis; // by realm and user id
    int m_lastStreamAccount = 0;
};
