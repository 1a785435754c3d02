/*
 * Carries one client connection from the TLS handshake through a SCRAM login to serving requests,
 * and closes it. Bytes go from the link into the codec, whole frames from there to handleFrame(),
 * and answers back through sendFrame(). m_state steers it: AwaitChallenge, AwaitProof, perhaps
 * Slowed, then LoggedIn, with drop() leading to Closed. handleChallenge() stores the nonce,
 * binding and message texts that checkProof() later verifies, so both must work on the same bytes.
 */
#include "platform/server/core/ServerSession.h"

#include "platform/parlex/ParlexFactory.h"
#include "platform/server/core/FaultInjector.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerEndpoint.h"
#include "platform/server/core/ServerTlsLink.h"
#include "platform/server/security/AccessTickets.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSession, "platformd.session")

ServerSession::ServerSession(PlatformServer *server, ServerEndpoint *endpoint, int descriptor,
                             QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_endpoint(endpoint)
    , m_link(new ServerTlsLink(server->tlsContext(), descriptor, this))
    , m_codec(server->preLoginFrameBytes())
    , m_id(server->nextSessionId())
    , m_address(m_link->peerAddress())
    , m_peerPort(m_link->peerPort())
{
    connect(m_link, &ServerTlsLink::readyRead, this, &ServerSession::onReadyRead);
    connect(m_link, &ServerTlsLink::encrypted, this, &ServerSession::onEncrypted);
    connect(m_link, &ServerTlsLink::disconnected, this,
            [this] { drop(QStringLiteral("peer closed")); });
    connect(m_link, &ServerTlsLink::handshakeFailed, this, [this](const QString &reason) {
        drop(QStringLiteral("TLS handshake failed: %1").arg(reason));
    });
    connect(m_link, &ServerTlsLink::bytesWritten, this, &ServerSession::pumpDownloads);
    m_throttle.setSingleShot(true);
    connect(&m_throttle, &QTimer::timeout, this, &ServerSession::pumpDownloads);
    connect(&m_searchTimer, &QTimer::timeout, this, &ServerSession::pushSearchResults);
    // A connection that has not logged in within the time-out (TLS handshake included) goes.
    m_loginTimer.setSingleShot(true);
    connect(&m_loginTimer, &QTimer::timeout, this,
            [this] { drop(QStringLiteral("no login in time")); });
    // One time-out spans the login attempts: a refused login does not restart it. checkProof()
    // stops it on success, drop() on closing.
    m_loginTimer.start(server->loginTimeoutMs());
    progressed();
    m_link->start();
}

void ServerSession::progressed()
{
    m_progressMs = QDeadlineTimer::current().deadline();
}

void ServerSession::onEncrypted()
{
    // Set before the Hello, because sendFrame() discards whatever is sent while this is false.
    m_encrypted = true;
    progressed();
    QJsonObject hello {{QStringLiteral("protocol"), 2},
                       {QStringLiteral("role"), m_endpoint->role()}};
    sendFrame(ZrpFrame::makeJson(ZrpFrameKind::Hello, 0, 0, hello));
    // Data that arrived before this point was left in the link by onReadyRead(), and no further
    // signal need come for it, so it is read here.
    if (m_link->bytesAvailable() > 0)
        onReadyRead();
}

ServerSession::~ServerSession()
{
    closeTransfers();
}

// Writes a frame, or discards it before the handshake is done and after drop(). The queue is
// measured before the new frame is added: with a limit of 1000 and 900 bytes waiting, a frame of
// 5000 still goes out, and if nothing drains, the next call drops the session.
void ServerSession::sendFrame(const ZrpFrame &frame)
{
    if (m_state == State::Closed || !m_encrypted)
        return;
    // One frame is always taken (answers may be larger than the limit); a client that lets
    // more than the limit pile up does not read.
    if (queuedBytes() > m_server->maxQueuedBytes()) {
        drop(QStringLiteral("client does not read (%1 bytes queued)").arg(queuedBytes()));
        return;
    }
    const FaultInjector &faults = m_server->faults();
    if (faults.hasRewrites() &&
        (frame.kind == ZrpFrameKind::Response || frame.kind == ZrpFrameKind::Notify)) {
        ZrpFrame changed = frame;
        changed.payload = faults.rewritten(frame.payload);
        m_link->write(ZrpFrameCodec::encode(changed));
        return;
    }
    m_link->write(ZrpFrameCodec::encode(frame));
}

qint64 ServerSession::queuedBytes() const
{
    return m_link->bytesToWrite();
}

void ServerSession::sendReply(quint32 seq, const ServerReply &reply)
{
    QByteArray payload;
    if (!reply.className.isEmpty())
        payload = ParlexFactory::envelopeText(reply.className.toUtf8(), reply.json());
    sendFrame(ZrpFrame::make(ZrpFrameKind::Response, seq, reply.code, payload));
}

// Sends an event under sequence number 0, as it answers no request. Before the login it is
// discarded, not kept for later.
void ServerSession::pushNotify(const QString &className, const QJsonObject &body)
{
    if (!isLoggedIn())
        return;
    sendFrame(ZrpFrame::makeJson(
            ZrpFrameKind::Notify, 0, 0,
            QJsonObject {{QStringLiteral("class"), className}, {QStringLiteral("body"), body}}));
}

// Ends the session once; later calls return at the first check. Closed is set before the rest, so
// a frame sent or a drop() called during the clean-up does nothing. Deletion is left to the event
// loop, because the call can come from deep within processFrames(), whose loop still reads m_state
// on the way out.
void ServerSession::drop(const QString &reason)
{
    if (m_state == State::Closed)
        return;
    qCDebug(lcSession) << "session" << m_id << "closed:" << reason;
    m_state = State::Closed;
    m_loginTimer.stop();
    m_searchTimer.stop();
    m_throttle.stop();
    closeTransfers();
    // What the kernel takes now still reaches the client (an Error frame before the drop).
    m_link->disconnect(this);
    m_link->flush();
    m_link->abort();
    emit closed(this);
    deleteLater();
}

// How far the login has come: 0 before the handshake is done, 1 after it, 2 once a challenge was
// answered. A refused proof puts the state back to AwaitChallenge, so the value falls from 2 to 1.
int ServerSession::loginProgress() const
{
    if (m_state == State::AwaitProof || m_state == State::Slowed || m_state == State::LoggedIn)
        return 2;
    return m_encrypted ? 1 : 0;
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

void ServerSession::protocolError(int code, const QString &why)
{
    // Sent first, since sendFrame() discards everything once drop() has closed the session.
    // Sequence number 0 ties the error to the connection, not to a request.
    sendFrame(ZrpFrame::make(ZrpFrameKind::Error, 0, code, why.toUtf8()));
    drop(why);
}

void ServerSession::onReadyRead()
{
    if (!m_encrypted || m_state == State::Closed)
        return;
    m_codec.feed(m_link->readAll());
    processFrames();
    // What is left is the start of a frame: its memory counts against the account's and the
    // server's share of half-received frames.
    if (m_state != State::Closed && !m_server->holdPartialBytes(this, m_codec.heldBytes()))
        protocolError(ZRP_ERR_MAX_CONNECTION, QStringLiteral("too much of unfinished frames held"));
}

void ServerSession::processFrames()
{
    ZrpFrame frame;
    // Checked before each frame, since handling one may close or slow the session. Frames behind a
    // slowed proof stay in the codec until the timer in handleProof() calls this again.
    while (m_state != State::Closed && m_state != State::Slowed) {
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
    // Handlers registered with the server are asked after the built-in kinds, and so cannot
    // replace one of those. If nothing handles it, kind 0x45 gets an Error frame with its own
    // sequence number and the connection stays, while 0x60 lies outside the range and ends it.
    if (auto handler = m_server->frameHandler(kind)) {
        handler(*this, frame);
        return;
    }
    if (kind >= 0x40 && kind <= 0x5F) {
        sendFrame(ZrpFrame::make(ZrpFrameKind::Error, frame.seq, ZRP_ERR_UNKNOWN_MESSAGE,
                                 "not served here"));
        return;
    }
    protocolError(ZRP_ERR_PARSE, QStringLiteral("unexpected frame kind %1").arg(kind));
}

// Refuses one attempt and lets the client begin again with a new challenge on the same connection.
// Each refusal counts, whatever its code: were MaxLoginAttempts 3, the third would be answered and
// the connection then closed.
void ServerSession::refuseLogin(ZrpFrameKind kind, quint32 seq, int code)
{
    m_state = State::AwaitChallenge;
    m_challengeName.clear();
    sendFrame(ZrpFrame::make(kind, seq, code));
    if (++m_failedLogins >= PlatformServer::MaxLoginAttempts)
        drop(QStringLiteral("too many failed logins"));
}

QString ServerSession::knownKeyOf(const ServerStore::Account &account) const
{
    // Tickets are used once: the addresses they log in from are not remembered.
    return AccessTickets::isTicketAccount(account.userId)
            ? QString()
            : LoginGuard::accountKey(m_endpoint->realm(), account.userId);
}

// Answers the client's first login message with salt, iteration count and a nonce. A malformed
// message, or one sent while a proof is awaited, ends the connection; a refusal by the server's
// rules goes through refuseLogin() and may be tried again.
void ServerSession::handleChallenge(const ZrpFrame &frame)
{
    QJsonObject obj;
    if (m_state != State::AwaitChallenge || !frame.json(obj)) {
        protocolError(ZRP_ERR_PARSE, QStringLiteral("unexpected login challenge"));
        return;
    }
    // client-first-message: "p=tls-exporter,,n=<name>,r=<client nonce>" (bound to this TLS
    // link, no authzid), or "n,,..." from a client that cannot bind. "y,," (the client could
    // bind but thinks the server cannot) is a downgrade: refused like an unbound login here.
    const QByteArray first = obj.value(QStringLiteral("scram")).toString().toUtf8();
    QByteArray gs2;
    for (const QByteArray &header :
         {ZrpAuth::boundGs2Header(), ZrpAuth::unboundGs2Header(), QByteArrayLiteral("y,,")}) {
        if (first.startsWith(header))
            gs2 = header;
    }
    const QMap<char, QByteArray> attrs =
            gs2.isEmpty() ? QMap<char, QByteArray>() : ZrpAuth::parse(first.mid(gs2.size()));
    const QByteArray name = ZrpAuth::unescapeName(attrs.value('n'));
    const QByteArray clientNonce = attrs.value('r');
    // Together these checks admit just n and r, so a message with a further attribute is refused.
    // A comma in the nonce would split the texts built from it below.
    if (attrs.size() != 2 || name.isEmpty() || clientNonce.isEmpty() || clientNonce.size() > 256 ||
        clientNonce.contains(',')) {
        protocolError(ZRP_ERR_PARSE, QStringLiteral("malformed login challenge"));
        return;
    }
    const QString user = QString::fromUtf8(name);
    LoginGuard &guard = m_server->loginGuard();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QByteArray binding =
            gs2 == ZrpAuth::boundGs2Header() ? m_link->channelBinding() : QByteArray();
    // The bound header counts only if the link yields a binding value. It is not treated as
    // unbound when the value is missing: that login is refused even where unbound logins are
    // allowed, as is one with "y,,".
    const bool bound = gs2 == ZrpAuth::boundGs2Header() && !binding.isEmpty();
    if (!bound && !(gs2 == ZrpAuth::unboundGs2Header() && m_server->allowUnboundLogin())) {
        if (guard.shouldLog(m_address, now))
            qCInfo(lcSession) << "session" << m_id << "login not bound to its link refused from"
                              << m_address;
        refuseLogin(ZrpFrameKind::LoginChallenge, frame.seq, ZRP_ERR_INVALID_PARAM);
        return;
    }
    if (!LoginGuard::isAcceptableName(user)) {
        // Longer than any account name may be: refused before anything is kept of it.
        if (guard.shouldLog(m_address, now))
            qCInfo(lcSession) << "session" << m_id << "login name too long from" << m_address;
        refuseLogin(ZrpFrameKind::LoginChallenge, frame.seq, ZRP_ERR_INVALID_PARAM);
        return;
    }
    ServerStore::Account account;
    const bool known = m_server->loginAccount(m_endpoint->realm(), user, account);
    if (guard.blockedFor(user, known ? knownKeyOf(account) : QString(), m_address, now) > 0) {
        if (guard.shouldLog(m_address, now))
            qCInfo(lcSession) << "session" << m_id << "login refused for now from" << m_address;
        refuseLogin(ZrpFrameKind::LoginChallenge, frame.seq, ZRP_ERR_USER_LOCKED);
        return;
    }
    // An unknown name gets a salt that looks like an account's (stable per name) and fails at
    // the proof exactly as a wrong password does.
    QByteArray salt;
    int iterations = m_server->keyIterations();
    if (known) {
        salt = account.salt;
        iterations = account.iterations;
    } else {
        // The zero byte keeps realm and name apart: without it, realm "ab" with name "c" and realm
        // "a" with name "bc" would give the same salt.
        salt = m_server->secrets()
                       .mac("unknown-user-salt", m_endpoint->realm().toUtf8() + '\0' + name)
                       .left(ZrpAuth::SaltSize);
    }
    m_challengeName = user;
    m_gs2Header = gs2;
    m_channelBinding = binding;
    // Kept byte for byte, as this text and m_serverFirst are parts of the message both sides sign;
    // rebuilding either with the smallest difference would make right proofs fail.
    m_clientFirstBare = first.mid(gs2.size());
    m_nonce = clientNonce + ZrpAuth::nonce();
    m_serverFirst =
            "r=" + m_nonce + ",s=" + salt.toBase64() + ",i=" + QByteArray::number(iterations);
    // Set before sending: if sendFrame() drops the session, a later assignment would overwrite
    // Closed.
    m_state = State::AwaitProof;
    progressed();
    sendFrame(ZrpFrame::makeJson(
            ZrpFrameKind::LoginChallenge, frame.seq, 0,
            QJsonObject {{QStringLiteral("scram"), QString::fromLatin1(m_serverFirst)}}));
}

void ServerSession::handleProof(const ZrpFrame &frame)
{
    // After the login the same frame kind carries new keys, but only while a salt handed out for
    // them is pending; otherwise it is out of turn and ends the connection.
    if (isLoggedIn() && !m_rekeySalt.isEmpty()) {
        handleRekey(frame);
        return;
    }
    QJsonObject obj;
    if (m_state != State::AwaitProof || !frame.json(obj)) {
        protocolError(ZRP_ERR_PARSE, QStringLiteral("unexpected login proof"));
        return;
    }
    progressed();
    // An account under attack from elsewhere: an address it logged in from before is only
    // slowed, never refused. Nothing else is read from the connection meanwhile.
    ServerStore::Account account;
    const QString knownKey = m_server->loginAccount(m_endpoint->realm(), m_challengeName, account)
            ? knownKeyOf(account)
            : QString();
    const qint64 slow = m_server->loginGuard().slowFor(m_challengeName, knownKey, m_address,
                                                       QDateTime::currentMSecsSinceEpoch());
    if (slow > 0) {
        m_state = State::Slowed;
        QPointer<ServerSession> self(this);
        QTimer::singleShot(int(slow), this, [self, frame, obj] {
            if (!self || self->m_state != State::Slowed)
                return;
            self->m_state = State::AwaitProof;
            self->checkProof(frame, obj);
            if (self)
                self->processFrames();
        });
        return;
    }
    checkProof(frame, obj);
}

// Verifies the proof and, if it holds, logs the session in. Of the client key the account keeps
// the SHA-256 hash, storedKey: the proof XORed with the signature made under storedKey gives the
// client key back, and its hash must equal storedKey. An unknown name, a wrong proof and a ticket
// no longer valid get the same refusal code.
void ServerSession::checkProof(const ZrpFrame &frame, const QJsonObject &obj)
{
    // client-final-message: "c=<base64 of GS2 header + binding>,r=<nonce>,p=<proof>".
    const QByteArray final = obj.value(QStringLiteral("scram")).toString().toLatin1();
    const int proofAt = final.lastIndexOf(",p=");
    // Without a ",p=" part this stays empty and cannot match the expected text, so the message
    // fails like a wrong password.
    const QByteArray bare = proofAt > 0 ? final.left(proofAt) : QByteArray();
    const QByteArray proof = QByteArray::fromBase64(final.mid(proofAt + 3));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    LoginGuard &guard = m_server->loginGuard();
    ServerStore::Account account;
    // Looked up again and not taken from handleProof(): during a slowed wait the account or the
    // guard's block may have changed.
    const bool known = m_server->loginAccount(m_endpoint->realm(), m_challengeName, account);
    const QString knownKey = known ? knownKeyOf(account) : QString();
    if (guard.blockedFor(m_challengeName, knownKey, m_address, now) > 0) {
        refuseLogin(ZrpFrameKind::LoginProof, frame.seq, ZRP_ERR_USER_LOCKED);
        return;
    }
    const QByteArray authMessage = m_clientFirstBare + ',' + m_serverFirst + ',' + bare;
    bool valid = false;
    // The text must repeat the nonce, header and binding of this very login, so a proof recorded
    // from another exchange does not pass.
    if (known && bare == ZrpAuth::clientFinalBare(m_nonce, m_gs2Header, m_channelBinding)) {
        const QByteArray signature = ZrpAuth::hmac(account.storedKey, authMessage);
        const QByteArray clientKey = ZrpAuth::xorBytes(proof, signature);
        valid = !clientKey.isEmpty() &&
                ZrpAuth::equal(ZrpAuth::sha256(clientKey), account.storedKey);
    }
    // A stream ticket's account logs in only while the ticket is valid.
    if (valid && !m_server->tickets().mayLogIn(account.name, account.userId))
        valid = false;
    if (!valid) {
        guard.failed(m_challengeName, m_address, now);
        if (guard.shouldLog(m_address, now))
            qCInfo(lcSession) << "session" << m_id << "failed login from" << m_address;
        refuseLogin(ZrpFrameKind::LoginProof, frame.seq, ZRP_ERR_PASSWORD);
        return;
    }
    // The addresses an account logged in from are kept with it, so a restart forgets none.
    if (guard.succeeded(m_challengeName, knownKey, m_address, now) && !knownKey.isEmpty())
        m_server->store().setKnownAddresses(m_endpoint->realm(), account.userId,
                                            guard.knownAddressesOf(knownKey));
    // Told only after a right proof. Before that, the same code stands for the guard's temporary
    // block.
    if (account.locked) {
        refuseLogin(ZrpFrameKind::LoginProof, frame.seq, ZRP_ERR_USER_LOCKED);
        return;
    }
    // An analysis ticket stands for the user it was issued to; it logs in only once.
    const int userId = m_server->tickets().userOfLogin(account.name, account.userId, m_id);
    if (userId < 0) {
        refuseLogin(ZrpFrameKind::LoginProof, frame.seq, ZRP_ERR_PASSWORD);
        return;
    }
    // With a per-user limit of 3, a count of 2 lets this login in and a count of 3 refuses it. The
    // refusal closes the connection at once instead of allowing another attempt.
    if (m_server->loggedInCount() >= m_server->maxSessions() ||
        m_server->sessionsOfAccount(m_endpoint->realm(), userId) >=
                m_server->maxSessionsPerUser()) {
        if (guard.shouldLog(m_address, now))
            qCInfo(lcSession) << "session" << m_id << "refused: too many sessions, from"
                              << m_address;
        sendFrame(ZrpFrame::make(ZrpFrameKind::LoginProof, frame.seq, ZRP_ERR_MAX_CONNECTION));
        drop(QStringLiteral("too many sessions"));
        return;
    }
    m_state = State::LoggedIn;
    m_loginTime = QDateTime::currentDateTime();
    m_loginTimer.stop();
    m_codec.setMaxFrame(m_server->maxFrameSize());
    m_userId = userId;
    m_userName = account.name;
    m_roleId = m_server->roleOfUser(m_endpoint, m_userId);
    // Made from serverKey over the same message, this lets the client check that the server knows
    // its account.
    const QByteArray serverSignature = ZrpAuth::hmac(account.serverKey, authMessage);
    QJsonObject answer {
            {QStringLiteral("scram"), QString::fromLatin1("v=" + serverSignature.toBase64())},
            {QStringLiteral("userId"), m_userId},
            {QStringLiteral("cmuId"), m_server->cmuId()},
            {QStringLiteral("serverId"), m_endpoint->serverId()}};
    QJsonObject services;
    for (auto it = m_server->servicePorts().cbegin(); it != m_server->servicePorts().cend(); ++it)
        services.insert(it.key(), int(it.value()));
    if (!services.isEmpty())
        answer.insert(QStringLiteral("services"), services);
    if (account.iterations < m_server->keyIterations() &&
        !AccessTickets::isTicketAccount(account.userId)) {
        // Keys of an older login with fewer iterations: the client, which has the password,
        // derives new ones at once (not for tickets: used once, cheap on purpose).
        m_rekeySalt = ZrpAuth::randomBytes(ZrpAuth::SaltSize);
        answer.insert(
                QStringLiteral("rekey"),
                QJsonObject {{QStringLiteral("salt"), QString::fromLatin1(m_rekeySalt.toBase64())},
                             {QStringLiteral("iterations"), m_server->keyIterations()}});
    }
    sendFrame(ZrpFrame::makeJson(ZrpFrameKind::LoginProof, frame.seq, 0, answer));
    // Comes after the answer, so that whatever this call sends reaches the client behind it.
    m_server->sessionLoggedIn(this);
}

// Replaces the account's keys with ones the client derived from the salt and iteration count of
// its login answer. The salt is cleared first, so there is one try per login; a refused try is
// answered and leaves the session open.
void ServerSession::handleRekey(const ZrpFrame &frame)
{
    QJsonObject obj;
    frame.json(obj);
    const QByteArray salt = m_rekeySalt;
    m_rekeySalt.clear();
    ServerStore::Account account;
    const QByteArray storedKey =
            QByteArray::fromBase64(obj.value(QStringLiteral("storedKey")).toString().toLatin1());
    const QByteArray serverKey =
            QByteArray::fromBase64(obj.value(QStringLiteral("serverKey")).toString().toLatin1());
    if (storedKey.size() != 32 || serverKey.size() != 32 ||
        !m_server->store().accountById(m_endpoint->realm(), m_userId, account)) {
        sendFrame(ZrpFrame::make(ZrpFrameKind::LoginProof, frame.seq, ZRP_ERR_INVALID_PARAM));
        return;
    }
    account.salt = salt;
    account.iterations = m_server->keyIterations();
    account.storedKey = storedKey;
    account.serverKey = serverKey;
    // The converted keys of the old scheme go from the files with the new ones written.
    const bool ok = m_server->store().putAccount(m_endpoint->realm(), account) &&
            m_server->store().forgetOverwritten();
    sendFrame(ZrpFrame::make(ZrpFrameKind::LoginProof, frame.seq, ok ? 0 : ZRP_ERR_INVALID_PARAM));
}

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
    // A fault rule's drop comes before the handler, so the request has no effect; its code
    // replaces the handler's answer, again without calling it. Hold and delay act after the
    // handler ran, on the sending alone.
    FaultInjector::Rule rule;
    const bool faulty = m_server->faults().take(call.className, rule);
    if (faulty && rule.drop) {
        drop(QStringLiteral("dropped by a fault rule"));
        return;
    }
    ServerReply reply;
    if (faulty && rule.code != 0)
        reply = ServerReply::error(rule.code);
    else
        reply = m_server->handle(call);
    // Copied, because frame refers to the variable processFrames() fills again with the next one,
    // while the answer may go out later.
    const quint32 seq = frame.seq;
    // Looked at before hold and delay, which therefore do not touch a deferred answer. Later
    // requests may be answered first; the sequence number tells the client which is which.
    if (reply.deferred) {
        QPointer<ServerSession> self(this);
        const auto later = std::move(reply.deferred);
        later([self, seq](const ServerReply &answer) {
            // The function may outlive the session. One that is dropped but not yet deleted passes
            // this test, and sendFrame() then discards the answer.
            if (self)
                self->sendReply(seq, answer);
        });
        return;
    }
    if (faulty && rule.hold) {
        QPointer<ServerSession> self(this);
        m_server->faults().holdAnswer(call.className, [self, seq, reply] {
            if (self)
                self->sendReply(seq, reply);
        });
        return;
    }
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

#include "moc_ServerSession.cpp"
