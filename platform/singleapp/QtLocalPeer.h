// QtLocalPeer: the messaging half of the single-instance application.
//
// Peers sharing one application id form a group of which exactly one is the
// primary: the first to call isClient() takes a per-user lock file and starts a
// local server; every later peer (in any process of the same user) is a client
// and can hand a text to the primary with sendMessage(text, timeoutMs), which
// returns true only when the primary acknowledged it. The primary emits
// messageReceived(text) on the thread the peer lives in.
// The lock and the socket live in the user's runtime folder (or the temp folder)
// and carry the user id, so one instance runs per application id and user.
// A lock left by a process that died is taken over.
#pragma once

#include <memory>
#include <QHash>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QLockFile;

class QtLocalPeer : public QObject
{
    Q_OBJECT
public:
    explicit QtLocalPeer(QObject *parent = nullptr, const QString &appId = QString());
    ~QtLocalPeer() override;

    // True when another peer of the same id is the primary; the first call
    // without a primary makes this peer the primary and returns false.
    bool isClient();
    // Sends a text to the primary; true once the primary acknowledged it within
    // timeoutMs. Safe to call from any thread. Returns false on the primary.
    bool sendMessage(const QString &message, int timeoutMs);

    QString applicationId() const { return m_id; }
    QString socketPath() const { return m_socketPath; }

    // The default id: the executable's full path.
    static QString defaultApplicationId();
    // Largest text accepted (in UTF-8 bytes); longer ones are refused.
    static constexpr quint32 kMaxMessageBytes = 1024 * 1024;

signals:
    void messageReceived(const QString &message);

private slots:
    void onNewConnection();

private:
    void readFromConnection(QLocalSocket *socket);

    QString m_id;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    bool m_primary = false;
    QHash<QLocalSocket *, QByteArray> m_pending;
};
