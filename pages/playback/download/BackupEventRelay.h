#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// Receives the events of one download's play job and hands them to the download window.
// A job reports a stream that never opened with a play-state event that names no task; the
// relay turns it into a download failure of its task so the window frees the slot. Never
// shown.
class BackupEventRelay : public QWidget
{
    Q_OBJECT
public:
    BackupEventRelay();

    void setTaskId(const QString &taskId) { m_strTaskId = taskId; }
    void setTarget(QObject *target) { m_pTarget = target; }
    QObject *target() const { return m_pTarget.data(); }
    QString taskId() const { return m_strTaskId; }

protected:
    bool event(QEvent *event) override;

private:
    QString m_strTaskId;
    QPointer<QObject> m_pTarget;
};
