// Figures of the platform link:
//  - 64 live sub-streams from platformd over TLS: frames delivered, CPU of server and client;
//  - the same byte rate through a loopback socket pair in clear and over TLS (CPU per second);
//  - a soak with hostile clients (idle connections, partial large frames, clients that never
//    read): the server's peak memory and another client's round-trip time meanwhile.
#include "platform/parlex/generated/ParlexAll.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpConnection.h"
#include "platform/zrp/ZrpSdk.h"
#include "platform/zrp/ZrpStreamSdk.h"
#include "tests/common/PlatformdFixture.h"

#include "tests/common/PlatformClient.h"
#include "tests/common/ProcessCpu.h"

#include <atomic>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>
#include <QtEndian>

namespace {

std::atomic<qint64> g_frames {0};
std::atomic<qint64> g_bytes {0};

int onFrame(long, ST_SDKAVFrameInfo *frame, void *)
{
    if (frame->nSequence >= 0) {
        ++g_frames;
        g_bytes += frame->nDataLen;
    }
    return 0;
}

int onEvent(long, ZRPSocketEventType, void *)
{
    return 0;
}

/// CPU time (user + system) of a process in milliseconds.
qint64 cpuMs(qint64 pid)
{
    return qint64(1000 * test_cpu::processCpuSeconds(pid));
}

using test_cpu::memoryMb;

qint64 selfCpuMs()
{
    struct rusage u
    {
    };
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 +
            (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
}

QByteArray frameBytes(quint8 kind, quint32 seq, const QByteArray &payload, quint32 announced = 0)
{
    QByteArray b(13, '\0');
    qToBigEndian<quint32>(announced ? announced : quint32(9 + payload.size()),
                          reinterpret_cast<uchar *>(b.data()));
    b[4] = char(kind);
    qToBigEndian<quint32>(seq, reinterpret_cast<uchar *>(b.data()) + 5);
    return b + payload;
}

/// Reads one frame's JSON payload (blocking, 5 s at most).
QJsonObject readJson(QSslSocket &s, qint32 *code = nullptr)
{
    QByteArray b;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        if (b.size() >= 4) {
            const quint32 len =
                    qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(b.constData()));
            if (b.size() >= int(4 + len)) {
                if (code)
                    *code = qFromBigEndian<qint32>(reinterpret_cast<const uchar *>(b.constData()) +
                                                   9);
                return QJsonDocument::fromJson(b.mid(13, int(len) - 9)).object();
            }
        }
        if (s.bytesAvailable() || s.waitForReadyRead(50))
            b += s.read(1);
    }
    return {};
}

/// A logged-in raw connection (SCRAM by hand) whose socket reads at most 64 KiB ahead.
std::unique_ptr<QSslSocket> rawLogin(int port, const QByteArray &user, const QByteArray &password)
{
    auto s = std::make_unique<QSslSocket>();
    s->setPeerVerifyMode(QSslSocket::VerifyNone);
    s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(port));
    if (!s->waitForEncrypted(5000))
        return nullptr;
    readJson(*s); // Hello
    const QByteArray first = ZrpAuth::clientFirstBare(user, ZrpAuth::nonce());
    s->write(frameBytes(0x02, 1,
                        QJsonDocument(QJsonObject {{QStringLiteral("scram"),
                                                    QString::fromLatin1("n,," + first)}})
                                .toJson(QJsonDocument::Compact)));
    const QByteArray serverFirst =
            readJson(*s).value(QStringLiteral("scram")).toString().toLatin1();
    const QMap<char, QByteArray> a = ZrpAuth::parse(serverFirst);
    const QByteArray salted = ZrpAuth::saltedPassword(
            password, QByteArray::fromBase64(a.value('s')), a.value('i').toInt());
    const QByteArray bare = ZrpAuth::clientFinalBare(a.value('r'));
    const QByteArray proof = ZrpAuth::xorBytes(
            ZrpAuth::clientKey(salted),
            ZrpAuth::hmac(ZrpAuth::keys(salted).storedKey, first + ',' + serverFirst + ',' + bare));
    s->write(frameBytes(
            0x03, 2,
            QJsonDocument(QJsonObject {{QStringLiteral("scram"),
                                        QString::fromLatin1(bare + ",p=" + proof.toBase64())}})
                    .toJson(QJsonDocument::Compact)));
    qint32 code = -1;
    readJson(*s, &code);
    if (code != 0)
        return nullptr;
    s->setReadBufferSize(64 * 1024);
    return s;
}

