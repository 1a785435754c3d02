// The link to platformd as an attacker sees it: TLS only, the server's certificate checked,
// SCRAM login with keys that do not log in when copied, lockout, time-outs, frame caps,
// owner-only files and generated initial passwords.
#include "platform/parlex/generated/ParlexAll.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpSdk.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/RawLink.h"
#include "tests/common/TestTimeScale.h"

#include <atomic>
#include <sys/stat.h>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>

namespace {

using namespace raw_link;

// Gives only the nine permission bits; the mask drops the file type, so a regular file of 0100600
// comes back as 0600. A path that cannot be read gives -1, which equals no mode, so a comparison
// with 0600 or 0700 fails.
int modeOf(const QString &path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

/// A SCRAM login done by hand with a given salted password on an open connection: what
/// someone holding a copy of the database could try. Returns the code of the proof's answer.
int scramLogin(QSslSocket &s, const QByteArray &user, const QByteArray &salted)
{
    // The callback ignores both of its arguments and hands back the given bytes, so the proof is
    // built from them whatever they are and no password is involved.
    return scramLoginWith(s, user, [&salted](const QByteArray &, int) { return salted; });
}

// The same on a connection of its own. It returns -1 when TLS does not come up, before any login
// was tried.
int scramWithSalted(int port, const QByteArray &user, const QByteArray &salted)
{
    QSslSocket s;
    return connectTls(s, port) ? scramLogin(s, user, salted) : -1;
}

/// Relays one TCP connection at a time to a target port and keeps every byte both ways.
class Sniffer : public QThread
{
public:
    explicit Sniffer(int target)
        : m_target(target)
    {
    }
    // Stays 0 until run() is listening, so callers wait for a positive value before they connect.
    int port() const { return m_port.loadAcquire(); }
    // May be called while the relay runs. The copy is made under the lock, and later traffic does
    // not change it.
    QByteArray captured()
    {
        QMutexLocker l(&m_mutex);
        return m_bytes;
    }

protected:
    void run() override
    {
        // The server and its sockets are made here and not in the constructor, because Qt sockets
        // belong to the thread that creates them. There is no event loop in this thread; the
        // waitFor calls below drive all the I/O.
        QTcpServer server;
        // No port is given, so the system picks a free one, which is published on the next line.
        server.listen(QHostAddress::LocalHost);
        m_port.storeRelease(server.serverPort());
        QList<QPair<QTcpSocket *, QTcpSocket *>> pairs;
        while (!isInterruptionRequested()) {
            // A short wait, so that open connections get their turn even when no new one arrives.
            if (server.waitForNewConnection(10)) {
                QTcpSocket *in = server.nextPendingConnection();
                // A child of the server, as the accepted socket is too: both are deleted, and so
                // closed, when run() returns.
                auto *out = new QTcpSocket(&server);
                out->connectToHost(QStringLiteral("127.0.0.1"), quint16(m_target));
                out->waitForConnected(5000);
                pairs << qMakePair(in, out);
            }
            for (auto &p : pairs) {
                // Direction 0 carries client to target, direction 1 the target's answers back.
                for (int dir = 0; dir < 2; ++dir) {
                    QTcpSocket *from = dir ? p.second : p.first;
                    QTcpSocket *to = dir ? p.first : p.second;
                    // The result does not matter: the wait gives the socket a chance to take in
                    // data, and an empty read is skipped below.
                    from->waitForReadyRead(1);
                    const QByteArray b = from->readAll();
                    if (b.isEmpty())
                        continue;
                    {
                        // Held only for the append, so captured() does not wait for the
                        // forwarding.
                        QMutexLocker l(&m_mutex);
                        m_bytes += b;
                    }
                    to->write(b);
                    // Pushes the bytes out now, since no event loop would do it later.
                    to->flush();
                }
            }
        }
    }

private:
    int m_target;
    QAtomicInt m_port {0};
    // Guards m_bytes, which the relay thread appends to and the test's thread reads.
    QMutex m_mutex;
    // Both directions in one buffer, in the order in which the chunks were read.
    QByteArray m_bytes;
};

} // namespace

// Most tests share the server in m_pd, which initTestCase() starts once. Tests that need other
// settings, or that would disturb the rest, start a local PlatformdFixture. Qt Test calls init()
// before every test and every data row, so the trust setting is fresh each time.
class TestPlatformLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void plainClientGetsNothingReadable();
    void nothingSecretCrossesTheWire();
    void serverCertificateChecked_data();
    void serverCertificateChecked();
    void storedKeysDoNotLogIn();
    void preLoginFramesAreSmall();
    void filesAreOwnerOnly();
    void lockoutDelaysFurtherAttempts();
    void idleUnauthenticatedConnectionClosed();
    void missingPasswordIsGenerated();
    void olderKeysAreConvertedAndStrengthened();
    void secretsAreSealedAtRest();
    void uploadQuotaPerUser();
    void clientThatDoesNotReadIsClosed();

private:
    PlatformdFixture m_pd;
};

