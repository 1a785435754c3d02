#pragma once
// platformd's tile endpoint: map tiles of the OpenStreetMap layout over HTTPS ("GET
// /<z>/<x>/<y>.png"), on a port of its own, with the server's own TLS certificate. Tiles come
// from the configured folder or are generated (TileRenderer). Answers 404 for a key outside
// zoom 0-18 or the tile range, 405 for a method other than GET or HEAD, 400 for anything else;
// never a file outside the folder.
//
// Hostile clients: tiles are read and drawn on worker threads of their own (never on the
// thread serving logins and requests), at most RenderQueue at a time, and an address gets at
// most RendersPerSecond tiles not yet cached (a burst of four times that): beyond either
// limit the answer is 503 with "Retry-After: 1" (and that connection's next request waits a
// tenth of a second). A connection's pipelined requests are not
// read on while its answers not yet taken by the client pass QueuedBytesPerConnection, or
// those of its address QueuedBytesPerAddress, or those of all QueuedBytes: the client's
// sending stalls instead of the server's memory growing. An address holds at most
// MaxConnectionsPerAddress connections (a further one replaces its oldest idle one), all
// addresses together MaxConnections (the busiest address gives up its oldest); the TLS
// handshake has HandshakeMs. Refusals are logged once a minute per address.
//
// Settings [Tiles]: Port (default 10089; 0 = ephemeral), Folder (default <data>/tiles) and the
// limits above. Control command "tiles": {reset, delayMs, status, nonImage} sets how the next
// answers go (status: an HTTP error to answer, 0 = none; nonImage: a body that is no picture)
// and answers the requests counted so far: {"requests": n, "tiles": {"z/x/y": n} (the first
// 4,096 tiles asked for), "rendered": n, "busy": n}.

#include "platform/server/tiles/TileRenderer.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

class PlatformServer;
class ServerListener;
class ServerTlsLink;
class QTimer;

class TileServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultPort = 10089;
    static constexpr int kMaxHeaderBytes = 16384;
    static constexpr int kIdleMs = 30000;

    /// The endpoint's limits ([Tiles] settings of the same names).
    struct Limits
    {
        int maxConnections = 256;
        int maxConnectionsPerAddress = 16;
        int handshakeMs = 10000;
        qint64 queuedBytesPerConnection = 256 * 1024;
        qint64 queuedBytesPerAddress = 1024 * 1024;
        qint64 queuedBytes = 16 * 1024 * 1024;
        int renderThreads = 2;
        int renderQueue = 64;
        int rendersPerSecond = 50;
    };

    explicit TileServer(PlatformServer *server, QObject *parent = nullptr);
    ~TileServer() override;

    /// port -1: from the settings; 0: ephemeral.
    bool start(const QHostAddress &address, int port, QString *error);
    quint16 port() const;
    qint64 requestCount() const { return m_requests; }
    TileRenderer &renderer() { return m_renderer; }
    const Limits &limits() const { return m_limits; }

private:
    struct Connection
    {
        ServerTlsLink *link = nullptr;
        quint64 serial = 0; ///< in the order of acceptance
        QString address;
        QByteArray buffer;
        QTimer *idle = nullptr;
        bool waiting = false; ///< an answer is being made or delayed
        bool stalled = false; ///< too many answers not taken yet: requests wait
        bool scheduled = false; ///< a further turn of serving is posted
    };
    /// A request read off a connection: an answer now, or a tile to make first.
    struct Request
    {
        QByteArray reply;
        bool keepAlive = true;
        bool head = false;
        bool render = false;
        bool refused = false; ///< busy, or over the address's rate
        int z = 0;
        qint64 x = 0;
        qint64 y = 0;
    };
    struct Bucket
    {
        double tokens = 0;
        qint64 lastMs = 0;
    };

    void onNewConnection();
    /// Makes room for a connection from the address; false when there is none.
    bool admit(const QString &address);
    void onReadyRead(ServerTlsLink *link);
    void serveNext(ServerTlsLink *link);
    /// Posts a further turn of serveNext (other clients are served in between).
    void serveLater(Connection &c);
    Request readRequest(Connection &c, const QByteArray &head);
    void render(Connection &c, const Request &request);
    void finish(ServerTlsLink *link, quint64 serial, const QByteArray &reply, bool keepAlive);
    void send(ServerTlsLink *link, const QByteArray &reply, bool keepAlive);
    /// Whether the connection's answers, its address's and all together leave room for more.
    bool mayAnswer(const Connection &c) const;
    /// Reading goes on while the connection has room for requests and answers.
    void updateReading(Connection &c);
    /// Connections that waited for room get another try (answers were taken or dropped).
    void resumeStalled();
    void onWritten(ServerTlsLink *link);
    void drop(ServerTlsLink *link);
    /// True when the address may have one more tile made now (its rate).
    bool takeRenderToken(const QString &address);
    void logRefusal(const QString &address, const char *why);
    QByteArray answer(const QByteArray &method, const QByteArray &target, bool keepAlive,
                      Request &request);
    static QByteArray response(int status, const QByteArray &type, const QByteArray &body,
                               bool keepAlive, bool head);
    void loadLimits();

    PlatformServer *m_server;
    ServerListener *m_listener;
    TileRenderer m_renderer;
    QThreadPool m_pool;
    Limits m_limits;
    QHash<ServerTlsLink *, Connection> m_connections;
    QHash<QString, int> m_perAddress;
    QSet<ServerTlsLink *> m_stalled;
    QHash<QString, Bucket> m_buckets;
    QHash<QString, qint64> m_logged;
    quint64 m_lastSerial = 0;
    int m_rendering = 0;
    qint64 m_requests = 0;
    qint64 m_rendered = 0;
    qint64 m_busy = 0;
    QHash<QString, int> m_counts;
    int m_delayMs = 0;
    int m_status = 0;
    bool m_nonImage = false;
};
