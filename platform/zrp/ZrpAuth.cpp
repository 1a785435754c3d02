/*
 * Computes the keys, messages and random values of a SCRAM-SHA-256 login, and a prefixed base64
 * form of plain text. A password becomes a salted key through many hash rounds; the client, stored
 * and server keys are all derived from that key, and the message helpers build and split the
 * comma-separated texts exchanged. The functions keep no state between calls. Those that need
 * libsodium initialise it themselves, so they can be called in any order.
 */
#include "platform/zrp/ZrpAuth.h"

#include <cstring>
#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sodium.h>

// Marks encoded text, so that decodeText can tell it from plain text.
static const char kZrpTextPrefix[] = "zt1:";

// The SHA-256 state functions are deprecated in OpenSSL 3 in favour of EVP, which has no cheap
// copy of a keyed state (see saltedPassword).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
QByteArray ZrpAuth::saltedPassword(const QByteArray &password, const QByteArray &salt,
                                   int iterations)
{
    // At least one round is needed for U1. A count outside the range is clamped without notice,
    // which gives another key than the one asked for, so callers check the range first.
    iterations = qBound(1, iterations, MaxIterations);
    // PBKDF2-HMAC-SHA256 with one 32-byte block (RFC 8018): U1 = HMAC(P, S || 1),
    // Ui = HMAC(P, Ui-1), T = U1 ^ ... ^ Uc. The two keyed hash states (the key's inner and
    // outer pads) are made once and copied for every round, so that a round is two SHA-256
    // compressions and nothing else; OpenSSL's SHA-256 uses the CPU's SHA instructions. (Its
    // PKCS5_PBKDF2_HMAC gives the same keys at four times the cost: it copies whole HMAC
    // contexts, with allocations, in every round.)
    unsigned char key[SHA256_CBLOCK] = {};
    // HMAC's key rule: an 80-byte password is replaced by its 32-byte digest, one of up to 64
    // bytes is used as it is, and the zeros set above fill the rest of the block.
    if (password.size() > SHA256_CBLOCK)
        SHA256(reinterpret_cast<const unsigned char *>(password.constData()),
               size_t(password.size()), key);
    else
        std::memcpy(key, password.constData(), size_t(password.size()));
    unsigned char pad[SHA256_CBLOCK];
    SHA256_CTX inner;
    SHA256_CTX outer;
    for (size_t i = 0; i < sizeof(pad); ++i)
        pad[i] = key[i] ^ 0x36;
    SHA256_Init(&inner);
    SHA256_Update(&inner, pad, sizeof(pad));
    for (size_t i = 0; i < sizeof(pad); ++i)
        pad[i] = key[i] ^ 0x5c;
    SHA256_Init(&outer);
    SHA256_Update(&outer, pad, sizeof(pad));
    unsigned char u[SHA256_DIGEST_LENGTH];
    unsigned char t[SHA256_DIGEST_LENGTH];
    const unsigned char block[4] = {0, 0, 0, 1};
    // The first round alone hashes the salt, followed by the block number 1 as four big-endian
    // bytes. One block is enough, because the key wanted is as long as one digest.
    SHA256_CTX st = inner;
    SHA256_Update(&st, salt.constData(), size_t(salt.size()));
    SHA256_Update(&st, block, sizeof(block));
    SHA256_Final(u, &st);
    st = outer;
    SHA256_Update(&st, u, sizeof(u));
    SHA256_Final(u, &st);
    std::memcpy(t, u, sizeof(t));
    // U1 is done already, so 4096 iterations mean 4095 passes here, and a count of 1 returns U1
    // itself.
    for (int i = 1; i < iterations; ++i) {
        st = inner;
        SHA256_Update(&st, u, sizeof(u));
        SHA256_Final(u, &st);
        st = outer;
        SHA256_Update(&st, u, sizeof(u));
        SHA256_Final(u, &st);
        for (size_t k = 0; k < sizeof(t); ++k)
            t[k] ^= u[k];
    }
    const QByteArray out(reinterpret_cast<const char *>(t), int(sizeof(t)));
    // A plain memset just before the return could be optimised away; OPENSSL_cleanse is not.
    OPENSSL_cleanse(key, sizeof(key));
    OPENSSL_cleanse(pad, sizeof(pad));
    OPENSSL_cleanse(&inner, sizeof(inner));
    OPENSSL_cleanse(&outer, sizeof(outer));
    OPENSSL_cleanse(&st, sizeof(st));
    OPENSSL_cleanse(u, sizeof(u));
    OPENSSL_cleanse(t, sizeof(t));
    return out;
}
#pragma GCC diagnostic pop

QByteArray ZrpAuth::hmac(const QByteArray &key, const QByteArray &data)
{
    // sodium_init gives 0 the first time, 1 when it has run before and -1 on failure, so only a
    // negative result is an error. The caller then gets an empty array.
    if (sodium_init() < 0)
        return QByteArray();
    unsigned char out[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state st;
    // The multi-part calls accept a key of any length; the one-shot function expects exactly 32
    // bytes.
    crypto_auth_hmacsha256_init(&st, reinterpret_cast<const unsigned char *>(key.constData()),
                                size_t(key.size()));
    crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char *>(data.constData()),
                                  size_t(data.size()));
    crypto_auth_hmacsha256_final(&st, out);
    return QByteArray(reinterpret_cast<const char *>(out), int(sizeof(out)));
}

