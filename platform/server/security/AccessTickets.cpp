#include "platform/server/security/AccessTickets.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <QDateTime>
#include <QLoggingCategory>
#include <QSettings>

Q_LOGGING_CATEGORY(lcTickets, "platformd.tickets")

namespace access_tickets {
// Stream tickets use account ids of their own, apart from the users', and analysis tickets
// the range above them.
constexpr int kStreamAccountBase = 1000000;
constexpr int kAnalysisAccountBase = 2 * kStreamAccountBase;
constexpr int kAccountRange = kStreamAccountBase;
// Unused analysis tickets one central session may hold (a client asks once per login).
constexpr int kAnalysisTicketsPerSession = 64;
// Threads deriving ticket keys.
constexpr int kWorkers = 2;
// A ticket's password is 24 random bytes, used once within seconds: stretching it the way
// people's passwords are stretched adds nothing against guessing, but costs a slow key
// derivation per ticket here and at the client's ticket login. Tickets take the smallest
// count clients accept.
constexpr int kTicketIterations = ZrpAuth::LegacyIterations;

QString randomText(int bytes)
{
    return QString::fromLatin1(ZrpAuth::randomBytes(bytes).toHex());
}

int setting(PlatformServer &server, const char *key, int fallback, int low, int high)
{
    return qBound(low, server.settings().value(QLatin1String(key), fallback).toInt(), high);
}
} // namespace access_tickets

using namespace access_tickets;

AccessTickets::AccessTickets(PlatformServer &server)
    : m_server(server)
{
    m_workers.setMaxThreadCount(kWorkers);
}

AccessTickets::~AccessTickets()
{
    m_workers.waitForDone();
}

int AccessTickets::streamTicketSeconds() const
{
    // Long enough for a grid opening 64 streams at once: their logins queue on the server's one
    // thread, which also feeds the streams already open (30 s was passed on a loaded machine).
    // A ticket still opens one channel once, for the user who asked.
    return qBound(1, m_server.settings().value(QStringLiteral("Media/TicketSeconds"), 120).toInt(),
                  3600);
}

bool AccessTickets::isTicketAccount(int accountId)
{
    return accountId >= kStreamAccountBase;
}

int AccessTickets::nextAccountId(Kind kind)
{
    // An account id still held by an old ticket (after a million tickets) ends that ticket.
    int &last = kind == Kind::Stream ? m_lastStreamAccount : m_lastAnalysisAccount;
    const int base = kind == Kind::Stream ? kStreamAccountBase : kAnalysisAccountBase;
    const int id = base + (++last % kAccountRange);
    removeWhere([id](const Ticket &t) { return t.account.userId == id; });
    return id;
}

void AccessTickets::purgeExpired()
{
    removeWhere([](const Ticket &t) { return t.deadline.hasExpired(); });
}

void AccessTickets::insert(const QString &name, const Ticket &ticket)
{
    m_tickets.insert(name, ticket);
    ++m_openByUser[ticket.userId];
    ++m_openBySession[ticket.sessionId];
}

void AccessTickets::remove(const QString &name)
{
    const auto it = m_tickets.find(name);
    if (it == m_tickets.end())
        return;
    auto drop = [](QHash<int, int> &counts, int key) {
        auto c = counts.find(key);
        if (c != counts.end() && --c.value() <= 0)
            counts.erase(c);
    };
    drop(m_openByUser, it->userId);
    drop(m_openBySession, it->sessionId);
    m_tickets.erase(it);
}

void AccessTickets::removeWhere(const std::function<bool(const Ticket &)> &which)
{
    QStringList names;
    for (auto it = m_tickets.cbegin(); it != m_tickets.cend(); ++it)
        if (which(it.value()))
            names << it.key();
    for (const QString &name : qAsConst(names))
        remove(name);
}

