// platformd's rights: every request class against the rights table, the escalations a logged-in
// operator could once make, files named only by the fields that name files, crops bounded and
// one per picture, stream and analysis tickets, demotion of open sessions, password changes
// ending the other sessions, deletes, modifies that keep what they do not set, batches that
// write all or nothing, and alarm pushes filtered by the role.
#include "platform/parlex/ParlexFactory.h"
#include "platform/server/security/RightsTable.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpConnection.h"
#include "platform/zrp/ZrpFrame.h"
#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpTypes.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace server_rights_test {

// Channels of the seeded dataset: device 1 lies in the operator's region, device 3 outside.
const QString kInside = QStringLiteral("KT0000000001_001");
// Also within the operator's role: operatorReceivesOnlyItsAlarms expects a push for it to arrive.
// That makes it the right second channel for streamTicketOpensItsChannelOnce, where a ticket for
// kInside must refuse it because of the ticket and not because of the role.
const QString kInside2 = QStringLiteral("KT0000000002_001");
// Stands for whatever the operator's role does not cover. listsFollowTheRole checks this against
// the channel list the server itself gives the operator, so a change of the seeded roles shows up
// there first.
const QString kOutside = QStringLiteral("KT0000000003_001");

using Client = PlatformClient;

// Bridges the two string types in use here: the fixture, the class names and ZrpAuth::encodeText
// give std::string, while the client calls and JSON take QString. The bytes are read as UTF-8.
QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

// Gives the JSON of a freshly created object of the class, so that a request carries the class's
// fields and not just the ones a test cares about. An unregistered name gives an empty object and
// no failure; everyRequestClassAgainstTheTable relies on that when it sends a class that does not
// exist.
QJsonObject defaultsOf(const QString &className)
{
    const ParlexClassInfo *info = ParlexFactory::classInfo(className.toStdString());
    if (!info)
        return QJsonObject();
    // The object is untyped and belongs to this function, so the same class info that created it
    // must write it out and then destroy it. The JSON is taken before the destroy, since the
    // pointer is dead afterwards.
    void *obj = info->create();
    const QJsonObject json = info->toJson(obj);
    info->destroy(obj);
    return json;
}

