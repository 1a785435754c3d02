#pragma once
// Talking to platformd below the SDK in tests: frames written and read by hand on a TLS
// connection, and an SDK login that logs out when it goes.

#include "platform/parlex/generated/ParlexUsers.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpSdk.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>
#include <QThread>
#include <QtEndian>

namespace raw_link {

/// An SDK login to 127.0.0.1:port, logged out again when it goes.
struct Login
{
    long handle = 0;
    int code = 0;
    Login(int port, const std::string &user, const std::string &password)
    {
        long userId = 0;
        std::string cmu;
        code = ZRP_Login("127.0.0.1", port, user, password, &handle, &userId, &cmu);
    }
    ~Login()
    {
        if (handle > 0)
            ZRP_Logout("", handle);
    }
    Login(const Login &) = delete;
    Login &operator=(const Login &) = delete;
};

/// One small request through the SDK (the organisations); its result code.
inline int getOrgas(long handle)
{
    ParlexGetOrgaRequestMessage req;
    ParlexGetOrgaResponseMessage resp;
    return ZRP_GetOrgas(handle, &req, &resp);
}

/// One frame as it goes on the wire: length, kind, sequence number, code 0, payload.
inline QByteArray frameBytes(quint8 kind, quint32 seq, const QByteArray &payload)
{
    QByteArray b(13, '\0');
    qToBigEndian<quint32>(quint32(9 + payload.size()), reinterpret_cast<uchar *>(b.data()));
    b[4] = char(kind);
    qToBigEndian<quint32>(seq, reinterpret_cast<uchar *>(b.data()) + 5);
    return b + payload;
}

inline QByteArray jsonBytes(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

struct Frame
{
    int kind = -1; ///< -1: none came in time, or the connection closed
    quint32 seq = 0;
    qint32 code = 0;
    QByteArray payload;
    QJsonObject json() const { return QJsonDocument::fromJson(payload).object(); }
};

/// Next frame from a raw connection, read in small pieces.
inline Frame readFrame(QAbstractSocket &s, int timeoutMs = 10000)
{
    QByteArray b;
    QElapsedTimer t;
    t.start();
    auto need = [&](int n) {
        while (b.size() < n && t.elapsed() < timeoutMs) {
            if (s.bytesAvailable() || s.waitForReadyRead(50))
                b += s.read(qMin(n - b.size(), 16 * 1024));
            else if (s.state() != QAbstractSocket::ConnectedState)
                break;
        }
        return b.size() >= n;
    };
    Frame f;
    if (!need(4))
        return f;
    const quint32 len = qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(b.constData()));
    if (len < 9 || len > 4 * 1024 * 1024 || !need(int(4 + len)))
        return f;
    const uchar *p = reinterpret_cast<const uchar *>(b.constData());
    f.kind = p[4];
    f.seq = qFromBigEndian<quint32>(p + 5);
    f.code = qFromBigEndian<qint32>(p + 9);
    f.payload = b.mid(13);
    return f;
}

/// TLS to 127.0.0.1:port without checking the certificate (the tests' own server).
inline bool connectTls(QSslSocket &s, int port)
{
    s.setPeerVerifyMode(QSslSocket::VerifyNone);
    s.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(port));
    return s.waitForEncrypted(5000);
}

/// TLS to 127.0.0.1:port from another address of the loopback net ("127.0.0.7"): one test
/// plays clients at several addresses.
inline bool connectTlsFrom(QSslSocket &s, int port, const QString &from)
{
    s.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (!s.bind(QHostAddress(from)))
        return false;
    s.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(port));
    return s.waitForEncrypted(5000);
}

/// A request of the tile endpoint for tile (z, x, y), to be pipelined on one connection.
inline QByteArray tileRequest(int z, qint64 x, qint64 y)
{
    return QStringLiteral("GET /%1/%2/%3.png HTTP/1.1\r\nHost: tiles\r\n\r\n")
            .arg(z)
            .arg(x)
            .arg(y)
            .toLatin1();
}