bool AccessTickets::spend(int userId, int count)
{
    const int perSecond = setting(m_server, "Media/TicketsPerSecond", 32, 1, 100000);
    const int burst = setting(m_server, "Media/TicketBurst", 128, 1, 100000);
    const int open = setting(m_server, "Media/OpenTicketsPerUser", 128, 1, 1000000);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    auto it = m_budgets.find(userId);
    if (it == m_budgets.end())
        it = m_budgets.insert(userId, Budget {double(burst), now});
    it->tokens = std::min<double>(burst, it->tokens + double(now - it->lastMs) * perSecond / 1000);
    it->lastMs = now;
    int deriving = 0;
    for (const Job &j : qAsConst(m_jobs))
        deriving += j.userId == userId ? 1 : 0;
    if (it->tokens < count || m_openByUser.value(userId) + deriving + count > open)
        return false;
    it->tokens -= count;
    return true;
}

void AccessTickets::issue(QList<Ticket> tickets, Issued done)
{
    const quint64 jobId = ++m_lastJob;
    m_jobs.insert(jobId, Job {tickets.first().userId, tickets.first().sessionId, false});
    m_workers.start([this, jobId, tickets, done]() mutable {
        // The keys are derived here, off the thread serving the sessions.
        QList<Credentials> credentials;
        for (Ticket &t : tickets) {
            Credentials c {t.kind == Kind::Stream
                                   ? QStringLiteral("stream-") + randomText(8)
                                   : QStringLiteral("user%1-").arg(t.userId) + randomText(8),
                           randomText(24)};
            t.account.name = c.user;
            t.account.salt = ZrpAuth::randomBytes(ZrpAuth::SaltSize);
            t.account.iterations = kTicketIterations;
            const ZrpAuth::Keys keys = ZrpAuth::keys(ZrpAuth::saltedPassword(
                    c.password.toLatin1(), t.account.salt, t.account.iterations));
            t.account.storedKey = keys.storedKey;
            t.account.serverKey = keys.serverKey;
            credentials << c;
        }
        QMetaObject::invokeMethod(
                &m_context,
                [this, jobId, tickets, credentials, done] {
                    const Job job = m_jobs.take(jobId);
                    if (job.cancelled || credentials.size() != tickets.size()) {
                        done(ZRP_ERR_NO_PRIVILEGE, {});
                        return;
                    }
                    for (int i = 0; i < tickets.size(); ++i) {
                        Ticket t = tickets.at(i);
                        t.account.userId = nextAccountId(t.kind);
                        // The ticket's time runs from its answer.
                        t.deadline = QDeadlineTimer(qint64(streamTicketSeconds()) * 1000);
                        insert(credentials.at(i).user, t);
                    }
                    done(0, credentials);
                },
                Qt::QueuedConnection);
    });
}

void AccessTickets::issueStream(const QString &realm, int userId, const QString &channelUid,
                                int sessionId, Issued done)
{
    purgeExpired();
    if (userId <= 0) {
        done(ZRP_ERR_NO_PRIVILEGE, {});
        return;
    }
    if (!spend(userId, 1)) {
        done(ZRP_ERR_BUSY, {});
        return;
    }
    Ticket t;
    t.kind = Kind::Stream;
    t.realm = realm;
    t.userId = userId;
    t.channelUid = channelUid;
    t.sessionId = sessionId;
    issue({t}, std::move(done));
}