void TestPlatformLink::initTestCase()
{
    PlatformdFixture::setUnboundLoginAllowed(true); // the logins by hand cannot bind
    ::umask(022); // the server makes its files owner-only whatever it inherits
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    PlatformClient::initSdk();
}

void TestPlatformLink::init()
{
    QVERIFY(m_pd.trustCertificate()); // tests with a server of their own change the trust
}

void TestPlatformLink::plainClientGetsNothingReadable()
{
    // A client that speaks the protocol without TLS gets no greeting and no answer, only the
    // end of the connection.
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_pd.centralPort()));
    QVERIFY(s.waitForConnected(5000));
    // A login frame and a request, sent without waiting for any answer, so that a server which
    // read plain frames would have something to reply to.
    s.write(frameBytes(0x02, 1, R"({"scram":"n,,n=admin,r=abc"})"));
    s.write(frameBytes(0x10, 2, R"({"class":"ParlexGetOrgaRequestMessage","body":{}})"));
    QByteArray got;
    QElapsedTimer t;
    t.start();
    // Ends when the server closes the connection, or after five seconds; the state check below
    // tells the two apart.
    while (s.state() == QAbstractSocket::ConnectedState && t.elapsed() < 5000) {
        s.waitForReadyRead(50);
        got += s.readAll();
    }
    // Picks up bytes that arrived together with the close.
    got += s.readAll();
    QCOMPARE(s.state(), QAbstractSocket::UnconnectedState);
    // Some bytes may come back, such as a TLS alert. What must not appear are words that a
    // readable greeting, login answer or response would hold.
    QVERIFY2(!got.contains("role") && !got.contains("scram") && !got.contains("Parlex"),
             got.toHex().constData());
}

void TestPlatformLink::nothingSecretCrossesTheWire()
{
    Sniffer sniffer(m_pd.centralPort());
    sniffer.start();
    // The relay's port is 0 until its thread listens, and the login below needs the real one.
    QTRY_VERIFY(sniffer.port() > 0);
    {
        // Connects to the relay's port instead of the server's, so the whole session passes
        // through it. The block destroys the login while the relay still runs.
        Login admin(sniffer.port(), m_pd.adminUser(), m_pd.adminPassword());
        QCOMPARE(admin.code, 0);
        ParlexUser u;
        // The SDK takes names and passwords already passed through ZRP_TransEncrypt. That form
        // must not be readable on the wire either, so the list below holds both it and the plain
        // password.
        u.set_user_name(ZRP_TransEncrypt("wiretap"));
        u.set_user_pwd(ZRP_TransEncrypt("Secret_Wire_Pass"));
        u.set_group_id(1);
        u.set_role_id(3);
        ParlexAddUserRequestMessage add;
        add.setUser(u);
        ParlexAddUserResponseMessage added;
        QCOMPARE(ZRP_AddUser(admin.handle, &add, &added), 0);
        QCOMPARE(getOrgas(admin.handle), 0);
    }
    sniffer.requestInterruption();
    // The thread sees the request at its next round; after the wait nothing more is added to the
    // capture.
    sniffer.wait();
    const QByteArray wire = sniffer.captured();
    // Without this, an empty capture would pass the search for secrets.
    QVERIFY(wire.size() > 1000);
    const QList<QByteArray> secrets {
            QByteArray::fromStdString(m_pd.adminPassword()),
            "admin",
            "n=admin",
            "Parlex",
            QByteArray::fromStdString(ZRP_TransEncrypt("Secret_Wire_Pass")),
            "Secret_Wire_Pass"};
    for (const QByteArray &secret : secrets)
        QVERIFY2(!wire.contains(secret), secret.constData());
}

