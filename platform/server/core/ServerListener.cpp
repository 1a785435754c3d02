#include "platform/server/core/ServerListener.h"

#include <unistd.h>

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
}

#include "moc_ServerListener.cpp"
