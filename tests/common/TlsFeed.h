#pragma once
// Frames over TLS at a live stream's pace, for the benchmarks that compare receiving through the
// protocol SDK with receiving bare: a throwaway key pair, the pace (a frame every 40 ms a stream,
// each stream at a phase of its own within the 40 ms), and a sender in a process of its own, as
// a server is. The benchmark starts itself again with "--send <port> <streams> <seconds>
// <sizes...>" and hands that to sendMain(); RemoteSender is the other end.

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <numeric>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tls_feed {

constexpr int kFrameMs = 40;

/// Where within the 40 ms each stream's frames fall, in µs. A server's streams, opened one after
/// another, keep the phase at which each one started: some fall close together and some far
/// apart, not evenly spread. Frames fed evenly would spare the receivers the moments where
/// several streams' frames come at once, which a server's streams do not. The same phases every
/// run, so that runs compare.
inline std::vector<int> streamPhasesUs(int count)
{
    std::mt19937 random(20261217u);
    std::uniform_int_distribution<int> phase(0, kFrameMs * 1000 - 1);
    std::vector<int> phases(size_t(std::max(0, count)));
    for (int &p : phases)
        p = phase(random);
    return phases;
}

/// Each stream a frame every 40 ms at its phase (streamPhasesUs), the sizes taken in turn.
inline void paceFrames(int count, const std::vector<int> &sizes, int seconds,
                       const std::function<void(int stream, const char *data, int size)> &write)
{
    const std::vector<char> payload(size_t(*std::max_element(sizes.begin(), sizes.end())), 'x');
    const std::vector<int> phases = streamPhasesUs(count);
    std::vector<int> order(phases.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return phases[a] < phases[b]; });
    auto due = std::chrono::steady_clock::now();
    const auto end = due + std::chrono::seconds(seconds);
    for (size_t f = 0; due < end; ++f, due += std::chrono::milliseconds(kFrameMs)) {
        for (const int i : order) {
            std::this_thread::sleep_until(due + std::chrono::microseconds(phases[size_t(i)]));
            write(i, payload.data(), sizes[(f + size_t(i)) % sizes.size()]);
        }
    }
}

inline sockaddr_in loopback(quint16 port)
{
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    return addr;
}

inline int connectLoopback(const sockaddr_in &addr)
{
    const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (c >= 0 && ::connect(c, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0) {
        const int one = 1;
        ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return c;
    }
    if (c >= 0)
        ::close(c);
    return -1;
}

/// A listening loopback socket on an ephemeral port (-1 on failure); *addr gets its address.
inline int listenLoopback(int backlog, sockaddr_in *addr)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    *addr = loopback(0);
    socklen_t len = sizeof *addr;
    if (listener >= 0 && ::bind(listener, reinterpret_cast<sockaddr *>(addr), len) == 0 &&
        ::listen(listener, backlog) == 0 &&
        ::getsockname(listener, reinterpret_cast<sockaddr *>(addr), &len) == 0)
        return listener;
    if (listener >= 0)
        ::close(listener);
    return -1;
}

/// Both ends of the TLS, with a throwaway self-signed key made here: only the cost of reading
/// records is measured, so the receivers do not check it.
struct TlsContexts
{
    SSL_CTX *server = nullptr;
    SSL_CTX *client = nullptr;

    TlsContexts()
    {
        EVP_PKEY *key = EVP_EC_gen("P-256");
        X509 *cert = X509_new();
        if (key && cert) {
            ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
            X509_gmtime_adj(X509_getm_notBefore(cert), 0);
            X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
            X509_set_pubkey(cert, key);
            X509_NAME *name = X509_get_subject_name(cert);
            X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                       reinterpret_cast<const unsigned char *>("bench"), -1, -1, 0);
            X509_set_issuer_name(cert, name);
            server = SSL_CTX_new(TLS_server_method());
            client = SSL_CTX_new(TLS_client_method());
            if (!X509_sign(cert, key, EVP_sha256()) || !server || !client ||
                SSL_CTX_use_certificate(server, cert) != 1 ||
                SSL_CTX_use_PrivateKey(server, key) != 1) {
                SSL_CTX_free(server);
                SSL_CTX_free(client);
                server = client = nullptr;
            }
        }
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    ~TlsContexts()
    {
        SSL_CTX_free(server);
        SSL_CTX_free(client);
    }
    TlsContexts(const TlsContexts &) = delete;
    TlsContexts &operator=(const TlsContexts &) = delete;
};

