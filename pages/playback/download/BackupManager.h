#pragma once

#include "pages/playback/download/BackupAction.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

class BackupOperator;

// The download engine: one BackupOperator per running task id, executing lists of start,
// pause and stop requests. Operators are children of the manager and live as long as it.
class BackupManager : public QObject
{
    Q_OBJECT
public:
    explicit BackupManager(QObject *parent = nullptr);
    ~BackupManager() override;

    // Runs the requests in order. stopWorker false: the job has already ended by itself and
    // is only forgotten; closeRecording true: the MP4 file is closed at once. Always 0: a
    // start that cannot be carried out is reported by startFailed instead.
    int execBackupAction(const QVector<BackupAction> &actions, const bool &stopWorker,
                         const bool &closeRecording);

    bool hasTask(const QString &taskId) const { return m_mapOperators.contains(taskId); }
    BackupOperator *operatorOf(const QString &taskId) const { return m_mapOperators.value(taskId); }
    int taskCount() const { return m_mapOperators.size(); }

signals:
    // A start request failed; its operator has been reset and left the table.
    void startFailed(const QString &taskId, int result);

private:
    QMap<QString, BackupOperator *> m_mapOperators;
};
