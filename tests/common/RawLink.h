#pragma once
// Talking to platformd below the SDK in tests: frames written and read by hand on a TLS
// connection, and an SDK login that logs out when it goes.

#include "platform/parlex/generated/ParlexUsers.h"
#include "platform/zrp/ZrpSdk.h"

#include <string>
#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>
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
