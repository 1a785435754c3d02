#pragma once

#include <functional>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>

class KtLayoutInfo;
class ParlexRequestMessage;
class ParlexResponseMessage;

// Paging counters of the last paged list a manager fetched.
struct ZrpPageInfo
{
    int pageNumber = 0; ///< from 1
    int pageCount = 0;
    int pageSize = 0;
    int totalCount = 0;
    int onlineCount = 0; ///< device lists only
    int offlineCount = 0; ///< device lists only

    // The counters of a paged answer (a negative total counts as none).
    static ZrpPageInfo paged(int pageNumber, int pageCount, int pageSize, int totalCount);
    template<class Response>
    static ZrpPageInfo of(const Response &response)
    {
        return paged(response.page_number, response.page_count, response.page_size,
                     response.total_count);
    }
};

// Base of every request manager: the result code of the manager's last request, the paging
// counters of its last paged list, and the synchronous and asynchronous send on the login
// handle of ZrpClient. An asynchronous reply arrives as a ZRPAsyncMessageRecvEvent (1003)
// posted to the receiver, unless the receiver was destroyed meanwhile.
class CuZRPClientManager : public QObject
{
    Q_OBJECT
public:
    // Sends a request and fills the response; returns the SDK's result code (0 = success).
    using Sender =
            std::function<int(ParlexRequestMessage &request, ParlexResponseMessage &response)>;

    explicit CuZRPClientManager(QObject *parent = nullptr);

    int getLastErrorCode() const { return m_nLastErrorCode; }
    // The result code of a request the manager answered with `ok`: 0 on success, else the
    // code it kept (-1 when it kept none), as a waiting part tells a failure.
    int resultCode(bool ok) const
    {
        return ok ? 0 : (m_nLastErrorCode != 0 ? m_nLastErrorCode : -1);
    }
    void setLastErrorCode(int code) { m_nLastErrorCode = code; }
    QString getErrorString() const;
    const ZrpPageInfo &getPageInfo() const { return m_pageInfo; }
    void setPageInfo(const ZrpPageInfo &info) { m_pageInfo = info; }

    // On the login handle; the result (answerCode) is kept as last result code.
    bool sendsyncMessage(ParlexRequestMessage &request, ParlexResponseMessage &response);
    // Returns the request handle the receiver keeps to recognise its reply. A request the
    // SDK refuses keeps the SDK's code as last result (on the manager's thread) and posts
    // at once a 1003 event with that code and handle 0, so the receiver never waits for
    // nothing.
    long sendAsyncMessage(ParlexRequestMessage &request, QObject *receiver, int timeoutSec);

    // The result of a synchronous request: the SDK's code, else the platform's own code the
    // answer carries (an answer that arrived with a refusal is no success).
    static int answerCode(int sdkCode, const ParlexResponseMessage &response);
    // A synchronous request on `handle`, with the result answerCode gives.
    static int sendOnHandle(long handle, ParlexRequestMessage &request,
                            ParlexResponseMessage &response);

    // The time-out handed to the SDK: the argument when above 0, else 10 seconds.
    static int asyncTimeoutSeconds(int timeoutSec);

    // Receiver guard handed to the SDK with an asynchronous request: the receiver's token
    // (TransEventPost), drawn when the request is sent, while the receiver surely lives. The
    // reply comes on the SDK's thread while the receiver may be in the middle of its
    // destruction on its own thread: a pointer checked there and posted to after would race
    // with it.
    struct ReceiverGuard
    {
        explicit ReceiverGuard(QObject *receiver);
        quint64 token = 0;
    };
    // Reply callback of ZRP_AsyncMessageReq (SDK thread).
    static int zrpAsyncMessageReqCallbackFun(long requestHandle, int code,
                                             ParlexResponseMessage *response, void *user);

signals:
    void addLayoutInfo(KtLayoutInfo &info, const int &result);

protected:
    // The one synchronous request of the managers: sent through `sender` (on the login handle
    // when empty), its result (answerCode) kept as last result code; on failure a debug line
    // with failText and the code's text.
    bool sendLabelled(const char *failText, ParlexRequestMessage &request,
                      ParlexResponseMessage &response, const Sender &sender = Sender());
    // Keeps `code` as last result code; on failure the debug line of sendLabelled. True for 0.
    bool keepResult(const char *failText, int code);

    // The paging counters of a paged answer (a negative total counts as none).
    void keepPaging(int pageNumber, int pageCount, int pageSize, int totalCount);
    template<class Response>
    void keepPaging(const Response &response)
    {
        m_pageInfo = ZrpPageInfo::of(response);
    }

    int m_nLastErrorCode = 0;
    ZrpPageInfo m_pageInfo;
};
