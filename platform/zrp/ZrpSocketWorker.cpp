#include "platform/zrp/ZrpSocketWorker.h"

#include "platform/zrp/ZrpConnection.h"
#include "platform/zrp/ZrpContext.h"
#include "platform/zrp/ZrpTlsBio.h"

#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QDateTime>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QThread>

namespace zrp_socket {

SSL_CTX *clientContext()
{
    static SSL_CTX *ctx = [] {
        SSL_CTX *c = SSL_CTX_new(TLS_client_method());
        if (!c)
            return c;
        SSL_CTX_set_min_proto_version(c, TLS1_2_VERSION);
        // The certificate is checked against the expected or remembered one (ZrpTrust), not
        // against certificate authorities: the platform's servers sign their own.
        SSL_CTX_set_verify(c, SSL_VERIFY_NONE, nullptr);
        SSL_CTX_set_mode(c, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        return c;
    }();
    return ctx;
}

/// Waits until fd is ready for events or the deadline passes, in short slices with the
/// application's wait callback between them.
bool waitFd(int fd, short events, qint64 deadlineMs)
{
    for (;;) {
        const qint64 left = deadlineMs - QDateTime::currentMSecsSinceEpoch();
        if (left <= 0)
            return false;
        pollfd p {fd, events, 0};
        const int r = ::poll(&p, 1, int(qMin<qint64>(left, 20)));
        if (r > 0)
            return true;
        if (r < 0 && errno != EINTR)
            return false;
        ZrpContext::instance().callWait();
    }
}

int connectTcp(const QString &host, int port, qint64 deadlineMs, QString *why)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints,
                      &found) != 0 ||
        !found) {
        *why = QStringLiteral("cannot resolve %1").arg(host);
        return -1;
    }
    int fd = -1;
    for (addrinfo *a = found; a; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0)
            break;
        if (errno == EINPROGRESS && waitFd(fd, POLLOUT, deadlineMs)) {
            int err = 0;
            socklen_t len = sizeof err;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0)
                break;
        }
        ::close(fd);
        fd = -1;
    }
    ::freeaddrinfo(found);
    if (fd < 0) {
        *why = QStringLiteral("cannot connect to %1:%2").arg(host).arg(port);
        return -1;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

QSslCertificate peerCertificate(SSL *ssl)
{
    X509 *cert = SSL_get1_peer_certificate(ssl);
    if (!cert)
        return QSslCertificate();
    const int len = i2d_X509(cert, nullptr);
    QByteArray der(qMax(len, 0), '\0');
    auto *p = reinterpret_cast<unsigned char *>(der.data());
    if (len > 0)
        i2d_X509(cert, &p);
    X509_free(cert);
    return len > 0 ? QSslCertificate(der, QSsl::Der) : QSslCertificate();
}

constexpr int kReadBatch = 1024 * 1024;
constexpr int kCompactAt = 1024 * 1024;
constexpr int kLingerMs = 2000;
// While callers read the link, the I/O thread looks this often whether they still do.
constexpr int kUnparkMs = 2;
// The same while a stream's delivery thread serves its link: it reads for as long as the
// stream plays, and stops only to deliver what it read.
constexpr int kServeUnparkMs = 100;

bool isStreamKind(ZrpFrameKind kind)
{
    return quint8(kind) >= quint8(ZrpFrameKind::StreamOpen) &&
            quint8(kind) <= quint8(ZrpFrameKind::StreamLast);
}

} // namespace zrp_socket

