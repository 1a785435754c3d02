/*
 * Keeps JSON records, login accounts and small named values in one SQLite database, reached
 * through a Qt connection that open or openReadOnly must set up first. Records pass through
 * encodeBody on the way in and decodeBody on the way out, so with m_secrets set the texts under
 * secret keys are sealed on disk and plain to callers of get and all. put and remove raise a
 * revision number for the kind, and cached records, cached lists and the lookup indexes count only
 * while their revision matches. Accounts, known addresses and meta values go straight to SQL.
 */
#include "platform/server/store/ServerStore.h"

#include "platform/server/security/ServerSecrets.h"
#include "platform/zrp/ZrpAuth.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>
#include <QVariant>

// Qt keeps connections in a process-wide table by name; the random part gives each store its own,
// so opening one does not replace another's.
ServerStore::ServerStore()
    : m_connection(QStringLiteral("platformd-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

ServerStore::~ServerStore()
{
    close();
}

bool ServerStore::open(const QString &path, QString *error)
{
    m_readOnly = false;
    m_readCache.clear();
    m_listCache.clear();
    m_path = path;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    // The chain stops at the first step that fails, and its order matters: the conversions at the
    // end read tables made above them. The accounts table is created without its skey column,
    // which convertLegacyAccounts adds to new and old databases alike.
    const bool ok = exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
            exec(QStringLiteral("PRAGMA synchronous=NORMAL")) &&
            // What is deleted or overwritten (old login keys) does not linger in the file.
            exec(QStringLiteral("PRAGMA secure_delete=ON")) &&
            exec(QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS records (kind TEXT NOT NULL, id INTEGER NOT NULL, "
                    "body TEXT NOT NULL, PRIMARY KEY (kind, id))")) &&
            exec(QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS accounts (realm TEXT NOT NULL, user_id INTEGER NOT "
                    "NULL, "
                    "name TEXT NOT NULL, salt BLOB NOT NULL, pkey BLOB NOT NULL, iterations "
                    "INTEGER NOT NULL, "
                    "locked INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (realm, user_id))")) &&
            exec(QStringLiteral(
                    "CREATE UNIQUE INDEX IF NOT EXISTS accounts_name ON accounts (realm, name)")) &&
            exec(QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT)")) &&
            exec(QStringLiteral("CREATE TABLE IF NOT EXISTS known_addresses (realm TEXT NOT NULL, "
                                "user_id INTEGER NOT NULL, addresses TEXT NOT NULL, "
                                "PRIMARY KEY (realm, user_id))")) &&
            convertLegacyAccounts() && sealStoredSecrets();
    m_readCache.clear(); // the conversions above rewrite records in place
    m_listCache.clear();
    ++m_generation; // and so may have changed any kind under the caches that compare revisions
    if (!ok && error)
        *error = QSqlDatabase::database(m_connection, false).lastError().text();
    return ok;
}

// Opens an existing database for reading only: no table is created and no old row is converted. A
// connection this store already has is closed first, and a failure of any step ends with the store
// closed.
bool ServerStore::openReadOnly(const QString &path, QString *error)
{
    close();
    m_readCache.clear();
    m_listCache.clear();
    m_path = path;
    QString failure;
    if (!QFileInfo::exists(path)) {
        failure = QStringLiteral("%1 does not exist").arg(path);
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        // With nothing in its write-ahead log the file holds it all, and is read as it stands:
        // reading a logged database needs an index file that a full disk cannot give room to.
        const QFileInfo log(path + QStringLiteral("-wal"));
        // Content in the log may not be in the main file yet, so SQLite has to read both here. The
        // immutable mode below would ignore the log and miss those changes.
        if (log.exists() && log.size() > 0) {
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        } else {
            // The path becomes an encoded URI so that a "?" or "#" in a folder name is not taken
            // for the start of the options. "immutable=1" makes SQLite skip locking and change
            // detection, which holds only while nobody writes the file.
            db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                               QStringLiteral("?immutable=1"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        }
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            // SQLite reads little when it opens a file, so one that is no database, or has no
            // records table, shows itself only at a first query.
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM records")) || !q.next())
                failure = q.lastError().text();
        }
    }
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        close();
        return false;
    }
    m_readOnly = true;
    ++m_generation;
    return true;
}

void ServerStore::close()
{
    m_readCache.clear();
    m_listCache.clear();
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        // The handle lives in a block of its own: removeDatabase needs every QSqlDatabase copy of
        // the connection gone, or Qt warns that it is still in use.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool ServerStore::exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    return q.exec(sql);
}

// Looks at records only; accounts or meta values alone still count as empty. A query that fails
// gives false, so an unreadable store is not taken for an empty one.
bool ServerStore::isEmpty() const
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM records")) && q.next() &&
            q.value(0).toInt() == 0;
}

