// What ThreadSanitizer cannot see by itself in a KT_SANITIZE=thread build: the synchronisation
// that Debian's Qt (not built with it) does inside its own code. A lock of ours is a call into
// Qt's QMutex, whose atomics TSan never sees, so every access it guards would read as a race.
// Preloaded into the tests and what they start (cmake/Modules.cmake): it stands in for these
// functions of Qt, calls the real ones and tells TSan of the order they make (__tsan_acquire,
// __tsan_release). Compiled without the sanitizer: in a process without TSan it does nothing.
//
// What is told: a QByteArray's shared data that an assignment in Qt lets go of comes after every
// thread that let go of it before (Qt counts its references with atomics TSan sees only in our
// inline code); a lock and an unlock of a QMutex, QReadWriteLock or QSemaphore order what is
// done under it; whatever was done before a thread posts an event, deletes an object later,
// emits a signal or queues a functor happens before a functor Qt calls for a connection or an
// invokeMethod, and before what an event loop does once it has woken (one address for them all:
// more order than there is, never less). What Qt does inside a post (the queue it grows under a
// lock of its own) is released again once the call returns. A functor a thread pool runs comes
// after its start.
#include <dlfcn.h>
#include <poll.h>

#include <atomic>
#include <cstring>
#include <functional>

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <QWaitCondition>

extern "C" {
void __tsan_acquire(void *addr) __attribute__((weak));
void __tsan_release(void *addr) __attribute__((weak));
}

namespace {

char g_handOff; // what a post, an emit or a queued functor releases and a called functor acquires

void acquire(const void *addr)
{
    if (__tsan_acquire)
        __tsan_acquire(const_cast<void *>(addr));
}

void release(const void *addr)
{
    if (__tsan_release)
        __tsan_release(const_cast<void *>(addr));
}

// What a lock that may fail gives: its order when it was taken.
bool acquiredIf(bool taken, const void *addr)
{
    if (taken)
        acquire(addr);
    return taken;
}

template<typename Fn>
Fn real(const char *name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// A functor of a connection or an invokeMethod, run by Qt: it acquires what the posts released.
// Qt counts its references with atomics of its own: the thread that destroys it comes after
// every thread that made or called it.
class OrderedSlot : public QtPrivate::QSlotObjectBase
{
public:
    explicit OrderedSlot(QtPrivate::QSlotObjectBase *inner)
        : QSlotObjectBase(&impl)
        , m_inner(inner)
    {
        release(this);
    }

private:
    static void impl(int which, QSlotObjectBase *self, QObject *receiver, void **args, bool *ret)
    {
        auto *slot = static_cast<OrderedSlot *>(self);
        switch (which) {
        case Destroy:
            acquire(slot);
            slot->m_inner->destroyIfLastRef();
            delete slot;
            break;
        case Call:
            acquire(&g_handOff);
            acquire(slot);
            slot->m_inner->call(receiver, args);
            release(slot);
            break;
        case Compare:
            *ret = slot->m_inner->compare(args);
            break;
        default:
            break;
        }
    }
    QtPrivate::QSlotObjectBase *m_inner;
};

QtPrivate::QSlotObjectBase *ordered(QtPrivate::QSlotObjectBase *slot)
{
    return slot && __tsan_acquire ? new OrderedSlot(slot) : slot;
}

// A task handed to a thread pool, run on one of its threads: it comes after what its starter did,
// and what the pool frees once it has run (the task, its place in the queue, made inside Qt)
// comes after the start has returned.
char g_pool;

std::function<void()> orderedTask(std::function<void()> fn)
{
    if (!fn || !__tsan_acquire)
        return fn;
    return [fn = std::move(fn)] {
        acquire(&g_pool);
        fn();
        acquire(&g_pool);
    };
}

// Whether a call comes from glib, whose main loop runs Qt's event loops: the few places it
// calls poll() from are remembered.
bool calledFromGlib(void *site)
{
    struct Site
    {
        std::atomic<void *> address {nullptr};
        std::atomic<bool> glib {false};
    };
    static Site sites[16];
    for (Site &known : sites) {
        void *address = known.address.load(std::memory_order_acquire);
        if (address == site)
            return known.glib.load(std::memory_order_relaxed);
        if (!address) {
            Dl_info info {};
            const bool glib = dladdr(site, &info) && info.dli_fname &&
                    std::strstr(info.dli_fname, "libglib-2.0");
            known.glib.store(glib, std::memory_order_relaxed);
            void *expected = nullptr;
            known.address.compare_exchange_strong(expected, site, std::memory_order_acq_rel);
            return glib;
        }
    }
    Dl_info info {};
    return dladdr(site, &info) && info.dli_fname && std::strstr(info.dli_fname, "libglib-2.0");
}

} // namespace

// Qt wakes the event loop of the thread it has posted to once the event is queued: what the
// loop handles once woken comes after the event was made.
extern "C" void g_main_context_wakeup(void *context)
{
    static const auto fn = real<void (*)(void *)>("g_main_context_wakeup");
    release(&g_handOff);
    fn(context);
}

// An event loop wakes from glib's poll: what it then handles (posted events, deferred deletes,
// queued calls) comes after what was posted before.
extern "C" int poll(struct pollfd *fds, nfds_t count, int timeout)
{
    static const auto fn = real<int (*)(struct pollfd *, nfds_t, int)>("poll");
    const int ready = fn(fds, count, timeout);
    if (__tsan_acquire && calledFromGlib(__builtin_return_address(0)))
        acquire(&g_handOff);
    return ready;
}

// The old data an assignment drops is freed inside Qt when it was the last reference: what the
// other threads did with it (their release of the count, at the data's address) comes before.
QByteArray &QByteArray::operator=(const QByteArray &other) noexcept
{
    static const auto fn =
            real<QByteArray &(*)(QByteArray *, const QByteArray &)>("_ZN10QByteArrayaSERKS_");
    acquire(*reinterpret_cast<void *const *>(this));
    return fn(this, other);
}

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto fn = real<void (*)(QMutex *)>("_ZN6QMutex4lockEv");
    fn(this);
    acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto fn = real<bool (*)(QMutex *, int)>("_ZN6QMutex7tryLockEi");
    return acquiredIf(fn(this, timeout), this);
}