QByteArray ZrpAuth::sha256(const QByteArray &data)
{
    if (sodium_init() < 0)
        return QByteArray();
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(out, reinterpret_cast<const unsigned char *>(data.constData()),
                       size_t(data.size()));
    return QByteArray(reinterpret_cast<const char *>(out), int(sizeof(out)));
}

QByteArray ZrpAuth::clientKey(const QByteArray &saltedPassword)
{
    return hmac(saltedPassword, QByteArrayLiteral("Client Key"));
}

ZrpAuth::Keys ZrpAuth::keys(const QByteArray &saltedPassword)
{
    Keys k;
    k.storedKey = sha256(clientKey(saltedPassword));
    k.serverKey = hmac(saltedPassword, QByteArrayLiteral("Server Key"));
    return k;
}

QByteArray ZrpAuth::xorBytes(const QByteArray &a, const QByteArray &b)
{
    // Arrays of unequal length have no meaningful XOR and give an empty result.
    if (a.size() != b.size())
        return QByteArray();
    QByteArray out(a.size(), Qt::Uninitialized);
    for (int i = 0; i < a.size(); ++i)
        out[i] = char(a.at(i) ^ b.at(i));
    return out;
}

QByteArray ZrpAuth::clientFirstBare(const QByteArray &user, const QByteArray &clientNonce)
{
    QByteArray name = user;
    // The equals sign must go first: "a=b,c" becomes "a=3Db=2Cc". The other way round, the "=" of
    // a fresh "=2C" would be escaped again.
    name.replace('=', "=3D").replace(',', "=2C");
    return "n=" + name + ",r=" + clientNonce;
}

QByteArray ZrpAuth::clientFinalBare(const QByteArray &nonce)
{
    return "c=biws,r=" + nonce; // "biws" = base64("n,,"): no channel binding
}

QByteArray ZrpAuth::clientFinalBare(const QByteArray &nonce, const QByteArray &gs2Header,
                                    const QByteArray &binding)
{
    // With the header "n,," and no binding this gives "c=biws", the same text as the overload
    // above.
    return "c=" + (gs2Header + binding).toBase64() + ",r=" + nonce;
}

QMap<char, QByteArray> ZrpAuth::parse(const QByteArray &message)
{
    QMap<char, QByteArray> out;
    // Only the first "=" of a part separates name and value, so base64 padding survives: "s=QUI="
    // gives 's' with "QUI=". An empty value is allowed, while a repeated name or an empty message
    // makes the result empty.
    for (const QByteArray &part : message.split(',')) {
        if (part.size() < 2 || part.at(1) != '=' || out.contains(part.at(0)))
            return {};
        out.insert(part.at(0), part.mid(2));
    }
    return out;
}

QByteArray ZrpAuth::unescapeName(const QByteArray &name)
{
    QByteArray out;
    for (int i = 0; i < name.size(); ++i) {
        if (name.at(i) != '=') {
            out += name.at(i);
            continue;
        }
        // Near the end mid() returns fewer than two characters, so a cut-off escape such as "ab=2"
        // matches neither form and is refused.
        const QByteArray esc = name.mid(i + 1, 2);
        if (esc == "2C")
            out += ',';
        else if (esc == "3D")
            out += '=';
        else
            return QByteArray();
        // Skips the two escape characters; the loop's own step passes the "=".
        i += 2;
    }
    return out;
}

QByteArray ZrpAuth::nonce(int n)
{
    // The URL alphabet has neither a comma nor, without padding, an equals sign, so a nonce cannot
    // break up a message. 24 bytes give 32 characters.
    return randomBytes(n).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool ZrpAuth::equal(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the whole length instead of stopping at the first, so the time
    // taken does not tell where the arrays differ.
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

QByteArray ZrpAuth::randomBytes(int n)
{
    // The bytes start uninitialised and a negative n counts as 0. Without a random source the
    // process ends, since the caller could not tell such bytes from random ones.
    QByteArray out(qMax(0, n), Qt::Uninitialized);
    if (sodium_init() < 0)
        qFatal("no random source");
    randombytes_buf(out.data(), size_t(out.size()));
    return out;
}

std::string ZrpAuth::encodeText(const std::string &plain)
{
    const QByteArray raw(plain.data(), int(plain.size()));
    // "hi" becomes "zt1:aGk".
    const QByteArray enc =
            raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return std::string(kZrpTextPrefix) + enc.toStdString();
}

std::string ZrpAuth::decodeText(const std::string &encoded)
{
    const size_t n = sizeof(kZrpTextPrefix) - 1;
    if (encoded.size() < n || encoded.compare(0, n, kZrpTextPrefix) != 0)
        return encoded;
    const QByteArray body(encoded.data() + n, int(encoded.size() - n));
    // Strict decoding makes text that merely starts with the prefix fail here and come back whole,
    // prefix included, instead of losing its illegal characters.
    auto result = QByteArray::fromBase64Encoding(
            body, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return encoded;
    return std::string(result.decoded.constData(), size_t(result.decoded.size()));
}
