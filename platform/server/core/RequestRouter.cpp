#include "platform/server/core/RequestRouter.h"

#include "platform/zrp/ZrpTypes.h"

void RequestRouter::add(const QString &className, ServerHandler handler)
{
    m_handlers.insert(className, std::move(handler));
}

ServerReply RequestRouter::handle(const ServerCall &call) const
{
    auto it = m_handlers.constFind(call.className);
    if (it != m_handlers.constEnd())
        return it.value()(call);
    if (m_fallback)
        return m_fallback(call);
    return ServerReply::error(ZRP_ERR_UNKNOWN_MESSAGE);
}