void QMutex::unlock() noexcept
{
    static const auto fn = real<void (*)(QMutex *)>("_ZN6QMutex6unlockEv");
    release(this);
    fn(this);
}

// The slow paths of a QBasicMutex locked by Qt's inline code (whose atomics TSan sees).
void QBasicMutex::lockInternal() QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto fn = real<void (*)(QBasicMutex *)>("_ZN11QBasicMutex12lockInternalEv");
    fn(this);
    acquire(this);
}

bool QBasicMutex::lockInternal(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto fn = real<bool (*)(QBasicMutex *, int)>("_ZN11QBasicMutex12lockInternalEi");
    return acquiredIf(fn(this, timeout), this);
}

void QBasicMutex::unlockInternal() noexcept
{
    static const auto fn = real<void (*)(QBasicMutex *)>("_ZN11QBasicMutex14unlockInternalEv");
    release(this);
    fn(this);
}

void QReadWriteLock::lockForRead()
{
    static const auto fn = real<void (*)(QReadWriteLock *)>("_ZN14QReadWriteLock11lockForReadEv");
    fn(this);
    acquire(this);
}

void QReadWriteLock::lockForWrite()
{
    static const auto fn = real<void (*)(QReadWriteLock *)>("_ZN14QReadWriteLock12lockForWriteEv");
    fn(this);
    acquire(this);
}

bool QReadWriteLock::tryLockForRead()
{
    static const auto fn =
            real<bool (*)(QReadWriteLock *)>("_ZN14QReadWriteLock14tryLockForReadEv");
    return acquiredIf(fn(this), this);
}

bool QReadWriteLock::tryLockForRead(int timeout)
{
    static const auto fn =
            real<bool (*)(QReadWriteLock *, int)>("_ZN14QReadWriteLock14tryLockForReadEi");
    return acquiredIf(fn(this, timeout), this);
}

bool QReadWriteLock::tryLockForWrite()
{
    static const auto fn =
            real<bool (*)(QReadWriteLock *)>("_ZN14QReadWriteLock15tryLockForWriteEv");
    return acquiredIf(fn(this), this);
}

bool QReadWriteLock::tryLockForWrite(int timeout)
{
    static const auto fn =
            real<bool (*)(QReadWriteLock *, int)>("_ZN14QReadWriteLock15tryLockForWriteEi");
    return acquiredIf(fn(this, timeout), this);
}

void QReadWriteLock::unlock()
{
    static const auto fn = real<void (*)(QReadWriteLock *)>("_ZN14QReadWriteLock6unlockEv");
    release(this);
    fn(this);
}

void QSemaphore::acquire(int n)
{
    static const auto fn = real<void (*)(QSemaphore *, int)>("_ZN10QSemaphore7acquireEi");
    fn(this, n);
    ::acquire(this);
}

bool QSemaphore::tryAcquire(int n)
{
    static const auto fn = real<bool (*)(QSemaphore *, int)>("_ZN10QSemaphore10tryAcquireEi");
    return acquiredIf(fn(this, n), this);
}

bool QSemaphore::tryAcquire(int n, int timeout)
{
    static const auto fn = real<bool (*)(QSemaphore *, int, int)>("_ZN10QSemaphore10tryAcquireEii");
    return acquiredIf(fn(this, n, timeout), this);
}

void QSemaphore::release(int n)
{
    static const auto fn = real<void (*)(QSemaphore *, int)>("_ZN10QSemaphore7releaseEi");
    ::release(this);
    fn(this, n);
}

void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    static const auto fn = real<void (*)(QThreadPool *, std::function<void()>, int)>(
            "_ZN11QThreadPool5startESt8functionIFvvEEi");
    std::function<void()> task = orderedTask(std::move(functionToRun));
    release(&g_pool);
    fn(this, std::move(task), priority);
    release(&g_pool);
}

