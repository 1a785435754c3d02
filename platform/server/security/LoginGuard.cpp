#include "platform/server/security/LoginGuard.h"

#include <algorithm>

namespace {
constexpr int kLoginGuardMaxEntries = 100000;
}

void LoginGuard::setDelays(int baseMs, int maxMs)
{
    m_baseMs = std::max(1, baseMs);
    m_maxMs = std::max(m_baseMs, maxMs);
}

qint64 LoginGuard::blockedFor(const QString &user, const QString &address, qint64 nowMs) const
{
    const qint64 u = m_users.value(user).until;
    const qint64 a = m_addresses.value(address).until;
    return std::max<qint64>(0, std::max(u, a) - nowMs);
}

void LoginGuard::fail(QHash<QString, Entry> &table, const QString &key, qint64 nowMs)
{
    if (table.size() >= kLoginGuardMaxEntries && !table.contains(key))
        prune(table, nowMs);
    Entry &e = table[key];
    ++e.failures;
    if (e.failures >= FreeFailures) {
        const int doublings = std::min(e.failures - FreeFailures, 30);
        const qint64 delay = std::min<qint64>(qint64(m_baseMs) << doublings, m_maxMs);
        e.until = nowMs + delay;
    }
}

void LoginGuard::failed(const QString &user, const QString &address, qint64 nowMs)
{
    fail(m_users, user, nowMs);
    fail(m_addresses, address, nowMs);
}

void LoginGuard::succeeded(const QString &user, const QString &address)
{
    m_users.remove(user);
    m_addresses.remove(address);
}

void LoginGuard::prune(QHash<QString, Entry> &table, qint64 nowMs)
{
    // Entries below the threshold or with a delay that is over go first; when every entry
    // still blocks, the table is full of attackers and the oldest delays go.
    for (auto it = table.begin(); it != table.end();) {
        if (it->until <= nowMs)
            it = table.erase(it);
        else
            ++it;
    }
    if (table.size() >= kLoginGuardMaxEntries)
        table.clear();
}
