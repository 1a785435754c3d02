/*
 * Drains a mutex-guarded queue on its own thread and hands each entry to the SDK, sleeping between
 * rounds.
 */
#include "serverlink/oplog/LogTask.h"

#include "platform/parlex/generated/ParlexSystem.h"
#include "serverlink/CuZRPClientManager.h"

LogTask::LogTask(QObject *receiver, QObject *parent)
    : QThread(parent)
    , m_pReceiver(receiver)
    , m_pManager(std::make_unique<CuZRPClientManager>())
{
}

// Interruption is checked between rounds, so a round in progress still empties the queue. wait()
// is essential: destroying a QThread that is still running aborts the program.
LogTask::~LogTask()
{
    requestInterruption();
    quit();
    wait();
}

void LogTask::enqueue(const ParlexAddUserLogRequestMessage &request)
{
    auto copy = std::make_unique<ParlexAddUserLogRequestMessage>(request);
    QMutexLocker lock(&m_mutex);
    m_queue.push_back(std::move(copy));
}

int LogTask::queuedCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_queue.size());
}

void LogTask::run()
{
    while (!isInterruptionRequested()) {
        for (;;) {
            std::unique_ptr<ParlexAddUserLogRequestMessage> request;
            {
                QMutexLocker lock(&m_mutex);
                if (m_queue.empty())
                    break;
                // Taken out before sending, so queuedCount no longer includes the entry being
                // sent.
                request = std::move(m_queue.front());
                m_queue.pop_front();
            }
            // Outside the lock: callers never wait for the SDK. Time-out 0 means 10 s.
            m_pManager->sendAsyncMessage(*request, m_pReceiver, 0);
            if (request->user_log.get_type_option_id() == LogoutOption)
                emit loginoutfinished();
        }
        msleep(100);
    }
}

#include "moc_LogTask.cpp"
