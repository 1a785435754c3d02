#include "platform/server/security/LoginGuard.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {
/// Addresses remembered as having logged in (the oldest go beyond it).
constexpr int kLoginGuardKnownAddresses = 65536;
/// Addresses whose last refusal was logged (cleared beyond it).
constexpr int kLoginGuardLoggedAddresses = 4096;
constexpr qint64 kLoginGuardLogEveryMs = 60 * 1000;
} // namespace

void LoginGuard::setDelays(int baseMs, int maxMs)
{
    m_baseMs = std::max(1, baseMs);
    m_maxMs = std::max(m_baseMs, maxMs);
}

void LoginGuard::setMemoryBudget(qint64 bytes)
{
    m_budget = std::max<qint64>(64 * 1024, bytes);
}

bool LoginGuard::isAcceptableName(const QString &user)
{
    return !user.isEmpty() && user.toUtf8().size() <= MaxNameBytes;
}

QString LoginGuard::pairKey(const QString &user, const QString &address)
{
    return user + QLatin1Char('\n') + address;
}

qint64 LoginGuard::costOf(const QString &key)
{
    // The key's characters, the hash node and the entry.
    return qint64(key.size()) * 2 + 96;
}

QString LoginGuard::accountKey(const QString &realm, int userId)
{
    return realm + QLatin1Char('/') + QString::number(userId);
}

bool LoginGuard::knownTo(const QString &account, const QString &address) const
{
    if (account.isEmpty())
        return false;
    const auto it = m_knownByAccount.constFind(account);
    return it != m_knownByAccount.cend() && it->contains(address);
}

qint64 LoginGuard::delayAfter(int failures, int freeFailures) const
{
    if (failures < freeFailures)
        return 0;
    const int doublings = std::min(failures - freeFailures, 30);
    return std::min<qint64>(qint64(m_baseMs) << doublings, m_maxMs);
}

qint64 LoginGuard::blockedFor(const QString &user, const QString &account, const QString &address,
                              qint64 nowMs) const
{
    qint64 until =
            std::max(m_pairs.value(pairKey(user, address)).until, m_addresses.value(address).until);
    if (!knownTo(account, address)) {
        until = std::max(until, m_accounts.value(user).until);
        // Failures that could not be counted (the tables full of entries that block): an
        // address the account does not know waits until there is room again.
        if (m_fullUntil > nowMs && !m_pairs.contains(pairKey(user, address)))
            until = std::max(until, m_fullUntil);
    }
    return std::max<qint64>(0, until - nowMs);
}

qint64 LoginGuard::slowFor(const QString &user, const QString &account, const QString &address,
                           qint64 nowMs) const
{
    if (!knownTo(account, address))
        return 0;
    const qint64 left = m_accounts.value(user).until - nowMs;
    return std::clamp<qint64>(left, 0, SlowCapMs);
}

void LoginGuard::fail(Table &table, const QString &key, int freeFailures, qint64 nowMs)
{
    auto it = table.find(key);
    if (it == table.end()) {
        const qint64 cost = costOf(key);
        if (m_bytes + cost > m_budget && nowMs >= m_noRoomUntil)
            makeRoom(nowMs);
        if (m_bytes + cost > m_budget) {
            // Every entry left blocks someone, and a new one blocks nobody yet: none makes way
            // for it. While that lasts, addresses unknown to an account wait (blockedFor).
            m_fullUntil = nowMs + m_baseMs;
            return;
        }
        it = table.insert(key, Entry());
        it->freeFailures = freeFailures;
        m_bytes += cost;
        m_noRoomUntil = 0; // a new entry blocks nobody yet: it may make way
    }
    ++it->failures;
    it->last = nowMs;
    const qint64 delay = delayAfter(it->failures, freeFailures);
    if (delay > 0)
        it->until = nowMs + delay;
}

void LoginGuard::erase(Table &table, const QString &key)
{
    if (table.remove(key) > 0)
        m_bytes -= costOf(key);
}

void LoginGuard::failed(const QString &user, const QString &address, qint64 nowMs)
{
    fail(m_pairs, pairKey(user, address), FreeFailures, nowMs);
    fail(m_addresses, address, FreeFailures, nowMs);
    fail(m_accounts, user, AccountFreeFailures, nowMs);
}

