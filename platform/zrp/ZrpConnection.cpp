/*
 * Runs one client link to a server: it connects, logs in by challenge and proof, then carries
 * requests, notifications, file transfers and device searches as numbered frames. A caller stores
 * a pending entry under a sequence number, sends its frame and waits; onFrame, on whichever thread
 * reads the link, takes the entry out and completes it. Asynchronous answers, progress and events
 * go through the context's callback queue instead. onLost ends the link and fails what is still
 * pending. m_mutex guards the maps and handlers and is released before an entry is completed or a
 * handler called.
 */
#include "platform/zrp/ZrpConnection.h"

#include "platform/zrp/ZrpAuth.h"
#include "platform/zrp/ZrpContext.h"
#include "platform/zrp/ZrpSocketWorker.h"
#include "platform/zrp/ZrpTransfer.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMetaObject>

Q_LOGGING_CATEGORY(lcZrp, "zrp")

namespace zrp_conn {
// Leads from a transfer id to its connection, because closeTransfer is given nothing but the id.
// The pointers are weak, so an entry does not keep a connection alive. Its mutex and a
// connection's m_mutex are taken one after the other, not nested; keep it so, or two threads could
// block each other.
struct TransferRegistry
{
    std::mutex mutex;
    std::map<long, std::weak_ptr<ZrpConnection>> byId;
};
TransferRegistry &transferRegistry()
{
    // Allocated once and not freed, so a transfer that ends while the process exits still finds a
    // valid mutex.
    static TransferRegistry *r = new TransferRegistry;
    return *r;
}
// Covers the connection, the TLS handshake and the server's Hello together; the login steps after
// that use the context's request timeout.
constexpr int kConnectTimeoutMs = 5000;

/// SaltedPassword of recent logins (RFC 5802 lets clients keep it): streams open a login of
/// their own each, and the key derivation is made slow on purpose.
QByteArray saltedPassword(const QByteArray &password, const QByteArray &salt, int iterations)
{
    static std::mutex mutex;
    static std::map<QByteArray, QByteArray> cache;
    // The lookup key is a digest of the password keyed with salt and count, so the map does not
    // hold the password itself, and a changed password, salt or count misses the old entry.
    const QByteArray key = ZrpAuth::hmac(salt + QByteArray::number(iterations), password);
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = cache.find(key);
        if (it != cache.end())
            return it->second;
    }
    // Derived with the mutex released, so a slow derivation does not hold up logins whose key is
    // cached. Two threads may derive the same key at once; both get the same bytes.
    const QByteArray salted = ZrpAuth::saltedPassword(password, salt, iterations);
    std::lock_guard<std::mutex> lock(mutex);
    // Keeps the cache at 16 entries at most by emptying it whole; the entry added next is then the
    // only one.
    if (cache.size() >= 16)
        cache.clear();
    cache[key] = salted;
    return salted;
}
/// Logins under way from this process to one server. A server keeps only a few connections of
/// an address that have not logged in yet and drops the oldest beyond them, while a wall of
/// windows opens a link of its own for every stream at once: the links log in a few at a time.
constexpr int kLoginsPerServer = 4;

// Counts a login as under way from construction to destruction, so each return path of login()
// gives the slot back. The counts are kept per host and port, with the host in lower case so that
// two spellings share one count.
class LoginSlot
{
public:
    /// Waits (calling the wait callback) for one of the server's login slots, at most until
    /// deadlineMs; past it the login goes ahead anyway.
    LoginSlot(const QString &host, int port, qint64 deadlineMs)
        : m_key(host.toLower() + QLatin1Char(':') + QString::number(port))
    {
        std::unique_lock<std::mutex> lock(gate().mutex);
        while (gate().inFlight[m_key] >= kLoginsPerServer &&
               QDateTime::currentMSecsSinceEpoch() < deadlineMs) {
            // Waits in slices of 20 ms, so that the wait callback and the deadline get their turn
            // even when no slot is freed.
            gate().freed.wait_for(lock, std::chrono::milliseconds(20));
            // The callback runs without the gate's mutex; otherwise a login that ends meanwhile
            // could not give its slot back until the callback returned.
            lock.unlock();
            ZrpContext::instance().callWait();
            lock.lock();
        }
        // After the deadline this can take the count above kLoginsPerServer. The destructor counts
        // it down again in the same way.
        ++gate().inFlight[m_key];
    }
    ~LoginSlot()
    {
        {
            std::lock_guard<std::mutex> lock(gate().mutex);
            // An entry that reaches zero is erased, so the map does not grow with every server
            // ever used.
            if (--gate().inFlight[m_key] <= 0)
                gate().inFlight.erase(m_key);
        }
        // Waiters for different servers share one condition variable; waking a single one might
        // pick a login for another server, which would go back to sleep.
        gate().freed.notify_all();
    }
    // A copy would give the same slot back twice.
    LoginSlot(const LoginSlot &) = delete;
    LoginSlot &operator=(const LoginSlot &) = delete;

private:
    struct Gate
    {
        std::mutex mutex;
        std::condition_variable freed;
        std::map<QString, int> inFlight;
    };
    static Gate &gate()
    {
        static Gate *g = new Gate; // outlives logins that finish during exit
        return *g;
    }
    QString m_key;
};

constexpr int kChunkSize = ZrpFrame::MaxFileChunk;
// pumpUploads stops reading the file once this much is queued on the socket, which bounds the
// memory a large upload takes. The test comes before each chunk, so the queue can pass the mark by
// about one chunk.
constexpr qint64 kWriteHighWater = 512 * 1024;
} // namespace zrp_conn

ZrpConnection::ZrpConnection() = default;

