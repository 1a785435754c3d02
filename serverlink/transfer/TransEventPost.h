#pragma once

#include <QtGlobal>

class QEvent;
class QObject;

// Hands transfer events and the replies of asynchronous requests from worker threads (the
// queue's, the SDK's callback thread) to receivers that live on the GUI thread. A
// receiver is known by a token drawn when a task names it; once the receiver starts being
// destroyed its token is dead, and an event for it is dropped instead of being posted to an
// object that may already be gone (a pointer checked first and posted to after would race
// with the destruction).
class TransEventPost
{
public:
    /// The token of `receiver` (the same for every task of one live object); 0 for none.
    static quint64 watch(QObject *receiver);
    /// Posts `event` to the receiver of `token`, or deletes it when that receiver is gone.
    /// Safe on any thread.
    static void post(quint64 token, QEvent *event);
    /// Whether the receiver of `token` still lives.
    static bool alive(quint64 token);
};