bool ServerStore::transaction()
{
    return QSqlDatabase::database(m_connection, false).transaction();
}

bool ServerStore::commit()
{
    return QSqlDatabase::database(m_connection, false).commit();
}

// put and remove enter a kind in m_revisions when they first touch it, so the kinds this store has
// changed are all raised here. Raising one that did not change back costs only a new read.
bool ServerStore::rollback()
{
    // Caches compare revisions: everything may have changed back.
    for (auto it = m_revisions.begin(); it != m_revisions.end(); ++it)
        ++it.value();
    return QSqlDatabase::database(m_connection, false).rollback();
}

// One more than the highest id in use, so gaps are not filled: with ids 1, 2 and 7 it gives 8.
// Nothing is reserved, and once record 7 is removed the next id is 3.
int ServerStore::nextId(const QString &kind) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT MAX(id) FROM records WHERE kind = ?"));
    q.addBindValue(kind);
    // MAX over no rows still returns one row, holding NULL; without the null check the result
    // would come from converting that NULL.
    if (q.exec() && q.next() && !q.value(0).isNull())
        return q.value(0).toInt() + 1;
    return 1;
}

// Inserts or wholly replaces a record; members missing from the new one are not merged from the
// old. The revision goes up even when the write fails, so nothing cached under the old number is
// served again.
bool ServerStore::put(const QString &kind, int id, const QJsonObject &record)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO records (kind, id, body) VALUES (?, ?, ?)"));
    q.addBindValue(kind);
    q.addBindValue(id);
    q.addBindValue(encodeBody(record));
    const bool written = q.exec();
    const quint64 before = revision(kind);
    ++m_revisions[kind];
    // A write that failed leaves the indexes behind the revision: they are read again.
    if (written) {
        m_names.update(kind, id, &record, before, revision(kind));
        m_texts.update(kind, id, &record, before, revision(kind));
    }
    // Only a list of kinds read for this generation is worth extending. An outdated one is read
    // afresh by recordsNaming, which will find this kind in the database.
    if (m_kindsRead == m_generation)
        m_kinds.insert(kind);
    return written;
}

// True only when a row went: an id that does not exist gives false, as a failed query does. The
// revision rises in each case.
bool ServerStore::remove(const QString &kind, int id)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("DELETE FROM records WHERE kind = ? AND id = ?"));
    q.addBindValue(kind);
    q.addBindValue(id);
    const bool removed = q.exec();
    const quint64 before = revision(kind);
    ++m_revisions[kind];
    if (removed) {
        m_names.update(kind, id, nullptr, before, revision(kind));
        m_texts.update(kind, id, nullptr, before, revision(kind));
    }
    return removed && q.numRowsAffected() > 0;
}

