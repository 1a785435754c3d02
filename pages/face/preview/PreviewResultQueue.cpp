#include "pages/face/preview/PreviewResultQueue.h"

#include <QTimer>

PreviewResultQueue::PreviewResultQueue(int capacity, Show show, QObject *parent)
    : QObject(parent)
    , m_nCapacity(capacity)
    , m_fnShow(std::move(show))
{
    m_pShowTimer = new QTimer(this);
    m_pShowTimer->setSingleShot(true);
    m_pShowTimer->setInterval(0);
    connect(m_pShowTimer, &QTimer::timeout, this, &PreviewResultQueue::showNext);
}

void PreviewResultQueue::add(const SnapComparesMessage &result)
{
    if (m_listWaiting.size() >= m_nCapacity)
        m_listWaiting.removeFirst();
    m_listWaiting.append(result);
    if (!m_pShowTimer->isActive())
        m_pShowTimer->start();
}

void PreviewResultQueue::clear()
{
    m_pShowTimer->stop();
    m_listWaiting.clear();
}

void PreviewResultQueue::showNext()
{
    if (m_listWaiting.isEmpty())
        return;
    m_fnShow(m_listWaiting.takeFirst());
    if (!m_listWaiting.isEmpty())
        m_pShowTimer->start();
}