bool QThreadPool::tryStart(std::function<void()> functionToRun)
{
    static const auto fn = real<bool (*)(QThreadPool *, std::function<void()>)>(
            "_ZN11QThreadPool8tryStartESt8functionIFvvEE");
    std::function<void()> task = orderedTask(std::move(functionToRun));
    release(&g_pool);
    const bool started = fn(this, std::move(task));
    release(&g_pool);
    return started;
}

// A wait lets go of the caller's lock and takes it again inside Qt.
bool QWaitCondition::wait(QMutex *lock, QDeadlineTimer deadline)
{
    static const auto fn = real<bool (*)(QWaitCondition *, QMutex *, QDeadlineTimer)>(
            "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    release(lock);
    const bool woken = fn(this, lock, deadline);
    acquire(lock);
    return woken;
}

bool QWaitCondition::wait(QMutex *lock, unsigned long time)
{
    static const auto fn = real<bool (*)(QWaitCondition *, QMutex *, unsigned long)>(
            "_ZN14QWaitCondition4waitEP6QMutexm");
    release(lock);
    const bool woken = fn(this, lock, time);
    acquire(lock);
    return woken;
}

bool QWaitCondition::wait(QReadWriteLock *lock, QDeadlineTimer deadline)
{
    static const auto fn = real<bool (*)(QWaitCondition *, QReadWriteLock *, QDeadlineTimer)>(
            "_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer");
    release(lock);
    const bool woken = fn(this, lock, deadline);
    acquire(lock);
    return woken;
}

bool QWaitCondition::wait(QReadWriteLock *lock, unsigned long time)
{
    static const auto fn = real<bool (*)(QWaitCondition *, QReadWriteLock *, unsigned long)>(
            "_ZN14QWaitCondition4waitEP14QReadWriteLockm");
    release(lock);
    const bool woken = fn(this, lock, time);
    acquire(lock);
    return woken;
}

void QCoreApplication::postEvent(QObject *receiver, QEvent *event, int priority)
{
    static const auto fn = real<void (*)(QObject *, QEvent *, int)>(
            "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
    release(&g_handOff);
    fn(receiver, event, priority);
    release(&g_handOff); // and the queue it grew, under a lock of Qt's
}

void QObject::deleteLater()
{
    static const auto fn = real<void (*)(QObject *)>("_ZN7QObject11deleteLaterEv");
    release(&g_handOff);
    fn(this);
    release(&g_handOff);
}

void QMetaObject::activate(QObject *sender, const QMetaObject *meta, int index, void **args)
{
    static const auto fn = real<void (*)(QObject *, const QMetaObject *, int, void **)>(
            "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    release(&g_handOff);
    fn(sender, meta, index, args);
    release(&g_handOff);
}

void QMetaObject::activate(QObject *sender, int offset, int index, void **args)
{
    static const auto fn = real<void (*)(QObject *, int, int, void **)>(
            "_ZN11QMetaObject8activateEP7QObjectiiPPv");
    release(&g_handOff);
    fn(sender, offset, index, args);
    release(&g_handOff);
}

bool QMetaObject::invokeMethodImpl(QObject *object, QtPrivate::QSlotObjectBase *slot,
                                   Qt::ConnectionType type, void *ret)
{
    static const auto fn =
            real<bool (*)(QObject *, QtPrivate::QSlotObjectBase *, Qt::ConnectionType, void *)>(
                    "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt"
                    "14ConnectionTypeEPv");
    release(&g_handOff);
    const bool invoked = fn(object, ordered(slot), type, ret);
    release(&g_handOff);
    return invoked;
}

QMetaObject::Connection QObject::connectImpl(const QObject *sender, void **signal,
                                             const QObject *receiver, void **slotPtr,
                                             QtPrivate::QSlotObjectBase *slot,
                                             Qt::ConnectionType type, const int *types,
                                             const QMetaObject *senderMetaObject)
{
    using Fn = QMetaObject::Connection (*)(const QObject *, void **, const QObject *, void **,
                                           QtPrivate::QSlotObjectBase *, Qt::ConnectionType,
                                           const int *, const QMetaObject *);
    static const auto fn = real<Fn>("_ZN7QObject11connectImplEPKS_PPvS1_S3_PN9QtPrivate15QSlotObjec"
                                    "tBaseEN2Qt14ConnectionTypeEPKiPK11QMetaObject");
    return fn(sender, signal, receiver, slotPtr, ordered(slot), type, types, senderMetaObject);
}

void QTimer::singleShotImpl(int msec, Qt::TimerType timerType, const QObject *receiver,
                            QtPrivate::QSlotObjectBase *slot)
{
    static const auto fn =
            real<void (*)(int, Qt::TimerType, const QObject *, QtPrivate::QSlotObjectBase *)>(
                    "_ZN6QTimer14singleShotImplEiN2Qt9TimerTypeEPK7QObjectPN9QtPrivate15QSlotObject"
                    "BaseE");
    release(&g_handOff);
    fn(msec, timerType, receiver, ordered(slot));
    release(&g_handOff);
}
