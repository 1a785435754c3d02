#pragma once
// Password proof of the login handshake and the reversible text transform, shared by
// the SDK and the server.

#include <string>
#include <QByteArray>

class ZrpAuth
{
public:
    static constexpr int DefaultIterations = 4096;
    static constexpr int NonceSize = 24;
    static constexpr int SaltSize = 16;

    /// Key stored by the server in place of the password (PBKDF2-HMAC-SHA256, 32 bytes).
    static QByteArray deriveKey(const QByteArray &password, const QByteArray &salt, int iterations);
    /// What the client sends to prove it knows the password: HMAC-SHA256(key, nonce + client uid).
    static QByteArray proof(const QByteArray &key, const QByteArray &nonce,
                            const QByteArray &clientUid);
    /// Compares in constant time.
    static bool equal(const QByteArray &a, const QByteArray &b);
    static QByteArray randomBytes(int n);

    /// Reversible transform of 8-bit text into printable ASCII (an encoding, not a secret).
    static std::string encodeText(const std::string &plain);
    /// Inverse of encodeText; text that encodeText did not produce comes back unchanged.
    static std::string decodeText(const std::string &encoded);
};