// The worker lives on the I/O thread, so closing and deleting it are queued there. The lambda
// captures the worker and not this, which is gone by the time it runs.
ZrpConnection::~ZrpConnection()
{
    ZrpSocketWorker *w = m_worker;
    if (w) {
        QMetaObject::invokeMethod(
                w,
                [w] {
                    w->closeSocket();
                    w->deleteLater();
                },
                Qt::QueuedConnection);
    }
}

// Turns false in onLost, not in logout(), which only queues the closing. True does not mean that
// the login has finished.
bool ZrpConnection::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_closed;
}

quint32 ZrpConnection::nextSeq()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Zero is skipped on wrap-around, because the pending entry for the server's Hello is stored
    // under 0: after 4294967295 comes 1.
    quint32 s = m_seq++;
    if (m_seq == 0)
        m_seq = 1;
    return s;
}

// Opens a link and logs in, blocking the caller. The order is fixed: slot, pending Hello,
// connection, reading, challenge, proof, check of the server's signature. out and result are
// filled in only after the signature has matched; on an error out is left as it was.
int ZrpConnection::login(const QString &host, int port, const QByteArray &user,
                         const QByteArray &password, std::shared_ptr<ZrpConnection> &out,
                         LoginResult &result)
{
    ZrpContext &ctx = ZrpContext::instance();
    ctx.start();
    if (host.isEmpty() || port <= 0 || port > 65535 || user.isEmpty())
        return ZRP_ERR_INVALID_PARAM;
    const zrp_conn::LoginSlot slot(host, port,
                                   QDateTime::currentMSecsSinceEpoch() + ctx.requestTimeoutMs());
    std::shared_ptr<ZrpConnection> conn(new ZrpConnection);
    conn->m_handle = ctx.nextId();
    conn->m_peerPort = port;
    ctx.trackLink(conn);
    // Stored before the worker can read anything: onFrame drops a Hello that finds no entry under
    // 0.
    auto hello = conn->addPending(0, false);
    auto *worker = new ZrpSocketWorker(conn);
    worker->moveToThread(ctx.ioThread());
    conn->m_worker = worker;
    // Connection, TLS handshake and the check of the server's certificate on this thread;
    // the I/O thread only starts reading once the certificate is accepted.
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + zrp_conn::kConnectTimeoutMs;
    QString why;
    int rc = worker->open(host, port, deadline, &why);
    if (rc != ZRP_OK) {
        if (rc == ZRP_ERR_SERVER_IDENTITY)
            qCWarning(lcZrp) << "server refused:" << why;
        conn->onLost(ZRP_SOCKET_ERROR, why);
        return rc == ZRP_ERR_SERVER_IDENTITY ? rc : ZRP_ERR_CONNECT;
    }
    QMetaObject::invokeMethod(
            worker, [worker] { worker->attach(); }, Qt::QueuedConnection);

    // Hello gets what the connection left of the common deadline: after 3000 ms spent in open(),
    // 2000 ms remain. At least 1 ms is given, so an answer already there is still seen.
    rc = conn->waitPending(hello,
                           int(qMax<qint64>(1, deadline - QDateTime::currentMSecsSinceEpoch())));
    if (rc != ZRP_OK) {
        conn->takePending(0);
        return ZRP_ERR_CONNECT; // the certificate was checked by open() already
    }
    QJsonObject helloObj;
    hello->reply.json(helloObj);
    conn->m_role = helloObj.value(QStringLiteral("role")).toString();

    ZrpFrame reply;
    // One login step: the transport's or the server's code; a failed step ends the connection.
    auto step = [&](ZrpFrameKind kind, const QJsonObject &body) {
        // The sequence number 0 is a placeholder that transact() replaces. Each step overwrites
        // reply, so whatever is needed from one answer must be read before the next step.
        int code =
                conn->transact(ZrpFrame::makeJson(kind, 0, 0, body), reply, ctx.requestTimeoutMs());
        if (code == ZRP_OK)
            code = reply.code;
        if (code != ZRP_OK)
            conn->logout();
        return code;
    };
    auto scramOf = [&reply] {
        QJsonObject obj;
        reply.json(obj);
        return obj.value(QStringLiteral("scram")).toString().toLatin1();
    };
    // SCRAM-SHA-256-PLUS: the proof is bound to this TLS link, so a man in the middle who
    // relays the login over a link of his own gets a proof the server refuses. A link that
    // cannot give a binding logs in unbound, which the server refuses unless set to allow it.
    const QByteArray binding = worker->channelBinding();
    const QByteArray gs2 =
            binding.isEmpty() ? ZrpAuth::unboundGs2Header() : ZrpAuth::boundGs2Header();
    const QByteArray clientNonce = ZrpAuth::nonce();
    const QByteArray clientFirstBare = ZrpAuth::clientFirstBare(user, clientNonce);
    rc = step(ZrpFrameKind::LoginChallenge,
              QJsonObject {{QStringLiteral("scram"), QString::fromLatin1(gs2 + clientFirstBare)}});
    if (rc != ZRP_OK)
        return rc;
    // Kept as received, because these exact bytes go into authMessage. A message put together
    // again from the parsed fields could differ and spoil the proof.
    const QByteArray serverFirst = scramOf();
    const QMap<char, QByteArray> sf = ZrpAuth::parse(serverFirst);
    const QByteArray nonce = sf.value('r');
    const QByteArray salt = QByteArray::fromBase64(sf.value('s'));
    bool numberOk = false;
    const int iterations = sf.value('i').toInt(&numberOk);
    // A malformed message parses to an empty map and fails here, since an empty nonce does not
    // start with ours. The nonce must also be longer than ours, that is, hold a part added by the
    // server. The count has to be checked before deriving, because saltedPassword() would clamp it
    // silently and the proof would fail for no visible reason.
    if (!numberOk || !nonce.startsWith(clientNonce) || nonce.size() <= clientNonce.size() ||
        salt.isEmpty() || iterations < ZrpAuth::LegacyIterations ||
        iterations > ZrpAuth::MaxIterations) {
        conn->logout();
        return ZRP_ERR_PARSE;
    }
    const QByteArray salted = zrp_conn::saltedPassword(password, salt, iterations);
    const QByteArray clientFinalBare = ZrpAuth::clientFinalBare(nonce, gs2, binding);
    // Both sides sign the same three messages joined by commas, so a change to a nonce, salt,
    // count or channel binding on the way makes the proof or the signature differ.
    const QByteArray authMessage = clientFirstBare + ',' + serverFirst + ',' + clientFinalBare;
    const QByteArray clientKey = ZrpAuth::clientKey(salted);
    const ZrpAuth::Keys keys = ZrpAuth::keys(salted);
    // The server computes the same HMAC from its StoredKey, undoes the XOR and hashes the result;
    // it must equal StoredKey. Neither the password nor the bare client key is sent.
    const QByteArray proof =
            ZrpAuth::xorBytes(clientKey, ZrpAuth::hmac(keys.storedKey, authMessage));
    const QByteArray uid = QByteArray::fromStdString(ctx.clientUid());
    rc = step(ZrpFrameKind::LoginProof,
              QJsonObject {{QStringLiteral("scram"),
                            QString::fromLatin1(clientFinalBare + ",p=" + proof.toBase64())},
                           {QStringLiteral("uid"), QString::fromLatin1(uid)}});
    if (rc != ZRP_OK)
        return rc;
    // The server shows in turn that it holds ServerKey. Rekeying, services and user data are taken
    // from the reply only after this comparison, so keep them below it.
    const QByteArray expected = ZrpAuth::hmac(keys.serverKey, authMessage);
    const QByteArray signature = QByteArray::fromBase64(ZrpAuth::parse(scramOf()).value('v'));
    if (!ZrpAuth::equal(signature, expected)) {
        conn->logout();
        return ZRP_ERR_SERVER_PROOF;
    }
    QJsonObject ok;
    reply.json(ok);
    // A missing or mistyped "rekey" reads as an empty object, which skips the block.
    const QJsonObject rekey = ok.value(QStringLiteral("rekey")).toObject();
    if (!rekey.isEmpty()) {
        // The account's keys come from an older login with fewer iterations: new ones, from
        // the password, under the salt and count the server gives. A failure keeps the old.
        const QByteArray newSalt =
                QByteArray::fromBase64(rekey.value(QStringLiteral("salt")).toString().toLatin1());
        const int newIterations = rekey.value(QStringLiteral("iterations")).toInt();
        // The new count must reach MinIterations, so a rekey cannot leave the account below 100000
        // rounds.
        if (!newSalt.isEmpty() && newIterations >= ZrpAuth::MinIterations &&
            newIterations <= ZrpAuth::MaxIterations) {
            const ZrpAuth::Keys fresh =
                    ZrpAuth::keys(ZrpAuth::saltedPassword(password, newSalt, newIterations));
            ZrpFrame ack;
            // The outcome is not looked at: the login stands already, whether or not the server
            // took the new keys.
            conn->transact(ZrpFrame::makeJson(
                                   ZrpFrameKind::LoginProof, 0, 0,
                                   QJsonObject {{QStringLiteral("storedKey"),
                                                 QString::fromLatin1(fresh.storedKey.toBase64())},
                                                {QStringLiteral("serverKey"),
                                                 QString::fromLatin1(fresh.serverKey.toBase64())}}),
                           ack, ctx.requestTimeoutMs());
        }
    }
    // Where the platform's other services listen, from the server that has just proved itself.
    const QJsonObject services = ok.value(QStringLiteral("services")).toObject();
    for (auto it = services.constBegin(); it != services.constEnd(); ++it) {
        const int port = it.value().toInt();
        // A value that is not a whole number reads as 0 and is skipped like any port outside 1 to
        // 65535.
        if (port > 0 && port <= 65535)
            conn->m_services.insert(it.key(), port);
    }
    result.userId = long(ok.value(QStringLiteral("userId")).toDouble());
    result.cmuId = ok.value(QStringLiteral("cmuId")).toString().toStdString();
    result.role = conn->m_role;
    {
        // The link may have gone since the last answer. Testing m_closed and setting m_loggedIn
        // under one lock leaves two outcomes: login() returns the error, or onLost finds
        // m_loggedIn set and reports the loss. The caller does not get both.
        std::lock_guard<std::mutex> lock(conn->m_mutex);
        if (conn->m_closed)
            return ZRP_ERR_CONNECTION_BROKEN;
        conn->m_loggedIn = true;
    }
    out = conn;
    return ZRP_OK;
}

