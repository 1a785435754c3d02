#include "platform/server/tiles/TileServer.h"

#include "platform/server/core/ControlServer.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerListener.h"
#include "platform/server/core/ServerTlsLink.h"

#include <unistd.h>
#include <QDir>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

Q_LOGGING_CATEGORY(lcTiles, "platformd.tiles")

TileServer::TileServer(PlatformServer *server, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_listener(new ServerListener(this))
{
    connect(m_listener, &QTcpServer::newConnection, this, &TileServer::onNewConnection);
}

TileServer::~TileServer()
{
    if (auto *control = m_server->findChild<ControlServer *>())
        control->setCommand(QStringLiteral("tiles"), nullptr);
    const auto links = m_connections.keys();
    for (ServerTlsLink *link : links)
        drop(link);
}

bool TileServer::start(const QHostAddress &address, int port, QString *error)
{
    QSettings &settings = m_server->settings();
    if (port < 0)
        port = settings.value(QStringLiteral("Tiles/Port"), kDefaultPort).toInt();
    QString folder = settings.value(QStringLiteral("Tiles/Folder")).toString();
    if (folder.isEmpty())
        folder = QDir(m_server->dataDir()).filePath(QStringLiteral("tiles"));
    QDir().mkpath(folder);
    m_renderer.setFolder(QDir(folder).absolutePath());
    if (!m_listener->listen(address, quint16(qBound(0, port, 65535)))) {
        if (error)
            *error = QStringLiteral("tiles port %1: %2").arg(port).arg(m_listener->errorString());
        return false;
    }
    if (auto *control = m_server->findChild<ControlServer *>()) {
        control->setCommand(QStringLiteral("tiles"), [this](const QJsonObject &c) {
            if (c.value(QStringLiteral("reset")).toBool()) {
                m_requests = 0;
                m_counts.clear();
            }
            if (c.contains(QStringLiteral("delayMs")))
                m_delayMs = qBound(0, c.value(QStringLiteral("delayMs")).toInt(), 60000);
            if (c.contains(QStringLiteral("status")))
                m_status = c.value(QStringLiteral("status")).toInt();
            if (c.contains(QStringLiteral("nonImage")))
                m_nonImage = c.value(QStringLiteral("nonImage")).toBool();
            QJsonObject tiles;
            for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
                tiles.insert(it.key(), it.value());
            return QJsonObject {{QStringLiteral("ok"), true},
                                {QStringLiteral("requests"), double(m_requests)},
                                {QStringLiteral("tiles"), tiles}};
        });
    }
    return true;
}

quint16 TileServer::port() const
{
    return m_listener->serverPort();
}

void TileServer::onNewConnection()
{
    for (int fd = m_listener->takeDescriptor(); fd >= 0; fd = m_listener->takeDescriptor()) {
        if (m_connections.size() >= kMaxConnections) {
            ::close(fd);
            continue;
        }
        auto *link = new ServerTlsLink(m_server->tlsContext(), fd, this);
        Connection c;
        c.link = link;
        c.idle = new QTimer(link);
        c.idle->setSingleShot(true);
        c.idle->start(kIdleMs);
        connect(c.idle, &QTimer::timeout, this, [this, link] { drop(link); });
        connect(link, &ServerTlsLink::readyRead, this, [this, link] { onReadyRead(link); });
        connect(link, &ServerTlsLink::disconnected, this, [this, link] { drop(link); });
        connect(link, &ServerTlsLink::handshakeFailed, this, [this, link](const QString &why) {
            qCDebug(lcTiles) << "handshake failed:" << why;
            drop(link);
        });
        m_connections.insert(link, c);
        link->start();
    }
}

void TileServer::drop(ServerTlsLink *link)
{
    if (!m_connections.remove(link))
        return;
    link->abort();
    link->deleteLater();
}

void TileServer::onReadyRead(ServerTlsLink *link)
{
    auto it = m_connections.find(link);
    if (it == m_connections.end())
        return;
    it->buffer += link->readAll();
    it->idle->start(kIdleMs);
    serveNext(link);
}

void TileServer::serveNext(ServerTlsLink *link)
{
    auto it = m_connections.find(link);
    if (it == m_connections.end() || it->waiting)
        return;
    const int end = it->buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (it->buffer.size() > kMaxHeaderBytes) {
            link->write(response(431, "text/plain", "header too large\n", false, false));
            link->flush();
            drop(link);
        }
        return;
    }
    const QByteArray head = it->buffer.left(end);
    it->buffer.remove(0, end + 4);
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
    bool keepAlive = true;
    qint64 contentLength = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed().toLower();
        if (name == "connection" && value == "close")
            keepAlive = false;
        else if (name == "content-length")
            contentLength = value.toLongLong();
        else if (name == "transfer-encoding")
            contentLength = -1; // bodies are not taken here
    }
    QByteArray reply;
    if (request.size() != 3 || !request.at(2).startsWith("HTTP/1.")) {
        keepAlive = false;
        reply = response(400, "text/plain", "bad request\n", false, false);
    } else {
        // A body is never read here: the connection ends after the answer.
        if (request.at(2) == "HTTP/1.0" || contentLength != 0)
            keepAlive = false;
        reply = answer(request.at(0), request.at(1), keepAlive);
    }
    auto send = [this, link, reply, keepAlive] {
        auto c = m_connections.find(link);
        if (c == m_connections.end())
            return;
        c->waiting = false;
        link->write(reply);
        link->flush();
        if (!keepAlive) {
            // Let the kernel take the answer before the connection closes.
            QTimer::singleShot(200, this, [this, link] { drop(link); });
            return;
        }
        serveNext(link);
    };
    if (m_delayMs > 0) {
        it->waiting = true;
        QTimer::singleShot(m_delayMs, this, send);
    } else {
        send();
    }
}

