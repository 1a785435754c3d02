#pragma once
// Failed logins per user name and per client address. After FreeFailures failures in a row
// the user (or the address) is refused for a delay that doubles with every further failure,
// up to a ceiling; a successful login clears the user's and the address's count.

#include <QHash>
#include <QString>

class LoginGuard
{
public:
    static constexpr int FreeFailures = 5;

    void setDelays(int baseMs, int maxMs);
    /// Milliseconds until the user or the address may try again (0: now).
    qint64 blockedFor(const QString &user, const QString &address, qint64 nowMs) const;
    void failed(const QString &user, const QString &address, qint64 nowMs);
    void succeeded(const QString &user, const QString &address);

private:
    struct Entry
    {
        int failures = 0;
        qint64 until = 0;
    };
    void fail(QHash<QString, Entry> &table, const QString &key, qint64 nowMs);
    /// Keeps the tables small under a flood of distinct names or addresses.
    void prune(QHash<QString, Entry> &table, qint64 nowMs);

    QHash<QString, Entry> m_users;
    QHash<QString, Entry> m_addresses;
    int m_baseMs = 1000;
    int m_maxMs = 15 * 60 * 1000;
};