// Serves the decoded record from the cache while the kind's revision is unchanged. One write
// outdates every cached record of its kind: after a put of id 3, id 5 is read from the database
// again too. A missing record is not cached, and out is left alone when the result is false.
bool ServerStore::get(const QString &kind, int id, QJsonObject &out) const
{
    const quint64 revision = m_revisions.value(kind);
    const QPair<QString, int> key(kind, id);
    const auto cached = m_readCache.constFind(key);
    if (cached != m_readCache.constEnd() && cached->revision == revision) {
        out = cached->body;
        return true;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT body FROM records WHERE kind = ? AND id = ?"));
    q.addBindValue(kind);
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return false;
    out = decodeBody(q.value(0).toString());
    // Entries of past revisions are not removed one by one; they stay until overwritten or until
    // the cache reaches 4096 entries and is emptied whole.
    if (m_readCache.size() >= 4096)
        m_readCache.clear();
    m_readCache.insert(key, CachedRecord {revision, out});
    return true;
}

bool ServerStore::contains(const QString &kind, int id) const
{
    QJsonObject o;
    return get(kind, id, o);
}

// Finds the records that name a stored file by way of an index per kind, and hands each to take.
// When take returns false the whole walk ends, including the kinds not reached yet. The order of
// kinds is that of a hash set, so callers cannot rely on it.
void ServerStore::recordsNaming(
        const QString &storedName,
        const std::function<bool(const QString &kind, const QJsonObject &)> &take) const
{
    const QString key = StoredNameIndex::keyOf(storedName);
    if (key.isEmpty())
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Read once per generation of the database; a put adds its kind meanwhile. A kind whose
    // last record went stays listed, with nothing under it.
    if (m_kindsRead != m_generation) {
        m_kinds.clear();
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT DISTINCT kind FROM records")))
            return;
        while (q.next())
            m_kinds.insert(q.value(0).toString());
        m_kindsRead = m_generation;
    }
    for (const QString &kind : qAsConst(m_kinds)) {
        const quint64 rev = revision(kind);
        // Only a kind whose index is out of date is read in full; the others answer from memory.
        if (!m_names.isCurrent(kind, rev))
            m_names.rebuild(
                    kind, rev, [&](const std::function<void(int, const QJsonObject &)> &add) {
                        QSqlQuery q(db);
                        q.setForwardOnly(true);
                        q.prepare(QStringLiteral("SELECT id, body FROM records WHERE kind = ?"));
                        q.addBindValue(kind);
                        if (!q.exec())
                            return;
                        while (q.next())
                            add(q.value(0).toInt(), decodeBody(q.value(1).toString()));
                    });
        // The index yields ids alone. The record itself comes from get, so take sees it decoded
        // and as it stands now, and an id that can no longer be read is passed over.
        for (int id : m_names.idsNaming(kind, key)) {
            QJsonObject record;
            if (get(kind, id, record) && !take(kind, record))
                return;
        }
    }
}

QVector<QJsonObject> ServerStore::all(const QString &kind) const
{
    const quint64 revision = this->revision(kind);
    const auto cached = m_listCache.constFind(kind);
    if (cached != m_listCache.constEnd() && cached->revision == revision)
        return cached->records;
    QVector<QJsonObject> out;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT body FROM records WHERE kind = ? ORDER BY id"));
    q.addBindValue(kind);
    // A failed read returns an empty list without caching it, so the next call tries again. A kind
    // that truly has no records is cached as an empty list.
    if (!q.exec())
        return out;
    while (q.next())
        out.push_back(decodeBody(q.value(0).toString()));
    // Kept for the next request (the records are shared, not copied); very large kinds are
    // read each time rather than held.
    if (out.size() <= kListCacheRecords) {
        // The limit counts kinds, and reaching it empties the cache whole, lists still current
        // included.
        if (m_listCache.size() >= kListCacheKinds)
            m_listCache.clear();
        m_listCache.insert(kind, CachedList {revision, out});
    }
    return out;
}

// Walks the records with an id above the given one, in ascending order, and hands take the values
// at the JSON paths without parsing whole bodies here. The id itself is excluded: 0 covers all
// positive ids, and the last id seen continues a walk. The values come from the stored text and
// skip decodeBody, so a sealed secret arrives sealed. A path a record lacks gives a null value.
bool ServerStore::extract(const QString &kind, int id, const QStringList &paths,
                          const std::function<void(int id, const QVariantList &values)> &take) const
{
    QString columns;
    for (int i = 0; i < paths.size(); ++i)
        columns += QStringLiteral(", json_extract(body, ?)");
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT id%1 FROM records WHERE kind = ? AND id > ? ORDER BY id")
                      .arg(columns));
    // Binding follows the order of the question marks: two paths give "id, json_extract(body, ?),
    // json_extract(body, ?)", so both paths come before kind and id.
    for (const QString &path : paths)
        q.addBindValue(path);
    q.addBindValue(kind);
    q.addBindValue(id);
    if (!q.exec())
        return false;
    QVariantList values;
    values.reserve(paths.size());
    while (q.next()) {
        values.clear();
        // Column 0 is the id, hence the shift by one. The same list is refilled for each row, so
        // take must copy what it wants to keep.
        for (int i = 0; i < paths.size(); ++i)
            values.append(q.value(i + 1));
        take(q.value(0).toInt(), values);
    }
    return true;
}

// Answers from an index of one member's texts, built on first use and again when the kind's
// revision has moved on. False means the index could not be built, and ids is then untouched; an
// empty result with true means no match. ids must not be null.
bool ServerStore::idsHolding(const QString &kind, const QString &member, const QString &text,
                             QVector<int> *ids) const
{
    const quint64 rev = revision(kind);
    if (!m_texts.isCurrent(kind, member, rev) &&
        !m_texts.rebuild(kind, member, rev, [&](const auto &take) {
            // The quotes make the member one name: "a.b" becomes $."a.b", a member with a dot in
            // it, where $.a.b would look for b inside a.
            const QString path = QStringLiteral("$.\"%1\"").arg(member);
            return extract(kind, 0, {path}, [&take](int id, const QVariantList &values) {
                take(id, values.value(0));
            });
        }))
        return false;
    *ids = m_texts.ids(kind, member, text);
    return true;
}

