#pragma once
// Event processing run from inside a function of the GUI thread: the wait of a synchronous
// request, a long fill that keeps the window alive, a local event loop. A click, a timer or a
// push handled meanwhile may close the page whose function is still on the stack; the page is
// then deleted only once nothing runs nested any more (deleteWhenNotNested), never under it.
//
//   NestedEventLoop::processEvents();                   // instead of QCoreApplication's
//   { NestedEventLoop::Scope nested; loop.exec(); }     // around a local event loop
//   NestedEventLoop::deleteWhenNotNested(closedPage);

#include <QEventLoop>

class QObject;

class NestedEventLoop
{
public:
    // Marks event processing of the GUI thread run from inside a function while it lives.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };

    // QCoreApplication::processEvents within a Scope.
    static void processEvents(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    // How many Scopes of the GUI thread are open now.
    static int depth();
    // Deletes the object at once when nothing runs nested, else from the event loop once
    // nothing does (checked every 50 ms).
    static void deleteWhenNotNested(QObject *object);
};
