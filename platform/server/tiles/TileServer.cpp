/*
 * Accepts TLS connections and answers tile requests. All connection state, counters and limits
 * belong to the object's own thread, and only the making of a tile runs on the pool. Bytes read
 * collect in a connection's buffer, serveNext cuts off one request at a time, and readRequest
 * gives either a finished reply or a tile to render. A rendered reply is posted back and goes
 * through finish to send, after which serving goes on. The flags waiting, stalled and scheduled
 * hold serveNext back, so that pipelined answers leave in the order of their requests.
 */
#include "platform/server/tiles/TileServer.h"

#include "platform/server/core/ControlServer.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerListener.h"
#include "platform/server/core/ServerTlsLink.h"

#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

Q_LOGGING_CATEGORY(lcTiles, "platformd.tiles")

namespace {

/// Requests of one connection served in one turn of the event loop before others get theirs.
constexpr int kRequestsPerTurn = 16;
/// Bytes of requests read ahead of the one being served, beyond which reading waits.
constexpr int kBufferedRequestBytes = 32 * 1024;
// An address refused at 0 ms is logged, stays silent up to 59,999 ms and is logged again from
// 60,000 ms on.
constexpr qint64 kLogEveryMs = 60000;
// The three tables below are keyed by what clients send or where they come from, so each has a cap
// on its entries.
constexpr int kLoggedAddresses = 4096;
constexpr int kBucketAddresses = 4096;
constexpr int kCountedTiles = 4096;
/// Pause of a connection after a tile it asked for was refused (busy, or over its rate).
constexpr int kRefusedPauseMs = 100;

} // namespace

// Nothing is listened on yet: limits and folder are read in start, and until then the defaults of
// Limits hold.
TileServer::TileServer(PlatformServer *server, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_listener(new ServerListener(this))
{
    connect(m_listener, &QTcpServer::newConnection, this, &TileServer::onNewConnection);
}

TileServer::~TileServer()
{
    // The command's callback captures this object, so it is taken back before anything it reads is
    // torn down.
    if (auto *control = m_server->findChild<ControlServer *>())
        control->setCommand(QStringLiteral("tiles"), nullptr);
    // Tiles being made refer to the renderer; their answers find no receiver once it is gone.
    m_pool.clear();
    // clear only removes jobs that have not started. Those already running still use m_renderer
    // and must end first.
    m_pool.waitForDone();
    // A copy of the keys, because drop erases from m_connections during the loop.
    const auto links = m_connections.keys();
    for (ServerTlsLink *link : links)
        drop(link);
}

// Reads the limits once per start, falling back to the values already in m_limits. The ranges keep
// a setting from switching a limit off or making it unusable.
void TileServer::loadLimits()
{
    QSettings &s = m_server->settings();
    // Out-of-range numbers move to the nearest bound: RenderThreads=0 becomes 1 and 500 becomes
    // 64. Text that is not a number reads as 0 and so ends at the lower bound.
    auto number = [&s](const char *key, qint64 fallback, qint64 low, qint64 high) {
        return qBound(low,
                      s.value(QStringLiteral("Tiles/") + QLatin1String(key), fallback).toLongLong(),
                      high);
    };
    Limits &l = m_limits;
    l.maxConnections = int(number("MaxConnections", l.maxConnections, 1, 65536));
    l.maxConnectionsPerAddress =
            int(number("MaxConnectionsPerAddress", l.maxConnectionsPerAddress, 1, 65536));
    // The upper bound is the idle time, so a client in its handshake never gets longer than one
    // that has finished it.
    l.handshakeMs = int(number("HandshakeMs", l.handshakeMs, 100, kIdleMs));
    l.queuedBytesPerConnection = number("QueuedBytesPerConnection", l.queuedBytesPerConnection,
                                        16 * 1024, qint64(1) << 30);
    l.queuedBytesPerAddress =
            number("QueuedBytesPerAddress", l.queuedBytesPerAddress, 16 * 1024, qint64(1) << 30);
    l.queuedBytes = number("QueuedBytes", l.queuedBytes, 64 * 1024, qint64(1) << 32);
    l.renderThreads = int(number("RenderThreads", l.renderThreads, 1, 64));
    l.renderQueue = int(number("RenderQueue", l.renderQueue, 1, 100000));
    l.rendersPerSecond = int(number("RendersPerSecond", l.rendersPerSecond, 1, 1000000));
    m_pool.setMaxThreadCount(l.renderThreads);
}

// Prepares folder and limits before listening, so that the first connection already meets them. On
// failure it returns false with the reason in error, if given, and neither the control command nor
// the service port is registered.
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
    loadLimits();
    if (!m_listener->listen(address, quint16(qBound(0, port, 65535)))) {
        if (error)
            *error = QStringLiteral("tiles port %1: %2").arg(port).arg(m_listener->errorString());
        return false;
    }
    if (auto *control = m_server->findChild<ControlServer *>()) {
        control->setCommand(QStringLiteral("tiles"), [this](const QJsonObject &c) {
            // The reset comes before the answer is put together, so a reset command reports zero
            // counts. It leaves delayMs, status and nonImage as they are; these change only when
            // the command names them.
            if (c.value(QStringLiteral("reset")).toBool()) {
                m_requests = 0;
                m_rendered = 0;
                m_busy = 0;
                m_counts.clear();
            }
            // A negative delay becomes 0, which turns the delay off, and the longest is one
            // minute.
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
                                {QStringLiteral("rendered"), double(m_rendered)},
                                {QStringLiteral("busy"), double(m_busy)},
                                {QStringLiteral("connections"), m_connections.size()},
                                {QStringLiteral("tiles"), tiles}};
        });
    }
    // Logins are told where the tiles are (the port chosen here, from the settings or free).
    m_server->setServicePort(QStringLiteral("tiles"), m_listener->serverPort());
    return true;
}

