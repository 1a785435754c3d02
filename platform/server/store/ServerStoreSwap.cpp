// Replacing the store's data from a restored database: the whole file, or the records of
// some kinds.
#include "platform/server/store/ServerStore.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QStringList kSideFiles = {QStringLiteral("-wal"), QStringLiteral("-shm")};

/// Moves the database file and its journal files; missing journals are no failure.
bool moveDatabaseFiles(const QString &from, const QString &to)
{
    for (const QString &side : kSideFiles)
        QFile::remove(to + side);
    if (QFile::exists(to) && !QFile::remove(to))
        return false;
    if (!QFile::rename(from, to))
        return false;
    for (const QString &side : kSideFiles)
        if (QFile::exists(from + side))
            QFile::rename(from + side, to + side);
    return true;
}
} // namespace

bool ServerStore::swapDatabase(const QString &replacement, const std::function<bool()> &proceed,
                               QString *error)
{
    const QString live = m_path;
    const QString kept = live + QStringLiteral(".old");
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (live.isEmpty() || !QFile::exists(replacement))
        return fail(QStringLiteral("nothing to swap"));
    close();
    // Every kind changes at once: the caches that compare revisions read again.
    ++m_generation;
    if (!moveDatabaseFiles(live, kept)) {
        QString ignored;
        open(live, &ignored);
        return fail(QStringLiteral("cannot set the current database aside"));
    }
    QString why;
    bool ok = QFile::rename(replacement, live);
    if (!ok)
        why = QStringLiteral("cannot move the restored database in place");
    if (ok && !open(live, &why))
        ok = false;
    if (ok && proceed && !proceed()) {
        ok = false;
        why = QStringLiteral("stopped before the restored database was taken");
    }
    if (ok) {
        for (const QString &side : kSideFiles)
            QFile::remove(kept + side);
        QFile::remove(kept);
        return true;
    }
    // Back to the data as it was.
    close();
    ++m_generation;
    QFile::remove(live);
    for (const QString &side : kSideFiles)
        QFile::remove(live + side);
    QString reopen;
    if (!moveDatabaseFiles(kept, live) || !open(live, &reopen))
        why += QStringLiteral("; the previous database did not reopen: ") + reopen;
    return fail(why);
}

bool ServerStore::replaceKinds(const QString &source, const QStringList &kinds,
                               const std::function<bool()> &proceed, QString *error)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (kinds.isEmpty())
        return fail(QStringLiteral("no kinds named"));
    QSqlQuery attach(db);
    attach.prepare(QStringLiteral("ATTACH DATABASE ? AS restored"));
    attach.addBindValue(source);
    if (!attach.exec())
        return fail(attach.lastError().text());
    QStringList marks;
    for (int i = 0; i < kinds.size(); ++i)
        marks << QStringLiteral("?");
    const QString in = marks.join(QLatin1Char(','));
    QString why;
    bool ok = db.transaction();
    if (ok) {
        {
            QSqlQuery del(db);
            del.prepare(QStringLiteral("DELETE FROM main.records WHERE kind IN (%1)").arg(in));
            for (const QString &k : kinds)
                del.addBindValue(k);
            QSqlQuery copy(db);
            copy.prepare(QStringLiteral("INSERT INTO main.records (kind, id, body) SELECT kind, "
                                        "id, body FROM restored.records WHERE kind IN (%1)")
                                 .arg(in));
            for (const QString &k : kinds)
                copy.addBindValue(k);
            ok = del.exec() && copy.exec();
            if (!ok)
                why = del.lastError().text() + QLatin1Char(' ') + copy.lastError().text();
        } // no statement may stay open on the attached file
        if (ok && proceed && !proceed()) {
            ok = false;
            why = QStringLiteral("stopped before the restored records were committed");
        }
        if (ok && !db.commit()) {
            ok = false;
            why = db.lastError().text();
        }
        if (!ok)
            db.rollback();
    } else {
        why = db.lastError().text();
    }
    m_readCache.clear();
    m_listCache.clear();
    for (const QString &k : kinds)
        ++m_revisions[k];
    {
        QSqlQuery attachDone(db);
        attach.finish();
        attachDone.exec(QStringLiteral("DETACH DATABASE restored"));
    }
    return ok ? true : fail(why);
}