void TestPlatformLink::serverCertificateChecked_data()
{
    QTest::addColumn<QString>("known"); // content of the file of known servers, or a pin
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<int>("code");
    QTest::newRow("expected certificate") << QString() << true << 0;
    // As long as a real fingerprint but not the server's, so the refusal comes from the comparison
    // and not from a malformed value.
    QTest::newRow("other fingerprint expected")
            << QString(64, QLatin1Char('a')) << true << int(ZRP_ERR_SERVER_IDENTITY);
    QTest::newRow("first use") << QString() << false << 0;
    QTest::newRow("changed since first use")
            << QString(64, QLatin1Char('b')) << false << int(ZRP_ERR_SERVER_IDENTITY);
    // The placeholder is replaced by the server's real fingerprint in the test itself.
    QTest::newRow("same as first use") << QStringLiteral("<fingerprint>") << false << 0;
}

void TestPlatformLink::serverCertificateChecked()
{
    QFETCH(QString, known);
    QFETCH(bool, pinned);
    QFETCH(int, code);
    QTemporaryDir dir;
    // The directory is new for each row, so this file exists only if the row writes it or the SDK
    // creates it.
    const QString file = dir.filePath(QStringLiteral("known_servers"));
    const QString fp = QString::fromLatin1(m_pd.certificateFingerprint());
    QCOMPARE(fp.size(), 64);
    known.replace(QStringLiteral("<fingerprint>"), fp);
    // A pin is either the certificate's path or a bare fingerprint; the same argument takes both.
    if (pinned) {
        QCOMPARE(ZRP_SetServerTrust(known.isEmpty() ? m_pd.certificatePath().toStdString()
                                                    : known.toStdString(),
                                    file.toStdString()),
                 0);
    } else {
        if (!known.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("127.0.0.1:%1 %2\n")
                            .arg(m_pd.centralPort())
                            .arg(known)
                            .toLatin1());
        }
        // With no pin, the file of known servers alone decides.
        QCOMPARE(ZRP_SetServerTrust("", file.toStdString()), 0);
    }
    Login admin(m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, code);
    // Only accepted logins without a pin are checked here: the file must hold the real
    // fingerprint, whether the SDK just added it or it was there before.
    if (!pinned && code == 0) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(f.readAll().contains(fp.toLatin1()), "the first-use fingerprint is remembered");
        if (known.isEmpty())
            QCOMPARE(modeOf(file), 0600); // made by the SDK
    }
    // A certificate path that does not exist is refused when the trust is set, not at the next
    // login. init() puts the fixture's trust back before the next row.
    QCOMPARE(ZRP_SetServerTrust(dir.filePath(QStringLiteral("missing.pem")).toStdString(), ""),
             int(ZRP_ERR_INVALID_PARAM));
}

