/*
 * Makes a copy of a SQLite database and checks a copy before use. Both jobs go through one helper
 * that opens a short-lived named connection, runs a callback on it and closes it again. Copying
 * works in two passes: the live file is read into the target, then the target alone is trimmed
 * when a choice of kinds was given. The error pointer may be null throughout; the returned bool
 * carries the outcome.
 */
#include "platform/server/store/StoreSnapshot.h"

#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVariant>

#include <functional>

namespace {
/// Opens a connection of its own for the call, and removes it afterwards.
bool withConnection(const QString &path, bool readOnly, QString *error,
                    const std::function<bool(QSqlDatabase &)> &work)
{
    // Qt keeps connections in a list shared by the process, and adding one under a name in use
    // replaces the old one; a fresh UUID keeps simultaneous calls apart.
    const QString name = QStringLiteral("snapshot-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        // The handle lives in this inner block so that it is gone before removeDatabase, which
        // must not run while a QSqlDatabase or query still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
        } else {
            ok = work(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool run(QSqlDatabase &db, const QString &sql, QString *error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

struct TableShape
{
    QString name;
    QStringList columns;
};

const TableShape kTables[] = {
        {QStringLiteral("records"),
         {QStringLiteral("kind"), QStringLiteral("id"), QStringLiteral("body")}},
        {QStringLiteral("accounts"),
         {QStringLiteral("realm"), QStringLiteral("user_id"), QStringLiteral("name"),
          QStringLiteral("salt"), QStringLiteral("pkey"), QStringLiteral("iterations"),
          QStringLiteral("locked")}},
        {QStringLiteral("meta"), {QStringLiteral("key"), QStringLiteral("value")}},
};
} // namespace

bool StoreSnapshot::take(const QString &livePath, const QString &target,
                         const QStringList &onlyKinds, QString *error)
{
    // VACUUM INTO refuses a target that already has content, so a leftover of an earlier run has
    // to go first.
    QFile::remove(target);
    const bool copied = withConnection(livePath, true, error, [&](QSqlDatabase &db) {
        // One read transaction of its own: what the server writes meanwhile is not in it.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("VACUUM INTO ?"));
        q.addBindValue(target);
        if (q.exec())
            return true;
        if (error)
            *error = q.lastError().text();
        return false;
    });
    if (!copied) {
        QFile::remove(target);
        return false;
    }
    if (onlyKinds.isEmpty())
        return true;
    const bool trimmed = withConnection(target, false, error, [&](QSqlDatabase &db) {
        QStringList marks;
        for (int i = 0; i < onlyKinds.size(); ++i)
            marks << QStringLiteral("?");
        QSqlQuery del(db);
        // One placeholder for each kind, as the values are bound and not written into the text:
        // three kinds give "NOT IN (?,?,?)".
        del.prepare(QStringLiteral("DELETE FROM records WHERE kind NOT IN (%1)")
                            .arg(marks.join(QLatin1Char(','))));
        for (const QString &k : onlyKinds)
            del.addBindValue(k);
        if (!del.exec()) {
            if (error)
                *error = del.lastError().text();
            return false;
        }
        // The closing VACUUM rewrites the file, so the deleted rows no longer take up space in it.
        // The chain stops at the first statement that fails.
        return run(db, QStringLiteral("DELETE FROM accounts"), error) &&
                run(db, QStringLiteral("DELETE FROM meta"), error) &&
                run(db, QStringLiteral("VACUUM"), error);
    });
    // A half-trimmed copy could still hold accounts or other kinds, so it is deleted and not left
    // for the caller.
    if (!trimmed)
        QFile::remove(target);
    return trimmed;
}

bool StoreSnapshot::verify(const QString &path, bool needsAccounts, QString *error)
{
    if (!QFile::exists(path)) {
        if (error)
            *error = QStringLiteral("no database in the archive");
        return false;
    }
    // Read-write: a copy in WAL form does not open read-only without its journal files. The
    // checks below only read.
    return withConnection(path, false, error, [&](QSqlDatabase &db) {
        auto fail = [error](const QString &why) {
            if (error)
                *error = why;
            return false;
        };
        QSqlQuery check(db);
        if (!check.exec(QStringLiteral("PRAGMA integrity_check")) || !check.next())
            return fail(QStringLiteral("the database cannot be read: ") + check.lastError().text());
        const QString verdict = check.value(0).toString();
        // SQLite answers a single row "ok" for a sound file; otherwise the first row describes a
        // problem and goes into the message.
        if (verdict != QLatin1String("ok"))
            return fail(QStringLiteral("the database is damaged: ") + verdict);
        for (const TableShape &t : kTables) {
            // A missing table yields an empty record, so it is reported through its first column,
            // as in "table records lacks kind". Extra columns are accepted.
            const QSqlRecord columns = db.record(t.name);
            for (const QString &c : t.columns)
                if (!columns.contains(c))
                    return fail(QStringLiteral("table %1 lacks %2").arg(t.name, c));
        }
        if (needsAccounts) {
            QSqlQuery accounts(db);
            if (!accounts.exec(
                        QStringLiteral("SELECT COUNT(*) FROM accounts WHERE realm = 'central'")) ||
                !accounts.next() || accounts.value(0).toInt() < 1)
                return fail(QStringLiteral("the database holds no account to log in with"));
        }
        return true;
    });
}
