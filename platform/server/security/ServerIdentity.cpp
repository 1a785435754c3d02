/*
 * Keeps the key and certificate the server presents over TLS. load reads both PEM files, or has
 * generate build a new pair with OpenSSL and stores it, then parses the bytes into the two Qt
 * members. configuration, certificate and fingerprint read those members, so they are meaningful
 * only after load has returned true.
 */
#include "platform/server/security/ServerIdentity.h"

#include "platform/server/store/ServerFiles.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <QDir>
#include <QFile>

namespace {
// One deleter with an overload per OpenSSL type: unique_ptr picks the free call by pointer type,
// so an early return in generate releases whatever was made so far.
struct OsslFree
{
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
    void operator()(BIO *p) const { BIO_free(p); }
    void operator()(BIGNUM *p) const { BN_free(p); }
};
template<typename T>
using Ossl = std::unique_ptr<T, OsslFree>;

QByteArray serverIdentityBio(BIO *bio)
{
    char *data = nullptr;
    // The pointer leads into the BIO's own buffer. QByteArray copies the bytes, so the result
    // outlives the BIO.
    const long n = BIO_get_mem_data(bio, &data);
    return n > 0 ? QByteArray(data, int(n)) : QByteArray();
}
} // namespace

QString ServerIdentity::keyFile(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("server.key"));
}

QString ServerIdentity::certificateFile(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("server.crt"));
}

bool ServerIdentity::generate(QByteArray &keyPem, QByteArray &certificatePem, QString *error)
{
    auto fail = [error](const char *what) {
        if (error)
            *error = QStringLiteral("cannot make the TLS certificate: %1").arg(QLatin1String(what));
        return false;
    };
    Ossl<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    if (!key)
        return fail("key");
    Ossl<X509> cert(X509_new());
    Ossl<BIGNUM> serial(BN_new());
    // 120 random bits fill at most 15 bytes, within the 20 that X.509 allows for a serial number.
    if (!cert || !serial || !BN_rand(serial.get(), 120, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) ||
        !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get())))
        return fail("serial");
    // The field counts from zero: 2 means X.509 version 3.
    X509_set_version(cert.get(), 2);
    // Starting an hour back lets a client whose clock is up to an hour slow accept a new
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 20L * 365 * 24 * 3600);
    // The name belongs to cert and is not freed here. Its CN must be set before it is copied to
    // the issuer, because a self-signed certificate needs both names equal.
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("platformd"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    // Signing comes last because the signature covers the fields set above.
    if (!X509_set_pubkey(cert.get(), key.get()) || !X509_sign(cert.get(), key.get(), EVP_sha256()))
        return fail("signature");
    Ossl<BIO> keyBio(BIO_new(BIO_s_mem()));
    Ossl<BIO> certBio(BIO_new(BIO_s_mem()));
    // The null cipher leaves the private key unencrypted in the PEM, so keyPem belongs only in an
    // owner-only file.
    if (!keyBio || !certBio ||
        !PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) ||
        !PEM_write_bio_X509(certBio.get(), cert.get()))
        return fail("encoding");
    keyPem = serverIdentityBio(keyBio.get());
    certificatePem = serverIdentityBio(certBio.get());
    return true;
}

bool ServerIdentity::load(const QString &dataDir, QString *error)
{
    const QString keyPath = keyFile(dataDir);
    const QString certPath = certificateFile(dataDir);
    QByteArray keyPem;
    QByteArray certPem;
    // One missing file replaces both, since a certificate fits only the key it was made with. The
    // fingerprint changes with it.
    if (!QFile::exists(keyPath) || !QFile::exists(certPath)) {
        if (!generate(keyPem, certPem, error) ||
            !ServerFiles::writePrivate(keyPath, keyPem, error) ||
            !ServerFiles::writePrivate(certPath, certPem, error))
            return false;
    } else if (!ServerFiles::read(keyPath, keyPem, error) ||
               !ServerFiles::read(certPath, certPem, error)) {
        return false;
    }
    m_key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
    const QList<QSslCertificate> certs = QSslCertificate::fromData(certPem, QSsl::Pem);
    if (m_key.isNull() || certs.isEmpty()) {
        if (error)
            *error = QStringLiteral("unreadable TLS key or certificate in %1").arg(dataDir);
        return false;
    }
    m_certificate = certs.first();
    return true;
}

QSslConfiguration ServerIdentity::configuration() const
{
    // Settings not replaced below carry over from the process-wide default.
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setProtocol(QSsl::TlsV1_2OrLater);
    c.setLocalCertificate(m_certificate);
    c.setPrivateKey(m_key);
    c.setPeerVerifyMode(QSslSocket::VerifyNone); // clients log in with SCRAM, not certificates
    c.setCaCertificates({});
    return c;
}

QByteArray ServerIdentity::fingerprint() const
{
    // The digest's 32 bytes become 64 lowercase hex digits without separators.
    return m_certificate.digest(QCryptographicHash::Sha256).toHex();
}
