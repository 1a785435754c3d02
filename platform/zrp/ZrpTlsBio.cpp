/*
 * Connects OpenSSL to a non-blocking socket and reads decrypted data from it in batches. bioRead
 * notes in the BIO's state whether the last recv came back short, and readRecords uses that note
 * to stop without another system call. The state belongs to the BIO and is freed with it, while
 * the descriptor stays open.
 */
#include "platform/zrp/ZrpTlsBio.h"

#include <cerrno>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

namespace zrp_tls {
namespace {

struct SocketState
{
    int fd = -1;
    bool drained = false; ///< the last recv came back short
};

SocketState *stateOf(BIO *bio)
{
    return static_cast<SocketState *>(BIO_get_data(bio));
}

int bioWrite(BIO *bio, const char *data, int len)
{
    BIO_clear_retry_flags(bio);
    const ssize_t n = ::send(stateOf(bio)->fd, data, size_t(len), MSG_NOSIGNAL);
    // The retry flag makes OpenSSL report a wait instead of a broken link.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        BIO_set_retry_write(bio);
    return int(n);
}

int bioRead(BIO *bio, char *data, int len)
{
    BIO_clear_retry_flags(bio);
    SocketState *state = stateOf(bio);
    const ssize_t n = ::recv(state->fd, data, size_t(len), 0);
    // Also true for an error (-1) or end of stream (0). Asked for 16384, a recv of 1200 sets it
    // and one of 16384 clears it.
    state->drained = n < len;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        BIO_set_retry_read(bio);
    return int(n);
}

long bioCtrl(BIO *, int cmd, long, void *)
{
    // OpenSSL flushes during the handshake and takes a result of 0 as failure. Nothing is buffered
    // here, so success is the right answer.
    return cmd == BIO_CTRL_FLUSH ? 1 : 0;
}

int bioDestroy(BIO *bio)
{
    delete stateOf(bio);
    BIO_set_data(bio, nullptr);
    return 1;
}

// Built once on first use, shared by all these BIOs and never freed.
BIO_METHOD *bioMethod()
{
    static BIO_METHOD *method = [] {
        BIO_METHOD *m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "zrp socket");
        BIO_meth_set_write(m, bioWrite);
        BIO_meth_set_read(m, bioRead);
        BIO_meth_set_ctrl(m, bioCtrl);
        BIO_meth_set_destroy(m, bioDestroy);
        return m;
    }();
    return method;
}

} // namespace

BIO *newSocketBio(int fd)
{
    BIO *bio = BIO_new(bioMethod());
    if (!bio)
        return nullptr;
    auto *state = new SocketState;
    state->fd = fd;
    BIO_set_data(bio, state);
    // OpenSSL refuses to read or write through a BIO that isn't marked initialised.
    BIO_set_init(bio, 1);
    return bio;
}

bool socketDrained(BIO *bio)
{
    const SocketState *state = bio ? stateOf(bio) : nullptr;
    return state && state->drained;
}

ReadEnd readRecords(SSL *ssl, int batch, const std::function<void(const char *, int)> &sink,
                    int *sslError)
{
    char buf[64 * 1024];
    int got = 0;
    for (;;) {
        // SSL_get_error also looks at the thread's error queue, where a stale entry would turn a
        // plain wait into a failure.
        ERR_clear_error();
        const int r = SSL_read(ssl, buf, sizeof buf);
        if (r > 0) {
            sink(buf, r);
            got += r;
            // Checked after the sink has the data, so a batch may overshoot: with 20000 wanted and
            // reads of 16384, it ends at 32768.
            if (got >= batch)
                return ReadEnd::Batch;
            // The socket came back short and nothing waits inside the TLS layer: what comes
            // later shows on the socket, so no recv just to hear that there is nothing more.
            if (!SSL_has_pending(ssl) && socketDrained(SSL_get_rbio(ssl)))
                return ReadEnd::Drained;
            continue;
        }
        const int e = SSL_get_error(ssl, r);
        // Written only when SSL_read returned no data; the Batch and short-recv exits leave it
        // untouched.
        if (sslError)
            *sslError = e;
        if (e == SSL_ERROR_WANT_READ)
            return ReadEnd::Drained;
        if (e == SSL_ERROR_WANT_WRITE)
            return ReadEnd::WantWrite;
        return e == SSL_ERROR_ZERO_RETURN || (e == SSL_ERROR_SYSCALL && r == 0) ? ReadEnd::Closed
                                                                                : ReadEnd::Failed;
    }
}

QByteArray exporterChannelBinding(SSL *ssl)
{
    if (!ssl || !SSL_is_init_finished(ssl))
        return QByteArray();
    // TLS 1.3 passes on its version alone; older versions need the extended master secret.
    if (SSL_version(ssl) < TLS1_3_VERSION && SSL_get_extms_support(ssl) != 1)
        return QByteArray();
    static const char label[] = "EXPORTER-Channel-Binding";
    QByteArray out(32, Qt::Uninitialized);
    // The label's length is 24, without the terminating zero. On failure the uninitialised buffer
    // is discarded and an empty array returned.
    if (SSL_export_keying_material(ssl, reinterpret_cast<unsigned char *>(out.data()),
                                   size_t(out.size()), label, sizeof label - 1, nullptr, 0, 0) != 1)
        return QByteArray();
    return out;
}

} // namespace zrp_tls
