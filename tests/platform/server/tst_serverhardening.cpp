// platformd against clients at several addresses of the loopback net: failed logins lock what
// they can aim at and nothing else, the addresses an account knows follow the account and not
// its name, long names are refused before they are kept, waiting connections are closed by
// address and not by age while a room full of operators behind one address logs in at once,
// one account's sessions and half-sent frames are capped, uploads replace files whole, and a
// server started on a full disk serves what it holds and stores nothing.
#include "platform/parlex/generated/ParlexAll.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpTypes.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/RawLink.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <sys/mount.h>
#include <thread>
#include <vector>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>
#include <QtTest>

namespace {

using namespace raw_link;

/// One login by hand from an address; its result code.
int loginFrom(int port, const QString &from, const QByteArray &user,
              const std::function<QByteArray(const QByteArray &, int)> &salted)
{
    // Each call opens a connection of its own, closed when s goes out of scope, so only what the
    // server remembers links one call to the next. The -1 for a failed TLS connection is not 0, so
    // it cannot pass for a login that worked.
    QSslSocket s;
    if (!connectTlsFrom(s, port, from))
        return -1;
    return scramLoginWith(s, user, salted);
}

/// A server whose lockout delays outlast a test (a minute, doubling up to ten).
PlatformdFixture::Options longLockouts()
{
    // With a minute as the first delay, an address refused in a test stays refused while its next
    // steps run, and a login that waited a lock out would be far over the 8 seconds
    // lockoutKeyedByAccountAndAddress allows.
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Server/LockoutDelayMs"), QStringLiteral("60000"));
    o.settings.insert(QStringLiteral("Server/LockoutMaxDelayMs"), QStringLiteral("600000"));
    return o;
}

// loopback(1, 20) is 127.0.1.20. On Linux the whole 127 net is local, so a socket can bind to such
// an address without any set-up and the server sees a separate client address. Both numbers have
// to stay within 0 to 255.
QString loopback(int a, int b)
{
    return QStringLiteral("127.0.%1.%2").arg(a).arg(b);
}

/// Copies a folder's files and folders into another (existing) one.
bool copyTree(const QString &from, const QString &to)
{
    // Without QDir::Hidden dot files would be left behind. The iterator returns a folder before
    // what lies in it, so mkpath has made the target folder by the time its files are copied.
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    bool ok = true;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        // The copy stands to the left of && ok, so it runs even after an earlier failure: the rest
        // is still copied and the result stays false. QFile::copy does not overwrite, so a file
        // already at the target makes the whole call return false.
        ok = (it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(path, target)) && ok;
    }
    return ok;
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result() : QByteArray();
}

} // namespace

// Each test starts a server of its own with just the settings it needs, so lockouts, accounts and
// quotas do not carry over. The three tests with data rows keep one static server for their rows
// instead, and there a row has to use names and files that do not clash with those of the rows
// before.
class TestServerHardening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lockoutKeyedByAccountAndAddress();
    void ownPasswordGuessesLockOnlyThatAccountThere();
    void knownAddressesSurviveARestart();
    void knownAddressesFollowTheAccountNotItsName();
    void fileChunksKeepToTheirSize_data();
    void fileChunksKeepToTheirSize();
    void longLoginNamesRefused_data();
    void longLoginNamesRefused();
    void waitingConnectionsClosedByAddress();
    void manyLoginsFromOneAddressAtOnce();
    void sessionsPerAccountCapped();
    void halfSentFramesCappedPerAccount();
    void deviceSettingsKeptPerChannel();
    void passwordsFollowThePlatformRule_data();
    void passwordsFollowThePlatformRule();
    void accountsOfTheOldRuleKeepLoggingIn();
    void uploadQuotaAcrossSessions();
    void uploadsReplaceFilesWhole();
    void fullDiskServesReadOnly();
};

void TestServerHardening::initTestCase()
{
    PlatformdFixture::setUnboundLoginAllowed(true); // the logins by hand cannot bind
    PlatformClient::initSdk();
}

// Tells two counts apart by their effect: one per address, which shuts that address for other
// names too, and one per account over all addresses, which shuts out addresses the account never
// logged in from. Every guess must come back as ZRP_ERR_PASSWORD; a lock that set in too early
// would turn one of them into ZRP_ERR_USER_LOCKED and fail its loop.
void TestServerHardening::lockoutKeyedByAccountAndAddress()
{
    PlatformdFixture pd;
    QVERIFY2(pd.start(longLockouts()), qPrintable(pd.errorString()));
    const int port = pd.centralPort();
    SaltedPasswords keys;
    const auto admin = keys.of(QByteArray::fromStdString(pd.adminPassword()));
    const auto op = keys.of(QByteArray::fromStdString(pd.operatorPassword()));
    const auto wrong = SaltedPasswords::wrong();

    // Thirteen wrong admin passwords from nine addresses, five of them from the first.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(loginFrom(port, loopback(0, 10), "admin", wrong), int(ZRP_ERR_PASSWORD));
    for (int i = 1; i < 9; ++i)
        QCOMPARE(loginFrom(port, loopback(0, 10 + i), "admin", wrong), int(ZRP_ERR_PASSWORD));
    // The guessing address is refused, even with the right password and for other names ...
    QCOMPARE(loginFrom(port, loopback(0, 10), "admin", admin), int(ZRP_ERR_USER_LOCKED));
    QCOMPARE(loginFrom(port, loopback(0, 10), "operator", op), int(ZRP_ERR_USER_LOCKED));
    // ... the administrator elsewhere is not.
    QCOMPARE(loginFrom(port, loopback(0, 30), "admin", admin), 0);
    QCOMPARE(loginFrom(port, loopback(0, 11), "operator", op), 0);

    // Past the account's wider limit (one guess from each of many addresses) an address
    // that never logged in to it is refused; one that did is only slowed.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(loginFrom(port, loopback(1, 1 + i), "admin", wrong), int(ZRP_ERR_PASSWORD));
    QCOMPARE(loginFrom(port, loopback(0, 31), "admin", admin), int(ZRP_ERR_USER_LOCKED));
    QElapsedTimer t;
    t.start();
    QCOMPARE(loginFrom(port, loopback(0, 30), "admin", admin), 0);
    // 8 seconds leave room for a deliberate slow-down but lie well under the 60-second lockout of
    // longLockouts, so a login that had to wait a lock out would fail here.
    QVERIFY2(t.elapsed() < 8000, "a known address is slowed, not held");
    // The success cleared the account's count.
    QCOMPARE(loginFrom(port, loopback(0, 31), "admin", admin), 0);
}

