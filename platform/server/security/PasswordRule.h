#pragma once
// The platform's rule for the passwords people choose. The characters are the client's
// password dialogs' rule: 3 to 20 characters, each a letter (A-Z, a-z), a digit or "_"
// (accounts made under it keep logging in with what they have). A password set from now on
// also needs at least MinNewLength characters and must not be one of the commonest
// passwords, nor the account's own login name or one of the platform's account words (the
// seeded accounts' names), compared without regard to case and with the digits and
// punctuation around them or between their letters left out ("dave_jones1" for dave_jones,
// "Operator_1"); such a password is refused with WeakPassword, which the client's dialogs show
// as the reason.

#include "platform/zrp/ZrpTypes.h"

#include <QByteArray>
#include <QString>

class PasswordRule
{
public:
    static constexpr int MinLength = 3;
    static constexpr int MaxLength = 20;
    static constexpr int MinNewLength = 8;
    /// Refusal of a password that follows the characters' rule but is too easy to guess.
    static constexpr int WeakPassword = ZRP_ERR_WEAK_PASSWORD;

    /// True when the password follows the characters' rule (length and characters).
    static bool accepts(const QByteArray &password);
    /// 0 when the password may be set now, ZRP_ERR_INVALID_PARAM when it breaks the
    /// characters' rule, WeakPassword when it is short, common, the login name of the account
    /// it is for (`userName`) or one of the platform's account words (with digits and
    /// punctuation left out).
    static int checkNew(const QByteArray &password, const QString &userName);
};
