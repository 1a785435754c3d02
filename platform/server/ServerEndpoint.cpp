/*
 * Accepts client connections on one port and turns each into a ServerSession registered with the
 * server. Sessions get this endpoint at creation, which tells them the role and realm they belong
 * to. The connection limit is counted over the whole server, not per port.
 */
#include "platform/server/ServerEndpoint.h"

#include "platform/server/PlatformServer.h"
#include "platform/server/ServerSession.h"

#include <QTcpServer>
#include <QTcpSocket>

ServerEndpoint::ServerEndpoint(PlatformServer *server, const QString &role, const QString &realm,
                               int serverId, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_tcp(new QTcpServer(this))
    , m_role(role)
    , m_realm(realm)
    , m_serverId(serverId)
{
    connect(m_tcp, &QTcpServer::newConnection, this, &ServerEndpoint::onNewConnection);
}

bool ServerEndpoint::listen(const QHostAddress &address, quint16 port, QString *error)
{
    if (m_tcp->listen(address, port))
        return true;
    if (error)
        *error = QStringLiteral("%1 port %2: %3").arg(m_role).arg(port).arg(m_tcp->errorString());
    return false;
}

quint16 ServerEndpoint::port() const
{
    return m_tcp->serverPort();
}

void ServerEndpoint::onNewConnection()
{
    // One signal can stand for several waiting connections, so all are fetched; the limit is
    // tested anew for each.
    while (QTcpSocket *socket = m_tcp->nextPendingConnection()) {
        if (m_server->sessionCount() >= m_server->maxSessions()) {
            socket->write(ZrpFrameCodec::encode(
                    ZrpFrame::make(ZrpFrameKind::Error, 0, -7004, "too many connections")));
            // Qt still sends written data before it closes, so the client receives the error frame
            // first.
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        auto *session = new ServerSession(m_server, this, socket, m_server);
        m_server->addSession(session);
    }
}
