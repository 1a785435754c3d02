#pragma once

#include "serverlink/playback/RecordInfoBySegment.h"

#include <QMutex>
#include <QQueue>

// First-in first-out record queries with their own lock. Entries are not de-duplicated: the
// same channel may wait several times and each entry is sent.
class RecordQueryQueue
{
public:
    bool enqueue(const RecordInfoBySegment &record);
    bool dequeue(RecordInfoBySegment &record);
    /// Drops every waiting query of the channel (a channel that left playback must not be
    /// listed again by a query still waiting for it).
    void removeByChannelUid(const QString &uid);
    void clear();
    bool isEmpty() const;
    int size() const;

private:
    mutable QMutex m_mutex;
    QQueue<RecordInfoBySegment> m_queue;
};
