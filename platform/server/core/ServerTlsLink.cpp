/*
 * Runs the server side of TLS over an accepted non-blocking socket, driven by two socket
 * notifiers. start() begins the handshake; then received records are decrypted into m_in,
 * announced by readyRead and fetched with readAll, while write() queues plain bytes in m_out for
 * drain() to encrypt. TLS may need to write in order to read and the reverse, so two flags
 * remember which direction waits for the other. A failure moves the link to Broken and is reported
 * by a signal, directly from notifier handlers but through the event loop from calls such as
 * write(). Handlers of these signals may close the link, so the state is checked again after
 * emitting.
 */
#include "platform/server/core/ServerTlsLink.h"

#include "platform/zrp/ZrpTlsBio.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslKey>

namespace {

/// Decrypted bytes taken from one connection per turn of the event loop: one client sending
/// without pause does not starve the others.
constexpr qint64 ReadBatch = 256 * 1024;
/// Sent bytes at the head of the queue are cut off once there are this many.
constexpr qint64 CompactAt = 256 * 1024;
/// The suites of TLS 1.2 connections: ECDHE key exchange, AEAD ciphers only.
constexpr const char *kTls12Ciphers = "ECDHE+AESGCM:ECDHE+CHACHA20:!aNULL:!eNULL";

// Takes the oldest error of the thread's OpenSSL queue and drops the rest, so they are not blamed
// for a later failure.
QString lastSslError()
{
    char text[256] = {};
    const unsigned long code = ERR_get_error();
    if (code == 0)
        return QStringLiteral("unknown TLS error");
    ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return QString::fromLatin1(text);
}

} // namespace

// Builds the context that connections take their SSL objects from. On failure it returns null and,
// if error is given, sets the reason; the smart pointers free whatever was made so far.
std::shared_ptr<SSL_CTX> ServerTlsLink::makeContext(const QSslCertificate &certificate,
                                                    const QSslKey &key, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = QStringLiteral("TLS context: %1").arg(why);
        return std::shared_ptr<SSL_CTX>();
    };
    ERR_clear_error();
    std::shared_ptr<SSL_CTX> ctx(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    if (!ctx)
        return fail(lastSslError());
    SSL_CTX *c = ctx.get();
    if (SSL_CTX_set_min_proto_version(c, TLS1_2_VERSION) != 1)
        return fail(lastSslError());
    // Clients prove who they are with their login, not with certificates. Sessions are not
    // resumed (every connection logs in anew), so no tickets are made; no renegotiation.
    SSL_CTX_set_verify(c, SSL_VERIFY_NONE, nullptr);
    // TLS 1.2 offers only forward-secret AEAD suites (TLS 1.3 has nothing else): no CBC suite
    // with its padding and MAC-then-encrypt, no static key exchange.
    if (SSL_CTX_set_cipher_list(c, kTls12Ciphers) != 1)
        return fail(lastSslError());
    SSL_CTX_set_options(c, SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_TICKET | SSL_OP_NO_COMPRESSION);
    SSL_CTX_set_num_tickets(c, 0);
    SSL_CTX_set_session_cache_mode(c, SSL_SESS_CACHE_OFF);
    // Partial writes let SSL_write report progress before the whole queue is sent. A moving buffer
    // is needed because m_out may be reallocated or cut between a write and its retry.
    SSL_CTX_set_mode(c, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);

    // The memory BIOs below read these arrays in place, so both must outlive them.
    const QByteArray certPem = certificate.toPem();
    const QByteArray keyPem = key.toPem();
    std::unique_ptr<BIO, decltype(&BIO_free)> certBio(
            BIO_new_mem_buf(certPem.constData(), int(certPem.size())), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(
            BIO_new_mem_buf(keyPem.constData(), int(keyPem.size())), BIO_free);
    if (!certBio || !keyBio)
        return fail(lastSslError());
    std::unique_ptr<X509, decltype(&X509_free)> x509(
            PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr), X509_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
            PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    if (!x509 || !pkey)
        return fail(QStringLiteral("unreadable certificate or key: %1").arg(lastSslError()));
    // The context takes its own references, so x509 and pkey can go at the end of this function.
    // The last check catches a key that does not belong to the certificate.
    if (SSL_CTX_use_certificate(c, x509.get()) != 1 || SSL_CTX_use_PrivateKey(c, pkey.get()) != 1 ||
        SSL_CTX_check_private_key(c) != 1)
        return fail(lastSslError());
    return ctx;
}

// Returns an empty string when the peer cannot be told, for example because it is already gone;
// port is then left as it was.
QString ServerTlsLink::peerOf(int descriptor, quint16 *port)
{
    sockaddr_storage peer {};
    socklen_t len = sizeof peer;
    if (::getpeername(descriptor, reinterpret_cast<sockaddr *>(&peer), &len) != 0)
        return QString();
    if (port) {
        if (peer.ss_family == AF_INET)
            *port = ntohs(reinterpret_cast<const sockaddr_in *>(&peer)->sin_port);
        else if (peer.ss_family == AF_INET6)
            *port = ntohs(reinterpret_cast<const sockaddr_in6 *>(&peer)->sin6_port);
    }
    return QHostAddress(reinterpret_cast<const sockaddr *>(&peer)).toString();
}

// Takes over the descriptor, which abort() closes. Nothing is read or reported yet: if TLS could
// not be set up, m_ssl stays null and start() reports it, once the owner had a chance to connect
// to the signals.
ServerTlsLink::ServerTlsLink(SSL_CTX *context, int descriptor, QObject *parent)
    : QObject(parent)
    , m_fd(descriptor)
{
    m_peerAddress = peerOf(m_fd, &m_peerPort);
    // The socket must not block, or one slow peer would hold up the other connections of this
    // thread.
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags >= 0 && !(flags & O_NONBLOCK))
        ::fcntl(m_fd, F_SETFL, flags | O_NONBLOCK);
    // Nagle's delay is turned off, so a small reply goes out without waiting for earlier data to
    // be acknowledged.
    const int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    ERR_clear_error();
    m_ssl = context ? SSL_new(context) : nullptr;
    m_bio = m_ssl ? zrp_tls::newSocketBio(m_fd) : nullptr;
    if (m_bio) {
        // The SSL object now owns the BIO, given for both directions, so SSL_free alone frees it.
        SSL_set_bio(m_ssl, m_bio, m_bio);
        SSL_set_accept_state(m_ssl);
        // Whole socket reads: one recv usually brings the complete request.
        SSL_set_read_ahead(m_ssl, 1);
    } else if (m_ssl) {
        SSL_free(m_ssl);
        m_ssl = nullptr;
    }
    m_readNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    m_writeNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &ServerTlsLink::onReadable);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &ServerTlsLink::onWritable);
}

