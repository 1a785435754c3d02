#pragma once

#include "pages/playback/download/BackupListWidget.h"
#include "pages/playback/download/BackupManager.h"
#include "pages/playback/download/BackupTaskInfo.h"

#include "app/startup/AppQuitTaskExec.h"
#include "widgets/table/KtTableData.h"

#include <QPointer>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QPushButton;
class ReadWriteBackupXML;

// The download list, first tab of the download window: the unfinished download tasks, at
// most four of them running at a time, with Continue, Pause and Delete. It keeps the
// "Backuping" list of the task file and stops every download when the application quits.
class FormBackupingWidget : public BackupListWidget, public AppQuitTaskExec
{
    Q_OBJECT
public:
    static constexpr int MaxRunningTasks = 4;
    static constexpr qint64 SizeLimitMB = 128;
    // Builds the play address of a download (ZrpClient::getPlayUrl with type 2 by default).
    using PlayUrlProvider =
            std::function<bool(QString &url, int channelId, int streamId, const QString &start,
                               const QString &end, const QString &playRecTime)>;
    static void setPlayUrlProvider(PlayUrlProvider provider);

    explicit FormBackupingWidget(QWidget *parent = nullptr);
    ~FormBackupingWidget() override;

    // Creates the file when missing and reads its unfinished tasks (they come back paused).
    void setBackupXml(ReadWriteBackupXML *xml);
    void setOwnerWindow(QWidget *owner);
    void addTasks(const QVector<BackupTaskInfo> &tasks);
    void updateTaskProgress(const QString &uuid, const QString &currTime, int percent);
    void setTaskRemark(const QString &uuid, const QString &text);
    void stopTask(const QString &uuid, bool stopWorker);
    BackupTaskInfo findTask(const QString &uuid) const;
    void removeTasks(const QStringList &uuids);
    void markTaskFailed(const QString &uuid);

    const QVector<BackupTaskInfo> &tasks() const { return m_vecTasks; }
    BackupManager *backupManager() { return &m_objManager; }
    int runningTaskCount() const;

    void onAppQuit(const bool &quit) override;

public slots:
    void slot_continueBackupTask();
    void slot_pauseBackupTask();
    void slot_deleteBackupTask();
    void slot_confirmToDelete();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void fillTable() override;

private:
    void startWaitingTasks();
    QList<KtTableDataList> buildTaskRows(const QVector<BackupTaskInfo> &tasks, int first) const;
    void appendTaskRows(const QVector<BackupTaskInfo> &tasks);
    void rebuildRows();
    void setButtonsEnabled(bool enabled);
    int indexOf(const QString &uuid) const;
    void setRowRemark(const QString &uuid, const QString &text);
    void slot_startFailed(const QString &taskId, int result);

    QPushButton *m_pButtonContinue = nullptr;
    QPushButton *m_pButtonPause = nullptr;
    QPushButton *m_pButtonDelete = nullptr;

    QVector<BackupTaskInfo> m_vecTasks;
    BackupManager m_objManager;
    QPointer<QWidget> m_pOwnerWindow;
};
