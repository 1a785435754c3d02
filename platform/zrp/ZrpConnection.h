#pragma once
// One link of the SDK to a platform server: login handshake, requests (blocking and
// asynchronous), notifications, file transfers and LAN discovery. Thread-safe; callers write
// their frames straight to the TLS link (ZrpSocketWorker), the SDK's I/O thread reads and
// wakes the waiting caller, and callbacks run on the SDK's callback thread.

#include "platform/zrp/ZrpFrame.h"
#include "platform/zrp/ZrpTypes.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QString>

class ZrpSocketWorker;
class ZrpTransfer;

struct ZrpPending
{
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    int code = 0;
    ZrpFrame reply;
    bool async = false;
    qint64 deadline = 0; // ms since epoch, async only
    std::function<void(int code, const ZrpFrame *reply)> onDone; // async, callback thread
};

class ZrpConnection : public std::enable_shared_from_this<ZrpConnection>
{
public:
    struct LoginResult
    {
        long userId = 0;
        std::string cmuId;
        QString role;
    };

    /// Connects and logs in; blocks (calling the wait callback) until done.
    static int login(const QString &host, int port, const QByteArray &user,
                     const QByteArray &password, std::shared_ptr<ZrpConnection> &out,
                     LoginResult &result);
    ~ZrpConnection();

    long handle() const { return m_handle; }
    /// The server's port the link was opened to.
    int peerPort() const { return m_peerPort; }
    bool isOpen() const;
    QString peerRole() const { return m_role; }
    /// The port of one of the platform's other services, as the login's answer named it;
    /// 0 when it named none.
    int servicePort(const QString &service) const { return m_services.value(service); }

    /// Blocking request: reply holds the response frame (code, payload {class, body}).
    int request(const QString &className, const QJsonObject &msg, ZrpFrame &reply,
                int timeoutMs = 0);
    /// Blocking request with the envelope already in its wire form.
    int requestEnvelope(const QByteArray &envelope, ZrpFrame &reply, int timeoutMs = 0);
    /// Asynchronous request: onDone runs exactly once on the callback thread, with the reply,
    /// or with code 0 and no reply after the time-out, or with an error code when the link is lost.
    int requestAsync(
            const QString &className, const QJsonObject &msg, int timeoutSec,
            std::function<void(long requestHandle, int code, const ZrpFrame *reply)> onDone,
            long &requestHandle);
    int requestAsyncEnvelope(
            const QByteArray &envelope, int timeoutSec,
            std::function<void(long requestHandle, int code, const ZrpFrame *reply)> onDone,
            long &requestHandle);
    /// Sends a frame with a fresh sequence number and waits for the frame that answers it.
    int transact(ZrpFrame frame, ZrpFrame &reply, int timeoutMs);
    /// Sends a frame as it is.
    void send(const ZrpFrame &frame);
    /// A stream's delivery thread reads the link itself until done() or sliceMs pass, and its
    /// stream's frames reach their handlers on that thread (see ZrpSocketWorker::serveStreams).
    /// False when it cannot: the frames then come through the I/O thread.
    bool serveStreams(const std::function<bool()> &done, int sliceMs);
    /// Wakes the thread that reads the link, unless it is the calling one.
    void wakeReader();
    /// Gives back the payload of a stream frame that has been handled (see
    /// ZrpFrameCodec::recycle).
    void recyclePayload(QByteArray &&payload);
    quint32 nextSeq();

    /// Closes the link; no lost-link event follows.
    void logout();

    /// Notifications (callback thread).
    void setNotifyHandler(std::function<void(long handle, const ZrpFrame &frame)> fn);
    /// Lost link (callback thread): event 4 or 5.
    void setLostHandler(std::function<void(long handle, int event)> fn);
    /// Extension point: frames of the given kind (for example the stream kinds 0x40..0x5F)
    /// are handed to fn on the I/O thread instead of being dropped.
    void setFrameHandler(quint8 kind, std::function<void(const ZrpFrame &frame)> fn);

    int openDownload(const QString &local, const QString &remote, ZRP_FileTransCallBackFun cb,
                     void *user, long &transfer, long long &size);
    int openUpload(const QString &local, const QString &remote, ZRP_FileTransCallBackFun cb,
                   void *user, long &transfer);
    static int closeTransfer(long transfer);

    int startSearch(const QString &className, const QJsonObject &msg,
                    std::function<void(long handle, const QJsonArray &devices)> onFound);
    int stopSearch();

    // --- called by the socket worker on the I/O thread ---
    void onFrame(const ZrpFrame &frame);
    void onLost(int event, const QString &why);
    /// Answers the asynchronous requests whose time is up; false once none waits.
    bool sweep(qint64 now);
    void pumpUploads();

private:
    ZrpConnection();
    int waitPending(const std::shared_ptr<ZrpPending> &p, int timeoutMs);
    std::shared_ptr<ZrpPending> addPending(
            quint32 seq, bool async, qint64 deadline = 0,
            std::function<void(int code, const ZrpFrame *reply)> onDone = nullptr);
    std::shared_ptr<ZrpPending> takePending(quint32 seq);
    void complete(const std::shared_ptr<ZrpPending> &p, int code, const ZrpFrame *reply);
    void finishTransfer(const std::shared_ptr<ZrpTransfer> &t, int state, long long bytes);
    void postProgress(const std::shared_ptr<ZrpTransfer> &t, int state, long long bytes);
    void handleFileFrame(const ZrpFrame &frame);

    long m_handle = 0;
    int m_peerPort = 0;
    QString m_role;
    QHash<QString, int> m_services; // set once, at login
    ZrpSocketWorker *m_worker = nullptr;

    mutable std::mutex m_mutex;
    std::map<quint32, std::shared_ptr<ZrpPending>> m_pending;
    std::map<quint32, std::shared_ptr<ZrpTransfer>> m_opening; // by open seq
    std::map<quint32, std::shared_ptr<ZrpTransfer>> m_transfers; // by server transfer id
    // Shared, so that a frame takes its handler without copying it.
    std::map<quint8, std::shared_ptr<const std::function<void(const ZrpFrame &)>>> m_frameHandlers;
    std::function<void(long, const ZrpFrame &)> m_notify;
    std::function<void(long, int)> m_lost;
    std::function<void(long, const QJsonArray &)> m_search;
    quint32 m_searchId = 0;
    bool m_closed = false;
    bool m_loggedIn = false;
    bool m_userClosed = false;
    quint32 m_seq = 1;

    friend class ZrpSocketWorker;
};
