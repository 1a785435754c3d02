/*
 * Elects one primary among peers with a lock file and carries texts to it over a local socket. The
 * constructor only derives the paths; the first isClient(), or a sendMessage() on the peer's own
 * thread, tries the lock and starts the server. A sender connects, writes a length-prefixed frame
 * and waits for the acknowledgement, all under one deadline. The primary collects bytes per
 * connection in m_pending until a frame is complete, then acknowledges and emits it.
 */
#include "platform/singleapp/QtLocalPeer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <unistd.h>

static const char kQtLocalPeerAck[] = "ACK";

QString QtLocalPeer::defaultApplicationId()
{
    return QCoreApplication::applicationFilePath();
}

static QString qtLocalPeerRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable())
        return runtime;
    return QDir::tempPath();
}

QtLocalPeer::QtLocalPeer(QObject *parent, const QString &appId)
    : QObject(parent)
    , m_id(appId.isEmpty() ? defaultApplicationId() : appId)
{
    // The user id is part of the name: one instance per application and user.
    const QByteArray key =
            m_id.toUtf8() + '\0' + QByteArray::number(static_cast<qulonglong>(::getuid()));
    // The zero byte in the key keeps id and user number apart: "a1" with 2 and "a" with 12 hash
    // differently. Twenty hex digits keep the socket path short, as Unix limits its length.
    const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(20));
    m_socketPath = qtLocalPeerRuntimeFolder() +
            QStringLiteral("/ktsingle-%1-%2").arg(static_cast<qulonglong>(::getuid())).arg(hash);
    m_lock = std::make_unique<QLockFile>(m_socketPath + QStringLiteral(".lock"));
    // Only a dead owner makes the lock stale, never its age.
    m_lock->setStaleLockTime(0);
}

// The server closes before the lock is released; the other way round, a new primary could already
// be listening on the path whose socket file close() removes.
QtLocalPeer::~QtLocalPeer()
{
    if (m_server)
        m_server->close();
    if (m_primary)
        m_lock->unlock();
}

bool QtLocalPeer::isClient()
{
    if (m_primary)
        return false;
    if (!m_lock->tryLock(0))
        return true;
    // From here this peer holds the lock, which is what permits removing the socket file below: no
    // living primary can be using it.
    m_primary = true;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_socketPath); // left behind by a process that died
    if (!m_server->listen(m_socketPath))
        qWarning("QtLocalPeer: cannot listen on %s: %s", qPrintable(m_socketPath),
                 qPrintable(m_server->errorString()));
    connect(m_server, &QLocalServer::newConnection, this, &QtLocalPeer::onNewConnection);
    return false;
}

bool QtLocalPeer::sendMessage(const QString &message, int timeoutMs)
{
    // On the peer's own thread this call may itself win the election; false then means there is
    // nobody to send to. Other threads skip the election because it creates objects that belong to
    // the peer's thread.
    if (QThread::currentThread() == thread() && !isClient())
        return false;
    if (m_primary)
        return false;
    const QByteArray body = message.toUtf8();
    if (static_cast<quint64>(body.size()) > kMaxMessageBytes)
        return false;

    QDeadlineTimer deadline(qMax(0, timeoutMs));
    QLocalSocket socket;
    // The primary may have taken the lock but not be listening yet: retry.
    for (;;) {
        socket.connectToServer(m_socketPath);
        // One attempt waits between 1 and 1000 ms: with 5000 ms left it waits up to 1000, with 300
        // left up to 300.
        if (socket.waitForConnected(qMax(1, int(qMin<qint64>(deadline.remainingTime(), 1000)))))
            break;
        if (deadline.hasExpired())
            return false;
        socket.abort();
        QThread::msleep(100);
        if (deadline.hasExpired())
            return false;
    }

    // Frame: four bytes of big-endian length, then the UTF-8 text. "Hi" travels as 00 00 00 02 48
    // 69.
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), frame.data());
    frame += body;
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() ||
            !socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    QByteArray reply;
    while (reply.size() < int(sizeof(kQtLocalPeerAck) - 1)) {
        if (socket.bytesAvailable() == 0 &&
            (deadline.hasExpired() ||
             !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))))
            return false;
        reply += socket.readAll();
    }
    socket.disconnectFromServer();
    return reply.startsWith(kQtLocalPeerAck);
}

void QtLocalPeer::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        m_pending.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket] { readFromConnection(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
        // A sender that never completes its message is dropped.
        QTimer::singleShot(30000, socket, [socket] { socket->abort(); });
        // Bytes that arrived before readyRead was connected raise no further signal, so they are
        // read here.
        if (socket->bytesAvailable() > 0)
            readFromConnection(socket);
    }
}

void QtLocalPeer::readFromConnection(QLocalSocket *socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return;
    it->append(socket->readAll());
    if (it->size() < 4)
        return;
    const quint32 length = qFromBigEndian<quint32>(it->constData());
    // Checking the limit first also keeps 4 + length below from wrapping around.
    if (length > kMaxMessageBytes) {
        // The entry goes before abort(), which can run the disconnected handler at once and change
        // m_pending.
        m_pending.erase(it);
        socket->abort();
        return;
    }
    if (static_cast<quint32>(it->size()) < 4 + length)
        return;
    const QString message = QString::fromUtf8(it->constData() + 4, int(length));
    m_pending.erase(it);
    // The acknowledgement leaves before the signal, so a slow slot does not use up the sender's
    // timeout; it confirms receipt, not handling.
    socket->write(kQtLocalPeerAck, sizeof(kQtLocalPeerAck) - 1);
    socket->flush();
    emit messageReceived(message);
}

#include "moc_QtLocalPeer.cpp"