void TestPlatformLink::storedKeysDoNotLogIn()
{
    QByteArray salt, storedKey, serverKey;
    int iterations = 0;
    {
        // The block makes the query and the connection go away before removeDatabase(), which must
        // not be called while either still exists. The other database accesses here are arranged
        // the same way.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "copy");
        db.setDatabaseName(QDir(m_pd.dataDir()).filePath(QStringLiteral("platform.db")));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT salt, pkey, skey, iterations FROM accounts WHERE "
                                      "realm = 'central' AND name = 'admin'")));
        QVERIFY(q.next());
        salt = q.value(0).toByteArray();
        storedKey = q.value(1).toByteArray();
        serverKey = q.value(2).toByteArray();
        iterations = q.value(3).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));
    QVERIFY(iterations >= 100000);
    // Derived from the known password with the salt and count of the stored row, so it is exactly
    // what a genuine client would compute.
    const QByteArray salted = ZrpAuth::saltedPassword(
            QByteArray::fromStdString(m_pd.adminPassword()), salt, iterations);
    QVERIFY2(storedKey != salted && serverKey != salted, "the salted password is not stored");
    // The hand-made client logs in with the real salted password ...
    QCOMPARE(scramWithSalted(m_pd.centralPort(), "admin", salted), 0);
    // ... and not with anything copied from the database.
    for (const QByteArray &copied : {storedKey, serverKey})
        QCOMPARE(scramWithSalted(m_pd.centralPort(), "admin", copied), int(ZRP_ERR_PASSWORD));
    // The same bytes tried as a password through the SDK, raw and as hex text.
    for (const QByteArray &copied : {storedKey, serverKey}) {
        Login l(m_pd.centralPort(), "admin", copied.toStdString());
        QCOMPARE(l.code, int(ZRP_ERR_PASSWORD));
        Login hex(m_pd.centralPort(), "admin", copied.toHex().toStdString());
        QCOMPARE(hex.code, int(ZRP_ERR_PASSWORD));
    }
}

void TestPlatformLink::preLoginFramesAreSmall()
{
    // Announcing a large frame before the login ends the connection at once; nothing waits for
    // its bytes. Logged-in clients are not affected.
    QSslSocket s;
    QVERIFY(connectTls(s, m_pd.centralPort()));
    // The server speaks first: its greeting has to arrive before anything is sent, which also
    // shows that TLS is up.
    QCOMPARE(readFrame(s).kind, 0x01);
    // A frame header by hand: four bytes of length in big-endian order, then the kind, the rest
    // left at zero.
    QByteArray header(13, '\0');
    // 16 MiB is 0x01000000, so the length bytes are 01 00 00 00.
    qToBigEndian<quint32>(quint32(16 * 1024 * 1024), reinterpret_cast<uchar *>(header.data()));
    header[4] = char(0x02);
    // Only 1000 of the announced bytes follow, so a server that waited for the whole frame would
    // still be waiting when closedSoon() gives up.
    s.write(header + QByteArray(1000, 'x'));
    QVERIFY(closedSoon(s));
    Login admin(m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, 0);
    QCOMPARE(getOrgas(admin.handle), 0);
}

void TestPlatformLink::filesAreOwnerOnly()
{
    const QString data = m_pd.dataDir();
    // Checked on its own, because the iterator below lists what is inside the directory but not
    // the directory itself.
    QCOMPARE(modeOf(data), 0700);
    for (const char *name : {"platform.db", "server.key", "server.crt", "secret.key",
                             "control.token", "platformd.ini"})
        QVERIFY2(QFile::exists(QDir(data).filePath(QLatin1String(name))), name);
    // Hidden entries and subdirectories are included, so a dot file with wider rights fails the
    // test too.
    QDirIterator it(data, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        it.next();
        if (it.fileName() == QLatin1String("known_servers"))
            continue; // the SDK's, written by the test
        struct stat st
        {
        };
        QCOMPARE(::stat(QFile::encodeName(it.filePath()).constData(), &st), 0);
        const int mode = int(st.st_mode & 0777);
        // Directories need the execute bit to be entered, hence 0700 for them and 0600 for the
        // rest. The message prints the mode in octal: a file open to other readers shows as 644.
        QVERIFY2(mode == (it.fileInfo().isDir() ? 0700 : 0600),
                 qPrintable(QStringLiteral("%1 has mode %2").arg(it.filePath()).arg(mode, 0, 8)));
        ++files;
    }
    // Directories count as well. The minimum keeps a walk over a nearly empty tree from passing.
    QVERIFY(files > 10);
}