void TestServerHardening::knownAddressesSurviveARestart()
{
    PlatformdFixture pd;
    QVERIFY2(pd.start(longLockouts()), qPrintable(pd.errorString()));
    SaltedPasswords keys;
    const auto admin = keys.of(QByteArray::fromStdString(pd.adminPassword()));
    const auto wrong = SaltedPasswords::wrong();
    // The administrator's own workstation, then a restart.
    QCOMPARE(loginFrom(pd.centralPort(), loopback(2, 1), "admin", admin), 0);
    QVERIFY2(pd.restart(), qPrintable(pd.errorString()));
    // Asked for after the restart, so nothing here relies on the port staying the same. The
    // guesses that follow are spread four to an address: that stays under the five that shut an
    // address in lockoutKeyedByAccountAndAddress, while 5 x 4 = 20 go over the account's wider
    // limit.
    const int port = pd.centralPort();
    // 20 wrong passwords from 5 addresses.
    for (int a = 0; a < 5; ++a)
        for (int i = 0; i < 4; ++i)
            QCOMPARE(loginFrom(port, loopback(3, 1 + a), "admin", wrong), int(ZRP_ERR_PASSWORD));
    // A stranger's address is refused; the workstation logs in as before the restart.
    QCOMPARE(loginFrom(port, loopback(2, 9), "admin", admin), int(ZRP_ERR_USER_LOCKED));
    QCOMPARE(loginFrom(port, loopback(2, 1), "admin", admin), 0);
}

void TestServerHardening::knownAddressesFollowTheAccountNotItsName()
{
    PlatformdFixture pd;
    QVERIFY2(pd.start(longLockouts()), qPrintable(pd.errorString()));
    PlatformClient admin(pd.host(), pd.centralPort(), QStringLiteral("admin"),
                         QString::fromStdString(pd.adminPassword()));
    QVERIFY(admin.ok());
    SaltedPasswords keys;
    const auto first = keys.of("First_carol_1");
    const auto second = keys.of("Second_carol_1");
    const auto wrong = SaltedPasswords::wrong();
    const int port = pd.centralPort();
    // "carol" logs in from her desk, is renamed, and a new account gets the name "carol".
    const int oldId = admin.addUser(QStringLiteral("carol"), QStringLiteral("First_carol_1"), 3);
    QVERIFY(oldId > 0);
    QCOMPARE(loginFrom(port, loopback(4, 1), "carol", first), 0);
    // Starts from an empty ParlexUser and sets two fields: the id, which selects the account, and
    // the new name, encoded with ZrpAuth::encodeText.
    QJsonObject renamed = ParlexUser().toJson();
    renamed.insert(QStringLiteral("id"), oldId);
    renamed.insert(QStringLiteral("user_name"),
                   QString::fromStdString(ZrpAuth::encodeText("carol_before")));
    QCOMPARE(admin.call(QStringLiteral("ParlexModifyUserRequestMessage"),
                        {{QStringLiteral("user"), renamed}}),
             0);
    QVERIFY(admin.addUser(QStringLiteral("carol"), QStringLiteral("Second_carol_1"), 3) > 0);
    // The name "carol" is guessed at from many addresses: the new account is refused at the
    // old one's desk (it never logged in from there), the renamed one is not.
    for (int a = 0; a < 5; ++a)
        for (int i = 0; i < 4; ++i)
            QCOMPARE(loginFrom(port, loopback(5, 1 + a), "carol", wrong), int(ZRP_ERR_PASSWORD));
    QCOMPARE(loginFrom(port, loopback(4, 1), "carol", second), int(ZRP_ERR_USER_LOCKED));
    for (int i = 0; i < 20; ++i)
        QCOMPARE(loginFrom(port, loopback(5, 10 + i % 5), "carol_before", wrong),
                 int(ZRP_ERR_PASSWORD));
    QCOMPARE(loginFrom(port, loopback(4, 1), "carol_before", first), 0);
    // After a restart the same, and a deleted account's addresses go with it.
    QVERIFY2(pd.restart(), qPrintable(pd.errorString()));
    for (int i = 0; i < 20; ++i)
        QCOMPARE(loginFrom(pd.centralPort(), loopback(5, 30 + i % 5), "carol", wrong),
                 int(ZRP_ERR_PASSWORD));
    QCOMPARE(loginFrom(pd.centralPort(), loopback(4, 1), "carol", second),
             int(ZRP_ERR_USER_LOCKED));
    PlatformClient again(pd.host(), pd.centralPort(), QStringLiteral("admin"),
                         QString::fromStdString(pd.adminPassword()));
    QVERIFY(again.ok());
    QCOMPARE(again.call(QStringLiteral("ParlexDelUserRequestMessage"),
                        {{QStringLiteral("ids"), QJsonArray {oldId}}}),
             0);
    // Looks straight into the server's database, over a read-only connection so that nothing in it
    // can be changed from here. The count starts at -1, so a file that does not open or a query
    // that fails cannot be taken for the 0 rows expected.
    auto kept = [&pd](int userId) {
        int rows = -1;
        {
            QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("known"));
            db.setDatabaseName(QDir(pd.dataDir()).filePath(QStringLiteral("platform.db")));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QSqlQuery q(db);
            if (db.open() &&
                q.exec(QStringLiteral("SELECT COUNT(*) FROM known_addresses WHERE user_id = %1")
                               .arg(userId)) &&
                q.next())
                rows = q.value(0).toInt();
        }
        // Qt wants no QSqlDatabase or QSqlQuery of a connection alive when the connection is
        // removed; the inner block has destroyed db and q by now.
        QSqlDatabase::removeDatabase(QStringLiteral("known"));
        return rows;
    };
    QCOMPARE(kept(oldId), 0);
}

