#include "platform/server/security/PasswordRule.h"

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
