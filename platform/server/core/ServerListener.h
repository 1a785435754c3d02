#pragma once
// Listening socket that hands out accepted descriptors: the session that takes one runs the
// server side of the TLS handshake on it before anything is read or written.

#include <deque>
#include <QTcpServer>

class ServerListener : public QTcpServer
{
    Q_OBJECT
public:
    explicit ServerListener(QObject *parent = nullptr);
    /// Closes the descriptors nobody took.
    ~ServerListener() override;

    /// The oldest accepted descriptor not taken yet (the caller owns it), or -1.
    int takeDescriptor();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    std::deque<int> m_accepted;
};
