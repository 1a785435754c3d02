#include "app/settings/AppSecretBox.h"

#include <QDebug>
#include <QFile>

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static const char kAppSecretBoxPrefix[] = "sb1:";

// Reads or writes exactly size bytes unless the file ends or fails.
static ssize_t appSecretBoxTransfer(int fd, char *data, ssize_t size, bool writing)
{
    ssize_t done = 0;
    while (done < size) {
        const size_t left = static_cast<size_t>(size - done);
        const ssize_t n = writing ? ::write(fd, data + done, left) : ::read(fd, data + done, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

AppSecretBox::AppSecretBox(const QString &keyFilePath)
    : m_strKeyFilePath(keyFilePath)
{
}

AppSecretBox::~AppSecretBox()
{
    if (!m_key.isEmpty())
        sodium_memzero(m_key.data(), static_cast<size_t>(m_key.size()));
}

QString AppSecretBox::keyFilePath() const
{
    return m_strKeyFilePath;
}

bool AppSecretBox::isSealed(const QString &text)
{
    return text.startsWith(QLatin1String(kAppSecretBoxPrefix));
}

bool AppSecretBox::ensureKey() const
{
    if (m_key.size() == crypto_secretbox_KEYBYTES)
        return true;
    if (sodium_init() < 0) {
        qCritical() << "AppSecretBox::ensureKey() sodium_init failed";
        return false;
    }
    if (readKeyFile())
        return true;
    return createKeyFile();
}

bool AppSecretBox::readKeyFile() const
{
    const QByteArray path = QFile::encodeName(m_strKeyFilePath);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    if (ok && (st.st_mode & 077) != 0) {
        // Readable by others: tighten it to the owner.
        if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
            ok = false;
    }
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    if (ok) {
        const ssize_t got = appSecretBoxTransfer(fd, key.data(), key.size(), false);
        char extra = 0;
        ok = got == key.size() && ::read(fd, &extra, 1) == 0;
    }
    ::close(fd);
    if (!ok) {
        sodium_memzero(key.data(), static_cast<size_t>(key.size()));
        qWarning() << "AppSecretBox::readKeyFile() unusable key file" << m_strKeyFilePath;
        return false;
    }
    m_key = key;
    return true;
}

bool AppSecretBox::createKeyFile() const
{
    const QByteArray path = QFile::encodeName(m_strKeyFilePath);
    // A key file that exists but cannot be used is replaced: what was sealed under it
    // cannot be opened any more anyway.
    struct stat st;
    if (::lstat(path.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
            qCritical() << "AppSecretBox::createKeyFile() not a file:" << m_strKeyFilePath;
            return false;
        }
        ::unlink(path.constData());
    }
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        qCritical() << "AppSecretBox::createKeyFile() cannot create" << m_strKeyFilePath;
        return false;
    }
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(key.data()));
    const ssize_t written = appSecretBoxTransfer(fd, key.data(), key.size(), true);
    const bool ok = written == key.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(path.constData());
        sodium_memzero(key.data(), static_cast<size_t>(key.size()));
        qCritical() << "AppSecretBox::createKeyFile() cannot write" << m_strKeyFilePath;
        return false;
    }
    m_key = key;
    return true;
}

QString AppSecretBox::seal(const QString &plain) const
{
    if (plain.isEmpty())
        return QString();
    if (!ensureKey())
        return QString();
    QByteArray message = plain.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce,
                          reinterpret_cast<const unsigned char *>(m_key.constData()));
    sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    return QLatin1String(kAppSecretBoxPrefix) + QString::fromLatin1(box.toBase64());
}

bool AppSecretBox::open(const QString &sealed, QString &plain) const
{
    if (!isSealed(sealed))
        return false;
    const QByteArray box =
            QByteArray::fromBase64(sealed.mid(int(sizeof(kAppSecretBoxPrefix)) - 1).toLatin1());
    const int headerSize = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (box.size() < headerSize || !ensureKey())
        return false;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray message(box.size() - headerSize, '\0');
    if (crypto_secretbox_open_easy(
                reinterpret_cast<unsigned char *>(message.data()),
                nonce + crypto_secretbox_NONCEBYTES,
                static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce,
                reinterpret_cast<const unsigned char *>(m_key.constData())) != 0)
        return false;
    plain = QString::fromUtf8(message);
    sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    return true;
}