quint16 TileServer::port() const
{
    return m_listener->serverPort();
}

// Logs a refusal unless the address had a line within the last kLogEveryMs. Only a logged refusal
// renews the time, so an address refused without pause still shows up about once a minute.
void TileServer::logRefusal(const QString &address, const char *why)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    auto it = m_logged.find(address);
    if (it != m_logged.end() && now - it.value() < kLogEveryMs)
        return;
    // A full table is emptied rather than searched for old entries. The price is that some
    // addresses may be logged again before their minute is over.
    if (it == m_logged.end() && m_logged.size() >= kLoggedAddresses)
        m_logged.clear();
    m_logged.insert(address, now);
    qCInfo(lcTiles) << "tiles: refused" << address << "-" << why;
}

// Checks the address's own cap first, then the cap of all. It may close an existing connection to
// make room, but does not count the new one: onNewConnection does that after a true result.
bool TileServer::admit(const QString &address)
{
    // The oldest connection among those of the address (or of all when empty) that is not
    // making an answer.
    auto oldestIdle = [this](const QString &of) {
        ServerTlsLink *oldest = nullptr;
        quint64 serial = 0;
        for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
            const Connection &c = it.value();
            if (c.waiting || (!of.isEmpty() && c.address != of))
                continue;
            if (!oldest || c.serial < serial) {
                oldest = it.key();
                serial = c.serial;
            }
        }
        return oldest;
    };
    // The new connection is not in the count yet, so being at the cap already means one too many.
    if (m_perAddress.value(address) >= m_limits.maxConnectionsPerAddress) {
        // The address churns its own connections, never anybody else's.
        ServerTlsLink *own = oldestIdle(address);
        if (!own) {
            logRefusal(address, "connections of the address at their cap");
            return false;
        }
        drop(own);
    }
    if (m_connections.size() < m_limits.maxConnections)
        return true;
    QString busiest;
    int most = 0;
    for (auto it = m_perAddress.cbegin(); it != m_perAddress.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            busiest = it.key();
        }
    ServerTlsLink *victim = oldestIdle(busiest);
    // The newcomer may not end up with more connections than the busiest address has. If that one
    // holds 5, an address with 4 gets a place (5 is not above 5), while another address with 5
    // would reach 6 and is refused. When the newcomer is itself the busiest, its own oldest
    // connection makes way.
    if (!victim || (busiest != address && m_perAddress.value(address) + 1 > most)) {
        logRefusal(address, "connections at their cap");
        return false;
    }
    logRefusal(busiest, "connections at their cap: oldest closed for another address");
    drop(victim);
    return true;
}

void TileServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so descriptors are taken until none is
    // left. A refused one is closed here, as no link has taken it over.
    for (int fd = m_listener->takeDescriptor(); fd >= 0; fd = m_listener->takeDescriptor()) {
        const QString address = ServerTlsLink::peerOf(fd);
        if (!admit(address)) {
            ::close(fd);
            continue;
        }
        auto *link = new ServerTlsLink(m_server->tlsContext(), fd, this);
        Connection c;
        c.link = link;
        c.serial = ++m_lastSerial;
        c.address = address;
        c.idle = new QTimer(link);
        c.idle->setSingleShot(true);
        // The same timer first limits the handshake and then, restarted with kIdleMs once
        // encrypted, the idle time.
        c.idle->start(m_limits.handshakeMs);
        connect(c.idle, &QTimer::timeout, this, [this, link] { drop(link); });
        connect(link, &ServerTlsLink::encrypted, this, [this, link] {
            const auto it = m_connections.find(link);
            if (it != m_connections.end())
                it->idle->start(kIdleMs);
        });
        connect(link, &ServerTlsLink::readyRead, this, [this, link] { onReadyRead(link); });
        connect(link, &ServerTlsLink::bytesWritten, this, [this, link] { onWritten(link); });
        connect(link, &ServerTlsLink::disconnected, this, [this, link] { drop(link); });
        connect(link, &ServerTlsLink::handshakeFailed, this, [this, link](const QString &why) {
            qCDebug(lcTiles) << "handshake failed:" << why;
            drop(link);
        });
        // Entered in both tables before start, so that the handlers connected above find the
        // connection from the first signal on.
        m_connections.insert(link, c);
        ++m_perAddress[address];
        link->start();
    }
}

// The one place where a connection ends. It may be called repeatedly for the same link, since
// timers and signals can both ask for it: the second call finds no entry and returns.
void TileServer::drop(ServerTlsLink *link)
{
    const auto it = m_connections.find(link);
    if (it == m_connections.end())
        return;
    const QString address = it->address;
    m_connections.erase(it);
    auto a = m_perAddress.find(address);
    if (a != m_perAddress.end() && --a.value() <= 0)
        m_perAddress.erase(a);
    // Must be read before abort. Only a link with unsent bytes counted towards the shared totals,
    // so only then can its end make room for stalled connections.
    const bool hadQueue = link->bytesToWrite() > 0;
    m_stalled.remove(link);
    // Disconnected first, so that signals from abort do not come back into this object. The
    // deletion is deferred because drop may be running inside one of the link's own signals; the
    // idle timer is the link's child and goes with it.
    link->disconnect(this);
    link->abort();
    link->deleteLater();
    if (hadQueue) {
        resumeStalled();
        // What its answers held goes back to the system.
        m_server->releaseMemorySoon();
    }
}

// The sums are taken afresh over all connections at each call, so there is no running total to
// keep in step. The check comes before an answer is written, so a queue can pass its limit by one
// answer: at a limit of 262,144 bytes, 250,000 waiting still let a further 30,000 in.
bool TileServer::mayAnswer(const Connection &c) const
{
    if (c.link->bytesToWrite() >= m_limits.queuedBytesPerConnection)
        return false;
    qint64 ofAddress = 0;
    qint64 all = 0;
    for (const Connection &o : m_connections) {
        const qint64 queued = o.link->bytesToWrite();
        all += queued;
        if (o.address == c.address)
            ofAddress += queued;
    }
    return ofAddress < m_limits.queuedBytesPerAddress && all < m_limits.queuedBytes;
}

// To be called after each change to stalled or to the buffer, otherwise a link could stay paused
// with nothing left to wake it.
void TileServer::updateReading(Connection &c)
{
    c.link->setReadPaused(c.stalled || c.buffer.size() >= kBufferedRequestBytes);
}

void TileServer::onWritten(ServerTlsLink *link)
{
    const auto it = m_connections.find(link);
    if (it == m_connections.end())
        return;
    // A client taking its answers is not idle.
    it->idle->start(kIdleMs);
    resumeStalled();
}

