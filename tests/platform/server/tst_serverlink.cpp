// The server's end of a client connection under strain: peers that break off or garble the
// TLS handshake, answers larger than what the kernel takes at once, a client that stops
// reading, and the last word the server sends before it closes a connection.
#include "platform/parlex/generated/ParlexAll.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpTypes.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/RawLink.h"

#include <memory>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>
#include <QtTest>

namespace {

using namespace raw_link;

/// The whole login by hand on a fresh TLS connection (Hello, challenge, proof); 0 on success.
int loginByHand(QSslSocket &s, const std::string &user, const std::string &password)
{
    if (readFrame(s).kind != 0x01)
        return -1;
    const QByteArray name = QByteArray::fromStdString(user);
    const QByteArray first = ZrpAuth::clientFirstBare(name, ZrpAuth::nonce());
    s.write(frameBytes(0x02, 1,
                       jsonBytes({{QStringLiteral("scram"), QString::fromLatin1("n,," + first)}})));
    const Frame challenge = readFrame(s);
    if (challenge.kind != 0x02 || challenge.code != 0)
        return challenge.kind == 0x02 ? challenge.code : -1;
    const QByteArray serverFirst =
            challenge.json().value(QStringLiteral("scram")).toString().toLatin1();
    const QMap<char, QByteArray> a = ZrpAuth::parse(serverFirst);
    const QByteArray salted =
            ZrpAuth::saltedPassword(QByteArray::fromStdString(password),
                                    QByteArray::fromBase64(a.value('s')), a.value('i').toInt());
    const QByteArray bare = ZrpAuth::clientFinalBare(a.value('r'));
    const QByteArray auth = first + ',' + serverFirst + ',' + bare;
    const QByteArray proof = ZrpAuth::xorBytes(
            ZrpAuth::clientKey(salted), ZrpAuth::hmac(ZrpAuth::keys(salted).storedKey, auth));
    s.write(frameBytes(0x03, 2,
                       jsonBytes({{QStringLiteral("scram"),
                                   QString::fromLatin1(bare + ",p=" + proof.toBase64())}})));
    const Frame answer = readFrame(s);
    return answer.kind == 0x03 ? answer.code : -1;
}

QByteArray randomBytes(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator gen(4711);
    gen.fillRange(reinterpret_cast<quint32 *>(b.data()), size / 4);
    return b;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

/// A client that takes nothing from the kernel for a while: the socket buffers fill and the
/// server's writes back up into its own queue.
void pauseReading(int ms)
{
    QThread::msleep(ms); // no event loop, no reads meanwhile
}

} // namespace

class TestServerLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void brokenHandshakesAreDroppedAndServingGoesOn_data();
    void brokenHandshakesAreDroppedAndServingGoesOn();
    void lastFrameBeforeCloseReachesClient_data();
    void lastFrameBeforeCloseReachesClient();
    void largeDownloadToSlowReaderArrivesWholeAndInOrder();
    void stalledDownloadIsDroppedAtQueueLimit();
    void loginsAreBoundToTheirLink_data();
    void loginsAreBoundToTheirLink();

private:
    PlatformdFixture m_pd;
    // One server for each value of the unbound-login setting, shared by the rows that use it:
    // a login, good or refused, leaves nothing behind that the next row reads.
    std::unique_ptr<PlatformdFixture> m_bindingServers[2];
};

void TestServerLink::initTestCase()
{
    PlatformdFixture::setUnboundLoginAllowed(true); // the logins by hand cannot bind
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    PlatformClient::initSdk();
    QVERIFY(m_pd.trustCertificate());
}

void TestServerLink::init()
{
    QVERIFY(m_pd.trustCertificate()); // a test with a server of its own changes the trust
}

void TestServerLink::brokenHandshakesAreDroppedAndServingGoesOn_data()
{
    QTest::addColumn<QByteArray>("bytes"); // sent in clear after connecting
    QTest::addColumn<bool>("thenClose"); // the client closes instead of waiting for the server

    QTest::newRow("plain-text frame")
            << frameBytes(0x02, 1, R"({"scram":"n,,n=admin,r=abc"})") << false;
    QTest::newRow("http request") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n") << false;
    // A handshake record that announces more than comes: the server waits for the rest.
    QTest::newRow("half a hello, then gone")
            << QByteArray::fromHex("1603010200") + QByteArray(100, '\x01') << true;
    QTest::newRow("handshake record of junk")
            << QByteArray::fromHex("1603030010") + QByteArray(16, '\x7f') << false;
    QTest::newRow("gone at once") << QByteArray() << true;
}