void TestPlatformLink::lockoutDelaysFurtherAttempts()
{
    // A server of its own, since the lockout also covers the address, and all tests connect from
    // the same one.
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    // The first delay is short so that the test can wait it out, yet long enough for the two
    // refused logins below to fall inside it.
    o.settings.insert(QStringLiteral("Server/LockoutDelayMs"), QStringLiteral("400"));
    o.settings.insert(QStringLiteral("Server/LockoutMaxDelayMs"), QStringLiteral("60000"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    // All five attempts are still answered as wrong passwords; only the one after them meets the
    // block.
    for (int i = 0; i < 5; ++i) {
        Login wrong(pd.centralPort(), pd.adminUser(), "not-it");
        QCOMPARE(wrong.code, int(ZRP_ERR_PASSWORD));
    }
    // Blocked: even the right password is refused, for the user and from that address.
    Login blocked(pd.centralPort(), pd.adminUser(), pd.adminPassword());
    QCOMPARE(blocked.code, int(ZRP_ERR_USER_LOCKED));
    // This user has made no mistake, so the refusal can only come from the address.
    Login other(pd.centralPort(), pd.operatorUser(), pd.operatorPassword());
    QCOMPARE(other.code, int(ZRP_ERR_USER_LOCKED));
    // Once the delay is over the right password works and clears the count.
    QTRY_VERIFY_WITH_TIMEOUT(Login(pd.centralPort(), pd.adminUser(), pd.adminPassword()).code == 0,
                             10000);
    // Shows that the successful login reset the count: if the five earlier failures still counted,
    // this one would start a new block and the right password after it would be refused.
    Login again(pd.centralPort(), pd.adminUser(), "not-it");
    QCOMPARE(again.code, int(ZRP_ERR_PASSWORD));
    Login fine(pd.centralPort(), pd.adminUser(), pd.adminPassword());
    QCOMPARE(fine.code, 0);
}

void TestPlatformLink::idleUnauthenticatedConnectionClosed()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    // Short, and long enough for a login to finish in it (a sanitizer build's is slow).
    o.settings.insert(QStringLiteral("Server/LoginTimeoutMs"),
                      QString::number(test_time::scaledMs(500)));
    // The seven idle connections below, one with TLS and six without, go well over this cap of
    // four.
    o.settings.insert(QStringLiteral("Server/MaxPendingLogins"), QStringLiteral("4"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    // Logged in before the idle connections are opened and silent while they time out, so its
    // request at the end shows that the login time-out does not touch it.
    Login admin(pd.centralPort(), pd.adminUser(), pd.adminPassword());
    QCOMPARE(admin.code, 0);
    // Connections that never log in: one past TLS, one that never starts TLS, and enough to
    // fill the cap of unauthenticated connections.
    QSslSocket tls;
    QVERIFY(connectTls(tls, pd.centralPort()));
    QCOMPARE(readFrame(tls).kind, 0x01);
    // Held by pointer because a QTcpSocket can be neither copied nor moved.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 6; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QStringLiteral("127.0.0.1"), quint16(pd.centralPort()));
        QVERIFY(idle.back()->waitForConnected(5000));
    }
    {
        // A full cap of waiting connections does not keep a new client out.
        Login during(pd.centralPort(), pd.operatorUser(), pd.operatorPassword());
        QCOMPARE(during.code, 0);
    }
    QVERIFY(closedSoon(tls));
    for (auto &s : idle)
        QVERIFY(closedSoon(*s));
    // The logged-in client is still served, and new clients log in again.
    QCOMPARE(getOrgas(admin.handle), 0);
    // The cap must be free again once the idle connections are gone.
    Login later(pd.centralPort(), pd.operatorUser(), pd.operatorPassword());
    QCOMPARE(later.code, 0);
}

void TestPlatformLink::missingPasswordIsGenerated()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Seed/AdminPassword"), QString());
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    const QString file = QDir(pd.dataDir()).filePath(QStringLiteral("initial-passwords"));
    QVERIFY(QFile::exists(file));
    QCOMPARE(modeOf(file), 0600);
    // The login further down proves that this is the password really in force.
    const std::string password = pd.adminPassword();
    QVERIFY(password.size() >= 16);
    QFile ini(QDir(pd.dataDir()).filePath(QStringLiteral("platformd.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY2(!ini.readAll().contains(QByteArray::fromStdString(password)),
             "the generated password is not kept in the settings");
    Login admin(pd.centralPort(), pd.adminUser(), password);
    QCOMPARE(admin.code, 0);
    // The operator's password was not touched by the setting, so that account works as usual.
    Login op(pd.centralPort(), pd.operatorUser(), pd.operatorPassword());
    QCOMPARE(op.code, 0);
}

void TestPlatformLink::olderKeysAreConvertedAndStrengthened()
{
    // An account as the earlier login stored it: the salted password itself, 4096 iterations.
    // Starting the server converts it so the copied row no longer logs in, the next login with the
    // password replaces it with keys of the current iteration count, and a crash's upload
    // temporary is gone.
    PlatformdFixture pd;
    // The first run creates the database and its tables. The server is then stopped, so that the
    // old row can be written while nothing else uses the file.
    QVERIFY2(pd.start(), qPrintable(pd.errorString()));
    pd.stop();
    const QByteArray salt = ZrpAuth::randomBytes(16);
    const QByteArray legacy = ZrpAuth::saltedPassword("old-timer-pass", salt, 4096);
    const QString db = QDir(pd.dataDir()).filePath(QStringLiteral("platform.db"));
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "legacy");
        c.setDatabaseName(db);
        QVERIFY(c.open());
        QSqlQuery q(c);
        // The old form of a row: pkey holds the salted password itself, and skey is NULL.
        q.prepare(QStringLiteral("INSERT INTO accounts (realm, user_id, name, salt, pkey, skey, "
                                 "iterations, locked) VALUES ('central', 77, 'veteran', ?, ?, "
                                 "NULL, 4096, 0)"));
        q.addBindValue(salt);
        q.addBindValue(legacy);
        QVERIFY(q.exec());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("legacy"));
    // Stands for an upload cut off by a crash: a leftover beside the finished files, written while
    // the server is down.
    const QString temporary =
            QDir(pd.filesDir()).filePath(QStringLiteral("faces/x.png.upload-3-1"));
    {
        QFile f(temporary);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("half an upload");
    }
    QVERIFY2(pd.restart(), qPrintable(pd.errorString()));
    QVERIFY2(!QFile::exists(temporary), "upload temporaries are removed at start");
    // Reads the account's key and count through a new connection on each call, so it sees what the
    // server has committed by then. False means that the database did not open or the row was not
    // found.
    auto stored = [&db](QByteArray &key, int &iterations) {
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "check");
            c.setDatabaseName(db);
            if (!c.open())
                return false;
            QSqlQuery q(c);
            if (!q.exec(QStringLiteral("SELECT pkey, iterations FROM accounts WHERE name = "
                                       "'veteran'")) ||
                !q.next())
                return false;
            key = q.value(0).toByteArray();
            iterations = q.value(1).toInt();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return true;
    };
    QByteArray key;
    int iterations = 0;
    QVERIFY(stored(key, iterations));
    // The count cannot rise at start: keys with more iterations have to be derived from the
    // password, which the server does not have until the user logs in.
    QCOMPARE(iterations, 4096);
    QVERIFY(key != legacy);
    QCOMPARE(scramWithSalted(pd.centralPort(), "veteran", key), int(ZRP_ERR_PASSWORD));
    {
        Login first(pd.centralPort(), "veteran", "old-timer-pass");
        QCOMPARE(first.code, 0);
    }
    // Kept aside because the next call overwrites key, and the converted value must be gone from
    // the disk as well.
    const QByteArray converted = key;
    QVERIFY(stored(key, iterations));
    QVERIFY(iterations >= 100000);
    // Neither the old key nor its conversion stays anywhere in the database's files.
    QByteArray disk;
    // Recent changes may sit only in the write-ahead log, and old content can linger in either
    // file, so both are searched. A file that cannot be opened is skipped.
    for (const char *name : {"platform.db", "platform.db-wal"}) {
        QFile f(QDir(pd.dataDir()).filePath(QLatin1String(name)));
        if (f.open(QIODevice::ReadOnly))
            disk += f.readAll();
    }
    // Shows that keys are found by this search at all, which gives the two negative checks below
    // their meaning.
    QVERIFY(disk.contains(key));
    QVERIFY2(!disk.contains(legacy) && !disk.contains(converted), "old keys are gone");
    Login second(pd.centralPort(), "veteran", "old-timer-pass");
    QCOMPARE(second.code, 0);
    // A mere beginning of the right password must fail after the upgrade.
    Login wrong(pd.centralPort(), "veteran", "old-timer");
    QCOMPARE(wrong.code, int(ZRP_ERR_PASSWORD));
}

