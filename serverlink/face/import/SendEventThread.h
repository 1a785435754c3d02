#pragma once

#include "serverlink/face/import/FileTransData.h"

#include <QList>
#include <QMutex>
#include <QThread>

#include <atomic>

// The relay of the person import: hands the picture transfer results to the import one at a
// time, the next only once the import has set m_bFinish again after handling the previous.
class SendEventThread : public QThread
{
    Q_OBJECT
public:
    explicit SendEventThread(QObject *parent = nullptr);
    ~SendEventThread() override;

    void addEvent(const FileTransData &data);
    void clearEvents();
    int queuedCount() const;

    // Set by the import when it has handled the result handed out last.
    std::atomic<bool> m_bFinish {true};

signals:
    void sendCustomData(FileTransData data);

protected:
    void run() override;

private:
    std::atomic<bool> m_bStop {false};
    mutable QMutex m_mutex;
    QList<FileTransData> m_listEvents;
};
