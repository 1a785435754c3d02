#pragma once
// Events for objects of the GUI thread posted from any thread (a stream, a decoder, a pool
// thread). An object of the GUI thread may be destroyed there at any moment, and an event
// posted to it once it is gone is delivered to freed memory: from another thread the event
// goes through the GUI thread, which looks at the object's guard and posts it on only while
// the object is there. The guard is a copy the caller took (copying a QPointer is safe while
// its object goes away; making one of a bare pointer there is not).

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>

#include <memory>

class GuiThreadPost
{
public:
    /// Posts `event` (which it takes) to the object `target` guards; an object gone by then
    /// gets nothing and the event is deleted.
    template<typename T>
    static void post(const QPointer<T> &target, QEvent *event)
    {
        std::unique_ptr<QEvent> owned(event);
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || target.isNull())
            return;
        if (QThread::currentThread() == app->thread()) {
            QCoreApplication::postEvent(target.data(), owned.release());
            return;
        }
        QMetaObject::invokeMethod(
                app,
                [target, posted = std::move(owned)]() mutable {
                    if (target)
                        QCoreApplication::postEvent(target.data(), posted.release());
                },
                Qt::QueuedConnection);
    }
};