// A record of `className` with every field at its default and `values` over them.
QJsonObject withDefaults(const QString &className, const QJsonObject &values)
{
    // The merge goes one level deep: a value replaces the default of the same key as a whole. A
    // nested object given in `values` is therefore not filled up with its own defaults; call
    // withDefaults or defaultsOf for it separately where that matters.
    QJsonObject json = defaultsOf(className);
    for (auto it = values.begin(); it != values.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

/// Reads the server's store from its file: records and accounts.
class StoreReader
{
public:
    // The connection name contains the object's address, because Qt keeps SQL connections in a
    // process-wide table by name. Two readers alive together, such as m_store and the local one of
    // a test with its own server, would otherwise replace each other's connection.
    explicit StoreReader(const QString &dataDir)
        : m_name(QStringLiteral("rights-%1").arg(quintptr(this)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QDir(dataDir).filePath(QStringLiteral("platform.db")));
        // The file belongs to the running server. A read-only connection makes sure that looking
        // at the store can neither change it nor create a new empty file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
    }
    ~StoreReader()
    {
        {
            // The handle lives in a scope of its own so that it is gone before removeDatabase is
            // called; Qt complains about a connection still in use when a QSqlDatabase copy
            // outlives it. The `false` asks for the connection without opening it again.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    /// One hash over every record and account. Read again only when the server committed a
    /// change since the last one (the seeded store is large; most requests write nothing).
    QByteArray digest() const
    {
        // SQLite's data_version changes for a connection when some other connection has committed
        // to the file. The number means something only when compared with an earlier one from the
        // same connection, which is why the cached version and digest are members of the reader
        // and are not shared between readers.
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        qint64 version = -1;
        if (q.exec(QStringLiteral("PRAGMA data_version")) && q.next())
            version = q.value(0).toLongLong();
        if (version >= 0 && version == m_digestVersion)
            return m_digest;
        // The hash covers the `records` and `accounts` tables and not `meta`. Counters kept in
        // `meta`, like the uploaded bytes read through value(), can move without changing the
        // digest.
        QCryptographicHash h(QCryptographicHash::Sha256);
        // The order is fixed by the query, so the same content gives the same hash whatever order
        // the rows lie in.
        q.exec(QStringLiteral("SELECT kind, id, body FROM records ORDER BY kind, id"));
        // A separator byte follows each column. Without it, neighbouring values could shift
        // between columns unnoticed: "ab" then "c" would hash like "a" then "bc".
        while (q.next())
            for (int i = 0; i < 3; ++i)
                h.addData(q.value(i).toString().toUtf8() + '\x1f');
        // The account columns are taken as raw bytes and not as text, so a binary value goes into
        // the hash unaltered. With them in the digest, a refused request that still touched an
        // account's name or key is caught like one that touched a record.
        q.exec(QStringLiteral("SELECT realm, user_id, name, pkey FROM accounts ORDER BY realm, "
                              "user_id"));
        while (q.next())
            for (int i = 0; i < 4; ++i)
                h.addData(q.value(i).toByteArray() + '\x1f');
        // Digest and version are stored together, after both tables were read. The version was
        // asked for before the reading, so a commit that lands in between shows as a newer version
        // on the next call and forces another reading.
        m_digest = h.result();
        m_digestVersion = version;
        return m_digest;
    }

    // False means that there is no such row or that the query failed, and `*out` is then left as
    // it was. Without `out` the call is a plain test for existence, as deletesDelete uses it
    // before and after the delete.
    bool record(const QString &kind, int id, QJsonObject *out = nullptr) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        q.prepare(QStringLiteral("SELECT body FROM records WHERE kind = ? AND id = ?"));
        q.addBindValue(kind);
        q.addBindValue(id);
        if (!q.exec() || !q.next())
            return false;
        if (out)
            *out = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
        return true;
    }

    // The list is in the order of the ids, and callers count on it: fileFor takes the first map,
    // deletesDelete takes the last record as the one with the highest id, and
    // cropsNamedByPersonsAreCopiedOut pairs persons with the crops they were made from.
    QList<QJsonObject> records(const QString &kind) const
    {
        QList<QJsonObject> out;
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        q.prepare(QStringLiteral("SELECT body FROM records WHERE kind = ? ORDER BY id"));
        q.addBindValue(kind);
        q.exec();
        while (q.next())
            out << QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
        return out;
    }

    /// A value of the store's own table ("uploaded/central/<user>": what the user stored).
    QString value(const QString &key) const
    {
        // A missing key and a failed query both give an empty string. Where the value is a number,
        // toLongLong() turns that into 0, so a user who has not stored anything yet counts as zero
        // bytes.
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        q.prepare(QStringLiteral("SELECT value FROM meta WHERE key = ?"));
        q.addBindValue(key);
        return q.exec() && q.next() ? q.value(0).toString() : QString();
    }

    /// Kinds of the records whose text contains `needle`.
    QStringList kindsMentioning(const QString &needle) const
    {
        // There is one entry for each matching record and not one for each kind, so repeated kinds
        // stay in the list. fileFor needs that to see whether exactly one record mentions a file,
        // and fileOf to compare the count of one kind with the whole.
        QStringList out;
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        // instr() looks for the plain text, case included. A LIKE pattern would treat an
        // underscore or percent sign in a file name as a wildcard and report records that do not
        // name the file.
        q.prepare(QStringLiteral("SELECT kind, body FROM records WHERE instr(body, ?) > 0"));
        q.addBindValue(needle);
        q.exec();
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

private:
    // Kept as a name and not as a QSqlDatabase member: a member would still hold the connection
    // while the destructor's body removes it.
    QString m_name;
    // Changed by the const digest(): the two fields hold a cache and are no part of what the
    // reader stands for.
    mutable QByteArray m_digest;
    // Starts at -2, a value the version in digest() does not take (it is -1 or what SQLite
    // reports), so the first call cannot mistake the empty m_digest for a cached one.
    mutable qint64 m_digestVersion = -2;
};

/// Adds a person with one face picture to a library; the answer's code.
int addPerson(Client &admin, int library, const QString &picture)
{
    // Counts over the whole run, so persons added by different tests and rows get different names.
    static int serial = 0;
    QJsonObject person = defaultsOf(QStringLiteral("ParlexPerson"));
    person.insert(QStringLiteral("name"), QStringLiteral("Pictured %1").arg(++serial));
    person.insert(QStringLiteral("person_group_id"), library);
    // The request starts from its defaults, and the person inside it from its own, since inserting
    // the person replaces that field as a whole. The picture goes into the request's face list
    // beside the person, by the name of a file the server already has; no picture bytes are sent
    // here.
    QJsonObject request = defaultsOf(QStringLiteral("ParlexAddPersonRequestMessage"));
    request.insert(QStringLiteral("person"), person);
    request.insert(QStringLiteral("person_face_list"), QJsonArray {picture});
    return admin.call(QStringLiteral("ParlexAddPersonRequestMessage"), request);
}

/// A small picture of one colour, as PNG bytes.
QByteArray pngBytes(const QColor &colour)
{
    // The colour is what tells pictures apart. Tests that store two files under similar names give
    // them different colours and compare the downloaded bytes, which shows whose file was served
    // and not merely that one was.
    QImage image(48, 40, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before QImage::save() gets it, because save() writes
    // to the device as it finds it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Transfer callback for storeBytes and fetchBytes. `user` must point to a std::atomic<int> that
// starts at 0: the waiting side reads 0 as "still running" and any other value as the state the
// transfer ended in. The atomic allows the callback to run on another thread than the wait.
int noteEnd(long, long, ZRPFileTransferState state, long long, void *user)
{
    // States below FINISHED are progress and are dropped. FINISHED and those above it are kept as
    // numbers, and the caller decides which one means success, because uploads and downloads
    // succeed with different states.
    if (state >= ZRP_FILE_TRANSFER_FINISHED)
        static_cast<std::atomic<int> *>(user)->store(int(state));
    return 0;
}

/// Uploads the bytes under the remote name and waits for the end: the open's code, or -1 when
/// the upload did not end stored.
int storeBytes(Client &c, const QByteArray &bytes, const QString &remote)
{
    // The directory must outlive the transfer, since the upload reads the local file by its path.
    // It is deleted with its content when this function returns.
    QTemporaryDir dir;
    QFile local(dir.filePath(QStringLiteral("up")));
    if (!local.open(QIODevice::WriteOnly) || local.write(bytes) != bytes.size())
        return -1;
    // Closing writes out what QFile still buffers. An upload opened before that could see a
    // shorter file than `bytes`.
    local.close();
    std::atomic<int> end {0};
    long transfer = 0;
    // A refused open returns the server's code as it is, which the rights tests compare. No
    // transfer is taken to exist then, so there is none to close.
    const int rc = c.link->openUpload(local.fileName(), remote, &noteEnd, &end, transfer);
    if (rc != 0)
        return rc;
    // qWaitFor keeps the event loop running while it waits, at most 30 seconds. `ended` stays
    // false when no final state arrived in that time.
    const bool ended = QTest::qWaitFor([&end] { return end != 0; }, 30000);
    // The callback was given the address of the local `end`, so the transfer is closed before this
    // function returns and that variable goes away.
    ZrpConnection::closeTransfer(transfer);
    // An upload counts as stored when it ends in DONE. FINISHED is not enough here, although it is
    // the state fetchBytes accepts for a download; other ends and a time-out give -1.
    return ended && end == ZRP_FILE_TRANSFER_DONE ? 0 : -1;
}

/// Downloads the remote file: the open's code (-1 when it did not finish), its bytes in *bytes.
int fetchBytes(Client &c, const QString &remote, QByteArray *bytes = nullptr)
{
    // The download lands in a temporary directory that vanishes on return, so a caller who wants
    // the content must pass `bytes`. On a refusal or an unfinished transfer `*bytes` keeps its
    // earlier content, so compare it only after checking for 0.
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("down"));
    std::atomic<int> end {0};
    long transfer = 0;
    long long size = 0;
    const int rc = c.link->openDownload(local, remote, &noteEnd, &end, transfer, size);
    if (rc != 0)
        return rc;
    const bool ended = QTest::qWaitFor([&end] { return end != 0; }, 30000);
    // Closed on both outcomes and before the state is judged, so that a download that timed out
    // does not keep its transfer or its pointer to `end`.
    ZrpConnection::closeTransfer(transfer);
    // For a download FINISHED is the success state. Another final state means that the transfer
    // was opened but broke off, which is told apart from a refusal by -1.
    if (!ended || end != ZRP_FILE_TRANSFER_FINISHED)
        return -1;
    QFile f(local);
    if (bytes && f.open(QIODevice::ReadOnly))
        *bytes = f.readAll();
    return 0;
}

/// The detail crops of a picture: their names (empty when refused).
QStringList detailCrops(Client &c, const QString &picture, int *code = nullptr)
{
    QJsonObject body;
    const int rc = c.call(QStringLiteral("ParlexGetDetailImageInfoRequestMessage"),
                          {{QStringLiteral("raw_image_url"), picture}}, &body);
    // The code is optional, as most callers see enough from the list. Pass it where the reason of
    // a refusal matters: an empty list alone does not say why there are no crops.
    if (code)
        *code = rc;
    // The order of the answer is kept. cropsOnePerPictureWhateverItsSpelling and others take the
    // first or last crop, or compare whole lists, and depend on it.
    QStringList urls;
    for (const QJsonValue &v : body.value(QStringLiteral("detail_image_list")).toArray())
        urls << v.toObject().value(QStringLiteral("url")).toString();
    return urls;
}

/// The stream ticket of a channel: user name, password, media port.
struct Ticket
{
    // Starts as a failure, so a Ticket that was not filled by streamTicket does not look like a
    // granted one.
    int code = -1;
    QString user;
    QString password;
    int port = 0;
};

// Asks the central server for a ticket as the given user. The name and password returned log in on
// the media server at `port`, not on the central one. When the request is refused, the code says
// so and the other fields come out empty or 0, so check `code` before using them.
Ticket streamTicket(Client &client, const QString &channel)
{
    Ticket t;
    QJsonObject body;
    // The ticket is asked for stream 1 of the channel, the same stream openLive opens later; keep
    // the two in step.
    t.code = client.call(
            QStringLiteral("ParlexGetMediaServerRequestMessage"),
            {{QStringLiteral("channel_uid"), channel}, {QStringLiteral("stream_id_field"), 1}},
            &body);
    t.user = body.value(QStringLiteral("user_name")).toString();
    t.password = body.value(QStringLiteral("password")).toString();
    t.port = body.value(QStringLiteral("port")).toInt();
    return t;
}

/// Opens a live stream of the channel on a media session; returns the answer's code.
int openLive(Client &media, const QString &channel)
{
    // There are two ways to fail: transact() itself may fail, for instance without an answer in
    // time, or the server answers with a refusal in the frame's code. Both come back through the
    // one return value, with the transport's failure first because the reply says nothing in that
    // case.
    ZrpFrame reply;
    const int rc = media.link->transact(
            ZrpFrame::makeJson(ZrpFrameKind::StreamOpen, 0, 0,
                               QJsonObject {{QStringLiteral("kind"), QStringLiteral("live")},
                                            {QStringLiteral("channelUid"), channel},
                                            {QStringLiteral("streamId"), 1}}),
            reply, 30000); // opening can take long on a busy machine
    return rc != 0 ? rc : reply.code;
}

/// Notifications a session received, by class.
struct NotifyLog
{
    // Guards `bodies`, which the notification handler appends to while the test reads it through
    // uids(). Both take the lock, so neither sees a list half changed.
    std::mutex mutex;
    QList<QJsonObject> bodies;

    // Installs the handler that fills this log from the client's connection. Attach before pushing
    // anything: what arrives earlier is not recorded here.
    void attach(Client &c)
    {
        c.link->setNotifyHandler([this](long, const ZrpFrame &frame) {
            QJsonObject envelope;
            // A frame whose content is not a JSON object is skipped, so `bodies` holds parsed
            // notifications only.
            if (!frame.json(envelope))
                return;
            std::lock_guard<std::mutex> lock(mutex);
            bodies << envelope.value(QStringLiteral("body")).toObject();
        });
    }
    // Channel uids of the alarms in the order they arrived, as a copy made under the lock. A
    // notification without an alarm gives an empty string and so still shows up in a comparison
    // with the expected list.
    QStringList uids()
    {
        std::lock_guard<std::mutex> lock(mutex);
        QStringList out;
        for (const QJsonObject &b : bodies)
            out << b.value(QStringLiteral("parlex_alarm_info"))
                            .toObject()
                            .value(QStringLiteral("uid"))
                            .toString();
        return out;
    }
};

} // namespace server_rights_test

using namespace server_rights_test;

// Runs against one server, m_pd, that most tests share, with m_store reading its database beside
// it. What a test leaves behind stays for the later ones, so new users, pictures and persons need
// names of their own. Tests that change server settings, restart the server or send an
// administrator's default requests start a private server instead. Refusals are mostly checked
// twice: by the code the client gets, and by the store's digest or the file's bytes staying as
// they were.
class TestServerRights : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tableNamesEveryRequestClass();
    // Qt Test pairs a slot with the one of the same name ending in _data: that one builds the
    // table, and the test then runs once for each row. Renaming one without the other leaves the
    // test without its rows, and its QFETCH calls fail.
    void everyRequestClassAgainstTheTable_data();
    void everyRequestClassAgainstTheTable();
    void operatorEscalationsRefused_data();
    void operatorEscalationsRefused();
    void filesKeepTheirOwners();
    void downloadsFollowTheReadersRights_data();
    void downloadsFollowTheReadersRights();
    void uploadsGoToTheirFolders_data();
    void uploadsGoToTheirFolders();
    void facePicturesMustBePictures();
    void othersPicturesCannotBeNamed_data();
    void othersPicturesCannotBeNamed();
    void uploadsAreTheirUploadersUntilNamed();
    void fileFieldsGiveTheirFiles_data();
    void fileFieldsGiveTheirFiles();
    void writableRecordsGiveNoFiles_data();
    void writableRecordsGiveNoFiles();
    void cropsFollowTheirPicture();
    void cropsOnePerPictureWhateverItsSpelling_data();
    void cropsOnePerPictureWhateverItsSpelling();
    void cropsBoundedAndGoneAfterARestart();
    void cropsEndWithTheirPicturesRights_data();
    void cropsEndWithTheirPicturesRights();
    void cropsNamedByPersonsAreCopiedOut_data();
    void cropsNamedByPersonsAreCopiedOut();
    void listsFollowTheRole();
    void operationLogTakesTheSessionsUser();
    void streamTicketOpensItsChannelOnce();
    void streamTicketExpires();
    void streamTicketEndsWithItsSession();
    void ticketsAndStreamsBoundedPerUser();
    void discoveryFollowsTheRights();
    void analysisTicketCarriesTheUsersRights();
    void analysisTicketsEndWithTheirSession();
    void demotionReachesOpenSessions();
    void passwordResetClosesSessions();
    void ownPasswordChangeEndsTheOtherSessions();
    void streamsEndWithTheirUsersSessions_data();
    void streamsEndWithTheirUsersSessions();
    void deletesDelete_data();
    void deletesDelete();
    void noSuccessWithoutWork_data();
    void noSuccessWithoutWork();
    void modifyKeepsWhatItDoesNotSet();
    void batchFailingInItsMiddleWritesNothing();
    void operatorReceivesOnlyItsAlarms();

private:
    /// A stored file of the seeded dataset for a download case (empty when none fits).
    QString fileFor(const QString &what) const;
    /// A file only one record of the kind names in the field, on a channel the operator's
    /// role covers or not (empty when none fits).
    QString fileOf(const QString &kind, const QString &field, bool inside) const;
    /// The channels the operator's role covers.
    QSet<QString> operatorChannels() const;
    /// The file names of the crops folder.
    QStringList cropFiles() const;
    /// Logs in as the caller of a file case ("admin", "operator" or "nobody", a role with
    /// nothing).
    std::unique_ptr<Client> caller(const QString &who);
    /// A new user of the operator's role (role 3) with operatorLikePassword(): its id.
    int operatorLike(const QString &name);
    // Fixed, so that a test can log the same user in several times and can send it as the old
    // password when the user changes its own, as streamsEndWithTheirUsersSessions does.
    static QString operatorLikePassword() { return QStringLiteral("Like_op_pw_7"); }
    /// An empty role (no menus, no channels, no libraries), made once.
    int emptyRole();

    // The shared server of the run, seeded once by initTestCase. Members are destroyed in reverse
    // order, so m_store below closes its database connection before this fixture goes.
    PlatformdFixture m_pd;
    std::unique_ptr<StoreReader> m_store;
};

// Qt Test runs this before the other slots. The server must be up before m_store is made, because
// a read-only connection cannot create the database it is pointed at.
void TestServerRights::initTestCase()
{
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    PlatformClient::initSdk();
    m_store.reset(new StoreReader(m_pd.dataDir()));
    QVERIFY(!m_store->digest().isEmpty());
}

// Compares the rights table with the registered classes in both directions. A request class added
// without an entry fails the first half; an entry left behind after a class was renamed or removed
// fails the second.
void TestServerRights::tableNamesEveryRequestClass()
{
    // The names are collected first and reported together, so one run lists all classes still to
    // be entered and does not stop at the first.
    QStringList missing;
    for (const ParlexClassInfo *info : ParlexFactory::classes())
        if (info->kind == ParlexClassKind::Request && !RightsTable::entry(text(info->name)))
            missing << text(info->name);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    for (const QString &cls : RightsTable::classes())
        QVERIFY2(ParlexFactory::isRegistered(cls.toStdString()), qPrintable(cls));
}

void TestServerRights::everyRequestClassAgainstTheTable_data()
{
    QTest::addColumn<QString>("caller");
    QTest::newRow("operator") << QStringLiteral("operator");
    QTest::newRow("role with nothing") << QStringLiteral("nobody");
    QTest::newRow("administrator") << QStringLiteral("admin");
}

// Sends each request class once with nothing but default values and compares the answer with what
// the rights table foretells for this caller. The expected code is worked out from the table
// itself, so the test shows that the server applies the table, not that an entry is wisely chosen;
// operatorEscalationsRefused covers concrete cases.
void TestServerRights::everyRequestClassAgainstTheTable()
{
    QFETCH(QString, caller);
    // A server of its own: the administrator's default requests change the dataset.
    PlatformdFixture pd;
    QVERIFY2(pd.start(), qPrintable(pd.errorString()));
    // A second reader next to m_store, on the database of this row's own server. The digest of
    // m_store would not notice what happens there.
    StoreReader store(pd.dataDir());
    // The row's text doubles as the login name, so "operator" and "admin" must be the names of the
    // fixture's accounts. "nobody" does not exist yet and is created below with role 0.
    QString user = caller;
    QString password;
    {
        Client admin(pd.host(), pd.centralPort(), text(pd.adminUser()), text(pd.adminPassword()));
        QVERIFY(admin.ok());
        if (caller == QLatin1String("nobody")) {
            password = QStringLiteral("nobody_secret_1");
            QVERIFY(admin.addUser(user, password, 0) > 0);
        }
    }
    if (caller == QLatin1String("operator"))
        password = text(pd.operatorPassword());
    else if (caller == QLatin1String("admin"))
        password = text(pd.adminPassword());
    Client client(pd.host(), pd.centralPort(), user, password);
    QVERIFY(client.ok());
    const bool admin = caller == QLatin1String("admin");

    // Taken from the factory and not from the rights table, so a class without an entry is tried
    // too and must be answered as unknown.
    QStringList classes;
    for (const ParlexClassInfo *info : ParlexFactory::classes())
        if (info->kind == ParlexClassKind::Request)
            classes << text(info->name);
    // A name that is in neither the factory nor the table. Its body is an empty object, and the
    // expected answer is the same as for a class whose entry grants no right.
    classes << QStringLiteral("ParlexNoSuchThingRequestMessage");
    QStringList wrong;
    for (const QString &cls : classes) {
        // The order of the tests is the order of precedence. No entry, or one with Right::None, is
        // an unknown message even for the administrator. A class not served on the central port is
        // refused to everyone here. Only then does the caller count: without the administrator's
        // role, Admin and Channel classes are refused.
        const RightsTable::Entry *e = RightsTable::entry(cls);
        int expected = 0; // 0: the rights let it through
        if (!e || e->right == RightsTable::Right::None)
            expected = ZRP_ERR_UNKNOWN_MESSAGE;
        else if (!(e->ports & RightsTable::kCentral))
            expected = ZRP_ERR_NO_PRIVILEGE;
        else if (!admin &&
                 (e->right == RightsTable::Right::Admin || e->right == RightsTable::Right::Channel))
            expected = ZRP_ERR_NO_PRIVILEGE; // the default request names no channel
        // Taken anew for each class, because requests let through earlier in the loop may have
        // written to the store. It is cheap as long as nothing was committed since the last one.
        const QByteArray before = store.digest();
        const int rc = client.call(cls, defaultsOf(cls));
        // A refusal must carry the exact code and leave the store alone. A request that passes the
        // rights need not succeed: defaults often name no valid record, so codes such as a missing
        // record are accepted. A broken connection or a time-out still counts as wrong, or a
        // request that brought the server down would pass.
        if (expected != 0) {
            if (rc != expected)
                wrong << QStringLiteral("%1: %2 instead of %3").arg(cls).arg(rc).arg(expected);
            else if (store.digest() != before)
                wrong << QStringLiteral("%1: refused but the store changed").arg(cls);
        } else if (rc == ZRP_ERR_NO_PRIVILEGE || rc == ZRP_ERR_CONNECTION_BROKEN ||
                   rc == ZRP_ERR_TIMEOUT) {
            wrong << QStringLiteral("%1: %2, expected to pass the rights").arg(cls).arg(rc);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// Each row is a request the operator must be refused, with a body that is otherwise plausible.
// Rows give the fields that matter, and the test lays them over the class's defaults.
void TestServerRights::operatorEscalationsRefused_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QJsonObject>("body");
    // A full device record, so that a refusal cannot be blamed on a missing address or name. Id 0
    // is used for a device to be added and id 3 for an existing one outside the operator's region.
    auto device = [](int id, const QString &ip) {
        QJsonObject d = defaultsOf(QStringLiteral("ParlexDevice"));
        d.insert(QStringLiteral("id"), id);
        d.insert(QStringLiteral("device_ip"), ip);
        d.insert(QStringLiteral("device_name"), QStringLiteral("taken"));
        return d;
    };
    // An existing alarm, id 3, sent with a new status. The same request class is open to the
    // operator for alarms of its role: modifyKeepsWhatItDoesNotSet processes alarm 1 with it.
    QJsonObject alarm = defaultsOf(QStringLiteral("ParlexAlarmMessage"));
    alarm.insert(QStringLiteral("id"), 3);
    alarm.insert(QStringLiteral("alarm_status"), 2);
    QJsonObject newAlarm = defaultsOf(QStringLiteral("ParlexAlarmMessage"));
    newAlarm.insert(QStringLiteral("id"), 900);
    newAlarm.insert(QStringLiteral("uid"), kOutside);
    // The record and the request disagree on purpose of the row that uses it: the record says role
    // 3, the operator's own, while `role_ids` beside it asks for role 1, which
    // demotionReachesOpenSessions shows to carry administrator's rights.
    QJsonObject user = defaultsOf(QStringLiteral("ParlexUser"));
    user.insert(QStringLiteral("id"), 1);
    user.insert(QStringLiteral("role_id"), 3);

    QTest::newRow("delete a user") << QStringLiteral("ParlexDelUserRequestMessage")
                                   << QJsonObject {{QStringLiteral("ids"), QJsonArray {1}}};
    // Role 3 is the role the operator itself has, so this would be a user widening its own rights.
    QTest::newRow("give a role every channel")
            << QStringLiteral("ParlexModifyRoleRequestMessage")
            << QJsonObject {{QStringLiteral("role"),
                             QJsonObject {{QStringLiteral("id"), 3},
                                          {QStringLiteral("role_name"), QStringLiteral("x")}}}};
    QTest::newRow("create an administrator")
            << QStringLiteral("ParlexAddUserRequestMessage")
            << QJsonObject {{QStringLiteral("user"), user},
                            {QStringLiteral("role_ids"), QJsonArray {1}}};
    // The request carries a user id and no old password, the form an administrator uses to reset
    // someone's password. A user changing its own sends `old_pwd` and no id, see
    // ownPasswordChangeEndsTheOtherSessions.
    QTest::newRow("reset the administrator's password")
            << QStringLiteral("ParlexModifyUserPasswordRequestMessage")
            << QJsonObject {{QStringLiteral("user_id"), 1},
                            {QStringLiteral("pwd"), text(ZrpAuth::encodeText("owned"))}};
    QTest::newRow("add a device")
            << QStringLiteral("ParlexAddDeviceRequestMessage")
            << QJsonObject {{QStringLiteral("device_info"),
                             QJsonObject {{QStringLiteral("devices"),
                                           QJsonArray {device(0, QStringLiteral("10.9.9.9"))}}}}};
    // Device 3 lies outside the region. Modifying as such is allowed to the operator:
    // modifyKeepsWhatItDoesNotSet renames device 1 with the same request class, so this row
    // isolates the region.
    QTest::newRow("modify a device outside the role")
            << QStringLiteral("ParlexModifyDeviceRequestMessage")
            << QJsonObject {{QStringLiteral("device"), device(3, QStringLiteral("10.1.1.1"))}};
    // Device 1 is inside the operator's region, so here the refusal is about deleting and not
    // about which device it is.
    QTest::newRow("delete a device") << QStringLiteral("ParlexDelDeviceRequestMessage")
                                     << QJsonObject {{QStringLiteral("ids"), QJsonArray {1}}};
    QTest::newRow("process an alarm outside the role")
            << QStringLiteral("ParlexSetAlarmMessageRequestMessage")
            << QJsonObject {{QStringLiteral("list_alarm_message"), QJsonArray {alarm}}};
    QTest::newRow("create an alarm")
            << QStringLiteral("ParlexSetAlarmMessageRequestMessage")
            << QJsonObject {{QStringLiteral("list_alarm_message"), QJsonArray {newAlarm}}};
    // Person 1 is in the staff library, which the operator may only see.
    QTest::newRow("overwrite a person")
            << QStringLiteral("ParlexModifyArchiveRequestMessage")
            << QJsonObject {{QStringLiteral("archive"),
                             withDefaults(QStringLiteral("ParlexArchive"),
                                          {{QStringLiteral("id"), 1},
                                           {QStringLiteral("archive_group_id"), 2},
                                           {QStringLiteral("name"), QStringLiteral("x")}})}};
    QTest::newRow("delete a person") << QStringLiteral("ParlexDelPersonRequestMessage")
                                     << QJsonObject {{QStringLiteral("id_list"), QJsonArray {1}}};
    // Parent 2 is the staff library, which the operator may view. Seeing a library must not be
    // enough to add another one under it.
    QTest::newRow("add a staff library")
            << QStringLiteral("ParlexAddPersonGroupRequestMessage")
            << QJsonObject {{QStringLiteral("person_group"),
                             withDefaults(QStringLiteral("ParlexPersonGroup"),
                                          {{QStringLiteral("parent_id"), 2},
                                           {QStringLiteral("group_name"), QStringLiteral("x")}})}};
    QTest::newRow("delete another user's layout")
            << QStringLiteral("ParlexDelLayoutRequestMessage")
            << QJsonObject {{QStringLiteral("ids"), QJsonArray {1}}};
    // The body names a channel and leaves the rest to the defaults, so the channel is what the
    // refusal can rest on.
    QTest::newRow("camera settings outside the role")
            << QStringLiteral("ParlexSetOSDRequestMessage")
            << QJsonObject {{QStringLiteral("channel_uid"), kOutside}};
    QTest::newRow("stream lookup outside the role")
            << QStringLiteral("ParlexGetMediaServerRequestMessage")
            << QJsonObject {{QStringLiteral("channel_uid"), kOutside}};
    QTest::newRow("online users") << QStringLiteral("ParlexGetCMUOnlineUsersRequestMessage")
                                  << QJsonObject();
}

void TestServerRights::operatorEscalationsRefused()
{
    QFETCH(QString, className);
    QFETCH(QJsonObject, body);
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    QVERIFY(admin.ok());
    // One row deletes layout 1 as a layout of someone else, so it has to exist and belong to the
    // administrator. The first row creates it and later rows find it. The tests that let the
    // operator add layouts are declared after this one, which keeps id 1 for the administrator.
    if (!m_store->record(QStringLiteral("ParlexLayout"), 1)) {
        QJsonObject layout = defaultsOf(QStringLiteral("ParlexLayout"));
        layout.insert(QStringLiteral("layout_name"), QStringLiteral("admin's"));
        QCOMPARE(admin.call(QStringLiteral("ParlexAddLayoutRequestMessage"),
                            {{QStringLiteral("layout"), layout}}),
                 0);
        QVERIFY(m_store->record(QStringLiteral("ParlexLayout"), 1));
    }
    Client op(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
              text(m_pd.operatorPassword()));
    QVERIFY(op.ok());
    // Taken after the layout was added and both logins are done, so that the preparation is not
    // mistaken for something the refused request wrote.
    const QByteArray before = m_store->digest();
    QJsonObject request = defaultsOf(className);
    for (auto it = body.begin(); it != body.end(); ++it)
        request.insert(it.key(), it.value());
    // The exact code matters. A complaint about a bad parameter would mean that the server looked
    // at the body before it looked at the rights, and a better body might then get through.
    QCOMPARE(op.call(className, request), int(ZRP_ERR_NO_PRIVILEGE));
    QVERIFY(m_store->digest() == before);
}

// Callback for tests that look at the answer to opening a transfer and not at how it ends. It
// takes no state, so it can be passed with a null user pointer.
static int ignoreTransfer(long, long, ZRPFileTransferState, long long, void *)
{
    return 0;
}

// An upload may not replace a file that is already someone's, even by a user who may upload to the
// same folder tree. The test covers a seeded face picture, a new file of the operator's own, and a
// media session, which may not move files at all.
void TestServerRights::filesKeepTheirOwners()
{
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("face.png"));
    {
        QFile f(local);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a face");
    }
    const QString face = QDir(m_pd.filesDir()).filePath(QStringLiteral("faces/person0001.png"));
    QVERIFY(QFileInfo::exists(face));
    QFile original(face);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The content is kept to compare at the end. The answer's code alone would not show a file
    // that was truncated before the refusal was sent.
    const QByteArray before = original.readAll();

    Client op(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
              text(m_pd.operatorPassword()));
    QVERIFY(op.ok());
    long transfer = 0;
    // Refused at the open, so no transfer comes into being and there is none to close; after the
    // allowed upload below, closeTransfer is needed.
    QCOMPARE(op.link->openUpload(local, QStringLiteral("faces/person0001.png"), &ignoreTransfer,
                                 nullptr, transfer),
             int(ZRP_ERR_NO_PRIVILEGE));
    // A new file is the operator's to upload.
    QCOMPARE(op.link->openUpload(local, QStringLiteral("register/op-note.png"), &ignoreTransfer,
                                 nullptr, transfer),
             0);
    ZrpConnection::closeTransfer(transfer);

    // A stream ticket moves no files at all.
    long long size = 0;
    // The ticket is for a channel the operator may watch, and it logs in. So the refusal that
    // follows is about the kind of session and not about a bad ticket.
    const Ticket t = streamTicket(op, kInside);
    Client media(m_pd.host(), t.port, t.user, t.password);
    QVERIFY(media.ok());
    QCOMPARE(media.link->openDownload(dir.filePath(QStringLiteral("copy.png")),
                                      QStringLiteral("faces/person0001.png"), &ignoreTransfer,
                                      nullptr, transfer, size),
             int(ZRP_ERR_NO_PRIVILEGE));
    // Opened through a new QFile, to read what is on disk now and not what the first object may
    // have buffered.
    QFile after(face);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

QString TestServerRights::fileFor(const QString &what) const
{
    const QSet<QString> covered = operatorChannels();
    // The map record holds the bare file name, and the folder is put in front here: a record with
    // "a.png" gives "map/a.png". The lowest map id is taken, so repeated calls give the same file.
    if (what == QLatin1String("map"))
        return QStringLiteral("map/") +
                m_store->records(QStringLiteral("ParlexLocalMap"))
                        .value(0)
                        .value(QStringLiteral("local_map_url"))
                        .toString();
    // Looks for a thermal picture on the wanted side of the operator's role that exactly one
    // record mentions. If a second record named the file as well, the right to read it could come
    // from there and the row would prove nothing about this channel.
    if (what.startsWith(QLatin1String("thermal"))) {
        const bool inside = what.endsWith(QLatin1String("inside"));
        for (const QJsonObject &t : m_store->records(QStringLiteral("ThermalSnap"))) {
            const QString file = t.value(QStringLiteral("area_picture_url")).toString();
            if (covered.contains(t.value(QStringLiteral("channel_uid")).toString()) == inside &&
                m_store->kindsMentioning(file).size() == 1)
                return file;
        }
        return QString();
    }
    // A face picture only a person of one library names (library 2: the operator views it;
    // library 4: it does not).
    const int library = what.endsWith(QLatin1String("viewed")) ? 2 : 4;
    // The name depends on the library alone, so the first row that asks creates the picture and
    // its person and later rows reuse them. Asking the store whether a record mentions the name is
    // what tells the two situations apart.
    const QString name = QStringLiteral("register/libraries/face%1.jpg").arg(library);
    if (m_store->kindsMentioning(name).isEmpty()) {
        QImage image(64, 64, QImage::Format_RGB32);
        // A real JPEG is needed, because the server refuses to let a person name a file that is no
        // picture, as facePicturesMustBePictures shows. It is written straight into the files
        // folder, before addPerson, since the server looks at it during that request.
        image.fill(Qt::darkCyan);
        QDir(m_pd.filesDir()).mkpath(QStringLiteral("register/libraries"));
        Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                     text(m_pd.adminPassword()));
        if (!image.save(QDir(m_pd.filesDir()).filePath(name), "JPG") ||
            addPerson(admin, library, name) != 0)
            return QString();
    }
    return name;
}

// Opens a new session for each call, owned by the caller and closed when the pointer goes. The
// result may be a failed login, so tests check ok() first. Any name other than "admin" and
// "operator" gives the user without rights.
std::unique_ptr<Client> TestServerRights::caller(const QString &who)
{
    if (who == QLatin1String("admin"))
        return std::make_unique<Client>(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                                        text(m_pd.adminPassword()));
    if (who == QLatin1String("operator"))
        return std::make_unique<Client>(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
                                        text(m_pd.operatorPassword()));
    // The account is added on the first use and then kept for the run. The flag is set from the
    // outcome, so after a failure the next call tries again and does not go on without the user.
    static bool added = false;
    if (!added) {
        Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                     text(m_pd.adminPassword()));
        added = admin.addUser(QStringLiteral("filesnobody"), QStringLiteral("Nobody_files_1"), 0) >
                0;
    }
    return std::make_unique<Client>(m_pd.host(), m_pd.centralPort(), QStringLiteral("filesnobody"),
                                    QStringLiteral("Nobody_files_1"));
}

// Gives the new user's id, or -1 when the administrator cannot log in. The user shares role 3 with
// the operator but is a different person to the server, which is what tests about ownership and
// sessions need. Names must not repeat within a run on the shared server.
int TestServerRights::operatorLike(const QString &name)
{
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    return admin.ok() ? admin.addUser(name, operatorLikePassword(), 3) : -1;
}

int TestServerRights::emptyRole()
{
    // Cached for the run, so several rows share one role. Only a positive id counts as cached;
    // after a failure the function returns 0 and the next call tries again.
    static int role = 0;
    if (role > 0)
        return role;
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    QJsonObject body;
    // The role is created with a name and a group and nothing more. What is not sent is not
    // granted, so it has no channels and no libraries to read from.
    if (admin.ok() &&
        admin.call(QStringLiteral("ParlexAddRoleRequestMessage"),
                   {{QStringLiteral("role"),
                     QJsonObject {{QStringLiteral("role_name"), QStringLiteral("nothing at all")},
                                  {QStringLiteral("group_id"), 1}}}},
                   &body) == 0)
        role = body.value(QStringLiteral("id")).toInt();
    return role;
}

// Pairs each kind of file with a reader who may have it and one who may not. The same file serves
// both where possible, for example "thermal outside" for the operator and the administrator, so
// the difference lies in the reader.
void TestServerRights::downloadsFollowTheReadersRights_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("code");
    // The code column is declared as int, and Qt Test checks the type of the data streamed into
    // it; the constant is therefore put into an int once.
    const int no = ZRP_ERR_NO_PRIVILEGE;
    QTest::newRow("operator, its channel's picture") << "operator"
                                                     << "thermal inside" << 0;
    QTest::newRow("operator, another channel's") << "operator"
                                                 << "thermal outside" << no;
    QTest::newRow("operator, a library it views") << "operator"
                                                  << "face viewed" << 0;
    QTest::newRow("operator, a library it does not") << "operator"
                                                     << "face hidden" << no;
    QTest::newRow("operator, a map") << "operator"
                                     << "map" << 0;
    QTest::newRow("empty role, a channel's picture") << "nobody"
                                                     << "thermal inside" << no;
    QTest::newRow("empty role, a face") << "nobody"
                                        << "face viewed" << no;
    // Maps are readable by every logged-in user, whatever the role.
    // cropsOnePerPictureWhateverItsSpelling builds on this row when it lets the user without
    // rights crop a map.
    QTest::newRow("empty role, a map") << "nobody"
                                       << "map" << 0;
    QTest::newRow("administrator, any channel") << "admin"
                                                << "thermal outside" << 0;
    QTest::newRow("administrator, any library") << "admin"
                                                << "face hidden" << 0;
}

void TestServerRights::downloadsFollowTheReadersRights()
{
    QFETCH(QString, who);
    QFETCH(QString, file);
    QFETCH(int, code);
    const QString remote = fileFor(file);
    // The file must exist on disk for the refusals to mean anything: a missing file would fail to
    // open for everybody and look much like a missing right.
    QVERIFY2(!remote.isEmpty() && QFileInfo::exists(QDir(m_pd.filesDir()).filePath(remote)),
             qPrintable(file));
    std::unique_ptr<Client> c = caller(who);
    QVERIFY(c->ok());
    QTemporaryDir dir;
    long transfer = 0;
    long long size = 0;
    // The name as the client may write it: another case of folder, backslashes.
    for (const QString &name : {remote, QString(remote).replace(QLatin1Char('/'), "\\")}) {
        // The decision must be the same for both ways of writing the path, for instance
        // "map/a.png" and "map\a.png". Only the open is judged; an allowed transfer is closed at
        // once without waiting for its bytes.
        const int rc = c->link->openDownload(dir.filePath(QStringLiteral("copy")), name,
                                             &ignoreTransfer, nullptr, transfer, size);
        QCOMPARE(rc, code);
        if (rc == 0)
            ZrpConnection::closeTransfer(transfer);
    }
}

// Which folder a path leads to decides who may upload there. Persons' pictures go below
// "register/" and "smart-device/register/", while maps and firmware take an administrator. A
// folder that belongs to neither group is refused even to the administrator, as the last row
// shows.
void TestServerRights::uploadsGoToTheirFolders_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<int>("code");
    const int no = ZRP_ERR_NO_PRIVILEGE;
    QTest::newRow("operator, a person's picture") << "operator"
                                                  << "register/p/op-1.png" << 0;
    QTest::newRow("operator, an access picture") << "operator"
                                                 << "smart-device/register/p/2.png" << 0;
    QTest::newRow("operator, another folder") << "operator"
                                              << "uploads/note.png" << no;
    QTest::newRow("operator, the top") << "operator"
                                       << "note.png" << no;
    QTest::newRow("operator, the maps") << "operator"
                                        << "map/x.png" << no;
    // The capitals must not turn the map folder into an unknown one with other rules. Its
    // counterpart is the administrator's "Map/new.png", which is accepted in mixed case.
    QTest::newRow("operator, the maps in capitals") << "operator"
                                                    << "MAP/x.png" << no;
    // Written with a backslash, as the administrator's row below does. The same path is refused
    // here and accepted there, so the separator is understood in both and the role makes the
    // difference.
    QTest::newRow("operator, firmware") << "operator"
                                        << "DeviceUpgrade\\fw.bin" << no;
    QTest::newRow("operator, a backup") << "operator"
                                        << "parlexdatabase\\b.zip" << no;
    // Same folder as the operator's first row, but the role may not add persons, so it has no use
    // for their pictures either.
    QTest::newRow("empty role, a person's picture") << "nobody"
                                                    << "register/p/nb.png" << no;
    QTest::newRow("administrator, a map") << "admin"
                                          << "Map/new.png" << 0;
    QTest::newRow("administrator, firmware") << "admin"
                                             << "DeviceUpgrade\\fw.bin" << 0;
    QTest::newRow("administrator, another folder") << "admin"
                                                   << "uploads/note.png" << no;
}

void TestServerRights::uploadsGoToTheirFolders()
{
    QFETCH(QString, who);
    QFETCH(QString, remote);
    QFETCH(int, code);
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("up.png"));
    {
        QFile f(local);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("some bytes");
    }
    std::unique_ptr<Client> c = caller(who);
    QVERIFY(c->ok());
    long transfer = 0;
    // Only the answer to the open is of interest. The content is plain text, which is fine at this
    // point: whether a file is a picture is checked when a person names it, not when it is
    // uploaded.
    const int rc = c->link->openUpload(local, remote, &ignoreTransfer, nullptr, transfer);
    QCOMPARE(rc, code);
    if (rc == 0)
        ZrpConnection::closeTransfer(transfer);
}

