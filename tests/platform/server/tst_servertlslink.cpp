// The server's TLS link on its own, against a client in the same process over loopback: its
// send buffer made tiny so that the kernel takes most writes only in part.
#include "platform/server/core/ServerListener.h"
#include "platform/server/core/ServerTlsLink.h"
#include "platform/server/security/ServerIdentity.h"

#include <memory>
#include <sys/socket.h>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fills size bytes from position and salt. The i >> 8 term keeps one 256-byte block from equalling
// the next: with salt 1, byte 0 is 7 and byte 256 is 8, so a lost or repeated block shows up in a
// comparison.
QByteArray pattern(int size, int salt)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 31 + salt * 7 + (i >> 8)) & 0xff);
    return b;
}

} // namespace

// Both ends live in one thread, so neither makes progress unless the event loop runs; the QTRY
// macros and qWait() are what move the handshake and the data. The TLS context is built once for
// all tests, while each test gets its own listener and link.
class TestServerTlsLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Qt Test pairs a slot with its _data slot by name and runs it once per row, with init() and
    // cleanup() around each row.
    void writesTakenInPartArriveWholeAndInOrder_data();
    void writesTakenInPartArriveWholeAndInOrder();
    void peerGoneIsReportedOnceAndNeverFromWrite_data();
    void peerGoneIsReportedOnceAndNeverFromWrite();
    void handshakeFailureIsReported();

private:
    /// Connects the client, hands the accepted descriptor to a new link and starts it.
    bool accept(QAbstractSocket &client, bool tls);

    QTemporaryDir m_dir;
    // Declared before m_link, which is given only the raw pointer: members are destroyed in
    // reverse order, so the context outlives the link.
    std::shared_ptr<SSL_CTX> m_context;
    std::unique_ptr<ServerListener> m_listener;
    std::unique_ptr<ServerTlsLink> m_link;
};

void TestServerTlsLink::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ServerIdentity identity;
    QString error;
    QVERIFY2(identity.load(m_dir.path(), &error), qPrintable(error));
    const QSslConfiguration tls = identity.configuration();
    // The identity and configuration are locals, so the context has to stay usable after both are
    // gone.
    m_context = ServerTlsLink::makeContext(tls.localCertificate(), tls.privateKey(), &error);
    QVERIFY2(m_context, qPrintable(error));
}

void TestServerTlsLink::init()
{
    m_listener = std::make_unique<ServerListener>();
    QVERIFY(m_listener->listen(QHostAddress::LocalHost));
}

void TestServerTlsLink::cleanup()
{
    m_link.reset();
    m_listener.reset();
}

// Returns once the link is started, not once it is encrypted. Callers attach their spies
// afterwards, so they rely on start() not emitting from inside the call. With tls set, client must
// really be a QSslSocket because of the static_cast.
bool TestServerTlsLink::accept(QAbstractSocket &client, bool tls)
{
    if (tls) {
        auto &ssl = static_cast<QSslSocket &>(client);
        // The client is given no authority to check the server's certificate against, so
        // verification would end the handshake.
        ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl.connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_listener->serverPort());
    } else {
        client.connectToHost(QStringLiteral("127.0.0.1"), m_listener->serverPort());
    }
    if (!m_listener->waitForNewConnection(5000))
        return false;
    const int fd = m_listener->takeDescriptor();
    if (fd < 0)
        return false;
    const int small = 4096; // the kernel makes a little more of it, still far below the writes
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    m_link = std::make_unique<ServerTlsLink>(m_context.get(), fd);
    m_link->start();
    return true;
}

void TestServerTlsLink::writesTakenInPartArriveWholeAndInOrder_data()
{
    QTest::addColumn<QList<int>>("sizes");

    QTest::newRow("one write of 3 MB") << QList<int> {3 * 1024 * 1024};
    QList<int> mixed;
    // Sizes run 1, 38, 20262, 1, 41, 20655 and so on, about 1.1 MB in all, so tiny writes keep
    // landing behind large ones that are still queued.
    for (int i = 0; i < 120; ++i)
        mixed << (i % 3 == 0 ? 1 : i % 3 == 1 ? 37 + i : 20000 + i * 131);
    QTest::newRow("many writes, small and large") << mixed;
    QTest::newRow("large then small") << QList<int> {1024 * 1024, 1, 2, 300000, 5};
}

