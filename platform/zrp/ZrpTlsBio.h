#pragma once
// The socket BIO both ends of a link hand to OpenSSL: plain non-blocking send and recv on the
// descriptor. Sends never raise SIGPIPE (a peer that has gone is a write error), and a recv
// that returns less than asked says the socket's queue is empty for now.

#include <openssl/bio.h>

namespace zrp_tls {

/// A new BIO over the descriptor (not owned: closing it is the caller's); null when out of memory.
BIO *newSocketBio(int fd);
/// True when the last recv through the BIO returned fewer bytes than asked (or none): what
/// arrives later shows on the descriptor again, so a reader may stop without another recv.
bool socketDrained(BIO *bio);

} // namespace zrp_tls