// A person may name a file as its face picture only if it is in a fitting place, exists, has
// content, is an image and is not too large. The files are put on disk directly, so the checks
// made when naming them are tested by themselves.
void TestServerRights::facePicturesMustBePictures()
{
    // Files of the store as uploads would leave them.
    const QDir files(m_pd.filesDir());
    QVERIFY(files.mkpath(QStringLiteral("register/checked")));
    auto put = [&](const QString &name, const QByteArray &bytes) {
        QFile f(files.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QVERIFY(put(QStringLiteral("register/checked/text.png"), "not a picture at all"));
    QVERIFY(put(QStringLiteral("register/checked/empty.png"), QByteArray()));
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(files.filePath(QStringLiteral("register/checked/face.jpg")), "JPG"));
    // One pixel more than Files/MaxPicturePixels (4096 x 4096) allows: refused by its header.
    QImage large(4097, 4097, QImage::Format_Mono);
    // A mono image needs one bit for each pixel: rows of 516 bytes times 4097 make about 2 MB,
    // where 32 bits a pixel would take 67 MB. At 4097 x 4097 it has 16,785,409 pixels against the
    // 16,777,216 allowed. Filling it gives defined content that also compresses to a small file.
    large.fill(0);
    QVERIFY(large.save(files.filePath(QStringLiteral("register/checked/large.png")), "PNG"));
    // A stored file that exists and that every user may read, yet lies in the map folder. It must
    // be refused as a face picture all the same.
    const QString map = fileFor(QStringLiteral("map"));
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    QVERIFY(admin.ok());
    // The good picture comes last and lies in the same folder as the bad ones. Its success shows
    // that the others were refused for what they are and not because of the folder, the library or
    // the caller.
    const struct
    {
        QString picture;
        int code;
    } cases[] = {{QStringLiteral("register/checked/text.png"), ZRP_ERR_FILE_OPEN},
                 {QStringLiteral("register/checked/empty.png"), ZRP_ERR_FILE_OPEN},
                 {QStringLiteral("register/checked/missing.png"), ZRP_ERR_FILE_OPEN},
                 {map, ZRP_ERR_FILE_OPEN},
                 {QStringLiteral("register/checked/large.png"), ZRP_ERR_FILE_OPEN},
                 {QStringLiteral("register/checked/face.jpg"), 0}};
    for (const auto &c : cases)
        QCOMPARE(addPerson(admin, 2, c.picture), c.code);
    int code = 0;
    // Cropping has to open the picture as well, so the limit on pixels must hold there too. This
    // request reports it as a bad parameter, while naming the picture for a person reports a file
    // that cannot be opened.
    QVERIFY(detailCrops(admin, QStringLiteral("register/checked/large.png"), &code).isEmpty());
    QCOMPARE(code, int(ZRP_ERR_INVALID_PARAM));
}

void TestServerRights::othersPicturesCannotBeNamed_data()
{
    // An administrator's picture, named by a person of a library the operator may not read,
    // named again by the operator's person under another spelling; or a file of the
    // operator's own under a spelling that once compared equal to it.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("spelling"); // %1 the folder, %2 the file's name
    QTest::addColumn<bool>("kelvin"); // the name's "k" written as a Kelvin sign
    QTest::addColumn<bool>("ownFile"); // the spelling names another file: the operator's
    // Two folders with six spellings each make twelve rows. In the first five of a folder the
    // spelling leads to the stored file or to no valid one, and the operator must fail; in the
    // last it names a different file, and the operator must succeed.
    for (const char *folder : {"register", "smart-device"}) {
        const QString f = QString::fromLatin1(folder);
        QTest::addRow("%s, as stored", folder) << f << "%1/secret/%2" << false << false;
        QTest::addRow("%s, a second slash", folder) << f << "%1//secret/%2" << false << false;
        QTest::addRow("%s, dots", folder) << f << "./%1/secret/sub/../%2" << false << false;
        QTest::addRow("%s, backslashes", folder) << f << "%1\\secret\\%2" << false << false;
        QTest::addRow("%s, a Kelvin sign", folder) << f << "%1/secret/%2" << true << false;
        // Folder and placeholder work together: "register" becomes "REGISTER/secret/key-6.png".
        // That is another file than the one in lower case, so the operator may own it, but owning
        // it must not open the administrator's.
        QTest::addRow("%s, the folder in capitals", folder)
                << f.toUpper() << "%1/secret/%2" << false << true;
    }
}

void TestServerRights::othersPicturesCannotBeNamed()
{
    QFETCH(QString, folder);
    QFETCH(QString, spelling);
    QFETCH(bool, kelvin);
    QFETCH(bool, ownFile);
    static int serial = 0;
    // The name starts with a "k" so that the Kelvin rows have a letter to replace, and the number
    // keeps rows from meeting each other's files.
    const QString file = QStringLiteral("key-%1.png").arg(++serial);
    // The administrator's file is in the lower-case folder in every row, including those whose
    // folder column is in capitals. Otherwise both users would write to the same path there.
    const QString stored = folder.toLower() + QStringLiteral("/secret/") + file;
    std::unique_ptr<Client> admin = caller(QStringLiteral("admin"));
    std::unique_ptr<Client> op = caller(QStringLiteral("operator"));
    QVERIFY(admin->ok() && op->ok());
    const QByteArray secret = pngBytes(Qt::darkRed);
    // The order matters: the file has to be stored before a person can name it. Once a person of
    // library 4 does, the right to read it follows that library, and the operator's download is
    // refused, which is the starting point of each row.
    QCOMPARE(storeBytes(*admin, secret, stored), 0);
    QCOMPARE(addPerson(*admin, 4, stored), 0); // a library the operator may not read
    QCOMPARE(fetchBytes(*op, stored), int(ZRP_ERR_NO_PRIVILEGE));

    // U+212A, the Kelvin sign, looks like a K and becomes a plain "k" when put in lower case. A
    // comparison that folds case would take the changed name for the stored one, although on disk
    // the two differ.
    QString name = file;
    if (kelvin)
        name[0] = QChar(0x212A);
    // The first argument fills the folder and the second the file name. With
    // "./%1/secret/sub/../%2" this gives "./register/secret/sub/../key-3.png", which resolves to
    // "register/secret/key-3.png".
    const QString spelled = spelling.arg(folder, name);
    const QByteArray mine = pngBytes(Qt::darkGreen);
    // The code is only noted here, because the rows expect different things of it. The operator's
    // picture has another colour than the administrator's, so the bytes read back later tell which
    // file was reached.
    const int upload = storeBytes(*op, mine, spelled);
    QByteArray got;
    if (ownFile) {
        // The whole way has to work for a file of the operator's own: uploading it, naming it for
        // a person of library 3, where the operator may add persons, and reading back the same
        // bytes.
        QCOMPARE(upload, 0);
        QCOMPARE(addPerson(*op, 3, spelled), 0);
        QCOMPARE(fetchBytes(*op, spelled, &got), 0);
        QCOMPARE(got, mine);
    } else {
        // The name is taken by someone else's file, or names no file at all.
        QVERIFY2(upload != 0, qPrintable(spelled));
        QCOMPARE(addPerson(*op, 3, spelled), int(ZRP_ERR_FILE_OPEN));
        QVERIFY(fetchBytes(*op, spelled) != 0);
    }
    // Checked in each row after the attempts: the operator still cannot read the stored picture,
    // and the administrator finds it unchanged. An upload that went through to the same file would
    // show in the bytes.
    QCOMPARE(fetchBytes(*op, stored), int(ZRP_ERR_NO_PRIVILEGE));
    QCOMPARE(fetchBytes(*admin, stored, &got), 0);
    QCOMPARE(got, secret);
}

// Follows one picture through the two stages of its rights. Before a record names it, it belongs
// to the user who uploaded it; from then on the rights of the records decide, and the uploader can
// lose it.
void TestServerRights::uploadsAreTheirUploadersUntilNamed()
{
    std::unique_ptr<Client> admin = caller(QStringLiteral("admin"));
    std::unique_ptr<Client> op = caller(QStringLiteral("operator"));
    QVERIFY(admin->ok() && op->ok());
    // The peer has the operator's role, so the role cannot explain why it is refused. What differs
    // is the user.
    QVERIFY(operatorLike(QStringLiteral("uploadpeer")) > 0);
    Client peer(m_pd.host(), m_pd.centralPort(), QStringLiteral("uploadpeer"),
                operatorLikePassword());
    QVERIFY(peer.ok());
    const QString name = QStringLiteral("register/mine/own.png");
    const QByteArray mine = pngBytes(Qt::darkBlue);
    QCOMPARE(storeBytes(*op, mine, name), 0);
    // Its uploader's alone: another user of the same role may neither read nor name it.
    QByteArray got;
    QCOMPARE(fetchBytes(*op, name, &got), 0);
    QCOMPARE(got, mine);
    QCOMPARE(fetchBytes(peer, name), int(ZRP_ERR_NO_PRIVILEGE));
    QCOMPARE(addPerson(peer, 3, name), int(ZRP_ERR_FILE_OPEN));
    // Once a record names it, the record's readers have it, and only they.
    QCOMPARE(addPerson(*admin, 4, name), 0);
    // Library 4 is one the operator may not read. So the uploader itself is now refused, both for
    // the download and for naming the picture again in library 3, which would be a way to get it
    // back.
    QCOMPARE(fetchBytes(*op, name), int(ZRP_ERR_NO_PRIVILEGE));
    QCOMPARE(addPerson(*op, 3, name), int(ZRP_ERR_FILE_OPEN));

    // Two uploads to one new name: the second user waits until the first one's transfer ends.
    auto openUpload = [](Client &c, const QString &remote) {
        // Sends the bare request for an upload of 100 bytes and then no data. The transfer stays
        // open on the server for as long as the connection does, which a normal upload by
        // storeBytes would not allow a test to hold.
        ZrpFrame reply;
        const int rc = c.link->transact(
                ZrpFrame::makeJson(ZrpFrameKind::FileOpen, 0, 0,
                                   QJsonObject {{QStringLiteral("dir"), QStringLiteral("up")},
                                                {QStringLiteral("remote"), remote},
                                                {QStringLiteral("size"), 100}}),
                reply, 10000);
        return rc != 0 ? rc : reply.code;
    };
    const QString contested = QStringLiteral("register/mine/contested.png");
    {
        Client first(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
                     text(m_pd.operatorPassword()));
        QVERIFY(first.ok());
        // The first request reserves the name while nothing is stored yet. Without that, two users
        // could both write to it and the later one would decide whose file it is.
        QCOMPARE(openUpload(first, contested), 0);
        QCOMPARE(openUpload(peer, contested), int(ZRP_ERR_NO_PRIVILEGE));
    }
    // Leaving the block above closed the first user's connection, but the server learns of it in
    // its own time. The request is therefore repeated until the name is free.
    QTRY_COMPARE(openUpload(peer, contested), 0);
}

// Works from the store and not from the server's answers, so that it can check them independently.
// The role's record lists numeric channel ids, while pictures name their channel by uid, so the
// ids are translated through the channel records. A missing role record gives an empty set.
QSet<QString> TestServerRights::operatorChannels() const
{
    QJsonObject op;
    m_store->record(QStringLiteral("RolePrivileges"), 3, &op);
    QSet<int> ids;
    for (const QJsonValue &v : op.value(QStringLiteral("channel_ids")).toArray())
        ids << v.toInt();
    QSet<QString> covered;
    for (const QJsonObject &c : m_store->records(QStringLiteral("ParlexChannel")))
        if (ids.contains(c.value(QStringLiteral("id")).toInt()))
            covered << c.value(QStringLiteral("channel_uid")).toString();
    return covered;
}

QString TestServerRights::fileOf(const QString &kind, const QString &field, bool inside) const
{
    // Files by the sides of the records of the kind naming them in the field.
    const QSet<QString> covered = operatorChannels();
    // For each file, the set of sides it was seen on: {true} for channels of the role, {false} for
    // others, {true, false} for a file that records on both sides name. The map is sorted by file
    // name, so the choice below is the same in each run.
    QMap<QString, QSet<bool>> sides;
    for (const QJsonObject &r : m_store->records(kind)) {
        // Records without a file or a channel are passed over, since they can say nothing about
        // which side a file is on.
        const QString file = r.value(field).toString();
        const QString channel = r.value(QStringLiteral("channel_uid")).toString();
        if (!file.isEmpty() && !channel.isEmpty())
            sides[file] << covered.contains(channel);
    }
    for (auto it = sides.cbegin(); it != sides.cend(); ++it) {
        // Some records write the path with a leading slash, but the path on disk is relative to
        // the files folder: "/snap/a.jpg" becomes "snap/a.jpg". Looking for the shorter form in
        // the store finds both ways of writing it.
        const QString stored = it.key().startsWith(QLatin1Char('/')) ? it.key().mid(1) : it.key();
        // Named on one side only, and by no record of another kind.
        if (it.value() == QSet<bool> {inside} &&
            QFileInfo::exists(QDir(m_pd.filesDir()).filePath(stored)) &&
            m_store->kindsMentioning(stored).count(kind) == m_store->kindsMentioning(stored).size())
            return stored;
    }
    return QString();
}

QStringList TestServerRights::cropFiles() const
{
    // entryList sorts by name unless told otherwise, so two lists taken at different times can be
    // compared directly. A folder that does not exist gives an empty list.
    return QDir(QDir(m_pd.filesDir()).filePath(QStringLiteral("crops"))).entryList(QDir::Files);
}

void TestServerRights::fileFieldsGiveTheirFiles_data()
{
    // Record kinds and the fields of theirs that name files: a record on a channel the
    // operator sees gives it the file, one on another channel does not.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("inside");
    // (The seeded person and vehicle snapshots lie outside the operator's region.)
    const struct
    {
        const char *kind;
        const char *field;
        bool inside;
    } fields[] = {
            {"ThermalSnap", "picture_url", true},      {"ThermalSnap", "picture_url", false},
            {"ThermalSnap", "area_picture_url", true}, {"ThermalSnap", "area_picture_url", false},
            {"Snapshot", "picture_url", false},        {"Snapshot", "scene_url", false}};
    // Covers both sides for the thermal pictures and the refused side for the others, six rows in
    // all. The row's `inside` picks the file through fileOf and also fixes the expected answer.
    for (const auto &f : fields)
        QTest::addRow("%s %s, %s", f.kind, f.field, f.inside ? "its channel" : "another's")
                << QString::fromLatin1(f.kind) << QString::fromLatin1(f.field) << f.inside;
}

void TestServerRights::fileFieldsGiveTheirFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(bool, inside);
    const QString file = fileOf(kind, field, inside);
    // Without a fitting record the row would have nothing to test. It fails with a reason here, so
    // that a change of the seeded data does not quietly empty the test.
    QVERIFY2(!file.isEmpty(), "no such record in the seeded dataset");
    std::unique_ptr<Client> op = caller(QStringLiteral("operator"));
    QVERIFY(op->ok());
    QTemporaryDir dir;
    long transfer = 0;
    long long size = 0;
    const int rc = op->link->openDownload(dir.filePath(QStringLiteral("copy")), file,
                                          &ignoreTransfer, nullptr, transfer, size);
    QCOMPARE(rc, inside ? 0 : int(ZRP_ERR_NO_PRIVILEGE));
    if (rc == 0)
        ZrpConnection::closeTransfer(transfer);
}