void TileServer::resumeStalled()
{
    // A copy, as entries leave m_stalled inside the loop.
    const QList<ServerTlsLink *> stalled = m_stalled.values();
    for (ServerTlsLink *link : stalled) {
        const auto it = m_connections.find(link);
        if (it == m_connections.end()) {
            m_stalled.remove(link);
            continue;
        }
        if (mayAnswer(*it)) {
            it->stalled = false;
            m_stalled.remove(link);
            updateReading(*it);
            // Posted rather than served directly: this can run inside drop or a write signal,
            // possibly below serveNext itself, which must not be entered again from there.
            serveLater(*it);
        }
    }
}

void TileServer::onReadyRead(ServerTlsLink *link)
{
    auto it = m_connections.find(link);
    if (it == m_connections.end())
        return;
    it->buffer += link->readAll();
    it->idle->start(kIdleMs);
    updateReading(*it);
    serveNext(link);
}

// The scheduled flag allows one posted turn per connection at a time, and serveNext does nothing
// until that turn clears it.
void TileServer::serveLater(Connection &c)
{
    if (c.scheduled)
        return;
    c.scheduled = true;
    ServerTlsLink *link = c.link;
    // The pointer alone does not identify a connection: after a drop, a new link may be allocated
    // at the same address. The serial is never given out twice and tells them apart.
    const quint64 serial = c.serial;
    QMetaObject::invokeMethod(
            this,
            [this, link, serial] {
                const auto it = m_connections.find(link);
                if (it == m_connections.end() || it->serial != serial)
                    return;
                it->scheduled = false;
                serveNext(link);
            },
            Qt::QueuedConnection);
}

// Answers buffered requests until one must be waited for, the buffer has no complete header,
// answers pile up or the turn is used up. Whatever ends the wait calls it again.
void TileServer::serveNext(ServerTlsLink *link)
{
    for (int served = 0;; ++served) {
        auto it = m_connections.find(link);
        if (it == m_connections.end() || it->waiting || it->stalled || it->scheduled)
            return;
        Connection &c = *it;
        const int end = c.buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            // This limit lies below kBufferedRequestBytes and has to: otherwise reading would
            // pause on an endless header before it was refused, and the connection would just hang
            // until its idle time ran out.
            if (c.buffer.size() > kMaxHeaderBytes) {
                link->write(response(431, "text/plain", "header too large\n", false, false));
                link->flush();
                drop(link);
                return;
            }
            updateReading(c);
            return;
        }
        if (!mayAnswer(c)) {
            // The client does not take its answers: its further requests wait, unread.
            c.stalled = true;
            m_stalled.insert(link);
            updateReading(c);
            logRefusal(c.address, "answers not taken: reading paused");
            return;
        }
        // Requests 0 to 15 are answered in this turn; a complete seventeenth stays in the buffer
        // for the posted one.
        if (served >= kRequestsPerTurn) {
            serveLater(c);
            return;
        }
        const QByteArray head = c.buffer.left(end);
        // The 4 is the length of the blank line's "\r\n\r\n". What remains is the start of the
        // next request, and the shorter buffer may let reading go on.
        c.buffer.remove(0, end + 4);
        updateReading(c);
        const Request request = readRequest(c, head);
        if (request.render) {
            render(c, request);
            return;
        }
        // Replies that need no rendering are delayed here, rendered ones in render. While waiting
        // is set, later requests cannot overtake the delayed answer.
        if (m_delayMs > 0) {
            c.waiting = true;
            const quint64 serial = c.serial;
            QTimer::singleShot(m_delayMs, this, [this, link, serial, request] {
                finish(link, serial, request.reply, request.keepAlive);
            });
            return;
        }
        send(link, request.reply, request.keepAlive);
        if (!request.keepAlive)
            return;
        if (request.refused) {
            // A client asking faster than it is served waits before its next request is read:
            // refusing it must not cost the server what serving it would.
            c.waiting = true;
            const quint64 serial = c.serial;
            QTimer::singleShot(kRefusedPauseMs, this, [this, link, serial] {
                const auto again = m_connections.find(link);
                if (again == m_connections.end() || again->serial != serial)
                    return;
                again->waiting = false;
                serveNext(link);
            });
            return;
        }
    }
}

