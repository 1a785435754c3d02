/*
 * Encrypts short texts for storage and derives keyed hashes, both from one key held in m_key. load
 * must succeed first: it starts libsodium and reads or creates the key file. seal and open are
 * inverses that share the prefix and the nonce-then-box layout, so a change to one needs the same
 * change in the other.
 */
#include "platform/server/security/ServerSecrets.h"

#include "platform/server/store/ServerFiles.h"
#include "platform/zrp/ZrpAuth.h"

#include <sodium.h>
#include <QDir>
#include <QFile>

// An array rather than a pointer, so sizeof gives 8 with the final zero and open skips 7
// characters.
static const char kServerSecretsPrefix[] = "sealed:";

QString ServerSecrets::keyFile(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("secret.key"));
}

bool ServerSecrets::load(const QString &dataDir, QString *error)
{
    // A negative result is the only failure; libsodium returns 1 when it is already running, so
    // load may be called again.
    if (sodium_init() < 0) {
        if (error)
            *error = QStringLiteral("libsodium does not start");
        return false;
    }
    const QString path = keyFile(dataDir);
    // After writing a new key, load calls itself once more, so the stored file passes the same
    // read and length check as an existing one.
    if (!QFile::exists(path))
        return ServerFiles::writePrivate(path, ZrpAuth::randomBytes(crypto_secretbox_KEYBYTES),
                                         error) &&
                load(dataDir, error);
    QByteArray key;
    if (!ServerFiles::read(path, key, error))
        return false;
    // A key of the wrong length is reported, not replaced: a new key could not open texts sealed
    // earlier.
    if (key.size() != crypto_secretbox_KEYBYTES) {
        if (error)
            *error = QStringLiteral("%1 is damaged").arg(path);
        return false;
    }
    m_key = key;
    return true;
}

bool ServerSecrets::isSealed(const QString &text)
{
    return text.startsWith(QLatin1String(kServerSecretsPrefix));
}

QString ServerSecrets::seal(const QString &plain) const
{
    // Sealing a sealed text adds no second layer. Without a loaded key the text comes back as it
    // is.
    if (plain.isEmpty() || isSealed(plain) || m_key.isEmpty())
        return plain;
    const QByteArray msg = plain.toUtf8();
    // A fresh nonce makes equal texts seal differently, so compare them opened, not sealed.
    const QByteArray nonce = ZrpAuth::randomBytes(crypto_secretbox_NONCEBYTES);
    QByteArray box(int(crypto_secretbox_MACBYTES) + msg.size(), Qt::Uninitialized);
    crypto_secretbox_easy(reinterpret_cast<unsigned char *>(box.data()),
                          reinterpret_cast<const unsigned char *>(msg.constData()),
                          size_t(msg.size()),
                          reinterpret_cast<const unsigned char *>(nonce.constData()),
                          reinterpret_cast<const unsigned char *>(m_key.constData()));
    return QLatin1String(kServerSecretsPrefix) + QString::fromLatin1((nonce + box).toBase64());
}

bool ServerSecrets::open(const QString &text, QString &plain) const
{
    if (!isSealed(text)) {
        plain = text;
        return true;
    }
    const QByteArray raw =
            QByteArray::fromBase64(text.mid(int(sizeof(kServerSecretsPrefix) - 1)).toLatin1());
    const int n = int(crypto_secretbox_NONCEBYTES);
    // At least 24 nonce and 16 MAC bytes are needed, which keeps the size below from going
    // negative. Sealed "abc" has 43 bytes, leaving 3 for msg.
    if (m_key.isEmpty() || raw.size() < n + int(crypto_secretbox_MACBYTES))
        return false;
    QByteArray msg(raw.size() - n - int(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    // The MAC is checked here; on a mismatch plain keeps its old value.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(msg.data()),
                                   reinterpret_cast<const unsigned char *>(raw.constData() + n),
                                   size_t(raw.size() - n),
                                   reinterpret_cast<const unsigned char *>(raw.constData()),
                                   reinterpret_cast<const unsigned char *>(m_key.constData())) != 0)
        return false;
    plain = QString::fromUtf8(msg);
    return true;
}

QByteArray ServerSecrets::mac(const QByteArray &purpose, const QByteArray &data) const
{
    // The inner HMAC turns the purpose into its own key, so the same data gives unrelated results
    // for different purposes.
    return ZrpAuth::hmac(ZrpAuth::hmac(m_key, purpose), data);
}