void TestServerRights::writableRecordsGiveNoFiles_data()
{
    // Records the operator may write, naming another channel's file in their free text; and a
    // person of a library it holds with that file as its face picture.
    QTest::addColumn<QString>("what");
    QTest::newRow("its device's name") << QStringLiteral("device");
    QTest::newRow("a layout of its own") << QStringLiteral("layout");
    QTest::newRow("its own log entry") << QStringLiteral("log");
    QTest::newRow("a person's face picture") << QStringLiteral("person");
}

// The right to a file must come from the fields meant to name files, in records the user cannot
// simply fill in. So the operator writes the name of a foreign picture wherever it is allowed to
// write, and the download must stay refused afterwards.
void TestServerRights::writableRecordsGiveNoFiles()
{
    QFETCH(QString, what);
    const QString file = fileFor(QStringLiteral("thermal outside"));
    QVERIFY(!file.isEmpty());
    std::unique_ptr<Client> op = caller(QStringLiteral("operator"));
    QVERIFY(op->ok());
    QTemporaryDir dir;
    long transfer = 0;
    long long size = 0;
    // Gives the code of opening the download and closes the transfer at once if it was granted. It
    // is used before and after the write, so both checks ask in exactly the same way.
    auto download = [&] {
        const int rc = op->link->openDownload(dir.filePath(QStringLiteral("copy")), file,
                                              &ignoreTransfer, nullptr, transfer, size);
        if (rc == 0)
            ZrpConnection::closeTransfer(transfer);
        return rc;
    };
    // Fixes the starting point: the file is refused before anything was written, so the refusal at
    // the end means that the write changed nothing.
    QCOMPARE(download(), int(ZRP_ERR_NO_PRIVILEGE));
    // Every text of a request's defaults set to the file's name.
    std::function<QJsonValue(const QJsonValue &)> naming = [&](const QJsonValue &v) {
        // The function walks through the JSON and calls itself for arrays and objects, which is
        // why it is a std::function and not a plain lambda. Numbers, booleans and null stay as
        // they are: {"id": 0, "name": "", "tags": ["a"]} turns into the same object with the
        // file's name for "" and for "a".
        if (v.isString())
            return QJsonValue(file);
        if (v.isArray()) {
            QJsonArray a;
            for (const QJsonValue &e : v.toArray())
                a.append(naming(e));
            return QJsonValue(a);
        }
        if (!v.isObject())
            return v;
        QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            it.value() = naming(it.value());
        return QJsonValue(o);
    };
    int rc = -1;
    if (what == QLatin1String("device")) {
        // Starts from the stored record and changes the name alone, so the request is one the
        // operator may really make for device 1 of its region. The device keeps this name on the
        // shared server until another test renames it.
        QJsonObject device;
        QVERIFY(m_store->record(QStringLiteral("ParlexDevice"), 1, &device));
        device.insert(QStringLiteral("device_name"), file);
        rc = op->call(QStringLiteral("ParlexModifyDeviceRequestMessage"),
                      {{QStringLiteral("device"), device}});
    } else if (what == QLatin1String("layout")) {
        rc = op->call(
                QStringLiteral("ParlexAddLayoutRequestMessage"),
                naming(defaultsOf(QStringLiteral("ParlexAddLayoutRequestMessage"))).toObject());
    } else if (what == QLatin1String("log")) {
        rc = op->call(
                QStringLiteral("ParlexAddUserLogRequestMessage"),
                naming(defaultsOf(QStringLiteral("ParlexAddUserLogRequestMessage"))).toObject());
    } else {
        // A library the operator may add persons to, and a foreign picture that is a real
        // picture.
        QCOMPARE(addPerson(*op, 3, file), int(ZRP_ERR_FILE_OPEN));
        // In this row the refusal is the expected outcome and has just been compared. The code is
        // set to 0 so that the common check below, meant for writes that must succeed, lets it
        // pass.
        rc = 0;
    }
    QCOMPARE(rc, 0);
    // The same question as at the start, with the write now in the store.
    QCOMPARE(download(), int(ZRP_ERR_NO_PRIVILEGE));
}