void TestServerLink::brokenHandshakesAreDroppedAndServingGoesOn()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, thenClose);
    Login admin(m_pd.centralPort(), m_pd.adminUser(), m_pd.adminPassword());
    QCOMPARE(admin.code, 0);
    const int before = m_pd.sessionCount(false);
    {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_pd.centralPort()));
        QVERIFY(s.waitForConnected(5000));
        if (!bytes.isEmpty()) {
            s.write(bytes);
            QVERIFY(s.waitForBytesWritten(5000));
        }
        if (thenClose) {
            s.disconnectFromHost();
        } else {
            QVERIFY(closedSoon(s));
        }
    }
    // The broken connection is gone from the server well before the login time-out (10 s)
    // would take it; its neighbours are served on.
    QTRY_COMPARE_WITH_TIMEOUT(m_pd.sessionCount(false), before, 5000);
    QCOMPARE(getOrgas(admin.handle), 0);
    Login next(m_pd.centralPort(), m_pd.operatorUser(), m_pd.operatorPassword());
    QCOMPARE(next.code, 0);
    QCOMPARE(getOrgas(next.handle), 0);
}

void TestServerLink::lastFrameBeforeCloseReachesClient_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code"); // of the Error frame

    QTest::newRow("file request before login")
            << false << frameBytes(0x20, 5, R"({"dir":"down","remote":"x"})")
            << int(ZRP_ERR_NOT_LOGGED_IN);
    QTest::newRow("proof before challenge")
            << false << frameBytes(0x03, 5, R"({"scram":"c=biws,r=x,p=eA=="})")
            << int(ZRP_ERR_PARSE);
    QByteArray shortFrame(13, '\0');
    shortFrame[3] = 3; // a length that cannot hold the frame's own header
    QTest::newRow("frame shorter than its header") << false << shortFrame << int(ZRP_ERR_PARSE);
    QTest::newRow("unknown frame kind after login")
            << true << frameBytes(0x7e, 5, "?") << int(ZRP_ERR_PARSE);
    // Frames pipelined behind the bad one are not served: the Error is the last frame.
    QTest::newRow("bad frame with requests behind it") << true
                                                       << frameBytes(0x7e, 5, "?") +
                    frameBytes(0x10, 6, R"({"class":"ParlexGetOrgaRequestMessage","body":{}})")
                                                       << int(ZRP_ERR_PARSE);
}

void TestServerLink::lastFrameBeforeCloseReachesClient()
{
    QFETCH(bool, loggedIn);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QSslSocket s;
    QVERIFY(connectTls(s, m_pd.centralPort()));
    if (loggedIn)
        QCOMPARE(loginByHand(s, m_pd.adminUser(), m_pd.adminPassword()), 0);
    else
        QCOMPARE(readFrame(s).kind, 0x01);
    s.write(bytes);
    const Frame error = readFrame(s);
    QCOMPARE(error.kind, 0x13);
    QCOMPARE(error.code, code);
    QVERIFY(!error.payload.isEmpty()); // says why
    QCOMPARE(readFrame(s).kind, -1);
    QVERIFY(closedSoon(s));
}

void TestServerLink::largeDownloadToSlowReaderArrivesWholeAndInOrder()
{
    // Far more than the socket buffers hold: the server's writes are taken in parts and the
    // rest waits in its queue, with small frames slipped in between.
    const QByteArray content = randomBytes(24 * 1024 * 1024);
    QVERIFY(writeFile(QDir(m_pd.filesDir()).filePath(QStringLiteral("big.bin")), content));
    QSslSocket s;
    QVERIFY(connectTls(s, m_pd.centralPort()));
    QCOMPARE(loginByHand(s, m_pd.adminUser(), m_pd.adminPassword()), 0);
    s.write(frameBytes(0x20, 7, R"({"dir":"down","remote":"big.bin"})"));
    QVERIFY(s.waitForBytesWritten(5000));
    pauseReading(300);
    const Frame open = readFrame(s);
    QCOMPARE(open.kind, 0x21);
    QCOMPARE(open.code, 0);
    const quint32 transfer = quint32(open.json().value(QStringLiteral("transfer")).toDouble());
    QCOMPARE(open.json().value(QStringLiteral("size")).toDouble(), double(content.size()));

    QByteArray got;
    quint32 nextPing = 100;
    QList<quint32> pongs;
    Frame end;
    while (end.kind == -1) {
        const Frame f = readFrame(s);
        QVERIFY2(f.kind != -1, qPrintable(QStringLiteral("stalled at %1 bytes").arg(got.size())));
        if (f.kind == 0x22) {
            QCOMPARE(f.seq, transfer);
            got += f.payload;
            // Now and then a ping, and a pause: its pong joins the queue behind the chunks.
            if (got.size() % (4 * 1024 * 1024) < f.payload.size()) {
                s.write(frameBytes(0x05, nextPing++, QByteArray()));
                QVERIFY(s.waitForBytesWritten(5000));
                pauseReading(100);
            }
        } else if (f.kind == 0x06) {
            pongs << f.seq;
        } else {
            QCOMPARE(f.kind, 0x23);
            end = f;
        }
    }
    QCOMPARE(end.seq, transfer);
    QCOMPARE(end.code, 0);
    QCOMPARE(end.json().value(QStringLiteral("bytes")).toDouble(), double(content.size()));
    QCOMPARE(got.size(), content.size());
    QVERIFY(got == content);
    // Pongs still in flight come after the end; all of them, in the order asked.
    while (pongs.size() < int(nextPing - 100)) {
        const Frame f = readFrame(s);
        QCOMPARE(f.kind, 0x06);
        pongs << f.seq;
    }
    QVERIFY(!pongs.isEmpty());
    for (int i = 0; i < pongs.size(); ++i)
        QCOMPARE(pongs.at(i), quint32(100 + i));
    // The connection is whole after all that.
    s.write(frameBytes(0x10, 8, R"({"class":"ParlexGetOrgaRequestMessage","body":{}})"));
    const Frame answer = readFrame(s);
    QCOMPARE(answer.kind, 0x11);
    QCOMPARE(answer.seq, 8u);
    QCOMPARE(answer.code, 0);
}