// Parses one header block without its closing blank line. The result holds a reply, or has render
// set and the reply still empty.
TileServer::Request TileServer::readRequest(Connection &c, const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> line = lines.value(0).trimmed().split(' ');
    Request request;
    // Stays 0 only when no body is announced. "Content-Length: 12" gives 12 and a transfer
    // encoding gives -1; either closes the connection after the answer, since the unread body
    // would otherwise be taken for the next request.
    qint64 contentLength = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray text = lines.at(i).trimmed();
        const int colon = text.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = text.left(colon).trimmed().toLower();
        const QByteArray value = text.mid(colon + 1).trimmed().toLower();
        if (name == "connection" && value == "close")
            request.keepAlive = false;
        else if (name == "content-length")
            contentLength = value.toLongLong();
        else if (name == "transfer-encoding")
            contentLength = -1; // bodies are not taken here
    }
    // Exactly three parts are needed: a doubled space yields an empty fourth part and so a 400.
    if (line.size() != 3 || !line.at(2).startsWith("HTTP/1.")) {
        request.keepAlive = false;
        request.reply = response(400, "text/plain", "bad request\n", false, false);
        return request;
    }
    // A body is never read here: the connection ends after the answer.
    if (line.at(2) == "HTTP/1.0" || contentLength != 0)
        request.keepAlive = false;
    request.reply = answer(line.at(0), line.at(1), request.keepAlive, request);
    // The token is taken before the queue is looked at, so a tile refused for a full queue has
    // still used one up. Replies from the cache or with an error do not get here with render set
    // and cost nothing.
    if (request.render && !takeRenderToken(c.address)) {
        request.render = false;
        request.refused = true;
        ++m_busy;
        logRefusal(c.address, "tiles asked for faster than the address's rate");
        request.reply = response(503, "text/plain", "too many tiles, retry later\n",
                                 request.keepAlive, request.head);
    } else if (request.render && m_rendering >= m_limits.renderQueue) {
        request.render = false;
        request.refused = true;
        ++m_busy;
        logRefusal(c.address, "tile queue full");
        request.reply =
                response(503, "text/plain", "busy, retry later\n", request.keepAlive, request.head);
    }
    return request;
}

// A token bucket per address, refilled by elapsed time at each call instead of by a timer. At 50
// tiles a second it holds up to 200 tokens and gains one every 20 ms: with 0.5 left, 10 ms later
// there is 1.0 and the tile is allowed.
bool TileServer::takeRenderToken(const QString &address)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const double rate = m_limits.rendersPerSecond;
    const double burst = 4.0 * rate;
    auto it = m_buckets.find(address);
    if (it == m_buckets.end()) {
        if (m_buckets.size() >= kBucketAddresses) {
            // Full buckets say nothing an empty table would not.
            for (auto b = m_buckets.begin(); b != m_buckets.end();)
                b = b->tokens + (now - b->lastMs) * rate / 1000.0 >= burst ? m_buckets.erase(b)
                                                                           : std::next(b);
            // If too few buckets were full, the whole table goes, which keeps its size bounded
            // whatever the number of addresses.
            if (m_buckets.size() >= kBucketAddresses)
                m_buckets.clear();
        }
        it = m_buckets.insert(address, Bucket {burst, now});
    }
    Bucket &b = *it;
    b.tokens = qMin(burst, b.tokens + (now - b.lastMs) * rate / 1000.0);
    b.lastMs = now;
    if (b.tokens < 1.0)
        return false;
    b.tokens -= 1.0;
    return true;
}