void TestPlatformLink::secretsAreSealedAtRest()
{
    Login admin(m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, 0);
    ParlexDevice d;
    d.set_device_name("Vault camera");
    d.set_device_ip("10.77.0.1");
    d.set_device_port(8000);
    d.set_device_type_id(1);
    d.set_input_number(1);
    d.set_group_id(3);
    d.set_device_authname("vault");
    d.set_device_authpassword("Device-Secret-417");
    ParlexAddDeviceRequestMessage add;
    add.deviceInfo().addDevice(d);
    ParlexAddDeviceResponseMessage resp;
    QCOMPARE(ZRP_AddDevice(admin.handle, &add, &resp), 0);
    // The response gives the new device's id by its address; a positive id means that it was
    // stored.
    QVERIFY(resp.getID("10.77.0.1") > 0);
    QByteArray disk;
    for (const char *name : {"platform.db", "platform.db-wal"}) {
        QFile f(QDir(m_pd.dataDir()).filePath(QLatin1String(name)));
        if (f.open(QIODevice::ReadOnly))
            disk += f.readAll();
    }
    // The name is stored as plain text. Finding it proves that the new row is in the bytes
    // searched, so the absence of the password says something.
    QVERIFY(disk.contains("Vault camera"));
    QVERIFY(disk.contains("sealed:"));
    // Besides the device's password, the analysis and admin passwords must not appear in clear
    // either.
    for (const std::string &secret :
         {std::string("Device-Secret-417"), m_pd.analysisPassword(), m_pd.adminPassword()})
        QVERIFY2(!disk.contains(QByteArray::fromStdString(secret)), secret.c_str());
}

