#include "platform/zrp/ZrpAuth.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>

static const char kZrpTextPrefix[] = "zt1:";

QByteArray ZrpAuth::deriveKey(const QByteArray &password, const QByteArray &salt, int iterations)
{
    if (iterations < 1)
        iterations = 1;
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt,
                                              iterations, 32);
}

QByteArray ZrpAuth::proof(const QByteArray &key, const QByteArray &nonce,
                          const QByteArray &clientUid)
{
    return QMessageAuthenticationCode::hash(nonce + clientUid, key, QCryptographicHash::Sha256);
}

bool ZrpAuth::equal(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

QByteArray ZrpAuth::randomBytes(int n)
{
    QByteArray out(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        out[i] = char(QRandomGenerator::system()->bounded(256));
    return out;
}

std::string ZrpAuth::encodeText(const std::string &plain)
{
    const QByteArray raw(plain.data(), int(plain.size()));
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
    auto result = QByteArray::fromBase64Encoding(
            body, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return encoded;
    return std::string(result.decoded.constData(), size_t(result.decoded.size()));
}
