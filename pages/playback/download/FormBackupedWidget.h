#pragma once

#include "pages/playback/download/BackupTaskInfo.h"

#include "app/ui/BaseWidget.h"
#include "widgets/table/KtTableData.h"

#include <QVector>

class KtMessageDialog;
class KtPageToolView;
class KtTableView;
class QPushButton;
class QShowEvent;
class ReadWriteBackupXML;

// The finished downloads, second tab of the download window; a click on a path opens the
// download folder. Clearing removes entries only: the files stay on disk.
class FormBackupedWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormBackupedWidget(QWidget *parent = nullptr);

    void setBackupXml(ReadWriteBackupXML *xml);
    // Ignored when the finished list already holds the id.
    void addFinishedTask(const BackupTaskInfo &task);
    void reloadFinishedTasks();

    const QVector<BackupTaskInfo> &finishedTasks() const { return m_vecTasks; }
    KtTableView *table() const { return m_pTable; }

public slots:
    void slot_clearBackupedTask();
    void slot_confirmToDelete();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    QList<KtTableDataList> buildRows(const QVector<BackupTaskInfo> &tasks, int first) const;

    QPushButton *m_pButtonClear = nullptr;
    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPageTool = nullptr;
    QVector<BackupTaskInfo> m_vecTasks;
    bool m_bFirstShowTable = true;
    KtMessageDialog *m_pMessageDialog = nullptr;
    ReadWriteBackupXML *m_pBackupXml = nullptr;
};
