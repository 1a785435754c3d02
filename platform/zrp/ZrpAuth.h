#pragma once
// Login handshake (SCRAM-SHA-256) and the reversible text transform, shared by the SDK and
// the server. The server keeps only salt, iteration count, StoredKey and ServerKey of an
// account; neither the password nor anything that logs in without it.

#include <string>
#include <QByteArray>
#include <QMap>

class ZrpAuth
{
public:
    /// Iterations of PBKDF2-HMAC-SHA256 for new keys; the server never stores fewer.
    static constexpr int MinIterations = 100000;
    /// Accounts written before the SCRAM login may still carry this many.
    static constexpr int LegacyIterations = 4096;
    static constexpr int MaxIterations = 10000000;
    static constexpr int NonceSize = 24;
    static constexpr int SaltSize = 16;

    struct Keys
    {
        QByteArray storedKey;
        QByteArray serverKey;
    };

    /// SaltedPassword = PBKDF2-HMAC-SHA256(password, salt, iterations, 32 bytes).
    static QByteArray saltedPassword(const QByteArray &password, const QByteArray &salt,
                                     int iterations);
    /// StoredKey = H(HMAC(salted, "Client Key")), ServerKey = HMAC(salted, "Server Key").
    static Keys keys(const QByteArray &saltedPassword);
    static QByteArray clientKey(const QByteArray &saltedPassword);
    static QByteArray hmac(const QByteArray &key, const QByteArray &data);
    static QByteArray sha256(const QByteArray &data);
    static QByteArray xorBytes(const QByteArray &a, const QByteArray &b);

    /// "n=<name>,r=<nonce>": the client's first message without the "n,," header.
    static QByteArray clientFirstBare(const QByteArray &user, const QByteArray &clientNonce);
    /// "c=biws,r=<nonce>": the client's final message without its proof.
    static QByteArray clientFinalBare(const QByteArray &nonce);
    /// client-final-message-without-proof over a channel: c= carries the GS2 header and the
    /// channel's binding data.
    static QByteArray clientFinalBare(const QByteArray &nonce, const QByteArray &gs2Header,
                                      const QByteArray &binding);
    /// GS2 header of a login bound to its TLS channel (SCRAM-SHA-256-PLUS, "tls-exporter").
    static QByteArray boundGs2Header() { return QByteArrayLiteral("p=tls-exporter,,"); }
    /// GS2 header of a login not bound to its channel.
    static QByteArray unboundGs2Header() { return QByteArrayLiteral("n,,"); }
    /// Attributes of a SCRAM message ("a=value,b=value"); empty when it is not well formed.
    static QMap<char, QByteArray> parse(const QByteArray &message);
    /// Name of an "n=" attribute with its "=2C" and "=3D" escapes undone; empty when malformed.
    static QByteArray unescapeName(const QByteArray &name);
    /// A printable nonce of n random bytes.
    static QByteArray nonce(int n = NonceSize);

    /// Compares in constant time.
    static bool equal(const QByteArray &a, const QByteArray &b);
    static QByteArray randomBytes(int n);

    /// Reversible transform of 8-bit text into printable ASCII (an encoding, not a secret).
    static std::string encodeText(const std::string &plain);
    /// Inverse of encodeText; text that encodeText did not produce comes back unchanged.
    static std::string decodeText(const std::string &encoded);
};
