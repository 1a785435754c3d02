#pragma once
// The platform's rule for the passwords people choose, the one the client's password dialogs
// ask for: 3 to 20 characters, each a letter (A-Z, a-z), a digit or "_". Checked by the
// server too, so that no other client sets a password like "a".

#include <QByteArray>

class PasswordRule
{
public:
    static constexpr int MinLength = 3;
    static constexpr int MaxLength = 20;

    static bool accepts(const QByteArray &password);
};