ServerTlsLink::~ServerTlsLink()
{
    abort();
}

QByteArray ServerTlsLink::channelBinding() const
{
    return zrp_tls::exporterChannelBinding(m_ssl);
}

void ServerTlsLink::start()
{
    if (m_state != State::Idle)
        return;
    // Set before the check below, so that a failed setup is reported as a failed handshake.
    m_state = State::Handshake;
    if (!m_ssl) {
        breakLater(QStringLiteral("cannot set up TLS: %1").arg(lastSslError()));
        return;
    }
    // The client speaks first: wait for its hello rather than paying a recv that finds nothing.
    m_readNotifier->setEnabled(true);
}

// Hands over what was decrypted so far and leaves the buffer empty; the swap avoids a copy.
QByteArray ServerTlsLink::readAll()
{
    QByteArray all;
    all.swap(m_in);
    return all;
}

// Accepts bytes from the handshake on and drops them in any other state. It tries to send at once,
// which saves a turn of the event loop, and leaves what the kernel does not take to onWritable.
void ServerTlsLink::write(const QByteArray &bytes)
{
    if (bytes.isEmpty() || (m_state != State::Encrypted && m_state != State::Handshake))
        return;
    // With nothing left unsent the array is shared instead of copied.
    if (m_outPos == m_out.size()) {
        m_out = bytes;
        m_outPos = 0;
    } else {
        m_out.append(bytes);
    }
    // Before the handshake is over, and while the kernel is full (the write notifier is on),
    // the bytes wait their turn.
    if (m_state != State::Encrypted || m_writeNotifier->isEnabled() || m_writeWantsRead)
        return;
    // Reported later, so that the caller does not get a disconnected signal in the middle of its
    // own write.
    if (drain() == Io::Failed)
        breakLater(m_error);
}

// Tries the queue again without waiting for the notifier. A write that needs the peer's records
// first cannot go on, so it is left alone.
void ServerTlsLink::flush()
{
    if (m_state == State::Encrypted && !m_writeWantsRead && drain() == Io::Failed)
        breakLater(m_error);
}