void TestServerHardening::fileChunksKeepToTheirSize_data()
{
    QTest::addColumn<int>("chunk");
    QTest::addColumn<int>("code");
    QTest::newRow("64 KiB") << 64 * 1024 << 0;
    // The limit is inclusive: 65,536 bytes in one frame are taken, 65,537 are refused. The 4 MiB
    // row makes sure that a chunk far over it is refused the same way, with an answer and a
    // session that goes on.
    QTest::newRow("a byte more") << 64 * 1024 + 1 << int(ZRP_ERR_INVALID_PARAM);
    QTest::newRow("4 MiB") << 4 * 1024 * 1024 << int(ZRP_ERR_INVALID_PARAM);
}

void TestServerHardening::fileChunksKeepToTheirSize()
{
    QFETCH(int, chunk);
    QFETCH(int, code);
    static PlatformdFixture pd;
    if (!pd.isRunning())
        QVERIFY2(pd.start(), qPrintable(pd.errorString()));
    SaltedPasswords keys;
    QSslSocket s;
    QVERIFY(connectTls(s, pd.centralPort()));
    QCOMPARE(scramLoginWith(s, "admin", keys.of(QByteArray::fromStdString(pd.adminPassword()))), 0);
    const QString remote = QStringLiteral("register/chunks/%1.bin").arg(chunk);
    s.write(frameBytes(0x20, 1,
                       jsonBytes({{QStringLiteral("dir"), QStringLiteral("up")},
                                  {QStringLiteral("remote"), remote},
                                  {QStringLiteral("size"), chunk}})));
    const Frame open = readFrame(s);
    QCOMPARE(open.kind, 0x21);
    QCOMPARE(open.code, 0);
    const quint32 transfer = quint32(open.json().value(QStringLiteral("transfer")).toInt());
    s.write(frameBytes(0x22, transfer, QByteArray(chunk, 'x')));
    // An accepted chunk has to be followed by the client's end frame before the server answers.
    // For a refused one the server sends 0x23 unasked, with the error in its code, so the next
    // frame read is of the same kind in both cases.
    if (code == 0)
        s.write(frameBytes(0x23, transfer, jsonBytes({{QStringLiteral("bytes"), chunk}})));
    const Frame end = readFrame(s, 30000);
    QCOMPARE(end.kind, 0x23);
    QCOMPARE(end.code, code);
    QCOMPARE(QFileInfo::exists(QDir(pd.filesDir()).filePath(remote)), code == 0);
    // The session goes on.
    s.write(frameBytes(0x05, 9, QByteArray()));
    QCOMPARE(readFrame(s).kind, 0x06);
}

// Wrong old passwords in a password change count for the pair of account and address. That is
// narrower than failed logins, which in lockoutKeyedByAccountAndAddress shut the address for the
// operator too after guesses at admin.
void TestServerHardening::ownPasswordGuessesLockOnlyThatAccountThere()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Server/LockoutDelayMs"), QStringLiteral("60000"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    raw_link::Login session(pd.centralPort(), pd.operatorUser(), pd.operatorPassword());
    QCOMPARE(session.code, 0);
    ParlexModifyUserPasswordRequestMessage request;
    request.setPwd(ZRP_TransEncrypt("Newpass_1"));
    // The lock may set in during the six attempts, so a later one may be answered with
    // ZRP_ERR_USER_LOCKED instead of ZRP_ERR_PASSWORD; both count as refused. A 0 would mean that
    // a wrong old password was accepted.
    for (int i = 0; i < 6; ++i) {
        request.setOldPwd(ZRP_TransEncrypt("guess" + std::to_string(i)));
        ParlexModifyUserPasswordResponseMessage response;
        const int rc = ZRP_SendReqAndRecvResp(session.handle, &request, &response);
        QVERIFY2(rc == int(ZRP_ERR_PASSWORD) || rc == int(ZRP_ERR_USER_LOCKED),
                 qPrintable(QString::number(rc)));
    }
    SaltedPasswords keys;
    // That account from that address is refused for now; the address and the account
    // elsewhere are not.
    QCOMPARE(loginFrom(pd.centralPort(), QStringLiteral("127.0.0.1"), "operator",
                       keys.of(QByteArray::fromStdString(pd.operatorPassword()))),
             int(ZRP_ERR_USER_LOCKED));
    QCOMPARE(loginFrom(pd.centralPort(), QStringLiteral("127.0.0.1"), "admin",
                       keys.of(QByteArray::fromStdString(pd.adminPassword()))),
             0);
    QCOMPARE(loginFrom(pd.centralPort(), loopback(0, 40), "operator",
                       keys.of(QByteArray::fromStdString(pd.operatorPassword()))),
             0);
}