QByteArray TileServer::answer(const QByteArray &method, const QByteArray &target, bool keepAlive)
{
    const bool head = method == "HEAD";
    if (method != "GET" && !head)
        return response(405, "text/plain", "only GET\n", keepAlive, false);
    static const QRegularExpression path(
            QStringLiteral("^/(\\d{1,2})/(\\d{1,7})/(\\d{1,7})\\.png$"));
    const QRegularExpressionMatch m = path.match(QString::fromLatin1(target));
    if (!m.hasMatch())
        return response(400, "text/plain", "bad tile path\n", keepAlive, head);
    const int z = m.captured(1).toInt();
    const qint64 x = m.captured(2).toLongLong();
    const qint64 y = m.captured(3).toLongLong();
    if (!TileRenderer::isValidKey(z, x, y))
        return response(404, "text/plain", "no such tile\n", keepAlive, head);
    ++m_requests;
    ++m_counts[QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y)];
    if (m_status >= 400 && m_status <= 599)
        return response(m_status, "text/plain", "injected error\n", keepAlive, head);
    if (m_nonImage)
        return response(200, "image/png", "this is not a picture\n", keepAlive, head);
    const QByteArray png = m_renderer.tile(z, x, y);
    if (png.isEmpty())
        return response(500, "text/plain", "tile not made\n", keepAlive, head);
    return response(200, "image/png", png, keepAlive, head);
}

QByteArray TileServer::response(int status, const QByteArray &type, const QByteArray &body,
                                bool keepAlive, bool head)
{
    static const QHash<int, QByteArray> reasons {{200, "OK"},
                                                 {400, "Bad Request"},
                                                 {404, "Not Found"},
                                                 {405, "Method Not Allowed"},
                                                 {431, "Request Header Fields Too Large"},
                                                 {500, "Internal Server Error"},
                                                 {502, "Bad Gateway"},
                                                 {503, "Service Unavailable"}};
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' +
            reasons.value(status, "Error") + "\r\n";
    out += "Content-Type: " + type + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (status == 405)
        out += "Allow: GET, HEAD\r\n";
    if (status == 200)
        out += "Cache-Control: max-age=3600\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    out += "\r\n";
    if (!head)
        out += body;
    return out;
}