// Must be called before the frame is sent, or a fast answer finds no entry. On a closed link the
// entry comes back already done and is not stored, as onLost has emptied the map and does not run
// a second time; its onDone is not called, so the caller has to look at done.
std::shared_ptr<ZrpPending> ZrpConnection::addPending(
        quint32 seq, bool async, qint64 deadline,
        std::function<void(int code, const ZrpFrame *reply)> onDone)
{
    auto p = std::make_shared<ZrpPending>();
    p->async = async;
    p->deadline = deadline; // before the I/O thread's sweep can see it
    // And the callback: a lost link, a time-out or the answer may complete it at once.
    p->onDone = std::move(onDone);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed) {
        p->done = true;
        p->code = ZRP_ERR_CONNECTION_BROKEN;
        return p;
    }
    m_pending[seq] = p;
    return p;
}

// Finding and erasing under one lock decides who completes an entry. When an answer competes with
// a time-out or a lost link, one of them gets it and the others find nothing.
std::shared_ptr<ZrpPending> ZrpConnection::takePending(quint32 seq)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_pending.find(seq);
    if (it == m_pending.end())
        return nullptr;
    auto p = it->second;
    m_pending.erase(it);
    return p;
}

// Waits in slices of about 20 ms and calls the wait callback between them. On a time-out the entry
// stays in m_pending; removing it is the caller's part, as only the caller knows the number it is
// stored under.
int ZrpConnection::waitPending(const std::shared_ptr<ZrpPending> &p, int timeoutMs)
{
    ZrpContext &ctx = ZrpContext::instance();
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + timeoutMs;
    auto done = [&p] {
        std::lock_guard<std::mutex> lk(p->mutex);
        return p->done;
    };
    for (;;) {
        // The caller reads its answer off the link itself when no other caller does;
        // otherwise it sleeps until the thread that reads the answer wakes it.
        if (p->async || !m_worker || !m_worker->readWhileWaiting(done, 20)) {
            std::unique_lock<std::mutex> lk(p->mutex);
            p->cv.wait_for(lk, std::chrono::milliseconds(20), [&] { return p->done; });
        }
        {
            std::lock_guard<std::mutex> lk(p->mutex);
            if (p->done)
                return p->code;
        }
        // Tested after done, so an answer that arrives in the last slice still counts.
        if (QDateTime::currentMSecsSinceEpoch() >= deadline)
            return ZRP_ERR_TIMEOUT;
        ctx.callWait();
    }
}

