#include "platform/server/core/ServerListener.h"

#include <unistd.h>
#include <QSslSocket>

ServerListener::ServerListener(const QSslConfiguration &tls, QObject *parent)
    : QTcpServer(parent)
    , m_tls(tls)
{
}

void ServerListener::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        ::close(int(descriptor));
        return;
    }
    socket->setSslConfiguration(m_tls);
    addPendingConnection(socket);
    socket->startServerEncryption();
}
