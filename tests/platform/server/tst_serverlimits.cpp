// platformd's limits against hostile clients that must not cost other clients anything: TLS
// 1.2 offers only AEAD suites; the ticket logins of a client already logged in from its address
// (a wall of streams opening at once) are not capped with the waiting connections of that
// address; the tile endpoint caps connections per address, and a client pipelining requests
// without reading its answers stalls instead of piling them up in the server.
#include "platform/zrp/ZrpTypes.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/RawLink.h"

#include <memory>
#include <vector>
#include <QDeadlineTimer>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QtTest>

namespace {

using namespace raw_link;

const char kChannel[] = "KT0000000001_001";

/// TLS 1.2 to 127.0.0.1:port offering only the one suite; whether the handshake succeeded.
bool handshakeWith(int port, const QString &suite)
{
    QSslSocket s;
    QSslConfiguration conf = s.sslConfiguration();
    conf.setProtocol(QSsl::TlsV1_2);
    conf.setCiphers({QSslCipher(suite)});
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    s.setSslConfiguration(conf);
    s.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(port));
    const bool ok = s.waitForEncrypted(5000);
    return ok && s.sessionCipher().name() == suite;
}

/// One HTTP answer read off a connection: its status and body (status -1: none in time).
struct HttpAnswer
{
    int status = -1;
    QByteArray body;
};

HttpAnswer readAnswer(QSslSocket &s, QByteArray &buffer, int timeoutMs = 10000)
{
    QElapsedTimer t;
    t.start();
    HttpAnswer a;
    for (;;) {
        const int end = buffer.indexOf("\r\n\r\n");
        if (end >= 0) {
            const QByteArray head = buffer.left(end);
            qint64 length = 0;
            for (const QByteArray &line : head.split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (buffer.size() >= end + 4 + length) {
                a.status = head.mid(9, 3).toInt();
                a.body = buffer.mid(end + 4, int(length));
                buffer.remove(0, int(end + 4 + length));
                return a;
            }
        }
        if (t.elapsed() > timeoutMs || s.state() != QAbstractSocket::ConnectedState)
            return a;
        if (s.bytesAvailable() || s.waitForReadyRead(50))
            buffer += s.readAll();
    }
}

/// One tile over a new connection from an address; the answer's status.
// One tile, asked for as a client that leaves after it: the server closes the connection,
// and the answer is returned once it has (so the connection no longer counts against a cap).
int fetchTileFrom(int port, const QString &from)
{
    QSslSocket s;
    if (!connectTlsFrom(s, port, from))
        return -1;
    QByteArray request = tileRequest(4, 3, 5);
    request.insert(request.size() - 2, "Connection: close\r\n");
    s.write(request);
    QByteArray buffer;
    const int status = readAnswer(s, buffer).status;
    QDeadlineTimer closed(10000);
    while (s.state() != QAbstractSocket::UnconnectedState && !closed.hasExpired())
        s.waitForReadyRead(50);
    return s.state() == QAbstractSocket::UnconnectedState ? status : -2;
}

std::unique_ptr<QTcpSocket> plainFrom(int port, const QString &from)
{
    auto s = std::make_unique<QTcpSocket>();
    s->bind(QHostAddress(from));
    s->connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    s->waitForConnected(5000);
    return s;
}

int openCount(std::vector<std::unique_ptr<QTcpSocket>> &sockets)
{
    int open = 0;
    for (auto &s : sockets) {
        s->waitForReadyRead(1);
        open += s->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    }
    return open;
}

} // namespace

class TestServerLimits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tls12OffersAeadSuitesOnly_data();
    void tls12OffersAeadSuitesOnly();
    void ticketLoginsOfALoggedInAddressNotCapped();
    void tileConnectionsCappedPerAddress();
    void pipelinedTilesWaitForTheReader();

private:
    PlatformdFixture m_pd;
};

void TestServerLimits::initTestCase()
{
    PlatformdFixture::setUnboundLoginAllowed(true); // the logins by hand cannot bind
    PlatformClient::initSdk();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
}

void TestServerLimits::tls12OffersAeadSuitesOnly_data()
{
    QTest::addColumn<bool>("tiles");
    QTest::addColumn<QString>("suite");
    QTest::addColumn<bool>("accepted");
    const QList<QPair<const char *, bool>> suites {
            {"ECDHE-ECDSA-AES128-GCM-SHA256", true}, {"ECDHE-ECDSA-AES256-GCM-SHA384", true},
            {"ECDHE-ECDSA-CHACHA20-POLY1305", true}, {"ECDHE-ECDSA-AES128-SHA", false},
            {"ECDHE-ECDSA-AES256-SHA", false},       {"ECDHE-ECDSA-AES128-SHA256", false},
            {"ECDHE-ECDSA-AES256-SHA384", false}};
    for (bool tiles : {false, true})
        for (const auto &suite : suites)
            QTest::addRow("%s %s", tiles ? "tiles" : "central", suite.first)
                    << tiles << QString::fromLatin1(suite.first) << suite.second;
}

void TestServerLimits::tls12OffersAeadSuitesOnly()
{
    QFETCH(bool, tiles);
    QFETCH(QString, suite);
    QFETCH(bool, accepted);
    // The suite must be one this client can offer, or the row would prove nothing.
    QVERIFY2(!QSslCipher(suite).isNull(), qPrintable(suite));
    QCOMPARE(handshakeWith(tiles ? m_pd.tilesPort() : m_pd.centralPort(), suite), accepted);
}

