#pragma once
// The writes of one request, all of them or none: a transaction opened on construction;
// every put and remove is checked, and one that fails (or a transaction that did not open)
// makes the commit roll everything back. A batch left without a commit rolls back.

#include <QJsonObject>
#include <QString>

#include <vector>

class ServerStore;

class StoreBatch
{
public:
    explicit StoreBatch(ServerStore &store);
    ~StoreBatch();
    StoreBatch(const StoreBatch &) = delete;
    StoreBatch &operator=(const StoreBatch &) = delete;

    /// False when the transaction did not open; the batch then writes nothing.
    bool isOpen() const { return m_open; }
    /// The write's own result; a failed one fails the whole batch.
    bool put(const QString &kind, int id, const QJsonObject &record);
    bool remove(const QString &kind, int id);
    /// Removes the record when there is one: only a failed removal fails the batch.
    bool removeIfStored(const QString &kind, int id);
    /// Removes every record of the ids; false at the first that fails.
    bool removeAll(const QString &kind, const std::vector<int> &ids);
    /// True when every write went through and the transaction committed; otherwise every
    /// write of the batch is rolled back.
    bool commit();

private:
    ServerStore &m_store;
    bool m_open;
    bool m_ok;
};