void TestServerHardening::longLoginNamesRefused_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("challengeCode");
    QTest::newRow("64 bytes: a possible name") << 64 << 0;
    QTest::newRow("65 bytes") << 65 << int(ZRP_ERR_INVALID_PARAM);
    QTest::newRow("60,000 bytes") << 60000 << int(ZRP_ERR_INVALID_PARAM);
}

void TestServerHardening::longLoginNamesRefused()
{
    QFETCH(int, length);
    QFETCH(int, challengeCode);
    static PlatformdFixture pd;
    if (!pd.isRunning())
        QVERIFY2(pd.start(), qPrintable(pd.errorString()));
    QSslSocket s;
    QVERIFY(connectTls(s, pd.centralPort()));
    const int rc = scramLoginWith(s, QByteArray(length, 'n'), SaltedPasswords::wrong());
    // The length is checked before the password: 65 bytes fail with ZRP_ERR_INVALID_PARAM at the
    // challenge, while 64 bytes get past it and end like any wrong password, with
    // ZRP_ERR_PASSWORD.
    QCOMPARE(rc, challengeCode == 0 ? int(ZRP_ERR_PASSWORD) : challengeCode);
    raw_link::Login fine(pd.centralPort(), pd.adminUser(), pd.adminPassword());
    QCOMPARE(fine.code, 0);
}