void TestServerRights::cropsOnePerPictureWhateverItsSpelling_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::newRow("a second slash") << QStringLiteral("map//%1");
    QTest::newRow("a leading dot") << QStringLiteral("./map/%1");
    QTest::newRow("a leading slash") << QStringLiteral("/map/%1");
    QTest::newRow("a dot inside") << QStringLiteral("map/./%1");
    QTest::newRow("up and down again") << QStringLiteral("map/x/../%1");
    QTest::newRow("backslashes") << QStringLiteral("map\\%1");
}

void TestServerRights::cropsOnePerPictureWhateverItsSpelling()
{
    // All rows write the same map picture in different ways. The server has to recognise it each
    // time; otherwise it would cut and keep new crops for each spelling, and the crops folder
    // would grow with the clients' imagination.
    QFETCH(QString, spelling);
    // The role with nothing reads the map pictures, as every user does.
    std::unique_ptr<Client> nobody = caller(QStringLiteral("nobody"));
    QVERIFY(nobody->ok());
    const QString map = fileFor(QStringLiteral("map"));
    // Takes off the folder, since the spellings bring their own: "map/a.png" leaves "a.png", and
    // "map/x/../%1" then makes "map/x/../a.png".
    const QString name = map.section(QLatin1Char('/'), 1);
    // Gives the crop names, or an empty list when the request fails. Since the first list is
    // checked to hold two names, a failed request for another spelling cannot compare equal to it.
    auto crops = [&](const QString &raw) {
        QJsonObject body;
        if (nobody->call(QStringLiteral("ParlexGetDetailImageInfoRequestMessage"),
                         {{QStringLiteral("raw_image_url"), raw}}, &body) != 0)
            return QStringList();
        QStringList urls;
        for (const QJsonValue &v : body.value(QStringLiteral("detail_image_list")).toArray())
            urls << v.toObject().value(QStringLiteral("url")).toString();
        return urls;
    };
    const QStringList first = crops(map);
    QCOMPARE(first.size(), 2);
    // Taken after the first request, which may have had to create the crops. From here on no file
    // may be added or replaced by another name.
    const QStringList before = cropFiles();
    // Asked twice, so that a spelling which got an entry of its own the first time and was found
    // again the second would still be noticed by the names or by the folder's content.
    QCOMPARE(crops(spelling.arg(name)), first);
    QCOMPARE(crops(spelling.arg(name)), first);
    QCOMPARE(cropFiles(), before);
}

