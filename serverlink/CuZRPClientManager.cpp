/*
 * Sends requests on the login handle and reduces each outcome to one result code. Synchronous
 * sends merge the SDK's code with the answer's own and keep the result for getErrorString().
 * Asynchronous sends hand a heap-allocated guard to the SDK, whose callback turns the reply into
 * an event for the receiver. The kept code is a plain member without a lock, so the asynchronous
 * path writes it on the manager's own thread only.
 */
#include "serverlink/CuZRPClientManager.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "platform/parlex/generated/ParlexCore.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/transfer/TransEventPost.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

CuZRPClientManager::ReceiverGuard::ReceiverGuard(QObject *receiver)
    : token(TransEventPost::watch(receiver))
{
}

CuZRPClientManager::CuZRPClientManager(QObject *parent)
    : QObject(parent)
{
}

// Translates the code held at the time of the call, so the text must be fetched before another
// request overwrites it.
QString CuZRPClientManager::getErrorString() const
{
    return ZRPErrorCodeTranslator::instance()->translate(m_nLastErrorCode);
}

bool CuZRPClientManager::sendsyncMessage(ParlexRequestMessage &request,
                                         ParlexResponseMessage &response)
{
    m_nLastErrorCode = sendOnHandle(ZrpClient::instance()->getLoginHandle(), request, response);
    if (m_nLastErrorCode == 0)
        return true;
    qDebug() << "sendsyncMessage failed! " << getErrorString();
    return false;
}

int CuZRPClientManager::answerCode(int sdkCode, const ParlexResponseMessage &response)
{
    // The SDK's code wins: with SDK code -4010 the response is not consulted, while SDK code 0 and
    // an answer carrying -7008 give -7008.
    return sdkCode != 0 ? sdkCode : response.getCode();
}

int CuZRPClientManager::sendOnHandle(long handle, ParlexRequestMessage &request,
                                     ParlexResponseMessage &response)
{
    return answerCode(ZRP_SendReqAndRecvResp(handle, &request, &response), response);
}

bool CuZRPClientManager::sendLabelled(const char *failText, ParlexRequestMessage &request,
                                      ParlexResponseMessage &response, const Sender &sender)
{
    // A custom sender's return value passes through answerCode as well, so a refusal inside its
    // answer still counts as a failure.
    const int code = sender
            ? answerCode(sender(request, response), response)
            : sendOnHandle(ZrpClient::instance()->getLoginHandle(), request, response);
    return keepResult(failText, code);
}

bool CuZRPClientManager::keepResult(const char *failText, int code)
{
    // Stored before the text is built, because getErrorString() reads this member. Success stores
    // 0 and so clears an earlier failure.
    m_nLastErrorCode = code;
    if (code == 0)
        return true;
    qDebug().noquote() << QString::fromLatin1(failText) + getErrorString();
    return false;
}

ZrpPageInfo ZrpPageInfo::paged(int pageNumber, int pageCount, int pageSize, int totalCount)
{
    ZrpPageInfo info;
    info.pageNumber = pageNumber;
    info.pageCount = pageCount;
    info.pageSize = pageSize;
    info.totalCount = qMax(0, totalCount);
    return info;
}

void CuZRPClientManager::keepPaging(int pageNumber, int pageCount, int pageSize, int totalCount)
{
    m_pageInfo = ZrpPageInfo::paged(pageNumber, pageCount, pageSize, totalCount);
}

int CuZRPClientManager::asyncTimeoutSeconds(int timeoutSec)
{
    return timeoutSec > 0 ? timeoutSec : 10;
}

long CuZRPClientManager::sendAsyncMessage(ParlexRequestMessage &request, QObject *receiver,
                                          int timeoutSec)
{
    // Ownership passes to the callback once the SDK accepts the request. The callback may run on
    // another thread and delete the guard at once, so the success path below does not touch it.
    auto *guard = new ReceiverGuard(receiver);
    long requestHandle = 0;
    const int rc = ZRP_AsyncMessageReq(ZrpClient::instance()->getLoginHandle(), &request,
                                       &CuZRPClientManager::zrpAsyncMessageReqCallbackFun,
                                       &requestHandle, guard, asyncTimeoutSeconds(timeoutSec));
    if (rc != 0) {
        // No callback will come for a refused request.
        delete guard;
        qWarning() << "sendAsyncMessage refused" << request.getClassName().c_str() << rc;
        if (QThread::currentThread() == thread())
            m_nLastErrorCode = rc;
        // The refusal is posted, not delivered directly, so the receiver handles it later from its
        // event loop, after this call has returned 0.
        if (receiver)
            QCoreApplication::postEvent(receiver, new ZRPAsyncMessageRecvEvent(nullptr, rc, 0));
        return 0;
    }
    return requestHandle;
}

int CuZRPClientManager::zrpAsyncMessageReqCallbackFun(long requestHandle, int code,
                                                      ParlexResponseMessage *response, void *user)
{
    auto *guard = static_cast<ReceiverGuard *>(user);
    if (!guard) {
        qCritical() << "zrpAsyncMessageReqCallbackFun recv error msg";
        delete response;
        return 0;
    }
    // The token is copied out first, so the guard can be freed here once for all the paths that
    // follow.
    const quint64 token = guard->token;
    delete guard;
    // An early exit that saves building the event; the receiver can still go after this test,
    // which is why the post uses the token again. On this path the response is still owned here
    // and must be deleted.
    if (!TransEventPost::alive(token)) {
        qDebug() << "zrpAsyncMessageReqCallbackFun recve already deleted";
        delete response;
        return 1;
    }
    // Dropped (with its response) if the receiver goes meanwhile.
    TransEventPost::post(
            token, new ZRPAsyncMessageRecvEvent(response, code, static_cast<int>(requestHandle)));
    return 1;
}

#include "moc_CuZRPClientManager.cpp"