// With 8 waiting connections allowed in all and 3 per address, the 40 from one address must shrink
// to 3 and leave the two earlier ones alone. Closing the oldest first would hit those two, as they
// connected before the flood.
void TestServerHardening::waitingConnectionsClosedByAddress()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Server/MaxPendingLogins"), QStringLiteral("8"));
    o.settings.insert(QStringLiteral("Server/MaxPendingPerAddress"), QStringLiteral("3"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    const int port = pd.centralPort();
    // The socket is bound before it connects, so the server sees from as the client's address. It
    // is held by unique_ptr because a QTcpSocket can be neither copied nor moved into the vector.
    auto plain = [port](const QString &from) {
        auto s = std::make_unique<QTcpSocket>();
        s->bind(QHostAddress(from));
        s->connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        s->waitForConnected(5000);
        return s;
    };
    // Two clients at other addresses are slow to log in: connected, no TLS yet.
    std::vector<std::unique_ptr<QTcpSocket>> patient;
    patient.push_back(plain(loopback(0, 50)));
    patient.push_back(plain(loopback(0, 51)));
    // One address opens many connections that never start TLS.
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    for (int i = 0; i < 40; ++i)
        flood.push_back(plain(loopback(0, 60)));
    // Waits for the count to rise before waiting for it to settle: the second check alone could
    // pass at once, while the server has not yet accepted the flood. 5 is the two patient clients
    // plus the 3 left to the flooding address.
    QTRY_VERIFY_WITH_TIMEOUT(pd.sessionCount(false) >= 5, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(pd.sessionCount(false) <= 5, 10000);
    // The flood closed only its own connections.
    for (auto &s : patient) {
        // A close by the server shows in state() only after the socket has handled its events, and
        // the short wait gives it that chance. Without it a closed socket could still look
        // connected.
        s->waitForReadyRead(200);
        QCOMPARE(s->state(), QAbstractSocket::ConnectedState);
    }
    auto stillOpen = [&flood] {
        int open = 0;
        for (auto &s : flood) {
            s->waitForReadyRead(1);
            open += s->state() == QAbstractSocket::ConnectedState ? 1 : 0;
        }
        return open;
    };
    QTRY_VERIFY_WITH_TIMEOUT(stillOpen() <= 3, 10000);
    // A client at a third address logs in meanwhile.
    SaltedPasswords keys;
    QCOMPARE(loginFrom(port, loopback(0, 52), "operator",
                       keys.of(QByteArray::fromStdString(pd.operatorPassword()))),
             0);
}

void TestServerHardening::manyLoginsFromOneAddressAtOnce()
{
    // A control room behind one address: 64 operators log in at the same moment, with the
    // caps as they are by default (but for the sessions of the one account used here).
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    // All 64 logins use the operator account, so its session cap has to lie above 64; otherwise a
    // refusal could come from that cap instead of the limits on connections from one address.
    o.settings.insert(QStringLiteral("Server/MaxSessionsPerUser"), QStringLiteral("100"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    const std::vector<LoginAtOnce> room =
            loginsAtOnce(pd.centralPort(), loopback(6, 2), "operator",
                         QByteArray::fromStdString(pd.operatorPassword()), 64);
    QCOMPARE(int(std::count_if(room.begin(), room.end(),
                               [](const LoginAtOnce &l) { return l.code == 0; })),
             64);
}

void TestServerHardening::sessionsPerAccountCapped()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Server/MaxSessionsPerUser"), QStringLiteral("3"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    std::vector<std::unique_ptr<raw_link::Login>> sessions;
    for (int i = 0; i < 3; ++i) {
        sessions.push_back(std::make_unique<raw_link::Login>(pd.centralPort(), pd.operatorUser(),
                                                             pd.operatorPassword()));
        QCOMPARE(sessions.back()->code, 0);
    }
    raw_link::Login fourth(pd.centralPort(), pd.operatorUser(), pd.operatorPassword());
    QCOMPARE(fourth.code, int(ZRP_ERR_MAX_CONNECTION));
    raw_link::Login admin(pd.centralPort(), pd.adminUser(), pd.adminPassword());
    QCOMPARE(admin.code, 0);
    sessions.pop_back();
    // The server learns of the closed connection some time after pop_back, so the operator tries
    // again only once the count is down: two operator sessions and the administrator's make 3.
    QTRY_COMPARE_WITH_TIMEOUT(pd.sessionCount(true), 3, 10000);
    raw_link::Login again(pd.centralPort(), pd.operatorUser(), pd.operatorPassword());
    QCOMPARE(again.code, 0);
}

// The share is 3 MiB and two requests of 2 MiB are half sent: the bytes received add up to just
// over 2 MiB and would fit, the announced lengths add up to 4 MiB and do not. The second
// connection is closed only if the server counts what a frame announces.
void TestServerHardening::halfSentFramesCappedPerAccount()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Server/MaxPartialBytesPerUser"),
                      QString::number(3 * 1024 * 1024));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    SaltedPasswords keys;
    const auto op = keys.of(QByteArray::fromStdString(pd.operatorPassword()));
    // Each connection announces a 2 MiB request and sends half of it.
    auto halfFrame = [] {
        // The 13-byte header starts with the length as a big-endian 32-bit number, here 2,097,152,
        // followed by the frame's kind in byte 4; the other bytes stay zero. Only 1,048,576 bytes
        // follow it, so the frame stays incomplete.
        QByteArray header(13, '\0');
        qToBigEndian<quint32>(quint32(2 * 1024 * 1024), reinterpret_cast<uchar *>(header.data()));
        header[4] = char(0x10);
        return header + QByteArray(1024 * 1024, 'h');
    };
    QSslSocket first;
    QVERIFY(connectTlsFrom(first, pd.centralPort(), QStringLiteral("127.0.0.1")));
    QCOMPARE(scramLoginWith(first, "operator", op), 0);
    first.write(halfFrame());
    QVERIFY(first.waitForBytesWritten(5000));
    QSslSocket second;
    QVERIFY(connectTlsFrom(second, pd.centralPort(), QStringLiteral("127.0.0.1")));
    QCOMPARE(scramLoginWith(second, "operator", op), 0);
    second.write(halfFrame());
    // The second goes over the account's share and is closed; the first stays.
    QVERIFY(closedSoon(second));
    first.waitForReadyRead(200);
    QCOMPARE(first.state(), QAbstractSocket::ConnectedState);
    // Another account is not affected.
    raw_link::Login admin(pd.centralPort(), pd.adminUser(), pd.adminPassword());
    QCOMPARE(admin.code, 0);
    QCOMPARE(getOrgas(admin.handle), 0);
}

void TestServerHardening::deviceSettingsKeptPerChannel()
{
    PlatformdFixture pd;
    QVERIFY2(pd.start(), qPrintable(pd.errorString()));
    PlatformClient op(pd.host(), pd.centralPort(), QStringLiteral("operator"),
                      QString::fromStdString(pd.operatorPassword()));
    PlatformClient admin(pd.host(), pd.centralPort(), QStringLiteral("admin"),
                         QString::fromStdString(pd.adminPassword()));
    QVERIFY(op.ok() && admin.ok());
    // Two thermal cameras: one in the operator's region, one outside it.
    const QString own = QStringLiteral("KT0000000009_001");
    const QString other = QStringLiteral("KT0000000043_001");
    const QString set = QStringLiteral("ParlexSetThermalBaseParamRequestMessage");
    const QString get = QStringLiteral("ParlexGetThermalBaseParamRequestMessage");
    // Reads through the administrator, who can see both channels. A failed call gives its code
    // times 1000, which cannot be mistaken for one of the modes 0 to 4 this test sets.
    auto displayMode = [&](const QString &channel) {
        QJsonObject body;
        const int rc = admin.call(get, {{QStringLiteral("channel_uid"), channel}}, &body);
        return rc != 0 ? rc * 1000
                       : body.value(QStringLiteral("base_param"))
                                 .toObject()
                                 .value(QStringLiteral("display_mode"))
                                 .toInt();
    };
    // The other camera's mode is the base: for modes 0 to 4, (before + 2) % 5 and (before + 3) % 5
    // differ from it and from each other. With before = 4 they are 1 and 2. So a setting written
    // to the wrong channel, or one refused but written anyway, shows in the next read.
    const int before = displayMode(other);
    QCOMPARE(op.call(set,
                     {{QStringLiteral("channel_uid"), own},
                      {QStringLiteral("base_param"),
                       QJsonObject {{QStringLiteral("display_mode"), (before + 2) % 5}}}}),
             0);
    QCOMPARE(displayMode(own), (before + 2) % 5);
    QCOMPARE(displayMode(other), before);
    // Another's channel stays out of the operator's reach.
    QCOMPARE(op.call(set,
                     {{QStringLiteral("channel_uid"), other},
                      {QStringLiteral("base_param"),
                       QJsonObject {{QStringLiteral("display_mode"), (before + 3) % 5}}}}),
             int(ZRP_ERR_NO_PRIVILEGE));
    QCOMPARE(displayMode(other), before);
    // A text id names no record and creates none.
    QJsonObject alarm {{QStringLiteral("id"), QStringLiteral("7")}};
    QCOMPARE(admin.call(QStringLiteral("ParlexSetAlarmMessageRequestMessage"),
                        {{QStringLiteral("list_alarm_message"), QJsonArray {alarm}}}),
             int(ZRP_ERR_INVALID_PARAM));
}

void TestServerHardening::passwordsFollowThePlatformRule_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");
    const int bad = ZRP_ERR_INVALID_PARAM;
    const int weak = ZRP_ERR_WEAK_PASSWORD;
    // The characters' rule of the client's dialogs.
    QTest::newRow("one character") << QStringLiteral("a") << bad;
    QTest::newRow("twenty-one") << QStringLiteral("Abcdefghij_1234567890") << bad;
    QTest::newRow("a space") << QStringLiteral("two words") << bad;
    QTest::newRow("a sign") << QStringLiteral("dash-in-it") << bad;
    // Within it, but too easy to guess.
    QTest::newRow("three") << QStringLiteral("aaa") << weak;
    QTest::newRow("digits") << QStringLiteral("123") << weak;
    // Seven characters of mixed kinds: only the length is wrong, as Ab_12345, one character
    // longer, passes.
    QTest::newRow("seven") << QStringLiteral("Ab_1234") << weak;
    QTest::newRow("common") << QStringLiteral("password") << weak;
    QTest::newRow("common, other case") << QStringLiteral("PassWord1") << weak;
    QTest::newRow("one character repeated") << QStringLiteral("zzzzzzzzzz") << weak;
    // The account's own name, and the names of the platform's own accounts.
    QTest::newRow("the user's name") << QStringLiteral("<name>") << weak;
    QTest::newRow("the user's name, other case") << QStringLiteral("<NAME>") << weak;
    QTest::newRow("operator") << QStringLiteral("operator") << weak;
    QTest::newRow("iauadmin") << QStringLiteral("IauAdmin") << weak;
    // ... with digits and punctuation around them, or between their letters, whatever the case.
    QTest::newRow("the user's name and a digit") << QStringLiteral("<name>1") << weak;
    // When all rows run, this becomes _1RULED_USER16X_99 for the longer of the two names it is
    // tried with: 18 characters, still within the 20 allowed, so the answer is weak and not
    // invalid.
    QTest::newRow("the user's name among digits and signs")
            << QStringLiteral("_1<NAME>_99") << weak;
    QTest::newRow("an account word and a digit") << QStringLiteral("operator1") << weak;
    QTest::newRow("an account word among signs") << QStringLiteral("__Admin_2024") << weak;
    QTest::newRow("administrator between digits") << QStringLiteral("9administrator9") << weak;
    // Here letters follow admin directly, so taking away digits and signs leaves adminsecret,
    // which is not an account word. A plain search for admin within the password would refuse it.
    QTest::newRow("an account word within a longer word") << QStringLiteral("adminsecret_77") << 0;
    QTest::newRow("eight") << QStringLiteral("Ab_12345") << 0;
    QTest::newRow("twenty") << QStringLiteral("Abcdefghij_123456789") << 0;
}

