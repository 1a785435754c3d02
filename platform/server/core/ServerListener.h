#pragma once
// Listening socket that hands out TLS sockets: every accepted connection starts the server
// side of the TLS handshake before anything is read or written.

#include <QSslConfiguration>
#include <QTcpServer>

class ServerListener : public QTcpServer
{
    Q_OBJECT
public:
    explicit ServerListener(const QSslConfiguration &tls, QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslConfiguration m_tls;
};
