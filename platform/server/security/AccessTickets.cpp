#include "platform/server/security/AccessTickets.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/PlatformHandlers.h"
#include "platform/zrp/ZrpAuth.h"

#include <algorithm>
#include <QSettings>

namespace access_tickets {
// Stream tickets use account ids of their own, apart from the users', and analysis tickets
// the range above them.
constexpr int kStreamAccountBase = 1000000;
constexpr int kAnalysisAccountBase = 2 * kStreamAccountBase;
constexpr int kAccountRange = kStreamAccountBase;
// Unused analysis tickets one central session may hold (a client asks once per login).
constexpr int kAnalysisTicketsPerSession = 64;
// A stream ticket's password is 24 random bytes, used once within seconds: stretching it the
// way people's passwords are stretched adds nothing against guessing, but costs two slow key
// derivations per stream (the server's here, on its only thread, and the client's at the
// stream login). A grid opening 64 windows waited so long for its tickets that the first ones
// expired before their streams logged in. Tickets take the smallest count clients accept.
constexpr int kStreamTicketIterations = ZrpAuth::LegacyIterations;

/// Names of the tickets of the table `which` picks.
template<typename Table, typename Which>
QStringList namesWhere(const Table &table, const Which &which)
{
    QStringList names;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (which(it.value()))
            names << it.key();
    return names;
}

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

bool AccessTickets::isTicketAccount(int accountId)
{
    return accountId >= kStreamAccountBase;
}

bool AccessTickets::mayLogIn(const QString &accountName, int accountId) const
{
    if (accountId < kStreamAccountBase)
        return true;
    if (accountId >= kAnalysisAccountBase) {
        const auto it = m_analysis.constFind(accountName);
        return it != m_analysis.cend() && it->accountId == accountId && !it->deadline.hasExpired();
    }
    const auto it = m_streams.constFind(accountName);
    return it != m_streams.cend() && it->accountId == accountId && !it->deadline.hasExpired();
}

void AccessTickets::forgetSession(int sessionId)
{
    removeStreamsWhere([sessionId](const StreamTicket &t) { return t.sessionId == sessionId; });
    removeAnalysisWhere([sessionId](const AnalysisTicket &t) { return t.sessionId == sessionId; });
    m_openedBy.remove(sessionId);
}

QList<int> AccessTickets::sessionsOpenedBy(int sessionId) const
{
    QList<int> out;
    for (auto it = m_openedBy.cbegin(); it != m_openedBy.cend(); ++it)
        if (it.value() == sessionId)
            out << it.key();
    return out;
}

void AccessTickets::removeStreamsWhere(const std::function<bool(const StreamTicket &)> &which)
{
    for (const QString &name : namesWhere(m_streams, which))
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

void AccessTickets::removeAnalysis(const QString &ticketUser)
{
    const AnalysisTicket t = m_analysis.take(ticketUser);
    if (t.accountId > 0)
        m_server.store().removeAccount(t.realm, t.accountId);
}

void AccessTickets::removeAnalysisWhere(const std::function<bool(const AnalysisTicket &)> &which)
{
    for (const QString &name : namesWhere(m_analysis, which))
        removeAnalysis(name);
}

AccessTickets::Credentials AccessTickets::issueAnalysis(const QString &realm, int userId,
                                                        int sessionId)
{
    if (userId <= 0)
        return Credentials();
    removeAnalysisWhere([](const AnalysisTicket &t) { return t.deadline.hasExpired(); });
    // A session asking again and again replaces its oldest unused tickets.
    QList<QPair<qint64, QString>> held;
    for (auto it = m_analysis.cbegin(); it != m_analysis.cend(); ++it)
        if (it->sessionId == sessionId)
            held.append({it->deadline.deadline(), it.key()});
    std::sort(held.begin(), held.end());
    for (int i = 0; i + kAnalysisTicketsPerSession <= held.size(); ++i)
        removeAnalysis(held.at(i).second);
    AnalysisTicket t;
    t.realm = realm;
    t.accountId = kAnalysisAccountBase + (++m_lastAnalysisAccount % kAccountRange);
    t.userId = userId;
    t.sessionId = sessionId;
    t.deadline = QDeadlineTimer(qint64(streamTicketSeconds()) * 1000);
    for (auto it = m_analysis.begin(); it != m_analysis.end(); ++it)
        if (it.value().accountId == t.accountId && it.value().realm == realm) {
            m_analysis.erase(it);
            break;
        }
    Credentials c {QStringLiteral("user%1-").arg(userId) + randomText(8), randomText(24)};
    // Random, used once within seconds: the cheap key derivation, as for stream tickets.
    if (!m_server.setPassword(realm, t.accountId, c.user, c.password.toLatin1(),
                              kStreamTicketIterations))
        return Credentials();
    m_analysis.insert(c.user, t);
    return c;
}

int AccessTickets::userOfLogin(const QString &accountName, int accountId, int loginSessionId)
{
    if (accountId < kAnalysisAccountBase)
        return accountId;
    const auto it = m_analysis.constFind(accountName);
    if (it == m_analysis.cend() || it->accountId != accountId)
        return -1;
    const AnalysisTicket t = it.value();
    removeAnalysis(accountName);
    m_openedBy.insert(loginSessionId, t.sessionId);
    return t.userId;
}

void AccessTickets::forgetUser(int userId)
{
    removeAnalysisWhere([userId](const AnalysisTicket &t) { return t.userId == userId; });
    removeStreamsWhere([userId](const StreamTicket &t) { return t.userId == userId; });
}

void AccessTickets::removeLeftovers(const QStringList &realms)
{
    // Analysis tickets of an earlier version were accounts under the user's own id.
    for (const QString &realm : realms)
        m_server.store().removeAccountsFrom(
                realm, realm.startsWith(QLatin1String("iau")) ? 1 : kStreamAccountBase);
}
