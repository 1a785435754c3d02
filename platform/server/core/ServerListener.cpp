#include "platform/server/core/ServerListener.h"

#include <unistd.h>
#include <QTimer>

ServerListener::ServerListener(QObject *parent)
    : QTcpServer(parent)
{
}

ServerListener::~ServerListener()
{
    for (int fd : m_accepted)
        ::close(fd);
}

int ServerListener::takeDescriptor()
{
    if (m_accepted.empty())
        return -1;
    const int fd = m_accepted.front();
    m_accepted.pop_front();
    return fd;
}

void ServerListener::incomingConnection(qintptr descriptor)
{
    // newConnection() follows at once.
    m_accepted.push_back(int(descriptor));
    if (++m_acceptedThisTurn >= AcceptBatch)
        acceptLater();
}

void ServerListener::acceptLater()
{
    if (m_resumePending)
        return;
    m_resumePending = true;
    // QTcpServer accepts for as long as the kernel has connections, unless its pending
    // connections reach their maximum: a maximum of none ends this turn's accepting (and
    // turns the read notification off) right after this connection.
    const int keep = maxPendingConnections();
    setMaxPendingConnections(0);
    QTimer::singleShot(0, this, [this, keep] {
        m_resumePending = false;
        m_acceptedThisTurn = 0;
        setMaxPendingConnections(keep);
        if (isListening())
            resumeAccepting();
    });
}

#include "moc_ServerListener.cpp"
