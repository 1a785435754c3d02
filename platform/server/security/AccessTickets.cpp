#include "platform/server/security/AccessTickets.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/zrp/ZrpAuth.h"

#include <QSettings>

namespace access_tickets {
// Stream tickets use account ids of their own, apart from the users'.
constexpr int kStreamAccountBase = 1000000;
// A stream ticket's password is 24 random bytes, used once within seconds: stretching it the
// way people's passwords are stretched adds nothing against guessing, but costs two slow key
// derivations per stream (the server's here, on its only thread, and the client's at the
// stream login). A grid opening 64 windows waited so long for its tickets that the first ones
// expired before their streams logged in. Tickets take the smallest count clients accept.
constexpr int kStreamTicketIterations = ZrpAuth::LegacyIterations;

QString randomText(int bytes)
{
    return QString::fromLatin1(ZrpAuth::randomBytes(bytes).toHex());
}
} // namespace access_tickets

using namespace access_tickets;

AccessTickets::AccessTickets(PlatformServer &server)
    : m_server(server)
{
}

int AccessTickets::streamTicketSeconds() const
{
    // Long enough for a grid opening 64 streams at once: their logins queue on the server's one
    // thread, which also feeds the streams already open (30 s was passed on a loaded machine).
    // A ticket still opens one channel once, for the user who asked.
    return qBound(1, m_server.settings().value(QStringLiteral("Media/TicketSeconds"), 120).toInt(),
                  3600);
}

void AccessTickets::purgeExpired()
{
    QStringList expired;
    for (auto it = m_streams.cbegin(); it != m_streams.cend(); ++it)
        if (it.value().deadline.hasExpired())
            expired << it.key();
    for (const QString &name : expired)
        removeStream(name);
}

void AccessTickets::removeStream(const QString &ticketUser)
{
    const StreamTicket t = m_streams.take(ticketUser);
    if (t.accountId > 0)
        m_server.store().removeAccount(t.realm, t.accountId);
}

bool AccessTickets::mayLogIn(const QString &accountName, int accountId) const
{
    if (accountId < kStreamAccountBase)
        return true;
    const auto it = m_streams.constFind(accountName);
    return it != m_streams.cend() && it->accountId == accountId && !it->deadline.hasExpired();
}

void AccessTickets::forgetSession(int sessionId)
{
    removeStreamsWhere([sessionId](const StreamTicket &t) { return t.sessionId == sessionId; });
}

void AccessTickets::removeStreamsWhere(const std::function<bool(const StreamTicket &)> &which)
{
    QStringList streams;
    for (auto it = m_streams.cbegin(); it != m_streams.cend(); ++it)
        if (which(it.value()))
            streams << it.key();
    for (const QString &name : streams)
        removeStream(name);
}

AccessTickets::Credentials AccessTickets::issueStream(const QString &realm, int userId,
                                                      const QString &channelUid, int sessionId)
{
    purgeExpired();
    StreamTicket t;
    t.realm = realm;
    t.accountId = kStreamAccountBase + (++m_lastStreamAccount % kStreamAccountBase);
    t.userId = userId;
    t.channelUid = channelUid;
    t.sessionId = sessionId;
    t.deadline = QDeadlineTimer(qint64(streamTicketSeconds()) * 1000);
    Credentials c {QStringLiteral("stream-") + randomText(8), randomText(24)};
    // An account id still held by an old ticket (after a million tickets) ends that ticket.
    for (auto it = m_streams.begin(); it != m_streams.end(); ++it)
        if (it.value().accountId == t.accountId) {
            m_streams.erase(it);
            break;
        }
    if (!m_server.setPassword(realm, t.accountId, c.user, c.password.toLatin1(),
                              kStreamTicketIterations))
        return Credentials();
    m_streams.insert(c.user, t);
    return c;
}

int AccessTickets::takeStream(const QString &ticketUser, const QString &channelUid)
{
    auto it = m_streams.find(ticketUser);
    if (it == m_streams.end())
        return 0;
    const StreamTicket t = it.value();
    removeStream(ticketUser);
    if (t.deadline.hasExpired() || t.channelUid != channelUid)
        return 0;
    return t.userId;
}

AccessTickets::Credentials AccessTickets::issueAnalysis(const QString &realm, int userId)
{
    const QString key = QStringLiteral("%1/%2").arg(realm).arg(userId);
    const Credentials held = m_analysis.value(key);
    ServerStore::Account account;
    if (held.isValid() && m_server.store().accountById(realm, userId, account) &&
        account.name == held.user)
        return held;
    Credentials c {QStringLiteral("user%1-").arg(userId) + randomText(8), randomText(24)};
    if (userId <= 0 || !m_server.setPassword(realm, userId, c.user, c.password.toLatin1()))
        return Credentials();
    m_analysis.insert(key, c);
    return c;
}

void AccessTickets::forgetUser(int userId)
{
    const QString suffix = QStringLiteral("/%1").arg(userId);
    for (auto it = m_analysis.begin(); it != m_analysis.end();)
        it = it.key().endsWith(suffix) ? m_analysis.erase(it) : std::next(it);
    for (int serverId : PlatformHandlers::analysisServerIds(m_server))
        m_server.store().removeAccount(QStringLiteral("iau%1").arg(serverId), userId);
    removeStreamsWhere([userId](const StreamTicket &t) { return t.userId == userId; });
}