void TestServerLimits::ticketLoginsOfALoggedInAddressNotCapped()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Server/MaxPendingPerAddress"), QStringLiteral("3"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    PlatformClient admin(pd.host(), pd.centralPort(), QString::fromStdString(pd.adminUser()),
                         QString::fromStdString(pd.adminPassword()));
    QVERIFY(admin.ok());
    // A wall of six windows asks for its stream tickets and opens its links all at once.
    constexpr int streams = 6;
    std::vector<std::pair<QByteArray, QByteArray>> tickets;
    int mediaPort = 0;
    for (int i = 0; i < streams; ++i) {
        QJsonObject media;
        QCOMPARE(admin.call(QStringLiteral("ParlexGetMediaServerRequestMessage"),
                            {{QStringLiteral("channel_uid"), QString::fromLatin1(kChannel)},
                             {QStringLiteral("stream_id_field"), 2}},
                            &media),
                 0);
        mediaPort = media.value(QStringLiteral("port")).toInt();
        tickets.emplace_back(media.value(QStringLiteral("user_name")).toString().toUtf8(),
                             media.value(QStringLiteral("password")).toString().toUtf8());
    }
    QVERIFY(mediaPort > 0);
    std::vector<std::unique_ptr<QSslSocket>> links;
    for (int i = 0; i < streams; ++i) {
        links.push_back(std::make_unique<QSslSocket>());
        QVERIFY(connectTls(*links.back(), mediaPort));
    }
    QTRY_COMPARE_WITH_TIMEOUT(pd.sessionCount(false), 1 + streams, 10000);
    SaltedPasswords keys;
    for (int i = 0; i < streams; ++i)
        QCOMPARE(scramLoginWith(*links[size_t(i)], tickets[size_t(i)].first,
                                keys.of(tickets[size_t(i)].second)),
                 0);
    // An address without a logged-in session keeps its cap on the media server too.
    std::vector<std::unique_ptr<QTcpSocket>> strangers;
    for (int i = 0; i < streams; ++i)
        strangers.push_back(plainFrom(mediaPort, QStringLiteral("127.0.3.9")));
    QTRY_COMPARE_WITH_TIMEOUT(openCount(strangers), 3, 10000);
}

void TestServerLimits::tileConnectionsCappedPerAddress()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Tiles/MaxConnectionsPerAddress"), QStringLiteral("4"));
    o.settings.insert(QStringLiteral("Tiles/MaxConnections"), QStringLiteral("10"));
    // The bare connections stay until the caps are counted, however slow the machine: a
    // connection that never starts TLS is otherwise closed after ten seconds.
    o.settings.insert(QStringLiteral("Tiles/HandshakeMs"), QStringLiteral("30000"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    const int port = pd.tilesPort();
    // One address opens many bare connections and never starts TLS: it keeps four.
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    for (int i = 0; i < 12; ++i)
        flood.push_back(plainFrom(port, QStringLiteral("127.0.4.1")));
    QTRY_COMPARE_WITH_TIMEOUT(openCount(flood), 4, 10000);
    QCOMPARE(fetchTileFrom(port, QStringLiteral("127.0.4.2")), 200);
    // Two more addresses fill the endpoint; a newcomer still gets its tile, at the expense of
    // the oldest connection of an address holding the most.
    std::vector<std::unique_ptr<QTcpSocket>> others;
    for (int i = 0; i < 4; ++i) {
        others.push_back(plainFrom(port, QStringLiteral("127.0.4.3")));
        others.push_back(plainFrom(port, QStringLiteral("127.0.4.4")));
    }
    QTRY_COMPARE_WITH_TIMEOUT(openCount(flood) + openCount(others), 10, 10000);
    QCOMPARE(fetchTileFrom(port, QStringLiteral("127.0.4.5")), 200);
    QCOMPARE(openCount(flood) + openCount(others), 9);
}

void TestServerLimits::pipelinedTilesWaitForTheReader()
{
    PlatformdFixture pd;
    PlatformdFixture::Options o;
    o.settings.insert(QStringLiteral("Tiles/QueuedBytesPerConnection"), QStringLiteral("65536"));
    QVERIFY2(pd.start(o), qPrintable(pd.errorString()));
    QSslSocket s;
    // A small receive window, and nothing read ahead: what the kernels and the socket hold
    // for the client stays small.
    s.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 16384);
    s.setReadBufferSize(16384);
    QVERIFY(connectTls(s, pd.tilesPort()));
    QByteArray buffer;
    s.write(tileRequest(5, 7, 9));
    const HttpAnswer first = readAnswer(s, buffer);
    QCOMPARE(first.status, 200);
    // The same tile (served from the cache) asked for many times, pipelined, nothing read.
    constexpr int asked = 20000;
    QByteArray requests;
    for (int i = 0; i < asked; ++i)
        requests += tileRequest(5, 7, 9);
    s.write(requests);
    auto served = [&pd] {
        return pd.control({{QStringLiteral("cmd"), QStringLiteral("tiles")}})
                .value(QStringLiteral("requests"))
                .toInt();
    };
    // The server stops serving while the answers are not taken.
    int before = -1;
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                s.waitForBytesWritten(10);
                const int now = served();
                const bool still = now == before && now > 1;
                before = now;
                return still;
            }(),
            20000);
    QVERIFY2(before < asked / 2, qPrintable(QString::number(before)));
    // Once the client reads, every answer comes, in order, none lost.
    s.setReadBufferSize(0);
    for (int i = 0; i < asked; ++i) {
        const HttpAnswer a = readAnswer(s, buffer);
        QCOMPARE(a.status, 200);
        QCOMPARE(a.body, first.body);
    }
    QCOMPARE(served(), asked + 1);
}

QTEST_MAIN(TestServerLimits)
#include "tst_serverlimits.moc"