ZrpSocketWorker::ZrpSocketWorker(std::weak_ptr<ZrpConnection> conn)
    : m_conn(std::move(conn))
    , m_sweep(this)
    , m_linger(this)
    , m_unpark(this)
    , m_codec(64 * 1024 * 1024) // answers may be large (a page of recorders with their channels)
{
    m_sweep.setInterval(50);
    connect(&m_sweep, &QTimer::timeout, this, [this] {
        const auto c = m_conn.lock();
        if (!c || !c->sweep(QDateTime::currentMSecsSinceEpoch()))
            m_sweep.stop(); // started again by the next asynchronous request
    });
    m_linger.setSingleShot(true);
    connect(&m_linger, &QTimer::timeout, this, &ZrpSocketWorker::release);
    m_unpark.setSingleShot(true);
    m_unpark.setInterval(zrp_socket::kUnparkMs);
    connect(&m_unpark, &QTimer::timeout, this, [this] { unpark(false); });
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

ZrpSocketWorker::~ZrpSocketWorker()
{
    release();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

int ZrpSocketWorker::open(const QString &host, int port, qint64 deadlineMs, QString *why)
{
    using namespace zrp_socket;
    SSL_CTX *ctx = clientContext();
    if (!ctx) {
        *why = QStringLiteral("TLS is not available");
        return ZRP_ERR_CONNECT;
    }
    const int fd = connectTcp(host, port, deadlineMs, why);
    if (fd < 0)
        return ZRP_ERR_CONNECT;
    SSL *ssl = SSL_new(ctx);
    BIO *bio = ssl ? zrp_tls::newSocketBio(fd) : nullptr;
    if (!bio) {
        SSL_free(ssl);
        ::close(fd);
        *why = QStringLiteral("TLS is not available");
        return ZRP_ERR_CONNECT;
    }
    SSL_set_bio(ssl, bio, bio);
    // Records are read with what follows them in one recv, not header and body apart.
    SSL_set_read_ahead(ssl, 1);
    if (QHostAddress(host).isNull())
        SSL_set_tlsext_host_name(ssl, host.toUtf8().constData());
    for (;;) {
        ERR_clear_error();
        const int r = SSL_connect(ssl);
        if (r == 1)
            break;
        const int e = SSL_get_error(ssl, r);
        if ((e == SSL_ERROR_WANT_READ && waitFd(fd, POLLIN, deadlineMs)) ||
            (e == SSL_ERROR_WANT_WRITE && waitFd(fd, POLLOUT, deadlineMs)))
            continue;
        *why = QStringLiteral("TLS handshake with %1:%2 failed").arg(host).arg(port);
        SSL_free(ssl);
        ::close(fd);
        return ZRP_ERR_CONNECT;
    }
    // Nothing is sent or read before the server has shown the right certificate.
    const QSslCertificate cert = peerCertificate(ssl);
    const int rc = cert.isNull() ? ZRP_ERR_SERVER_IDENTITY
                                 : ZrpContext::instance().trust().check(host, port, cert, why);
    if (rc != ZRP_OK) {
        if (cert.isNull())
            *why = QStringLiteral("the server shows no certificate");
        SSL_free(ssl);
        ::close(fd);
        return ZRP_ERR_SERVER_IDENTITY;
    }
    m_channelBinding = zrp_tls::exporterChannelBinding(ssl);
    std::lock_guard<std::mutex> lock(m_tls);
    m_ssl = ssl;
    m_fd = fd;
    return ZRP_OK;
}

void ZrpSocketWorker::attach()
{
    {
        std::lock_guard<std::mutex> lock(m_tls);
        if (!m_ssl)
            return;
        m_readNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        m_writeNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
        m_writeNotifier->setEnabled(m_writeWanted);
        m_attached = true;
    }
    connect(m_readNotifier, &QSocketNotifier::activated, this, &ZrpSocketWorker::onReadable);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &ZrpSocketWorker::onWritable);
    m_sweep.start();
    onReadable(); // what came with the handshake
}

void ZrpSocketWorker::write(const QByteArray &bytes)
{
    Io io = Io::Done;
    {
        std::lock_guard<std::mutex> lock(m_tls);
        if (!m_ssl || m_closing || bytes.isEmpty())
            return;
        const bool queued = m_out.size() > m_outPos;
        m_out.append(bytes);
        if (queued)
            return; // goes out, in order, when the socket drains
        io = drainLocked();
    }
    if (io == Io::Again)
        requestWriteNotify();
    else if (io == Io::Failed || io == Io::Closed)
        QMetaObject::invokeMethod(
                this, [this] { fail(ZRP_SOCKET_ERROR, QStringLiteral("cannot write")); },
                Qt::QueuedConnection);
}

ZrpSocketWorker::Io ZrpSocketWorker::drainLocked()
{
    while (m_out.size() > m_outPos) {
        ERR_clear_error();
        const int r = SSL_write(m_ssl, m_out.constData() + m_outPos, m_out.size() - m_outPos);
        if (r > 0) {
            m_outPos += r;
            continue;
        }
        const int e = SSL_get_error(m_ssl, r);
        if (e == SSL_ERROR_WANT_WRITE || e == SSL_ERROR_WANT_READ) {
            if (m_outPos >= zrp_socket::kCompactAt) {
                m_out.remove(0, m_outPos);
                m_outPos = 0;
            }
            return Io::Again;
        }
        return e == SSL_ERROR_ZERO_RETURN ? Io::Closed : Io::Failed;
    }
    m_out.clear();
    m_outPos = 0;
    return Io::Done;
}

void ZrpSocketWorker::requestWriteNotify()
{
    if (QThread::currentThread() == thread()) {
        std::lock_guard<std::mutex> lock(m_tls);
        m_writeWanted = true;
        if (m_writeNotifier)
            m_writeNotifier->setEnabled(true);
        return;
    }
    QMetaObject::invokeMethod(
            this, [this] { requestWriteNotify(); }, Qt::QueuedConnection);
}

void ZrpSocketWorker::watchDeadlines()
{
    QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_lostReported && !m_sweep.isActive())
                    m_sweep.start();
            },
            Qt::QueuedConnection);
}

