#pragma once
// Listening socket that hands out accepted descriptors: the session that takes one runs the
// server side of the TLS handshake on it before anything is read or written. At most
// AcceptBatch connections are accepted per turn of the event loop; the rest wait in the
// kernel's backlog for the next turn, so a flood of connections never keeps the loop from
// closing (and freeing) the connections it gave up.

#include <deque>
#include <QTcpServer>

class ServerListener : public QTcpServer
{
    Q_OBJECT
public:
    static constexpr int AcceptBatch = 64;

    explicit ServerListener(QObject *parent = nullptr);
    /// Closes the descriptors nobody took.
    ~ServerListener() override;

    /// The oldest accepted descriptor not taken yet (the caller owns it), or -1.
    int takeDescriptor();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    /// Accepts again in the next turn of the event loop.
    void acceptLater();

    std::deque<int> m_accepted;
    int m_acceptedThisTurn = 0;
    bool m_resumePending = false;
};