/// Pushes `seconds` worth of `bytesPerSecond` in frames of `frameSize` through a loopback pair
/// and returns the CPU milliseconds this process spent.
qint64 loopbackCpu(bool tls, const QString &dataDir, qint64 bytesPerSecond, int frameSize,
                   int seconds)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    std::unique_ptr<QSslSocket> client(new QSslSocket);
    QSslSocket *accepted = nullptr;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *plain = server.nextPendingConnection();
        const qintptr fd = plain->socketDescriptor();
        plain->setParent(nullptr);
        // Take the descriptor over into a TLS-capable socket.
        accepted = new QSslSocket(&server);
        accepted->setSocketDescriptor(dup(int(fd)));
        plain->abort();
        delete plain;
        if (tls) {
            QFile k(QDir(dataDir).filePath(QStringLiteral("server.key")));
            k.open(QIODevice::ReadOnly);
            QSslConfiguration c = QSslConfiguration::defaultConfiguration();
            c.setPrivateKey(QSslKey(k.readAll(), QSsl::Ec));
            c.setLocalCertificate(
                    QSslCertificate::fromPath(QDir(dataDir).filePath(QStringLiteral("server.crt")))
                            .first());
            c.setPeerVerifyMode(QSslSocket::VerifyNone);
            accepted->setSslConfiguration(c);
            accepted->startServerEncryption();
        }
    });
    client->setPeerVerifyMode(QSslSocket::VerifyNone);
    if (tls)
        client->connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.serverPort());
    else
        client->connectToHost(QStringLiteral("127.0.0.1"), server.serverPort());
    QElapsedTimer wait;
    wait.start();
    while ((!accepted || (tls && !client->isEncrypted())) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!accepted)
        return -1;
    const QByteArray frame(frameSize, 'v');
    const qint64 total = bytesPerSecond * seconds;
    qint64 sent = 0, received = 0;
    const qint64 cpu0 = selfCpuMs();
    while (received < total) {
        while (sent < total &&
               accepted->bytesToWrite() + accepted->encryptedBytesToWrite() < 4 * 1024 * 1024) {
            accepted->write(frameBytes(0x42, 0, frame));
            sent += frameSize + 13;
            if (sent >= total)
                break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        received += client->readAll().size();
    }
    return selfCpuMs() - cpu0;
}

} // namespace

