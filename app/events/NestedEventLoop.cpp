#include "app/events/NestedEventLoop.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QTimer>

namespace {

int g_nestedDepth = 0;

bool onGuiThread()
{
    return QCoreApplication::instance() &&
            QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

NestedEventLoop::Scope::Scope()
{
    if (onGuiThread())
        ++g_nestedDepth;
}

NestedEventLoop::Scope::~Scope()
{
    if (onGuiThread())
        --g_nestedDepth;
}

void NestedEventLoop::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    Scope nested;
    QCoreApplication::processEvents(flags);
}

int NestedEventLoop::depth()
{
    return g_nestedDepth;
}

void NestedEventLoop::deleteWhenNotNested(QObject *object)
{
    if (!object)
        return;
    if (g_nestedDepth == 0) {
        // Handed to the event loop that runs now: the object's own event handling ends first.
        object->deleteLater();
        return;
    }
    // A deferred delete posted inside nested event processing is carried out by that same
    // processing: try again from the event loop later.
    QTimer::singleShot(50, object, [object] { deleteWhenNotNested(object); });
}
