#pragma once
// Which server certificates the SDK accepts: the ones the application expects (certificate
// file or SHA-256 fingerprint), or else trust on first use with the fingerprint remembered
// per server in a file of known servers, refusing a changed one.

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>

class QSslCertificate;

class ZrpTrust
{
public:
    ZrpTrust();

    /// expected: empty (trust on first use), a SHA-256 fingerprint (64 hex digits, colons
    /// allowed), or a PEM certificate file (every certificate in it is accepted).
    /// knownServersFile: empty keeps the current one. ZRP_ERR_INVALID_PARAM when unreadable.
    int configure(const QString &expected, const QString &knownServersFile);
    /// ZRP_OK, or ZRP_ERR_SERVER_IDENTITY with the reason in *why.
    int check(const QString &host, int port, const QSslCertificate &certificate, QString *why);

    static QByteArray fingerprint(const QSslCertificate &certificate);
    /// The fingerprint last accepted from a host (any port); empty when none.
    QByteArray acceptedFingerprint(const QString &host) const;

private:
    int checkLocked(const QString &host, int port, const QByteArray &fp, QString *why);

    mutable QMutex m_mutex;
    QHash<QString, QByteArray> m_accepted;
    QSet<QByteArray> m_expected;
    QString m_knownFile;
};