/// A SCRAM login by hand on a new connection (after its Hello): the proof is made from
/// salted(salt, iterations), under the GS2 header given with the channel binding given (the
/// default: unbound). Returns the challenge's code when it is refused, else the proof's; -1
/// when the connection fails.
inline int scramLoginWith(QSslSocket &s, const QByteArray &user,
                          const std::function<QByteArray(const QByteArray &, int)> &salted,
                          const QByteArray &gs2Header = ZrpAuth::unboundGs2Header(),
                          const QByteArray &binding = QByteArray())
{
    if (readFrame(s).kind != 0x01)
        return -1;
    const QByteArray cnonce = ZrpAuth::nonce();
    const QByteArray first = ZrpAuth::clientFirstBare(user, cnonce);
    s.write(frameBytes(
            0x02, 1,
            jsonBytes({{QStringLiteral("scram"), QString::fromLatin1(gs2Header + first)}})));
    const Frame challenge = readFrame(s);
    if (challenge.kind != 0x02 || challenge.code != 0)
        return challenge.kind < 0 ? -1 : challenge.code;
    const QByteArray serverFirst =
            challenge.json().value(QStringLiteral("scram")).toString().toLatin1();
    const QMap<char, QByteArray> a = ZrpAuth::parse(serverFirst);
    const QByteArray salt = QByteArray::fromBase64(a.value('s'));
    const QByteArray key = salted(salt, a.value('i').toInt());
    const QByteArray bare = ZrpAuth::clientFinalBare(a.value('r'), gs2Header, binding);
    const QByteArray auth = first + ',' + serverFirst + ',' + bare;
    const ZrpAuth::Keys keys = ZrpAuth::keys(key);
    const QByteArray proof =
            ZrpAuth::xorBytes(ZrpAuth::clientKey(key), ZrpAuth::hmac(keys.storedKey, auth));
    s.write(frameBytes(0x03, 2,
                       jsonBytes({{QStringLiteral("scram"),
                                   QString::fromLatin1(bare + ",p=" + proof.toBase64())}})));
    const Frame answer = readFrame(s);
    return answer.kind < 0 ? -1 : answer.code;
}

/// Salted passwords of the logins above, derived once per password and salt.
class SaltedPasswords
{
public:
    std::function<QByteArray(const QByteArray &, int)> of(const QByteArray &password)
    {
        return [this, password](const QByteArray &salt, int iterations) {
            const QByteArray key = password + '\0' + salt + QByteArray::number(iterations);
            auto it = m_cache.find(key);
            if (it == m_cache.end())
                it = m_cache.insert(key, ZrpAuth::saltedPassword(password, salt, iterations));
            return it.value();
        };
    }
    /// A key that is nobody's password.
    static std::function<QByteArray(const QByteArray &, int)> wrong()
    {
        return [](const QByteArray &, int) { return ZrpAuth::randomBytes(32); };
    }

private:
    QHash<QByteArray, QByteArray> m_cache;
};

/// Logins by hand of `count` clients at the same moment from one address, each on a thread of
/// its own and staying logged in until all have tried (a room of operators behind one
/// address): each one's result code and how long it took. The user's salted password is
/// derived once, before.
struct LoginAtOnce
{
    int code = -2;
    qint64 ms = 0;
};
inline std::vector<LoginAtOnce> loginsAtOnce(int port, const QString &from, const QByteArray &user,
                                             const QByteArray &password, int count)
{
    SaltedPasswords keys;
    const auto salted = keys.of(password);
    QByteArray key;
    {
        QSslSocket warm;
        if (connectTls(warm, port))
            scramLoginWith(warm, user, [&](const QByteArray &salt, int iterations) {
                key = salted(salt, iterations);
                return key;
            });
    }
    std::vector<LoginAtOnce> out(static_cast<size_t>(count));
    std::atomic<int> ready {0};
    std::atomic<int> done {0};
    std::vector<std::thread> room;
    for (int i = 0; i < count; ++i)
        room.emplace_back([&, i] {
            QSslSocket s;
            ++ready;
            while (ready < count)
                std::this_thread::yield();
            QElapsedTimer t;
            t.start();
            out[size_t(i)].code = connectTlsFrom(s, port, from)
                    ? scramLoginWith(s, user, [&key](const QByteArray &, int) { return key; })
                    : -1;
            out[size_t(i)].ms = t.elapsed();
            ++done;
            QElapsedTimer wait;
            wait.start();
            while (done < count && wait.elapsed() < 60000)
                QThread::msleep(10);
        });
    for (std::thread &t : room)
        t.join();
    return out;
}

/// True once the server has closed the connection (what it sent is read and dropped).
inline bool closedSoon(QAbstractSocket &s, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (s.state() != QAbstractSocket::UnconnectedState && t.elapsed() < ms) {
        s.waitForReadyRead(50);
        s.readAll();
    }
    return s.state() == QAbstractSocket::UnconnectedState;
}

} // namespace raw_link
