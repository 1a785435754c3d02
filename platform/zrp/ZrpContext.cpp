#include "platform/zrp/ZrpContext.h"

#include "platform/zrp/ZrpConnection.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <QCoreApplication>
#include <QMetaObject>

namespace {

// A callback still running when the application goes gets this long to return.
constexpr unsigned long kStopWaitMs = 2000;

void stopWithApplication()
{
    ZrpContext::instance().stop();
}

} // namespace

ZrpContext &ZrpContext::instance()
{
    static ZrpContext *ctx = new ZrpContext; // lives as long as the process
    return *ctx;
}

void ZrpContext::start()
{
    QMutexLocker lock(&m_mutex);
    if (m_ioThread || m_stopped)
        return;
    m_ioThread = new QThread;
    m_ioThread->setObjectName(QStringLiteral("zrp-io"));
    m_cbThread = new QThread;
    m_cbThread->setObjectName(QStringLiteral("zrp-callback"));
    m_ioContext = new QObject;
    m_cbContext = new QObject;
    m_ioContext->moveToThread(m_ioThread);
    m_cbContext->moveToThread(m_cbThread);
    m_ioThread->start();
    m_cbThread->start();
    if (QCoreApplication::instance())
        qAddPostRoutine(stopWithApplication);
}

void ZrpContext::stop()
{
    QThread *io;
    QThread *cb;
    {
        QMutexLocker lock(&m_mutex);
        m_stopped = true;
        io = m_ioThread;
        cb = m_cbThread;
    }
    // A thread told to quit before its loop has begun leaves at once.
    for (QThread *thread : {cb, io}) {
        if (thread && thread != QThread::currentThread()) {
            thread->quit();
            thread->wait(kStopWaitMs);
        }
    }
}

void ZrpContext::postCallback(std::function<void()> fn)
{
    start();
    if (m_cbContext)
        QMetaObject::invokeMethod(m_cbContext, std::move(fn), Qt::QueuedConnection);
}

void ZrpContext::postIo(std::function<void()> fn)
{
    start();
    if (m_ioContext)
        QMetaObject::invokeMethod(m_ioContext, std::move(fn), Qt::QueuedConnection);
}

long ZrpContext::addConnection(const std::shared_ptr<ZrpConnection> &conn)
{
    QMutexLocker lock(&m_mutex);
    const long handle = conn->handle();
    m_connections[handle] = conn;
    return handle;
}

void ZrpContext::trackLink(const std::shared_ptr<ZrpConnection> &conn)
{
    QMutexLocker lock(&m_mutex);
    // Links that have gone leave as new ones come: the list stays as long as the live links.
    m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                                 [](const std::weak_ptr<ZrpConnection> &w) { return w.expired(); }),
                  m_links.end());
    m_links.push_back(conn);
}

bool ZrpContext::awaitLinksEnded(const std::vector<int> &ports, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    auto anyOpen = [&] {
        std::vector<std::shared_ptr<ZrpConnection>> links;
        {
            QMutexLocker lock(&m_mutex);
            for (const std::weak_ptr<ZrpConnection> &weak : m_links)
                if (std::shared_ptr<ZrpConnection> conn = weak.lock())
                    links.push_back(std::move(conn));
        }
        return std::any_of(links.begin(), links.end(), [&](const auto &conn) {
            return conn->isOpen() &&
                    std::find(ports.begin(), ports.end(), conn->peerPort()) != ports.end();
        });
    };
    while (anyOpen()) {
        if (Clock::now() >= deadline)
            return false;
        QThread::msleep(2);
    }
    {
        QMutexLocker lock(&m_mutex);
        if (!m_ioThread || m_stopped)
            return true; // no thread of the SDK runs what an end posts
    }
    // A link is marked ended before the I/O thread has logged its end and posted its callbacks:
    // the mark goes through the I/O thread first, and reaches the callback thread after them.
    struct Mark
    {
        std::mutex mutex;
        std::condition_variable reached;
        bool done = false;
    };
    const auto mark = std::make_shared<Mark>();
    postIo([this, mark] {
        postCallback([mark] {
            std::lock_guard<std::mutex> lock(mark->mutex);
            mark->done = true;
            mark->reached.notify_all();
        });
    });
    std::unique_lock<std::mutex> lock(mark->mutex);
    return mark->reached.wait_until(lock, deadline, [&] { return mark->done; });
}

std::shared_ptr<ZrpConnection> ZrpContext::connection(long handle) const
{
    QMutexLocker lock(&m_mutex);
    auto it = m_connections.find(handle);
    return it == m_connections.end() ? nullptr : it->second;
}

std::shared_ptr<ZrpConnection> ZrpContext::takeConnection(long handle)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_connections.find(handle);
    if (it == m_connections.end())
        return nullptr;
    auto conn = it->second;
    m_connections.erase(it);
    return conn;
}

void ZrpContext::setWaitCallback(ZRP_WaitCallBackFun fn, void *user)
{
    QMutexLocker lock(&m_mutex);
    m_waitFn = fn;
    m_waitUser = user;
}

void ZrpContext::callWait()
{
    ZRP_WaitCallBackFun fn;
    void *user;
    {
        QMutexLocker lock(&m_mutex);
        fn = m_waitFn;
        user = m_waitUser;
    }
    if (fn)
        fn(user);
}

void ZrpContext::setNotifyCallback(ZRP_NotifyCallBackFun fn, void *user)
{
    QMutexLocker lock(&m_mutex);
    m_notifyFn = fn;
    m_notifyUser = user;
}

void ZrpContext::notifyCallback(ZRP_NotifyCallBackFun &fn, void *&user) const
{
    QMutexLocker lock(&m_mutex);
    fn = m_notifyFn;
    user = m_notifyUser;
}

void ZrpContext::setStateCallback(ZRP_ConnectionStateCallBackFun fn)
{
    QMutexLocker lock(&m_mutex);
    m_stateFn = fn;
}

ZRP_ConnectionStateCallBackFun ZrpContext::stateCallback() const
{
    QMutexLocker lock(&m_mutex);
    return m_stateFn;
}

void ZrpContext::setClientUid(const std::string &uid)
{
    QMutexLocker lock(&m_mutex);
    m_clientUid = uid;
}

std::string ZrpContext::clientUid() const
{
    QMutexLocker lock(&m_mutex);
    return m_clientUid;
}
