#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// States of a download task in the download list; only the list keeps them (the task file
// does not store them).
enum BackupTaskState {
    BackupTaskWaiting = 0,
    BackupTaskDownloading = 1,
    BackupTaskFailed = 2,
    BackupTaskPaused = 3
};

// One recording download: a stretch of one channel's recording saved into a folder of MP4
// files. The id is "<channel uid>_<start time>_<end time>".
struct BackupTaskInfo
{
    QString id = QStringLiteral("");
    QString channelUid = QStringLiteral("");
    QString startTime = QStringLiteral("");
    QString endTime = QStringLiteral("");
    QString currTime = QStringLiteral("");
    QString size = QStringLiteral("");
    QString dir = QStringLiteral("");
    QString precent = QStringLiteral("");
    QString channelName = QStringLiteral("");
    QString remark = QStringLiteral("");
    QString streamId = QStringLiteral("");
    int state = BackupTaskPaused;

    bool isEmpty() const { return id.isEmpty(); }
};

Q_DECLARE_METATYPE(BackupTaskInfo)
