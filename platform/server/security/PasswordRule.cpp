#include "platform/server/security/PasswordRule.h"

#include <QSet>

namespace password_rule {
// The commonest passwords of the characters' rule that are long enough, compared without
// regard to case.
const QSet<QByteArray> &commonPasswords()
{
    static const QSet<QByteArray> list {
            "00000000",  "11111111",      "12121212",   "123123123",   "12341234",   "12344321",
            "12345678",  "123456789",     "1234567890", "123456789a",  "12345678a",  "1234qwer",
            "1q2w3e4r",  "1q2w3e4r5t",    "1qaz2wsx",   "22222222",    "55555555",   "66666666",
            "87654321",  "88888888",      "99999999",   "a1234567",    "a12345678",  "aa123456",
            "aaaaaaaa",  "abc12345",      "abc123456",  "abcd1234",    "abcdefgh",   "admin123",
            "admin1234", "administrator", "asdfasdf",   "asdfghjk",    "asdfghjkl",  "baseball",
            "dragon123", "football",      "iloveyou",   "letmein1",    "monkey123",  "passw0rd",
            "password",  "password1",     "password12", "password123", "princess",   "qazwsxedc",
            "qwer1234",  "qwerty12",      "qwerty123",  "qwertyui",    "qwertyuiop", "sunshine",
            "superman",  "welcome1",      "zxcvbnm1",   "zxcvbnmm",    "11223344",   "147258369",
            "987654321", "q1w2e3r4",      "trustno1",   "changeme",    "secret12",   "admin_123",
            "root1234",  "user1234",      "test1234",   "guest123",
    };
    return list;
}
// The names of the platform's own accounts: the seeded administrator and operator, the
// face-analysis servers' and the media server's accounts.
const QSet<QByteArray> &accountWords()
{
    static const QSet<QByteArray> words {"admin", "administrator", "operator", "iauadmin",
                                         "mduadmin"};
    return words;
}
// The letters of a text, in lower case: what is left of a name or an account word with digits
// and punctuation around it, or between its letters.
QByteArray lettersOf(const QByteArray &text)
{
    QByteArray out;
    for (const char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            out += char(c | 0x20);
    return out;
}
} // namespace password_rule

bool PasswordRule::accepts(const QByteArray &password)
{
    if (password.size() < MinLength || password.size() > MaxLength)
        return false;
    for (const char c : password) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

int PasswordRule::checkNew(const QByteArray &password, const QString &userName)
{
    if (!accepts(password))
        return ZRP_ERR_INVALID_PARAM;
    const QByteArray lower = password.toLower();
    // The account's name or an account word, whatever digits and punctuation go with it.
    const QByteArray letters = password_rule::lettersOf(password);
    const QByteArray nameLetters = password_rule::lettersOf(userName.toUtf8());
    if (password.size() < MinNewLength || password_rule::commonPasswords().contains(lower) ||
        password_rule::accountWords().contains(letters) ||
        (!userName.isEmpty() && lower == userName.toUtf8().toLower()) ||
        (!nameLetters.isEmpty() && letters == nameLetters))
        return WeakPassword;
    // One character over and over ("aaaaaaaaa", "1111111111").
    if (password.count(password.at(0)) == password.size())
        return WeakPassword;
    return 0;
}