void AccessTickets::issueAnalysis(const QStringList &realms, int userId, int sessionId, Issued done)
{
    purgeExpired();
    if (userId <= 0) {
        done(ZRP_ERR_NO_PRIVILEGE, {});
        return;
    }
    if (realms.isEmpty()) {
        done(0, {});
        return;
    }
    // A client asks for the list again and again (each login, each search) and uses few of
    // the tickets: a session's, and a user's, oldest unused analysis tickets make way.
    auto makeWay = [&](const std::function<bool(const Ticket &)> &whose, int excess) {
        QList<QPair<qint64, QString>> held;
        for (auto it = m_tickets.cbegin(); it != m_tickets.cend(); ++it)
            if (it->kind == Kind::Analysis && whose(it.value()))
                held.append({it->deadline.deadline(), it.key()});
        std::sort(held.begin(), held.end());
        for (int i = 0; i < excess && i < held.size(); ++i)
            remove(held.at(i).second);
    };
    int ofSession = 0;
    for (const Ticket &t : qAsConst(m_tickets))
        ofSession += t.kind == Kind::Analysis && t.sessionId == sessionId ? 1 : 0;
    makeWay([sessionId](const Ticket &t) { return t.sessionId == sessionId; },
            ofSession + realms.size() - kAnalysisTicketsPerSession);
    makeWay([userId](const Ticket &t) { return t.userId == userId; },
            m_openByUser.value(userId) + realms.size() -
                    setting(m_server, "Media/OpenTicketsPerUser", 128, 1, 1000000));
    if (!spend(userId, realms.size())) {
        done(ZRP_ERR_BUSY, {});
        return;
    }
    QList<Ticket> tickets;
    for (const QString &realm : realms) {
        Ticket t;
        t.kind = Kind::Analysis;
        t.realm = realm;
        t.userId = userId;
        t.sessionId = sessionId;
        tickets << t;
    }
    issue(tickets, std::move(done));
}

bool AccessTickets::account(const QString &realm, const QString &name,
                            ServerStore::Account &out) const
{
    const auto it = m_tickets.constFind(name);
    if (it == m_tickets.cend() || it->realm != realm || it->deadline.hasExpired())
        return false;
    out = it->account;
    return true;
}

bool AccessTickets::mayLogIn(const QString &accountName, int accountId) const
{
    if (accountId < kStreamAccountBase)
        return true;
    const auto it = m_tickets.constFind(accountName);
    return it != m_tickets.cend() && it->account.userId == accountId && !it->deadline.hasExpired();
}

int AccessTickets::takeStream(const QString &ticketUser, const QString &channelUid, int *askedBy)
{
    const auto it = m_tickets.constFind(ticketUser);
    if (it == m_tickets.cend() || it->kind != Kind::Stream)
        return 0;
    const Ticket t = it.value();
    remove(ticketUser);
    if (t.deadline.hasExpired() || t.channelUid != channelUid)
        return 0;
    if (askedBy)
        *askedBy = t.sessionId;
    return t.userId;
}

int AccessTickets::userOfLogin(const QString &accountName, int accountId, int loginSessionId)
{
    if (accountId < kAnalysisAccountBase)
        return accountId;
    const auto it = m_tickets.constFind(accountName);
    if (it == m_tickets.cend() || it->kind != Kind::Analysis || it->account.userId != accountId)
        return -1;
    const Ticket t = it.value();
    remove(accountName);
    m_openedBy.insert(loginSessionId, t.sessionId);
    return t.userId;
}

void AccessTickets::forgetSession(int sessionId)
{
    removeWhere([sessionId](const Ticket &t) { return t.sessionId == sessionId; });
    for (Job &j : m_jobs)
        if (j.sessionId == sessionId)
            j.cancelled = true;
    m_openedBy.remove(sessionId);
}

void AccessTickets::forgetUser(int userId, int keepSessionId)
{
    removeWhere([userId, keepSessionId](const Ticket &t) {
        return t.userId == userId && (keepSessionId == 0 || t.sessionId != keepSessionId);
    });
    for (Job &j : m_jobs)
        if (j.userId == userId && (keepSessionId == 0 || j.sessionId != keepSessionId))
            j.cancelled = true;
}

QList<int> AccessTickets::sessionsOpenedBy(int sessionId) const
{
    QList<int> out;
    for (auto it = m_openedBy.cbegin(); it != m_openedBy.cend(); ++it)
        if (it.value() == sessionId)
            out << it.key();
    return out;
}

void AccessTickets::removeLeftovers(const QStringList &realms)
{
    // Tickets of earlier versions were accounts in the store (analysis tickets once under the
    // user's own id).
    for (const QString &realm : realms)
        m_server.store().removeAccountsFrom(
                realm, realm.startsWith(QLatin1String("iau")) ? 1 : kStreamAccountBase);
}
