#pragma once

#include "app/events/VarnokEvent.h"

#include <memory>

class ParlexMessage;

// Reply to an asynchronous platform request, posted by the protocol library's reply
// callback to the receiver that waits for the request handle. The event owns the
// response: a receiver that keeps it must copy it (or take it).
class ZRPAsyncMessageRecvEvent : public VarnokEvent
{
public:
    ZRPAsyncMessageRecvEvent(ParlexMessage *response, int resultCode, int requestHandle);
    ~ZRPAsyncMessageRecvEvent() override;

    ParlexMessage *getResponse() const;
    // Hands the response over to the caller; the event keeps nothing.
    std::unique_ptr<ParlexMessage> takeResponse();
    int getResultCode() const;
    int getRequestHandle() const;

private:
    std::unique_ptr<ParlexMessage> m_pResponse;
    int m_nResultCode;
    int m_nRequestHandle;
};