// Closes at once and emits nothing; unsent bytes are lost. A second call does nothing, so the
// destructor can always make it.
void ServerTlsLink::abort()
{
    if (m_state == State::Closed)
        return;
    m_state = State::Closed;
    // The notifiers go off before the descriptor is closed, since its number may be given to a new
    // socket right away.
    if (m_readNotifier)
        m_readNotifier->setEnabled(false);
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(false);
    if (m_ssl) {
        SSL_free(m_ssl); // frees the BIO as well
        m_ssl = nullptr;
        m_bio = nullptr;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_out.clear();
    m_outPos = 0;
}

// Pausing stops the reading, so a fast peer is held back by TCP once the kernel's buffer is full.
// During the handshake only the wish is stored, and handshake() applies it at the end.
void ServerTlsLink::setReadPaused(bool paused)
{
    if (paused == m_readPaused)
        return;
    m_readPaused = paused;
    if (m_state != State::Encrypted)
        return;
    if (paused) {
        // A write waiting for the peer's records still needs them.
        m_readNotifier->setEnabled(m_writeWantsRead);
        return;
    }
    m_readNotifier->setEnabled(true);
    // Records OpenSSL took while reading was paused do not show on the notifier.
    if (SSL_has_pending(m_ssl) || !zrp_tls::socketDrained(m_bio))
        readLater();
}

// Queues one more read. The link may be paused or closed before it runs, hence the second check;
// if the object is destroyed, Qt drops the call.
void ServerTlsLink::readLater()
{
    QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_state == State::Encrypted && !m_readPaused)
                    onReadable();
            },
            Qt::QueuedConnection);
}

void ServerTlsLink::onReadable()
{
    if (m_state == State::Handshake) {
        handshake();
        return;
    }
    if (m_state != State::Encrypted)
        return;
    // Turned off here because the notifier would keep firing for data nobody takes.
    if (m_readPaused && !m_writeWantsRead) {
        m_readNotifier->setEnabled(false);
        return;
    }
    readSome();
    if (m_state == State::Encrypted && m_writeWantsRead) {
        // A write that waited for the peer's records (after the read above) goes on.
        m_writeWantsRead = false;
        onWritable();
    }
}

void ServerTlsLink::onWritable()
{
    if (m_state == State::Handshake) {
        handshake();
        return;
    }
    if (m_state != State::Encrypted)
        return;
    // The read that waited for room to write goes first. It may end the link, so the state is
    // checked before the queue is touched.
    if (m_readWantsWrite) {
        m_readWantsWrite = false;
        readSome();
        if (m_state != State::Encrypted)
            return;
    }
    const qint64 before = bytesToWrite();
    if (drain() == Io::Failed) {
        breakNow(m_error);
        return;
    }
    // Only bytes sent from here are announced; what write() and flush() send directly emits no
    // signal.
    const qint64 sent = before - bytesToWrite();
    if (sent > 0)
        emit bytesWritten(sent);
}

// Called again on socket events until OpenSSL is done. The read notifier stays on throughout, and
// the write notifier only while OpenSSL has something it could not send.
void ServerTlsLink::handshake()
{
    ERR_clear_error();
    const int r = SSL_do_handshake(m_ssl);
    if (r == 1) {
        m_state = State::Encrypted;
        m_writeNotifier->setEnabled(false);
        m_readNotifier->setEnabled(!m_readPaused);
        // A slot may write or abort here; after an abort m_ssl is null, so the state is checked
        // before going on.
        emit encrypted();
        if (m_state != State::Encrypted)
            return;
        // Bytes written while the handshake went on, and records that came with its end.
        if (bytesToWrite() > 0 && drain() == Io::Failed) {
            breakNow(m_error);
            return;
        }
        if (!m_readPaused && (SSL_has_pending(m_ssl) || !zrp_tls::socketDrained(m_bio)))
            readSome();
        return;
    }
    const int e = SSL_get_error(m_ssl, r);
    if (e == SSL_ERROR_WANT_READ) {
        // Otherwise the writable socket would wake the loop without pause.
        m_writeNotifier->setEnabled(false);
        return;
    }
    if (e == SSL_ERROR_WANT_WRITE) {
        m_writeNotifier->setEnabled(true);
        return;
    }
    breakNow(ioError(e));
}