int ServerStore::count(const QString &kind) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM records WHERE kind = ?"));
    q.addBindValue(kind);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

// Pages count from 1: a lower number is taken as 1, and a size below 1 as 20. total receives the
// number of all matching records, not of those on the page, and may be null.
QVector<QJsonObject> ServerStore::page(const QString &kind, int pageNumber, int pageSize,
                                       int *total,
                                       const std::function<bool(const QJsonObject &)> &filter) const
{
    QVector<QJsonObject> out;
    if (pageNumber < 1)
        pageNumber = 1;
    if (pageSize < 1)
        pageSize = 20;
    // Without a filter SQLite does the counting and skipping, and only the page's own records are
    // decoded.
    if (!filter) {
        const int n = count(kind);
        if (total)
            *total = n;
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
                "SELECT body FROM records WHERE kind = ? ORDER BY id LIMIT ? OFFSET ?"));
        q.addBindValue(kind);
        q.addBindValue(pageSize);
        // Page 3 of size 20 skips (3 - 1) * 20 = 40 records. The product is made in 64 bits
        // because a large page number times the size can exceed an int.
        q.addBindValue(qint64(pageNumber - 1) * pageSize);
        if (q.exec())
            while (q.next())
                out.push_back(decodeBody(q.value(0).toString()));
        return out;
    }
    // A filter is code that SQL cannot run, so every record of the kind is tested; the list comes
    // from the cache when it is current.
    const QVector<QJsonObject> every = all(kind);
    const int matched =
            pageOf(every, pageNumber, pageSize, filter, [&](int k) { out.push_back(every.at(k)); });
    if (total)
        *total = matched;
    return out;
}

// Hands take the positions of one page's matches and returns the number of all matches. With
// matches at 0, 3, 4, 7 and 9, page 2 of size 2 has first = 2, takes 4 and 7, and returns 5. The
// loop goes on after the page is full for the sake of that count. It does not adjust its numbers
// as page does, and filter must be callable.
int ServerStore::pageOf(const QVector<QJsonObject> &records, int pageNumber, int pageSize,
                        const std::function<bool(const QJsonObject &)> &filter,
                        const std::function<void(int)> &take)
{
    const qint64 first = qint64(pageNumber - 1) * pageSize;
    int matched = 0;
    int taken = 0;
    for (int k = 0; k < records.size(); ++k) {
        if (!filter(records.at(k)))
            continue;
        if (matched >= first && taken < pageSize) {
            take(k);
            ++taken;
        }
        ++matched;
    }
    return matched;
}

namespace {
// Goes by the end of the key in any case: "loginPwd" and "Password" match, "passwordHint" does
// not. A new secret member needs a name with one of these endings to be sealed.
bool serverStoreIsSecret(const QString &key)
{
    return key.endsWith(QLatin1String("password"), Qt::CaseInsensitive) ||
            key.endsWith(QLatin1String("pwd"), Qt::CaseInsensitive);
}

/// Applies fn to every non-empty text under a secret key, at any depth.
QJsonValue serverStoreMapSecrets(const QJsonValue &v,
                                 const std::function<QString(const QString &)> &fn,
                                 bool secret = false)
{
    if (v.isObject()) {
        QJsonObject o = v.toObject();
        // Each key decides anew, so an object below a secret key does not inherit the mark.
        for (auto it = o.begin(); it != o.end(); ++it)
            it.value() = serverStoreMapSecrets(it.value(), fn, serverStoreIsSecret(it.key()));
        return o;
    }
    if (v.isArray()) {
        QJsonArray a = v.toArray();
        // Elements of an array take the mark of the array's own key: both texts in {"pwd": ["a",
        // "b"]} are secret.
        for (int i = 0; i < a.size(); ++i)
            a[i] = serverStoreMapSecrets(a.at(i), fn, secret);
        return a;
    }
    // Numbers, booleans and empty texts pass unchanged even under a secret key, so an unset
    // password stays visibly empty in the database.
    if (secret && v.isString() && !v.toString().isEmpty())
        return fn(v.toString());
    return v;
}
} // namespace

