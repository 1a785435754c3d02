/*
 * Keeps one libsodium password hash for the whole process and checks typed text against it. The
 * old hash is dropped before a new one is made, so when hashing fails nothing is kept and verify
 * answers false until a later remember succeeds.
 */
#include "pages/shell/core/ShellCredential.h"

#include <QDebug>

#include <sodium.h>

namespace {
bool sodiumReady()
{
    // sodium_init returns 1 when the library is already initialised and a negative value on
    // failure, hence the test for >= 0.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

ShellCredential *ShellCredential::instance()
{
    static ShellCredential credential;
    return &credential;
}

void ShellCredential::remember(const QString &password)
{
    forget();
    QByteArray plain = password.trimmed().toUtf8();
    if (plain.isEmpty())
        return;
    if (!sodiumReady()) {
        qWarning() << "ShellCredential: the crypto library did not start";
        return;
    }
    // The result is zero-terminated text that includes the salt and cost settings, so verify needs
    // nothing else. Copying from the char pointer drops the zero padding.
    QByteArray hash(crypto_pwhash_STRBYTES, '\0');
    if (crypto_pwhash_str(
                hash.data(), plain.constData(), static_cast<unsigned long long>(plain.size()),
                crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0)
        m_hash = QByteArray(hash.constData());
    else
        qWarning() << "ShellCredential: out of memory while hashing";
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
}

void ShellCredential::forget()
{
    m_hash.clear();
}

bool ShellCredential::verify(const QString &typed) const
{
    if (m_hash.isEmpty() || !sodiumReady())
        return false;
    QByteArray plain = typed.trimmed().toUtf8();
    if (plain.isEmpty())
        return false;
    const bool ok = crypto_pwhash_str_verify(m_hash.constData(), plain.constData(),
                                             static_cast<unsigned long long>(plain.size())) == 0;
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    return ok;
}