qint64 ZrpSocketWorker::bytesToWrite() const
{
    std::lock_guard<std::mutex> lock(m_tls);
    return m_out.size() - m_outPos;
}

void ZrpSocketWorker::onWritable()
{
    Io io;
    bool closing;
    {
        std::lock_guard<std::mutex> lock(m_tls);
        if (!m_ssl)
            return;
        io = drainLocked();
        if (io == Io::Done) {
            m_writeWanted = false;
            m_writeNotifier->setEnabled(false);
        }
        closing = m_closing;
        if (io == Io::Done && closing) {
            SSL_shutdown(m_ssl);
            ::shutdown(m_fd, SHUT_WR);
        }
    }
    if (io == Io::Failed || io == Io::Closed) {
        if (closing)
            release();
        else
            fail(ZRP_SOCKET_ERROR, QStringLiteral("cannot write"));
        return;
    }
    if (io == Io::Done && !closing) {
        if (auto c = m_conn.lock())
            c->pumpUploads();
        onReadable(); // a read that had to wait for the socket to drain
    }
}

ZrpSocketWorker::Io ZrpSocketWorker::readLocked(std::vector<ZrpFrame> &answers, QString *error,
                                                bool *wantWrite)
{
    auto askWrite = [&] {
        m_writeWanted = true;
        // Only here (seldom) is it asked which thread reads, not on every read.
        if (m_writeNotifier && QThread::currentThread() == thread())
            m_writeNotifier->setEnabled(true);
        else
            *wantWrite = true;
    };
    Io io = Io::Again;
    switch (zrp_tls::readRecords(m_ssl, zrp_socket::kReadBatch,
                                 [this](const char *data, int n) { m_codec.feed(data, n); })) {
    case zrp_tls::ReadEnd::Drained:
        break;
    case zrp_tls::ReadEnd::Batch:
        io = Io::Done; // more may be waiting inside the TLS layer: read on
        break;
    case zrp_tls::ReadEnd::WantWrite:
        askWrite();
        break;
    case zrp_tls::ReadEnd::Closed:
        io = Io::Closed;
        break;
    case zrp_tls::ReadEnd::Failed:
        io = Io::Failed;
        break;
    }
    // Cut under the lock, so that frames keep the order they came in whoever reads.
    ZrpFrame frame;
    for (;;) {
        const ZrpFrameCodec::Result r = m_codec.next(frame);
        if (r == ZrpFrameCodec::Result::NeedMore)
            break;
        if (r == ZrpFrameCodec::Result::Malformed) {
            *error = m_codec.lastError();
            io = Io::Malformed;
            break;
        }
        switch (frame.kind) {
        case ZrpFrameKind::Response:
        case ZrpFrameKind::LoginChallenge:
        case ZrpFrameKind::LoginProof:
            answers.push_back(std::move(frame)); // wakes a waiting caller, on any thread
            break;
        default:
            // Stream frames go to the caller serving the stream, or else to the I/O thread;
            // the rest is handled on the I/O thread, in order.
            if (zrp_socket::isStreamKind(frame.kind))
                m_streamInbox.push_back(std::move(frame));
            else
                m_inbox.push_back(std::move(frame));
            break;
        }
        frame = ZrpFrame();
    }
    if (io == Io::Closed || io == Io::Failed || io == Io::Malformed)
        m_ended = true; // callers stop reading; the I/O thread reports the loss
    if (m_out.size() > m_outPos && !m_writeWanted) {
        // A write that had to wait for a read goes on now.
        const Io w = drainLocked();
        if (w == Io::Again) {
            askWrite();
        } else if (w == Io::Done && m_closing) {
            SSL_shutdown(m_ssl);
            ::shutdown(m_fd, SHUT_WR);
        } else if (w != Io::Done && (io == Io::Again || io == Io::Done)) {
            io = Io::Failed;
        }
    }
    return io;
}