// Without m_secrets the record is stored as it is, secrets in plain text.
QString ServerStore::encodeBody(const QJsonObject &record) const
{
    QJsonObject sealed = record;
    if (m_secrets)
        sealed = serverStoreMapSecrets(record, [this](const QString &plain) {
                     return m_secrets->seal(plain);
                 }).toObject();
    return QString::fromUtf8(QJsonDocument(sealed).toJson(QJsonDocument::Compact));
}

QJsonObject ServerStore::decodeBody(const QString &body) const
{
    const QJsonObject stored = QJsonDocument::fromJson(body.toUtf8()).object();
    // Searching the raw text spares a walk through records that hold nothing sealed. A body that
    // is not a JSON object comes out as an empty record.
    if (!m_secrets || !body.contains(QLatin1String("sealed:")))
        return stored;
    return serverStoreMapSecrets(stored,
                                 [this](const QString &text) {
                                     QString plain;
                                     // A text that does not open (another installation's key) reads
                                     // as empty rather than as the sealed form.
                                     return m_secrets->open(text, plain) ? plain : QString();
                                 })
            .toObject();
}

// Seals secrets that were stored in plain text, for instance by a store running without m_secrets.
// If an update fails, open fails with it, and the records not reached are found again at the next
// open.
bool ServerStore::sealStoredSecrets()
{
    if (!m_secrets)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT kind, id, body FROM records")))
        return false;
    struct Row
    {
        QString kind;
        int id;
        QString body;
    };
    // The rows are gathered before any is updated, because changing a table while a query still
    // steps through it leaves open which rows the query will see.
    QVector<Row> rows;
    while (q.next()) {
        const QJsonObject record = QJsonDocument::fromJson(q.value(2).toString().toUtf8()).object();
        bool clear = false;
        // Used only to visit the secret texts: the function returns each unchanged and the mapped
        // record is dropped. One unsealed text is enough to have the record rewritten.
        serverStoreMapSecrets(record, [&clear](const QString &text) {
            clear = clear || !ServerSecrets::isSealed(text);
            return text;
        });
        if (clear)
            rows.push_back({q.value(0).toString(), q.value(1).toInt(), encodeBody(record)});
    }
    for (const Row &r : rows) {
        QSqlQuery u(db);
        u.prepare(QStringLiteral("UPDATE records SET body = ? WHERE kind = ? AND id = ?"));
        u.addBindValue(r.body);
        u.addBindValue(r.kind);
        u.addBindValue(r.id);
        if (!u.exec())
            return false;
    }
    return true;
}

// Turns accounts whose pkey still holds the salted password into the pair of keys derived from it.
// A NULL skey marks a row as not yet converted, and a newly added column is NULL in all existing
// rows. It runs before any login data is read, since readers take pkey to be the stored key.
bool ServerStore::convertLegacyAccounts()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.record(QStringLiteral("accounts")).contains(QStringLiteral("skey")) &&
        !exec(QStringLiteral("ALTER TABLE accounts ADD COLUMN skey BLOB")))
        return false;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT realm, user_id, pkey FROM accounts WHERE skey IS NULL")))
        return false;
    struct Row
    {
        QString realm;
        int userId;
        QByteArray salted;
    };
    QVector<Row> rows;
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toByteArray()});
    for (const Row &r : rows) {
        const ZrpAuth::Keys keys = ZrpAuth::keys(r.salted);
        QSqlQuery u(db);
        // Both keys go in with one statement: a row with a new pkey but no skey would be converted
        // again, deriving keys from a key.
        u.prepare(QStringLiteral(
                "UPDATE accounts SET pkey = ?, skey = ? WHERE realm = ? AND user_id = ?"));
        u.addBindValue(keys.storedKey);
        u.addBindValue(keys.serverKey);
        u.addBindValue(r.realm);
        u.addBindValue(r.userId);
        if (!u.exec())
            return false;
    }
    // With no row converted nothing was overwritten, and the log need not be emptied.
    return rows.isEmpty() || forgetOverwritten();
}