void TestPlatformLink::uploadQuotaPerUser()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    // With files of 600 bytes the first upload fits into 1000, and a second would bring the user
    // to 1200.
    o.settings.insert(QStringLiteral("Files/UserQuotaBytes"), QStringLiteral("1000"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("six-hundred.bin"));
    {
        QFile f(local);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(600, 'q'));
    }
    // Static, so that the callback can reach it without a capture and still convert to a plain
    // function pointer. Atomic, because the callback may run on another thread than the test.
    static std::atomic<int> stored {0};
    // A static keeps its value between calls, so it is set back here.
    stored = 0;
    auto onFile = [](long, long, ZRPFileTransferState state, long long, void *) {
        if (state == ZRP_FILE_TRANSFER_DONE)
            ++stored;
        return 0;
    };
    Login op(pd.centralPort(), pd.operatorUser(), pd.operatorPassword());
    QCOMPARE(op.code, 0);
    long transfer = 0;
    QCOMPARE(ZRP_uploadFileOpen(op.handle, local.toStdString(), "register/quota/one.bin", onFile,
                                nullptr, &transfer),
             0);
    // The first file has to be complete before the second is tried, so that its 600 bytes are
    // already counted.
    QTRY_COMPARE(stored.load(), 1);
    ZRP_uploadFileClose(transfer);
    // The refusal comes when the upload is opened, before any content is sent.
    QCOMPARE(ZRP_uploadFileOpen(op.handle, local.toStdString(), "register/quota/two.bin", onFile,
                                nullptr, &transfer),
             int(ZRP_ERR_INVALID_PARAM));
    // Another user has a quota of their own.
    Login admin(pd.centralPort(), pd.adminUser(), pd.adminPassword());
    QCOMPARE(admin.code, 0);
    QCOMPARE(ZRP_uploadFileOpen(admin.handle, local.toStdString(), "register/quota/three.bin",
                                onFile, nullptr, &transfer),
             0);
    // The counter was not reset, so two means one finished upload for each user.
    QTRY_COMPARE(stored.load(), 2);
    ZRP_uploadFileClose(transfer);
}

