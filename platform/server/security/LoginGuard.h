#pragma once
// Failed logins, counted where they cannot be aimed at someone else:
// - per account and address: after FreeFailures failures in a row that pair is refused for a
//   delay that doubles with every further failure, up to a ceiling; this is what stops a
//   guesser, and it never shuts out the account's owner at another address;
// - per address (whatever the names): the same rule, so one address cannot try many accounts;
// - per account across all addresses, a wider limit (AccountFreeFailures): past it, addresses
//   that never logged in to the account are refused for the doubling delay, while an address
//   that has logged in to it before is only slowed (its answer waits at most SlowCapMs).
// A successful login clears the pair's, the address's and the account's counts and remembers
// the address with the account it logged in to (by the account's id, not its name, so a name
// given to another account later brings none of them; the server keeps them with the account,
// so a restart forgets none). A count that reached its limit is kept until its window (the
// longest delay since its last failure) ends, whatever else wants the room. The
// tables are bounded by the memory they take, not only by their entries: names longer than
// MaxNameBytes are refused before anything is stored, and only entries that block nobody
// make way for new ones.

#include <QHash>
#include <QString>
#include <QStringList>

class LoginGuard
{
public:
    static constexpr int FreeFailures = 5;
    static constexpr int AccountFreeFailures = 20;
    /// Longest login name, in UTF-8 bytes.
    static constexpr int MaxNameBytes = 64;
    /// Longest wait of an answer to a known address while its account is under attack.
    static constexpr int SlowCapMs = 1000;
    /// Addresses remembered per account.
    static constexpr int KnownPerAccount = 16;

    void setDelays(int baseMs, int maxMs);
    /// Bytes the tables may take in all (estimated from their keys).
    void setMemoryBudget(qint64 bytes);
    qint64 memoryBudget() const { return m_budget; }

    static bool isAcceptableName(const QString &user);
    /// The key the addresses an account logged in from are kept under.
    static QString accountKey(const QString &realm, int userId);
    /// Milliseconds until this user name may try again from this address (0: now); `account`
    /// is the key of the account the name belongs to now (empty for an unknown name).
    qint64 blockedFor(const QString &user, const QString &account, const QString &address,
                      qint64 nowMs) const;
    /// Milliseconds an allowed attempt's answer waits (0: none).
    qint64 slowFor(const QString &user, const QString &account, const QString &address,
                   qint64 nowMs) const;
    /// A failed login: counts for the pair, the address and the account.
    void failed(const QString &user, const QString &address, qint64 nowMs);
    /// A failure that only the account's owner can make (a wrong current password in a
    /// logged-in session): counts for that account at that address only.
    void failedOwnSecret(const QString &user, const QString &address, qint64 nowMs);
    /// A successful login of the name to the account (empty `account`: one whose addresses
    /// are not remembered); true when the address was not the account's latest known one.
    bool succeeded(const QString &user, const QString &account, const QString &address,
                   qint64 nowMs);
    /// The addresses the account logged in from, newest first (at most KnownPerAccount).
    QStringList knownAddressesOf(const QString &account) const
    {
        return m_knownByAccount.value(account);
    }
    /// Takes the addresses an account logged in from before (kept in the store).
    void restoreKnown(const QString &account, const QStringList &addresses, qint64 nowMs);
    /// Forgets the addresses of an account (deleted).
    void forgetAccount(const QString &account) { m_knownByAccount.remove(account); }
    /// True when a login from the address has succeeded before (to any account).
    bool isKnownAddress(const QString &address) const { return m_knownAddresses.contains(address); }
    /// Estimated bytes the tables take now.
    qint64 memoryBytes() const { return m_bytes; }
    int entryCount() const;
    /// True at most once a minute per address: refusals are logged that often.
    bool shouldLog(const QString &address, qint64 nowMs);

private:
    struct Entry
    {
        int failures = 0;
        qint64 until = 0;
        qint64 last = 0;
        int freeFailures = 0;
    };
    using Table = QHash<QString, Entry>;
    void fail(Table &table, const QString &key, int freeFailures, qint64 nowMs);
    void erase(Table &table, const QString &key);
    static qint64 costOf(const QString &key);
    /// Keeps the tables within the budget with entries that block nobody, the oldest first;
    /// entries that block stay.
    void makeRoom(qint64 nowMs);
    static QString pairKey(const QString &user, const QString &address);
    void rememberAddress(const QString &address, qint64 nowMs);
    bool knownTo(const QString &account, const QString &address) const;
    /// True when the entry's count still matters: below its limit, or within its window.
    bool mayMakeWay(const Entry &entry, qint64 nowMs) const;
    qint64 delayAfter(int failures, int freeFailures) const;

    Table m_pairs;
    Table m_addresses;
    Table m_accounts;
    QHash<QString, QStringList> m_knownByAccount;
    QHash<QString, qint64> m_knownAddresses;
    QHash<QString, qint64> m_logged;
    qint64 m_bytes = 0;
    /// Until then failures could not be counted for want of room.
    qint64 m_fullUntil = 0;
    /// Till then no entry can make way (every one blocks someone, and none was added since the
    /// last look): a failure does not search the tables again.
    qint64 m_noRoomUntil = 0;
    qint64 m_budget = 32 * 1024 * 1024;
    int m_baseMs = 1000;
    int m_maxMs = 15 * 60 * 1000;
};