// Hands the tile to the pool. m_rendering counts jobs queued as well as running, and is what
// readRequest compares with RenderQueue.
void TileServer::render(Connection &c, const Request &request)
{
    c.waiting = true;
    ++m_rendering;
    ++m_rendered;
    ServerTlsLink *link = c.link;
    const quint64 serial = c.serial;
    const int delayMs = m_delayMs;
    // Runs on a pool thread, so it works on copies and touches only m_renderer, which does its own
    // locking, and the static response. All else waits for the posted part below.
    m_pool.start([this, link, serial, request, delayMs] {
        const QByteArray png = m_renderer.tile(request.z, request.x, request.y);
        const QByteArray reply = png.isEmpty()
                ? response(500, "text/plain", "tile not made\n", request.keepAlive, request.head)
                : response(200, "image/png", png, request.keepAlive, request.head);
        QMetaObject::invokeMethod(
                this,
                [this, link, serial, reply, request, delayMs] {
                    // Counted down even if the client has left meanwhile, or its place in the
                    // queue would never come free.
                    --m_rendering;
                    if (delayMs > 0) {
                        QTimer::singleShot(delayMs, this, [this, link, serial, reply, request] {
                            finish(link, serial, reply, request.keepAlive);
                        });
                        return;
                    }
                    finish(link, serial, reply, request.keepAlive);
                },
                Qt::QueuedConnection);
    });
}

// Ends the wait for a rendered or delayed answer. If the connection was dropped in the meantime,
// the reply is discarded.
void TileServer::finish(ServerTlsLink *link, quint64 serial, const QByteArray &reply,
                        bool keepAlive)
{
    const auto it = m_connections.find(link);
    if (it == m_connections.end() || it->serial != serial)
        return;
    it->waiting = false;
    send(link, reply, keepAlive);
    if (keepAlive)
        serveNext(link);
}

// Writes the reply and, for a last answer, closes the link 200 ms later. During that time waiting
// also keeps admit from picking the connection as an idle one.
void TileServer::send(ServerTlsLink *link, const QByteArray &reply, bool keepAlive)
{
    link->write(reply);
    link->flush();
    if (!keepAlive) {
        // Let the kernel take the answer before the connection closes.
        const auto it = m_connections.find(link);
        if (it != m_connections.end()) {
            it->waiting = true; // nothing more is read or served
            it->link->setReadPaused(true);
        }
        QTimer::singleShot(200, this, [this, link] { drop(link); });
    }
}

// Decides on a reply in order: method, path, key, the errors set by the control command, then the
// cache. An empty result with render set means that the tile has yet to be made.
QByteArray TileServer::answer(const QByteArray &method, const QByteArray &target, bool keepAlive,
                              Request &request)
{
    const bool head = method == "HEAD";
    request.head = head;
    if (method != "GET" && !head)
        return response(405, "text/plain", "only GET\n", keepAlive, false);
    // Only digits in three places and the fixed ending pass, so no other path text reaches the
    // renderer. The digit counts rule out overflow in the conversions, and seven digits are ample
    // for the largest index at zoom 18, 262143. A query string does not match and gives 400.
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
    // Reached by valid keys only; a request refused later with 503 is counted too. The key is
    // built from the numbers, so "/05/3/07.png" counts as "5/3/7".
    ++m_requests;
    // Counted per tile for the tests, for a bounded number of tiles: the keys are the clients'.
    const QString key = QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y);
    auto counted = m_counts.find(key);
    if (counted != m_counts.end())
        ++counted.value();
    else if (m_counts.size() < kCountedTiles)
        m_counts.insert(key, 1);
    // Other values set by the control command, 0 among them, have no effect.
    if (m_status >= 400 && m_status <= 599)
        return response(m_status, "text/plain", "injected error\n", keepAlive, head);
    if (m_nonImage)
        return response(200, "image/png", "this is not a picture\n", keepAlive, head);
    // A hit is answered at once and needs neither a token nor a place in the queue.
    QByteArray png;
    if (m_renderer.cachedTile(z, x, y, &png))
        return response(200, "image/png", png, keepAlive, head);
    // Read or drawn on a worker thread.
    request.render = true;
    request.z = z;
    request.x = x;
    request.y = y;
    return QByteArray();
}

// Builds the whole answer as bytes. It is also called from pool threads, so it must not use
// members; the table of reasons is constant once initialised.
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
    if (status == 503)
        out += "Retry-After: 1\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    out += "\r\n";
    // A HEAD answer still carries the Content-Length of the body it leaves out.
    if (!head)
        out += body;
    return out;
}