void TestPlatformLink::clientThatDoesNotReadIsClosed()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    // 256 KiB of unsent answers, small enough to be reached soon by the flood of requests below.
    o.settings.insert(QStringLiteral("Server/MaxQueuedBytes"), QStringLiteral("262144"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    Login admin(pd.centralPort(), pd.adminUser(), pd.adminPassword());
    QCOMPARE(admin.code, 0);
    QByteArray salt;
    int iterations = 0;
    {
        // The hand-made client needs the salted password: from the salt the server hands out.
        QSslSocket probe;
        QVERIFY(connectTls(probe, pd.centralPort()));
        QCOMPARE(readFrame(probe).kind, 0x01);
        // Starts a login only to get the server's first answer and never finishes it; the
        // connection closes at the end of the block.
        probe.write(frameBytes(0x02, 1, R"({"scram":"n,,n=admin,r=probe"})"));
        const QMap<char, QByteArray> a = ZrpAuth::parse(
                readFrame(probe).json().value(QStringLiteral("scram")).toString().toLatin1());
        // In that answer "s" is the salt in base64 and "i" the iteration count.
        salt = QByteArray::fromBase64(a.value('s'));
        iterations = a.value('i').toInt();
    }
    QSslSocket deaf;
    QVERIFY(connectTls(deaf, pd.centralPort()));
    QCOMPARE(scramLogin(deaf, "admin",
                        ZrpAuth::saltedPassword(QByteArray::fromStdString(pd.adminPassword()), salt,
                                                iterations)),
             0);
    // Set after the login. Once the socket holds this much it takes no more from the system, the
    // TCP buffers fill up, and further answers pile up in the server's queue.
    deaf.setReadBufferSize(4096); // reads no further than this
    // Built once and sent again and again with the same number, since nobody matches the answers
    // to the requests.
    const QByteArray ask = frameBytes(
            0x10, 9,
            R"({"class":"ParlexGetDeviceRequestMessage","body":{"page_number":1,"page_size":1000,)"
            R"("device_type":-1,"state":-1}})");
    // The SDK's session aside.
    auto deafSessions = [&pd] { return pd.sessionCount(true) - 1; };
    // The session has to be counted first, or the zero at the end would prove nothing.
    QCOMPARE(deafSessions(), 1);
    // At most 2000 requests, at least 5 ms apart, so roughly ten seconds or more before the test
    // gives up; it stops as soon as the server drops the session.
    for (int i = 0; i < 2000 && deafSessions() == 1; ++i) {
        deaf.write(ask);
        deaf.flush();
        // Runs the event loop, which lets the socket send, and gives the server time to answer.
        QTest::qWait(5);
    }
    QCOMPARE(deafSessions(), 0);
    QCOMPARE(getOrgas(admin.handle), 0); // others are served on
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPlatformLink)
#include "tst_platformlink.moc"
