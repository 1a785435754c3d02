#include "serverlink/transfer/TransEventPost.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>

namespace {

struct TransReceivers
{
    QMutex mutex;
    QHash<QObject *, quint64> tokens;
    QHash<quint64, QObject *> receivers;
    quint64 next = 1;
};

TransReceivers &transReceivers()
{
    static TransReceivers *registry = new TransReceivers; // lives as long as the process
    return *registry;
}

} // namespace

quint64 TransEventPost::watch(QObject *receiver)
{
    if (!receiver)
        return 0;
    TransReceivers &r = transReceivers();
    QMutexLocker lock(&r.mutex);
    const auto known = r.tokens.constFind(receiver);
    if (known != r.tokens.constEnd())
        return known.value();
    const quint64 token = r.next++;
    r.tokens.insert(receiver, token);
    r.receivers.insert(token, receiver);
    // Direct: runs in the destroying thread as destruction begins, and waits for a post of
    // another thread that is under way.
    QObject::connect(receiver, &QObject::destroyed, [receiver, token] {
        TransReceivers &all = transReceivers();
        QMutexLocker gone(&all.mutex);
        all.receivers.remove(token);
        if (all.tokens.value(receiver) == token)
            all.tokens.remove(receiver);
    });
    return token;
}

void TransEventPost::post(quint64 token, QEvent *event)
{
    TransReceivers &r = transReceivers();
    QMutexLocker lock(&r.mutex);
    QObject *receiver = r.receivers.value(token);
    if (!receiver) {
        delete event; // the requester is gone: the event is dropped
        return;
    }
    // Posted under the lock: the receiver cannot finish destruction meanwhile, and events it
    // has not taken yet are removed when it does.
    QCoreApplication::postEvent(receiver, event);
}

bool TransEventPost::alive(quint64 token)
{
    TransReceivers &r = transReceivers();
    QMutexLocker lock(&r.mutex);
    return r.receivers.contains(token);
}
