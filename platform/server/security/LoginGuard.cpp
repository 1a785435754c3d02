#include "platform/server/security/LoginGuard.h"

#include <algorithm>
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

bool LoginGuard::knownTo(const QString &user, const QString &address) const
{
    const auto it = m_knownByAccount.constFind(user);
    return it != m_knownByAccount.cend() && it->contains(address);
}

qint64 LoginGuard::delayAfter(int failures, int freeFailures) const
{
    if (failures < freeFailures)
        return 0;
    const int doublings = std::min(failures - freeFailures, 30);
    return std::min<qint64>(qint64(m_baseMs) << doublings, m_maxMs);
}

qint64 LoginGuard::blockedFor(const QString &user, const QString &address, qint64 nowMs) const
{
    qint64 until =
            std::max(m_pairs.value(pairKey(user, address)).until, m_addresses.value(address).until);
    if (!knownTo(user, address))
        until = std::max(until, m_accounts.value(user).until);
    return std::max<qint64>(0, until - nowMs);
}

qint64 LoginGuard::slowFor(const QString &user, const QString &address, qint64 nowMs) const
{
    if (!knownTo(user, address))
        return 0;
    const qint64 left = m_accounts.value(user).until - nowMs;
    return std::clamp<qint64>(left, 0, SlowCapMs);
}

void LoginGuard::fail(Table &table, const QString &key, int freeFailures, qint64 nowMs)
{
    auto it = table.find(key);
    if (it == table.end()) {
        const qint64 cost = costOf(key);
        if (m_bytes + cost > m_budget)
            makeRoom(nowMs);
        it = table.insert(key, Entry());
        m_bytes += cost;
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

void LoginGuard::succeeded(const QString &user, const QString &address, qint64 nowMs)
{
    erase(m_pairs, pairKey(user, address));
    erase(m_addresses, address);
    erase(m_accounts, user);
    QStringList &known = m_knownByAccount[user];
    known.removeAll(address);
    known.prepend(address);
    while (known.size() > KnownPerAccount)
        known.removeLast();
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

void LoginGuard::makeRoom(qint64 nowMs)
{
    // First whatever blocks nobody now (below its limit, or its delay is over).
    for (Table *table : {&m_pairs, &m_addresses, &m_accounts})
        for (auto it = table->begin(); it != table->end();) {
            if (it->until <= nowMs) {
                m_bytes -= costOf(it.key());
                it = table->erase(it);
            } else {
                ++it;
            }
        }
    const qint64 target = m_budget * 3 / 4;
    if (m_bytes <= target)
        return;
    // Then the entries whose last failure is oldest, down to three quarters of the budget.
    std::vector<qint64> times;
    times.reserve(size_t(entryCount()));
    for (Table *table : {&m_pairs, &m_addresses, &m_accounts})
        for (const Entry &e : qAsConst(*table))
            times.push_back(e.last);
    std::sort(times.begin(), times.end());
    const size_t keep = size_t(double(times.size()) * double(target) / double(m_bytes));
    const qint64 cut = times.empty() ? 0 : times[times.size() - std::max<size_t>(keep, 1)];
    for (Table *table : {&m_pairs, &m_addresses, &m_accounts})
        for (auto it = table->begin(); it != table->end();) {
            if (it->last < cut) {
                m_bytes -= costOf(it.key());
                it = table->erase(it);
            } else {
                ++it;
            }
        }
    // Many failures within the same millisecond: any of them.
    for (Table *table : {&m_pairs, &m_addresses, &m_accounts})
        for (auto it = table->begin(); it != table->end() && m_bytes > target;) {
            m_bytes -= costOf(it.key());
            it = table->erase(it);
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
