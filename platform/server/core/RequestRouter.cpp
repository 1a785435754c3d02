/*
 * Chooses the handler that answers a request by its class name, and settles which stored form of a
 * reply body goes out as text.
 */
#include "platform/server/core/RequestRouter.h"

#include "platform/server/core/JsonText.h"
#include "platform/zrp/ZrpTypes.h"

void ServerReply::prepareText(const QHash<QString, QByteArray> &fieldTexts)
{
    preparedText = JsonText::compact(body, fieldTexts);
    preparedFrom = body;
}

QByteArray ServerReply::json() const
{
    if (!bodyText.isEmpty())
        return bodyText;
    // Equal at once while the two still share their storage; an edit made the body its own.
    if (!preparedText.isEmpty() && body == preparedFrom)
        return preparedText;
    return JsonText::compact(body);
}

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
    // With neither a handler nor a fallback the client still gets a reply: the unknown-message
    // code, no class name and so no body.
    return ServerReply::error(ZRP_ERR_UNKNOWN_MESSAGE);
}