// An asynchronous entry has its callback queued, a synchronous one has its waiter woken. The
// caller must have taken the entry out of m_pending first, and must not hold p->mutex, which is
// locked here.
void ZrpConnection::complete(const std::shared_ptr<ZrpPending> &p, int code, const ZrpFrame *reply)
{
    if (p->async) {
        // Moved out, so the entry lets go of the callback and what it captured.
        auto fn = std::move(p->onDone);
        if (!fn)
            return;
        if (reply) {
            // The callback runs later, when the reader's frame may be gone, so it gets a copy of
            // its own.
            ZrpFrame copy = *reply;
            ZrpContext::instance().postCallback([fn, code, copy] { fn(code, &copy); });
        } else {
            ZrpContext::instance().postCallback([fn, code] { fn(code, nullptr); });
        }
        return;
    }
    {
        std::lock_guard<std::mutex> lk(p->mutex);
        p->done = true;
        p->code = code;
        if (reply)
            p->reply = *reply;
        p->cv.notify_all();
    }
    // The waiter may be reading the socket in readWhileWaiting() instead of sleeping on cv, where
    // notify_all does not reach it.
    if (m_worker)
        m_worker->wakeReader();
}

bool ZrpConnection::serveStreams(const std::function<bool()> &done, int sliceMs)
{
    return m_worker && m_worker->serveStreams(done, sliceMs);
}

void ZrpConnection::wakeReader()
{
    if (m_worker)
        m_worker->wakeReader();
}

void ZrpConnection::recyclePayload(QByteArray &&payload)
{
    if (m_worker)
        m_worker->recyclePayload(std::move(payload));
}

// Gives no result. A caller that has to know whether the frame arrived waits on a pending entry.
void ZrpConnection::send(const ZrpFrame &frame)
{
    // Written by the calling thread itself: no hand-off to the I/O thread on the way out.
    if (m_worker)
        m_worker->write(ZrpFrameCodec::encode(frame));
}

// Sends one frame and waits for its answer. ZRP_OK means only that an answer came: the server's
// verdict is in reply.code, which the caller must check too. On any other result reply is left
// unchanged.
int ZrpConnection::transact(ZrpFrame frame, ZrpFrame &reply, int timeoutMs)
{
    if (timeoutMs <= 0)
        timeoutMs = ZrpContext::instance().requestTimeoutMs();
    frame.seq = nextSeq();
    auto p = addPending(frame.seq, false);
    if (p->done)
        return p->code;
    send(frame);
    const int rc = waitPending(p, timeoutMs);
    if (rc == ZRP_ERR_TIMEOUT) {
        // Removes the entry, so an answer that comes too late finds nothing in onFrame and is
        // dropped.
        takePending(frame.seq);
        return rc;
    }
    if (rc == ZRP_OK)
        reply = p->reply;
    return rc;
}

int ZrpConnection::request(const QString &className, const QJsonObject &msg, ZrpFrame &reply,
                           int timeoutMs)
{
    QJsonObject env {{QStringLiteral("class"), className}, {QStringLiteral("body"), msg}};
    return requestEnvelope(QJsonDocument(env).toJson(QJsonDocument::Compact), reply, timeoutMs);
}

int ZrpConnection::requestEnvelope(const QByteArray &envelope, ZrpFrame &reply, int timeoutMs)
{
    const int rc =
            transact(ZrpFrame::make(ZrpFrameKind::Request, 0, 0, envelope), reply, timeoutMs);
    // Folds both levels into one code: transport trouble first, otherwise the server's verdict.
    return rc == ZRP_OK ? reply.code : rc;
}

int ZrpConnection::requestAsync(const QString &className, const QJsonObject &msg, int timeoutSec,
                                std::function<void(long, int, const ZrpFrame *)> onDone,
                                long &requestHandle)
{
    QJsonObject env {{QStringLiteral("class"), className}, {QStringLiteral("body"), msg}};
    return requestAsyncEnvelope(QJsonDocument(env).toJson(QJsonDocument::Compact), timeoutSec,
                                std::move(onDone), requestHandle);
}