void TestServerTlsLink::writesTakenInPartArriveWholeAndInOrder()
{
    QFETCH(QList<int>, sizes);
    QSslSocket client;
    QVERIFY(accept(client, true));
    QSignalSpy encrypted(m_link.get(), &ServerTlsLink::encrypted);
    QTRY_COMPARE(encrypted.count(), 1);
    QTRY_VERIFY(client.isEncrypted());
    QCOMPARE(m_link->peerAddress(), QStringLiteral("127.0.0.1"));
    QCOMPARE(m_link->peerPort(), client.localPort());

    qint64 drained = 0;
    // Connected before the first write, so that no report is missed.
    connect(m_link.get(), &ServerTlsLink::bytesWritten, this, [&](qint64 n) { drained += n; });
    QSignalSpy gone(m_link.get(), &ServerTlsLink::disconnected);
    QByteArray expected;
    // The event loop does not run in this loop, so the client reads nothing meanwhile and the
    // queue builds up. The index as salt makes parts differ, which exposes swapped ones.
    for (int i = 0; i < sizes.size(); ++i) {
        const QByteArray part = pattern(sizes.at(i), i);
        m_link->write(part);
        expected += part;
    }
    // What the kernel did not take waits in the link, and is all that bytesWritten reports.
    const qint64 queued = m_link->bytesToWrite();
    QVERIFY(queued > 0);
    QByteArray got;
    connect(&client, &QSslSocket::readyRead, this, [&] { got += client.readAll(); });
    // Waiting for "at least" lets surplus bytes fail the exact comparison below at once instead of
    // running into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(got.size() >= expected.size(), 30000);
    QCOMPARE(got.size(), expected.size());
    QVERIFY(got == expected);
    QCOMPARE(m_link->bytesToWrite(), 0);
    QCOMPARE(drained, queued);
    QCOMPARE(gone.count(), 0);

    // And the other way, after all that.
    QSignalSpy readable(m_link.get(), &ServerTlsLink::readyRead);
    client.write("ping");
    QTRY_COMPARE(m_link->bytesAvailable(), 4);
    QCOMPARE(m_link->readAll(), QByteArray("ping"));
    QCOMPARE(m_link->bytesAvailable(), 0);
}

void TestServerTlsLink::peerGoneIsReportedOnceAndNeverFromWrite_data()
{
    QTest::addColumn<bool>("reset"); // the client goes with unread data (reset) or says goodbye

    QTest::newRow("reset with data queued") << true;
    QTest::newRow("orderly close") << false;
}

void TestServerTlsLink::peerGoneIsReportedOnceAndNeverFromWrite()
{
    QFETCH(bool, reset);
    QSslSocket client;
    QVERIFY(accept(client, true));
    QSignalSpy encrypted(m_link.get(), &ServerTlsLink::encrypted);
    QTRY_COMPARE(encrypted.count(), 1);
    QTRY_VERIFY(client.isEncrypted());
    QSignalSpy gone(m_link.get(), &ServerTlsLink::disconnected);
    QSignalSpy failed(m_link.get(), &ServerTlsLink::handshakeFailed);
    if (reset) {
        m_link->write(pattern(2 * 1024 * 1024, 1));
        QVERIFY(m_link->bytesToWrite() > 0);
        // Lets the client take in some data and leave it unread, which the reset depends on.
        QTRY_VERIFY(client.bytesAvailable() > 0);
        client.abort(); // unread data: the kernel answers with a reset
    } else {
        client.disconnectFromHost();
        QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
    }
    // Writes after the peer went report nothing from inside write() or flush(): a caller may
    // write while it walks its own state.
    for (int i = 0; i < 20; ++i) {
        // The event loop may already have delivered the signal, in an earlier round or before the
        // loop, so the count is compared with its value just before the write, not with 0.
        const int before = gone.count();
        m_link->write(pattern(64 * 1024, i));
        m_link->flush();
        QCOMPARE(gone.count(), before);
        // Gives the link its chance to report the loss from the event loop, between writes.
        QTest::qWait(1);
    }
    QTRY_COMPARE(gone.count(), 1);
    QVERIFY(!m_link->errorString().isEmpty());
    // Losing the peer empties the queue, and later writes are dropped rather than queued again.
    QCOMPARE(m_link->bytesToWrite(), 0);
    m_link->write("more");
    m_link->flush();
    QCOMPARE(m_link->bytesToWrite(), 0);
    // Leaves time for a wrong second report to arrive before counting again.
    QTest::qWait(20);
    QCOMPARE(gone.count(), 1);
    // The handshake had succeeded, so the loss counts as a disconnect, not as a failed handshake.
    QCOMPARE(failed.count(), 0);
    m_link->abort();
    // A second abort() on a link that is already down must do no harm.
    m_link->abort();
}

void TestServerTlsLink::handshakeFailureIsReported()
{
    QTcpSocket plain;
    QVERIFY(accept(plain, false));
    QVERIFY(plain.waitForConnected(5000));
    QSignalSpy failed(m_link.get(), &ServerTlsLink::handshakeFailed);
    QSignalSpy encrypted(m_link.get(), &ServerTlsLink::encrypted);
    QSignalSpy gone(m_link.get(), &ServerTlsLink::disconnected);
    // Written before any handshake, so the link has to hold it back; the check on got looks for
    // this text on the wire.
    m_link->write("queued before the handshake: never sent in clear");
    // Plain HTTP text is not a TLS record, so the server side cannot complete the handshake.
    plain.write("GET / HTTP/1.1\r\n\r\n");
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    QByteArray got;
    for (int i = 0; i < 10 && plain.waitForReadyRead(20); ++i)
        got += plain.readAll(); // a TLS alert at most
    QVERIFY(!got.contains("queued"));
    QCOMPARE(encrypted.count(), 0);
    // A link that never became encrypted reports its end through handshakeFailed alone.
    QCOMPARE(gone.count(), 0);
}

QTEST_GUILESS_MAIN(TestServerTlsLink)
#include "tst_servertlslink.moc"