int main(int argc, char **argv)
{
    PlatformdFixture::setUnboundLoginAllowed(true); // the logins by hand cannot bind
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    PlatformdFixture pd;
    if (!pd.start()) {
        out << "cannot start platformd: " << pd.errorString() << "\n";
        return 1;
    }
    const qint64 pid = test_cpu::serverPid(pd.dataDir());
    PlatformClient::initSdk();

    // ---- 64 live sub-streams over TLS
    std::shared_ptr<ZrpConnection> central;
    ZrpConnection::LoginResult result;
    if (ZrpConnection::login(QString::fromStdString(pd.host()), pd.centralPort(),
                             QByteArray::fromStdString(pd.adminUser()),
                             QByteArray::fromStdString(pd.adminPassword()), central, result) != 0) {
        out << "login failed\n";
        return 1;
    }
    ZrpFrame reply;
    central->request(QStringLiteral("ParlexGetMediaServerRequestMessage"),
                     {{QStringLiteral("channel_uid"), QStringLiteral("KT0000000001_001")},
                      {QStringLiteral("stream_id_field"), 2}},
                     reply);
    QJsonObject envelope;
    reply.json(envelope);
    const QJsonObject media = envelope.value(QStringLiteral("body")).toObject();
    const std::string mediaUser = media.value(QStringLiteral("user_name")).toString().toStdString();
    const std::string mediaPassword =
            media.value(QStringLiteral("password")).toString().toStdString();
    const int mediaPort = media.value(QStringLiteral("port")).toInt();
    std::vector<long> streams;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 64; ++i) {
        long h = 0;
        if (ZRP_LiveOpen(pd.host(), mediaPort, mediaUser, mediaPassword, "KT0000000001_001", 2,
                         &onFrame, &onEvent, nullptr, &h, 0) == 0)
            streams.push_back(h);
    }
    out << "64 sub-streams: " << streams.size() << " opened (login + TLS each) in " << t.elapsed()
        << " ms\n";
    QThread::sleep(2);
    const int seconds = 10;
    const qint64 f0 = g_frames, b0 = g_bytes, s0 = cpuMs(pid), c0 = selfCpuMs();
    QThread::sleep(seconds);
    const qint64 frames = g_frames - f0, bytes = g_bytes - b0;
    const qint64 serverCpu = cpuMs(pid) - s0, clientCpu = selfCpuMs() - c0;
    out << "64 sub-streams over TLS, " << seconds << " s: " << frames / seconds << " frames/s ("
        << frames / seconds / qMax<qint64>(1, qint64(streams.size())) << " per stream), "
        << QString::number(bytes / seconds / 1e6, 'f', 2) << " MB/s; server CPU "
        << serverCpu * 100 / (seconds * 1000) << " %, client CPU "
        << clientCpu * 100 / (seconds * 1000) << " %\n";
    for (long h : streams)
        ZRP_LiveClose(h, true);
    const qint64 rate = bytes / seconds;
    const int frameSize = int(frames > 0 ? bytes / frames : 4000);

    // ---- the same byte rate in clear and over TLS through a loopback pair
    for (bool tls : {false, true}) {
        const qint64 cpu =
                loopbackCpu(tls, pd.dataDir(), qMax<qint64>(rate, 1000000), frameSize, 5);
        out << "loopback " << (tls ? "TLS  " : "clear") << " at that rate: " << cpu / 5
            << " ms CPU per second (both ends)\n";
    }

    // ---- soak: hostile clients against a server that keeps serving others
    long h = 0, user = 0;
    std::string cmu;
    ZRP_Login(pd.host(), pd.centralPort(), pd.adminUser(), pd.adminPassword(), &h, &user, &cmu);
    auto roundTrip = [h] {
        QElapsedTimer rt;
        rt.start();
        ParlexGetOrgaRequestMessage req;
        ParlexGetOrgaResponseMessage resp;
        const int rc = ZRP_GetOrgas(h, &req, &resp);
        return rc == 0 ? rt.elapsed() : -1;
    };
    out << "before: server RSS " << memoryMb(pid, "VmRSS:") << " MB, round trip " << roundTrip()
        << " ms\n";
    std::vector<std::unique_ptr<QSslSocket>> hostile;
    auto tlsSocket = [&] {
        auto s = std::make_unique<QSslSocket>();
        s->setPeerVerifyMode(QSslSocket::VerifyNone);
        s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(pd.centralPort()));
        s->waitForEncrypted(5000);
        return s;
    };
    // 20 logged-in clients that ask for large answers and never read.
    std::vector<std::unique_ptr<QSslSocket>> deaf;
    for (int i = 0; i < 20; ++i)
        if (auto s = rawLogin(pd.centralPort(), QByteArray::fromStdString(pd.adminUser()),
                              QByteArray::fromStdString(pd.adminPassword())))
            deaf.push_back(std::move(s));
    // 50 unauthenticated connections announcing 16 MiB frames and sending part of them.
    for (int i = 0; i < 50; ++i) {
        hostile.push_back(tlsSocket());
        hostile.back()->write(frameBytes(0x02, 1, QByteArray(60000, 'x'), 16 * 1024 * 1024));
        hostile.back()->flush();
    }
    // 500 plain connections that never start TLS.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 500; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QStringLiteral("127.0.0.1"), quint16(pd.centralPort()));
    }
    const QByteArray ask = frameBytes(
            0x10, 9,
            R"({"class":"ParlexGetDeviceRequestMessage","body":{"page_number":1,"page_size":1000,)"
            R"("device_type":-1,"state":-1}})");
    qint64 worst = 0;
    qint64 newLoginMs = -1;
    t.restart();
    int asked = 0;
    while (t.elapsed() < 15000) {
        for (auto &c : deaf) {
            if (c->state() != QAbstractSocket::ConnectedState)
                continue;
            c->write(ask);
            ++asked;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        worst = qMax(worst, roundTrip());
        if (t.elapsed() > 5000 && newLoginMs < 0) {
            QElapsedTimer lt;
            lt.start();
            long nh = 0, nu = 0;
            std::string ncmu;
            if (ZRP_Login(pd.host(), pd.centralPort(), pd.operatorUser(), pd.operatorPassword(),
                          &nh, &nu, &ncmu) == 0) {
                newLoginMs = lt.elapsed();
                ZRP_Logout("", nh);
            } else {
                newLoginMs = 0;
            }
        }
    }
    int closed = 0;
    for (auto &c : deaf)
        closed += c->state() != QAbstractSocket::ConnectedState;
    out << "soak 15 s (50 partial 16 MiB frames, 500 idle, " << deaf.size()
        << " non-reading clients, " << asked << " large requests, " << closed
        << " of them closed by the server): server peak RSS " << memoryMb(pid, "VmHWM:")
        << " MB, now " << memoryMb(pid, "VmRSS:") << " MB; worst round trip of another client "
        << worst << " ms, after: " << roundTrip() << " ms; a new login during the flood took "
        << newLoginMs << " ms (0 = refused)\n";
    ZRP_Logout("", h);
    return 0;
}
