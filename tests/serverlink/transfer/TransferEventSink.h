#pragma once
// Collects the 1004 events of both transfer classes, told apart by their class.

#include "app/events/FileTransStateChangedEvent.h"
#include "app/events/FileTransStateEvent.h"

#include <QList>
#include <QObject>
#include <QString>

class TransferEventSink : public QObject
{
public:
    struct Entry
    {
        bool queue = true; ///< FileTransStateEvent (queue) or FileTransStateChangedEvent (pool)
        int taskId = 0;
        int fileCount = 0;
        int fileNumber = 0;
        bool success = false;
        int progress = 0;
        int userIndex = 0;
        void *userData = nullptr;
    };

    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::Type(kFileTransStateEventType))
            return QObject::event(e);
        Entry entry;
        if (auto *q = dynamic_cast<FileTransStateEvent *>(e)) {
            entry = Entry {true,          q->m_nTaskId,   q->m_nFileCount, q->m_nFileNumber,
                           q->m_bSuccess, q->m_nProgress, q->m_nUserIndex, q->m_pUserData};
        } else if (auto *p = dynamic_cast<FileTransStateChangedEvent *>(e)) {
            entry = Entry {false,
                           p->m_nTaskId,
                           p->m_nFileCount,
                           p->m_nFileNumber,
                           p->m_nProgress == 100,
                           p->m_nProgress,
                           0,
                           p->m_pUserData};
        } else {
            return false;
        }
        entries.append(entry);
        return true;
    }

    /// Final reports (100 or -1) of one task.
    QList<Entry> finals(int taskId) const
    {
        QList<Entry> out;
        for (const Entry &e : entries)
            if (e.taskId == taskId && (e.progress == 100 || e.progress == -1))
                out.append(e);
        return out;
    }

    /// "file:success:progress" of every final report of the task, in arrival order.
    QStringList finalTexts(int taskId) const
    {
        QStringList out;
        for (const Entry &e : finals(taskId))
            out << QStringLiteral("%1:%2:%3").arg(e.fileNumber).arg(int(e.success)).arg(e.progress);
        return out;
    }

    QList<Entry> entries;
};