void TestServerHardening::passwordsFollowThePlatformRule()
{
    QFETCH(QString, password);
    QFETCH(int, code);
    static PlatformdFixture pd;
    if (!pd.isRunning())
        QVERIFY2(pd.start(), qPrintable(pd.errorString()));
    // Counts up over the rows because they share one server: accepted rows leave accounts behind,
    // and a name used twice could be refused for a reason other than its password.
    static int serial = 0;
    const QString name = QStringLiteral("ruled_user%1").arg(++serial);
    // "<name>" stands for the name of the account the password is for ("<NAME>" in capitals).
    auto passwordOf = [&password](const QString &user) {
        return QString(password)
                .replace(QLatin1String("<name>"), user)
                .replace(QLatin1String("<NAME>"), user.toUpper());
    };
    PlatformClient admin(pd.host(), pd.centralPort(), QStringLiteral("admin"),
                         QString::fromStdString(pd.adminPassword()));
    QVERIFY(admin.ok());
    auto encoded = [](const QString &t) {
        return QString::fromStdString(ZrpAuth::encodeText(t.toStdString()));
    };
    auto addUser = [&](const QString &user, const QString &pwd) {
        return admin.call(QStringLiteral("ParlexAddUserRequestMessage"),
                          {{QStringLiteral("user"),
                            QJsonObject {{QStringLiteral("user_name"), encoded(user)},
                                         {QStringLiteral("user_pwd"), encoded(pwd)},
                                         {QStringLiteral("group_id"), 1}}},
                           {QStringLiteral("role_ids"), QJsonArray {3}}});
    };
    QCOMPARE(addUser(name, passwordOf(name)), code);
    // Setting one's own password follows the same rule, with the same code.
    const QString start = QStringLiteral("Start_pass_%1").arg(serial);
    QCOMPARE(addUser(name + QStringLiteral("x"), start), 0);
    PlatformClient user(pd.host(), pd.centralPort(), name + QStringLiteral("x"), start);
    QVERIFY(user.ok());
    QCOMPARE(user.call(QStringLiteral("ParlexModifyUserPasswordRequestMessage"),
                       {{QStringLiteral("old_pwd"), encoded(start)},
                        {QStringLiteral("pwd"), encoded(passwordOf(name + QStringLiteral("x")))}}),
             code);
    if (code != 0)
        return;
    PlatformClient renewed(pd.host(), pd.centralPort(), name + QStringLiteral("x"),
                           passwordOf(name + QStringLiteral("x")));
    QVERIFY(renewed.ok());
}

