#pragma once

#include <QObject>
#include <QString>
#include <QVector>

// One request to the download engine. Stop and pause requests carry only the kind and the
// task id.
struct BackupAction
{
    enum Kind { BackupActionStart = 1, BackupActionStop = 2, BackupActionPause = 3 };

    int kind = BackupActionStart;
    // Receives the play job's progress (1005) and failure (1006) events; not owned.
    QObject *receiver = nullptr;
    // "<channel uid>_<start time>_<end time>", the key of the engine's table.
    QString taskId;
    // The recording's play address; it carries the stream credentials: never log it.
    QString url;
    QString dir;
    QString fileName;
    qint64 sizeLimitMB = 128;
};