void ZrpSocketWorker::park()
{
    {
        std::lock_guard<std::mutex> lock(m_tls);
        if (!m_readNotifier)
            return;
        m_readNotifier->setEnabled(false);
    }
    m_parked = true;
    m_readsSeen = m_reads.load();
    startUnparkTimer();
}

void ZrpSocketWorker::startUnparkTimer()
{
    m_unpark.start(m_serving ? zrp_socket::kServeUnparkMs : zrp_socket::kUnparkMs);
}

void ZrpSocketWorker::unpark(bool now)
{
    if (!m_parked)
        return;
    const unsigned reads = m_reads.load();
    if (!now && !m_closing && (m_polling || reads != m_readsSeen)) {
        // Callers still read, or did since the last look: look again shortly.
        m_readsSeen = reads;
        startUnparkTimer();
        return;
    }
    m_parked = false;
    m_unpark.stop();
    {
        std::lock_guard<std::mutex> lock(m_tls);
        if (!m_readNotifier)
            return;
        m_readNotifier->setEnabled(true);
    }
    onReadable(); // what came while nobody watched
}

void ZrpSocketWorker::onReadable()
{
    if (m_polling && !m_closing) {
        // A caller reads the link: the I/O thread keeps off the socket instead of being woken
        // with it by every answer, and watches again once no caller reads.
        park();
        return;
    }
    for (;;) {
        std::vector<ZrpFrame> answers;
        QString error;
        bool wantWrite = false;
        Io io;
        {
            std::lock_guard<std::mutex> lock(m_tls);
            if (!m_ssl)
                return;
            io = readLocked(answers, &error, &wantWrite);
        }
        if (m_closing) {
            if (io != Io::Done && io != Io::Again)
                release();
            if (io != Io::Done)
                return;
            continue; // after our own logout only the end of the stream matters
        }
        auto c = m_conn.lock();
        if (!c)
            return;
        for (const ZrpFrame &f : answers)
            c->onFrame(f);
        if (!drainInbox())
            return;
        if (io == Io::Malformed) {
            fail(ZRP_SOCKET_ERROR, error);
            return;
        }
        if (io == Io::Closed) {
            fail(ZRP_SOCKET_DISCONNECTED, QStringLiteral("closed by the server"));
            return;
        }
        if (io == Io::Failed) {
            fail(ZRP_SOCKET_ERROR, QStringLiteral("connection error"));
            return;
        }
        if (io != Io::Done)
            return;
    }
}