/// Reads what records there are, as the SDK does (one recv a wake-up, reading ahead); returns
/// how many came.
inline int readRecords(SSL *ssl, std::vector<char> &buffer)
{
    int records = 0;
    do {
        ERR_clear_error();
        if (SSL_read(ssl, buffer.data(), int(buffer.size())) <= 0)
            break;
        ++records;
    } while (SSL_has_pending(ssl));
    return records;
}

/// Waits up to timeoutMs for the link's socket to bring something, then reads its records as
/// readRecords() does; returns how many came (0 when none did).
inline int awaitRecords(SSL *ssl, std::vector<char> &buffer, int timeoutMs)
{
    pollfd p {SSL_get_fd(ssl), POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0 ? readRecords(ssl, buffer) : 0;
}

/// The sending process: "--send <port> <streams> <seconds> <sizes...>". Connects its streams,
/// starts TLS on each in turn and sends them their frames.
inline int sendMain(int argc, char **argv)
{
    if (argc < 6)
        return 2;
    std::signal(SIGPIPE, SIG_IGN); // the receiving side may close first
    const sockaddr_in addr = loopback(quint16(atoi(argv[2])));
    const int count = atoi(argv[3]);
    const int seconds = atoi(argv[4]);
    std::vector<int> sizes;
    for (int i = 5; i < argc; ++i)
        sizes.push_back(std::max(1, atoi(argv[i])));
    TlsContexts tls;
    std::vector<SSL *> links;
    int rc = 0;
    for (int i = 0; i < count && rc == 0; ++i) {
        const int fd = tls.client ? connectLoopback(addr) : -1;
        SSL *ssl = fd >= 0 ? SSL_new(tls.client) : nullptr;
        if (ssl)
            links.push_back(ssl);
        if (!ssl || SSL_set_fd(ssl, fd) != 1 || SSL_connect(ssl) != 1)
            rc = 1;
    }
    if (rc == 0)
        paceFrames(count, sizes, seconds, [&](int i, const char *data, int size) {
            (void)SSL_write(links[size_t(i)], data, size);
        });
    for (SSL *ssl : links) {
        ::close(SSL_get_fd(ssl));
        SSL_free(ssl);
    }
    return rc;
}

/// The receiving end of a sending process started here (this program again, with "--send"):
/// a TLS link a stream, its socket non-blocking, reading ahead.
class RemoteSender
{
public:
    RemoteSender(int count, int seconds, const std::vector<int> &sizes)
    {
        sockaddr_in addr {};
        const int listener = m_tls.server ? listenLoopback(count, &addr) : -1;
        if (listener < 0)
            return;
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args {QStringLiteral("--send"), QString::number(ntohs(addr.sin_port)),
                          QString::number(count), QString::number(seconds)};
        for (int size : sizes)
            args << QString::number(size);
        m_process->start(QCoreApplication::applicationFilePath(), args);
        for (int i = 0; i < count && m_process->waitForStarted(); ++i) {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            SSL *ssl = fd >= 0 ? SSL_new(m_tls.server) : nullptr;
            if (!ssl) {
                if (fd >= 0)
                    ::close(fd);
                break;
            }
            m_links.push_back(ssl);
            SSL_set_fd(ssl, fd);
            SSL_set_read_ahead(ssl, 1);
            if (SSL_accept(ssl) != 1)
                break;
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
        ::close(listener);
        m_ok = int(m_links.size()) == count;
    }
    ~RemoteSender()
    {
        if (m_process) {
            m_process->kill();
            m_process->waitForFinished();
        }
        for (SSL *ssl : m_links) {
            ::close(SSL_get_fd(ssl));
            SSL_free(ssl);
        }
    }
    RemoteSender(const RemoteSender &) = delete;
    RemoteSender &operator=(const RemoteSender &) = delete;

    bool ok() const { return m_ok; }
    SSL *link(int i) const { return m_links.at(size_t(i)); }

private:
    TlsContexts m_tls;
    std::unique_ptr<QProcess> m_process;
    std::vector<SSL *> m_links;
    bool m_ok = false;
};

} // namespace tls_feed
