#include "serverlink/face/import/SendEventThread.h"

#include "serverlink/face/import/ImportMetaTypes.h"

#include <QDebug>
#include <QMutexLocker>

SendEventThread::SendEventThread(QObject *parent)
    : QThread(parent)
{
    import_meta_types::registerAll();
}

SendEventThread::~SendEventThread()
{
    m_bStop = true;
    quit();
    wait();
}

void SendEventThread::addEvent(const FileTransData &data)
{
    QMutexLocker lock(&m_mutex);
    m_listEvents.append(data);
}

void SendEventThread::clearEvents()
{
    QMutexLocker lock(&m_mutex);
    m_listEvents.clear();
}

int SendEventThread::queuedCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_listEvents.size();
}

void SendEventThread::run()
{
    while (!m_bStop) {
        FileTransData next;
        {
            QMutexLocker lock(&m_mutex);
            if (m_listEvents.isEmpty() || !m_bFinish) {
                lock.unlock();
                msleep(50);
                continue;
            }
            m_bFinish = false;
            qDebug() << "m_bFinish = " << bool(m_bFinish);
            next = m_listEvents.takeFirst();
        }
        emit sendCustomData(next);
        msleep(30);
    }
}