// Reads up to one batch. The outcome is noted first and acted on after readyRead, so data that
// came just before the peer closed still reaches the owner.
void ServerTlsLink::readSome()
{
    qint64 got = 0;
    bool closed = false;
    bool more = false;
    int e = SSL_ERROR_NONE;
    switch (zrp_tls::readRecords(
            m_ssl, ReadBatch,
            [this, &got](const char *data, int n) {
                m_in.append(data, n);
                got += n;
            },
            &e)) {
    case zrp_tls::ReadEnd::Drained:
        break;
    case zrp_tls::ReadEnd::Batch:
        // Records already inside OpenSSL cause no socket event, so they need a queued read;
        // without it they would wait for the peer's next bytes.
        more = SSL_has_pending(m_ssl); // what the kernel holds shows on the notifier again
        break;
    case zrp_tls::ReadEnd::WantWrite:
        m_readWantsWrite = true;
        m_writeNotifier->setEnabled(true);
        break;
    case zrp_tls::ReadEnd::Closed:
        m_error = QStringLiteral("peer closed");
        closed = true;
        break;
    case zrp_tls::ReadEnd::Failed:
        m_error = ioError(e);
        closed = true;
        break;
    }
    if (got > 0) {
        emit readyRead();
        if (m_state != State::Encrypted)
            return;
    }
    if (closed) {
        breakNow(m_error);
        return;
    }
    if (more)
        readLater();
}

// Sends from m_outPos until the queue is empty (Done), the socket or the peer holds it up (Again),
// or the connection fails (Failed, with the reason in m_error). It reports nothing itself, so
// callers choose between breakNow and breakLater.
ServerTlsLink::Io ServerTlsLink::drain()
{
    while (m_outPos < m_out.size()) {
        ERR_clear_error();
        const int r = SSL_write(m_ssl, m_out.constData() + m_outPos,
                                int(qMin<qint64>(m_out.size() - m_outPos, 1 << 30)));
        if (r > 0) {
            m_outPos += r;
            continue;
        }
        const int e = SSL_get_error(m_ssl, r);
        if (e == SSL_ERROR_WANT_WRITE || e == SSL_ERROR_WANT_READ) {
            // The record OpenSSL began stays its to finish; the queue may move under it.
            if (m_outPos >= CompactAt && m_outPos * 2 >= m_out.size()) {
                // Cutting only when at least half is sent keeps the copying small: 300 KiB sent of
                // 1 MiB stays in place, 600 KiB of 1 MiB is cut and 424 KiB move to the front.
                m_out.remove(0, int(m_outPos));
                m_outPos = 0;
            }
            if (e == SSL_ERROR_WANT_WRITE) {
                m_writeNotifier->setEnabled(true);
            } else {
                m_writeWantsRead = true;
                m_writeNotifier->setEnabled(false);
                m_readNotifier->setEnabled(true); // even while reading is paused
            }
            return Io::Again;
        }
        m_error = ioError(e);
        return Io::Failed;
    }
    m_out.clear();
    m_outPos = 0;
    m_writeNotifier->setEnabled(false);
    return Io::Done;
}

QString ServerTlsLink::ioError(int e) const
{
    if (e == SSL_ERROR_ZERO_RETURN)
        return QStringLiteral("the peer closed the connection");
    if (e == SSL_ERROR_SYSCALL) {
        // Saved first, before another call can change errno.
        const int err = errno;
        if (ERR_peek_error() != 0)
            return lastSslError();
        return err != 0 ? QString::fromLocal8Bit(std::strerror(err))
                        : QStringLiteral("the peer closed the connection");
    }
    return lastSslError();
}

// For failures met inside a caller's own call: the link stops now and the signal follows from the
// event loop. The phase is noted first, as breakNow overwrites the state that tells a failed
// handshake from a lost connection.
void ServerTlsLink::breakLater(QString reason)
{
    const bool handshaking = m_state == State::Handshake || m_state == State::Idle;
    breakNow(QString()); // stops everything, reports nothing yet
    m_error = std::move(reason); // by value: callers pass m_error itself
    QMetaObject::invokeMethod(
            this,
            [this, handshaking] {
                // An abort() in the meantime has set Closed, and the owner then hears nothing.
                if (m_state != State::Broken)
                    return;
                if (handshaking)
                    emit handshakeFailed(m_error);
                else
                    emit disconnected();
            },
            Qt::QueuedConnection);
}

// Only the first failure counts; later calls return at once. The descriptor and the SSL object are
// kept until abort(), so code further up the stack does not lose them here.
void ServerTlsLink::breakNow(const QString &reason)
{
    if (m_state == State::Closed || m_state == State::Broken)
        return;
    const bool handshaking = m_state == State::Handshake || m_state == State::Idle;
    m_state = State::Broken;
    m_error = reason;
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    m_out.clear();
    m_outPos = 0;
    // A null reason is breakLater's mark for stopping silently.
    if (reason.isNull())
        return;
    if (handshaking)
        emit handshakeFailed(reason);
    else
        emit disconnected();
}

#include "moc_ServerTlsLink.cpp"