bool ZrpSocketWorker::drainInbox()
{
    for (;;) {
        ZrpFrame frame;
        {
            std::lock_guard<std::mutex> lock(m_tls);
            m_drainQueued = false;
            if (m_inbox.empty())
                break;
            frame = std::move(m_inbox.front());
            m_inbox.pop_front();
        }
        auto c = m_conn.lock();
        if (!c || m_lostReported)
            return false;
        c->onFrame(frame);
        if (m_lostReported)
            return false;
    }
    drainStreamInbox();
    return true;
}

void ZrpSocketWorker::drainStreamInbox()
{
    // One thread at a time hands stream frames over, each taken and handed on under the same
    // lock: whichever thread does, the stream sees them in the order they came.
    std::lock_guard<std::mutex> order(m_dispatch);
    std::shared_ptr<ZrpConnection> c;
    for (;;) {
        ZrpFrame frame;
        {
            std::lock_guard<std::mutex> lock(m_tls);
            if (m_streamInbox.empty())
                return;
            frame = std::move(m_streamInbox.front());
            m_streamInbox.pop_front();
        }
        if (!c)
            c = m_conn.lock();
        if (!c)
            return;
        c->onFrame(frame);
    }
}

bool ZrpSocketWorker::readWhileWaiting(const std::function<bool()> &done, int sliceMs)
{
    return readAsCaller(done, sliceMs, false);
}

bool ZrpSocketWorker::serveStreams(const std::function<bool()> &done, int sliceMs)
{
    return readAsCaller(done, sliceMs, true);
}