// When this returns ZRP_OK, onDone is queued later by the answer, by sweep() or by onLost,
// whichever takes the entry first. On an error it is not called and requestHandle stays 0.
int ZrpConnection::requestAsyncEnvelope(const QByteArray &envelope, int timeoutSec,
                                        std::function<void(long, int, const ZrpFrame *)> onDone,
                                        long &requestHandle)
{
    requestHandle = 0;
    if (timeoutSec <= 0)
        timeoutSec = 10;
    const quint32 seq = nextSeq();
    const long handle = ZrpContext::instance().nextId();
    auto p = addPending(
            seq, true, QDateTime::currentMSecsSinceEpoch() + qint64(timeoutSec) * 1000,
            [handle, onDone](int code, const ZrpFrame *reply) { onDone(handle, code, reply); });
    if (p->done)
        return p->code;
    // Asked for after the entry is stored, so that the watch has a deadline to find.
    if (m_worker)
        m_worker->watchDeadlines();
    // Set before sending, because the answer's callback may run before this function returns.
    requestHandle = handle;
    send(ZrpFrame::make(ZrpFrameKind::Request, seq, 0, envelope));
    return ZRP_OK;
}

// Ends asynchronous requests whose deadline has passed and tells whether others still wait.
// Synchronous entries are left alone, since waitPending() keeps their time.
bool ZrpConnection::sweep(qint64 now)
{
    std::vector<std::shared_ptr<ZrpPending>> expired;
    bool waiting = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it->second->async && it->second->deadline <= now) {
                expired.push_back(it->second);
                it = m_pending.erase(it);
            } else {
                waiting = waiting || it->second->async;
                ++it;
            }
        }
    }
    // Completed after the lock is released, because complete() takes other locks and queues
    // callbacks.
    for (auto &p : expired)
        complete(p, ZRP_OK, nullptr); // a time-out answers code 0 without a response
    return waiting;
}

// Tells the server and queues the closing on the I/O thread, so the link may still count as open
// on return. Calling it twice is harmless, as onLost acts once.
void ZrpConnection::logout()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set before anything is closed, so that onLost does not report a loss the user asked for,
        // even if the server hangs up first.
        m_userClosed = true;
        if (m_closed)
            return;
    }
    send(ZrpFrame::make(ZrpFrameKind::Logout, 0, 0));
    // Holds the connection until the queued lambda has run, even if the caller drops its last
    // reference now.
    auto self = shared_from_this();
    ZrpSocketWorker *w = m_worker;
    QMetaObject::invokeMethod(
            w,
            [self, w] {
                w->closeSocket(true);
                self->onLost(ZRP_SOCKET_DISCONNECTED, QStringLiteral("logged out"));
            },
            Qt::QueuedConnection);
}

void ZrpConnection::setNotifyHandler(std::function<void(long, const ZrpFrame &)> fn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notify = std::move(fn);
}

void ZrpConnection::setLostHandler(std::function<void(long, int)> fn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lost = std::move(fn);
}

// Handlers for frame kinds that onFrame does not deal with itself; an empty fn removes one. Each
// is held by shared pointer, so onFrame can call it without the lock, and it stays alive even if
// it is replaced while it runs.
void ZrpConnection::setFrameHandler(quint8 kind, std::function<void(const ZrpFrame &)> fn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (fn)
        m_frameHandlers[kind] =
                std::make_shared<const std::function<void(const ZrpFrame &)>>(std::move(fn));
    else
        m_frameHandlers.erase(kind);
}

// Sorts an incoming frame by kind. Notifications and search results are queued for the callback
// thread, while a handler from setFrameHandler runs right here, so a slow one holds up the reading
// of the link.
void ZrpConnection::onFrame(const ZrpFrame &frame)
{
    switch (frame.kind) {
    case ZrpFrameKind::Hello:
        // The Hello answers no request; login() waits for it under the reserved number 0.
        if (auto p = takePending(0))
            complete(p, ZRP_OK, &frame);
        return;
    case ZrpFrameKind::LoginChallenge:
    case ZrpFrameKind::LoginProof:
    case ZrpFrameKind::Response:
        // A synchronous waiter gets ZRP_OK for the arrival and reads the verdict from reply.code;
        // an asynchronous callback gets the verdict directly as its code.
        if (auto p = takePending(frame.seq))
            complete(p, p->async ? frame.code : ZRP_OK, &frame);
        return;
    case ZrpFrameKind::Notify: {
        std::function<void(long, const ZrpFrame &)> fn;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Copied under the lock, so a handler replaced at the same moment cannot vanish before
            // it is queued.
            fn = m_notify;
        }
        if (fn) {
            const long h = m_handle;
            ZrpContext::instance().postCallback([fn, h, frame] { fn(h, frame); });
        }
        return;
    }
    case ZrpFrameKind::SearchResult: {
        std::function<void(long, const QJsonArray &)> fn;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Results of an earlier search carry its old number and are dropped.
            if (frame.seq == m_searchId)
                fn = m_search;
        }
        QJsonObject obj;
        if (!fn || !frame.json(obj))
            return;
        const QJsonArray devices = obj.value(QStringLiteral("devices")).toArray();
        const long h = m_handle;
        const quint32 id = frame.seq;
        auto self = shared_from_this();
        ZrpContext::instance().postCallback([self, fn, h, id, devices] {
            {
                std::lock_guard<std::mutex> lock(self->m_mutex);
                // Looked at again when the callback runs, because stopSearch() or a new search may
                // have come while it was queued.
                if (self->m_searchId != id)
                    return; // stopped in the meantime
            }
            fn(h, devices);
        });
        return;
    }
    case ZrpFrameKind::Ping:
        // Echoes the number, so the server can match the answer to its ping.
        send(ZrpFrame::make(ZrpFrameKind::Pong, frame.seq, 0));
        return;
    case ZrpFrameKind::Error:
        qCWarning(lcZrp) << "server error" << frame.code << frame.payload.left(200);
        return;
    case ZrpFrameKind::FileOpenReply:
    case ZrpFrameKind::FileChunk:
    case ZrpFrameKind::FileEnd:
    case ZrpFrameKind::FileAbort:
        handleFileFrame(frame);
        return;
    default:
        break;
    }
    // Reached by the kinds not listed above; without a handler the frame is ignored.
    std::shared_ptr<const std::function<void(const ZrpFrame &)>> handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_frameHandlers.find(static_cast<quint8>(frame.kind));
        if (it != m_frameHandlers.end())
            handler = it->second;
    }
    if (handler)
        (*handler)(frame);
}

