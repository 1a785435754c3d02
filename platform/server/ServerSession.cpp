/*
 * Runs one client connection of the platform server: turns the socket's bytes into frames, takes
 * the client through a challenge-and-proof login, then hands requests, file transfers and searches
 * to their handlers. Incoming data goes from onReadyRead through the codec to handleFrame, and
 * answers leave through sendFrame. m_state decides what is accepted: first a challenge, then a
 * proof, then the rest. drop() sets it to Closed, after which no further frame is handled or
 * written, so code that calls a handler has to expect a closed session when it returns.
 */
#include "platform/server/ServerSession.h"

#include "platform/server/CallerScope.h"
#include "platform/server/FaultInjector.h"
#include "platform/server/PlatformServer.h"
#include "platform/server/ServerEndpoint.h"
#include "platform/server/ServerStore.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpTypes.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(lcSession, "platformd.session")

ServerSession::ServerSession(PlatformServer *server, ServerEndpoint *endpoint, QTcpSocket *socket,
                             QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_endpoint(endpoint)
    , m_socket(socket)
    , m_codec(server->maxFrameSize())
    , m_id(server->nextSessionId())
{
    // The socket becomes a child of the session and is destroyed with it.
    m_socket->setParent(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::readyRead, this, &ServerSession::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this,
            [this] { drop(QStringLiteral("peer closed")); });
    // pumpDownloads is driven from two sides: by the socket when it has written bytes, and by the
    // single-shot throttle timer.
    connect(m_socket, &QTcpSocket::bytesWritten, this, &ServerSession::pumpDownloads);
    m_throttle.setSingleShot(true);
    connect(&m_throttle, &QTimer::timeout, this, &ServerSession::pumpDownloads);
    connect(&m_searchTimer, &QTimer::timeout, this, &ServerSession::pushSearchResults);

    // Made once per connection. The client gets it as base64 in the Hello frame, while the raw
    // bytes stay here because handleProof computes the expected proof from them.
    m_nonce = ZrpAuth::randomBytes(ZrpAuth::NonceSize);
    QJsonObject hello {{QStringLiteral("protocol"), 1},
                       {QStringLiteral("role"), endpoint->role()},
                       {QStringLiteral("nonce"), QString::fromLatin1(m_nonce.toBase64())}};
    sendFrame(ZrpFrame::makeJson(ZrpFrameKind::Hello, 0, 0, hello));
}

ServerSession::~ServerSession()
{
    closeTransfers();
}

// Discards the frame once the session is closed, so late callers such as a delayed reply need no
// check of their own.
void ServerSession::sendFrame(const ZrpFrame &frame)
{
    if (m_state == State::Closed)
        return;
    m_socket->write(ZrpFrameCodec::encode(frame));
}

// The result code travels in the frame itself. The JSON payload is added when the reply names a
// class; otherwise the payload stays empty.
void ServerSession::sendReply(quint32 seq, const ServerReply &reply)
{
    QByteArray payload;
    if (!reply.className.isEmpty())
        payload = QJsonDocument(QJsonObject {{QStringLiteral("class"), reply.className},
                                             {QStringLiteral("body"), reply.body}})
                          .toJson(QJsonDocument::Compact);
    sendFrame(ZrpFrame::make(ZrpFrameKind::Response, seq, reply.code, payload));
}

void ServerSession::pushNotify(const QString &className, const QJsonObject &body)
{
    if (!isLoggedIn())
        return;
    sendFrame(ZrpFrame::makeJson(
            ZrpFrameKind::Notify, 0, 0,
            QJsonObject {{QStringLiteral("class"), className}, {QStringLiteral("body"), body}}));
}

// Ends the session, whatever the cause. The state changes first, so a second call, for instance
// from the socket's disconnected signal, returns at once and closed() is emitted a single time.
void ServerSession::drop(const QString &reason)
{
    if (m_state == State::Closed)
        return;
    qCDebug(lcSession) << "session" << m_id << "closed:" << reason;
    m_state = State::Closed;
    m_searchTimer.stop();
    m_throttle.stop();
    closeTransfers();
    // Cut before abort(), whose disconnected signal would otherwise come back into this object.
    m_socket->disconnect(this);
    // abort() throws away unsent data, so a last Error or login answer is pushed to the system
    // first.
    m_socket->flush();
    m_socket->abort();
    emit closed(this);
    // Deferred because drop() is often called from deep inside onReadyRead, whose loop still reads
    // m_state after the handler returns.
    deleteLater();
}

bool ServerSession::isAdministrator() const
{
    // The role as stored now: a demotion reaches open sessions at once.
    return CallerScope(*m_server, *this).isAdministrator();
}

bool ServerSession::mayWrite(const QString &kind) const
{
    if (isAdministrator())
        return true;
    return !m_server->protectedKinds().contains(kind);
}

// The Error frame has to go before drop(), since sendFrame writes nothing for a closed session.
// Its sequence number is 0: it reports on the connection, not on one request.
void ServerSession::protocolError(int code, const QString &why)
{
    sendFrame(ZrpFrame::make(ZrpFrameKind::Error, 0, code, why.toUtf8()));
    drop(why);
}

void ServerSession::onReadyRead()
{
    m_codec.feed(m_socket->readAll());
    ZrpFrame frame;
    // One read may bring half a frame or several, so frames are taken until the codec needs more
    // bytes. The state is tested on each round because the frame just handled may have closed the
    // session.
    while (m_state != State::Closed) {
        const ZrpFrameCodec::Result r = m_codec.next(frame);
        if (r == ZrpFrameCodec::Result::NeedMore)
            return;
        if (r == ZrpFrameCodec::Result::Malformed) {
            protocolError(ZRP_ERR_PARSE, m_codec.lastError());
            return;
        }
        handleFrame(frame);
    }
}

// Dispatches in three steps: login, logout and ping kinds work in any open state, the built-in
// services need a login, and what is left goes to handlers registered with the server.
void ServerSession::handleFrame(const ZrpFrame &frame)
{
    switch (frame.kind) {
    case ZrpFrameKind::LoginChallenge:
        handleChallenge(frame);
        return;
    case ZrpFrameKind::LoginProof:
        handleProof(frame);
        return;
    case ZrpFrameKind::Logout:
        drop(QStringLiteral("logout"));
        return;
    case ZrpFrameKind::Ping:
        sendFrame(ZrpFrame::make(ZrpFrameKind::Pong, frame.seq, 0));
        return;
    case ZrpFrameKind::Pong:
        return;
    default:
        break;
    }
    if (!isLoggedIn()) {
        // Nothing but the login is served before the login; a request gets its answer,
        // anything else ends the connection.
        if (frame.kind == ZrpFrameKind::Request)
            sendReply(frame.seq, ServerReply::error(ZRP_ERR_NOT_LOGGED_IN));
        else
            protocolError(ZRP_ERR_NOT_LOGGED_IN, QStringLiteral("not logged in"));
        return;
    }
    switch (frame.kind) {
    case ZrpFrameKind::Request:
        handleRequest(frame);
        return;
    case ZrpFrameKind::FileOpen:
        handleFileOpen(frame);
        return;
    case ZrpFrameKind::FileChunk:
        handleFileChunk(frame);
        return;
    case ZrpFrameKind::FileEnd:
        handleFileEnd(frame);
        return;
    case ZrpFrameKind::FileAbort:
        handleFileAbort(frame);
        return;
    case ZrpFrameKind::SearchStart:
        handleSearchStart(frame);
        return;
    case ZrpFrameKind::SearchStop:
        handleSearchStop(frame);
        return;
    default:
        break;
    }
    const quint8 kind = static_cast<quint8>(frame.kind);
    if (auto handler = m_server->frameHandler(kind)) {
        handler(*this, frame);
        return;
    }
    // An unserved kind from 0x40 to 0x5F is answered with its own sequence number and the
    // connection lives on. An unserved kind outside that range, 0x60 say, closes it.
    if (kind >= 0x40 && kind <= 0x5F) {
        sendFrame(ZrpFrame::make(ZrpFrameKind::Error, frame.seq, ZRP_ERR_UNKNOWN_MESSAGE,
                                 "not served here"));
        return;
    }
    protocolError(ZRP_ERR_PARSE, QStringLiteral("unexpected frame kind %1").arg(kind));
}

// First login step: looks the user up in the endpoint's realm and answers with the salt and
// iteration count the client needs for its proof. A challenge in another state, or one without a
// JSON object, closes the connection.
void ServerSession::handleChallenge(const ZrpFrame &frame)
{
    QJsonObject obj;
    if (m_state != State::AwaitChallenge || !frame.json(obj)) {
        protocolError(ZRP_ERR_PARSE, QStringLiteral("unexpected login challenge"));
        return;
    }
    const QString name = obj.value(QStringLiteral("user")).toString();
    ServerStore::Account account;
    if (name.isEmpty() || !m_server->store().account(m_endpoint->realm(), name, account)) {
        sendFrame(ZrpFrame::make(ZrpFrameKind::LoginChallenge, frame.seq, ZRP_ERR_USER));
        // The counter is shared with handleProof, so unknown names and wrong proofs add up. The
        // answer is sent before the test, so the failure that reaches the limit is still answered.
        if (++m_failedLogins >= PlatformServer::MaxLoginAttempts)
            drop(QStringLiteral("too many failed logins"));
        return;
    }
    // A locked account is refused without counting as a failed login, and the state stays at
    // AwaitChallenge.
    if (account.locked) {
        sendFrame(ZrpFrame::make(ZrpFrameKind::LoginChallenge, frame.seq, ZRP_ERR_USER_LOCKED));
        return;
    }
    // Kept for handleProof, which takes the name from here and not from the proof frame.
    m_challengeName = name;
    m_state = State::AwaitProof;
    sendFrame(ZrpFrame::makeJson(
            ZrpFrameKind::LoginChallenge, frame.seq, 0,
            QJsonObject {{QStringLiteral("salt"), QString::fromLatin1(account.salt.toBase64())},
                         {QStringLiteral("iterations"), account.iterations}}));
}

void ServerSession::handleProof(const ZrpFrame &frame)
{
    QJsonObject obj;
    if (m_state != State::AwaitProof || !frame.json(obj)) {
        protocolError(ZRP_ERR_PARSE, QStringLiteral("unexpected login proof"));
        return;
    }
    ServerStore::Account account;
    const QByteArray proof =
            QByteArray::fromBase64(obj.value(QStringLiteral("proof")).toString().toLatin1());
    const QByteArray uid = obj.value(QStringLiteral("uid")).toString().toLatin1();
    // The account is read again, so one that has vanished since the challenge fails just like a
    // wrong proof.
    if (!m_server->store().account(m_endpoint->realm(), m_challengeName, account) ||
        !ZrpAuth::equal(proof, ZrpAuth::proof(account.key, m_nonce, uid))) {
        // Another try has to start with a new challenge; a second proof sent straight away would
        // be a protocol error.
        m_state = State::AwaitChallenge;
        sendFrame(ZrpFrame::make(ZrpFrameKind::LoginProof, frame.seq, ZRP_ERR_PASSWORD));
        if (++m_failedLogins >= PlatformServer::MaxLoginAttempts)
            drop(QStringLiteral("too many failed logins"));
        return;
    }
    m_state = State::LoggedIn;
    m_userId = account.userId;
    m_userName = account.name;
    m_roleId = m_server->roleOfUser(m_endpoint, m_userId);
    // The answer is written before sessionLoggedIn(), so frames sent from there reach the client
    // after it.
    sendFrame(
            ZrpFrame::makeJson(ZrpFrameKind::LoginProof, frame.seq, 0,
                               QJsonObject {{QStringLiteral("userId"), m_userId},
                                            {QStringLiteral("cmuId"), m_server->cmuId()},
                                            {QStringLiteral("serverId"), m_endpoint->serverId()}}));
    m_server->sessionLoggedIn(this);
}

// Unpacks the class and body, applies a matching fault rule and sends the reply. A bad envelope
// gets a parse error and the connection stays open; a body that is no object becomes an empty one.
void ServerSession::handleRequest(const ZrpFrame &frame)
{
    QJsonObject env;
    if (!frame.json(env)) {
        sendReply(frame.seq, ServerReply::error(ZRP_ERR_PARSE));
        return;
    }
    ServerCall call;
    call.session = this;
    call.className = env.value(QStringLiteral("class")).toString();
    call.body = env.value(QStringLiteral("body")).toObject();
    if (call.className.isEmpty()) {
        sendReply(frame.seq, ServerReply::error(ZRP_ERR_PARSE));
        return;
    }
    FaultInjector::Rule rule;
    // take() counts the rule down, so it is called once per request. A drop comes before the
    // rule's code and delay.
    const bool faulty = m_server->faults().take(call.className, rule);
    if (faulty && rule.drop) {
        drop(QStringLiteral("dropped by a fault rule"));
        return;
    }
    ServerReply reply;
    // With a code in the rule the server never sees the request, so it has no effect there.
    if (faulty && rule.code != 0)
        reply = ServerReply::error(rule.code);
    else
        reply = m_server->handle(call);
    const quint32 seq = frame.seq;
    // The delay holds back the answer, not the work: with delayMs 500 and no code, the request is
    // served now and answered half a second later. Later requests may be answered first; the
    // sequence number tells the replies apart.
    if (faulty && rule.delayMs > 0) {
        QPointer<ServerSession> self(this);
        QTimer::singleShot(rule.delayMs, this, [self, seq, reply] {
            if (self)
                self->sendReply(seq, reply);
        });
        return;
    }
    sendReply(seq, reply);
}
