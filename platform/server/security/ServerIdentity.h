#pragma once
// The server's TLS key and self-signed certificate, made on first start in the data folder
// (owner-only files) and used on every listening port.

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>

class ServerIdentity
{
public:
    /// Loads <dataDir>/server.key and server.crt, or makes them when either is missing.
    bool load(const QString &dataDir, QString *error);
    QSslConfiguration configuration() const;
    QSslCertificate certificate() const { return m_certificate; }
    /// SHA-256 fingerprint of the certificate, hex.
    QByteArray fingerprint() const;

    static QString keyFile(const QString &dataDir);
    static QString certificateFile(const QString &dataDir);

private:
    static bool generate(QByteArray &keyPem, QByteArray &certificatePem, QString *error);

    QSslKey m_key;
    QSslCertificate m_certificate;
};
