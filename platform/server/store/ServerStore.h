#pragma once
// The platform's state in SQLite: records of every kind as JSON, user accounts with their
// login keys (SCRAM StoredKey and ServerKey only), and a key/value table. Used on the server's main
// thread only.

#include "platform/server/store/StoredNameIndex.h"
#include "platform/server/store/StoredTextIndex.h"

#include <functional>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class ServerSecrets;

class ServerStore
{
public:
    ServerStore();
    ~ServerStore();
    ServerStore(const ServerStore &) = delete;
    ServerStore &operator=(const ServerStore &) = delete;

    /// Secrets sealed at rest: every text field named ...password or ...pwd of a record is
    /// stored sealed with these and read back opened. Set before open(); records written in
    /// clear earlier are sealed when the store opens.
    void setSecrets(const ServerSecrets *secrets) { m_secrets = secrets; }
    bool open(const QString &path, QString *error);
    /// Opens an existing store for reading only (a disk too full to write to: SQLite reads a
    /// write-ahead-logged database without writing then); every write fails. False when there
    /// is no store there.
    bool openReadOnly(const QString &path, QString *error);
    bool isReadOnly() const { return m_readOnly; }
    void close();
    /// File of the open database.
    QString path() const { return m_path; }

    /// Puts the database file `replacement` in place of the open one: close, rename, reopen.
    /// `proceed` is asked once the new file is open; a failed reopen or a false answer puts
    /// the old file back and reopens it. Every cached read starts again either way.
    bool swapDatabase(const QString &replacement, const std::function<bool()> &proceed,
                      QString *error);
    /// Replaces every record of the kinds with those of the database file `source`, in one
    /// transaction; `proceed` is asked before the commit, and false rolls everything back.
    bool replaceKinds(const QString &source, const QStringList &kinds,
                      const std::function<bool()> &proceed, QString *error);
    bool isEmpty() const;

    bool transaction();
    bool commit();
    /// Drops every write since transaction().
    bool rollback();

    /// New id of the kind (one above the highest stored).
    int nextId(const QString &kind) const;
    /// Stores the record under its id (insert or replace).
    bool put(const QString &kind, int id, const QJsonObject &record);
    bool remove(const QString &kind, int id);
    bool get(const QString &kind, int id, QJsonObject &out) const;
    bool contains(const QString &kind, int id) const;
    QVector<QJsonObject> all(const QString &kind) const;
    /// For the records of a kind whose id is above `id`, in id order: the values at the JSON
    /// paths (such as "$.alarm.uid"; null where a record has none) handed to `take` with the
    /// record's id, one record at a time, without reading whole records. Sealed texts read as
    /// stored. False when the store cannot be read.
    bool extract(const QString &kind, int id, const QStringList &paths,
                 const std::function<void(int id, const QVariantList &values)> &take) const;
    int count(const QString &kind) const;
    /// Ids of the kind's records whose member `member` (of the record itself) is the text
    /// `text`, found without reading the records (an index kept as records are written, read
    /// again from the store's values when it is not current). False when the store cannot be
    /// read.
    bool idsHolding(const QString &kind, const QString &member, const QString &text,
                    QVector<int> *ids) const;
    /// Calls `take` with the kind and body of every record that names the stored file (a text
    /// of it is the name, compared as `StoredNameIndex::keyOf` does), until it returns false.
    void recordsNaming(
            const QString &storedName,
            const std::function<bool(const QString &kind, const QJsonObject &)> &take) const;
    /// Records of a kind in id order, page from 1, with an optional filter over the JSON.
    QVector<QJsonObject> page(
            const QString &kind, int pageNumber, int pageSize, int *total,
            const std::function<bool(const QJsonObject &)> &filter = nullptr) const;
    /// Walks `records` in order and counts those `filter` admits; the indices of those on
    /// page `pageNumber` (from 1) of `pageSize` go to `take`. Returns the count.
    static int pageOf(const QVector<QJsonObject> &records, int pageNumber, int pageSize,
                      const std::function<bool(const QJsonObject &)> &filter,
                      const std::function<void(int)> &take);

    struct Account
    {
        int userId = 0;
        QString name;
        QByteArray salt;
        int iterations = 0;
        QByteArray storedKey; ///< SCRAM StoredKey: H(HMAC(salted password, "Client Key"))
        QByteArray serverKey; ///< SCRAM ServerKey: HMAC(salted password, "Server Key")
        bool locked = false;
    };
    /// Accounts are kept per realm: "central" and one per analysis server.
    bool putAccount(const QString &realm, const Account &account);
    /// Makes overwritten content (old login keys) leave the files at once.
    bool forgetOverwritten();
    bool account(const QString &realm, const QString &name, Account &out) const;
    bool accountById(const QString &realm, int userId, Account &out) const;
    bool removeAccount(const QString &realm, int userId);
    /// Removes the realm's accounts whose id is `fromId` or above.
    bool removeAccountsFrom(const QString &realm, int fromId);
    /// Addresses an account logged in from, newest first (kept with the account, so the
    /// login guard knows them after a restart).
    bool setKnownAddresses(const QString &realm, int userId, const QStringList &addresses);
    /// Every account's known addresses, by realm and account id (of accounts that still are).
    QHash<QPair<QString, int>, QStringList> knownAddresses() const;

    /// Changes with every write to the kind; caches compare it.
    quint64 revision(const QString &kind) const { return m_revisions.value(kind) + m_generation; }

    QString value(const QString &key, const QString &def = QString()) const;
    bool setValue(const QString &key, const QString &value);

private:
    bool exec(const QString &sql);
    /// Accounts of the earlier login kept the salted password itself, which logs in without
    /// the password; they keep only the two keys derived from it from now on.
    bool convertLegacyAccounts();
    bool sealStoredSecrets();
    QString encodeBody(const QJsonObject &record) const;
    QJsonObject decodeBody(const QString &body) const;
    QString m_connection;
    QString m_path;
    bool m_readOnly = false;
    /// Raised whenever the whole database is replaced: every kind's revision moves.
    quint64 m_generation = 0;
    const ServerSecrets *m_secrets = nullptr; ///< not owned
    QHash<QString, quint64> m_revisions;
    /// Records read recently, each with the revision of its kind when it was read: a request
    /// usually reads the caller's user and role again, and a read costs a query, a JSON parse
    /// and the opening of sealed secrets.
    struct CachedRecord
    {
        quint64 revision = 0;
        QJsonObject body;
    };
    mutable QHash<QPair<QString, int>, CachedRecord> m_readCache;
    /// Whole kinds read recently (all()), each with its kind's revision when it was read.
    struct CachedList
    {
        quint64 revision = 0;
        QVector<QJsonObject> records;
    };
    mutable QHash<QString, CachedList> m_listCache;
    /// Names of stored files in the records, per kind (read on the first download check).
    mutable StoredNameIndex m_names;
    /// Ids by the texts of the members idsHolding() was asked about, per kind.
    mutable StoredTextIndex m_texts;
    /// The kinds of the store, and the sum of revisions they were read at.
    mutable QSet<QString> m_kinds;
    mutable quint64 m_kindsRead = ~quint64(0);
    static constexpr int kListCacheRecords = 50000;
    static constexpr int kListCacheKinds = 64;
};