// Ends the link once; later calls return at m_closed. The maps are emptied in the same locked step
// that sets m_closed, so addPending() either got its entry in before and it is failed here, or
// sees the closed link itself.
void ZrpConnection::onLost(int event, const QString &why)
{
    std::map<quint32, std::shared_ptr<ZrpPending>> pending;
    std::map<quint32, std::shared_ptr<ZrpTransfer>> transfers;
    std::map<quint32, std::shared_ptr<ZrpTransfer>> opening;
    std::function<void(long, int)> lost;
    bool report = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closed)
            return;
        m_closed = true;
        pending.swap(m_pending);
        transfers.swap(m_transfers);
        opening.swap(m_opening);
        m_search = nullptr;
        m_searchId = 0;
        // A link that breaks during login is not reported, as login() returns the error, and
        // neither is one closed by logout().
        report = m_loggedIn && !m_userClosed;
        lost = m_lost;
    }
    if (report)
        qCWarning(lcZrp) << "connection" << m_handle << "lost:" << why;
    // This also wakes callers waiting for a file to open; their transfers in opening have no file
    // yet and need no finishing.
    for (auto &kv : pending)
        complete(kv.second, ZRP_ERR_CONNECTION_BROKEN, nullptr);
    for (auto &kv : transfers)
        finishTransfer(kv.second, ZRP_FILE_TRANSFER_FAILED, kv.second->done);
    if (report && lost) {
        const long h = m_handle;
        ZrpContext::instance().postCallback([lost, h, event] { lost(h, event); });
    }
}

// ---------------------------------------------------------------- files

void ZrpConnection::postProgress(const std::shared_ptr<ZrpTransfer> &t, int state, long long bytes)
{
    if (!t->callback || t->closed)
        return;
    ZrpContext::instance().postCallback([t, state, bytes] {
        if (t->closed && state == ZRP_FILE_TRANSFER_PROGRESS)
            return;
        if (t->closed)
            return;
        t->callback(t->connection, t->id, ZRPFileTransferState(state), bytes, t->user);
    });
}

// Closes the file and reports the final state. A FileEnd, a lost link and closeTransfer() may all
// get here for one transfer; the exchange on finished lets the first through and turns the rest
// away. Call it without m_mutex held.
void ZrpConnection::finishTransfer(const std::shared_ptr<ZrpTransfer> &t, int state,
                                   long long bytes)
{
    if (t->finished.exchange(true))
        return;
    {
        auto &reg = zrp_conn::transferRegistry();
        std::lock_guard<std::mutex> lock(reg.mutex);
        reg.byId.erase(t->id);
    }
    if (t->file) {
        const bool download = t->download;
        // The name is that of the ".part" file, taken while the file object still exists.
        const QString part = t->file->fileName();
        t->file->close();
        if (download) {
            if (state == ZRP_FILE_TRANSFER_FINISHED) {
                // The download is written under a temporary name and only takes the final
                // name once it is complete, so a partial file never looks like a finished one.
                QFile::remove(t->local);
                // QFile::rename does not replace an existing file, hence the removal before it. If
                // it fails, the download is reported as failed although its bytes all arrived.
                if (!QFile::rename(part, t->local)) {
                    QFile::remove(part);
                    state = ZRP_FILE_TRANSFER_FAILED;
                }
            } else {
                QFile::remove(part);
            }
        }
        t->file.reset();
    }
    postProgress(t, state, bytes);
}

// Asks for a remote file and waits until the server has agreed and the local file is open.
// handleFileFrame() opens that file on the reading thread, not here, because chunks may follow the
// reply before this thread wakes up.
int ZrpConnection::openDownload(const QString &local, const QString &remote,
                                ZRP_FileTransCallBackFun cb, void *user, long &transfer,
                                long long &size)
{
    transfer = 0;
    size = 0;
    if (local.isEmpty() || remote.isEmpty())
        return ZRP_ERR_INVALID_PARAM;
    auto t = std::make_shared<ZrpTransfer>();
    t->id = ZrpContext::instance().nextId();
    t->connection = m_handle;
    t->download = true;
    t->local = local;
    t->remote = remote;
    t->callback = cb;
    t->user = user;
    const quint32 seq = nextSeq();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closed)
            return ZRP_ERR_CONNECTION_BROKEN;
        // Kept under the request's number until the reply brings the server's own transfer id.
        m_opening[seq] = t;
    }
    auto p = addPending(seq, false);
    send(ZrpFrame::makeJson(ZrpFrameKind::FileOpen, seq, 0,
                            QJsonObject {{QStringLiteral("dir"), QStringLiteral("down")},
                                         {QStringLiteral("remote"), remote}}));
    int rc = waitPending(p, ZrpContext::instance().requestTimeoutMs());
    if (rc == ZRP_OK)
        rc = p->reply.code;
    if (rc != ZRP_OK) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_opening.erase(seq);
        m_pending.erase(seq);
        return rc;
    }
    {
        auto &reg = zrp_conn::transferRegistry();
        std::lock_guard<std::mutex> lock(reg.mutex);
        reg.byId[t->id] = weak_from_this();
    }
    transfer = t->id;
    // Filled in from the reply before complete() woke this thread.
    size = t->size;
    return ZRP_OK;
}

