#pragma once
// Process-wide state of the SDK: its I/O and callback threads, the handle table and the
// callbacks the application registered.

#include "platform/zrp/ZrpTrust.h"
#include "platform/zrp/ZrpTypes.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <QMutex>
#include <QObject>
#include <QThread>

class ZrpConnection;

class ZrpContext
{
public:
    static ZrpContext &instance();

    /// Starts the I/O and callback threads once; later calls do nothing. With an application
    /// object, the threads end with it (see stop()).
    void start();
    /// Ends the I/O and callback threads (each given a short while to finish what it runs),
    /// for good: work posted later is dropped. Called as the application object goes, so that
    /// no thread of the SDK still runs while the process tears down Qt's globals.
    void stop();
    QThread *ioThread() const { return m_ioThread; }

    /// Runs fn on the SDK's callback thread, in posting order.
    void postCallback(std::function<void()> fn);
    /// Runs fn on the I/O thread.
    void postIo(std::function<void()> fn);

    long addConnection(const std::shared_ptr<ZrpConnection> &conn);
    /// Every link the SDK opens (sessions and streams alike) is known here while it lives.
    void trackLink(const std::shared_ptr<ZrpConnection> &conn);
    /// Once a server has gone: waits until every link to one of its ports has seen the end and
    /// the callback thread has run what those ends posted (the lost-link callbacks), so that
    /// none of it runs later in the caller's back. False when a link is still open, or the
    /// callbacks not yet run, after timeoutMs.
    bool awaitLinksEnded(const std::vector<int> &ports, int timeoutMs);
    std::shared_ptr<ZrpConnection> connection(long handle) const;
    std::shared_ptr<ZrpConnection> takeConnection(long handle);
    long nextId() { return m_nextId.fetch_add(1); }

    void setWaitCallback(ZRP_WaitCallBackFun fn, void *user);
    /// Called by a thread blocked in the SDK between two short waits.
    void callWait();
    void setNotifyCallback(ZRP_NotifyCallBackFun fn, void *user);
    void notifyCallback(ZRP_NotifyCallBackFun &fn, void *&user) const;
    void setStateCallback(ZRP_ConnectionStateCallBackFun fn);
    ZRP_ConnectionStateCallBackFun stateCallback() const;

    void setRequestTimeoutMs(int ms) { m_requestTimeoutMs = ms > 0 ? ms : 30000; }
    int requestTimeoutMs() const { return m_requestTimeoutMs; }
    ZrpTrust &trust() { return m_trust; }
    void setClientUid(const std::string &uid);
    std::string clientUid() const;

private:
    ZrpContext() = default;
    mutable QMutex m_mutex;
    QThread *m_ioThread = nullptr;
    QThread *m_cbThread = nullptr;
    QObject *m_ioContext = nullptr;
    QObject *m_cbContext = nullptr;
    bool m_stopped = false;
    std::map<long, std::shared_ptr<ZrpConnection>> m_connections;
    std::vector<std::weak_ptr<ZrpConnection>> m_links;
    std::atomic<long> m_nextId {1};
    ZRP_WaitCallBackFun m_waitFn = nullptr;
    void *m_waitUser = nullptr;
    ZRP_NotifyCallBackFun m_notifyFn = nullptr;
    void *m_notifyUser = nullptr;
    ZRP_ConnectionStateCallBackFun m_stateFn = nullptr;
    std::atomic<int> m_requestTimeoutMs {30000};
    std::string m_clientUid;
    ZrpTrust m_trust;
};
