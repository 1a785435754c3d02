#include "pages/playback/download/BackupManager.h"

#include "pages/playback/download/BackupOperator.h"

#include <QDebug>

BackupManager::BackupManager(QObject *parent)
    : QObject(parent)
{
}

BackupManager::~BackupManager() = default;

int BackupManager::execBackupAction(const QVector<BackupAction> &actions, const bool &stopWorker,
                                    const bool &closeRecording)
{
    for (const BackupAction &action : actions) {
        BackupOperator *op = m_mapOperators.value(action.taskId);
        const bool known = op != nullptr;
        if (!known) {
            if (action.kind == BackupAction::BackupActionStop ||
                action.kind == BackupAction::BackupActionPause)
                continue;
            op = new BackupOperator(this);
        }
        int result = 0;
        switch (known ? action.kind : int(BackupAction::BackupActionStart)) {
        case BackupAction::BackupActionStart:
            result = op->startBackup(action);
            break;
        case BackupAction::BackupActionStop:
            result = op->stopBackup(stopWorker, closeRecording);
            break;
        case BackupAction::BackupActionPause:
            result = op->pauseBackup();
            break;
        default:
            break;
        }
        if (result != 0)
            qWarning() << "------ChannelUUID = " << action.taskId
                       << " execBackupAction failed, nRet = " << result;
        const bool start = !known || action.kind == BackupAction::BackupActionStart;
        if (start && result != 0 && op->state() == BackupOperator::StateStopped) {
            // A start the operator could not carry out: nothing runs for the task.
            m_mapOperators.remove(action.taskId);
            if (!op->hasWorkThread())
                op->deleteLater();
            emit startFailed(action.taskId, result);
            continue;
        }
        if (!known)
            m_mapOperators.insert(action.taskId, op);
        else if (action.kind == BackupAction::BackupActionStop && result == 0)
            m_mapOperators.remove(action.taskId);
    }
    return 0;
}

#include "moc_BackupManager.cpp"
