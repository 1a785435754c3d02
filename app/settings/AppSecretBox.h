#pragma once

#include <QByteArray>
#include <QString>

// Seals short secrets (remembered passwords) with an authenticated secret-key cipher
// under a random per-user key kept in a file that only its owner may read or write.
// The key file is created on first use. A sealed text is "sb1:" followed by the base64
// form of the nonce and the cipher text.
class AppSecretBox
{
public:
    explicit AppSecretBox(const QString &keyFilePath);
    ~AppSecretBox();
    AppSecretBox(const AppSecretBox &) = delete;
    AppSecretBox &operator=(const AppSecretBox &) = delete;

    // An empty text seals to an empty text; an empty result otherwise means no key.
    QString seal(const QString &plain) const;
    // False when the text is not sealed, was sealed under another key or was altered.
    bool open(const QString &sealed, QString &plain) const;
    static bool isSealed(const QString &text);
    QString keyFilePath() const;

private:
    bool ensureKey() const;
    bool readKeyFile() const;
    bool createKeyFile() const;

    QString m_strKeyFilePath;
    mutable QByteArray m_key;
};
