#pragma once
// platformd's tile endpoint: map tiles of the OpenStreetMap layout over HTTPS ("GET
// /<z>/<x>/<y>.png"), on a port of its own, with the server's own TLS certificate. Tiles come
// from the configured folder or are generated (TileRenderer). Answers 404 for a key outside
// zoom 0-18 or the tile range, 405 for a method other than GET or HEAD, 400 for anything else;
// never a file outside the folder.
//
// Settings [Tiles]: Port (default 10089; 0 = ephemeral), Folder (default <data>/tiles).
// Control command "tiles": {reset, delayMs, status, nonImage} sets how the next answers go
// (status: an HTTP error to answer, 0 = none; nonImage: a body that is no picture) and answers
// the requests counted so far: {"requests": n, "tiles": {"z/x/y": n}}.

#include "platform/server/tiles/TileRenderer.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

class PlatformServer;
class ServerListener;
class ServerTlsLink;
class QTimer;

class TileServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultPort = 10089;
    static constexpr int kMaxConnections = 256;
    static constexpr int kMaxHeaderBytes = 16384;
    static constexpr int kIdleMs = 30000;

    explicit TileServer(PlatformServer *server, QObject *parent = nullptr);
    ~TileServer() override;

    /// port -1: from the settings; 0: ephemeral.
    bool start(const QHostAddress &address, int port, QString *error);
    quint16 port() const;
    qint64 requestCount() const { return m_requests; }
    TileRenderer &renderer() { return m_renderer; }

private:
    struct Connection
    {
        ServerTlsLink *link = nullptr;
        QByteArray buffer;
        QTimer *idle = nullptr;
        bool waiting = false; ///< an answer is delayed
    };

    void onNewConnection();
    void onReadyRead(ServerTlsLink *link);
    void serveNext(ServerTlsLink *link);
    void drop(ServerTlsLink *link);
    QByteArray answer(const QByteArray &method, const QByteArray &target, bool keepAlive);
    static QByteArray response(int status, const QByteArray &type, const QByteArray &body,
                               bool keepAlive, bool head);

    PlatformServer *m_server;
    ServerListener *m_listener;
    TileRenderer m_renderer;
    QHash<ServerTlsLink *, Connection> m_connections;
    qint64 m_requests = 0;
    QHash<QString, int> m_counts;
    int m_delayMs = 0;
    int m_status = 0;
    bool m_nonImage = false;
};
