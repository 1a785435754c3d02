#pragma once
// What platformd stored, read from its database in the test's data folder (link Qt5::Sql).

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace test_store {

/// The stored records of a kind, in the database's order; empty when it cannot be read.
inline QList<QJsonObject> storedRecords(const QString &dataDir, const QString &kind)
{
    QList<QJsonObject> out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kind);
        db.setDatabaseName(QDir(dataDir).filePath(QStringLiteral("platform.db")));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT body FROM records WHERE kind = ?"));
            q.addBindValue(kind);
            q.exec();
            while (q.next())
                out << QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(kind);
    return out;
}

} // namespace test_store
