#pragma once
// One client connection to one of the server's endpoints: login handshake, requests,
// notifications, file transfers and LAN discovery.

#include "platform/server/core/RequestRouter.h"
#include "platform/server/store/ServerStore.h"
#include "platform/zrp/ZrpFrame.h"

#include <map>
#include <memory>
#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QTimer>

class ServerTlsLink;
class PlatformServer;
class ServerEndpoint;

class ServerSession : public QObject
{
    Q_OBJECT
public:
    /// descriptor: accepted, taken over; the TLS handshake starts at once and the Hello goes
    /// out once it is over.
    ServerSession(PlatformServer *server, ServerEndpoint *endpoint, int descriptor,
                  QObject *parent = nullptr);
    ~ServerSession() override;

    int id() const { return m_id; }
    bool isLoggedIn() const { return m_state == State::LoggedIn; }
    /// How far a connection not logged in got: 0 nothing yet, 1 its TLS handshake done, 2 its
    /// login under way (waiting connections that got furthest are given up last).
    int loginProgress() const;
    /// When the connection last got further towards its login (connected, TLS done, login
    /// begun, proof sent), in ms of a monotonic clock.
    qint64 lastProgressMs() const { return m_progressMs; }
    int userId() const { return m_userId; }
    int roleId() const { return m_roleId; }
    QString userName() const { return m_userName; }
    /// Peer address and port of the connection, and when its login succeeded (invalid before).
    QString peerAddress() const { return m_address; }
    quint16 peerPort() const { return m_peerPort; }
    QDateTime loginTime() const { return m_loginTime; }
    ServerEndpoint *endpoint() const { return m_endpoint; }
    PlatformServer *server() const { return m_server; }

    /// Queues a frame; a client with more than the server's queue limit already queued is
    /// not reading and is closed instead.
    void sendFrame(const ZrpFrame &frame);
    /// Bytes queued on the connection that the kernel has not taken yet.
    qint64 queuedBytes() const;
    void sendReply(quint32 seq, const ServerReply &reply);
    void pushNotify(const QString &className, const QJsonObject &body);
    /// Closes this connection (the client sees event 4).
    void drop(const QString &reason);
    /// True when the role may change records of the given kind.
    bool mayWrite(const QString &kind) const;
    bool isAdministrator() const;

signals:
    void closed(ServerSession *session);

private:
    enum class State { AwaitChallenge, AwaitProof, Slowed, LoggedIn, Closed };
    struct Transfer
    {
        quint32 id = 0;
        bool download = true;
        qint64 size = 0;
        qint64 done = 0;
        qint64 reserved = 0; ///< room held in the user's upload quota
        QString finalPath;
        QString storedName; ///< uploads: the name claimed for it
        std::unique_ptr<QFile> file;
    };
    /// An upload ends (stored or not): its room in the quota and its name's claim go.
    void releaseUpload(const Transfer &t);

    void onReadyRead();
    /// Serves the complete frames received so far.
    void processFrames();
    void onEncrypted();
    void handleFrame(const ZrpFrame &frame);
    // login (SCRAM-SHA-256)
    void handleChallenge(const ZrpFrame &frame);
    void handleProof(const ZrpFrame &frame);
    void checkProof(const ZrpFrame &frame, const QJsonObject &obj);
    void refuseLogin(ZrpFrameKind kind, quint32 seq, int code);
    /// The key the account's known addresses are kept under (empty for a ticket).
    QString knownKeyOf(const ServerStore::Account &account) const;
    /// New keys for an account with fewer iterations than the server now uses, sent by the
    /// client right after its login.
    void handleRekey(const ZrpFrame &frame);
    void handleRequest(const ZrpFrame &frame);
    void protocolError(int code, const QString &why);

    // files (ServerSessionFiles.cpp)
    void handleFileOpen(const ZrpFrame &frame);
    void handleFileChunk(const ZrpFrame &frame);
    void handleFileEnd(const ZrpFrame &frame);
    void handleFileAbort(const ZrpFrame &frame);
    void pumpDownloads();
    void closeTransfers();

    // discovery (ServerSessionSearch.cpp)
    void handleSearchStart(const ZrpFrame &frame);
    void handleSearchStop(const ZrpFrame &frame);
    void pushSearchResults();
    bool maySearch(const QString &className, const QJsonObject &body);

    PlatformServer *m_server;
    ServerEndpoint *m_endpoint;
    ServerTlsLink *m_link;
    ZrpFrameCodec m_codec;
    int m_id;
    State m_state = State::AwaitChallenge;
    bool m_encrypted = false;
    qint64 m_progressMs = 0;
    void progressed();
    QTimer m_loginTimer;
    QString m_address;
    quint16 m_peerPort = 0;
    QDateTime m_loginTime;
    QString m_challengeName;
    QByteArray m_clientFirstBare;
    QByteArray m_gs2Header; // of the login under way: bound or not
    QByteArray m_channelBinding; // what a bound proof must carry
    QByteArray m_serverFirst;
    QByteArray m_nonce;
    QByteArray m_rekeySalt;
    int m_failedLogins = 0;
    int m_userId = 0;
    int m_roleId = 0;
    QString m_userName;

    std::map<quint32, Transfer> m_transfers;
    quint32 m_nextTransfer = 1;
    QTimer m_throttle;

    quint32 m_searchId = 0;
    QTimer m_searchTimer;
    quint32 m_searchFirst = 0;
    quint32 m_searchCount = 0;
    quint32 m_searchCursor = 0;
    QString m_searchUser;
    QString m_searchPassword;
};
