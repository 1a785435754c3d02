/*
 * Follows the upload for a search on one analysis server, then limits the wait for its answer.
 * Transfer events drive it: a failure ends the search, while the last finished file starts the
 * timer and reports success. Unless stopTimer is called in time, the timeout marks the search as
 * failed.
 */
#include "pages/face/search/IAUSearch.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"

#include <QDebug>
#include <QTimer>

IAUSearch::IAUSearch(QObject *parent)
    : QObject(parent)
    , m_pTimer(new QTimer(this))
{
    connect(m_pTimer, &QTimer::timeout, this, &IAUSearch::slotSearchOutTime);
}

void IAUSearch::setIAUChannelMap(const IAUChannelMap &map, const QString &uid)
{
    m_channelMap = map;
    m_strIAUUid = uid;
    if (uid.isEmpty())
        qDebug() << "IAUSearch::setIAUChannelMap getiauuid fail  handle" << handle();
    qDebug() << "IAUSearch::setIAUChannelMap uid " << uid;
}

void IAUSearch::stopTimer()
{
    qDebug() << "IAUSearch::stopTimer";
    m_pTimer->stop();
}

bool IAUSearch::event(QEvent *event)
{
    if (event->type() == QEvent::Type(kFileTransStateEventType)) {
        // The cast gives null for an event of another class, which processTransEvent ignores.
        processTransEvent(dynamic_cast<const FileTransStateEvent *>(event));
        event->accept();
        return true;
    }
    return QObject::event(event);
}

void IAUSearch::processTransEvent(const FileTransStateEvent *e)
{
    // Events arriving after a failure or timeout change nothing.
    if (!e || e->m_nTransType != 1 || m_nState != Running)
        return;
    if (e->hasFailed()) {
        m_nState = Failed;
        emit upLoadFail(m_strIAUUid);
        return;
    }
    // Both tests are needed: 100 percent on file 1 of 3 is not the end, on file 3 of 3 it is.
    if (e->m_nProgress >= 100 && e->m_nFileNumber >= e->m_nFileCount) {
        qDebug() << "IAUSearch::processTransEvent  upLoadSuccess " << handle();
        m_pTimer->start(m_nTimeoutMs);
        emit upLoadSuccess(handle());
    }
}

void IAUSearch::slotSearchOutTime()
{
    qDebug() << " IAUSearch::slotSearchOutTime ";
    // The timer repeats by default; stopping it keeps the timeout to one signal.
    m_pTimer->stop();
    m_nState = Failed;
    emit signalTimeOut();
}