bool ZrpSocketWorker::readAsCaller(const std::function<bool()> &done, int sliceMs, bool serve)
{
    std::unique_lock<std::mutex> role(m_reader, std::try_to_lock);
    if (!role.owns_lock()) {
        // Another caller reads; this one is woken when its answer comes, by that caller or,
        // once it has its own answer, by the I/O thread.
        m_roleWanted = true;
        return false;
    }
    int fd;
    {
        std::lock_guard<std::mutex> lock(m_tls);
        if (!m_ssl || !m_attached || m_closing || m_ended)
            return false;
        fd = m_fd;
    }
    m_readerThread = std::this_thread::get_id();
    m_serving = serve;
    m_polling = true;
    ++m_reads;
    if (serve)
        drainStreamInbox(); // what other readers left for the I/O thread
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + sliceMs;
    bool readOn = false; // a full batch was read: more may wait inside the TLS layer
    while (!done()) {
        if (!readOn) {
            const qint64 left = deadline - QDateTime::currentMSecsSinceEpoch();
            if (left <= 0)
                break;
            pollfd p[2] = {{fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
            const int r = ::poll(p, 2, int(left));
            if (r < 0 && errno != EINTR)
                break;
            if (r <= 0)
                continue;
            if (p[1].revents) {
                quint64 n;
                (void)!::read(m_wakeFd, &n, sizeof n);
                std::lock_guard<std::mutex> lock(m_tls);
                if (!m_ssl)
                    break; // the link is being closed
            }
            if (!p[0].revents)
                continue;
        }
        std::vector<ZrpFrame> answers;
        QString error;
        bool wantWrite = false;
        Io io;
        bool inbox;
        {
            std::lock_guard<std::mutex> lock(m_tls);
            if (!m_ssl)
                break;
            io = readLocked(answers, &error, &wantWrite);
            inbox = (!m_inbox.empty() || (!serve && !m_streamInbox.empty())) && !m_drainQueued;
            if (inbox)
                m_drainQueued = true;
        }
        readOn = io == Io::Done;
        if (wantWrite)
            requestWriteNotify();
        if (auto c = m_conn.lock()) {
            for (const ZrpFrame &f : answers)
                c->onFrame(f);
        }
        if (serve)
            drainStreamInbox();
        if (inbox)
            QMetaObject::invokeMethod(
                    this, [this] { drainInbox(); }, Qt::QueuedConnection);
        if (io == Io::Closed || io == Io::Failed || io == Io::Malformed) {
            // The I/O thread reports the loss and closes the link.
            QMetaObject::invokeMethod(
                    this,
                    [this, io, error] {
                        if (m_closing) {
                            release();
                            return;
                        }
                        drainInbox();
                        if (io == Io::Closed)
                            fail(ZRP_SOCKET_DISCONNECTED, QStringLiteral("closed by the server"));
                        else
                            fail(ZRP_SOCKET_ERROR,
                                 io == Io::Malformed ? error : QStringLiteral("connection error"));
                    },
                    Qt::QueuedConnection);
            break;
        }
    }
    m_polling = false; // m_serving stays: a serving caller is away only to deliver
    role.unlock();
    if (m_parked && m_roleWanted.exchange(false)) {
        // Other callers wait for answers this one no longer reads: the I/O thread reads on.
        QMetaObject::invokeMethod(
                this, [this] { unpark(true); }, Qt::QueuedConnection);
    }
    if (readOn) {
        // What is left inside the TLS layer does not show on the socket: the I/O thread reads on.
        QMetaObject::invokeMethod(
                this, [this] { onReadable(); }, Qt::QueuedConnection);
    }
    return true;
}

void ZrpSocketWorker::recyclePayload(QByteArray &&payload)
{
    std::lock_guard<std::mutex> lock(m_tls);
    m_codec.recycle(std::move(payload));
}

void ZrpSocketWorker::wakeReader()
{
    if (m_polling && m_readerThread != std::this_thread::get_id()) {
        const quint64 one = 1;
        (void)!::write(m_wakeFd, &one, sizeof one);
    }
}

void ZrpSocketWorker::closeSocket(bool graceful)
{
    m_lostReported = true;
    m_sweep.stop();
    if (!graceful) {
        release();
        return;
    }
    // What is queued still goes out; then a clean close, and the end of the server's stream
    // is awaited briefly so that unread data does not turn the close into a reset.
    bool done = false;
    {
        std::lock_guard<std::mutex> lock(m_tls);
        if (!m_ssl || m_closing)
            return;
        m_closing = true;
        // The end of the server's stream is awaited: the I/O thread watches the socket again.
        m_parked = false;
        m_unpark.stop();
        if (m_readNotifier)
            m_readNotifier->setEnabled(true);
        const Io io = drainLocked();
        if (io == Io::Done) {
            SSL_shutdown(m_ssl);
            ::shutdown(m_fd, SHUT_WR);
        } else if (io == Io::Again) {
            m_writeWanted = true;
            if (m_writeNotifier)
                m_writeNotifier->setEnabled(true);
        } else {
            done = true;
        }
    }
    if (done)
        release();
    else
        m_linger.start(zrp_socket::kLingerMs);
}

void ZrpSocketWorker::fail(int event, const QString &why)
{
    if (m_lostReported)
        return;
    m_lostReported = true;
    m_sweep.stop();
    release();
    if (auto c = m_conn.lock())
        c->onLost(event, why);
}

void ZrpSocketWorker::release()
{
    m_linger.stop();
    m_unpark.stop();
    m_parked = false;
    int fd;
    {
        std::lock_guard<std::mutex> lock(m_tls);
        for (QSocketNotifier *n : {m_readNotifier, m_writeNotifier}) {
            if (n) {
                n->setEnabled(false);
                n->deleteLater();
            }
        }
        m_readNotifier = nullptr;
        m_writeNotifier = nullptr;
        if (m_ssl)
            SSL_free(m_ssl);
        m_ssl = nullptr;
        fd = m_fd;
        m_fd = -1;
        m_out.clear();
        m_outPos = 0;
        m_inbox.clear();
    }
    if (fd < 0)
        return;
    // A caller may be waiting on the socket: it is woken, and the descriptor closed only once
    // it has let go.
    if (m_wakeFd >= 0) {
        const quint64 one = 1;
        (void)!::write(m_wakeFd, &one, sizeof one);
    }
    std::lock_guard<std::mutex> role(m_reader);
    ::close(fd);
}

#include "moc_ZrpSocketWorker.cpp"
