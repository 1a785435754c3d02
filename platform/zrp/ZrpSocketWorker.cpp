#include "platform/zrp/ZrpSocketWorker.h"

#include "platform/zrp/ZrpConnection.h"
#include "platform/zrp/ZrpContext.h"

#include <QDateTime>
#include <QSslConfiguration>
#include <QSslSocket>

ZrpSocketWorker::ZrpSocketWorker(std::weak_ptr<ZrpConnection> conn)
    : m_conn(std::move(conn))
    , m_sweep(this)
    , m_codec(64 * 1024 * 1024) // answers may be large (a page of recorders with their channels)
{
}

ZrpSocketWorker::~ZrpSocketWorker() = default;

void ZrpSocketWorker::connectTo(const QString &host, int port)
{
    m_host = host;
    m_port = port;
    m_socket = new QSslSocket(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    // The certificate is checked against the expected or remembered one (ZrpTrust), not
    // against certificate authorities: the platform's servers sign their own.
    tls.setPeerVerifyMode(QSslSocket::QueryPeer);
    tls.setCaCertificates({}); // no authority is consulted, so none is loaded
    m_socket->setSslConfiguration(tls);
    connect(m_socket, &QSslSocket::readyRead, this, &ZrpSocketWorker::onReadyRead);
    connect(m_socket, &QSslSocket::disconnected, this, &ZrpSocketWorker::onDisconnected);
    connect(m_socket, &QSslSocket::errorOccurred, this, &ZrpSocketWorker::onError);
    connect(m_socket, &QSslSocket::encrypted, this, &ZrpSocketWorker::onEncrypted);
    auto pump = [this] {
        if (auto c = m_conn.lock())
            c->pumpUploads();
    };
    connect(m_socket, &QSslSocket::bytesWritten, this, pump);
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, pump);
    m_sweep.setInterval(50);
    connect(&m_sweep, &QTimer::timeout, this, [this] {
        if (auto c = m_conn.lock())
            c->sweep(QDateTime::currentMSecsSinceEpoch());
    });
    m_sweep.start();
    m_socket->connectToHostEncrypted(host, quint16(port));
}

void ZrpSocketWorker::onEncrypted()
{
    auto c = m_conn.lock();
    if (!c)
        return;
    QString why;
    const int rc =
            ZrpContext::instance().trust().check(m_host, m_port, m_socket->peerCertificate(), &why);
    if (rc != ZRP_OK) {
        m_lostReported = true;
        closeSocket();
        c->onRefused(rc, why);
        return;
    }
    m_trusted = true;
    c->onConnected();
    flush();
    if (m_socket->bytesAvailable() > 0)
        onReadyRead();
}

void ZrpSocketWorker::flush()
{
    auto c = m_conn.lock();
    if (!c || !m_socket || !m_trusted)
        return; // what is queued goes out once the server's certificate is accepted
    const QByteArray bytes = c->takeWrites();
    if (!bytes.isEmpty() && m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socket->write(bytes);
        // Encrypted and handed to the kernel now rather than on a later turn of the loop.
        m_socket->flush();
    }
}

void ZrpSocketWorker::writeNow(const QByteArray &bytes)
{
    if (m_socket && m_trusted && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(bytes);
}

qint64 ZrpSocketWorker::bytesToWrite() const
{
    return m_socket ? m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite() : 0;
}

void ZrpSocketWorker::closeSocket(bool graceful)
{
    m_lostReported = true;
    m_sweep.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        if (graceful && m_socket->state() == QAbstractSocket::ConnectedState)
            m_socket->disconnectFromHost(); // what is queued still goes out
        else
            m_socket->abort();
    }
}

void ZrpSocketWorker::onReadyRead()
{
    if (!m_trusted)
        return; // nothing is read from a server that has not shown the right certificate
    m_codec.feed(m_socket->readAll());
    ZrpFrame frame;
    for (;;) {
        auto c = m_conn.lock();
        if (!c)
            return;
        const ZrpFrameCodec::Result r = m_codec.next(frame);
        if (r == ZrpFrameCodec::Result::NeedMore)
            return;
        if (r == ZrpFrameCodec::Result::Malformed) {
            if (!m_lostReported) {
                m_lostReported = true;
                c->onLost(ZRP_SOCKET_ERROR, m_codec.lastError());
            }
            closeSocket();
            return;
        }
        c->onFrame(frame);
        if (m_lostReported)
            return;
    }
}

void ZrpSocketWorker::onDisconnected()
{
    if (m_lostReported)
        return;
    m_lostReported = true;
    m_sweep.stop();
    if (auto c = m_conn.lock())
        c->onLost(ZRP_SOCKET_DISCONNECTED, QStringLiteral("closed by the server"));
}

void ZrpSocketWorker::onError()
{
    if (m_lostReported)
        return;
    const bool closedByPeer = m_socket->error() == QAbstractSocket::RemoteHostClosedError;
    m_lostReported = true;
    m_sweep.stop();
    if (auto c = m_conn.lock())
        c->onLost(closedByPeer ? ZRP_SOCKET_DISCONNECTED : ZRP_SOCKET_ERROR,
                  m_socket->errorString());
}
