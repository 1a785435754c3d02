#include "platform/server/core/ServerEndpoint.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerListener.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/core/ServerTlsLink.h"

#include <unistd.h>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEndpoint, "platformd.endpoint")

ServerEndpoint::ServerEndpoint(PlatformServer *server, const QString &role, const QString &realm,
                               int serverId, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_tcp(new ServerListener(this))
    , m_role(role)
    , m_realm(realm)
    , m_serverId(serverId)
{
    connect(m_tcp, &QTcpServer::newConnection, this, &ServerEndpoint::onNewConnection);
    connect(m_tcp, &QTcpServer::acceptError, this, &ServerEndpoint::onAcceptError);
    m_backOff.setSingleShot(true);
    connect(&m_backOff, &QTimer::timeout, m_tcp, &QTcpServer::resumeAccepting);
}

void ServerEndpoint::onAcceptError()
{
    // Out of descriptors (or another resource): the listener paused itself; accept again
    // after a back-off that grows while the condition lasts, instead of trying in a loop.
    m_backOffMs = qBound(50, m_backOffMs * 2, 2000);
    qCWarning(lcEndpoint) << m_role << "cannot accept:" << m_tcp->errorString() << "- retry in"
                          << m_backOffMs << "ms";
    m_tcp->pauseAccepting();
    m_backOff.start(m_backOffMs);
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
    for (int fd = m_tcp->takeDescriptor(); fd >= 0; fd = m_tcp->takeDescriptor()) {
        m_backOffMs = 0;
        // Connections that have not logged in have a small cap of their own, so they cannot
        // shut out the users; logged-in sessions are capped when they log in. Room for a new
        // one is made at the expense of the address holding the most waiting connections,
        // so one address opening connections without end only churns its own.
        if (!m_server->admitPendingLogin(ServerTlsLink::peerOf(fd), this) ||
            m_server->sessionCount() >= m_server->maxConnections()) {
            ::close(fd);
            continue;
        }
        auto *session = new ServerSession(m_server, this, fd, m_server);
        m_server->addSession(session);
    }
}

#include "moc_ServerEndpoint.cpp"
