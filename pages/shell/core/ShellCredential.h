#pragma once

#include <QByteArray>
#include <QString>

// The sign-in password of the current session as a salted one-way hash, kept in memory
// only. The lock screen and the password change check typed passwords against it; the
// plain password is never kept. Passwords are compared with leading and trailing white
// space removed, on both sides.
class ShellCredential
{
public:
    static ShellCredential *instance();

    // Replaces the kept hash by one of the given password (empty forgets it).
    void remember(const QString &password);
    void forget();
    bool isSet() const { return !m_hash.isEmpty(); }
    // True only when a hash is kept and the typed text matches it.
    bool verify(const QString &typed) const;

private:
    ShellCredential() = default;

    QByteArray m_hash;
};