void TestServerHardening::accountsOfTheOldRuleKeepLoggingIn()
{
    // A store made when three characters were enough.
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    // op1 could not be set by a request, as even seven characters are refused as weak. Since the
    // login after the restart must work, the rule may apply only where a password is set, not
    // where one is checked at login.
    o.settings.insert(QStringLiteral("Seed/OperatorPassword"), QStringLiteral("op1"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    QVERIFY2(pd.restart(), qPrintable(pd.errorString()));
    PlatformClient op(pd.host(), pd.centralPort(), QStringLiteral("operator"),
                      QStringLiteral("op1"));
    QVERIFY(op.ok());
}

// A quota of 1,000 bytes takes one upload of 600 but not two. No data frame is sent here, so the
// server has to count the announced sizes of uploads under way, over all sessions of the account.
void TestServerHardening::uploadQuotaAcrossSessions()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Files/UserQuotaBytes"), QStringLiteral("1000"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    SaltedPasswords keys;
    const auto op = keys.of(QByteArray::fromStdString(pd.operatorPassword()));
    auto open = [](QSslSocket &s, const QString &remote, quint32 seq) {
        s.write(frameBytes(0x20, seq,
                           jsonBytes({{QStringLiteral("dir"), QStringLiteral("up")},
                                      {QStringLiteral("remote"), remote},
                                      {QStringLiteral("size"), 600}})));
        return readFrame(s);
    };
    QSslSocket first, second;
    QVERIFY(connectTls(first, pd.centralPort()) && connectTls(second, pd.centralPort()));
    QCOMPARE(scramLoginWith(first, "operator", op), 0);
    QCOMPARE(scramLoginWith(second, "operator", op), 0);
    // Both uploads under way at once would store 1,200 bytes: the second is refused.
    const Frame a = open(first, QStringLiteral("register/quota/a.bin"), 3);
    QCOMPARE(a.code, 0);
    QCOMPARE(open(second, QStringLiteral("register/quota/b.bin"), 3).code,
             int(ZRP_ERR_INVALID_PARAM));
    // Given up, the first makes room again (a ping answered after the abort: the server has
    // dealt with it).
    first.write(frameBytes(0x24, quint32(a.json().value(QStringLiteral("transfer")).toDouble()),
                           QByteArray()));
    first.write(frameBytes(0x05, 9, QByteArray()));
    QCOMPARE(readFrame(first).kind, 0x06);
    QCOMPARE(open(second, QStringLiteral("register/quota/b.bin"), 4).code, 0);
}

void TestServerHardening::uploadsReplaceFilesWhole()
{
    PlatformdFixture pd;
    QVERIFY2(pd.start(), qPrintable(pd.errorString()));
    SaltedPasswords keys;
    const auto admin = keys.of(QByteArray::fromStdString(pd.adminPassword()));
    const QDir maps(QDir(pd.filesDir()).filePath(QStringLiteral("map")));
    const QString target = maps.filePath(QStringLiteral("whole.png"));
    auto content = [&target] {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("the old picture");
    }
    auto temporaries = [&maps] { return maps.entryList({QStringLiteral("*.upload-*")}).size(); };
    QSslSocket s;
    QVERIFY(connectTls(s, pd.centralPort()));
    QCOMPARE(scramLoginWith(s, "admin", admin), 0);
    quint32 seq = 10;
    // An upload of `bytes` announced as `size` bytes; its end's code (-1: no end sent).
    auto upload = [&](const QByteArray &bytes, int size, bool end) {
        s.write(frameBytes(0x20, ++seq,
                           jsonBytes({{QStringLiteral("dir"), QStringLiteral("up")},
                                      {QStringLiteral("remote"), QStringLiteral("map/whole.png")},
                                      {QStringLiteral("size"), size}})));
        const Frame opened = readFrame(s);
        if (opened.code != 0)
            return opened.code;
        const auto transfer = quint32(opened.json().value(QStringLiteral("transfer")).toDouble());
        // Pieces of 32,768 bytes stay under the 64 KiB a chunk may have. 200,000 bytes go out as
        // six full pieces and one of 3,392.
        for (int at = 0; at < bytes.size(); at += 32768)
            s.write(frameBytes(0x22, transfer, bytes.mid(at, 32768)));
        if (!end)
            return -1;
        s.write(frameBytes(0x23, transfer, QByteArray()));
        return readFrame(s).code;
    };
    // Short of what it announced: refused, and the old file stays as it was.
    QCOMPARE(upload("half", 10, true), int(ZRP_ERR_FILE_OPEN));
    QCOMPARE(content(), QByteArray("the old picture"));
    // Whole: once acknowledged the new file is there, in one piece.
    const QByteArray next(200000, 'n');
    QCOMPARE(upload(next, next.size(), true), 0);
    // Read right after the acknowledgement, with no waiting: the server must have put the new file
    // in place before it answers.
    QCOMPARE(content(), next);
    QCOMPARE(temporaries(), 0);
    // A client gone in the middle of an upload leaves the file as it was.
    QCOMPARE(upload("partial", 100, false), -1);
    // Drops the connection with no end or abort frame for the upload. The server notices in its
    // own time, so the removal of the temporary is waited for.
    s.abort();
    QTRY_COMPARE_WITH_TIMEOUT(temporaries(), 0, 10000);
    QCOMPARE(content(), next);
}

QTEST_GUILESS_MAIN(TestServerHardening)
void TestServerHardening::fullDiskServesReadOnly()
{
    PlatformdFixture pd;
    QVERIFY2(pd.start(), qPrintable(pd.errorString()));
    pd.stop();
    // The data folder moves onto a small device of its own, which is then filled up.
    QTemporaryDir side;
    QVERIFY(copyTree(pd.dataDir(), side.path()));
    const QByteArray where = QFile::encodeName(pd.dataDir());
    // Mounting hides what the folder held, which is why the data was copied aside before and is
    // copied back onto the new device after. It needs privileges; without them the test is
    // skipped, not failed.
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=96m") != 0)
        QSKIP("this machine lets no test mount a small device");
    // Runs on every return from here on, including the one inside a failed QVERIFY. The server is
    // stopped before its folder is unmounted, and MNT_DETACH takes the mount out of the tree even
    // if something still has a file open there.
    const auto unmount = qScopeGuard([&] {
        pd.stop();
        ::umount2(where.constData(), MNT_DETACH);
    });
    QVERIFY(copyTree(side.path(), pd.dataDir()));
    {
        QFile filler(QDir(pd.dataDir()).filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1 << 20, 'f');
        // Ends when a block of 1 MiB is written short or not at all, which is how the full device
        // shows. The file is kept, so the space is still taken when the server starts.
        while (filler.write(block) == block.size())
            ;
    }
    const QString database = QDir(pd.dataDir()).filePath(QStringLiteral("platform.db"));
    // Taken while the server is stopped, as is the hash at the end, so neither can catch the file
    // in the middle of a write.
    const QByteArray stored = fileHash(database);
    QVERIFY2(pd.restart(), qPrintable(pd.errorString()));
    const QJsonObject state = pd.control({{QStringLiteral("cmd"), QStringLiteral("store")}});
    QVERIFY2(state.value(QStringLiteral("readOnly")).toBool(),
             qPrintable(QJsonDocument(state).toJson()));
    QVERIFY(state.value(QStringLiteral("reason")).toString().contains(QLatin1String("full")));

    // Logins and reads as before; every change refused, none answered as done.
    PlatformClient admin(pd.host(), pd.centralPort(), QStringLiteral("admin"),
                         QString::fromStdString(pd.adminPassword()));
    PlatformClient op(pd.host(), pd.centralPort(), QStringLiteral("operator"),
                      QString::fromStdString(pd.operatorPassword()));
    QVERIFY(admin.ok() && op.ok());
    QJsonObject orgs;
    QCOMPARE(admin.call(QStringLiteral("ParlexGetOrgaRequestMessage"), QJsonObject(), &orgs), 0);
    QVERIFY(!orgs.isEmpty());
    auto coded = [](const char *t) { return QString::fromStdString(ZrpAuth::encodeText(t)); };
    // Any code but 0 will do for these; what names the change in the failure message if one is
    // accepted. The passwords in them follow the platform's rule, so they are not what gets a
    // request refused.
    const struct
    {
        const char *what;
        QString className;
        QJsonObject body;
    } changes[] = {
            {"a layout",
             QStringLiteral("ParlexAddLayoutRequestMessage"),
             {{QStringLiteral("layout"),
               QJsonObject {{QStringLiteral("layout_name"), QStringLiteral("full")}}}}},
            {"a library",
             QStringLiteral("ParlexAddPersonGroupRequestMessage"),
             {{QStringLiteral("person_group"),
               QJsonObject {{QStringLiteral("parent_id"), 1},
                            {QStringLiteral("group_name"), QStringLiteral("full")}}}}},
            {"a user",
             QStringLiteral("ParlexAddUserRequestMessage"),
             {{QStringLiteral("user"),
               QJsonObject {{QStringLiteral("user_name"), coded("fulldisk")},
                            {QStringLiteral("user_pwd"), coded("Full_disk_pw_1")},
                            {QStringLiteral("group_id"), 1}}},
              {QStringLiteral("role_ids"), QJsonArray {3}}}},
            {"a password",
             QStringLiteral("ParlexModifyUserPasswordRequestMessage"),
             {{QStringLiteral("user_id"), 2}, {QStringLiteral("pwd"), coded("Full_disk_pw_2")}}},
    };
    for (const auto &c : changes)
        QVERIFY2(admin.call(c.className, c.body) != 0, c.what);
    QTemporaryDir dir;
    QFile local(dir.filePath(QStringLiteral("up.png")));
    QVERIFY(local.open(QIODevice::WriteOnly));
    local.write(QByteArray(4096, 'u'));
    local.close();
    // Written by the transfer's callback and read by this test, possibly on different threads,
    // hence atomic. 0 means that no final state has come in yet.
    std::atomic<int> end {0};
    long transfer = 0;
    const int opened = op.link->openUpload(
            local.fileName(), QStringLiteral("register/full/up.png"),
            [](long, long, ZRPFileTransferState state, long long, void *user) {
                if (state >= ZRP_FILE_TRANSFER_FINISHED)
                    static_cast<std::atomic<int> *>(user)->store(int(state));
                return 0;
            },
            &end, transfer);
    // The full disk may show at the open or only during the transfer. Both are fine as long as no
    // transfer ends in ZRP_FILE_TRANSFER_DONE, and either way the file must not exist afterwards.
    if (opened == 0) {
        QTRY_VERIFY(end != 0);
        // Closes the transfer while end is still in scope, as the callback was given a pointer to
        // it.
        ZrpConnection::closeTransfer(transfer);
        QVERIFY(end != ZRP_FILE_TRANSFER_DONE);
    }
    QVERIFY(!QFileInfo::exists(
            QDir(pd.filesDir()).filePath(QStringLiteral("register/full/up.png"))));
    pd.stop();
    // Equal hashes mean that neither the start, the logins nor the refused changes altered the
    // database file.
    QCOMPARE(fileHash(database), stored);
}

#include "tst_serverhardening.moc"