// Like openDownload(), but the size comes from the local file and goes along with the request. It
// is compared at the end with what the server stored.
int ZrpConnection::openUpload(const QString &local, const QString &remote,
                              ZRP_FileTransCallBackFun cb, void *user, long &transfer)
{
    transfer = 0;
    if (local.isEmpty() || remote.isEmpty())
        return ZRP_ERR_INVALID_PARAM;
    QFileInfo info(local);
    if (!info.isFile() || !info.isReadable())
        return ZRP_ERR_FILE_OPEN;
    auto t = std::make_shared<ZrpTransfer>();
    t->id = ZrpContext::instance().nextId();
    t->connection = m_handle;
    t->download = false;
    t->local = local;
    t->remote = remote;
    t->callback = cb;
    t->user = user;
    t->size = info.size();
    const quint32 seq = nextSeq();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closed)
            return ZRP_ERR_CONNECTION_BROKEN;
        m_opening[seq] = t;
    }
    {
        auto &reg = zrp_conn::transferRegistry();
        std::lock_guard<std::mutex> lock(reg.mutex);
        // Registered before the request goes out: sending starts as soon as the reply is read, so
        // a progress callback may want to close the transfer before this function returns.
        reg.byId[t->id] = weak_from_this();
    }
    auto p = addPending(seq, false);
    send(ZrpFrame::makeJson(ZrpFrameKind::FileOpen, seq, 0,
                            QJsonObject {{QStringLiteral("dir"), QStringLiteral("up")},
                                         {QStringLiteral("remote"), remote},
                                         {QStringLiteral("size"), double(t->size)}}));
    int rc = waitPending(p, ZrpContext::instance().requestTimeoutMs());
    if (rc == ZRP_OK)
        rc = p->reply.code;
    if (rc != ZRP_OK) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_opening.erase(seq);
            m_pending.erase(seq);
        }
        auto &reg = zrp_conn::transferRegistry();
        std::lock_guard<std::mutex> lock(reg.mutex);
        // The transfer did not start, so its id must not stay behind in the registry.
        reg.byId.erase(t->id);
        return rc;
    }
    transfer = t->id;
    return ZRP_OK;
}

// Cancels a transfer by its id. An id that is unknown, finished or closed before gives ZRP_OK, so
// closing twice does no harm.
int ZrpConnection::closeTransfer(long transfer)
{
    std::shared_ptr<ZrpConnection> conn;
    {
        auto &reg = zrp_conn::transferRegistry();
        std::lock_guard<std::mutex> lock(reg.mutex);
        auto it = reg.byId.find(transfer);
        if (it == reg.byId.end())
            return ZRP_OK; // finished and forgotten already
        conn = it->second.lock();
        reg.byId.erase(it);
    }
    if (!conn)
        return ZRP_OK;
    std::shared_ptr<ZrpTransfer> t;
    {
        std::lock_guard<std::mutex> lock(conn->m_mutex);
        // Searched one by one, because m_transfers is ordered by the server's id and not by the
        // one the user holds.
        for (auto it = conn->m_transfers.begin(); it != conn->m_transfers.end(); ++it) {
            if (it->second->id == transfer) {
                t = it->second;
                conn->m_transfers.erase(it);
                break;
            }
        }
    }
    if (!t)
        return ZRP_OK; // already finished
    // Set before the rest, so callbacks already queued are dropped when their turn comes.
    t->closed = true;
    if (!t->finished)
        conn->send(ZrpFrame::make(ZrpFrameKind::FileAbort, t->serverId, 0));
    // The file is closed, and a partial download removed, on the I/O thread. The captured pointers
    // keep connection and transfer alive until then.
    ZrpContext::instance().postIo(
            [conn, t] { conn->finishTransfer(t, ZRP_FILE_TRANSFER_CANCELLED, t->done); });
    return ZRP_OK;
}

