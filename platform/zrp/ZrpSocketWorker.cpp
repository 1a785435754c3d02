#include "platform/zrp/ZrpSocketWorker.h"

#include "platform/zrp/ZrpConnection.h"

#include <QDateTime>
#include <QTcpSocket>

ZrpSocketWorker::ZrpSocketWorker(std::weak_ptr<ZrpConnection> conn)
    : m_conn(std::move(conn))
    , m_sweep(this)
    , m_codec(64 * 1024 * 1024) // answers may be large (a page of recorders with their channels)
{
}

ZrpSocketWorker::~ZrpSocketWorker() = default;

void ZrpSocketWorker::connectTo(const QString &host, int port)
{
    m_socket = new QTcpSocket(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::readyRead, this, &ZrpSocketWorker::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &ZrpSocketWorker::onDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &ZrpSocketWorker::onError);
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        if (auto c = m_conn.lock())
            c->onConnected();
        flush();
    });
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        if (auto c = m_conn.lock())
            c->pumpUploads();
    });
    m_sweep.setInterval(50);
    connect(&m_sweep, &QTimer::timeout, this, [this] {
        if (auto c = m_conn.lock())
            c->sweep(QDateTime::currentMSecsSinceEpoch());
    });
    m_sweep.start();
    m_socket->connectToHost(host, quint16(port));
}

void ZrpSocketWorker::flush()
{
    auto c = m_conn.lock();
    if (!c || !m_socket)
        return;
    const QByteArray bytes = c->takeWrites();
    if (!bytes.isEmpty() && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(bytes);
}

void ZrpSocketWorker::writeNow(const QByteArray &bytes)
{
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(bytes);
}

qint64 ZrpSocketWorker::bytesToWrite() const
{
    return m_socket ? m_socket->bytesToWrite() : 0;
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