void TestServerRights::cropsBoundedAndGoneAfterARestart()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    // Eight pictures with two crops each make sixteen files against a limit of five, so older
    // crops have to be removed several times during the loop.
    o.settings.insert(QStringLiteral("Files/CropFiles"), QStringLiteral("5"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    const QDir files(pd.filesDir());
    QVERIFY(files.mkpath(QStringLiteral("map/many")));
    Client admin(pd.host(), pd.centralPort(), text(pd.adminUser()), text(pd.adminPassword()));
    QVERIFY(admin.ok());
    const QDir crops(files.filePath(QStringLiteral("crops")));
    QString last;
    for (int i = 0; i < 8; ++i) {
        // Size and colour change with each picture, so no two are alike and the server cannot
        // answer a later one with the crops of an earlier one.
        QImage image(40 + i, 30 + i, QImage::Format_RGB32);
        image.fill(QColor(20 * i, 80, 120));
        const QString name = QStringLiteral("map/many/p%1.png").arg(i);
        QVERIFY(image.save(files.filePath(name)));
        QJsonObject body;
        QCOMPARE(admin.call(QStringLiteral("ParlexGetDetailImageInfoRequestMessage"),
                            {{QStringLiteral("raw_image_url"), name}}, &body),
                 0);
        const QJsonArray list = body.value(QStringLiteral("detail_image_list")).toArray();
        QCOMPARE(list.size(), 2);
        last = list.last().toObject().value(QStringLiteral("url")).toString();
        // Checked after each picture and not just at the end, since the limit has to hold all the
        // time. The names are printed on failure to show which files stayed.
        QVERIFY2(crops.entryList(QDir::Files).size() <= 5,
                 qPrintable(crops.entryList(QDir::Files).join(QLatin1Char(' '))));
    }
    // The newest crop is there and can be downloaded.
    QVERIFY(QFileInfo::exists(files.filePath(last.mid(1))));
    QTemporaryDir dir;
    long transfer = 0;
    long long size = 0;
    QCOMPARE(admin.link->openDownload(dir.filePath(QStringLiteral("crop")), last, &ignoreTransfer,
                                      nullptr, transfer, size),
             0);
    // Ends the transfer before the server is stopped for the restart. The crops are a cache that
    // does not outlive the process, so the folder must be empty when the server is up again.
    ZrpConnection::closeTransfer(transfer);
    // Nobody may download a crop after a restart: they are gone.
    QVERIFY2(pd.restart(), qPrintable(pd.errorString()));
    QVERIFY(crops.entryList(QDir::Files).isEmpty());
}

void TestServerRights::cropsEndWithTheirPicturesRights_data()
{
    // A user of the operator's role crops a picture it may read; then its rights to the
    // picture end.
    QTest::addColumn<QString>("picture"); // "face": a person's of a library it views
    QTest::addColumn<QString>("change");
    QTest::newRow("a face, the user moved to an empty role") << "face"
                                                             << "empty role";
    QTest::newRow("a face, its person deleted") << "face"
                                                << "person deleted";
    QTest::newRow("a channel's picture, the user moved to an empty role") << "thermal"
                                                                          << "empty role";
}

// Crops must not become a way to keep a picture. The rights to a crop are those of its picture at
// the moment of the download, so they end for sessions already open as well as for new ones.
void TestServerRights::cropsEndWithTheirPicturesRights()
{
    QFETCH(QString, picture);
    QFETCH(QString, change);
    // Numbers the user and the picture of each row, since all rows work on the shared server and
    // earlier ones left their users demoted or their persons deleted.
    static int serial = 0;
    const QString user = QStringLiteral("cropper%1").arg(++serial);
    const int userId = operatorLike(user);
    QVERIFY(userId > 0);
    std::unique_ptr<Client> admin = caller(QStringLiteral("admin"));
    QVERIFY(admin->ok());
    // The picture for the channel row. Face rows replace it below with one of their own, because
    // deleting the person of a shared picture would spoil it for other tests.
    QString name = fileFor(QStringLiteral("thermal inside"));
    int personId = 0;
    if (picture == QLatin1String("face")) {
        // Stored by the administrator, so the cropper is not its uploader and can read it for one
        // reason only: its role views library 2, where the person lies.
        name = QStringLiteral("register/cropped/face%1.png").arg(serial);
        QCOMPARE(storeBytes(*admin, pngBytes(Qt::darkYellow), name), 0);
        QCOMPARE(addPerson(*admin, 2, name), 0); // a library the operator's role views
        // addPerson tells only whether it worked, so the new person's id is found by the picture
        // it names. The name is used once in the run, which makes the match unambiguous.
        for (const QJsonObject &p : m_store->records(QStringLiteral("ParlexArchive")))
            if (p.value(QStringLiteral("face_pictures")).toArray().contains(name))
                personId = p.value(QStringLiteral("id")).toInt();
        QVERIFY(personId > 0);
    }
    // This session is opened while the user has its rights and stays open through the change. A
    // session that remembered its rights from the login would go on reading.
    Client cropper(m_pd.host(), m_pd.centralPort(), user, operatorLikePassword());
    QVERIFY(cropper.ok());
    const QStringList crops = detailCrops(cropper, name);
    QCOMPARE(crops.size(), 2);
    // The crops are downloaded once successfully before the change. Without this, the refusals at
    // the end could come from crops that were not readable to begin with.
    for (const QString &crop : crops)
        QCOMPARE(fetchBytes(cropper, crop), 0);

    if (change == QLatin1String("empty role")) {
        // The record carries the id and otherwise defaults, and the modify keeps what is not set,
        // as demotionReachesOpenSessions checks. What changes is the role, given beside the record
        // in `role_ids`.
        QJsonObject record = defaultsOf(QStringLiteral("ParlexUser"));
        record.insert(QStringLiteral("id"), userId);
        QCOMPARE(admin->call(QStringLiteral("ParlexModifyUserRequestMessage"),
                             {{QStringLiteral("user"), record},
                              {QStringLiteral("role_ids"), QJsonArray {emptyRole()}}}),
                 0);
    } else {
        QCOMPARE(admin->call(QStringLiteral("ParlexDelPersonRequestMessage"),
                             {{QStringLiteral("id_list"), QJsonArray {personId}}}),
                 0);
    }
    // The picture itself is checked first: if the user could still read it, the crops would
    // rightly be readable too and the checks below would test the wrong thing.
    QCOMPARE(fetchBytes(cropper, name), int(ZRP_ERR_NO_PRIVILEGE));
    Client fresh(m_pd.host(), m_pd.centralPort(), user, operatorLikePassword());
    QVERIFY(fresh.ok());
    for (const QString &crop : crops) {
        // Tried in the old session and in one opened after the change, while the administrator
        // still gets each crop. So the files are there, and it is the rights that keep the user
        // out.
        QCOMPARE(fetchBytes(cropper, crop), int(ZRP_ERR_NO_PRIVILEGE));
        QCOMPARE(fetchBytes(fresh, crop), int(ZRP_ERR_NO_PRIVILEGE));
        QCOMPARE(fetchBytes(*admin, crop), 0);
    }
}

void TestServerRights::cropsNamedByPersonsAreCopiedOut_data()
{
    // The request that names a crop as a person's face picture.
    QTest::addColumn<QString>("request");
    QTest::newRow("a person added") << QStringLiteral("ParlexAddPersonRequestMessage");
    QTest::newRow("an archive added") << QStringLiteral("ParlexAddArchiveRequestMessage");
    QTest::newRow("archives added in one batch")
            << QStringLiteral("ParlexAddArchivesRequestMessage");
    QTest::newRow("a person's pictures changed")
            << QStringLiteral("ParlexModifyPersonRequestMessage");
}

// Crops live in a bounded cache, but a person's picture has to last. When a request names a crop,
// the server must therefore store a copy for the person. The rows go through the requests that can
// name a picture, and the checks after the restart show that the copies do not depend on the
// cache.
void TestServerRights::cropsNamedByPersonsAreCopiedOut()
{
    QFETCH(QString, request);
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    // With eight pictures of two crops each, the crops named first are pushed out of the cache
    // before the loop ends. A person that still pointed to its crop would lose the picture.
    o.settings.insert(QStringLiteral("Files/CropFiles"), QStringLiteral("5"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    StoreReader store(pd.dataDir());
    const QDir files(pd.filesDir());
    const QDir cropFolder(files.filePath(QStringLiteral("crops")));
    Client admin(pd.host(), pd.centralPort(), text(pd.adminUser()), text(pd.adminPassword()));
    Client op(pd.host(), pd.centralPort(), text(pd.operatorUser()), text(pd.operatorPassword()));
    QVERIFY(admin.ok() && op.ok());
    QVERIFY(admin.addUser(QStringLiteral("copiesnobody"), QStringLiteral("Nobody_copies_1"), 0) >
            0);
    // The operator adds persons to library 3; changing one's pictures takes an administrator.
    const bool modify = request == QLatin1String("ParlexModifyPersonRequestMessage");
    // The same user uploads, crops and names the picture in a row, so the copy's bytes are booked
    // to one account, whose counter is read from the key below.
    Client &actor = modify ? admin : op;
    const QString uploaded = QStringLiteral("uploaded/central/%1").arg(actor.result.userId);
    // A person of library 3 (the operator adds persons there) with the picture, by the
    // request of the row; the answer's code.
    // A person with a picture of its own, whose pictures the crop then replaces: its id.
    auto personOfItsOwn = [&](int n) {
        // Used by the row that changes a person's pictures, since that needs a person to change.
        // It uploads a picture, adds a person with it and finds the id by the picture's name; -1
        // means that one of these steps failed.
        const QString own = QStringLiteral("register/own/person%1.png").arg(n);
        if (storeBytes(actor, pngBytes(Qt::gray), own) != 0 || addPerson(actor, 3, own) != 0)
            return -1;
        for (const QJsonObject &p : store.records(QStringLiteral("ParlexArchive")))
            if (p.value(QStringLiteral("face_pictures")).toArray().contains(own))
                return p.value(QStringLiteral("id")).toInt();
        return -1;
    };
    // Sends the row's request with the crop as the face picture. The four classes want the picture
    // under different names and at different depths, so each has its own way of building the body.
    // `personId` matters to the modify request and is ignored by the others.
    auto name = [&](const QString &picture, int n, int personId) {
        QJsonObject archive = defaultsOf(QStringLiteral("ParlexArchive"));
        archive.insert(QStringLiteral("name"), QStringLiteral("Cropped %1").arg(n));
        archive.insert(QStringLiteral("archive_group_id"), 3);
        QJsonObject body = defaultsOf(request);
        if (request == QLatin1String("ParlexAddArchiveRequestMessage")) {
            body.insert(QStringLiteral("archive"), archive);
            body.insert(QStringLiteral("archive_image_list"), QJsonArray {picture});
            return actor.call(request, body);
        }
        // The batch wraps each archive in an info record that carries the pictures as server
        // paths. Its answer has an entry for each archive, so the id in the first entry is looked
        // at as well as the code of the whole.
        if (request == QLatin1String("ParlexAddArchivesRequestMessage")) {
            QJsonObject info = defaultsOf(QStringLiteral("ParlexArchiveInfo"));
            info.insert(QStringLiteral("archive"), archive);
            info.insert(QStringLiteral("face_picture_server_paths"), QJsonArray {picture});
            body.insert(QStringLiteral("archive_info_list"), QJsonArray {info});
            QJsonObject answer;
            const int rc = actor.call(request, body, &answer);
            const int id = answer.value(QStringLiteral("archive_list"))
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value(QStringLiteral("id"))
                                   .toInt();
            return rc != 0 ? rc : (id > 0 ? 0 : id);
        }
        if (!modify)
            return addPerson(actor, 3, picture);
        // The person is named by its id and its library. The face list stands beside it in the
        // body and replaces the pictures the person had.
        QJsonObject person = defaultsOf(QStringLiteral("ParlexPerson"));
        person.insert(QStringLiteral("id"), personId);
        person.insert(QStringLiteral("person_group_id"), 3);
        body.insert(QStringLiteral("person"), person);
        body.insert(QStringLiteral("person_face_list"), QJsonArray {picture});
        return actor.call(request, body);
    };
    QList<QByteArray> cropBytes;
    for (int i = 0; i < 8; ++i) {
        const QString picture = QStringLiteral("register/many/p%1.png").arg(i);
        QCOMPARE(storeBytes(actor, pngBytes(QColor(20 * i, 90, 160)), picture), 0);
        const QStringList crops = detailCrops(actor, picture);
        QCOMPARE(crops.size(), 2);
        QByteArray bytes;
        // The crop's bytes are kept now, because the crop itself may be gone from the cache by the
        // time they are compared.
        QCOMPARE(fetchBytes(actor, crops.first(), &bytes), 0);
        cropBytes << bytes;
        const int personId = modify ? personOfItsOwn(i) : 0;
        QVERIFY(personId >= 0);
        // Read after the picture and, where needed, the person's own picture were uploaded,
        // because those uploads are booked to the same counter. The difference after naming the
        // crop is then exactly the size of the copy.
        const qint64 before = store.value(uploaded).toLongLong();
        QCOMPARE(name(crops.first(), i, personId), 0);
        // The copy counts in the operator's quota; the cache stays within its bound.
        QCOMPARE(store.value(uploaded).toLongLong() - before, qint64(bytes.size()));
        QVERIFY2(cropFolder.entryList(QDir::Files).size() <= 5,
                 qPrintable(cropFolder.entryList(QDir::Files).join(QLatin1Char(' '))));
    }
    // Each person names a copy of its own, with the crop's bytes, which its readers may read.
    QStringList copies;
    // Looks at all persons, the seeded ones included: a face picture either has nothing to do with
    // the crops or is a copy below "register/crops/". A name that leads into the cache folder
    // fails here.
    for (const QJsonObject &p : store.records(QStringLiteral("ParlexArchive"))) {
        const QString face = p.value(QStringLiteral("face_pictures")).toArray().at(0).toString();
        QVERIFY2(!face.contains(QLatin1String("crops/")) ||
                         face.startsWith(QLatin1String("register/crops/")),
                 qPrintable(face));
        if (face.startsWith(QLatin1String("register/crops/")))
            copies << face;
    }
    // One copy for each of the eight persons. Persons come in the order of their ids, which is the
    // order they were added in, so copies.at(i) belongs to cropBytes.at(i).
    QCOMPARE(copies.size(), 8);
    QVERIFY2(pd.restart(), qPrintable(pd.errorString()));
    QVERIFY(cropFolder.entryList(QDir::Files).isEmpty());
    // The restart ended the earlier sessions, so new ones are opened. The operator reads the
    // copies in every row, including the one where the administrator made them, because its role
    // may read library 3.
    Client again(pd.host(), pd.centralPort(), text(pd.operatorUser()), text(pd.operatorPassword()));
    Client other(pd.host(), pd.centralPort(), QStringLiteral("copiesnobody"),
                 QStringLiteral("Nobody_copies_1"));
    QVERIFY(again.ok() && other.ok());
    for (int i = 0; i < copies.size(); ++i) {
        QByteArray bytes;
        QCOMPARE(fetchBytes(again, copies.at(i), &bytes), 0);
        QCOMPARE(bytes, cropBytes.at(i));
        // The copy has a new name in a folder that many persons share, but the rights still follow
        // the person: a user whose role covers no library is refused.
        QCOMPARE(fetchBytes(other, copies.at(i)), int(ZRP_ERR_NO_PRIVILEGE));
    }
}

void TestServerRights::cropsFollowTheirPicture()
{
    // Crops of a picture the operator may read are the operator's; of one it may not, none.
    std::unique_ptr<Client> op = caller(QStringLiteral("operator"));
    // A user without any rights tries the very crop the operator was given. Knowing a crop's name
    // must not be enough to download it.
    std::unique_ptr<Client> other = caller(QStringLiteral("nobody"));
    QVERIFY(op->ok() && other->ok());
    QTemporaryDir dir;
    long transfer = 0;
    long long size = 0;
    QJsonObject body;
    QCOMPARE(
            op->call(QStringLiteral("ParlexGetDetailImageInfoRequestMessage"),
                     {{QStringLiteral("raw_image_url"), fileFor(QStringLiteral("thermal inside"))}},
                     &body),
            0);
    const QJsonArray crops = body.value(QStringLiteral("detail_image_list")).toArray();
    // Guards the line after it: first() on an empty array has no element to give, and the test
    // would stop with a less telling failure.
    QVERIFY(!crops.isEmpty());
    const QString crop = crops.first().toObject().value(QStringLiteral("url")).toString();
    QCOMPARE(op->link->openDownload(dir.filePath(QStringLiteral("crop")), crop, &ignoreTransfer,
                                    nullptr, transfer, size),
             0);
    ZrpConnection::closeTransfer(transfer);
    QCOMPARE(other->link->openDownload(dir.filePath(QStringLiteral("crop2")), crop, &ignoreTransfer,
                                       nullptr, transfer, size),
             int(ZRP_ERR_NO_PRIVILEGE));
    // For a picture of another channel no crops are made at all, so the refusal comes with the
    // request and not only with the download.
    QCOMPARE(op->call(QStringLiteral("ParlexGetDetailImageInfoRequestMessage"),
                      {{QStringLiteral("raw_image_url"),
                        fileFor(QStringLiteral("thermal outside"))}}),
             int(ZRP_ERR_NO_PRIVILEGE));
}

// The same request gives different answers to different roles: the administrator gets everything,
// the operator what its channels cover. The totals have to follow the role as well, or they would
// tell how much is hidden. The second half does the same for layouts, which belong to users.
void TestServerRights::listsFollowTheRole()
{
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    Client op(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
              text(m_pd.operatorPassword()));
    QVERIFY(admin.ok() && op.ok());
    QJsonObject request = defaultsOf(QStringLiteral("ParlexGetAlarmMessageRequestMessage"));
    // The largest page asked for here; the checks below allow for stores on either side of it.
    // With 3,500 stored alarms the administrator gets 1,000 in the list and 3,500 as the total;
    // with 600, it gets 600 for both.
    request.insert(QStringLiteral("page_size"), 1000);
    QJsonObject all, mine;
    QCOMPARE(admin.call(QStringLiteral("ParlexGetAlarmMessageRequestMessage"), request, &all), 0);
    QCOMPARE(op.call(QStringLiteral("ParlexGetAlarmMessageRequestMessage"), request, &mine), 0);
    const QJsonArray allAlarms = all.value(QStringLiteral("alarm_list")).toArray();
    const QJsonArray myAlarms = mine.value(QStringLiteral("alarm_list")).toArray();
    // The seeded store holds more alarms than one page: the totals count them all.
    const int storedAlarms = m_store->records(QStringLiteral("ParlexAlarmMessage")).size();
    const int allTotal = all.value(QStringLiteral("total_count")).toInt();
    const int myTotal = mine.value(QStringLiteral("total_count")).toInt();
    // The administrator's total is compared with the count read from the database, so the server
    // is not checked against its own figures.
    QCOMPARE(allTotal, storedAlarms);
    QCOMPARE(allAlarms.size(), qMin(storedAlarms, 1000));
    // The operator must see some alarms and fewer than the administrator. If its list were empty,
    // the loop over its alarms further down would pass without checking anything.
    QVERIFY(!myAlarms.isEmpty() && myTotal < allTotal);
    QCOMPARE(myAlarms.size(), qMin(myTotal, 1000));
    // Filled from the server's answer to the operator; inside this test it hides the member
    // function of the same name, which reads the store. The answer groups the channels by device,
    // so the uids are gathered from one array for each device.
    QSet<QString> operatorChannels;
    QJsonObject channels;
    QCOMPARE(op.call(QStringLiteral("ParlexGetUserChannelRequestMessage"),
                     {{QStringLiteral("page_number"), 1}, {QStringLiteral("page_size"), 1000}},
                     &channels),
             0);
    const QJsonObject byDevice = channels.value(QStringLiteral("device_channel_privilege"))
                                         .toObject()
                                         .value(QStringLiteral("channels"))
                                         .toObject();
    for (auto it = byDevice.begin(); it != byDevice.end(); ++it)
        for (const QJsonValue &c : it.value().toArray())
            operatorChannels.insert(c.toObject().value(QStringLiteral("channel_uid")).toString());
    // Ties the server's list to the constants this file works with, so a channel list that came
    // back too wide or empty is noticed before it is used to judge the alarms.
    QVERIFY(operatorChannels.contains(kInside) && !operatorChannels.contains(kOutside));
    for (const QJsonValue &a : myAlarms)
        QVERIFY2(operatorChannels.contains(a.toObject().value(QStringLiteral("uid")).toString()),
                 "the operator lists alarms of its channels only");

    // Layouts are their owner's.
    QJsonObject layout = defaultsOf(QStringLiteral("ParlexLayout"));
    layout.insert(QStringLiteral("layout_name"), QStringLiteral("mine"));
    layout.insert(QStringLiteral("user_id"), 1); // claims the administrator: the session decides
    QJsonObject added;
    QCOMPARE(op.call(QStringLiteral("ParlexAddLayoutRequestMessage"),
                     {{QStringLiteral("layout"), layout}}, &added),
             0);
    QJsonObject stored;
    // Looks at the record in the store and not at the answer, since the owner written there is
    // what later requests go by. User 2 is the operator.
    QVERIFY(m_store->record(QStringLiteral("ParlexLayout"),
                            added.value(QStringLiteral("id")).toInt(), &stored));
    QCOMPARE(stored.value(QStringLiteral("user_id")).toInt(), 2);
    QJsonObject layouts;
    QCOMPARE(op.call(QStringLiteral("ParlexGetLayoutRequestMessage"),
                     defaultsOf(QStringLiteral("ParlexGetLayoutRequestMessage")), &layouts),
             0);
    for (const QJsonValue &l : layouts.value(QStringLiteral("layout_list")).toArray())
        QCOMPARE(l.toObject().value(QStringLiteral("user_id")).toInt(), 2);
    // Makes sure that the loop above had something to compare. At least the layout added in this
    // test has to be listed.
    QVERIFY(!layouts.value(QStringLiteral("layout_list")).toArray().isEmpty());
}

// A log entry is evidence of who did what and when, so neither may be taken from the client. The
// test sends entries that claim another user and an old date and reads back what was stored.
void TestServerRights::operationLogTakesTheSessionsUser()
{
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    Client op(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
              text(m_pd.operatorPassword()));
    QVERIFY(admin.ok() && op.ok());
    // Both users send the same claim: the name "admin" and a time in 2001. They differ in the
    // note, by which the entries are found again in the store.
    auto log = [](const QString &note) {
        QJsonObject entry = defaultsOf(QStringLiteral("ParlexLog"));
        entry.insert(QStringLiteral("user_name"), QStringLiteral("admin"));
        entry.insert(QStringLiteral("log_note"), note);
        entry.insert(QStringLiteral("create_time"), QStringLiteral("2001-01-01 00:00:00"));
        return QJsonObject {{QStringLiteral("user_log"), entry}};
    };
    // Both entries are needed. The operator's shows that the claimed name is replaced, and the
    // administrator's makes sure that there is an entry the operator must not find in its own
    // list.
    QCOMPARE(op.call(QStringLiteral("ParlexAddUserLogRequestMessage"), log("by operator")), 0);
    QCOMPARE(admin.call(QStringLiteral("ParlexAddUserLogRequestMessage"), log("by admin")), 0);
    for (const QJsonObject &e : m_store->records(QStringLiteral("ParlexLog")))
        if (e.value(QStringLiteral("log_note")).toString() == QLatin1String("by operator")) {
            QCOMPARE(e.value(QStringLiteral("user_name")).toString(), text(m_pd.operatorUser()));
            // The entry takes the server's time: it cannot be backdated.
            QVERIFY(!e.value(QStringLiteral("create_time"))
                             .toString()
                             .startsWith(QLatin1String("2001")));
        }

    // Reading the log follows the user too: the operator's list holds its own entries, while the
    // administrator's is longer because it holds those of others as well.
    QJsonObject request = defaultsOf(QStringLiteral("ParlexGetUserLogRequestMessage"));
    request.insert(QStringLiteral("page_size"), 1000);
    QJsonObject mine, all;
    QCOMPARE(op.call(QStringLiteral("ParlexGetUserLogRequestMessage"), request, &mine), 0);
    QCOMPARE(admin.call(QStringLiteral("ParlexGetUserLogRequestMessage"), request, &all), 0);
    const QJsonArray mineList = mine.value(QStringLiteral("log_list")).toArray();
    QVERIFY(!mineList.isEmpty());
    for (const QJsonValue &e : mineList)
        QCOMPARE(e.toObject().value(QStringLiteral("user_name")).toString(),
                 text(m_pd.operatorUser()));
    QVERIFY(all.value(QStringLiteral("log_list")).toArray().size() > mineList.size());
}

// A stream ticket is a login made for one purpose: it works on the media server, once, for the
// channel it was asked for. The test tries it in the wrong place, for the wrong request, a second
// time and on another channel.
void TestServerRights::streamTicketOpensItsChannelOnce()
{
    Client op(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
              text(m_pd.operatorPassword()));
    QVERIFY(op.ok());
    const Ticket t = streamTicket(op, kInside);
    QCOMPARE(t.code, 0);
    // The password has to have some length, since whoever presents it gets the stream without any
    // other proof of who they are.
    QVERIFY(t.port > 0 && !t.user.isEmpty() && t.password.size() >= 16);

    // The ticket is no account of the central server.
    Client central(m_pd.host(), m_pd.centralPort(), t.user, t.password);
    // Unknown users answer like wrong passwords, so names cannot be probed.
    QCOMPARE(central.code, int(ZRP_ERR_PASSWORD));
    {
        Client media(m_pd.host(), t.port, t.user, t.password);
        // The ticket is used up with this login. The session it opened can still send requests,
        // and the next two calls show what it may do: no platform request, but its own stream.
        QVERIFY(media.ok());
        // A media session sends no platform requests.
        QCOMPARE(media.call(QStringLiteral("ParlexDelUserRequestMessage"),
                            {{QStringLiteral("ids"), QJsonArray {2}}}),
                 int(ZRP_ERR_NO_PRIVILEGE));
        QCOMPARE(openLive(media, kInside), 0);
    }
    // Used once: it neither logs in nor opens again.
    Client again(m_pd.host(), t.port, t.user, t.password);
    // By now the first media session is gone, so the refusal is not about two sessions at a time.
    // It is the same answer that an unknown user or a wrong password gets.
    QCOMPARE(again.code, int(ZRP_ERR_PASSWORD));

    // A ticket opens its own channel only.
    const Ticket other = streamTicket(op, kInside);
    QCOMPARE(other.code, 0);
    Client media(m_pd.host(), other.port, other.user, other.password);
    QVERIFY(media.ok());
    // The operator may watch kInside2, so its role gives no reason to refuse it here. The ticket
    // was issued for kInside and covers nothing else.
    QCOMPARE(openLive(media, kInside2), int(ZRP_ERR_NO_PRIVILEGE));
    QCOMPARE(openLive(media, kInside), int(ZRP_ERR_NO_PRIVILEGE)); // spent by the refusal
}

void TestServerRights::streamTicketExpires()
{
    PlatformdFixture pd;
    PlatformdFixture::Options options;
    options.settings.insert(QStringLiteral("Media/TicketSeconds"), QStringLiteral("1"));
    QVERIFY2(pd.start(options), qPrintable(pd.errorString()));
    Client op(pd.host(), pd.centralPort(), text(pd.operatorUser()), text(pd.operatorPassword()));
    QVERIFY(op.ok());
    // Two tickets, because the lifetime is checked at two points. This one logs in while it is
    // valid but opens its stream too late; the other is not used before it has expired.
    const Ticket t = streamTicket(op, kInside);
    QCOMPARE(t.code, 0);
    const Ticket unused = streamTicket(op, kInside);
    QCOMPARE(unused.code, 0);
    Client media(pd.host(), t.port, t.user, t.password);
    QVERIFY(media.ok());
    // Longer than the one second a ticket lives, so both are expired from here on, including the
    // one whose session is still connected.
    QTest::qWait(1500);
    QCOMPARE(openLive(media, kInside), int(ZRP_ERR_NO_PRIVILEGE));
    // An expired ticket does not log in either.
    Client late(pd.host(), unused.port, unused.user, unused.password);
    QCOMPARE(late.code, int(ZRP_ERR_PASSWORD));
}

void TestServerRights::streamTicketEndsWithItsSession()
{
    // Declared outside the block, so the ticket's data outlives the session that asked for it. The
    // block's end logs the operator out.
    Ticket t;
    {
        Client op(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
                  text(m_pd.operatorPassword()));
        QVERIFY(op.ok());
        t = streamTicket(op, kInside);
        QCOMPARE(t.code, 0);
    }
    // The session that asked for it logged out: the ticket went with it.
    QTRY_VERIFY_WITH_TIMEOUT(
            Client(m_pd.host(), t.port, t.user, t.password).code == int(ZRP_ERR_PASSWORD), 10000);
}

void TestServerRights::ticketsAndStreamsBoundedPerUser()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    // Four tickets may be taken at once, after which one more comes free each second. The fifth
    // request below has to follow quickly, before the allowance has grown again.
    o.settings.insert(QStringLiteral("Media/TicketBurst"), QStringLiteral("4"));
    o.settings.insert(QStringLiteral("Media/TicketsPerSecond"), QStringLiteral("1"));
    o.settings.insert(QStringLiteral("Media/MaxStreamsPerUser"), QStringLiteral("2"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    Client op(pd.host(), pd.centralPort(), text(pd.operatorUser()), text(pd.operatorPassword()));
    Client admin(pd.host(), pd.centralPort(), text(pd.adminUser()), text(pd.adminPassword()));
    QVERIFY(op.ok() && admin.ok());
    // The burst, then the rate: the next ticket is refused as busy, another user's is not.
    std::vector<Ticket> tickets;
    for (int i = 0; i < 4; ++i) {
        tickets.push_back(streamTicket(op, kInside));
        QCOMPARE(tickets.back().code, 0);
    }
    QCOMPARE(streamTicket(op, kInside).code, int(ZRP_ERR_BUSY));
    // The allowance is counted for each user: at the moment the operator is refused as busy, the
    // administrator still gets a ticket.
    QCOMPARE(streamTicket(admin, kInside).code, 0);
    // Two streams of the user open; a third is refused until one of them closes.
    std::vector<std::unique_ptr<Client>> media;
    // All four tickets are logged in before a stream is opened. Four sessions of the user are
    // accepted although the limit is two, which shows that the limit counts streams and not
    // connections.
    for (const Ticket &t : tickets)
        media.push_back(std::make_unique<Client>(pd.host(), t.port, t.user, t.password));
    QCOMPARE(openLive(*media[0], kInside), 0);
    QCOMPARE(openLive(*media[1], kInside), 0);
    QCOMPARE(openLive(*media[2], kInside), int(ZRP_ERR_MAX_CONNECTION));
    // Taken just before a session is dropped, so the wait that follows can tell when the server
    // has noticed it.
    const int open = pd.sessionCount(true);
    media[0].reset();
    // The stream counts until the server has seen the connection close. Opening the next one
    // before that could still be refused.
    QTRY_VERIFY_WITH_TIMEOUT(pd.sessionCount(true) < open, 10000);
    // Uses the fourth session, whose ticket was not tried yet. The third is no good for this:
    // streamTicketOpensItsChannelOnce shows a refused open spending its ticket.
    QCOMPARE(openLive(*media[3], kInside), 0);
}

void TestServerRights::discoveryFollowsTheRights()
{
    // LAN discovery meets the rights like any request: not for an operator, nor on the media
    // server with a ticket; an administrator's search runs.
    Client op(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
              text(m_pd.operatorPassword()));
    QVERIFY(op.ok());
    const QJsonObject body {{QStringLiteral("ip_range"),
                             QJsonArray {QStringLiteral("10.9.0.1"), QStringLiteral("10.9.0.9")}}};
    const QString cls = QStringLiteral("ParlexStartSearchRequestMessage");
    // Counts the devices reported to any of the three searches. It is atomic because the callback
    // may run on another thread than the test.
    std::atomic<int> found {0};
    auto onFound = [&found](long, const QJsonArray &devices) { found += devices.size(); };
    QCOMPARE(op.link->startSearch(cls, body, onFound), int(ZRP_ERR_NO_PRIVILEGE));
    const Ticket t = streamTicket(op, kInside);
    QCOMPARE(t.code, 0);
    Client media(m_pd.host(), t.port, t.user, t.password);
    QVERIFY(media.ok());
    QCOMPARE(media.link->startSearch(cls, body, onFound), int(ZRP_ERR_NO_PRIVILEGE));
    // Neither refused search may have delivered anything. This is checked before the
    // administrator's search starts, which adds to the same counter.
    QCOMPARE(found.load(), 0);
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    QVERIFY(admin.ok());
    QCOMPARE(admin.link->startSearch(cls, body, onFound), 0);
    QTRY_VERIFY_WITH_TIMEOUT(found.load() > 0, 10000);
    // The callback refers to the local counter, so the search is ended before the test returns.
    admin.link->stopSearch();
}

// An analysis server is a separate login, and the ticket for it must carry the operator's identity
// over. If it stood for a common account with wide rights, any user could do there what the
// central server refuses.
void TestServerRights::analysisTicketCarriesTheUsersRights()
{
    Client op(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
              text(m_pd.operatorPassword()));
    QVERIFY(op.ok());
    QJsonObject servers;
    QCOMPARE(op.call(QStringLiteral("ParlexGetIAURequestMessage"),
                     defaultsOf(QStringLiteral("ParlexGetIAURequestMessage")), &servers),
             0);
    const QJsonArray list = servers.value(QStringLiteral("server_entry")).toArray();
    // The answer has one entry for each analysis server the fixture runs, with a login of its own.
    QCOMPARE(list.size(), m_pd.analysisPorts().size());
    const QJsonObject entry = list.first().toObject();
    const QString user = entry.value(QStringLiteral("login_user_name")).toString();
    const QString password = entry.value(QStringLiteral("login_password")).toString();
    QVERIFY(!user.isEmpty() && !password.isEmpty());
    // The server has an account for analysis logins in its configuration. The client must be given
    // something else, so that it does not learn a password that goes on working.
    QVERIFY(user != text(m_pd.analysisUser()) && password != text(m_pd.analysisPassword()));

    Client analysis(m_pd.host(), m_pd.analysisPorts().first(), user, password);
    QVERIFY(analysis.ok());
    QCOMPARE(analysis.result.userId, long(2)); // the operator, not the administrator
    const QByteArray before = m_store->digest();
    QCOMPARE(analysis.call(QStringLiteral("ParlexDelUserRequestMessage"),
                           {{QStringLiteral("ids"), QJsonArray {1}}}),
             int(ZRP_ERR_NO_PRIVILEGE));
    QCOMPARE(analysis.call(QStringLiteral("ParlexAddPersonTypeRequestMessage"),
                           {{QStringLiteral("type_name"), QStringLiteral("x")}}),
             int(ZRP_ERR_NO_PRIVILEGE));
    QVERIFY(m_store->digest() == before);
    // The counterpart to the refusals above: a search the operator may make gets past the rights.
    // It may still fail for its default values, so the code is only compared with the missing
    // privilege.
    QVERIFY(analysis.call(QStringLiteral("ParlexSearchSnapFaceRequestMessage"),
                          defaultsOf(QStringLiteral("ParlexSearchSnapFaceRequestMessage"))) !=
            int(ZRP_ERR_NO_PRIVILEGE));
    // Not an account of the central server, nor of the other analysis server.
    Client central(m_pd.host(), m_pd.centralPort(), user, password);
    // Unknown users answer like wrong passwords, so names cannot be probed.
    QCOMPARE(central.code, int(ZRP_ERR_PASSWORD));
}

/// The ticket of the first analysis server that the session gets now.
static QPair<QString, QString> analysisTicket(Client &c)
{
    // Returns the login name and password, or two empty strings when the request fails. Each call
    // asks the server again and so gets another ticket, which lets tests hold one in reserve while
    // another is used.
    QJsonObject servers;
    if (c.call(QStringLiteral("ParlexGetIAURequestMessage"), QJsonObject(), &servers) != 0)
        return {};
    const QJsonObject entry =
            servers.value(QStringLiteral("server_entry")).toArray().first().toObject();
    return {entry.value(QStringLiteral("login_user_name")).toString(),
            entry.value(QStringLiteral("login_password")).toString()};
}

// Tickets and the analysis sessions they opened depend on the central session that asked for them.
// The test ends that dependence in two ways, by logging out and by an administrator's password
// reset, and each time looks at a ticket already used and one still unused.
void TestServerRights::analysisTicketsEndWithTheirSession()
{
    const int port = m_pd.analysisPorts().first();
    // Held by a pointer so that the session can be ended in the middle of the test, while the
    // analysis session it led to stays in scope.
    auto op = std::make_unique<Client>(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
                                       text(m_pd.operatorPassword()));
    QVERIFY(op->ok());
    const auto first = analysisTicket(*op);
    // Kept unused until the central session is gone. It shows that the logout cancels waiting
    // tickets too and does not just close open connections.
    const auto second = analysisTicket(*op);
    QVERIFY(!first.first.isEmpty() && !second.first.isEmpty());
    // Each request hands out a new ticket.
    QVERIFY(first.first != second.first && first.second != second.second);
    Client analysis(m_pd.host(), port, first.first, first.second);
    QVERIFY(analysis.ok());
    QCOMPARE(analysis.result.userId, long(2));
    // A ticket logs in once.
    Client again(m_pd.host(), port, first.first, first.second);
    QCOMPARE(again.code, int(ZRP_ERR_PASSWORD));

    // The central session logs out: what its tickets opened ends, what they did not open
    // opens nothing.
    op.reset();
    // The server closes the analysis session after it has noticed the logout, so the client may
    // see it a little later.
    QTRY_VERIFY_WITH_TIMEOUT(!analysis.link->isOpen(), 10000);
    Client late(m_pd.host(), port, second.first, second.second);
    QCOMPARE(late.code, int(ZRP_ERR_PASSWORD));

    // An administrator's password reset ends the user's tickets and what they opened.
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    QVERIFY(admin.ok());
    // A user of its own for the second half, because the reset changes the password for good and
    // the operator's is needed by other tests.
    const int id = admin.addUser(QStringLiteral("ticketed"), QStringLiteral("Ticketed_pw_1"), 3);
    QVERIFY(id > 0);
    Client user(m_pd.host(), m_pd.centralPort(), QStringLiteral("ticketed"),
                QStringLiteral("Ticketed_pw_1"));
    QVERIFY(user.ok());
    const auto used = analysisTicket(user);
    const auto spare = analysisTicket(user);
    Client open(m_pd.host(), port, used.first, used.second);
    QVERIFY(open.ok());
    QCOMPARE(admin.call(QStringLiteral("ParlexModifyUserPasswordRequestMessage"),
                        {{QStringLiteral("user_id"), id},
                         {QStringLiteral("pwd"), text(ZrpAuth::encodeText("Ticketed_pw_2"))}}),
             0);
    // Waits for the server to close the session opened with the first ticket. The spare ticket is
    // tried after that, when the reset has surely been carried out.
    QTRY_VERIFY_WITH_TIMEOUT(!open.link->isOpen(), 10000);
    Client refused(m_pd.host(), port, spare.first, spare.second);
    QCOMPARE(refused.code, int(ZRP_ERR_PASSWORD));
}

// Rights are looked up at each request and not fixed at login. A user loses an administrator's
// role while logged in, and the same request in the same session is then refused.
void TestServerRights::demotionReachesOpenSessions()
{
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    QVERIFY(admin.ok());
    const int id = admin.addUser(QStringLiteral("deputy"), QStringLiteral("deputy_secret"), 1);
    QVERIFY(id > 0);
    Client deputy(m_pd.host(), m_pd.centralPort(), QStringLiteral("deputy"),
                  QStringLiteral("deputy_secret"));
    QVERIFY(deputy.ok());
    QJsonObject org = defaultsOf(QStringLiteral("ParlexGroup"));
    org.insert(QStringLiteral("group_name"), QStringLiteral("Quay"));
    org.insert(QStringLiteral("group_parent_id"), 1);
    // Allowed while the user has role 1. It makes the later refusal of the identical request
    // meaningful, since nothing but the role has changed in between.
    QCOMPARE(deputy.call(QStringLiteral("ParlexAddOrgaRequestMessage"),
                         {{QStringLiteral("orga"), org}}),
             0);
    // Carries the id and defaults otherwise, so the name goes out unset. The last check of this
    // test makes sure that the modify did not wipe the stored one.
    QJsonObject user = defaultsOf(QStringLiteral("ParlexUser"));
    user.insert(QStringLiteral("id"), id);
    QCOMPARE(admin.call(QStringLiteral("ParlexModifyUserRequestMessage"),
                        {{QStringLiteral("user"), user},
                         {QStringLiteral("role_ids"), QJsonArray {3}}}),
             0);
    // Taken after the demotion, which itself writes to the store. From here on nothing may change.
    const QByteArray before = m_store->digest();
    QCOMPARE(deputy.call(QStringLiteral("ParlexAddOrgaRequestMessage"),
                         {{QStringLiteral("orga"), org}}),
             int(ZRP_ERR_NO_PRIVILEGE));
    QCOMPARE(deputy.call(QStringLiteral("ParlexDelUserRequestMessage"),
                         {{QStringLiteral("ids"), QJsonArray {2}}}),
             int(ZRP_ERR_NO_PRIVILEGE));
    QVERIFY(m_store->digest() == before);
    // The modify kept what it did not set.
    QJsonObject stored;
    QVERIFY(m_store->record(QStringLiteral("ParlexUser"), id, &stored));
    // The store keeps user names in encoded form, so the expected name is encoded the same way
    // before comparing.
    QCOMPARE(stored.value(QStringLiteral("user_name")).toString(),
             text(ZrpAuth::encodeText("deputy")));
}

void TestServerRights::passwordResetClosesSessions()
{
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    QVERIFY(admin.ok());
    const int id = admin.addUser(QStringLiteral("walker"), QStringLiteral("walker_secret"), 3);
    QVERIFY(id > 0);
    Client walker(m_pd.host(), m_pd.centralPort(), QStringLiteral("walker"),
                  QStringLiteral("walker_secret"));
    QVERIFY(walker.ok());
    // Shows that the session works before the reset. Otherwise the closed connection below could
    // have another cause.
    QCOMPARE(walker.call(QStringLiteral("ParlexGetOrgaRequestMessage"), QJsonObject()), 0);
    QCOMPARE(admin.call(QStringLiteral("ParlexModifyUserPasswordRequestMessage"),
                        {{QStringLiteral("user_id"), id},
                         {QStringLiteral("pwd"), text(ZrpAuth::encodeText("walker_new"))}}),
             0);
    // The server ends the session on its own account, without a request from this client, so the
    // closing is waited for.
    QTRY_VERIFY(!walker.link->isOpen());
    Client fresh(m_pd.host(), m_pd.centralPort(), QStringLiteral("walker"),
                 QStringLiteral("walker_new"));
    QVERIFY(fresh.ok());
}

// When a user changes its password, the session that did it goes on and the others end, with what
// they opened. The test sets up two central sessions with an analysis session each, so both sides
// can be watched at the same change.
void TestServerRights::ownPasswordChangeEndsTheOtherSessions()
{
    const int port = m_pd.analysisPorts().first();
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    QVERIFY(admin.ok());
    const int id = admin.addUser(QStringLiteral("changer"), QStringLiteral("Changer_pw_1"), 3);
    QVERIFY(id > 0);
    Client here(m_pd.host(), m_pd.centralPort(), QStringLiteral("changer"),
                QStringLiteral("Changer_pw_1"));
    Client elsewhere(m_pd.host(), m_pd.centralPort(), QStringLiteral("changer"),
                     QStringLiteral("Changer_pw_1"));
    QVERIFY(here.ok() && elsewhere.ok());
    // Each central session has an analysis session open and tickets not used yet.
    const auto hereTicket = analysisTicket(here);
    const auto elsewhereTicket = analysisTicket(elsewhere);
    // Two unused tickets of the other session, one for an analysis server and one for the media
    // server. Both must be worthless after the change.
    const auto spare = analysisTicket(elsewhere);
    const Ticket stream = streamTicket(elsewhere, kInside);
    QCOMPARE(stream.code, 0);
    Client hereAnalysis(m_pd.host(), port, hereTicket.first, hereTicket.second);
    Client elsewhereAnalysis(m_pd.host(), port, elsewhereTicket.first, elsewhereTicket.second);
    QVERIFY(hereAnalysis.ok() && elsewhereAnalysis.ok());

    // A user's own change sends the old password and no user id; the session says whose password
    // it is. Both passwords travel in the encoded form the reset uses as well.
    QCOMPARE(here.call(QStringLiteral("ParlexModifyUserPasswordRequestMessage"),
                       {{QStringLiteral("old_pwd"), text(ZrpAuth::encodeText("Changer_pw_1"))},
                        {QStringLiteral("pwd"), text(ZrpAuth::encodeText("Changer_pw_2"))}}),
             0);
    // The other central session and what its tickets opened end; its tickets open nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!elsewhere.link->isOpen(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!elsewhereAnalysis.link->isOpen(), 10000);
    Client late(m_pd.host(), port, spare.first, spare.second);
    QCOMPARE(late.code, int(ZRP_ERR_PASSWORD));
    Client media(m_pd.host(), stream.port, stream.user, stream.password);
    QVERIFY(!media.ok());
    // The session that changed it goes on, with what it opened.
    QCOMPARE(here.call(QStringLiteral("ParlexGetOrgaRequestMessage"), QJsonObject()), 0);
    // Checked last, after the other sessions were seen to close and further logins were made. If
    // this session were to be closed by the same change, it would most likely have happened by
    // now.
    QVERIFY(hereAnalysis.link->isOpen());
    Client renewed(m_pd.host(), m_pd.centralPort(), QStringLiteral("changer"),
                   QStringLiteral("Changer_pw_2"));
    QVERIFY(renewed.ok());
}

void TestServerRights::streamsEndWithTheirUsersSessions_data()
{
    // A user watches a live stream; then its password changes, or it goes.
    QTest::addColumn<QString>("change");
    // Whether the stream must stop. It goes on in one case only: when the change is made in the
    // very session that asked for the stream's ticket.
    QTest::addColumn<bool>("streamEnds");
    QTest::newRow("an administrator resets the password") << "reset" << true;
    QTest::newRow("the user changes it in another session") << "own elsewhere" << true;
    QTest::newRow("the user changes it in the session that asked for the stream")
            << "own here" << false;
    QTest::newRow("the user is deleted") << "deleted" << true;
}

void TestServerRights::streamsEndWithTheirUsersSessions()
{
    QFETCH(QString, change);
    QFETCH(bool, streamEnds);
    // Each row changes or deletes its user, so each has a new one. The number also goes into the
    // new password.
    static int serial = 0;
    const QString name = QStringLiteral("streamer%1").arg(++serial);
    const int id = operatorLike(name);
    QVERIFY(id > 0);
    std::unique_ptr<Client> admin = caller(QStringLiteral("admin"));
    // Two central sessions of the same user. The stream hangs on the first, which asked for its
    // ticket; the second serves the row where the password is changed elsewhere.
    Client asker(m_pd.host(), m_pd.centralPort(), name, operatorLikePassword());
    Client other(m_pd.host(), m_pd.centralPort(), name, operatorLikePassword());
    QVERIFY(admin->ok() && asker.ok() && other.ok());
    const Ticket t = streamTicket(asker, kInside);
    QCOMPARE(t.code, 0);
    Client media(m_pd.host(), t.port, t.user, t.password);
    QVERIFY(media.ok());
    // The stream is running before the change, so the rows test a stream cut off in use and not
    // merely a ticket that is refused.
    QCOMPARE(openLive(media, kInside), 0);
    auto coded = [](const QString &s) { return text(ZrpAuth::encodeText(s.toStdString())); };
    const QString renewed = QStringLiteral("Renewed_pw_%1").arg(serial);
    if (change == QLatin1String("reset")) {
        QCOMPARE(admin->call(QStringLiteral("ParlexModifyUserPasswordRequestMessage"),
                             {{QStringLiteral("user_id"), id},
                              {QStringLiteral("pwd"), coded(renewed)}}),
                 0);
    } else if (change == QLatin1String("deleted")) {
        QCOMPARE(admin->call(QStringLiteral("ParlexDelUserRequestMessage"),
                             {{QStringLiteral("ids"), QJsonArray {id}}}),
                 0);
    } else {
        // The same request in both rows; only the session that sends it differs, and with it the
        // fate of the stream.
        Client &changer = change == QLatin1String("own here") ? asker : other;
        QCOMPARE(changer.call(QStringLiteral("ParlexModifyUserPasswordRequestMessage"),
                              {{QStringLiteral("old_pwd"), coded(operatorLikePassword())},
                               {QStringLiteral("pwd"), coded(renewed)}}),
                 0);
    }
    if (streamEnds) {
        // The media session is closed by the server and not by this client, so the test waits for
        // it and is then done.
        QTRY_VERIFY(!media.link->isOpen());
        return;
    }
    // The stream plays on: its session still answers for it.
    ZrpFrame reply;
    // An open link alone could be one the server has yet to close, so the session is asked for
    // something and must answer. The link is looked at once more after that.
    QCOMPARE(media.link->transact(
                     ZrpFrame::makeJson(
                             ZrpFrameKind::StreamControl, 0, 0,
                             QJsonObject {{QStringLiteral("op"), QStringLiteral("talkOpen")},
                                          {QStringLiteral("encoderType"), 1}}),
                     reply, 10000),
             0);
    QCOMPARE(reply.code, 0);
    QVERIFY(media.link->isOpen());
}

// The classes do not agree on how they name the record to delete: most take a bare id, one takes a
// list of records under "list". The id field of the row decides which form the test builds.
void TestServerRights::deletesDelete_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("idField");
    QTest::newRow("server") << QStringLiteral("ParlexDeleteServerRequestMessage")
                            << QStringLiteral("ParlexServer") << QStringLiteral("list");
    // Archive types are the person types' table.
    QTest::newRow("archive type") << QStringLiteral("ParlexDeleteArchiveTypeRequestMessage")
                                  << QStringLiteral("ParlexPersonType") << QStringLiteral("id");
    QTest::newRow("over-temperature reason")
            << QStringLiteral("ParlexDeleteOverTemperatureReasonRequestMessage")
            << QStringLiteral("ParlexOverTemperatureReason") << QStringLiteral("id");
    QTest::newRow("person type") << QStringLiteral("ParlexDeletePersonTypeRequestMessage")
                                 << QStringLiteral("ParlexPersonType") << QStringLiteral("id");
}

void TestServerRights::deletesDelete()
{
    QFETCH(QString, className);
    QFETCH(QString, kind);
    QFETCH(QString, idField);
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    QVERIFY(admin.ok());
    int id = 0;
    // The archive type is added first and then deleted, so this row takes nothing away from the
    // person types, whose table it shares and from which a later row deletes a seeded one.
    if (className == QLatin1String("ParlexDeleteArchiveTypeRequestMessage")) {
        QJsonObject added;
        QCOMPARE(admin.call(QStringLiteral("ParlexAddArchiveTypeRequestMessage"),
                            {{QStringLiteral("type_name"), QStringLiteral("Contractor")}}, &added),
                 0);
        id = added.value(QStringLiteral("id")).toInt();
    } else {
        // The record with the highest id. The delete is real, so the shared server has one record
        // less of this kind afterwards.
        const QList<QJsonObject> records = m_store->records(kind);
        QVERIFY(!records.isEmpty());
        id = records.last().value(QStringLiteral("id")).toInt();
    }
    // Confirms that the record is there, so its absence after the request is the work of the
    // request.
    QVERIFY(m_store->record(kind, id));
    QJsonObject request = defaultsOf(className);
    // With "list" the request holds [{"id": 7}] for id 7, otherwise the plain number 7.
    request.insert(idField,
                   idField == QLatin1String("list")
                           ? QJsonValue(QJsonArray {QJsonObject {{QStringLiteral("id"), id}}})
                           : QJsonValue(id));
    QCOMPARE(admin.call(className, request), 0);
    QVERIFY(!m_store->record(kind, id));
    // Deleting it again deletes nothing and says so.
    QCOMPARE(admin.call(className, request), int(ZRP_ERR_NO_DATA));
}

// Requests that cannot do what they ask for, each with the code that has to say so. An answer of 0
// would let the client believe that something was changed.
void TestServerRights::noSuccessWithoutWork_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("code");
    QTest::newRow("modify without a record")
            << QStringLiteral("ParlexModifyServerParamRequestMessage")
            << QJsonObject {{QStringLiteral("name"), QStringLiteral("x")}}
            << int(ZRP_ERR_UNKNOWN_MESSAGE);
    QTest::newRow("modify of a missing channel")
            << QStringLiteral("ParlexModifyChannelRequestMessage")
            << QJsonObject {{QStringLiteral("channel_id"), 99999},
                            {QStringLiteral("name"), QStringLiteral("x")}}
            << int(ZRP_ERR_NO_DATA);
    // Backups are made now: one of no kind is refused before any work starts.
    QTest::newRow("backup of no kind") << QStringLiteral("ParlexBackupDatabaseRequestMessage")
                                       << QJsonObject() << int(ZRP_ERR_INVALID_PARAM);
    QTest::newRow("unknown class") << QStringLiteral("ParlexFlyRequestMessage") << QJsonObject()
                                   << int(ZRP_ERR_UNKNOWN_MESSAGE);
    // The device is given under "device", as an empty object, while the request reads its devices
    // from "device_info", as the next row does. So there is nothing to add.
    QTest::newRow("add no device") << QStringLiteral("ParlexAddDeviceRequestMessage")
                                   << QJsonObject {{QStringLiteral("device"), QJsonObject()}}
                                   << int(ZRP_ERR_INVALID_PARAM);
    QTest::newRow("add a device without an address")
            << QStringLiteral("ParlexAddDeviceRequestMessage")
            << QJsonObject {{QStringLiteral("device_info"),
                             QJsonObject {
                                     {QStringLiteral("devices"),
                                      QJsonArray {QJsonObject {{QStringLiteral("device_name"),
                                                                QStringLiteral("No address")}}}}}}}
            << int(ZRP_ERR_INVALID_PARAM);
    QTest::newRow("modify of a missing record")
            << QStringLiteral("ParlexModifyOrgaRequestMessage")
            << QJsonObject {{QStringLiteral("orga"), QJsonObject {{QStringLiteral("id"), 4242}}}}
            << int(ZRP_ERR_NO_DATA);
    QTest::newRow("delete of nothing")
            << QStringLiteral("ParlexDelOrgaRequestMessage")
            << QJsonObject {{QStringLiteral("ids"), QJsonArray()}} << int(ZRP_ERR_INVALID_PARAM);
    // The first id exists and the second does not. The device that could be deleted must stay,
    // which the unchanged digest shows: a delete does the whole list or nothing.
    QTest::newRow("delete of a missing device")
            << QStringLiteral("ParlexDelDeviceRequestMessage")
            << QJsonObject {{QStringLiteral("ids"), QJsonArray {1, 99999}}} << int(ZRP_ERR_NO_DATA);
    QTest::newRow("delete of a missing user")
            << QStringLiteral("ParlexDelUserRequestMessage")
            << QJsonObject {{QStringLiteral("ids"), QJsonArray {99999}}} << int(ZRP_ERR_NO_DATA);
    // Organisation 2 exists, so the record is found; its name is sent as an array where a text
    // belongs. It must be refused and not stored in that shape.
    QTest::newRow("record of the wrong shape")
            << QStringLiteral("ParlexModifyOrgaRequestMessage")
            << QJsonObject {{QStringLiteral("orga"),
                             QJsonObject {{QStringLiteral("id"), 2},
                                          {QStringLiteral("group_name"), QJsonArray {1}}}}}
            << int(ZRP_ERR_INVALID_PARAM);
}

// Sent by the administrator, so no row can be refused for lack of rights before the server gets to
// the point in question.
void TestServerRights::noSuccessWithoutWork()
{
    QFETCH(QString, className);
    QFETCH(QJsonObject, body);
    QFETCH(int, code);
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    QVERIFY(admin.ok());
    QJsonObject request = defaultsOf(className);
    for (auto it = body.begin(); it != body.end(); ++it)
        request.insert(it.key(), it.value());
    // Each row expects a failure, so the store has to be the same before and after.
    const QByteArray before = m_store->digest();
    QCOMPARE(admin.call(className, request), code);
    QVERIFY(m_store->digest() == before);
}

// Clients send whole records in which most fields are at their defaults. The server must take
// those as not set: written as they are, they would wipe what is stored. The test does this once
// for an alarm and once for a device.
void TestServerRights::modifyKeepsWhatItDoesNotSet()
{
    QJsonObject before;
    QVERIFY(m_store->record(QStringLiteral("ParlexAlarmMessage"), 1, &before));
    Client op(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
              text(m_pd.operatorPassword()));
    QVERIFY(op.ok());
    // Sets the id, a status and a note, and leaves fields such as the uid and the time at their
    // defaults. The loop below expects those to keep their stored values.
    QJsonObject alarm = defaultsOf(QStringLiteral("ParlexAlarmMessage"));
    alarm.insert(QStringLiteral("id"), 1);
    alarm.insert(QStringLiteral("alarm_status"), 2);
    alarm.insert(QStringLiteral("alarm_note"), QStringLiteral("checked"));
    // A field the class does not have. The request must still succeed, but the field may not find
    // its way into the record.
    alarm.insert(QStringLiteral("no_such_field"), QStringLiteral("dropped"));
    QCOMPARE(op.call(QStringLiteral("ParlexSetAlarmMessageRequestMessage"),
                     {{QStringLiteral("list_alarm_message"), QJsonArray {alarm}}}),
             0);
    QJsonObject after;
    QVERIFY(m_store->record(QStringLiteral("ParlexAlarmMessage"), 1, &after));
    QCOMPARE(after.value(QStringLiteral("alarm_status")).toInt(), 2);
    QCOMPARE(after.value(QStringLiteral("alarm_note")).toString(), QStringLiteral("checked"));
    for (const char *kept : {"uid", "device_name", "alarm_time", "alarm_type_code", "rank_code"})
        QCOMPARE(after.value(QLatin1String(kept)), before.value(QLatin1String(kept)));
    QVERIFY(!after.contains(QStringLiteral("no_such_field")));

    // The operator renames a device of its role: its uid and password stay.
    QJsonObject device;
    QVERIFY(m_store->record(QStringLiteral("ParlexDevice"), 1, &device));
    // Sent from the defaults and not from the stored record, so the address and uid go out unset.
    // Both must be the same in the store afterwards, while the name has changed.
    QJsonObject sent = defaultsOf(QStringLiteral("ParlexDevice"));
    sent.insert(QStringLiteral("id"), 1);
    sent.insert(QStringLiteral("device_name"), QStringLiteral("Gate"));
    QCOMPARE(op.call(QStringLiteral("ParlexModifyDeviceRequestMessage"),
                     {{QStringLiteral("device"), sent}}),
             0);
    QJsonObject renamed;
    QVERIFY(m_store->record(QStringLiteral("ParlexDevice"), 1, &renamed));
    QCOMPARE(renamed.value(QStringLiteral("device_name")).toString(), QStringLiteral("Gate"));
    QCOMPARE(renamed.value(QStringLiteral("device_uid")),
             device.value(QStringLiteral("device_uid")));
    QCOMPARE(renamed.value(QStringLiteral("device_ip")), device.value(QStringLiteral("device_ip")));
}

// A batch is written as a whole or not at all. In both requests the missing record stands between
// good ones, so a server that wrote as it went along would already have changed something when it
// met the bad one.
void TestServerRights::batchFailingInItsMiddleWritesNothing()
{
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    QVERIFY(admin.ok());
    auto alarm = [](int id) {
        QJsonObject a = defaultsOf(QStringLiteral("ParlexAlarmMessage"));
        a.insert(QStringLiteral("id"), id);
        // A visible change, so that a written record would alter the digest. Without it the alarm
        // would be at its defaults, which a modify leaves alone, and a half-done batch might go
        // unnoticed.
        a.insert(QStringLiteral("alarm_note"), QStringLiteral("batch"));
        return a;
    };
    const QByteArray before = m_store->digest();
    // Alarms 2 and 4 come before the missing 99999 and must not keep the note; alarm 5 comes after
    // it.
    QCOMPARE(admin.call(QStringLiteral("ParlexSetAlarmMessageRequestMessage"),
                        {{QStringLiteral("list_alarm_message"),
                          QJsonArray {alarm(2), alarm(4), alarm(99999), alarm(5)}}}),
             int(ZRP_ERR_NO_DATA));
    QVERIFY(m_store->digest() == before);
    QCOMPARE(admin.call(QStringLiteral("ParlexDelOrgaRequestMessage"),
                        {{QStringLiteral("ids"), QJsonArray {9, 4242, 10}}}),
             int(ZRP_ERR_NO_DATA));
    QVERIFY(m_store->digest() == before);
}

// The server pushes alarms to all sessions logged in, but each gets those of its role's channels.
// The administrator's log shows that all four were really sent, which is needed to read anything
// into what is missing from the operator's.
void TestServerRights::operatorReceivesOnlyItsAlarms()
{
    Client admin(m_pd.host(), m_pd.centralPort(), text(m_pd.adminUser()),
                 text(m_pd.adminPassword()));
    Client op(m_pd.host(), m_pd.centralPort(), text(m_pd.operatorUser()),
              text(m_pd.operatorPassword()));
    QVERIFY(admin.ok() && op.ok());
    NotifyLog adminLog, opLog;
    // Both handlers are in place before the first push, so neither list can lack an alarm that
    // came too early.
    adminLog.attach(admin);
    opLog.attach(op);
    // Channels inside and outside the role take turns. If the alarm of kOutside reached the
    // operator, it would stand between the two expected ones and the lists would differ.
    const QStringList sent {kInside, kOutside, kInside2, QStringLiteral("KT0000000005_001")};
    for (const QString &uid : sent) {
        QJsonObject info = defaultsOf(QStringLiteral("ParlexAlarmInfo"));
        info.insert(QStringLiteral("uid"), uid);
        QVERIFY(m_pd.push(QStringLiteral("ParlexAlarmNotifyMessage"),
                          {{QStringLiteral("parlex_alarm_info"), info}}));
    }
    // Waits for the number first and then compares the order, so a wrong order is reported as such
    // and not as a time-out.
    QTRY_COMPARE(adminLog.uids().size(), sent.size());
    QCOMPARE(adminLog.uids(), sent);
    QTRY_COMPARE(opLog.uids(), (QStringList {kInside, kInside2}));
}

// Runs with a QCoreApplication and needs no display. The pictures are made with QImage, which
// works without a GUI application.
QTEST_GUILESS_MAIN(TestServerRights)
#include "tst_serverrights.moc"
