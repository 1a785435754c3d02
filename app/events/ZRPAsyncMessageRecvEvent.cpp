#include "app/events/ZRPAsyncMessageRecvEvent.h"

#include "platform/parlex/ParlexMessage.h"

ZRPAsyncMessageRecvEvent::ZRPAsyncMessageRecvEvent(ParlexMessage *response, int resultCode,
                                                   int requestHandle)
    : VarnokEvent(static_cast<QEvent::Type>(kZRPAsyncMessageRecvEventType))
    , m_pResponse(response)
    , m_nResultCode(resultCode)
    , m_nRequestHandle(requestHandle)
{
}

ZRPAsyncMessageRecvEvent::~ZRPAsyncMessageRecvEvent() = default;

ParlexMessage *ZRPAsyncMessageRecvEvent::getResponse() const
{
    return m_pResponse.get();
}

std::unique_ptr<ParlexMessage> ZRPAsyncMessageRecvEvent::takeResponse()
{
    return std::move(m_pResponse);
}

int ZRPAsyncMessageRecvEvent::getResultCode() const
{
    return m_nResultCode;
}

int ZRPAsyncMessageRecvEvent::getRequestHandle() const
{
    return m_nRequestHandle;
}
