#pragma once

#include <deque>
#include <memory>
#include <QMutex>
#include <QThread>

class CuZRPClientManager;
class ParlexAddUserLogRequestMessage;

// Sends the queued operation-log entries to the platform, first in first out, so that the
// pages that report an action never wait for the network. Looks at the queue every 100 ms;
// a logout entry (option 2) is followed by loginoutfinished() once it has been handed to the
// SDK. The sends are not confirmed: replies go to the log manager and are dropped.
class LogTask : public QThread
{
    Q_OBJECT
public:
    // The option of the logout entry.
    static constexpr int LogoutOption = 2;

    // `receiver` takes the replies (the log manager).
    explicit LogTask(QObject *receiver, QObject *parent = nullptr);
    ~LogTask() override;

    // Queues a copy of the entry; any thread.
    void enqueue(const ParlexAddUserLogRequestMessage &request);
    int queuedCount() const;

signals:
    void loginoutfinished();

protected:
    void run() override;

private:
    std::deque<std::unique_ptr<ParlexAddUserLogRequestMessage>> m_queue;
    QObject *m_pReceiver; // the log manager; outlives the task
    mutable QMutex m_mutex;
    std::unique_ptr<CuZRPClientManager> m_pManager;
};