void LoginGuard::failedOwnSecret(const QString &user, const QString &address, qint64 nowMs)
{
    fail(m_pairs, pairKey(user, address), FreeFailures, nowMs);
}

bool LoginGuard::succeeded(const QString &user, const QString &account, const QString &address,
                           qint64 nowMs)
{
    erase(m_pairs, pairKey(user, address));
    erase(m_addresses, address);
    erase(m_accounts, user);
    rememberAddress(address, nowMs);
    if (account.isEmpty())
        return false;
    QStringList &known = m_knownByAccount[account];
    const bool changed = known.isEmpty() || known.first() != address;
    known.removeAll(address);
    known.prepend(address);
    while (known.size() > KnownPerAccount)
        known.removeLast();
    return changed;
}

void LoginGuard::restoreKnown(const QString &account, const QStringList &addresses, qint64 nowMs)
{
    QStringList &known = m_knownByAccount[account];
    for (const QString &a : addresses) {
        if (known.size() >= KnownPerAccount)
            break;
        if (a.isEmpty() || known.contains(a))
            continue;
        known << a;
        rememberAddress(a, nowMs);
    }
}

void LoginGuard::rememberAddress(const QString &address, qint64 nowMs)
{
    if (m_knownAddresses.size() >= kLoginGuardKnownAddresses &&
        !m_knownAddresses.contains(address)) {
        // Forget the older half.
        std::vector<qint64> times;
        times.reserve(size_t(m_knownAddresses.size()));
        for (qint64 t : qAsConst(m_knownAddresses))
            times.push_back(t);
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        const qint64 median = times[times.size() / 2];
        for (auto it = m_knownAddresses.begin(); it != m_knownAddresses.end();)
            it = it.value() <= median ? m_knownAddresses.erase(it) : std::next(it);
    }
    m_knownAddresses.insert(address, nowMs);
}

int LoginGuard::entryCount() const
{
    return m_pairs.size() + m_addresses.size() + m_accounts.size();
}

bool LoginGuard::mayMakeWay(const Entry &entry, qint64 nowMs) const
{
    // Past its limit a count decides the next delay: forgetting it when its delay is over
    // would give a guesser its free failures again. It is kept until the longest delay has
    // passed since its last failure.
    if (entry.failures < entry.freeFailures)
        return true;
    return entry.until <= nowMs && nowMs - entry.last >= m_maxMs;
}

void LoginGuard::makeRoom(qint64 nowMs)
{
    // Only entries that block nobody (below their limit, or their window over) go, the oldest
    // failures first, down to three quarters of the budget: a blocking entry never makes way
    // for a new one, which blocks nobody yet.
    struct Candidate
    {
        qint64 last;
        Table *table;
        QString key;
    };
    std::vector<Candidate> idle;
    qint64 firstFree = std::numeric_limits<qint64>::max();
    for (Table *table : {&m_pairs, &m_addresses, &m_accounts})
        for (auto it = table->cbegin(); it != table->cend(); ++it) {
            if (mayMakeWay(it.value(), nowMs))
                idle.push_back({it->last, table, it.key()});
            else
                firstFree = std::min(firstFree, std::max(it->until, it->last + qint64(m_maxMs)));
        }
    if (idle.empty()) {
        // Nothing can go before the first delay ends (or an entry is added).
        m_noRoomUntil = firstFree;
        return;
    }
    std::sort(idle.begin(), idle.end(),
              [](const Candidate &a, const Candidate &b) { return a.last < b.last; });
    const qint64 target = m_budget * 3 / 4;
    for (const Candidate &c : idle) {
        if (m_bytes <= target)
            break;
        erase(*c.table, c.key);
    }
}

bool LoginGuard::shouldLog(const QString &address, qint64 nowMs)
{
    auto it = m_logged.find(address);
    if (it != m_logged.end()) {
        if (nowMs - it.value() < kLoginGuardLogEveryMs)
            return false;
        it.value() = nowMs;
        return true;
    }
    if (m_logged.size() >= kLoginGuardLoggedAddresses)
        m_logged.clear();
    m_logged.insert(address, nowMs);
    return true;
}
