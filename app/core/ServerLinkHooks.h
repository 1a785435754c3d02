#pragma once

#include <QString>

#include <functional>

// Filled by the server link: the plain (decrypted) name of the logged-in user, shown by
// CustomUserWidget. Empty when nobody is logged in or nothing is registered.
class ServerLinkHooks
{
public:
    using TextProvider = std::function<QString()>;

    static void setCurrentUserNameProvider(TextProvider provider);
    static QString currentUserName();
};
