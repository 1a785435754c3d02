#pragma once
// The socket BIO both ends of a link hand to OpenSSL: plain non-blocking send and recv on the
// descriptor. Sends never raise SIGPIPE (a peer that has gone is a write error), and a recv
// that returns less than asked says the socket's queue is empty for now.

#include <QByteArray>

#include <functional>
#include <openssl/bio.h>
#include <openssl/types.h>

namespace zrp_tls {

/// A new BIO over the descriptor (not owned: closing it is the caller's); null when out of memory.
BIO *newSocketBio(int fd);
/// True when the last recv through the BIO returned fewer bytes than asked (or none): what
/// arrives later shows on the descriptor again, so a reader may stop without another recv.
bool socketDrained(BIO *bio);

/// Why readRecords stopped.
enum class ReadEnd {
    Drained, ///< nothing more to read now: the socket will show what comes later
    Batch, ///< the batch was read; more may wait inside the TLS layer or the socket
    WantWrite, ///< the TLS layer must write before it reads on
    Closed, ///< the peer ended the stream
    Failed ///< a TLS or socket error (*sslError tells which)
};

/// Reads what the link holds, decrypted, into sink (any number of calls) until one of the
/// ReadEnd reasons; at least `batch` bytes make a Batch. The socket BIO's word of a short recv
/// spares the last recv that would only say there is nothing more.
ReadEnd readRecords(SSL *ssl, int batch, const std::function<void(const char *, int)> &sink,
                    int *sslError = nullptr);

/// The link's channel binding for SCRAM ("tls-exporter": 32 bytes of keying material under the
/// label "EXPORTER-Channel-Binding"). Empty before the handshake, and on a TLS 1.2 link without
/// the extended master secret, whose exported keys a man in the middle could make equal on both
/// of his links.
QByteArray exporterChannelBinding(SSL *ssl);

} // namespace zrp_tls