void TestServerLink::stalledDownloadIsDroppedAtQueueLimit()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Server/MaxQueuedBytes"), QStringLiteral("262144"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    QVERIFY(writeFile(QDir(pd.filesDir()).filePath(QStringLiteral("big.bin")),
                      randomBytes(32 * 1024 * 1024)));
    Login admin(pd.centralPort(), pd.adminUser(), pd.adminPassword());
    QCOMPARE(admin.code, 0);
    QSslSocket deaf;
    QVERIFY(connectTls(deaf, pd.centralPort()));
    QCOMPARE(loginByHand(deaf, pd.adminUser(), pd.adminPassword()), 0);
    QCOMPARE(pd.sessionCount(true), 2);
    deaf.setReadBufferSize(16 * 1024); // Qt reads no further than this
    deaf.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 16 * 1024);
    deaf.write(frameBytes(0x20, 7, R"({"dir":"down","remote":"big.bin"})"));
    QVERIFY(deaf.waitForBytesWritten(5000));
    // Never reads again: the server closes it once the queue passes the limit.
    QTRY_COMPARE_WITH_TIMEOUT(pd.sessionCount(true), 1, 20000);
    QCOMPARE(getOrgas(admin.handle), 0); // the other session is served on
}

void TestServerLink::loginsAreBoundToTheirLink_data()
{
    QTest::addColumn<bool>("allowUnbound");
    QTest::addColumn<QByteArray>("gs2Header");
    QTest::addColumn<QByteArray>("binding");
    QTest::addColumn<int>("code");
    const QByteArray bound = ZrpAuth::boundGs2Header();
    const QByteArray unbound = ZrpAuth::unboundGs2Header();
    // A login relayed by a man in the middle carries the binding of the client's link to him,
    // not of his link to the server: a made-up binding stands for it.
    const QByteArray relayed = ZrpAuth::randomBytes(32);
    for (bool allow : {false, true}) {
        const char *setting = allow ? "unbound allowed" : "default";
        QTest::addRow("%s: unbound", setting)
                << allow << unbound << QByteArray() << (allow ? 0 : -7009);
        QTest::addRow("%s: downgrade (y)", setting)
                << allow << QByteArray("y,,") << QByteArray() << -7009;
        QTest::addRow("%s: relayed", setting) << allow << bound << relayed << -7002;
        QTest::addRow("%s: bound header, no binding", setting)
                << allow << bound << QByteArray() << -7002;
    }
}

void TestServerLink::loginsAreBoundToTheirLink()
{
    QFETCH(bool, allowUnbound);
    QFETCH(QByteArray, gs2Header);
    QFETCH(QByteArray, binding);
    QFETCH(int, code);
    std::unique_ptr<PlatformdFixture> &server = m_bindingServers[allowUnbound ? 1 : 0];
    if (!server) {
        server = std::make_unique<PlatformdFixture>();
        PlatformdFixture::Options o;
        o.settings.insert(QStringLiteral("Server/AllowUnboundLogin"),
                          allowUnbound ? QStringLiteral("true") : QStringLiteral("false"));
        QVERIFY2(server->start(o), qPrintable(server->errorString()));
    }
    PlatformdFixture &pd = *server;
    QVERIFY(pd.isRunning());
    QVERIFY(pd.trustCertificate());
    QSslSocket s;
    QVERIFY(connectTls(s, pd.centralPort()));
    SaltedPasswords salted;
    QCOMPARE(scramLoginWith(s, QByteArray::fromStdString(pd.adminUser()),
                            salted.of(QByteArray::fromStdString(pd.adminPassword())), gs2Header,
                            binding),
             code);
    // The SDK binds its logins, so it logs in whatever the setting.
    Login admin(pd.centralPort(), pd.adminUser(), pd.adminPassword());
    QCOMPARE(admin.code, 0);
}

QTEST_GUILESS_MAIN(TestServerLink)
#include "tst_serverlink.moc"
