#pragma once
// Consistent copies of the store's database and the checks a copy must pass before it may
// replace the live data. Every call opens connections of its own, so it runs on any thread
// while the server keeps serving from the live database.

#include <QString>
#include <QStringList>

class StoreSnapshot
{
public:
    /// Layout of the store's tables; a copy of another layout is not taken back.
    static constexpr int SchemaVersion = 1;

    /// Copies the database at `livePath` into the new file `target` as one consistent
    /// snapshot (never a copy of the live file). With `onlyKinds`, the copy keeps only
    /// the records of those kinds, and no accounts or settings.
    static bool take(const QString &livePath, const QString &target, const QStringList &onlyKinds,
                     QString *error);

    /// Checks a database file without changing it: it opens, passes SQLite's integrity
    /// check and has the store's tables with their columns. `needsAccounts` asks for at
    /// least one account of the central server as well (a copy that replaces everything).
    static bool verify(const QString &path, bool needsAccounts, QString *error);
};
