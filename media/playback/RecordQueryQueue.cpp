/*
 * Keeps waiting record queries in arrival order behind one mutex, which every method holds for its
 * whole body, so calls from several threads run one after another.
 */
#include "media/playback/RecordQueryQueue.h"

#include <QMutexLocker>

bool RecordQueryQueue::enqueue(const RecordInfoBySegment &record)
{
    QMutexLocker locker(&m_mutex);
    m_queue.enqueue(record);
    return true;
}

bool RecordQueryQueue::dequeue(RecordInfoBySegment &record)
{
    QMutexLocker locker(&m_mutex);
    // Checked under the same lock as the removal; on false `record` keeps its old value.
    if (m_queue.isEmpty())
        return false;
    record = m_queue.dequeue();
    return true;
}

void RecordQueryQueue::removeByChannelUid(const QString &uid)
{
    QMutexLocker locker(&m_mutex);
    // erase() returns the following entry, so the iterator is advanced by hand only when nothing
    // was removed.
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->channelUid == uid)
            it = m_queue.erase(it);
        else
            ++it;
    }
}

void RecordQueryQueue::clear()
{
    QMutexLocker locker(&m_mutex);
    m_queue.clear();
}

bool RecordQueryQueue::isEmpty() const
{
    QMutexLocker locker(&m_mutex);
    return m_queue.isEmpty();
}

int RecordQueryQueue::size() const
{
    QMutexLocker locker(&m_mutex);
    return m_queue.size();
}
