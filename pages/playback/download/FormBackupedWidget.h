#pragma once

#include "pages/playback/download/BackupListWidget.h"
#include "pages/playback/download/BackupTaskInfo.h"

#include "widgets/table/KtTableData.h"

#include <QVector>

class QPushButton;
class ReadWriteBackupXML;

// The finished downloads, second tab of the download window; a click on a path opens the
// download folder. Clearing removes entries only: the files stay on disk.
class FormBackupedWidget : public BackupListWidget
{
    Q_OBJECT
public:
    explicit FormBackupedWidget(QWidget *parent = nullptr);

    void setBackupXml(ReadWriteBackupXML *xml);
    // Ignored when the finished list already holds the id.
    void addFinishedTask(const BackupTaskInfo &task);
    void reloadFinishedTasks();

    const QVector<BackupTaskInfo> &finishedTasks() const { return m_vecTasks; }

public slots:
    void slot_clearBackupedTask();
    void slot_confirmToDelete();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void fillTable() override;

private:
    QList<KtTableDataList> buildRows(const QVector<BackupTaskInfo> &tasks, int first) const;

    QPushButton *m_pButtonClear = nullptr;
    QVector<BackupTaskInfo> m_vecTasks;
};
