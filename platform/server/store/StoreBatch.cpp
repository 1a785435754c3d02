/*
 * Runs a group of store writes in one transaction, with one flag for whether the transaction is
 * still this batch's to end and another for whether each write so far succeeded.
 */
#include "platform/server/store/StoreBatch.h"

#include "platform/server/store/ServerStore.h"

StoreBatch::StoreBatch(ServerStore &store)
    : m_store(store)
    , m_open(store.transaction())
    , m_ok(m_open)
{
}

StoreBatch::~StoreBatch()
{
    if (m_open)
        m_store.rollback();
}

bool StoreBatch::put(const QString &kind, int id, const QJsonObject &record)
{
    const bool done = m_open && m_store.put(kind, id, record);
    // A failure sticks: a later write that succeeds cannot make the batch good again.
    m_ok = m_ok && done;
    return done;
}

bool StoreBatch::remove(const QString &kind, int id)
{
    const bool done = m_open && m_store.remove(kind, id);
    m_ok = m_ok && done;
    return done;
}

bool StoreBatch::removeIfStored(const QString &kind, int id)
{
    return !m_store.contains(kind, id) || remove(kind, id);
}

bool StoreBatch::removeAll(const QString &kind, const std::vector<int> &ids)
{
    for (int id : ids)
        if (!remove(kind, id))
            return false;
    return true;
}

bool StoreBatch::commit()
{
    if (!m_open)
        return false;
    // Cleared first, so the destructor does not roll back a second time.
    m_open = false;
    if (m_ok && m_store.commit())
        return true;
    m_store.rollback();
    return false;
}
