#pragma once
// The server's own secret key, in an owner-only file of the data folder: seals secrets kept
// at rest (libsodium secretbox) and keys what must look random to clients.

#include <QByteArray>
#include <QString>

class ServerSecrets
{
public:
    /// Loads <dataDir>/secret.key, or makes it when missing.
    bool load(const QString &dataDir, QString *error);

    /// "sealed:" + base64(nonce + box); empty text stays empty.
    QString seal(const QString &plain) const;
    /// Opens what seal made; any other text comes back unchanged; false when a sealed text
    /// does not open (another key, damaged).
    bool open(const QString &text, QString &plain) const;
    static bool isSealed(const QString &text);
    /// HMAC-SHA256 of data under a key derived from the secret for that purpose.
    QByteArray mac(const QByteArray &purpose, const QByteArray &data) const;

    static QString keyFile(const QString &dataDir);

private:
    QByteArray m_key;
};
