#include "app/core/ServerLinkHooks.h"

namespace {

ServerLinkHooks::TextProvider &serverLinkUserName()
{
    static ServerLinkHooks::TextProvider f;
    return f;
}

} // namespace

void ServerLinkHooks::setCurrentUserNameProvider(TextProvider provider)
{
    serverLinkUserName() = std::move(provider);
}

QString ServerLinkHooks::currentUserName()
{
    return serverLinkUserName() ? serverLinkUserName()() : QString();
}