// Handles two kinds of number. A FileOpenReply carries the number of our request, the later frames
// the server's transfer id in the same field: a request sent as 7 may be answered with transfer
// 42, and its chunks then arrive as 42.
void ZrpConnection::handleFileFrame(const ZrpFrame &frame)
{
    if (frame.kind == ZrpFrameKind::FileOpenReply) {
        std::shared_ptr<ZrpTransfer> t;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_opening.find(frame.seq);
            if (it != m_opening.end()) {
                t = it->second;
                m_opening.erase(it);
            }
        }
        auto p = takePending(frame.seq);
        // A copy, so that a local file that cannot be opened turns the server's ZRP_OK into
        // ZRP_ERR_FILE_OPEN for the waiting caller.
        ZrpFrame reply = frame;
        if (t && frame.code == ZRP_OK) {
            QJsonObject obj;
            frame.json(obj);
            t->serverId = quint32(obj.value(QStringLiteral("transfer")).toDouble());
            if (t->download)
                t->size = qint64(obj.value(QStringLiteral("size")).toDouble());
            bool ok = true;
            if (t->download) {
                const QString part = t->local + QStringLiteral(".part");
                // Creates missing folders of the target path, as QFile does not.
                QDir().mkpath(QFileInfo(t->local).absolutePath());
                t->file.reset(new QFile(part));
                ok = t->file->open(QIODevice::WriteOnly | QIODevice::Truncate);
            } else {
                t->file.reset(new QFile(t->local));
                ok = t->file->open(QIODevice::ReadOnly);
            }
            if (!ok) {
                t->file.reset();
                send(ZrpFrame::make(ZrpFrameKind::FileAbort, t->serverId, 0));
                reply.code = ZRP_ERR_FILE_OPEN;
            } else if (p) {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Entered before complete() wakes the caller, so closeTransfer() finds it and the
                // frames that follow have somewhere to go.
                m_transfers[t->serverId] = t;
            } else {
                // The caller gave up waiting: nobody will ever close this transfer.
                send(ZrpFrame::make(ZrpFrameKind::FileAbort, t->serverId, 0));
                t->file.reset();
            }
        }
        if (p)
            complete(p, ZRP_OK, &reply);
        // The first chunks of an upload go out from here, without waiting for the caller.
        if (t && !t->download && reply.code == ZRP_OK)
            pumpUploads();
        return;
    }

    std::shared_ptr<ZrpTransfer> t;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_transfers.find(frame.seq);
        if (it != m_transfers.end())
            t = it->second;
    }
    if (!t)
        return; // closed or aborted
    // Taken out before finishTransfer(), so further frames for this id end at the lookup above.
    auto drop = [this, &frame] {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_transfers.erase(frame.seq);
    };
    switch (frame.kind) {
    case ZrpFrameKind::FileChunk:
        if (!t->download || !t->file)
            return;
        // The size is tested before writing, so the file does not grow past what was announced: at
        // 900 of 1000 bytes, a chunk of 200 is refused and one of 100 still fits. A short write,
        // for example on a full disk, ends the transfer in the same way.
        if (t->done + frame.payload.size() > t->size ||
            t->file->write(frame.payload) != frame.payload.size()) {
            send(ZrpFrame::make(ZrpFrameKind::FileAbort, t->serverId, 0));
            drop();
            finishTransfer(t, ZRP_FILE_TRANSFER_FAILED, t->done);
            return;
        }
        t->done += frame.payload.size();
        postProgress(t, ZRP_FILE_TRANSFER_PROGRESS, t->done);
        return;
    case ZrpFrameKind::FileEnd:
        drop();
        if (frame.code != ZRP_OK) {
            finishTransfer(t, ZRP_FILE_TRANSFER_FAILED, t->done);
        } else if (t->download) {
            // The flush brings out write errors still hidden in the buffer, and the size
            // comparison catches a download that ended early.
            const bool complete = t->file && t->file->flush() && t->done == t->size;
            finishTransfer(t, complete ? ZRP_FILE_TRANSFER_FINISHED : ZRP_FILE_TRANSFER_FAILED,
                           t->done);
        } else {
            QJsonObject obj;
            frame.json(obj);
            const long long stored = qint64(obj.value(QStringLiteral("bytes")).toDouble());
            // The server's count is compared with the size at opening, so a file that grew or
            // shrank meanwhile counts as failed.
            finishTransfer(t, stored == t->size ? ZRP_FILE_TRANSFER_DONE : ZRP_FILE_TRANSFER_FAILED,
                           stored);
        }
        return;
    case ZrpFrameKind::FileAbort:
        drop();
        // The server gave up; for a download this also removes the partial file.
        finishTransfer(t, ZRP_FILE_TRANSFER_CANCELLED, t->done);
        return;
    default:
        return;
    }
}

// Queues chunks of the uploads under way until the socket holds kWriteHighWater bytes, then
// returns without waiting. Each file keeps its read position, so a later call goes on where this
// one stopped.
void ZrpConnection::pumpUploads()
{
    std::vector<std::shared_ptr<ZrpTransfer>> uploads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Gathered first, so the lock is not held while files are read and the socket written.
        for (auto &kv : m_transfers)
            if (!kv.second->download && !kv.second->sentAll && kv.second->file)
                uploads.push_back(kv.second);
    }
    for (auto &t : uploads) {
        while (m_worker->bytesToWrite() < zrp_conn::kWriteHighWater) {
            const QByteArray chunk = t->file->read(zrp_conn::kChunkSize);
            // Nothing more to read. An empty file comes here at once and sends a FileEnd with 0
            // bytes. The transfer stays in m_transfers until the server answers with its own
            // FileEnd.
            if (chunk.isEmpty()) {
                t->sentAll = true;
                t->file->close();
                m_worker->write(ZrpFrameCodec::encode(ZrpFrame::makeJson(
                        ZrpFrameKind::FileEnd, t->serverId, 0,
                        QJsonObject {{QStringLiteral("bytes"), double(t->done)}})));
                break;
            }
            m_worker->write(ZrpFrameCodec::encode(
                    ZrpFrame::make(ZrpFrameKind::FileChunk, t->serverId, 0, chunk)));
            t->done += chunk.size();
            postProgress(t, ZRP_FILE_TRANSFER_PROGRESS, t->done);
        }
    }
}

// ---------------------------------------------------------------- discovery

int ZrpConnection::startSearch(const QString &className, const QJsonObject &msg,
                               std::function<void(long, const QJsonArray &)> onFound)
{
    const quint32 seq = nextSeq();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closed)
            return ZRP_ERR_CONNECTION_BROKEN;
        // Set before the request is sent, because results may come in before the answer to it.
        m_search = std::move(onFound);
        m_searchId = seq;
    }
    auto p = addPending(seq, false);
    QJsonObject env {{QStringLiteral("class"), className}, {QStringLiteral("body"), msg}};
    send(ZrpFrame::makeJson(ZrpFrameKind::SearchStart, seq, 0, env));
    int rc = waitPending(p, ZrpContext::instance().requestTimeoutMs());
    if (rc == ZRP_OK)
        rc = p->reply.code;
    if (rc != ZRP_OK) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.erase(seq);
        // Cleared only if it is still this search: another thread may have started a newer one
        // during the wait.
        if (m_searchId == seq) {
            m_search = nullptr;
            m_searchId = 0;
        }
    }
    return rc;
}

// Forgets the handler before asking the server, so results stop reaching the user even if the
// request fails or times out.
int ZrpConnection::stopSearch()
{
    quint32 id;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        id = m_searchId;
        m_search = nullptr;
        m_searchId = 0;
        if (m_closed)
            return ZRP_ERR_CONNECTION_BROKEN;
    }
    ZrpFrame reply;
    // The frame's code field carries the number of the search to stop, and the timeout of 0
    // selects the context's default.
    const int rc = transact(ZrpFrame::make(ZrpFrameKind::SearchStop, 0, qint32(id)), reply, 0);
    return rc == ZRP_OK ? reply.code : rc;
}