bool ServerStore::forgetOverwritten()
{
    // The write-ahead log still holds pages as they were: copy it into the database (whose
    // overwritten content secure_delete cleared) and empty it.
    return exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// REPLACE acts on the unique index over realm and name as well as on the primary key: storing user
// 5 as "ann" removes a user 3 of that name in the same realm. The serverKey must not be null, or
// the next open takes the row for an unconverted one.
bool ServerStore::putAccount(const QString &realm, const Account &a)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO accounts (realm, user_id, name, salt, pkey, "
                             "skey, iterations, locked) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(realm);
    q.addBindValue(a.userId);
    q.addBindValue(a.name);
    q.addBindValue(a.salt);
    q.addBindValue(a.storedKey);
    q.addBindValue(a.serverKey);
    q.addBindValue(a.iterations);
    q.addBindValue(a.locked ? 1 : 0);
    return q.exec();
}

// Runs a prepared query and reads its first row by position, so both callers must select the
// columns in this same order, with skey last. out is untouched when there is no row.
static bool serverStoreReadAccount(QSqlQuery &q, ServerStore::Account &out)
{
    if (!q.exec() || !q.next())
        return false;
    out.userId = q.value(0).toInt();
    out.name = q.value(1).toString();
    out.salt = q.value(2).toByteArray();
    out.storedKey = q.value(3).toByteArray();
    out.iterations = q.value(4).toInt();
    out.locked = q.value(5).toInt() != 0;
    out.serverKey = q.value(6).toByteArray();
    return true;
}

// The name is compared exactly, case included, and the unique index allows at most one match per
// realm.
bool ServerStore::account(const QString &realm, const QString &name, Account &out) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral(
            "SELECT user_id, name, salt, pkey, iterations, locked, skey FROM accounts "
            "WHERE realm = ? AND name = ?"));
    q.addBindValue(realm);
    q.addBindValue(name);
    return serverStoreReadAccount(q, out);
}

bool ServerStore::accountById(const QString &realm, int userId, Account &out) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral(
            "SELECT user_id, name, salt, pkey, iterations, locked, skey FROM accounts "
            "WHERE realm = ? AND user_id = ?"));
    q.addBindValue(realm);
    q.addBindValue(userId);
    return serverStoreReadAccount(q, out);
}

// True means that the statement ran, not that an account existed. Known addresses are left in
// their own table.
bool ServerStore::removeAccount(const QString &realm, int userId)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("DELETE FROM accounts WHERE realm = ? AND user_id = ?"));
    q.addBindValue(realm);
    q.addBindValue(userId);
    return q.exec();
}

// The bound is inclusive: fromId 100 removes 100 and everything above it, and keeps 99.
bool ServerStore::removeAccountsFrom(const QString &realm, int fromId)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("DELETE FROM accounts WHERE realm = ? AND user_id >= ?"));
    q.addBindValue(realm);
    q.addBindValue(fromId);
    return q.exec();
}

// Replaces the user's whole list; an empty one deletes the row instead of storing an empty text.
// The addresses are joined by spaces, so none may contain a space itself.
bool ServerStore::setKnownAddresses(const QString &realm, int userId, const QStringList &addresses)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (addresses.isEmpty()) {
        q.prepare(QStringLiteral("DELETE FROM known_addresses WHERE realm = ? AND user_id = ?"));
        q.addBindValue(realm);
        q.addBindValue(userId);
        return q.exec();
    }
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO known_addresses (realm, user_id, addresses) "
                             "VALUES (?, ?, ?)"));
    q.addBindValue(realm);
    q.addBindValue(userId);
    q.addBindValue(addresses.join(QLatin1Char(' ')));
    return q.exec();
}

QHash<QPair<QString, int>, QStringList> ServerStore::knownAddresses() const
{
    QHash<QPair<QString, int>, QStringList> out;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // The join leaves out addresses whose account no longer exists, which removing an account does
    // not delete.
    if (!q.exec(QStringLiteral("SELECT k.realm, k.user_id, k.addresses FROM known_addresses k "
                               "JOIN accounts a ON a.realm = k.realm AND a.user_id = k.user_id")))
        return out;
    // Skipping empty parts turns an empty text into no address rather than one empty address.
    while (q.next())
        out[{q.value(0).toString(), q.value(1).toInt()}] +=
                q.value(2).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return out;
}

// The default covers a missing key and a failed query alike; a value stored as empty comes back
// empty, not as the default.
QString ServerStore::value(const QString &key, const QString &def) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT value FROM meta WHERE key = ?"));
    q.addBindValue(key);
    if (q.exec() && q.next())
        return q.value(0).toString();
    return def;
}

bool ServerStore::setValue(const QString &key, const QString &value)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)"));
    q.addBindValue(key);
    q.addBindValue(value);
    return q.exec();
}
